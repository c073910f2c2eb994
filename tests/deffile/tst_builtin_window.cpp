// The window on the built-in beamline as a user starts it: every capability
// has something to act on (the changers, the attenuator, a gas panel, the
// electron-yield mode, the alarm and record tables, a range-out row, the
// detector's dead-time parameters), and an alarm going on or off is one
// line in the measurement log.
#include "beamline/Alarm2.h"
#include "beamline/Alarm2s.h"
#include "beamline/AlarmConditions.h"
#include "beamline/Alarms.h"
#include "beamline/CEYModes.h"
#include "beamline/Changer.h"
#include "beamline/ShowRecords.h"
#include "beamline/SpecChanger.h"
#include "beamline/SpecName.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MeasMode.h"
#include "xafs/CheckRangeOutSensors.h"
#include "settings/Conditions.h"
#include "sfluo/SetUpSFluo.h"
#include "stars/Stars.h"
#include "support/LiveWindow.h"
#include "support/SimProcess.h"
#include "units/AUnitRecord.h"
#include "units/AUnitRecords.h"
#include "units/Status.h"

#include <QComboBox>
#include <QScreen>
#include <QTranslator>
#include <QtTest>

#include <memory>

class TestBuiltinWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyCapabilityHasItsUnits();
    void alarmIsOneLogLine_data();
    void alarmIsOneLogLine();
    void routineReportsThinnedOnThePage();
    void shots();

private:
    bool send(const QString &to, const QString &cmd, const QString &args = QString())
    {
        return mw->stars->SendCMD("", to, cmd, args);
    }
    // The lines of the measurement log file that hold the text.
    QStringList logLines(const QString &with) const;

    QTemporaryDir config;
    QTemporaryDir work;
    QTemporaryDir keys;
    QString oldCwd;
    QProcess sim;
    std::unique_ptr<MainWindow> mw;
    QElapsedTimer started;
};

