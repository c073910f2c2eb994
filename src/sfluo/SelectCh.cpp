/*
 * Maps the channels of a detector onto the buttons of one layout and turns clicks into selection
 * signals. setDType fills usedButtons from a layout table, and a channel number is from then on a
 * position in that list. Clicks and setSelected meet in setState, which sets check mark, style and
 * tool tip together and emits the signal of the selection mode in use. Dead-time colours are
 * painted over the active style, and deadTimeShown remembers them so that repeated frames cost
 * little.
 */
#include "sfluo/SelectCh.h"

#include "core/ColorUtils.h"

#include <QDebug>
#include <QPushButton>

namespace {
const QString ActiveStyle = "background-color: #f0f0d0";
const QString InactiveStyle = "";

// The buttons of each layout, channel 0 first.
const QList<QList<int>> Layouts = {
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
    {0, 1, 3, 4, 5, 8, 9},
    {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118},
    {100, 101, 103, 104, 105, 108, 109},
    {200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 215},
    {0},
};

// The place of a button number in allButtons (B000..B018, B100..B118,
// B200..B215).
int indexOf(int number)
{
    // The three number ranges lie end to end: 18 gives 18, 100 gives 19, 118 gives 37, 200 gives
    // 38 and 215 gives 53. The order in which the constructor fills allButtons must match this.
    return number < 100 ? number : number < 200 ? 19 + number - 100 : 38 + number - 200;
}
} // namespace

SelectCh::SelectCh(QWidget *parent)
    : QWidget(parent)
{
    setupUi(this);
    singleSelection = true;
    for (QPushButton *b : {B000, B001, B002, B003, B004, B005, B006, B007, B008, B009, B010, B011,
                           B012, B013, B014, B015, B016, B017, B018, B100, B101, B102, B103, B104,
                           B105, B106, B107, B108, B109, B110, B111, B112, B113, B114, B115, B116,
                           B117, B118, B200, B201, B202, B203, B204, B205, B206, B207, B208, B209,
                           B210, B211, B212, B213, B214, B215})
        allButtons << b;
    for (QPushButton *b : std::as_const(allButtons)) {
        b->setStyleSheet(ActiveStyle);
        b->setToolTip(tr("Active"));
        b->setChecked(false);
        connect(b, &QPushButton::clicked, this, &SelectCh::clicked);
    }
    setDType(0);
}

int SelectCh::typeOfWord(const QString &word)
{
    static const QStringList words = {"DType19Ch", "DType7Ch", "DTypeV19Ch", "DTypeV7Ch",
                                      "DType16Ch", "DType1Ch"};
    const int i = int(words.indexOf(word));
    // An unknown word falls back to type 0, the layout of 19.
    return i < 0 ? 0 : i;
}

void SelectCh::setDType(int type)
{
    for (QPushButton *b : std::as_const(allButtons))
        b->hide();
    // A type out of range leaves usedButtons as it was, so the loop below shows the old layout
    // again after the hiding above.
    if (type >= 0 && type < Layouts.size()) {
        usedButtons.clear();
        for (int n : Layouts[type])
            usedButtons << allButtons[indexOf(n)];
    }
    for (int i = 0; i < usedButtons.size(); i++) {
        usedButtons[i]->show();
        // The label is the channel, not the button's own number: in layout 1 channel 2 sits on
        // B003 and reads "2".
        usedButtons[i]->setText(QString::number(i));
    }
    deadTimeShown.fill(0, usedButtons.size());
}

bool SelectCh::isSelected(int ch) const
{
    return ch >= 0 && ch < usedButtons.size() && !usedButtons[ch]->isChecked();
}

// A channel a dump names but the layout lacks is told and left alone.
void SelectCh::setSelected(int ch, bool f)
{
    if (ch < 0 || ch >= usedButtons.size()) {
        qDebug().noquote() << "SelectCh: no channel" << ch << "of" << usedButtons.size() << "to select";
        return;
    }
    usedButtons[ch]->setChecked(!f);
    setState(ch);
}

void SelectCh::setState(int ch)
{
    // Styles set here replace any dead-time colour.
    deadTimeShown.fill(0, usedButtons.size());
    for (int i = 0; i < usedButtons.size(); i++) {
        QPushButton *b = usedButtons[i];
        if (i == ch && singleSelection) {
            // A click has already toggled the checkable button, so clicking the active channel
            // again would leave it checked; this puts it back to active.
            b->setChecked(false);
            b->setStyleSheet(ActiveStyle);
            b->setToolTip(tr("Active"));
            emit selectedSingleCh(ch);
        } else if (i == ch) {
            const bool active = !b->isChecked();
            b->setStyleSheet(active ? ActiveStyle : InactiveStyle);
            b->setToolTip(active ? tr("Active") : tr("Inactive"));
            emit selectedACh(ch, active);
        } else if (singleSelection) {
            b->setChecked(true);
            b->setStyleSheet(InactiveStyle);
            b->setToolTip(tr("Inactive"));
        }
    }
}

void SelectCh::clicked()
{
    // Called without a signal behind it, sender() is null, the search gives -1 and nothing
    // changes.
    const int i = int(usedButtons.indexOf(qobject_cast<QPushButton *>(sender())));
    if (i >= 0)
        setState(i);
}

void SelectCh::setDeadTimeColor(int ch, double percent)
{
    if (ch < 0 || ch >= usedButtons.size() || ch >= deadTimeShown.size())
        return;
    if (usedButtons[ch]->isChecked()) {
        // Forgetting the colour makes the next call for a reactivated channel set its style again.
        deadTimeShown[ch] = 0;
        return;
    }
    const QColor c = PercentColor(percent);
    // The colour the button shows already: nothing to look up or compare.
    if (deadTimeShown[ch] == c.rgb())
        return;
    // Each colour's style is written once.
    auto it = deadTimeStyles.constFind(c.rgb());
    if (it == deadTimeStyles.constEnd()) {
        // Green weighs more because it looks brighter. Pure red gives 255 and takes white text;
        // yellow (255, 255, 0) gives 637 and takes black.
        const bool white = int(1.5 * c.green() + c.red() + c.blue()) < 384;
        it = deadTimeStyles.insert(
            c.rgb(), QString(white ? "color: rgb(255,255,255); " : "color: rgb(0,0,0); ")
                + "background-color: " + RgbString(c));
    }
    const QString &style = *it;
    // A style sheet set again re-polishes the button: only a change is set.
    if (usedButtons[ch]->styleSheet() != style)
        usedButtons[ch]->setStyleSheet(style);
    deadTimeShown[ch] = c.rgb();
}

void SelectCh::setLeftSideIs(bool up)
{
    LeftSideIs->setText(up ? "Up" : "Down");
    RightSideIs->setText(up ? "Down" : "Up");
}
