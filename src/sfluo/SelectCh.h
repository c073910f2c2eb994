#ifndef SELECTCH_H
#define SELECTCH_H

#include <QList>
#include <QWidget>

class QPushButton;

// The channel selector of a detector panel: one checkable button per
// channel; a channel is selected (active) while its button is not checked.
// The head layouts of the detector types come with the detector panel's
// form; until then the buttons sit in one row.
class SelectCh : public QWidget
{
    Q_OBJECT

public:
    explicit SelectCh(QWidget *parent = nullptr);

    // Rebuilds the buttons for n channels, all active.
    void setChannels(int n);
    int channels() const { return int(usedButtons.size()); }
    bool isSelected(int ch) const;
    void setSelected(int ch, bool f);
    void setState(int ch);

    bool singleSelection = true;
    QList<QPushButton *> usedButtons;

public slots:
    void clicked();

signals:
    void selectedACh(int ch, bool f);
    void selectedSingleCh(int ch);
};

#endif
