// The channel selector: the detector-head layouts with their channels and
// labels, single and multiple selection (a channel is selected while its
// button is NOT checked), the dead-time colours and the side labels.
#include "sfluo/ChannelRuns.h"
#include "sfluo/SelectCh.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// Checks the channel selector from outside, by its buttons' look, visibility and state, and the
// text that names summed channels. A slot ending in _data fills a table, and the slot of the same
// name runs once for each row. Tests that need a selector build their own, so nothing carries over
// between them. A new selector starts with 19 channels, selected, in single selection; tests of
// several channels therefore clear singleSelection before they click or set anything. Channel
// numbers are positions in usedButtons, which setDType fills anew, so the same number can mean
// another button after a switch.
class TestSelectCh : public QObject
{
    Q_OBJECT

private slots:
    void layouts_data();
    void layouts();
    void typeWords();
    void layoutSwitchKeepsStates();
    void singleSelection();
    void multipleSelection();
    void setSelectedRoundTrips();
    void deadTimeColors_data();
    void deadTimeColors();
    void deadTimeLeavesInactiveAndUnchanged();
    void sides();
    void summedChannelsText_data();
    void summedChannelsText();
};

void TestSelectCh::layouts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("grid");
    QStringList b19, v19, s16;
    for (int i = 0; i < 19; i++) {
        // Two digits filled with zeros, as in the buttons' object names: 7 gives B007.
        b19 << QString("B0%1").arg(i, 2, 10, QChar('0'));
        v19 << QString("B1%1").arg(i, 2, 10, QChar('0'));
    }
    for (int i = 0; i < 16; i++)
        s16 << QString("B2%1").arg(i, 2, 10, QChar('0'));
    QTest::newRow("hexagon of 19") << 0 << b19 << "SSDSelectLayout1";
    // The small hexagon borrows buttons of the large one, so channel and name part ways: channel 2
    // is B003 here but B002 in the row above.
    QTest::newRow("hexagon of 7") << 1 << QStringList{"B000", "B001", "B003", "B004", "B005", "B008", "B009"}
                                  << "SSDSelectLayout1";
    QTest::newRow("vertical 19") << 2 << v19 << "gridLayout_2";
    QTest::newRow("vertical 7") << 3 << QStringList{"B100", "B101", "B103", "B104", "B105", "B108", "B109"}
                                << "gridLayout_2";
    QTest::newRow("square of 16") << 4 << s16 << "gridLayout_3";
    QTest::newRow("one channel") << 5 << QStringList{"B000"} << "SSDSelectLayout1";
}

// Each channel's button, its label, and nothing else shown.
void TestSelectCh::layouts()
{
    QFETCH(int, type);
    QFETCH(QStringList, buttons);
    QFETCH(QString, grid);
    SelectCh s;
    // isVisible() is false for the children of a window that is not shown, so the checks below
    // need this.
    s.show();
    s.setDType(type);
    // 19 + 19 + 16: the two hexagon sets and the square. The layouts of 7 and 1 bring no buttons
    // of their own.
    QCOMPARE(s.allButtons.size(), 54);
    QCOMPARE(s.channels(), int(buttons.size()));
    for (int ch = 0; ch < buttons.size(); ch++) {
        QPushButton *b = s.usedButtons[ch];
        QCOMPARE(b->objectName(), buttons[ch]);
        QCOMPARE(b->text(), QString::number(ch));
        QVERIFY(b->isVisible());
        QVERIFY(s.isSelected(ch));
        auto *g = s.findChild<QGridLayout *>(grid);
        QVERIFY2(g && g->indexOf(b) >= 0, qPrintable(grid));
    }
    // Counting over all the buttons proves that those of the other layouts are hidden, which the
    // loop over the used ones can't tell.
    int shown = 0;
    for (QPushButton *b : std::as_const(s.allButtons))
        shown += b->isVisible() ? 1 : 0;
    QCOMPARE(shown, int(buttons.size()));
    // The first number past the end and a negative one count as not selected.
    QVERIFY(!s.isSelected(int(buttons.size())));
    QVERIFY(!s.isSelected(-1));
}

