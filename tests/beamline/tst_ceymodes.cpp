// The electron-yield control without a server: the count-down boxes and
// their answers, the question and waiting pairs, switching on and off with
// the 90 % and 10 % rules, and the line of the full-condition file.
#include "beamline/CEYDialog.h"
#include "beamline/CEYDialog2.h"
#include "beamline/CEYModes.h"
#include "units/AUnitGasFlow.h"
#include "units/AUnitHV.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTextStream>
#include <QtTest>

#include <memory>

// Drives the count-down boxes, the pairs made of them and the mode control on top, all in one
// process, with units whose Value is written by hand and whose SetPoint is read back. The first
// tests tick or answer a box directly and count its signals. The later ones call the on and off
// methods of the control, then check three things together: whether a question shows, whether the
// control says it is waiting, and what was set on the unit. Each of these later tests builds its
// own Fixture, so no mode, box or set point carries over between rows.
class TestCEYModes : public QObject
{
    Q_OBJECT

private slots:
    void countDownAcceptsUnanswered();
    // Qt Test pairs a slot with its table by name: the slot ending in _data fills the rows, then
    // the slot without the suffix runs once per row. Renaming one without the other leaves the
    // test without its columns.
    void answersEndTheCountOnce_data();
    void answersEndTheCountOnce();
    void questionThenWaiting();
    void switchingOn_data();
    void switchingOn();
    void unansweredQuestionSetsTheHV();
    void switchingOff_data();
    void switchingOff();
    void nothingToSwitch_data();
    void nothingToSwitch();
    void fullConditionLine_data();
    void fullConditionLine();
};

namespace {
// One mode with both units bound and selected, and question times of 0, so an unanswered question
// is accepted at its first tick. Tests that must look at an open question or click it raise the
// time to 60 first.
struct Fixture
{
    CEYModes modes;
    AUnitHV hv;
    AUnitGasFlow he;
    // Kept as a pointer so that a test can change the mode after addMode(). The tests rely on the
    // control working with this same object: clearing hvDev or setting heWaitMin to 0 later must
    // take effect.
    CEYMode *mode = new CEYMode;

    Fixture()
    {
        hv.Uid = "M008";
        hv.Type = "HV";
        he.Uid = "M009";
        he.Type = "GASFLOW";
        he.Gas = "He";
        mode->name = "CEY";
        mode->hvTarget = 800;
        mode->heTarget = 50;
        mode->heWaitMin = 0.5;
        mode->hvDev = &hv;
        mode->heDev = &he;
        modes.addMode(mode);
        modes.selectMode("CEY");
        modes.onQuestionTime = 0;
        modes.offQuestionTime = 0;
        // -1 marks "nothing was set": the values the tests expect to be sent are 800, 50 and 0, so
        // a set of 0 by an off action can be told from no set at all.
        hv.SetPoint = he.SetPoint = -1;
        hv.Value = he.Value = "0";
    }
};
} // namespace

// Started with 3 the box shows 3, 2, 1 and 0 at its ticks and counts as
// accepted at the tick that shows 0; its timer does the same by itself.
void TestCEYModes::countDownAcceptsUnanswered()
{
    CEYDialog box;
    // A tick of one hour keeps the box's own timer out of the way, so the calls of countDown()
    // below are the only ticks.
    box.setup(3600000, "T", "text", "first", "left %1 s", "No", "Yes");
    QSignalSpy accepted(&box, &CEYDialog::accept);
    QSignalSpy rejected(&box, &CEYDialog::reject);
    box.startCount(3);
    QVERIFY(box.isVisible());
    QCOMPARE(box.informativeText(), QString("first"));
    // The text shows the count before it is lowered, so a start with 3 takes four ticks: 3, 2, 1,
    // and then 0, which accepts.
    for (int shown : {3, 2, 1}) {
        box.countDown();
        QCOMPARE(box.informativeText(), QString("left %1 s").arg(shown));
        QVERIFY(box.isVisible());
        QCOMPARE(accepted.size(), 0);
    }
    box.countDown();
    QCOMPARE(box.informativeText(), QString("left 0 s"));
    QVERIFY(!box.isVisible());
    QVERIFY(!box.isCounting());
    QCOMPARE(accepted.size(), 1);
    QCOMPARE(rejected.size(), 0);

    // Shown again: the last text until the first tick; 0 ends at once.
    CEYDialog timed;
    // Now the timer does the work, with ticks of 40 ms. A count of 0 ends at the first tick, and a
    // count of 1 needs two.
    timed.setup(40, "T", "text", "first", "in %1 s", "No", "Yes");
    QSignalSpy timedOut(&timed, &CEYDialog::accept);
    timed.startCount(0);
    QTRY_COMPARE(timedOut.size(), 1);
    QCOMPARE(timed.informativeText(), QString("in 0 s"));
    timed.startCount(1);
    QCOMPARE(timed.informativeText(), QString("in 0 s"));
    QTRY_COMPARE(timedOut.size(), 2);
    // Three tick lengths more: a timer left running after the end would accept again here.
    QTest::qWait(120);
    QCOMPARE(timedOut.size(), 2);
}

