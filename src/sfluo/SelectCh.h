#ifndef SELECTCH_H
#define SELECTCH_H

#include "ui_SelectCh.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QWidget>

class QPushButton;

// The channel selector of a detector panel: one checkable button per
// channel, placed as the elements sit on the detector head. A channel is
// selected (active) while its button is NOT checked.
class SelectCh : public QWidget, public Ui::SelectCh
{
    Q_OBJECT

public:
    explicit SelectCh(QWidget *parent = nullptr);

    // The head layouts: 0 hexagon of 19 (any other detector word), 1
    // hexagon of 7, 2 vertical hexagon of 19, 3 vertical hexagon of 7,
    // 4 square of 16, 5 a single channel. Another number keeps the layout.
    void setDType(int type);
    // The layout of a detector-type word of the definition file.
    static int typeOfWord(const QString &word);
    int channels() const { return int(usedButtons.size()); }
    bool isSelected(int ch) const;
    void setSelected(int ch, bool f);
    void setState(int ch);
    // An active channel's button coloured by its dead time in percent.
    void setDeadTimeColor(int ch, double percent);
    // Which side of the map faces up-stream.
    void setLeftSideIs(bool up);

    bool singleSelection = true;
    QList<QPushButton *> allButtons;
    QList<QPushButton *> usedButtons;

public slots:
    void clicked();

signals:
    void selectedACh(int ch, bool f);
    void selectedSingleCh(int ch);

private:
    // The dead-time styles made so far, by colour.
    QHash<QRgb, QString> deadTimeStyles;
    // The dead-time colour each used button shows (0: none known).
    QVector<QRgb> deadTimeShown;
};

#endif