void TestBuiltinWindow::initTestCase()
{
    quietFreshStart(config, work, oldCwd);
    static QTranslator ja;
    if (qEnvironmentVariable("VELMAR_SHOTS_LANG") == "ja" && ja.load(":VelmarMsg_ja_JP"))
        QCoreApplication::installTranslator(&ja);
    const quint16 port = startSim(sim, {"--port", "0", "--keys", keys.path(), "--time-scale", "20"});
    QVERIFY(port != 0);
    started.start();
    mw = windowOn(port, keys.path(), work.path());
    QTRY_COMPARE_WITH_TIMEOUT(mw->stars->state(), int(Stars::Connected), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(mw->MMainTh->Enable && mw->I0Unit->Enable, 10000);
}

void TestBuiltinWindow::cleanupTestCase()
{
    closeWindowAndSim(mw, sim, oldCwd);
}

QStringList TestBuiltinWindow::logLines(const QString &with) const
{
    QFile f(mw->logFilePath());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split('\n').filter(with);
}

void TestBuiltinWindow::everyCapabilityHasItsUnits()
{
    // The sample changer on the stage's axes and the detector's attenuator.
    QVERIFY(mw->ChangerSelect->isEnabled() && mw->ChangerGo->isEnabled() && mw->AutoModeButton->isEnabled());
    QCOMPARE(mw->ChangerSelect->itemText(0), QString("Holder 3x3"));
    QCOMPARE(mw->Changers[0]->axis(0)->motor, motorOf(mw.get(), "M001"));
    QCOMPARE(mw->Changers[0]->axis(1)->motor, motorOf(mw.get(), "M002"));
    QCOMPARE(mw->AttChSelect->count(), 1);
    QCOMPARE(mw->AttenSelect->count(), 15);
    // The positions the dead-time calibration script steps through.
    QFile script(":/DTAutoCalib.seq");
    QVERIFY(script.open(QIODevice::ReadOnly));
    const QString arrayLine = QString::fromUtf8(script.readAll()).split('\n').filter("ARRAY ATTENS").value(0);
    QStringList attributes;
    for (const SpecName *p : mw->SpecChangers[0]->positions())
        attributes << p->attributes.value(0);
    QCOMPARE(arrayLine.split(' ', Qt::SkipEmptyParts).mid(2), attributes);
    QCOMPARE(mw->SpecChangers[0]->id, QString("A001"));

    // One mixed-gas panel; the electron-yield mode with its HV and He flow.
    QCOMPARE(mw->MixedGases.size(), 1);
    QVERIFY(mw->MixedGasSelect->isEnabled());
    QCOMPARE(mw->ceyModes->modes().size(), 1);
    QStringList modes;
    for (const MeasMode *m : mw->MeasModes)
        modes << m->name;
    QCOMPARE(modes, QStringList({"TransM", "FluoM", "CEYM"}));
    QTRY_VERIFY_WITH_TIMEOUT(motorOf(mw.get(), "M091")->Enable && motorOf(mw.get(), "M090")->Enable, 10000);

    // The alarm and record tables, the range-out row.
    QCOMPARE(mw->alarms->count(), 1);
    QCOMPARE(mw->statusPanel->AlarmPanel->rows.size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(mw->alarm2s->alarms()[0]->level(), 0, 10000);
    QCOMPARE(mw->showRecords->rows().size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(mw->aUnitRecords->at(0)->Enable, 10000);
    QCOMPARE(mw->conds->RangeOutSets.size(), 1);
    QCOMPARE(mw->conds->RangeOutSets[0]->sensors().size(), 2);

    // The detector's dead-time parameters, one pair a channel.
    SetUpSFluo *panel = mw->SetUpSFluos.value(0);
    QVERIFY(panel);
    QCOMPARE(panel->DTParamFile->text(), QString(":/SSDDTParams0.txt"));
    QCOMPARE(panel->dtParams.size(), 19);
    QCOMPARE(panel->dtParams[0], qMakePair(0.0, 1e-6));
}

void TestBuiltinWindow::alarmIsOneLogLine_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("on");
    QTest::newRow("simple alarm on") << "fp23.0" << "_Hot 41.5" << "Sample stage warm" << 1 << true;
    QTest::newRow("simple alarm off") << "fp23.0" << "_Cool 20" << "Sample stage warm" << 1 << false;
    QTest::newRow("level alarm on") << "ccg1" << "_LevelAlert 2" << "Vacuum [_LevelAlert 2]" << 2 << true;
    QTest::newRow("level alarm lower") << "ccg1" << "_LevelAlert 1" << "Vacuum [_LevelAlert 1]" << 1 << true;
    QTest::newRow("level alarm off") << "ccg1" << "_LevelAlert 0" << "Vacuum [_LevelAlert 0]" << 0 << false;
}

// Raised on velmar-sim as the README tells: "Alarm on: Sample stage warm
// (level 1)" is in the log file and on the Log page once, among the routine
// lines of the same seconds.
void TestBuiltinWindow::alarmIsOneLogLine()
{
    QFETCH(QString, from);
    QFETCH(QString, event);
    QFETCH(QString, message);
    QFETCH(int, level);
    QFETCH(bool, on);
    const QString line = (on ? MainWindow::tr("Alarm on: %1 (level %2)") : MainWindow::tr("Alarm off: %1 (level %2)"))
                             .arg(message)
                             .arg(level);
    QVERIFY(send(from, "SimEmit", event));
    QTRY_COMPARE_WITH_TIMEOUT(logLines(line).size(), 1, 5000);
    mw->flushLogPage();
    QCOMPARE(mw->LogMsgs->toPlainText().split('\n').filter(line).size(), 1);
    QTest::qWait(300);
    QCOMPARE(logLines(line).size(), 1);
}

// The ring current and the thermometer report every second: every report
// is in the file, the page shows one a minute of each.
void TestBuiltinWindow::routineReportsThinnedOnThePage()
{
    for (const QString word : {"lsr>Velmar.S015 _ReportCurrent", "fp23.0>Velmar.S017 _ReportValue"}) {
        const int before = int(logLines(word).size());
        QTRY_VERIFY_WITH_TIMEOUT(logLines(word).size() >= before + 3, 10000);
        mw->flushLogPage();
        const qsizetype onPage = mw->LogMsgs->toPlainText().split('\n').filter(word).size();
        QVERIFY2(onPage >= 1 && onPage <= 1 + started.elapsed() / 60000, qPrintable(QString::number(onPage)));
    }
}

// The capabilities' rows as a user meets them at 1280x800 (VELMAR_SHOTS_LANG=ja
// for Japanese):
//   VELMAR_FORM_SHOTS=/tmp/shots QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" \
//       build/tests/deffile/deffile_tst_builtin_window shots
void TestBuiltinWindow::shots()
{
    const QString dir = qEnvironmentVariable("VELMAR_FORM_SHOTS");
    if (dir.isEmpty())
        QSKIP("VELMAR_FORM_SHOTS names no folder");
    QVERIFY(QDir().mkpath(dir));
    const QString lang = qEnvironmentVariable("VELMAR_SHOTS_LANG", "en");
    auto grabScreen = [&](const QString &name) {
        QTest::qWait(400);
        QVERIFY(mw->screen()->grabWindow(0).save(QString("%1/%2-%3.png").arg(dir, name, lang)));
    };
    mw->show();
    mw->ShrinkToContents();
    QVERIFY(QTest::qWaitForWindowExposed(mw.get()));
    QTRY_VERIFY(!mw->ArrangePending);
    showPageOf(mw->ChangerSelect);
    grabScreen("changer");
    showPageOf(mw->MixedGasSelect);
    grabScreen("gas");
    for (MeasMode *m : mw->MeasModes)
        if (m->name == "CEYM")
            mw->changeMeasMode(m);
    showPageOf(mw->CEYSetupBox);
    grabScreen("cey");
    for (MeasMode *m : mw->MeasModes)
        if (m->name == "TransM")
            mw->changeMeasMode(m);
    QVERIFY(send("ccg1", "SimEmit", "_LevelAlert 1"));
    QVERIFY(send("fp23.0", "SimEmit", "_Hot 41.5"));
    QTRY_VERIFY_WITH_TIMEOUT(mw->alarms->box()->isVisible(), 5000);
    showPageOf(mw->statusPanel);
    mw->statusPanel->ensureWidgetVisible(mw->statusPanel->AlarmPanel->frame);
    grabScreen("alarms");
    QVERIFY(send("fp23.0", "SimEmit", "_Cool 20"));
    QVERIFY(send("ccg1", "SimEmit", "_LevelAlert 0"));
    QTRY_VERIFY_WITH_TIMEOUT(!mw->alarms->box()->isVisible(), 5000);
    mw->statusPanel->ensureWidgetVisible(mw->showRecords);
    grabScreen("records");
    showPageOf(mw->conds->EnableRangeOutCheck);
    mw->statusPanel->ensureWidgetVisible(mw->conds->RangeOutSets[0]->Enable);
    grabScreen("rangeout");
    showPageOf(mw->conds->DataRoot);
    mw->statusPanel->ensureWidgetVisible(mw->conds->DataRoot);
    grabScreen("dataroot");
    mw->statusPanel->ensureWidgetVisible(mw->conds->CheckI0BeforeMeas);
    grabScreen("i0check");
    showPageOf(mw->DTAutoCalib);
    grabScreen("calibration");
    showPageOf(mw->SelectDTCorrectionFilesB);
    grabScreen("dtcopy");
    showPageOf(mw->LogMsgs);
    mw->flushLogPage();
    grabScreen("log");
}

QTEST_MAIN(TestBuiltinWindow)
#include "tst_builtin_window.moc"
