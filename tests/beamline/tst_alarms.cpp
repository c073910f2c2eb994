// The alarm rules as tables: the simple alarms' prefixes and their box,
// the level alarms' senders and last hits, the colours of the level
// table's rows, and the record panel's rows with what they do to their
// units.
#include "beamline/Alarm2.h"
#include "beamline/Alarm2s.h"
#include "beamline/AlarmConditions.h"
#include "beamline/Alarms.h"
#include "beamline/ShowRecord.h"
#include "beamline/ShowRecords.h"
#include "units/AUnitRecord.h"
#include "units/AUnitRecords.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

namespace {

// Builds the message from one line in wire form, such as "ccg>System _Vac bad", so the alarms can
// be fed without a connection.
SMsg parse(QString line)
{
    SMsg m;
    m.ParseMsg(line);
    return m;
}

// Reads a grid cell as the user sees it, whichever of the three widget kinds fills it. An empty
// cell or another kind of widget gives a marker text, so a wrong layout shows up as a failed
// comparison and not as a crash.
QString cellText(QGridLayout *g, int row, int col)
{
    QLayoutItem *it = g->itemAtPosition(row, col);
    // itemAtPosition() gives null for an empty cell, and an item that holds a spacer or a nested
    // layout has no widget.
    if (!it || !it->widget())
        return "<none>";
    if (auto *l = qobject_cast<QLabel *>(it->widget()))
        return l->text();
    if (auto *e = qobject_cast<QLineEdit *>(it->widget()))
        return e->text();
    if (auto *b = qobject_cast<QPushButton *>(it->widget()))
        return b->text();
    return "<widget>";
}

} // namespace

// The cases need no server: events are handed straight to the alarm lists, and the record units'
// signals are emitted by hand. Each _data() slot fills the table for the slot of the same name,
// which Qt Test then runs once per row.
class TestAlarms : public QObject
{
    Q_OBJECT

private slots:
    void simplePatterns_data();
    void simplePatterns();
    void alarmBox();
    void levelPatterns_data();
    void levelPatterns();
    void levelEventsReachTheTable();
    void rowColours_data();
    void rowColours();
    void recordPanelRows();
    void recordPanelEdits_data();
    void recordPanelEdits();
};

// Each row: the alarm's patterns, the events of its unit in turn, whether
// each one hit and the alarm's state after it.
void TestAlarms::simplePatterns_data()
{
    QTest::addColumn<QString>("on");
    QTest::addColumn<QString>("off");
    QTest::addColumn<QStringList>("events");
    // One pair per event, split by blanks: "H" for a hit or "-" for none, then "+" for an alarm
    // that is on or "-" for one that is off.
    QTest::addColumn<QString>("hitsAndStates");
    // "_EvRangeMax" lacks the " 0" of the on pattern, so it is no hit and the alarm stays on:
    // "-+". "_EvRangeMaxOff 0" then begins with the off pattern and gives "H-".
    QTest::newRow("prefixes") << "_EvRangeMax 0" << "_EvRangeMaxOff"
                              << QStringList{"_EvRangeMax 0 1", "_EvRangeMax", "_EvRangeMaxOff 0"}
                              << "H+ -+ H-";
    // "_EvOff 1" begins with "_Ev" as well as with "_EvOff"; the off pattern has to win, or such
    // an alarm could never be switched off.
    QTest::newRow("a text beginning with both stays off") << "_Ev" << "_EvOff"
                                                         << QStringList{"_EvX", "_EvOff 1"} << "H+ H-";
    QTest::newRow("empty on pattern: every text switches on, the off one off again")
        << "" << "_Off" << QStringList{"_Any 1", "_Off 1"} << "H+ H-";
    // An empty prefix would fit every text, so without this exception "_On 1" would be switched
    // off by the very event that switches it on.
    QTest::newRow("empty off pattern matches nothing") << "_On" << ""
                                                      << QStringList{"_On 1", "_Other 1"} << "H+ -+";
    QTest::newRow("case counts") << "_On" << "_Off" << QStringList{"_on 1", "_On 1", "_OFF"}
                                 << "-- H+ -+";
}

void TestAlarms::simplePatterns()
{
    QFETCH(QString, on);
    QFETCH(QString, off);
    QFETCH(QStringList, events);
    QFETCH(QString, hitsAndStates);
    Alarm a;
    a.uid = "S056";
    a.onPattern = on;
    a.offPattern = off;
    QStringList got;
    // The same alarm takes all the events of the row, so each state builds on the one before it.
    for (const QString &e : events) {
        const bool hit = a.match("S056", e);
        got << QString("%1%2").arg(hit ? "H" : "-", a.active ? "+" : "-");
    }
    QCOMPARE(got.join(' '), hitsAndStates);
    // Another unit's text changes nothing.
    const bool before = a.active;
    // The text begins with the row's on pattern, so the sender S057 is the only reason for it to
    // be refused.
    QVERIFY(!a.match("S057", on + "x"));
    QCOMPARE(a.active, before);
}

