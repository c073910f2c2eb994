// The detector panel's settings against the simulated detector: lower
// limits at set-up from a table, from the built-in fallback or none, the
// gain table read once, the settings fields from the replies, Send ROI,
// and a calibration from a peak that scales the gain.
#include "SimSSDChannel.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/KeV2Pix.h"
#include "sfluo/MCAPeak.h"
#include "sfluo/SetUpSFluo.h"
#include "support/TextFiles.h"
#include "units/SensorTestUtil.h"
#include "units/UnitsBench.h"

#include <QComboBox>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace sensortest;

namespace {

const QString Tips[2][2] = {{"a", "b"}, {"c", "d"}};

SimUnitDef detector(int chs, int len)
{
    SimUnitDef d{"SSD", "ssd", "", {QString::number(chs), QString::number(len)}, "SSD"};
    d.uid = "S021";
    return d;
}

// The panel of the bench's detector, set up.
struct BenchPanel
{
    bool start(int chs, const QString &lowLimits, double keV = 0)
    {
        if (!bench.start({detector(chs, 1024), thetaAxis()}) || (keV > 0 && !setEnergy(bench, keV)))
            return false;
        AUnitSFluo &u = *p.SFluo();
        identify(u, "S021", "SSD", "ssd", "");
        u.setSSDChs(chs);
        u.setMCALength(1024);
        p.LowLimitFile = lowLimits;
        p.k2p->MakeUpAB(1024, chs, 2, VELMAR_TEST_DIR "/calibration/three-scales.txt");
        u.Initialize(bench.stars.get());
        u.Enable = true;
        p.setupPanel(bench.stars.get(), Tips);
        return QTest::qWaitFor([&] { return u.dLinkState() == AUnitSFluo::Connected; }, 5000)
            && bench.settle();
    }
    SimSSDChannel *sim() const { return qobject_cast<SimSSDChannel *>(bench.channel("ssd")); }

    UnitsBench bench;
    SetUpSFluo p;
};

} // namespace

class TestPanelSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { QDir::setCurrent(oldCwd); }
    void lowerLimitsAtSetUp_data();
    void lowerLimitsAtSetUp();
    void gainTableReadOnce();
    void settingsFieldsAndROIs();
    void calibrationFromAPeak();
    void gainAndLowerLimitShapeTheSpectra();

private:
    QTemporaryDir work;
    QString oldCwd;
};

void TestPanelSettings::initTestCase()
{
    oldCwd = QDir::currentPath();
    QDir::setCurrent(work.path());
    // A table of the working folder; rows past the channels or the energy
    // range are told and skipped.
    writeFile("MyLowLimits.txt", {"# ch eV", "0 100", "1 100", "2 120", "7 100", "1 25000", "1 -3"});
}

void TestPanelSettings::lowerLimitsAtSetUp_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("sent"); // "ch pix"
    QTest::addColumn<int>("skipped");
    // 50 eV from the built-in 7-channel table; pixels on each channel's
    // scale (100, 110 and 90 per keV).
    QTest::newRow("table of the folder") << "MyLowLimits.txt" << QStringList{"0 10", "1 11", "2 11"} << 3;
    QTest::newRow("built-in fallback") << "7SDDLowLimits.txt" << QStringList{"0 5", "1 6", "2 5"} << 4;
    QTest::newRow("none without a file") << "SSDLowLimits.txt" << QStringList{} << 0;
}

void TestPanelSettings::lowerLimitsAtSetUp()
{
    QFETCH(QString, file);
    QFETCH(QStringList, sent);
    QFETCH(int, skipped);
    BenchPanel t;
    QSignalSpy log(&t.p, &SetUpSFluo::LogMsg);
    QVERIFY(t.start(3, file));
    const QStringList limits = taken(t.bench).filter("ssd SetLLimit ").replaceInStrings(
        QRegularExpression("^.*SetLLimit "), "");
    QCOMPARE(limits, sent);
    QCOMPARE(int(log.count()), skipped);
    for (const QString &s : sent)
        QCOMPARE(t.sim()->lowLimit(s.section(' ', 0, 0).toInt()), s.section(' ', 1, 1).toInt());
    // A second set-up of the same panel sends them again; within one, once.
    t.p.setROILen();
    QVERIFY(t.bench.settle());
    QVERIFY(taken(t.bench).filter("SetLLimit").isEmpty());
}

// The built-in 19-row table into 3 channels: three gains, 16 rows told.
void TestPanelSettings::gainTableReadOnce()
{
    BenchPanel t;
    QVERIFY(t.start(3, "SSDLowLimits.txt"));
    taken(t.bench);
    QSignalSpy log(&t.p, &SetUpSFluo::LogMsg);
    t.p.setPreAMPGains();
    QVERIFY(t.bench.settle());
    QCOMPARE(taken(t.bench).filter("SetPreAMPGain").size(), 3);
    QCOMPARE(log.count(), 16);
    QCOMPARE(t.sim()->gain(2), 0.6);
    t.p.setPreAMPGains();
    QVERIFY(t.bench.settle());
    QVERIFY(taken(t.bench).filter("SetPreAMPGain").isEmpty());
}

