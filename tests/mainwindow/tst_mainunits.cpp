// The units the main window picks and drives itself: the picks and their
// wiring (repeatable), the driver-alive state from the server, the
// monochromator position display, the DXM centre and the shutter button
// (the element choice and the monochromator's moves: tst_monounits).
#include "mainwindow/MainWindow.h"
#include "stars/Stars.h"
#include "units/AMotor.h"
#include "units/ASensor.h"
#include "units/AUnitOnOff.h"
#include "units/Units.h"
#include "units/UsingUnits.h"
#include "settings/Conditions.h"
#include "core/Victoreen.h"

#include <QDir>
#include <QErrorMessage>
#include <QTextEdit>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include "support/TextFiles.h"
#include "support/WindowWorkDir.h"

#include <QtTest>

#include <memory>

#include <cmath>

namespace {
QStringList fileLines(const QString &name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

// Counts the receivers of a unit's value signal.
struct Peek : QObject
{
    using QObject::receivers;
};
int valueReceivers(QObject *o)
{
    // The member through a pointer to it: no cast of the object.
    int (QObject::*count)(const char *) const = &Peek::receivers;
    return (o->*count)(SIGNAL(NewValue(QString)));
}
} // namespace

class TestMainUnits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void picksAndRepeatedInitialize();
    void driverState();
    void angleDisplay_data();
    void angleDisplay();
    void dxmCentre();
    void shutterButton_data();
    void shutterButton();
    void fileNameChar_data();
    void fileNameChar();
    void refusedFileName();
    void againstTheSimulator();

private:
    std::unique_ptr<WindowWorkDir> tmp;
    std::unique_ptr<QTemporaryDir> config;
};

void TestMainUnits::initTestCase()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    LoadVictoreen();
    config = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", config->path().toLocal8Bit());
}

void TestMainUnits::init()
{
    // Nothing listens at the server address of the history.
    tmp = std::make_unique<WindowWorkDir>();
    QVERIFY(tmp->isValid());
}

void TestMainUnits::cleanup()
{
    tmp.reset();
}

void TestMainUnits::picksAndRepeatedInitialize()
{
    MainWindow mw("Velmar", tmp->path(), false);
    QVERIFY(mw.MMainTh && mw.MMainTh->ID == "THETA");
    QVERIFY(mw.MDTh1 && mw.MDTh1->ID == "DTH1");
    QVERIFY(mw.MShutter && mw.MShutter->ID == "SHUTTER");
    QVERIFY(mw.EncMainTh && mw.EncMainTh->ID == "ENCTH");
    QVERIFY(mw.EncMainTh2 && mw.EncMainTh2->ID == "ENCTH2");
    QVERIFY(mw.RingCurrentSensor && mw.RingCurrentSensor->ID == "LS");
    QVERIFY(mw.I0Unit && mw.I0Unit->ID == "I0");
    QVERIFY(!mw.ShutterOC->isHidden());
    QVERIFY(mw.QXafsHighPPS <= mw.MMainTh->fastestSpeed());
    // No MSTAB line: no piezo tuning offered.
    QVERIFY(!mw.MStab && !mw.MStabOk && !mw.conds->TuneESbyPZ->isEnabled());

    const int th = valueReceivers(mw.MMainTh);
    const int enc = valueReceivers(mw.EncMainTh);
    const int dth = valueReceivers(mw.MDTh1);
    const int sh = valueReceivers(mw.MShutter);
    mw.Initialize();
    mw.Initialize();
    QCOMPARE(valueReceivers(mw.MMainTh), th);
    QCOMPARE(valueReceivers(mw.EncMainTh), enc);
    QCOMPARE(valueReceivers(mw.MDTh1), dth);
    QCOMPARE(valueReceivers(mw.MShutter), sh);

    // One reaction per new angle.
    QSignalSpy energy(&mw, &MainWindow::NewEnergy);
    mw.EncMainTh->Value = "12.5";
    emit mw.EncMainTh->NewValue("12.5");
    QCOMPARE(energy.count(), 1);
    mw.MDTh1->Value = "42";
    emit mw.MDTh1->NewValue("42");
    QCOMPARE(mw.DispDTh1->text(), QString("42"));
}