// Two alarms on: both lines in definition order; one off leaves the
// other; an off-only hit still sets the level; the last off hides the box.
void TestAlarms::alarmBox()
{
    Alarms alarms;
    alarms.addAlarm("S056", "_EvRangeMax 0", "_EvRangeMaxOff", "I0 Range Over", "3");
    alarms.addAlarm("S057", "_Hot", "_Cool", "Chiller warm", "1");
    // Connected before the first event, so that the list compared at the end holds every level
    // sent.
    QSignalSpy levels(&alarms, &Alarms::alarm);
    QMessageBox *box = alarms.box();
    QCOMPARE(box->windowTitle(), QString("Alarm!"));
    QVERIFY(!box->isModal());

    alarms.chkAlarm("S057", "_Hot 31");
    QVERIFY(box->isVisible());
    QCOMPARE(box->text(), QString("Chiller warm\n"));
    // S056 comes on second but is listed first, because the lines follow the order of definition
    // and not of arrival.
    alarms.chkAlarm("S056", "_EvRangeMax 0");
    QCOMPARE(box->text(), QString("I0 Range Over\nChiller warm\n"));
    QCOMPARE(alarms.level(), 3);
    // No pattern of the unit: the box stays as it is.
    alarms.chkAlarm("S056", "_ChangedValue 12");
    QVERIFY(box->isVisible());
    QCOMPARE(box->text(), QString("I0 Range Over\nChiller warm\n"));
    alarms.chkAlarm("S057", "_Cool 20");
    QCOMPARE(box->text(), QString("I0 Range Over\n"));
    QCOMPARE(alarms.level(), 1); // the matched alarm's level, though it went off
    alarms.chkAlarm("S056", "_EvRangeMaxOff 0");
    QVERIFY(!box->isVisible());
    QCOMPARE(alarms.level(), 3);
    QList<int> emitted;
    for (const QList<QVariant> &l : levels)
        emitted << l.at(0).toInt();
    // Five events but four levels: "_ChangedValue 12" hit nothing and so sent nothing. The two off
    // events sent their alarms' levels 1 and 3 again.
    QCOMPARE(emitted, QList<int>({1, 3, 1, 3}));
}

// Each row: the alarm's device and channel, its signals (pattern=level),
// one event line; whether it hit, the level and the last text then.
void TestAlarms::levelPatterns_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("channel");
    QTest::addColumn<QStringList>("signalList");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("hit");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("last");
    // The pattern with 1 does not fit a text ending in "-1", as they differ right after the blank;
    // the two signals therefore cannot be taken for each other.
    const QStringList io{"_LevelAlert I0 1=1", "_LevelAlert I0 -1=-1"};
    QTest::newRow("the second pattern only") << "plc" << "ch2" << io
                                             << "plc.ch2>System _LevelAlert I0 -1" << true << -1
                                             << "_LevelAlert I0 -1";
    // Patterns are compared as prefixes and not as whole words: "_LevelAlert I0 10" begins with
    // "_LevelAlert I0 1", so it sets level 1.
    QTest::newRow("a prefix with a further digit") << "plc" << "ch2" << io
                                                   << "plc.ch2>System _LevelAlert I0 10" << true << 1
                                                   << "_LevelAlert I0 10";
    // The runs of blanks are gone from the remembered text too, not just for the comparison.
    QTest::newRow("blanks made single") << "plc" << "ch2" << io
                                        << "plc.ch2>System _LevelAlert   I0 1" << true << 1
                                        << "_LevelAlert I0 1";
    // Without a hit the alarm keeps what it was created with: level -10 and an empty last text.
    QTest::newRow("no pattern") << "plc" << "ch2" << io << "plc.ch2>System _LevelAlert I1 1"
                                << false << -10 << "";
    // The sender must equal the device and channel together. The node alone does not stand for its
    // channels, nor, further down, a channel for its node.
    QTest::newRow("channel: the sender without one") << "plc" << "ch2" << io
                                                     << "plc>System _LevelAlert I0 1" << false << -10 << "";
    QTest::newRow("channel: another node") << "plc2" << "ch2" << io
                                           << "plc.ch2>System _LevelAlert I0 1" << false << -10 << "";
    QTest::newRow("no channel: the node") << "ccg" << "" << QStringList{"_Vac=2"}
                                          << "ccg>System _Vac bad" << true << 2 << "_Vac bad";
    QTest::newRow("no channel: a sender with one") << "ccg" << "" << QStringList{"_Vac=2"}
                                                   << "ccg.1>System _Vac bad" << false << -10 << "";
    // All three patterns fit "_Vac bad". The result is 2, from "_V", which is last in the list
    // though it is neither the longest pattern nor the highest level.
    QTest::newRow("the last hit wins") << "ccg" << "" << QStringList{"_Vac=3", "_Vac b=1", "_V=2"}
                                       << "ccg>System _Vac bad" << true << 2 << "_Vac bad";
    // Since the last hit wins, an empty pattern placed at the end overrides all those before it:
    // level 0 here, although "_Vac" gave 3.
    QTest::newRow("an empty pattern hits every text") << "ccg" << "" << QStringList{"_Vac=3", "=0"}
                                                      << "ccg>System _Vac bad" << true << 0 << "_Vac bad";
}