void TestCEYModes::answersEndTheCountOnce_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("withReject");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("accept button") << "accept" << true << true;
    QTest::newRow("reject button") << "reject" << true << false;
    QTest::newRow("Escape") << "escape" << true << false;
    QTest::newRow("close button") << "close" << true << false;
    // Where accepting is the only answer offered, Escape and the close button count as accepting;
    // with a reject button they reject.
    QTest::newRow("Escape, one button") << "escape" << false << true;
    QTest::newRow("close button, one button") << "close" << false << true;
}

void TestCEYModes::answersEndTheCountOnce()
{
    QFETCH(QString, how);
    QFETCH(bool, withReject);
    QFETCH(bool, accepted);
    CEYDialog box;
    // At one tick a second a count of 60 cannot run out during the test, so the one signal counted
    // must come from the answer.
    box.setup(1000, "T", "text", "first", "left %1 s", withReject ? "No" : "", "Yes");
    QSignalSpy acc(&box, &CEYDialog::accept);
    QSignalSpy rej(&box, &CEYDialog::reject);
    box.startCount(60);
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    if (how == "accept")
        box.acceptButton()->click();
    else if (how == "reject")
        box.rejectButton()->click();
    else if (how == "escape")
        QTest::keyClick(&box, Qt::Key_Escape);
    else
        box.close();
    QTRY_VERIFY(!box.isVisible());
    QVERIFY(!box.isCounting());
    // Nothing more follows: a second press, a close, ticks.
    box.close();
    QTest::qWait(50);
    QCOMPARE(acc.size(), accepted ? 1 : 0);
    QCOMPARE(rej.size(), accepted ? 0 : 1);
}

void TestCEYModes::questionThenWaiting()
{
    CEYDialog2 pair;
    // The first four texts after the tick length belong to the question and its two buttons
    // follow; the waiting box has one button only, so its rejectButton() is null.
    pair.setup(30, "Q", "q", "q?", "q %1", "No", "Yes", "W", "w", "w?", "w %1", "Stop");
    QSignalSpy mainAcc(&pair, &CEYDialog2::mainAccept);
    QSignalSpy finalAcc(&pair, &CEYDialog2::finalAccept);
    QSignalSpy finalRej(&pair, &CEYDialog2::finalReject);
    pair.startCount(100, 100);
    pair.question()->acceptButton()->click();
    QCOMPARE(mainAcc.size(), 1);
    QVERIFY(pair.waiting()->isVisible());
    QVERIFY(!pair.waiting()->rejectButton());
    QCOMPARE(finalAcc.size(), 0);
    // Ending the waiting box early is the same as letting it run out: the pair reports
    // finalAccept, not finalReject.
    pair.waiting()->acceptButton()->click();
    QCOMPARE(finalAcc.size(), 1);

    // Rejected: no waiting box. A waiting count of 0: the end at once.
    pair.startCount(100, 100);
    pair.question()->rejectButton()->click();
    QCOMPARE(finalRej.size(), 1);
    QVERIFY(!pair.waiting()->isVisible());
    pair.startCount(0, 0);
    QTRY_COMPARE(finalAcc.size(), 2);
    QVERIFY(!pair.waiting()->isVisible());
    // The first and the third start were accepted, the second was rejected: mainAccept came twice.
    QCOMPARE(mainAcc.size(), 2);
}

