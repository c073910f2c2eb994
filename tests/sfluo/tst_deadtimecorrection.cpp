// The detector panel's dead-time correction of a monitor run on
// velmar-sim, at the simulated detector's input rate of some 40 kcps: with
// the parameter file the definition names for the detector (tp 0, ta 1 us)
// and the model "Ns' = Ns * ( 1 + ICR * ta ) / ( 1 - ICR * tp )", the
// corrected counts of the last spectra are the simulator's true input.
#include "mainwindow/MainWindow.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/SetUpSFluo.h"
#include "support/LiveWindow.h"
#include "support/SimProcess.h"
#include "support/TextFiles.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

const QString ParamFile = VELMAR_TEST_DIR "/dtparams/velmar-sim.txt";
constexpr int RoiFrom = 770, RoiTo = 840; // the sample's Cu K alpha

} // namespace

class TestDeadTimeCorrection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void parametersFromTheDefinition();
    void monitorRunCorrected_data();
    void monitorRunCorrected();

private:
    QTemporaryDir config;
    QTemporaryDir work;
    QTemporaryDir keys;
    QString oldCwd;
    QString truthFile;
    QProcess sim;
    std::unique_ptr<MainWindow> mw;
};

void TestDeadTimeCorrection::initTestCase()
{
    quietFreshStart(config, work, oldCwd);
    QVERIFY(writeBuiltInDefWith(QString("DT_PARAM_FILE S021 %1\nSEL_DTC_TYPE S021 2\n").arg(ParamFile).toUtf8()));
    truthFile = work.filePath("truth.txt");
    const quint16 port = startSim(sim, {"--port", "0", "--keys", keys.path(), "--def", work.filePath("VELMAR.def"),
                                        "--time-scale", "10", "--seed", "3", "--truth", truthFile});
    QVERIFY(port != 0);
    mw = windowOn(port, keys.path(), work.path());
    mw->show();
    QTRY_COMPARE_WITH_TIMEOUT(mw->stars->state(), int(Stars::Connected), 10000);
    QVERIFY(!mw->SFluos.isEmpty());
    AUnitSFluo *u = mw->SFluos[0];
    QTRY_VERIFY_WITH_TIMEOUT(u->Enable && u->dLinkState() == AUnitSFluo::Connected, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(u->MCALength, qint64(2048), 5000);
}

void TestDeadTimeCorrection::cleanupTestCase()
{
    closeWindowAndSim(mw, sim, oldCwd);
}

// The file named for the detector is read at start-up, the model chosen.
void TestDeadTimeCorrection::parametersFromTheDefinition()
{
    SetUpSFluo *p = mw->SetUpSFluos[0];
    QCOMPARE(p->DTParamFile->text(), ParamFile);
    QCOMPARE(p->dtParams.size(), 19);
    for (const auto &tpTa : std::as_const(p->dtParams)) {
        QCOMPARE(tpTa.first, 0.0);
        QCOMPARE(tpTa.second, 1e-6);
    }
    QCOMPARE(p->ShowDTParams->count(), 19);
    QVERIFY(p->CrType2->isChecked());
}

void TestDeadTimeCorrection::monitorRunCorrected_data()
{
    QTest::addColumn<bool>("live");
    QTest::newRow("real-time preset") << false;
    QTest::newRow("live-time preset") << true;
}

// Each channel's ROI counts and all its counts corrected with its own
// real time and input rate (ICR x real time given as the input counts):
// their sums match the input the simulator expected in the ROIs, and the
// input it counted, within 0.5 %; uncorrected they are some 4 % short.
void TestDeadTimeCorrection::monitorRunCorrected()
{
    QFETCH(bool, live);
    SetUpSFluo *p = mw->SetUpSFluos[0];
    AUnitSFluo *u = mw->SFluos[0];
    showPageOf(p);
    for (int c = 0; c < u->SSDChs; c++) {
        u->ROIStart[c] = QString::number(RoiFrom);
        u->ROIEnd[c] = QString::number(RoiTo);
    }
    p->MCARecFile->setText(work.filePath(live ? "live.dat" : "real.dat"));
    p->SelRealTime->setChecked(!live);
    p->SelLiveTime->setChecked(live);
    p->PresetTime->setText("2");
    const int truthsBefore = int(readLines(truthFile).size());
    p->MCAStart->click();
    QVERIFY(p->isMCARunning());
    QTRY_VERIFY_WITH_TIMEOUT(!p->isMCARunning(), 20000);
    // The simulator's truth of the run: the ROI sum as recorded and the
    // input expected in the ROIs.
    QStringList count, input;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (const QString &l : readLines(truthFile).mid(truthsBefore)) {
                const QStringList w = l.split(' ');
                if (w.size() == 5 && w[0] == "ssd")
                    count = w;
                if (w.size() == 5 && w[0] == "input" && w[1] == "ssd")
                    input = w;
            }
            return !input.isEmpty();
        }(),
        5000);
    QVERIFY(!count.isEmpty());

    double roi = 0, roiCorrected = 0, all = 0, allCorrected = 0, inputCounted = 0;
    for (int c = 0; c < u->SSDChs; c++) {
        const MCAHead h = u->getAMCAHead(c);
        const quint32 *px = u->getAMCA(c);
        QVERIFY(px);
        QCOMPARE(live ? h.liveTime : h.realTime, 2.0);
        QVERIFY(h.realTime > h.liveTime);
        double r = 0, a = 0;
        for (int j = 0; j < u->MCALength; j++) {
            a += px[j];
            if (j >= RoiFrom && j <= RoiTo)
                r += px[j];
        }
        const double in = h.ICR * h.realTime;
        roi += r;
        all += a;
        inputCounted += in;
        roiCorrected += p->DTCorrect(c, in, r, h.realTime);
        allCorrected += p->DTCorrect(c, in, a, h.realTime);
    }
    // The same pixels as the simulator's.
    QCOMPARE(count[3].toDouble(), roi);
    const double expectedIn = input[4].toDouble();
    // Tens of kcps a channel: the correction matters.
    const double icr = inputCounted / u->SSDChs / u->getAMCAHead(0).realTime;
    QVERIFY2(icr > 20000 && icr < 100000, qPrintable(QString::number(icr)));
    const auto off = [](double x, double ref) { return std::fabs(x / ref - 1); };
    QVERIFY2(off(roiCorrected, expectedIn) < 0.005, qPrintable(QString("%1 %2").arg(roiCorrected).arg(expectedIn)));
    QVERIFY2(off(allCorrected, inputCounted) < 0.005, qPrintable(QString("%1 %2").arg(allCorrected).arg(inputCounted)));
    QVERIFY2(off(roi, expectedIn) > 0.02, qPrintable(QString("%1 %2").arg(roi).arg(expectedIn)));
}

QTEST_MAIN(TestDeadTimeCorrection)
#include "tst_deadtimecorrection.moc"