void TestAlarms::levelPatterns()
{
    QFETCH(QString, device);
    QFETCH(QString, channel);
    QFETCH(QStringList, signalList);
    QFETCH(QString, line);
    QFETCH(bool, hit);
    QFETCH(int, level);
    QFETCH(QString, last);
    Alarm2 a("A001", 0, "Water", device, channel, 3);
    // The text before the first "=" is the pattern and the rest is the level, so "=0" becomes an
    // empty pattern with level 0. A pattern in these rows cannot itself contain "=".
    for (const QString &s : signalList)
        a.addSignal(s.section('=', 0, 0), s.section('=', 1).toInt());
    // match() has to run first, as it sets the level and the text that are compared next.
    QCOMPARE(a.match(parse(line)), hit);
    QCOMPARE(a.level(), level);
    QCOMPARE(a.lastText(), last);
}

// One event: every alarm it hits is told to the table at once, then the
// window once.
void TestAlarms::levelEventsReachTheTable()
{
    Alarm2s list;
    // The order of adding fixes the indexes used below: A001 is 0, A002 is 1 and A003 is 2. A001
    // and A003 share the sender ccg, so one event can hit both.
    list.addAlarm2(new Alarm2("A001", 1, "Vacuum", "ccg", "", 2));
    list.addAlarm2(new Alarm2("A002", 0, "Water", "plc", "ch2", 4));
    list.addAlarm2(new Alarm2("A003", 0, "Vacuum again", "ccg", "", 1));
    list.addSignal("A001", "_Vac", "2");
    list.addSignal("A002", "_Flow", "3");
    list.addSignal("A003", "_Vac", "1");
    AlarmConditions table;
    // Set once the alarms are in the list, giving one table row for each of them.
    table.setAlarm2s(&list);
    QCOMPARE(table.rows.size(), 3);
    QGridLayout *g = qobject_cast<QGridLayout *>(table.frame->layout());
    QVERIFY(g);
    QStringList head;
    for (int c = 0; c < 5; c++)
        head << cellText(g, 0, c);
    QCOMPARE(head, QStringList({"Level", "Alarm Id", "Alarm Dev", "Alarm Name", "Alarm Signal"}));
    QStringList row2;
    // The header takes grid row 0, so the alarm with index i stands in grid row i + 1; grid row 2
    // is A002.
    for (int c = 0; c < 5; c++)
        row2 << cellText(g, 2, c);
    QCOMPARE(row2, QStringList({"-10", "A002", "plc.ch2", "Water", ""}));
    for (const AlarmRow &r : table.rows)
        QCOMPARE(r.level->styleSheet(), QString("background-color: rgb(180, 255, 180);"));

    QList<int> seen;
    QStringList levelsSeen;
    // The label is read while the signal is being delivered, so it shows whether the row is up to
    // date at that moment. A table refreshed only after the whole event would still show "-10"
    // here.
    connect(&list, &Alarm2s::alarm2, this, [&](int i) {
        seen << i;
        levelsSeen << table.rows[i].level->text();
    });
    QSignalSpy summary(&list, &Alarm2s::alarm);
    list.RcvEv(parse("ccg>System _Vac 1e-3"));
    QCOMPARE(seen, QList<int>({0, 2}));
    QCOMPARE(levelsSeen, QStringList({"2", "1"})); // refreshed before the next alarm
    // Two alarms were hit, but the signal for the window comes once per event.
    QCOMPARE(summary.count(), 1);
    QCOMPARE(table.rows[0].signal->text(), QString("_Vac 1e-3"));
    // Level 2 has reached A001's maximum of 2, hence red.
    QCOMPARE(table.rows[0].level->styleSheet(), QString("background-color: rgb(255, 180, 180);"));
    QCOMPARE(table.rows[1].level->text(), QString("-10"));
    list.RcvEv(parse("plc.ch2>System _Other 1"));
    // The sender fits A002 but no pattern does, so the window is not told again.
    QCOMPARE(summary.count(), 1);
    list.RcvEv(parse("plc.ch2>System _Flow low"));
    QCOMPARE(seen.last(), 1);
    // Level 3 of a maximum of 4 lies between yellow and red.
    QCOMPARE(table.rows[1].level->styleSheet(), QString("background-color: rgb(250, 240, 180);"));
    QCOMPARE(summary.count(), 2);
}