// The node list is the full list; single drivers come and go by events;
// hidden units are never touched.
void TestMainUnits::driverState()
{
    MainWindow mw("Velmar", tmp->path(), false);
    QVERIFY(mw.MMainTh && mw.EncMainTh);
    const QString thDrv = mw.MMainTh->Driver;
    const QString encDrv = mw.EncMainTh->Driver;
    QVERIFY(thDrv != encDrv);
    for (AMotor *m : mw.HiddenAMotors)
        m->setEnable(false);

    SMsg list;
    list.Vals = QStringList{thDrv, encDrv};
    mw.RcvListNodes(list);
    QVERIFY(mw.MMainTh->Enable);
    QVERIFY(mw.EncMainTh->Enable);
    QVERIFY(!mw.RingCurrentSensor->Enable || mw.RingCurrentSensor->Driver == thDrv
            || mw.RingCurrentSensor->Driver == encDrv);

    // A later answer without the encoder's driver switches it off.
    list.Vals = QStringList{thDrv};
    mw.RcvListNodes(list);
    QVERIFY(mw.MMainTh->Enable);
    QVERIFY(!mw.EncMainTh->Enable);
    for (AMotor *m : mw.AMotors)
        QCOMPARE(m->Enable, m->Driver == thDrv);

    SMsg ev;
    ev.From = encDrv;
    mw.SomeDrvIsConnected(ev);
    QVERIFY(mw.EncMainTh->Enable);
    ev.From = thDrv;
    mw.SomeDrvIsDisconnected(ev);
    QVERIFY(!mw.MMainTh->Enable);
    QVERIFY(mw.EncMainTh->Enable);
    for (AMotor *m : mw.HiddenAMotors)
        QVERIFY(!m->Enable);
}

void TestMainUnits::angleDisplay_data()
{
    QTest::addColumn<QString>("encoder");
    QTest::addColumn<QString>("angle");
    QTest::addColumn<bool>("emitted");
    const double e = 12.398424360387684 / (2 * 3.13553 * std::sin(10.0 / 180 * 3.1415926535));
    QTest::newRow("10 deg") << "10.0" << " 10.00000" << true;
    QTest::newRow("not reported yet") << "" << "---" << false;
    QTest::newRow("zero") << "0" << "---" << false;
    QTest::newRow("below zero") << "-0.5" << "---" << false;
    Q_UNUSED(e);
}

// An angle of 0 or below has no energy: "---" and no signal.
void TestMainUnits::angleDisplay()
{
    QFETCH(QString, encoder);
    QFETCH(QString, angle);
    QFETCH(bool, emitted);
    MainWindow mw("Velmar", tmp->path(), false);
    mw.units->d = 3.13553;
    mw.SelThEncorder->setChecked(true);
    // Start from a real angle so that every row is a change.
    mw.EncMainTh->Value = "20.0";
    mw.ShowCurThPos();
    QSignalSpy energy(&mw, &MainWindow::NewEnergy);
    mw.EncMainTh->Value = encoder;
    mw.ShowCurThPos();
    QCOMPARE(mw.ShowCurrentAngle->text(), angle);
    QCOMPARE(energy.count(), emitted ? 1 : 0);
    if (emitted) {
        const double e = 12.398424360387684 / (2 * 3.13553 * std::sin(10.0 / 180 * 3.1415926535));
        QCOMPARE(mw.ShowCurrentEnergy->text(), QString::asprintf("% 8.5f", e));
        QCOMPARE(energy.at(0).at(0).toDouble(), e);
    } else {
        QCOMPARE(mw.ShowCurrentEnergy->text(), QString("---"));
        QCOMPARE(mw.EqInKCurrentK->text(), QString("---"));
    }
    // The same angle again changes nothing.
    energy.clear();
    mw.ShowCurThPos();
    QCOMPARE(energy.count(), 0);

    // The pulse source: (pulses - centre) * UPP.
    mw.MMainTh->Value = "100000";
    mw.MMainTh->Center = 0;
    mw.MMainTh->UPP = 0.0001;
    mw.SelThCalcPulse->setChecked(true);
    QVERIFY(!mw.SelThEncorder->isChecked());
    QCOMPARE(mw.ShowCurrentAngle->text(), QString(" 10.00000"));
    QCOMPARE(mw.SelectedCurPosDeg(1), 10.0);
}