void TestSelectCh::typeWords()
{
    QCOMPARE(SelectCh::typeOfWord("DType19Ch"), 0);
    QCOMPARE(SelectCh::typeOfWord("DType7Ch"), 1);
    QCOMPARE(SelectCh::typeOfWord("DTypeV19Ch"), 2);
    QCOMPARE(SelectCh::typeOfWord("DTypeV7Ch"), 3);
    QCOMPARE(SelectCh::typeOfWord("DType16Ch"), 4);
    QCOMPARE(SelectCh::typeOfWord("DType1Ch"), 5);
    // The words are matched with their case, and an unknown one falls back to type 0.
    QCOMPARE(SelectCh::typeOfWord("dtype7ch"), 0);
    QCOMPARE(SelectCh::typeOfWord(""), 0);
    // Where the hexagons put their buttons.
    SelectCh s;
    int r, c, rs, cs;
    // Row, column, row span, column span. A hexagon's buttons span two cells, two columns here and
    // two rows in the vertical one, so that neighbouring lines can sit half a button apart.
    s.SSDSelectLayout1->getItemPosition(s.SSDSelectLayout1->indexOf(s.B009), &r, &c, &rs, &cs);
    QCOMPARE(QList<int>({r, c, rs, cs}), QList<int>({2, 4, 1, 2}));
    s.gridLayout_2->getItemPosition(s.gridLayout_2->indexOf(s.B107), &r, &c, &rs, &cs);
    QCOMPARE(QList<int>({r, c, rs, cs}), QList<int>({8, 2, 2, 1}));
    // The square fills row by row, four to a row: 12 = 3 * 4 + 0.
    s.gridLayout_3->getItemPosition(s.gridLayout_3->indexOf(s.B212), &r, &c, &rs, &cs);
    QCOMPARE(QList<int>({r, c}), QList<int>({3, 0}));
}

// A new type keeps each button's state: the channel's button decides.
void TestSelectCh::layoutSwitchKeepsStates()
{
    SelectCh s;
    s.singleSelection = false;
    s.setSelected(3, false); // B003
    // B002 has no place in the layout of 7; its state has to survive being hidden until type 0
    // comes back.
    s.setSelected(2, false); // B002
    s.setDType(1);
    QVERIFY(!s.isSelected(2)); // B003 again
    QVERIFY(s.isSelected(1));
    // The label follows the channel, not the button: B003 read "3" before the switch.
    QCOMPARE(s.usedButtons[2]->text(), QString("2"));
    // An unknown type leaves the layout as it is, at 7 channels.
    s.setDType(9);
    QCOMPARE(s.channels(), 7);
    s.setDType(0);
    QVERIFY(!s.isSelected(2));
    QVERIFY(!s.isSelected(3));
}

// One channel stays active, a click on it included.
void TestSelectCh::singleSelection()
{
    SelectCh s;
    QSignalSpy single(&s, &SelectCh::selectedSingleCh);
    QSignalSpy multi(&s, &SelectCh::selectedACh);
    s.setState(0);
    s.usedButtons[5]->click();
    // One signal from setState(0) and one from the click.
    QCOMPARE(single.count(), 2);
    QCOMPARE(single.last().at(0).toInt(), 5);
    // A checkable button would toggle to inactive here; the selector has to keep it active, and it
    // still sends the signal.
    s.usedButtons[5]->click();
    QCOMPARE(single.count(), 3);
    for (int ch = 0; ch < 19; ch++) {
        QCOMPARE(s.isSelected(ch), ch == 5);
        QCOMPARE(s.usedButtons[ch]->styleSheet(), QString(ch == 5 ? "background-color: #f0f0d0" : ""));
        QCOMPARE(s.usedButtons[ch]->toolTip(), QString(ch == 5 ? "Active" : "Inactive"));
    }
    QCOMPARE(multi.count(), 0);
    // A channel beyond the layout leaves none active and tells nobody.
    s.setState(40);
    QCOMPARE(single.count(), 3);
    for (int ch = 0; ch < 19; ch++)
        QVERIFY(!s.isSelected(ch));
}

