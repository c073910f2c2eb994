// Remote control against velmar-sim: another client of the server sends
// requests to the program's node under the sub-name REMOTE and reads the
// replies. The blocks, queries and settings as the requests ask them; the
// address, the lock with its key (never logged), the allowed nodes; data
// names kept under the data root; the shutter; a run started and ended by
// remote requests.
#include "mainwindow/MainWindow.h"
#include "settings/Conditions.h"
#include "stars/Stars.h"
#include "support/LiveWindow.h"
#include "support/SimProcess.h"
#include "support/TextFiles.h"
#include "support/XafsRun.h"
#include "units/AMotor.h"
#include "units/AUnitRemote.h"
#include "units/ASensor.h"
#include "xafs/CheckRangeOutSensors.h"
#include "units/Units.h"
#include "units/UsingUnits.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QtTest>

#include <cmath>
#include <memory>

class TestRemote : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void requests_data();
    void requests();
    void queries();
    void addressAndLock();
    void allowedNodes();
    void dataNames_data();
    void dataNames();
    void shutter();
    void rangeOutChecks();
    void changerChoice_data();
    void changerChoice();
    void holderMoves();
    void remoteRunToItsEnd();
    void requestsDuringARun();
    void remoteStartsThatWouldAsk();
    void remoteStartWritesUnderTheDataRootOnly();
    void clientOfTheSimulator();

private:
    // The reply text to a request, "<none>" when none came in time.
    QString ask(const QString &cmd, const QString &args = QString(),
                const QString &sub = "REMOTE");
    // True when a request to `to` brought no reply: a later request's reply
    // came back first.
    bool unanswered(const QString &to, const QString &cmd, const QString &args);
    QStringList eventsSince(int from) const;

    QTemporaryDir config;
    QTemporaryDir work;
    QTemporaryDir keys;
    QString oldCwd;
    QProcess sim;
    std::unique_ptr<MainWindow> mw;
    Stars client;
    QList<SMsg> received;
    QStringList sent;
};