// The replies to the unit's own queries fill the fields; a reply for
// another sub-name does not. Send ROI gives the detector its windows.
void TestPanelSettings::settingsFieldsAndROIs()
{
    BenchPanel t;
    QVERIFY(t.start(3, "MyLowLimits.txt"));
    t.p.MCAChSelected(2);
    QVERIFY(t.bench.settle());
    QTRY_COMPARE(t.p.GainInput->text(), QString("1"));
    QCOMPARE(t.p.PeakingTimeInput->text(), QString("1"));
    QCOMPARE(t.p.ThresholdInput->text(), QString("11"));
    QCOMPARE(t.p.DynamicRangeInput->text(), QString("40"));
    QCOMPARE(t.p.CalibrationInput->text(), QString("0.01"));
    t.bench.stars->SendCMD("SetUpMCA", "ssd", "GetPreAMPGain", "2");
    QVERIFY(t.bench.settle());
    QCOMPARE(t.p.GainInput->text(), QString("1"));
    t.p.GainInput->setText("7");
    t.bench.stars->SendCMD("Other", "ssd", "GetPreAMPGain", "2");
    QVERIFY(t.bench.settle());
    QCOMPARE(t.p.GainInput->text(), QString("7"));

    t.p.SFluo()->ROIStart = QStringList{"10", "20", "30"};
    t.p.SFluo()->ROIEnd = QStringList{"100", "200", "300"};
    taken(t.bench);
    t.p.SendROI->click();
    QVERIFY(t.bench.settle());
    QVERIFY(taken(t.bench).contains("Velmar.S021>ssd SetROIs 10 100 20 200 30 300"));
}

void TestPanelSettings::calibrationFromAPeak()
{
    BenchPanel t;
    QVERIFY(t.start(3, "SSDLowLimits.txt"));
    t.p.MCAChSelected(1);
    QVERIFY(t.bench.settle());
    QList<MCAPeak> peaks(2);
    peaks[1].centerKeV = 7.9;
    peaks[1].centerPix = 869;
    peaks[1].height = 1000;
    peaks[1].aPix = 0.01;
    t.p.gotNewPeakList(&peaks);
    QCOMPARE(t.p.MCAPeakList->count(), 2);
    QCOMPARE(t.p.MCAPeakList->itemText(1),
             QString("1: 7.9 [keV] (869 pix), Height 1000 Width 0[keV](0 pix), Area 17724.5"));
    t.p.MCAPeakList->setCurrentIndex(1);

    // The gain not known: refused, nothing sent, the energy kept.
    QTRY_COMPARE(t.p.GainInput->text(), QString("1"));
    t.p.GainInput->clear();
    taken(t.bench);
    QSignalSpy told(&t.p, &SetUpSFluo::ShowMessage);
    t.p.PeakCalibrate->setText("8.0478");
    t.p.newCalibration();
    QCOMPARE(told.count(), 1);
    QCOMPARE(t.p.PeakCalibrate->text(), QString("8.0478"));
    QVERIFY(t.bench.settle());
    QVERIFY(taken(t.bench).filter("SetPreAMPGain").isEmpty());
    t.p.GainInput->setText("0");
    t.p.newGain();
    QCOMPARE(told.count(), 2);

    // Known: the gain scaled by the peak's energy over the true one, and
    // asked back.
    t.p.GainInput->setText("1");
    t.p.newCalibration();
    QVERIFY(t.p.PeakCalibrate->text().isEmpty());
    QVERIFY(t.bench.settle());
    const QStringList sent = taken(t.bench);
    QCOMPARE(sent.filter(QRegularExpression("^Velmar.S021>ssd SetPreAMPGain 1 0\\.98163")).size(), 1);
    QVERIFY(sent.indexOf(QRegularExpression(".*SetPreAMPGain 1 .*"))
            < sent.indexOf("Velmar.S021>ssd GetPreAMPGain 1"));
    QTRY_VERIFY(std::fabs(t.p.GainInput->text().toDouble() - 7.9 / 8.0478) < 1e-5);
    QVERIFY(std::fabs(t.sim()->gain(1) - 7.9 / 8.0478) < 1e-5);

    // Not during a monitor run.
    t.p.inMCAMeas = true;
    t.p.PeakCalibrate->setText("8.0478");
    t.p.newCalibration();
    QCOMPARE(t.p.PeakCalibrate->text(), QString("8.0478"));
    t.p.inMCAMeas = false;
}

// The simulated detector as the panel sets it: a gain of 2 halves the
// pixel of the Cu K alpha line (8.05 keV, 10 eV per pixel at gain 1); a
// lower limit leaves no counts below its pixel.
void TestPanelSettings::gainAndLowerLimitShapeTheSpectra()
{
    BenchPanel t;
    QVERIFY(t.start(3, "SSDLowLimits.txt", 9.2));
    AUnitSFluo &u = *t.p.SFluo();
    u.SetPreAMPGain(1, 2.0);
    u.SetLLimit(0, 300);
    QVERIFY(t.bench.settle());
    t.p.MCARecFile->clear();
    t.p.SelRealTime->setChecked(true);
    t.p.PresetTime->setText("0.5");
    t.p.MCAStart->click();
    QTRY_VERIFY_WITH_TIMEOUT(!t.p.isMCARunning(), 10000);
    const auto peakPixel = [&](int ch) {
        const quint32 *c = u.getAMCA(ch);
        int best = 0;
        for (int j = 0; j < 1024; j++)
            if (c[j] > c[best])
                best = j;
        return best;
    };
    QVERIFY(std::abs(peakPixel(2) - 805) <= 3);
    QVERIFY(std::abs(peakPixel(1) - 402) <= 3);
    quint64 below = 0;
    for (int j = 0; j < 300; j++)
        below += u.getAMCA(0)[j];
    QCOMPARE(below, quint64(0));
    QVERIFY(std::abs(peakPixel(0) - 805) <= 3);
}

QTEST_MAIN(TestPanelSettings)
#include "tst_panelsettings.moc"