// With asking on and the HV or the He flow below 90 % of its target a
// question is shown and the change is pending; at 90 % nothing is asked.
void TestCEYModes::switchingOn_data()
{
    QTest::addColumn<bool>("hv");
    QTest::addColumn<bool>("ask");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("asked");
    // The set point right after the call, before any answer: -1 while a question is open, and also
    // when the value is already high enough, since then nothing is sent.
    QTest::addColumn<int>("setPoint");
    QTest::newRow("HV at 0, asking") << true << true << "0" << true << -1;
    QTest::newRow("HV at 95 %") << true << true << "760" << false << -1;
    // The target is 800 V, so the limit is 0.9 * 800 = 720: a value of 720 passes and 719 asks.
    QTest::newRow("HV at 90 %") << true << true << "720" << false << -1;
    QTest::newRow("HV just below 90 %") << true << true << "719" << true << -1;
    QTest::newRow("HV, not asking") << true << false << "0" << false << 800;
    QTest::newRow("He at 0, asking") << false << true << "0" << true << -1;
    QTest::newRow("He, not asking") << false << false << "0" << false << 50;
}

void TestCEYModes::switchingOn()
{
    QFETCH(bool, hv);
    QFETCH(bool, ask);
    QFETCH(QString, value);
    QFETCH(bool, asked);
    QFETCH(int, setPoint);
    Fixture f;
    f.modes.askOnAction = ask;
    f.modes.onQuestionTime = 60;
    // The cast gives both branches the common base type; the two unit classes have none that the
    // conditional operator would find by itself.
    AMotor &u = hv ? static_cast<AMotor &>(f.hv) : f.he;
    u.Value = value;
    hv ? f.modes.hvOn() : f.modes.heFlowOn();
    CEYDialog2 *pair = hv ? f.modes.hvOnBoxes() : f.modes.heOnBoxes();
    QCOMPARE(pair->question()->isVisible(), asked);
    QCOMPARE(f.modes.isWaiting(), asked);
    QCOMPARE(u.SetPoint, setPoint);
    if (!asked)
        return;
    QCOMPARE(pair->question()->windowTitle(), QString(hv ? "HV on" : "He Flow Start"));
    // "Don't HV on" sends nothing and ends the wait.
    pair->question()->rejectButton()->click();
    QVERIFY(!f.modes.isWaiting());
    QCOMPARE(u.SetPoint, -1);
    // Accepted: the target is set, the waiting box counts (He: its minutes).
    hv ? f.modes.hvOn() : f.modes.heFlowOn();
    pair->question()->acceptButton()->click();
    QCOMPARE(u.SetPoint, hv ? 800 : 50);
    QVERIFY(pair->waiting()->isVisible());
    // The He count comes from the mode: 0.5 min * 60 = 30. The 120 for the HV is the control's
    // preset, as the Fixture leaves hvWaitCount alone.
    QCOMPARE(pair->waiting()->count(), hv ? 120 : 30);
    QCOMPARE(pair->waiting()->windowTitle(), QString(hv ? "Waiting for HV changing" : "Waiting for He flow changing"));
    QVERIFY(f.modes.isWaiting());
    pair->waiting()->acceptButton()->click();
    QVERIFY(!f.modes.isWaiting());
}

// Nobody there: the question counts down (0 s here) and the HV goes on,
// then the waiting box holds the wait until it ends.
void TestCEYModes::unansweredQuestionSetsTheHV()
{
    Fixture f;
    // A waiting count of 1 ends at the second tick, which leaves time to see the box open and
    // still fits the limit of 4 s below.
    f.modes.hvWaitCount = 1;
    f.modes.hvOn();
    QVERIFY(f.modes.isWaiting());
    QTRY_COMPARE_WITH_TIMEOUT(f.hv.SetPoint, 800, 3000);
    QVERIFY(f.modes.hvOnBoxes()->waiting()->isVisible());
    QVERIFY(f.modes.isWaiting());
    QTRY_VERIFY_WITH_TIMEOUT(!f.modes.isWaiting(), 4000);
    QVERIFY(!f.modes.hvOnBoxes()->waiting()->isVisible());
    // He with a waiting time of 0: the pair ends right after the set.
    f.mode->heWaitMin = 0;
    f.modes.heFlowOn();
    QTRY_COMPARE_WITH_TIMEOUT(f.he.SetPoint, 50, 3000);
    // Checked without a retry: the wait must be over by the time the set point is seen.
    QVERIFY(!f.modes.isWaiting());
    QVERIFY(!f.modes.heOnBoxes()->waiting()->isVisible());
}

void TestCEYModes::switchingOff_data()
{
    QTest::addColumn<bool>("hv");
    QTest::addColumn<bool>("ask");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("asked");
    QTest::newRow("HV at 50 %") << true << true << "400" << true;
    // The limit is 0.1 * 800 = 80: at 80 the HV counts as off already and nothing is asked, at 81
    // it asks.
    QTest::newRow("HV at 10 %") << true << true << "80" << false;
    QTest::newRow("HV just above 10 %") << true << true << "81" << true;
    QTest::newRow("HV, not asking") << true << false << "800" << false;
    QTest::newRow("He flowing") << false << true << "50" << true;
    QTest::newRow("He stopped") << false << true << "0" << false;
}