void TestMainUnits::dxmCentre()
{
    MainWindow mw("Velmar", tmp->path(), false);
    mw.RWDXMCenter = true;
    mw.DXMCenterFile = tmp->filePath("DXMCenter.cfg");
    mw.MMainTh->Value = "1000";
    mw.MMainTh->Center = -11776;
    mw.MMainTh->UPP = 0.0000277777777777;
    mw.EncMainTh->Value = "1.0";
    mw.SetDXMPMC();
    QCOMPARE(mw.MMainTh->Center, -35000.0);
    const QStringList lines = fileLines(mw.DXMCenterFile);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].startsWith("-35000 \tDXM center was changed from -11776 to -35000 : "),
             qPrintable(lines[0]));

    mw.MMainTh->Center = 5;
    mw.ReadDXMCenter();
    QCOMPARE(mw.MMainTh->Center, -35000.0);
    // A last line without a number gives the centre 0.
    writeFile(mw.DXMCenterFile, {"123 \tx", ""});
    QFile f(mw.DXMCenterFile);
    QVERIFY(f.open(QIODevice::Append | QIODevice::Text));
    f.write("\n");
    f.close();
    mw.ReadDXMCenter();
    QCOMPARE(mw.MMainTh->Center, 0.0);
}

void TestMainUnits::shutterButton_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("opens");
    QTest::newRow("closed: click opens") << "1" << "Shutter Closed" << true;
    QTest::newRow("open: click closes") << "0" << "Shutter Opened" << false;
}

// A click commands the opposite state: open sends the off value.
void TestMainUnits::shutterButton()
{
    QFETCH(QString, state);
    QFETCH(QString, shown);
    QFETCH(bool, opens);
    MainWindow mw("Velmar", tmp->path(), false);
    auto *sh = qobject_cast<AUnitOnOff *>(mw.MShutter);
    QVERIFY(sh);
    sh->OnValue = 5;
    sh->OffValue = -3;
    sh->Value = state;
    emit sh->NewValue(state);
    QCOMPARE(mw.ShutterOC->text(), shown);
    mw.toggleShutter();
    // SetValue records the device value it commanded.
    QCOMPARE(sh->SetPoint, opens ? -3 : 5);
}

void TestMainUnits::fileNameChar_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QChar>("found");
    QTest::newRow("clean") << "/data/run01.dat" << QChar();
    QTest::newRow("colon in the name") << "/data/run:01.dat" << QChar(':');
    QTest::newRow("colon in a directory only") << "C:/data/run01.dat" << QChar();
    QTest::newRow("first of two") << "/data/a?b*c" << QChar('?');
    QTest::newRow("quote") << "x\"y" << QChar('"');
    QTest::newRow("pipe") << "a|b" << QChar('|');
}

void TestMainUnits::fileNameChar()
{
    QFETCH(QString, path);
    QFETCH(QChar, found);
    QCOMPARE(MainWindow::CheckFileNameChar(path), found);
}

