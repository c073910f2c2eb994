#ifndef MONLINE_H
#define MONLINE_H

#include <QObject>

class QComboBox;
class QLabel;
class QRadioButton;
class QWidget;

// One line of the monitor's sensor choice: monitored when its button is
// checked, the sensor by the selector's index, its last value in the
// label. The widgets belong to the page once placed.
class MonLine : public QObject
{
    Q_OBJECT

public:
    // The widgets are made under parent, the page's grid that will hold them.
    explicit MonLine(QWidget *parent = nullptr);
    MonLine(QRadioButton *sel, QComboBox *dev, QLabel *val);

    void addItem(const QString &name);
    // The style sheets of other's widgets, and its label's frame shape,
    // alignment and text.
    void copyStyle(const MonLine *other);

    QRadioButton *sel = nullptr;
    QComboBox *dev = nullptr;
    QLabel *val = nullptr;
};

#endif