// The off question, unanswered, sets 0 and ends the wait: no waiting box.
void TestCEYModes::switchingOff()
{
    QFETCH(bool, hv);
    QFETCH(bool, ask);
    QFETCH(QString, value);
    QFETCH(bool, asked);
    Fixture f;
    f.modes.askOnAction = ask;
    AMotor &u = hv ? static_cast<AMotor &>(f.hv) : f.he;
    u.Value = value;
    hv ? f.modes.hvOff() : f.modes.heFlowOff();
    CEYDialog2 *pair = hv ? f.modes.hvOffBoxes() : f.modes.heOffBoxes();
    // The question time is 0, yet the question is still visible here: its first tick needs the
    // event loop, which does not run before the QTRY below.
    QCOMPARE(pair->question()->isVisible(), asked);
    QCOMPARE(f.modes.isWaiting(), asked);
    if (!asked) {
        // Without a question there are two outcomes: with asking on the unit is already low and
        // nothing is sent, with asking off 0 is sent at once.
        QCOMPARE(u.SetPoint, ask ? -1 : 0);
        return;
    }
    QCOMPARE(pair->question()->windowTitle(), QString(hv ? "HV off" : "He Flow Stop"));
    QTRY_COMPARE_WITH_TIMEOUT(u.SetPoint, 0, 3000);
    QVERIFY(!f.modes.isWaiting());
    QVERIFY(!pair->waiting()->isVisible());
}

void TestCEYModes::nothingToSwitch_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("control off") << "control";
    QTest::newRow("no mode selected") << "mode";
    QTest::newRow("no HV unit bound") << "unit";
}

void TestCEYModes::nothingToSwitch()
{
    QFETCH(QString, what);
    Fixture f;
    if (what == "control")
        f.modes.useTheControl = false;
    else if (what == "mode")
        f.modes.selectMode("Transmission");
    else
        f.mode->hvDev = nullptr;
    f.modes.hvOn();
    f.modes.hvOff();
    QVERIFY(!f.modes.hvOnBoxes()->question()->isVisible());
    QVERIFY(!f.modes.isWaiting());
    // Also catches a set that went out without a question.
    QCOMPARE(f.hv.SetPoint, -1);
    // A mode of no name: not waiting even with a change pending.
    if (what == "control") {
        f.modes.useTheControl = true;
        f.modes.onQuestionTime = 60;
        f.modes.hvOn();
        QVERIFY(f.modes.isWaiting());
        f.modes.selectMode("Transmission");
        QCOMPARE(f.modes.selected(), -1);
        QVERIFY(!f.modes.isWaiting());
        // The question was opened under the mode that is no longer selected; stopAll() must close
        // it all the same.
        f.modes.stopAll();
        QVERIFY(!f.modes.hvOnBoxes()->question()->isVisible());
    }
}

void TestCEYModes::fullConditionLine_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("selected");
    QTest::newRow("the first mode") << "0" << 0;
    QTest::newRow("none") << "-1" << -1;
    // Text that is no number must not be read as 0, which would select the first mode.
    QTest::newRow("no integer") << "abc" << -1;
    QTest::newRow("beyond the list") << "7" << -1;
}

void TestCEYModes::fullConditionLine()
{
    QFETCH(QString, value);
    QFETCH(int, selected);
    Fixture f;
    // The key is padded with blanks to 44 characters before the colon; writing and reading both
    // depend on this layout.
    const QString key = QString("Selected CEY Mode No.").leftJustified(44) + ": ";
    QString text;
    QTextStream out(&text);
    f.modes.FullDump(out);
    // The stream buffers, so the string is complete only after the flush.
    out.flush();
    QCOMPARE(text, key + "0\n");
    f.modes.FullRestore(key + value);
    QCOMPARE(f.modes.selected(), selected);
    // A line with another key must leave the selection alone. In the rows that end at -1, taking
    // its "0 0" for a mode number would show.
    f.modes.FullRestore(QString("Selected Mixed Gas").leftJustified(44) + ": 0 0");
    QCOMPARE(f.modes.selected(), selected);
}

QTEST_MAIN(TestCEYModes)
#include "tst_ceymodes.moc"