void TestAlarms::rowColours_data()
{
    QTest::addColumn<int>("maxLevel");
    QTest::addColumn<QList<int>>("levels");
    QTest::addColumn<QStringList>("colours");
    // Covers the level before any hit, zero, the steps up to the largest maximum, and one value
    // beyond every maximum.
    const QList<int> levels{-10, 0, 1, 2, 3, 4, 7};
    QTest::newRow("maximum 1") << 1 << levels
                               << QStringList{"180,255", "180,255", "255,180", "255,180", "255,180", "255,180", "255,180"};
    // Each text is "red,green". Levels up to 0 are green and those from the maximum upwards are
    // red; with a maximum of 2, level 1 is the midpoint, yellow.
    QTest::newRow("maximum 2") << 2 << levels
                               << QStringList{"180,255", "180,255", "255,255", "255,180", "255,180", "255,180", "255,180"};
    QTest::newRow("maximum 3") << 3 << levels
                               << QStringList{"180,255", "180,255", "249,252", "252,249", "255,180", "255,180", "255,180"};
    // Both parts change in steps: red climbs 240, 250, 255 while green falls 250, 255, 240 over
    // levels 1 to 3, with full yellow at the middle level 2.
    QTest::newRow("maximum 4") << 4 << levels
                               << QStringList{"180,255", "180,255", "240,250", "255,255", "250,240", "255,180", "255,180"};
    // No usable colour by the rule: coloured as if the maximum were 1.
    QTest::newRow("maximum 0") << 0 << levels
                               << QStringList{"180,255", "180,255", "255,180", "255,180", "255,180", "255,180", "255,180"};
    QTest::newRow("maximum -2") << -2 << levels
                                << QStringList{"180,255", "180,255", "255,180", "255,180", "255,180", "255,180", "255,180"};
}

void TestAlarms::rowColours()
{
    QFETCH(int, maxLevel);
    QFETCH(QList<int>, levels);
    QFETCH(QStringList, colours);
    QStringList got;
    for (int l : levels) {
        const QColor c = AlarmConditions::levelColor(l, maxLevel);
        // Blue is the same for every colour, so it is checked here and left out of the table.
        QCOMPARE(c.blue(), 180);
        got << QString("%1,%2").arg(c.red()).arg(c.green());
    }
    QCOMPARE(got, colours);
}

namespace {
// Makes a unit on the device "recdev". The limit is given in seconds, while the unit keeps
// milliseconds in TimeoutMs: 5 becomes 5000.
AUnitRecord *record(const QString &uid, const QString &name, const QString &ch, const QString &cmd,
                    double sec)
{
    auto *r = new AUnitRecord;
    r->Uid = uid;
    r->Name = name;
    r->setDev("recdev");
    r->setCh(ch);
    r->setRecordCmd(cmd);
    r->setTimeoutSec(sec);
    return r;
}
} // namespace