void TestRemote::initTestCase()
{
    quietFreshStart(config, work, oldCwd);
    writeFile(keys.filePath("VelmarRemote.key"), {"k1", "k2", "k3"});
    // The built-in beamline with two sample changers on the stage motors.
    QVERIFY(writeBuiltInDefWith("CHANGER C002 \"Holder 6x5\" M001 M002 6 5 0 0 1.0 1.0 1 1 0 0\n"));
    const quint16 port = startSim(sim, {"--port", "0", "--keys", keys.path(), "--def",
                                        work.filePath("VELMAR.def"), "--time-scale", "500"});
    QVERIFY(port != 0);
    mw = windowOn(port, keys.path(), work.path());
    mw->show();
    collectSent(mw.get(), this, sent);
    QTRY_COMPARE_WITH_TIMEOUT(mw->stars->state(), int(Stars::Connected), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(mw->MMainTh->Enable && mw->I0Unit->Enable, 10000);
    mw->conds->setDataRoot(work.path());

    connect(&client, &Stars::AnyMsg, this, [this](const SMsg &m) { received << m; });
    QVERIFY(otherClientOn(client, port, keys.path()));
}

void TestRemote::cleanupTestCase()
{
    client.deleteLater();
    closeWindowAndSim(mw, sim, oldCwd);
}

QString TestRemote::ask(const QString &cmd, const QString &args, const QString &sub)
{
    received.clear();
    return replyTo(client, "t", sub.isEmpty() ? QString("Velmar") : "Velmar." + sub, cmd, args);
}

bool TestRemote::unanswered(const QString &to, const QString &cmd, const QString &args)
{
    bool replied = false;
    QObject context;
    connect(&client, &Stars::AnyMsg, &context, [&replied, &cmd](const SMsg &m) {
        if (m.From.startsWith("Velmar") && m.Cmd == "@" + cmd)
            replied = true;
    });
    client.SendCMD("t", to, cmd, args);
    const QString probe = ask("GetBlockNum");
    return probe != "<none>" && !replied;
}

QStringList TestRemote::eventsSince(int from) const
{
    return sent.mid(from).filter(">System _Ev").replaceInStrings(QRegularExpression("^.*_Ev"), "");
}

void TestRemote::requests_data()
{
    QTest::addColumn<QString>("cmd");
    QTest::addColumn<QString>("args");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("widget"); // object name of the field that shows the effect
    QTest::addColumn<QString>("shown");
    QTest::newRow("block count") << "SetBlockNum" << "4" << "Ok:" << "SelBLKs" << "4";
    QTest::newRow("block count 0 does nothing") << "SetBlockNum" << "0" << "Ok:" << "SelBLKs" << "4";
    QTest::newRow("block count read") << "GetBlockNum" << "" << "4" << "SelBLKs" << "4";
    QTest::newRow("finish mode") << "SetXafsFinishMode" << "1" << "Ok:" << "OnFinishP" << "1";
    QTest::newRow("finish mode 2 does nothing") << "SetXafsFinishMode" << "2" << "Ok:" << "OnFinishP" << "1";
    QTest::newRow("finish mode read") << "GetXafsFinishMode" << "" << "1" << "OnFinishP" << "1";
    QTest::newRow("block from its step") << "SetBlock" << "0 8900 8920 1 2 0" << "Ok:" << "BLKpoints01" << "20";
    QTest::newRow("block from its points") << "SetBlock" << "1 8920 8960 0 1 40" << "Ok:" << "BLKpoints02" << "40";
    QTest::newRow("block of no step and no points keeps its points")
        << "SetBlock" << "1 8920 8960 0 1 0" << "Ok:" << "BLKpoints02" << "40";
    // Points and dwell times the table cannot measure are refused.
    QTest::newRow("block of huge points")
        << "SetBlock" << "1 8920 8960 0 1 99999999"
        << "Er: The points [99999999] of block 2 must be 1 to 1999." << "BLKpoints02" << "40";
    QTest::newRow("block of negative points")
        << "SetBlock" << "1 8920 8960 0 1 -4" << "Er: The points [-4] of block 2 must be 1 to 1999."
        << "BLKpoints02" << "40";
    QTest::newRow("block whose step gives too many points")
        << "SetBlock" << "1 8920 8960 0.0125 1 0"
        << "Er: The points [3200] of block 2 must be 1 to 1999." << "BLKpoints02" << "40";
    QTest::newRow("block of a dwell time that is no number")
        << "SetBlock" << "1 8920 8960 0 nan 40"
        << "Er: The measurement time [nan] of block 2 must be above 0 and at most 2147.483647 s."
        << "BLKpoints02" << "40";
    QTest::newRow("dwell time of no end")
        << "SetMeasTime" << "0 inf"
        << "Er: The measurement time [inf] of block 1 must be above 0 and at most 2147.483647 s."
        << "BLKdwell01" << " 2.00";
    QTest::newRow("dwell time") << "SetMeasTime" << "0 0.5" << "Ok:" << "BLKdwell01" << " 0.50";
    QTest::newRow("dwell time of no block") << "SetMeasTime" << "15 3" << "Ok:" << "BLKdwell01" << " 0.50";
    QTest::newRow("repetitions") << "SetXafsRpt" << "250" << "Ok:" << "SelRPT" << "250";
    QTest::newRow("repetitions above the box") << "SetXafsRpt" << "20000" << "Ok:" << "SelRPT" << "9999";
    QTest::newRow("negative repetitions") << "SetXafsRpt" << "-3" << "Ok:" << "SelRPT" << "1";
    QTest::newRow("comment") << "SetXafsMeasComment" << "a b c" << "Ok:" << "EditCMT" << "a b c";
    QTest::newRow("dark time 0") << "SetMeasDarkTime" << "0" << "Ok:" << "MeasBackTime" << "1";
    QTest::newRow("block unit 4 does nothing") << "SetBlockUnit" << "4" << "Ok:" << "SelBLKUnit" << "0";
    QTest::newRow("atom by symbol") << "SelectAtom" << "Fe" << "Ok:" << "SelectTA" << "26";
    QTest::newRow("atom symbol is exact") << "SelectAtom" << "CU" << "Ok:" << "SelectTA" << "26";
    QTest::newRow("atom with its L edges in range") << "SelectAtom" << "78" << "Ok:" << "SelectTA" << "78";
    QTest::newRow("edge by name") << "SelectEdge" << "l3" << "Ok:" << "SelectTE" << "3";
    QTest::newRow("edge out of range") << "SelectEdge" << "K" << "Ok:" << "SelectTE" << "3";
    QTest::newRow("atom by number") << "SelectAtom" << "29" << "Ok:" << "SelectTA" << "29";
    QTest::newRow("edge K") << "SelectEdge" << "K" << "Ok:" << "SelectTE" << "0";
    QTest::newRow("edge of no number") << "SelectEdge" << "7" << "Ok:" << "SelectTE" << "0";
    QTest::newRow("quick XAFS on") << "SetXafsMode" << "1" << "Ok:" << "QXafsMode" << "1";
    QTest::newRow("quick XAFS off by 2") << "SetXafsMode" << "2" << "Ok:" << "QXafsMode" << "0";
    QTest::newRow("automatic shutter") << "SetAutoShutter" << "1" << "Ok:" << "AutoShutter" << "1";
    QTest::newRow("automatic shutter off") << "SetAutoShutter" << "0" << "Ok:" << "AutoShutter" << "0";
    QTest::newRow("darks measured before") << "SetMeasDarkMode" << "0" << "Ok:" << "MeasBackBeforeMeas" << "1";
    QTest::newRow("darks measured earlier") << "SetMeasDarkMode" << "1" << "Ok:" << "UseMeasured" << "1";
    QTest::newRow("dark mode 2 does nothing") << "SetMeasDarkMode" << "2" << "Ok:" << "UseMeasured" << "1";
    QTest::newRow("automatic mode text") << "SetAutoModeParams" << "1 2 3" << "Ok:" << "AutoMode" << "1 2 3";
    QTest::newRow("I1 of no such sensor, not used")
        << "SetXafsSensor" << "i1 S999 0" << "Ok:" << "UseI1" << "0";
    QTest::newRow("I1 chosen by its place") << "SetXafsSensor" << "I1 1 1" << "Ok:" << "SelectI1" << "1";
    QTest::newRow("Aux1 used, Log(-I0/A1)") << "SetXafsSensor" << "A1 S002 1 2" << "Ok:" << "ModeA1" << "2";
    QTest::newRow("Aux1 mode 5 kept") << "SetXafsSensor" << "3 S002 1 5" << "Ok:" << "ModeA1" << "2";
    QTest::newRow("no such role") << "SetXafsSensor" << "X S002 0 0" << "Ok:" << "UseAux1" << "1";
    QTest::newRow("standard XANES") << "SelectXafsMeasType" << "xanes" << "Ok:" << "SelBLKs" << "3";
    QTest::newRow("parameter file") << "LoadXafsPrm" << "x" << "Ok:" << "SelRPT" << "1";
}

// Each request answered in its form, with its effect on the page.
void TestRemote::requests()
{
    QFETCH(QString, cmd);
    QFETCH(QString, args);
    QFETCH(QString, reply);
    QFETCH(QString, widget);
    QFETCH(QString, shown);
    QCOMPARE(ask(cmd, args), reply);
    QObject *w = mw->findChild<QObject *>(widget);
    QVERIFY2(w, qPrintable(widget));
    QString now;
    if (auto *b = qobject_cast<QSpinBox *>(w))
        now = QString::number(b->value());
    else if (auto *b = qobject_cast<QAbstractButton *>(w))
        now = b->isChecked() ? "1" : "0";
    else if (auto *c = qobject_cast<QComboBox *>(w))
        now = QString::number(c->currentIndex());
    else if (auto *e = qobject_cast<QLineEdit *>(w))
        now = e->text().trimmed() == shown.trimmed() ? shown : e->text();
    QCOMPARE(now, shown);
}

void TestRemote::queries()
{
    const QStringList e = ask("CurrentEnergy").split(' ');
    QCOMPARE(e.size(), 2);
    const double theta = mw->currentDeg();
    QCOMPARE(e[1], QString::number(theta, 'g', 6));
    const double keV = 12.398424360387684 / (2 * std::sin(theta / 180 * 3.1415926535) * mw->units->d);
    QCOMPARE(e[0], QString::number(keV, 'g', 6));
    QCOMPARE(ask("CurrentCrystal"), QString("3.13553 Si(111)"));
    QCOMPARE(ask("ThetaInfo"),
             QString("%1 %2 %3").arg(mw->MMainTh->Driver, mw->MMainTh->Ch).arg(mw->MMainTh->UPP));
    // Answered under any sub-name.
    QCOMPARE(ask("GetLatticeConstant", "", "other"), QString("3.13553"));

    // A beamline without crystals or without the angle motor has nothing
    // to tell.
    const QVector<MonoCrystal> crystals = mw->Crystals;
    mw->Crystals.clear();
    QCOMPARE(ask("CurrentCrystal"), QString("Er:"));
    mw->Crystals = crystals;
    AMotor *th = mw->MMainTh;
    mw->MMainTh = nullptr;
    const QString noMotor = ask("ThetaInfo");
    mw->MMainTh = th;
    QCOMPARE(noMotor, QString("Er:"));
}

// The sub-name REMOTE in any case; the lock and its key, which no log
// shows.
void TestRemote::addressAndLock()
{
    QCOMPARE(ask("SetBlockNum", "3", "remote"), QString("Ok:"));
    QCOMPARE(mw->SelBLKs->value(), 3);
    QVERIFY(!unanswered("Velmar.REMOTE", "SetBlockNum", "3")); // the probe sees a reply that comes
    QVERIFY(unanswered("Velmar", "SetBlockNum", "5"));
    QVERIFY(unanswered("Velmar.other", "SetBlockNum", "5"));
    QCOMPARE(mw->SelBLKs->value(), 3);

    QCOMPARE(ask("RemoteOff", "s3cr3t"), QString("Ok:"));
    QCOMPARE(ask("SetBlockNum", "5"), QString("Er: Remote Is Not Ready"));
    QCOMPARE(mw->SelBLKs->value(), 3);
    QCOMPARE(ask("RemoteOff", "other"), QString("Er: Remote Is Not Ready"));
    QCOMPARE(ask("RemoteOn", "S3cr3t"), QString("Er:PWD Missmatch"));
    QCOMPARE(ask("RemoteOn"), QString("Er:PWD Missmatch"));
    QCOMPARE(ask("SetBlockNum", "5"), QString("Er: Remote Is Not Ready"));
    QCOMPARE(ask("RemoteOn", "s3cr3t"), QString("Ok:"));
    QCOMPARE(ask("SetBlockNum", "5"), QString("Ok:"));
    QCOMPARE(mw->SelBLKs->value(), 5);
    // The key is still stored: a later "RemoteOn" without it is refused.
    QCOMPARE(ask("RemoteOn"), QString("Er:PWD Missmatch"));
    QCOMPARE(ask("RemoteOff"), QString("Ok:"));
    QCOMPARE(ask("RemoteOn", "anything"), QString("Ok:"));

    mw->flushLogPage();
    const QString log = mw->LogMsgs->toPlainText();
    QVERIFY(log.contains("Remote request [SetBlockNum 5] from [RClient.t]"));
    QVERIFY(log.contains("RemoteOff ****"));
    QVERIFY(!log.contains("s3cr3t") && !log.contains("S3cr3t"));
}

// Named nodes only: another node is refused and told, and nothing changes.
void TestRemote::allowedNodes()
{
    mw->remote->setAllowedNodes({"Operator"});
    QCOMPARE(ask("SetBlockNum", "2"), QString("Er: Remote Is Not Allowed"));
    QCOMPARE(mw->SelBLKs->value(), 5);
    QCOMPARE(ask("GetLatticeConstant"), QString("Er: Remote Is Not Allowed"));
    mw->remote->setAllowedNodes({"Operator", "RClient"});
    QCOMPARE(ask("SetBlockNum", "2"), QString("Ok:"));
    QCOMPARE(mw->SelBLKs->value(), 2);
    mw->remote->setAllowedNodes({});
}

void TestRemote::dataNames_data()
{
    QTest::addColumn<QString>("cmd");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("made"); // relative to the data root, empty: refused
    QTest::addColumn<QString>("reply");
    const QString outside = "Er: The name must stay under the data folder.";
    QTest::newRow("file") << "SetXafsFileName" << "test" << "test.dat" << "Ok:";
    QTest::newRow("file with its suffix") << "SetXafsFileName" << "run.dat" << "run.dat" << "Ok:";
    QTest::newRow("file in a sub-folder") << "SetXafsFileName" << "cu\\s1" << "cu/s1.dat" << "Ok:";
    QTest::newRow("file above the root") << "SetXafsFileName" << "../up" << "" << outside;
    QTest::newRow("file climbing by backslashes")
        << "SetXafsFileName" << "a\\..\\..\\up" << "" << outside;
    QTest::newRow("absolute file") << "SetXafsFileName" << "/tmp/abs" << "" << outside;
    QTest::newRow("file through a link out of the root")
        << "SetXafsFileName" << "link\\x" << "" << outside;
    QTest::newRow("folder through a link out of the root")
        << "SetXafsFileFolder" << "link/made" << "" << outside;
    QTest::newRow("empty file name") << "SetXafsFileName" << "" << ""
                                     << "Er: The data file name [] has no name before its extension.";
    // A quoted empty name is as empty; a character a start refuses is refused now.
    QTest::newRow("quoted empty file name")
        << "SetXafsFileName" << "\"\"" << ""
        << "Er: The data file name [\"\"] has no name before its extension.";
    QTest::newRow("file name with a refused character")
        << "SetXafsFileName" << "a*b" << "" << "Er: Invalid character [*] is used for the file name";
    QTest::newRow("only an extension")
        << "SetXafsFileName" << ".dat" << ""
        << "Er: The data file name [.dat] has no name before its extension.";
    QTest::newRow("a part longer than a file name")
        << "SetXafsFileName" << QString(300, 'n') << ""
        << "Er: A part of the name is longer than a file name may be.";
    QTest::newRow("folder") << "SetXafsFileFolder" << "new/dir" << "new/dir" << "Ok:";
    QTest::newRow("folder by the other word") << "SetXafsFileDir" << "other" << "other" << "Ok:";
    QTest::newRow("folder above the root") << "SetXafsFileFolder" << "../outside" << "" << outside;
    // Without a data root: the working folder, not the file system's root.
    QTest::newRow("file without a data root")
        << "SetXafsFileName" << "noroot" << "noroot.dat" << "Ok:";
}

// Names stay under the data root, links resolved; a refused one changes
// nothing and is logged, answered with its reason and, when it leads out
// of the root, sent as an error event.
void TestRemote::dataNames()
{
    QFETCH(QString, cmd);
    QFETCH(QString, word);
    QFETCH(QString, made);
    QFETCH(QString, reply);
    const QDir root(work.path());
    QTemporaryDir elsewhere;
    if (QString(QTest::currentDataTag()).contains("link"))
        QVERIFY(QFile::link(elsewhere.path(), root.filePath("link")));
    mw->EditDFName->setText("before.dat");
    mw->conds->setDataRoot(QString(QTest::currentDataTag()).contains("without") ? QString() : work.path());
    const int s0 = sent.size();
    QCOMPARE(ask(cmd, word), reply);
    mw->conds->setDataRoot(work.path());
    QFile::remove(root.filePath("link"));
    if (cmd == "SetXafsFileName") {
        QCOMPARE(mw->EditDFName->text(),
                 made.isEmpty() ? QString("before.dat") : QDir::cleanPath(root.filePath(made)));
    } else if (!made.isEmpty()) {
        QVERIFY(QDir(root.filePath(made)).exists());
    }
    if (made.isEmpty()) {
        QVERIFY(!QDir(work.path() + "/../outside").exists());
        QVERIFY(QDir(elsewhere.path()).isEmpty());
        // A name that is none is no path: no event of a path refused.
        QCOMPARE(eventsSince(s0).filter("ErrRemote " + reply.mid(4)).size(),
                 reply.contains("has no name") || reply.contains("Invalid character") ? 0 : 1);
    }
}

// "ShutterOpen 1" opens (value 0), anything else closes.
void TestRemote::shutter()
{
    QVERIFY(mw->MShutter);
    QCOMPARE(ask("ShutterOpen", "0"), QString("Ok:"));
    QTRY_COMPARE_WITH_TIMEOUT(mw->MShutter->Value.toDouble(), 1.0, 5000);
    QCOMPARE(ask("ShutterOpen", "1"), QString("Ok:"));
    QTRY_COMPARE_WITH_TIMEOUT(mw->MShutter->Value.toDouble(), 0.0, 5000);
}

// The rows of the sensor named take the settings and write them into the
// sensor; without a unit the page's general check is switched.
void TestRemote::rangeOutChecks()
{
    ASensor *i1 = mw->I1Unit;
    auto *row = new CheckRangeOutSensors(false, 1, 0, 1e9, {i1});
    mw->conds->addCheckRangeOutSensors(row);
    const QString uid = i1->Uid;
    QCOMPARE(ask("EnabledCheckRangeOut", "1 " + uid), QString("Ok:"));
    QVERIFY(row->Enable->isChecked() && i1->CheckRangeOut);
    QCOMPARE(ask("SetMinForCheckRangeOut", "5 " + uid), QString("Ok:"));
    QCOMPARE(i1->RangeMin, 5.0);
    QCOMPARE(ask("SetMaxForCheckRangeOut", "7e8 " + uid), QString("Ok:"));
    QCOMPARE(i1->RangeMax, 7e8);
    QCOMPARE(ask("SetActionOnRangeOut", "2 " + uid), QString("Ok:"));
    QCOMPARE(i1->ActionOnRangeOut, 2);
    QCOMPARE(ask("SetMinForCheckRangeOut", "0.5 S999"), QString("Ok:"));
    QCOMPARE(i1->RangeMin, 5.0);
    QCOMPARE(ask("EnabledCheckRangeOut", "0 " + uid), QString("Ok:"));
    QVERIFY(!row->Enable->isChecked() && !i1->CheckRangeOut);
    QCOMPARE(ask("EnabledCheckRangeOut", "1"), QString("Ok:"));
    QVERIFY(mw->conds->EnableRangeOutCheck->isChecked());
    mw->conds->setEnableRangeOutCheck(false);
}

void TestRemote::changerChoice_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("holders");
    // The built-in holder C001 and attenuator C010 come first.
    QTest::newRow("by ID") << "C002" << 2 << 30;
    QTest::newRow("by number") << "0" << 0 << 9;
    QTest::newRow("number of no changer") << "3" << 0 << 9;
    QTest::newRow("the second by number") << "1" << 1 << 15;
    QTest::newRow("the third by number") << "2" << 2 << 30;
    QTest::newRow("unknown ID") << "C009" << 2 << 30;
    QTest::newRow("ID in another case") << "c001" << 2 << 30;
    QTest::newRow("number beyond the integers is 0") << "99999999999" << 0 << 9;
}