// Clicks toggle one channel, each with its signal.
void TestSelectCh::multipleSelection()
{
    SelectCh s;
    s.singleSelection = false;
    QSignalSpy multi(&s, &SelectCh::selectedACh);
    // All channels start selected, so the first click on 4 takes it out and the second brings it
    // back.
    s.usedButtons[4]->click();
    s.usedButtons[4]->click();
    s.usedButtons[7]->click();
    QCOMPARE(multi.count(), 3);
    // The signal carries the channel and whether it is selected after the click.
    QCOMPARE(multi.at(0), QVariantList({4, false}));
    QCOMPARE(multi.at(1), QVariantList({4, true}));
    QCOMPARE(multi.at(2), QVariantList({7, false}));
    QVERIFY(s.isSelected(4));
    QVERIFY(!s.isSelected(7));
    QCOMPARE(s.usedButtons[7]->styleSheet(), QString());
    QCOMPARE(s.usedButtons[7]->toolTip(), QString("Inactive"));
    for (int ch : {0, 3, 18})
        QVERIFY(s.isSelected(ch));
}

void TestSelectCh::setSelectedRoundTrips()
{
    SelectCh s;
    s.singleSelection = false;
    QList<bool> want;
    for (int ch = 0; ch < 19; ch++) {
        // Leaves out 1, 4, 7 and so on up to 16, so that neighbours differ and a slip by one
        // channel would show.
        want << (ch % 3 != 1);
        s.setSelected(ch, want.last());
    }
    for (int ch = 0; ch < 19; ch++) {
        QCOMPARE(s.isSelected(ch), want[ch]);
        QCOMPARE(s.usedButtons[ch]->isChecked(), !want[ch]);
    }
    // A channel a dump names but the layout lacks changes nothing.
    QSignalSpy multi(&s, &SelectCh::selectedACh);
    s.setDType(1);
    // 12 was a channel of the 19 but is beyond the 7 of type 1.
    s.setSelected(12, false);
    s.setSelected(-1, false);
    QCOMPARE(multi.count(), 0);
}

void TestSelectCh::deadTimeColors_data()
{
    QTest::addColumn<double>("percent");
    QTest::addColumn<QString>("style");
    const QString white = "color: rgb(255,255,255); background-color: ";
    const QString black = "color: rgb(0,0,0); background-color: ";
    QTest::newRow("below 0") << -3.0 << white + "rgb(0, 0, 255)";
    // Blue turns to green from 0 to 10 percent. The part is cut to a whole number and the rest is
    // 255 less it: 255 * 5 / 10 = 127.5 gives green 127 and blue 128.
    QTest::newRow("5") << 5.0 << white + "rgb(0, 127, 128)";
    QTest::newRow("10: green, still white") << 10.0 << white + "rgb(0, 255, 0)";
    // From 10 to 20 red rises under full green: 255 * 5 / 10 is cut to 127.
    QTest::newRow("15") << 15.0 << black + "rgb(127, 255, 0)";
    QTest::newRow("20") << 20.0 << black + "rgb(255, 255, 0)";
    // From 20 to 100 green falls: 255 * 40 / 80 = 127.5, cut to 127, leaves 128. At 80 percent 191
    // is taken off and 64 stays.
    QTest::newRow("60") << 60.0 << black + "rgb(255, 128, 0)";
    QTest::newRow("80") << 80.0 << white + "rgb(255, 64, 0)";
    // Values outside 0 to 100 get the colour of the nearer end.
    QTest::newRow("above 100") << 150.0 << white + "rgb(255, 0, 0)";
}

void TestSelectCh::deadTimeColors()
{
    QFETCH(double, percent);
    QFETCH(QString, style);
    SelectCh s;
    s.singleSelection = false;
    s.setDeadTimeColor(6, percent);
    QCOMPARE(s.usedButtons[6]->styleSheet(), style);
    QCOMPARE(s.usedButtons[6]->toolTip(), QString("Active"));
}