// A refused name is said in the error box; a clean one passes silently.
void TestMainUnits::refusedFileName()
{
    MainWindow mw("Velmar", tmp->path(), false);
    QVERIFY(mw.ErrMsgDialog);
    QVERIFY(mw.fileNameOk("C:/data/cu-foil.dat"));
    QVERIFY(!mw.ErrMsgDialog->isVisible());
    QVERIFY(!mw.fileNameOk("/data/cu|foil.dat"));
    QVERIFY(mw.ErrMsgDialog->isVisible());
    const auto *text = mw.ErrMsgDialog->findChild<QTextEdit *>();
    QVERIFY(text && text->toPlainText().contains("Invalid character [|] is used for the file name"));
    mw.ErrMsgDialog->close();
}

// The initialisation traffic after log-in and after a reconnection, the
// displays following the simulated monochromator and ring current, and
// the shutter opening and closing.
void TestMainUnits::againstTheSimulator()
{
    QTemporaryDir keys;
    QProcess sim;
    sim.start(VELMAR_SIM_BIN, {"--port", "0", "--keys", keys.path(), "--time-scale", "20"});
    QVERIFY(sim.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(sim.canReadLine(), 10000);
    const QString head = QString::fromLatin1(sim.readLine()).trimmed();
    const quint16 port = head.section(':', -1).toUShort();
    QVERIFY2(port != 0, qPrintable(head));
    const QByteArray oldKeys = qgetenv("VELMAR_KEY_DIR");
    qputenv("VELMAR_KEY_DIR", keys.path().toLocal8Bit());
    writeFile("SSVHistory.dat", {"A: 127.0.0.1", QString("P: %1").arg(port)});
    {
        MainWindow mw("Velmar", tmp->path(), false);
        qputenv("VELMAR_KEY_DIR", oldKeys);
        QTRY_COMPARE_WITH_TIMEOUT(mw.stars->state(), int(Stars::Connected), 10000);
        // The node list enables the units of the simulated drivers.
        QTRY_VERIFY_WITH_TIMEOUT(mw.MMainTh->Enable && mw.EncMainTh->Enable, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(mw.ShowCurrentAngle->text() != "10.0000"
                                     && mw.ShowCurrentAngle->text() != "---", 10000);
        QVERIFY(mw.ShowCurrentEnergy->text().toDouble() > 0);
        QTRY_VERIFY_WITH_TIMEOUT(!mw.RingCurrent->text().isEmpty(), 10000);

        const int enc = valueReceivers(mw.EncMainTh);
        QSignalSpy ready(mw.stars, &Stars::ConnectionIsReady);
        mw.stars->ReConnect();
        QTRY_VERIFY_WITH_TIMEOUT(ready.count() >= 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(mw.stars->state(), int(Stars::Connected), 10000);
        QCOMPARE(valueReceivers(mw.EncMainTh), enc);
        QTRY_VERIFY_WITH_TIMEOUT(mw.MMainTh->Enable, 10000);

        // A move by energy reaches its target.
        mw.MinEnergy = 3500;
        mw.MaxEnergy = 32000;
        QVERIFY(mw.MoveCurThPosKeV(9.0));
        QTRY_VERIFY_WITH_TIMEOUT(std::fabs(mw.ShowCurrentEnergy->text().toDouble() - 9.0) < 0.01,
                                 20000);

        // The shutter opens and closes.
        QTRY_VERIFY_WITH_TIMEOUT(!mw.MShutter->Value.isEmpty(), 10000);
        for (int i = 0; i < 2; i++) {
            const bool wasClosed = mw.MShutter->Value.toDouble() > 0;
            mw.ShutterOC->click();
            QTRY_COMPARE_WITH_TIMEOUT(mw.MShutter->Value.toDouble() > 0, !wasClosed, 10000);
            QTRY_COMPARE_WITH_TIMEOUT(mw.ShutterOC->text(),
                                      QString(wasClosed ? "Shutter Opened" : "Shutter Closed"),
                                      10000);
        }
    }
    sim.terminate();
    QVERIFY(sim.waitForFinished(10000));
}

QTEST_MAIN(TestMainUnits)
#include "tst_mainunits.moc"