// Both choice boxes follow, with the holder range; the holder display
// follows the changer chosen.
void TestRemote::changerChoice()
{
    QFETCH(QString, word);
    QFETCH(int, chosen);
    QFETCH(int, holders);
    QCOMPARE(ask("SelectChanger", word), QString("Ok:"));
    QCOMPARE(mw->ChangerSelect->currentIndex(), chosen);
    QCOMPARE(mw->ChangerSelect2->currentIndex(), chosen);
    QCOMPARE(mw->ChangerToGoHolderSelect->maximum(), holders);
    QCOMPARE(mw->ChangerCurrentHolder->maximum(), holders);
}

// A remote holder move with fine offsets: the motors' targets, the
// events, the button while moving and the holder shown at the end; a
// holder out of range moves nothing; the user's move with empty offsets;
// the present place made the centre of another holder.
void TestRemote::holderMoves()
{
    AMotor *x = mw->findAMotor("M001");
    AMotor *z = mw->findAMotor("M002");
    QVERIFY(x && z);
    QCOMPARE(ask("SelectChanger", "C001"), QString("Ok:"));
    // Holder 9 of 3 x 3 around holder 5: one spacing up on both axes, the
    // second counting against its motor.
    int s0 = sent.size();
    QCOMPARE(ask("MoveSHolderTo", "9( 0.5 ,  0.25)"), QString("Ok:"));
    QTRY_COMPARE_WITH_TIMEOUT(x->Value, QString::number(int(2500 + x->Center)), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(z->Value, QString::number(int(-1750 + z->Center)), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(mw->ChangerGo->isEnabled(), 10000);
    QCOMPARE(mw->ChangerGo->text(), MainWindow::tr("MoveTo"));
    QCOMPARE(eventsSince(s0), (QStringList{"ChangerMoving 1 9(0.5 0.25 )", "ChangerMoving 0"}));
    QTRY_COMPARE_WITH_TIMEOUT(mw->ChangerCurrentHolder->value(), 9, 5000);
    QCOMPARE(mw->ChangerToGoFinePosition1->text(), QString("0.5"));
    QCOMPARE(mw->ChangerToGoFinePosition2->text(), QString("0.25"));
    // The panel as the user sees it, when pictures are asked for.
    const QString shots = qEnvironmentVariable("VELMAR_SHOT_DIR");
    if (!shots.isEmpty()) {
        showPageOf(mw->ChangerSelect);
        QTest::qWait(300);
        mw->grab().save(shots + "/changer-holder-9.png");
    }

    s0 = sent.size();
    QCOMPARE(ask("MoveSHolderTo", "10"), QString("Ok:"));
    QCOMPARE(eventsSince(s0),
             (QStringList{"ErrRemote Changer Move", "ErrChangerMove Holder No. is out of range."}));
    QVERIFY(sent.mid(s0).filter("SetValue").isEmpty());
    QVERIFY(mw->ChangerGo->isEnabled());

    s0 = sent.size();
    mw->ChangerToGoHolderSelect->setValue(1);
    mw->ChangerToGoFinePosition1->clear();
    mw->ChangerToGoFinePosition2->clear();
    mw->ChangerGo->click();
    // Nothing has been read from the motors yet.
    QVERIFY(!mw->ChangerGo->isEnabled());
    QCOMPARE(mw->ChangerGo->text(), MainWindow::tr("Moving"));
    QCOMPARE(eventsSince(s0), QStringList{"ChangerMoving 1 1(  )"});
    QTRY_COMPARE_WITH_TIMEOUT(x->Value, QString::number(int(-2000 + x->Center)), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(z->Value, QString::number(int(1500 + z->Center)), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(mw->ChangerGo->isEnabled(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(mw->ChangerCurrentHolder->value(), 1, 5000);

    const double cx = x->Center, cz = z->Center;
    mw->ChangerCurrentHolder->setValue(5);
    mw->SetChangerCenter->click();
    QCOMPARE(x->Center, x->Value.toDouble());
    QCOMPARE(z->Center, z->Value.toDouble());
    QCOMPARE(mw->ChangerCurrentHolder->value(), 5);
    QCOMPARE(mw->ChangerToGoFinePosition1->text(), QString("0"));
    x->Center = cx;
    z->Center = cz;
}

// A file named, the run started, its end awaited: all by remote requests,
// with no question to the user.
void TestRemote::remoteRunToItsEnd()
{
    fillRunPage(mw.get(), "x.dat", 3, 0.1);
    QCOMPARE(ask("SetXafsRpt", "1"), QString("Ok:"));
    QCOMPARE(ask("SetXafsFileName", "remote"), QString("Ok:"));
    const int s0 = sent.size();
    QCOMPARE(ask("XafsMeasStart"), QString("Ok:"));
    QVERIFY(mw->inMeas);
    QVERIFY(!mw->NoDarkMsgBox->isVisible() && !mw->OverwriteMsgBox->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inMeas, 60000);
    QVERIFY(eventsSince(s0).contains("EndMeas"));
    QCOMPARE(dataRows(work.filePath("remote.dat")).size(), 6);
    QVERIFY(!mw->StartStopByRemote);
}

// While a run waits at its start, every request that would move a unit or
// change what the run reads is refused with the reason and logged, and
// changes nothing; queries and the stop are served. After the run the
// same requests are served.
void TestRemote::requestsDuringARun()
{
    fillRunPage(mw.get(), "x.dat", 3, 0.1);
    QCOMPARE(ask("SetXafsFileName", "during"), QString("Ok:"));
    mw->conds->setMBBChecked(true);
    QCOMPARE(ask("XafsMeasStart"), QString("Ok:"));
    QVERIFY(mw->inMeas);
    QTRY_COMPARE_WITH_TIMEOUT(mw->MeasStage, 2, 10000);
    const QString file = mw->EditDFName->text();
    const int rpt = mw->SelRPT->value(), blocks = mw->SelBLKs->value();
    const QString start0 = mw->BLKstart[0]->text(), theta = mw->MMainTh->Value;
    const QString shutter = mw->MShutter->Value;
    const int atom = mw->SelectedAtom, sel1 = mw->SelectI1->currentIndex();
    const QList<QPair<QString, QString>> changing{
        {"SetCurrentEnergy", "9.5"}, {"ShutterOpen", "0"},        {"SetXafsRpt", "9"},
        {"SetBlockNum", "3"},        {"SetBlock", "0 8000 8100 0 1 5"},
        {"SetMeasTime", "0 3"},      {"SetXafsFileName", "other"}, {"SetXafsSensor", "I1 S002 1 0"},
        {"SetXafsMode", "1"},        {"SelectAtom", "Fe"},         {"SelectXafsMeasType", "2"},
        {"MeasDark", ""},            {"MoveSHolderTo", "2"},       {"SetXafsMeasComment", "new"}};
    mw->flushLogPage();
    const int logged = int(mw->LogMsgs->toPlainText().count("refused: XAFS Measurement is running."));
    for (const auto &r : changing)
        QVERIFY2(ask(r.first, r.second) == "Er: XAFS Measurement is running.", qPrintable(r.first));
    QCOMPARE(ask("XafsMeasStart"), QString("Er: A measurement is running."));
    mw->flushLogPage();
    QCOMPARE(int(mw->LogMsgs->toPlainText().count("refused: XAFS Measurement is running.")),
             logged + int(changing.size()));
    QCOMPARE(ask("GetBlockNum"), QString::number(blocks));
    QVERIFY(ask("CurrentEnergy").split(' ').size() == 2);
    QTest::qWait(200);
    QCOMPARE(mw->EditDFName->text(), file);
    QCOMPARE(mw->SelRPT->value(), rpt);
    QCOMPARE(mw->SelBLKs->value(), blocks);
    QCOMPARE(mw->BLKstart[0]->text(), start0);
    QCOMPARE(mw->MMainTh->Value, theta);
    QVERIFY(!mw->MMainTh->IsBusy);
    QCOMPARE(mw->MShutter->Value, shutter);
    QCOMPARE(mw->SelectedAtom, atom);
    QCOMPARE(mw->SelectI1->currentIndex(), sel1);
    QVERIFY(!mw->QXafsMode->isChecked() && !mw->inMeasDark);
    QCOMPARE(ask("XafsMeasStop"), QString("Ok:"));
    QVERIFY(!mw->inMeas);
    mw->conds->setMBBChecked(false);
    // Served again once nothing runs.
    QCOMPARE(ask("SetXafsRpt", "2"), QString("Ok:"));
    QCOMPARE(mw->SelRPT->value(), 2);
    QCOMPARE(ask("SetXafsRpt", "1"), QString("Ok:"));
    QCOMPARE(ask("SetCurrentEnergy", "9.2"), QString("Ok:"));
    QTRY_VERIFY_WITH_TIMEOUT(!mw->MMainTh->IsBusy && mw->MMainTh->Value != theta, 10000);
    // A move respects the lock table.
    mw->UUnits->addAnUnit("Motor Motion", mw->MMainTh);
    QCOMPARE(ask("SetCurrentEnergy", "9.3"),
             QString("Er: The Motor [%1] is used by the process Motor Motion!").arg(mw->MMainTh->Name));
    mw->UUnits->removeUnits("Motor Motion");
}

// A remote start that a local start would ask about is refused with the
// question's text instead: a block set made for another element, a data
// file that exists. Nothing waits on a box.
void TestRemote::remoteStartsThatWouldAsk()
{
    fillRunPage(mw.get(), "x.dat", 2, 0.1);
    QCOMPARE(ask("SetXafsFileName", "asked"), QString("Ok:"));
    mw->BLKAtom = mw->SelectedAtom + 1;
    int s0 = sent.size();
    const QString block = ask("XafsMeasStart");
    QVERIFY2(block.startsWith("Er: Block Parameters were generated for"), qPrintable(block));
    QVERIFY(!mw->inMeas && !mw->BlockCheckMsgBox->isVisible());
    QCOMPARE(eventsSince(s0).filter("ErrStartXAFSMeas Block Parameters were generated").size(), 1);
    mw->BLKAtom = mw->SelectedAtom;
    // In automatic mode a remote start runs no single measurement instead of the series.
    mw->AutoModeButton->setChecked(true);
    QCOMPARE(ask("XafsMeasStart"),
             QString("Er: The automatic mode is on: a series is not started by a remote request."));
    QVERIFY(!mw->inMeas && !mw->AutoMeasStarted);
    mw->AutoModeButton->setChecked(false);
    // Measured once, the same name is not replaced by a second remote start.
    QCOMPARE(ask("XafsMeasStart"), QString("Ok:"));
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inMeas, 60000);
    s0 = sent.size();
    const QString again = ask("XafsMeasStart");
    QVERIFY2(again.startsWith("Er: The data file [") && again.endsWith("exists: a remote start does not replace it."),
             qPrintable(again));
    QVERIFY(!mw->inMeas && !mw->OverwriteMsgBox->isVisible());
    QCOMPARE(eventsSince(s0).filter("ErrStartXAFSMeas The data file [").size(), 1);
    QCOMPARE(dataRows(work.filePath("asked.dat")).size(), 4);
    // Nor one made by hand that the check folder does not know.
    writeFile(work.filePath("byhand.dat"), {"made by hand"});
    QCOMPARE(ask("SetXafsFileName", "byhand"), QString("Ok:"));
    QCOMPARE(ask("XafsMeasStart"), "Er: The data file [" + work.filePath("byhand.dat")
                                       + "] exists: a remote start does not replace it.");
    QVERIFY(!mw->inMeas && !mw->OverwriteMsgBox->isVisible());
    QCOMPARE(readLines(work.filePath("byhand.dat")), QStringList{"made by hand"});
}

// A remote name refused leaves the page's name, here the window's default
// picked in the working folder, outside the data root: the start is
// refused with the reason, and nothing is written there.
void TestRemote::remoteStartWritesUnderTheDataRootOnly()
{
    fillRunPage(mw.get(), work.filePath(mw->DefaultDataFileName), 2, 0.1);
    const QDir root(work.filePath("root"));
    QVERIFY(root.mkpath("."));
    mw->conds->setDataRoot(root.path());
    QCOMPARE(ask("SetXafsFileName", "../up"),
             QString("Er: The name must stay under the data folder."));
    const QString file = work.filePath(mw->DefaultDataFileName);
    const int s0 = sent.size();
    const QString reply = ask("XafsMeasStart");
    mw->conds->setDataRoot(work.path());
    QCOMPARE(reply, "Er: The data file [" + file + "] is not under the data folder [" + root.path()
                        + "]: a remote start does not write there.");
    QVERIFY(!mw->inMeas);
    QCOMPARE(eventsSince(s0).filter("ErrStartXAFSMeas The data file [" + file + "] is not under").size(), 1);
    QTest::qWait(200);
    QVERIFY(!QFileInfo::exists(file));
    QVERIFY(!QFileInfo::exists(work.filePath(QFileInfo(file).completeBaseName() + ".info")));
    QVERIFY(!QFileInfo::exists(work.filePath("up.dat")));
    QVERIFY(root.isEmpty());
}

// The simulator's client: names the file, starts, waits for the end and
// prints the file's path.
void TestRemote::clientOfTheSimulator()
{
    fillRunPage(mw.get(), "x.dat", 2, 0.1);
    QProcess c;
    c.start(VELMAR_REMOTE_BIN, {"--port", QString::number(client.serverPort()), "--keys",
                                keys.path(), "--wait", "60", "byclient"});
    // The window's own event loop must run while the client waits.
    QTRY_VERIFY_WITH_TIMEOUT(c.state() == QProcess::NotRunning, 70000);
    QVERIFY2(c.exitCode() == 0, c.readAllStandardError().constData());
    const QString path = QString::fromUtf8(c.readAllStandardOutput()).trimmed();
    QCOMPARE(QFileInfo(path).canonicalFilePath(), QFileInfo(work.filePath("byclient.dat")).canonicalFilePath());
    QCOMPARE(dataRows(path).size(), 4);

    // A start the page refuses is told, not waited for.
    mw->SelectI1->setCurrentIndex(int(mw->I1Sensors.indexOf(mw->I0Unit)));
    QProcess r;
    r.start(VELMAR_REMOTE_BIN, {"--port", QString::number(client.serverPort()), "--keys",
                                keys.path(), "--wait", "60", "refused"});
    QTRY_VERIFY_WITH_TIMEOUT(r.state() == QProcess::NotRunning, 30000);
    QCOMPARE(r.exitCode(), 1);
    QVERIFY(r.readAllStandardError().contains("the start was refused: "));
    QVERIFY(!mw->inMeas);
    mw->SelectI1->setCurrentIndex(int(mw->I1Sensors.indexOf(mw->I1Unit)));
}

QTEST_MAIN(TestRemote)
#include "tst_remote.moc"