// Inactive buttons keep their look; a colour already shown is not set
// again; channels beyond the layout are left alone.
void TestSelectCh::deadTimeLeavesInactiveAndUnchanged()
{
    SelectCh s;
    s.singleSelection = false;
    s.setDType(1);
    s.usedButtons[2]->click();
    s.setDeadTimeColor(2, 50);
    QCOMPARE(s.usedButtons[2]->styleSheet(), QString());
    s.usedButtons[2]->click();
    QCOMPARE(s.usedButtons[2]->styleSheet(), QString("background-color: #f0f0d0"));
    // A colour shown before the button was clicked off and on is shown again.
    s.setDeadTimeColor(2, 50);
    const QString coloured = s.usedButtons[2]->styleSheet();
    QVERIFY(coloured.contains("background-color: rgb("));
    s.usedButtons[2]->click();
    s.usedButtons[2]->click();
    // Switching the channel on again gives the plain active look, not the old colour.
    QCOMPARE(s.usedButtons[2]->styleSheet(), QString("background-color: #f0f0d0"));
    // The same percentage as before has to colour the button anew: a remembered last colour must
    // not suppress it once a click has changed the look.
    s.setDeadTimeColor(2, 50);
    QCOMPARE(s.usedButtons[2]->styleSheet(), coloured);
    // Neither channel exists in the layout of 7; the calls must simply return.
    s.setDeadTimeColor(12, 50);
    s.setDeadTimeColor(-1, 50);

    int restyled = 0;
    // Counts how often the button's style is really set. Comparing the style sheet's text would
    // not show a needless second setting. Returning false lets the event go on to the button.
    struct Count : QObject
    {
        int *n;
        explicit Count(int *n) : n(n) {}
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::StyleChange)
                ++*n;
            return false;
        }
    } count(&restyled);
    s.usedButtons[3]->installEventFilter(&count);
    s.setDeadTimeColor(3, 12.0);
    const int once = restyled;
    // Shows that the filter sees a change at all; without it the equal counts below would prove
    // nothing.
    QVERIFY(once > 0);
    s.setDeadTimeColor(3, 12.0);
    QCOMPARE(restyled, once);
    // Red is 255 * 2 / 10 = 51 at 12.0 and 51.255 at 12.01, both 51; 13.0 gives 76 and so a new
    // style.
    s.setDeadTimeColor(3, 12.01); // the same colour: int() cuts the change off
    QCOMPARE(restyled, once);
    s.setDeadTimeColor(3, 13.0);
    QVERIFY(restyled > once);
}

void TestSelectCh::sides()
{
    SelectCh s;
    // The labels before any call are those of setLeftSideIs(false); the right side is always the
    // opposite of the left.
    QCOMPARE(s.LeftSideIs->text(), QString("Down"));
    QCOMPARE(s.RightSideIs->text(), QString("Up"));
    QCOMPARE(s.label_74->text(), QString("Stream"));
    s.setLeftSideIs(true);
    QCOMPARE(s.LeftSideIs->text(), QString("Up"));
    QCOMPARE(s.RightSideIs->text(), QString("Down"));
    s.setLeftSideIs(false);
    QCOMPARE(s.LeftSideIs->text(), QString("Down"));
    QCOMPARE(s.Title->text(), QString("Select SSD channels (XAFS meas.)"));
}

// The channels a start's log line names as summed.
void TestSelectCh::summedChannelsText_data()
{
    QTest::addColumn<QString>("selected"); // one character a channel
    QTest::addColumn<QString>("text");
    QTest::newRow("all") << "1111111" << "0-6";
    // A run of two is also written as a range; a channel alone stands without a dash.
    QTest::newRow("one left out") << "1101111" << "0-1, 3-6";
    QTest::newRow("single channels at both ends") << "1011101" << "0, 2-4, 6";
    QTest::newRow("none") << "0000" << "none";
    QTest::newRow("no channels") << "" << "none";
}

void TestSelectCh::summedChannelsText()
{
    QFETCH(QString, selected);
    QFETCH(QString, text);
    QVector<bool> sel;
    for (QChar c : selected)
        sel << (c == '1');
    QCOMPARE(ChannelRuns::text(sel), text);
}

// The selector is a widget and needs the QApplication this macro makes.
QTEST_MAIN(TestSelectCh)
#include "tst_selectch.moc"