// The header (with its "Nmae"), then one row per unit in definition
// order, each showing its unit; the status and the answer follow the
// unit's signals.
void TestAlarms::recordPanelRows()
{
    {
        ShowRecords empty;
        empty.setRecords(nullptr);
        // With no list not even the header is made. Items are counted here because a QGridLayout
        // without any already reports one row.
        QCOMPARE(empty.LBase->count(), 0);
        AUnitRecords none;
        empty.setRecords(&none);
        QCOMPARE(empty.LBase->rowCount(), 1);
    }
    AUnitRecords recs;
    recs.addRecord(record("R000", "Ring", "ring", "GetValue", 5));
    recs.addRecord(record("R001", "Gap", "", "GetGap", 0.25));
    // Set before the panel is given the list: a row must also show an answer recorded earlier,
    // hence the "20.5" expected in the second row.
    recs.at(1)->RecordedValue = "20.5";
    ShowRecords panel;
    QCOMPARE(panel.windowTitle(), QString("Show Status of Records"));
    panel.setRecords(&recs);
    QCOMPARE(panel.rows().size(), 2);
    QStringList head, r1, r2;
    for (int c = 0; c < 8; c++) {
        head << cellText(panel.LBase, 0, c);
        r1 << cellText(panel.LBase, 1, c);
        r2 << cellText(panel.LBase, 2, c);
    }
    QCOMPARE(head, QStringList({"Nmae", "Driver", "Ch", "CMD", "Status", "Clear", "Answer",
                                "Timeout[sec]"}));
    // The unit's own time-out, in seconds.
    QCOMPARE(r1, QStringList({"Ring", "recdev", "ring", "GetValue", "", "Clr", "", "5"}));
    QCOMPARE(r2, QStringList({"Gap", "recdev", "", "GetGap", "", "Clr", "20.5", "0.25"}));

    ShowRecord *row = panel.rows()[0];
    QCOMPARE(row->Status->styleSheet(), QString(ShowRecord::IdleStyle));
    AUnitRecord *u = recs.at(0);
    // No device is asked here, so the test plays the unit's part: it sets the flag and emits the
    // signal itself, flag first, so that a receiver reading either one sees the same state.
    u->isAsking = true;
    emit u->changedIsAsking(true);
    QCOMPARE(row->Status->styleSheet(), QString(ShowRecord::AskingStyle));
    emit u->valueRecorded("123.4 mA");
    QCOMPARE(row->Ans->text(), QString("123.4 mA"));
    // Clearing ends the wait at once, without the event loop, and leaves the last answer on show.
    row->Clear->click();
    QVERIFY(!u->isAsking);
    QCOMPARE(row->Status->styleSheet(), QString(ShowRecord::IdleStyle));
    QCOMPARE(row->Ans->text(), QString("123.4 mA"));
    // Clr on an idle unit changes nothing.
    QSignalSpy asking(u, &AUnitRecord::changedIsAsking);
    row->Clear->click();
    QCOMPARE(asking.count(), 0);
}

// What the user types into a row's Cmd and TimeoutSec, and the unit after.
void TestAlarms::recordPanelEdits_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("timeoutMs");
    QTest::addColumn<QString>("shown");
    // The user types seconds and the unit holds milliseconds, so 2.5 becomes 2500.
    QTest::newRow("2.5 s") << "2.5" << 2500.0 << "2.5";
    QTest::newRow("blanks around") << " 3 " << 3000.0 << "3";
    QTest::newRow("0 switches the limit off") << "0" << 0.0 << "0";
    // The negative value is kept and shown as typed, not raised to 0.
    QTest::newRow("below 0 too") << "-1" << -1000.0 << "-1";
    // A typo leaves the unit's limit as it was.
    QTest::newRow("not a number") << "2,5s" << 5000.0 << "5";
    QTest::newRow("empty") << "" << 5000.0 << "5";
    QTest::newRow("not finite") << "inf" << 5000.0 << "5";
}

void TestAlarms::recordPanelEdits()
{
    QFETCH(QString, typed);
    QFETCH(double, timeoutMs);
    QFETCH(QString, shown);
    AUnitRecords recs;
    recs.addRecord(record("R000", "Ring", "ring", "GetValue", 5));
    ShowRecords panel;
    panel.setRecords(&recs);
    ShowRecord *row = panel.rows()[0];
    row->TimeoutSec->setText(typed);
    // setText() does not emit editingFinished(), so the end of the user's input is signalled by
    // hand.
    emit row->TimeoutSec->editingFinished();
    QCOMPARE(recs.at(0)->TimeoutMs, timeoutMs);
    // After refused input the box goes back to the limit in force, "5", so that it never shows a
    // value the unit does not use.
    QCOMPARE(row->TimeoutSec->text(), shown);
    // A limit of 0 or below means no time limit, so there is no timer interval to compare.
    if (timeoutMs > 0)
        QCOMPARE(recs.at(0)->waitTimer.interval(), int(timeoutMs));

    row->Cmd->setText("GetCurrent");
    emit row->Cmd->editingFinished();
    QCOMPARE(recs.at(0)->RecordCmd, QString("GetCurrent"));
    // The expected answer is the command with "@" in front and has to change together with it, or
    // answers to the new command would not be recognised.
    QCOMPARE(recs.at(0)->AnsCmd, QString("@GetCurrent"));
}

// The panels are widgets and need a QApplication, which this macro creates.
QTEST_MAIN(TestAlarms)
#include "tst_alarms.moc"
