// What the detector unit takes from its driver and its data link: MCA
// lengths and channel counts within the MCA file's bounds, frames that are
// new readings by their numbers, the channels its value sums, and the
// monitor run on a detector that only sends old frames again.
#include "SimSSDChannel.h"
#include "core/WaitGuard.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/DetectorLink.h"
#include "sfluo/SelectCh.h"
#include "sfluo/SetUpSFluo.h"
#include "units/SensorTestUtil.h"
#include "units/UnitsBench.h"

#include <QPushButton>
#include <QtTest>

using namespace sensortest;
using namespace detectorlink;

namespace {

// A shorter wait for the monitor run, given back whatever happens.
struct Margin
{
    explicit Margin(int ms) { WaitGuard::MarginMs = ms; }
    ~Margin() { WaitGuard::MarginMs = kept; }
    int kept = WaitGuard::MarginMs;
};

const QString tips[2][2] = {{"a", "b"}, {"c", "d"}};

} // namespace

class TestDetectorFrames : public QObject
{
    Q_OBJECT

private slots:
    void lengthAnswers_data();
    void lengthAnswers();
    void channelCounts();
    void frameNumbers_data();
    void frameNumbers();
    void roiBounds_data();
    void roiBounds();
    void valueSumsTheSelectedChannels_data();
    void valueSumsTheSelectedChannels();
    void monitorStopsOnOldFrames_data();
    void monitorStopsOnOldFrames();
};

void TestDetectorFrames::lengthAnswers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("taken");
    QTest::newRow("0") << "0" << false;
    QTest::newRow("-11") << "-11" << false;
    QTest::newRow("2^30") << "1073741824" << false;
    QTest::newRow("1.77 GB of frame") << "110731748" << false;
    QTest::newRow("the file's longest") << "65536" << true;
    QTest::newRow("one more") << "65537" << false;
    QTest::newRow("no number") << "many" << false;
}

// The simulated detector answers 256 at the set-up; then its driver says
// the answer of the row. A length beyond the MCA file's is refused and
// the frames are read in the layout kept.
void TestDetectorFrames::lengthAnswers()
{
    QFETCH(QString, answer);
    QFETCH(bool, taken);
    UnitsBench bench;
    QVERIFY(bench.start({detector(2, 256)}));
    AUnitSFluo u;
    identify(u, "S021", "SSD", "ssd", "");
    u.setSSDChs(2);
    Heard heard(u);
    u.Initialize(bench.stars.get());
    QTRY_COMPARE(u.dLinkState(), AUnitSFluo::Connected);
    QTRY_COMPARE(u.MCALength, qint64(256));
    QVERIFY(bench.settle());

    if (taken) {
        bench.stars->SendCMD("Bench", "ssd", "SimLength", answer);
        QVERIFY(bench.settle());
    }
    emit bench.stars->AnsGetMCALength(parse("ssd>Velmar.S021 @GetMCALength " + answer));
    const qint64 len = taken ? answer.toLongLong() : 256;
    QCOMPARE(u.MCALength, len);
    QCOMPARE(u.MCAsSize, qint32(2 * (len * 4 + 48)));
    const QString refusal = QString("S021 [S021]: the MCA length [%1] is refused (1 to 65536 pixels); "
                                    "the length 256 is kept")
                                .arg(answer);
    QCOMPARE(heard.log.contains(refusal), !taken);

    QSignalSpy frames(&u, &AUnitSFluo::NewMCAsAvailable);
    u.GetMCAs();
    QVERIFY(frames.wait(5000));
    QTRY_VERIFY(!u.IsBusy2);
    QVERIFY(!heard.logged("A broken frame"));
    for (int c = 0; c < 2; c++) {
        const MCAHead h = u.getAMCAHead(c);
        QCOMPARE(h.ch, qint64(c));
        QCOMPARE(h.length, len);
    }
    QCOMPARE(u.countsAll.size(), 2);
}

// Counts from a definition line or a caller, bounded the same way.
void TestDetectorFrames::channelCounts()
{
    AUnitSFluo u;
    identify(u, "S021", "SSD", "ssd", "");
    Heard heard(u);
    for (int n : {0, -3, 65})
        u.setSSDChs(n);
    QCOMPARE(u.SSDChs, 19);
    QCOMPARE(u.MCAsSize, 19 * (2048 * 4 + 48));
    QCOMPARE(heard.log.filter("the channel count [").size(), 3);
    QVERIFY(heard.logged("S021 [S021]: the channel count [65] is refused (1 to 64 channels); the count 19 is kept"));
    u.setSSDChs(64);
    QCOMPARE(u.SSDChs, 64);
    QCOMPARE(u.selectedChs.size(), 64);
    u.setMCALength(70000);
    u.setMCALength(0);
    QCOMPARE(u.MCALength, qint64(2048));
    QVERIFY(heard.logged("S021 [S021]: the MCA length [70000] is refused (1 to 65536 pixels); the length 2048 is kept"));
    u.setMCALength(65536);
    QCOMPARE(u.MCAsSize, 64 * (65536 * 4 + 48));
}

void TestDetectorFrames::frameNumbers_data()
{
    QTest::addColumn<quint32>("first");
    QTest::addColumn<QString>("between");
    QTest::addColumn<quint32>("second");
    QTest::addColumn<bool>("taken");
    QTest::newRow("the next number") << 4u << "" << 5u << true;
    QTest::newRow("the same number") << 4u << "" << 4u << false;
    QTest::newRow("a number skipped") << 4u << "" << 6u << false;
    QTest::newRow("an older number") << 4u << "" << 3u << false;
    QTest::newRow("wrapping around 2^32") << 4294967295u << "" << 0u << true;
    QTest::newRow("the same after a run start") << 4u << "run start" << 4u << false;
    QTest::newRow("a jump after a run start") << 4u << "run start" << 9u << true;
    QTest::newRow("counting anew after a run start") << 4u << "run start" << 0u << true;
    QTest::newRow("the same after the link reopened") << 4u << "reopen" << 4u << true;
    QTest::newRow("the same after the set-up") << 4u << "set-up" << 4u << true;
    QTest::newRow("the same in a new length") << 4u << "length" << 4u << true;
}

// A frame whose number does not follow the last frame taken is no new
// reading: nothing of the last frame changes, no signal, and the wait goes
// on until the frame asked for comes.
void TestDetectorFrames::frameNumbers()
{
    QFETCH(quint32, first);
    QFETCH(QString, between);
    QFETCH(quint32, second);
    QFETCH(bool, taken);
    AUnitSFluo u;
    identify(u, "S021", "SSD", "ssd", "");
    u.setSSDChs(2);
    u.setMCALength(16);
    u.setDataWaitTime(60);
    u.ROIStart = QStringList{"0", "0"};
    u.ROIEnd = QStringList{"15", "15"};
    Heard heard(u);
    FakeLink link;
    QVERIFY(link.accept(u));
    QSignalSpy frames(&u, &AUnitSFluo::NewMCAsAvailable);
    QSignalSpy values(&u, &AUnit0::NewValue);
    u.GetValue();
    link.send(frameOf(2, 16, 1, first));
    QVERIFY(frames.wait(2000));
    QCOMPARE(link.takeReplies(), QByteArray("Ack\r\n"));
    QCOMPARE(u.Value, QString("32"));

    int len = 16;
    if (between == "run start") {
        u.RunStart();
    } else if (between == "reopen") {
        QVERIFY(link.accept(u));
    } else if (between == "set-up") {
        u.InitDriver();
    } else if (between == "length") {
        len = 8;
        u.setMCALength(len);
    }
    u.GetValue();
    link.send(frameOf(2, len, 3, second));
    if (taken) {
        QVERIFY(frames.wait(2000));
        QCOMPARE(u.Value, QString::number(2 * len * 3));
        QCOMPARE(link.takeReplies(), QByteArray("Ack\r\n"));
        QVERIFY(!u.IsBusy2 && !u.framePending());
        QVERIFY(!heard.logged("Disordered Meas No."));
        return;
    }
    QTRY_VERIFY(heard.logged(QString("Disordered Meas No. for S021 : %1 %2").arg(second).arg(first)));
    QCOMPARE(frames.count(), 1);
    QCOMPARE(values.count(), 1);
    QCOMPARE(u.Value, QString("32"));
    QCOMPARE(u.countsInROI, QVector<quint64>({16, 16}));
    QCOMPARE(u.getAMCAValue(1, 15), 1u);
    QVERIFY(u.IsBusy2 && u.framePending());
    QVERIFY(link.takeReplies().isEmpty());

    // The frame asked for, behind it, is taken.
    link.send(frameOf(2, len, 5, first + 1));
    QVERIFY(frames.wait(2000));
    QCOMPARE(u.Value, QString::number(2 * len * 5));
    QCOMPARE(values.count(), 2);
    QCOMPARE(link.takeReplies(), QByteArray("Ack\r\n"));
    QVERIFY(!u.IsBusy2 && !u.framePending());
}

void TestDetectorFrames::roiBounds_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<quint64>("roi");
    QTest::newRow("inside") << "3" << "5" << quint64(4 + 5 + 6);
    QTest::newRow("one pixel") << "7" << "7" << quint64(8);
    QTest::newRow("the whole spectrum") << "0" << "15" << quint64(136);
    QTest::newRow("from below 0") << "-4" << "1" << quint64(1 + 2);
    QTest::newRow("past the end") << "14" << "99" << quint64(15 + 16);
    QTest::newRow("both outside") << "-1" << "16" << quint64(136);
    QTest::newRow("reversed") << "9" << "2" << quint64(0);
    QTest::newRow("beyond the spectrum") << "16" << "20" << quint64(0);
    QTest::newRow("below the spectrum") << "-9" << "-1" << quint64(0);
    QTest::newRow("no numbers") << "" << "" << quint64(1);
}

// Pixel j counts j + 1: the ROI sums its pixels within the spectrum and
// the whole spectrum is summed whatever the ROI.
void TestDetectorFrames::roiBounds()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(quint64, roi);
    AUnitSFluo u;
    identify(u, "S021", "SSD", "ssd", "");
    u.setSSDChs(2);
    u.setMCALength(16);
    u.setDataWaitTime(60);
    u.ROIStart = QStringList{start, "0"};
    u.ROIEnd = QStringList{end, "0"};
    FakeLink link;
    QVERIFY(link.accept(u));
    QSignalSpy frames(&u, &AUnitSFluo::NewMCAsAvailable);
    QByteArray f = frameOf(2, 16, 0);
    for (int c = 0; c < 2; c++)
        for (quint32 j = 0; j < 16; j++) {
            const quint32 v = j + 1;
            std::memcpy(f.data() + c * (16 * 4 + 48) + 48 + j * 4, &v, sizeof v);
        }
    u.GetValue();
    link.send(f);
    QVERIFY(frames.wait(2000));
    QCOMPARE(u.countsInROI, (QVector<quint64>{roi, 1}));
    QCOMPARE(u.countsAll, (QVector<quint64>{136, 136}));
    QCOMPARE(u.Value, QString::number(roi + 1));
}

void TestDetectorFrames::valueSumsTheSelectedChannels_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("chs");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QList<int>>("summed");
    QTest::newRow("all active") << "DType7Ch" << 3 << "" << QList<int>{0, 1, 2};
    QTest::newRow("a button clicked off") << "DType7Ch" << 3 << "click 1" << QList<int>{0, 2};
    QTest::newRow("clicked off and on again") << "DType7Ch" << 3 << "click 1 twice" << QList<int>{0, 1, 2};
    QTest::newRow("off by a settings restore") << "DType7Ch" << 3 << "restore 2" << QList<int>{0, 1};
    QTest::newRow("a layout of one button") << "DType1Ch" << 3 << "" << QList<int>{0};
    QTest::newRow("more channels than buttons") << "DType7Ch" << 9 << "click 1"
                                                << QList<int>{0, 2, 3, 4, 5, 6};
}

// The value of a frame is the ROI counts of the channels the panel's
// measurement selector shows active, as for a values answer.
void TestDetectorFrames::valueSumsTheSelectedChannels()
{
    QFETCH(QString, layout);
    QFETCH(int, chs);
    QFETCH(QString, change);
    QFETCH(QList<int>, summed);
    SetUpSFluo panel;
    AUnitSFluo &u = *panel.SFluo();
    identify(u, "S021", "SSD", "ssd", "");
    u.setSSDChs(3);
    u.setMCALength(16);
    panel.DType = layout;
    panel.setupChannels();
    panel.setupPanel(nullptr, tips);
    SelectCh *sel = panel.SELBs2;
    if (change.startsWith("click")) {
        sel->usedButtons[1]->click();
        if (change.endsWith("twice"))
            sel->usedButtons[1]->click();
    } else if (change.startsWith("restore")) {
        panel.FullRestore(0, "Selected MCA Ch for Sum Up                  : 0 2 0");
    }
    // The count the driver's answer or a definition line gives last.
    u.setSSDChs(chs);
    for (int c = 0; c < chs; c++) {
        u.ROIStart[c] = "0";
        u.ROIEnd[c] = "15";
        QCOMPARE(u.selectedChs[c], sel->isSelected(c));
    }
    FakeLink link;
    QVERIFY(link.accept(u));
    QVector<quint32> perPixel;
    for (int c = 0; c < chs; c++)
        perPixel << (1u << c);
    QSignalSpy values(&u, &AUnit0::NewValue);
    u.GetValue();
    link.send(frameOf(perPixel, 16, 1));
    QVERIFY(values.wait(2000));
    quint64 sum = 0;
    for (int c : summed)
        sum += 16 * perPixel[c];
    QCOMPARE(u.Value, QString::number(sum));
    QCOMPARE(u.countsInROI.size(), chs);
    QCOMPARE(u.countsInROI.last(), quint64(16) * perPixel.last());
}

void TestDetectorFrames::monitorStopsOnOldFrames_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("the number not raised, sent again on NAck") << "same";
    QTest::newRow("no frame: NAck brings the old one") << "noframe";
}

// A detector that only sends old frames again ends the monitor run after
// the margin, counted from its last new frame, naming the unit and the
// command; the frozen frames count as nothing. A sound run goes on past
// the margin, and starts again after the stop.
void TestDetectorFrames::monitorStopsOnOldFrames()
{
    QFETCH(QString, fault);
    const Margin margin(1000);
    UnitsBench bench;
    QVERIFY(bench.start({detector(2, 64)}));
    SetUpSFluo panel;
    AUnitSFluo &u = *panel.SFluo();
    identify(u, "S021", "SSD", "ssd", "");
    u.setSSDChs(2);
    u.setDataWaitTime(0.2);
    Heard heard(u, &bench);
    u.Initialize(bench.stars.get());
    u.Enable = true;
    panel.setupPanel(bench.stars.get(), tips);
    QTRY_COMPARE(u.dLinkState(), AUnitSFluo::Connected);
    QTRY_COMPARE(u.MCALength, qint64(64));
    QVERIFY(bench.settle());
    panel.SelRealTime->setChecked(false);
    panel.SelLiveTime->setChecked(false);
    panel.SendAck->setChecked(true);
    QStringList locks, log;
    connect(&panel, &SetUpSFluo::addAnUsingUnit, this, [&](const QString &id) { locks << "+" + id; });
    connect(&panel, &SetUpSFluo::removeUsingUnits, this, [&](const QString &id) { locks << "-" + id; });
    connect(&panel, &SetUpSFluo::LogMsg, this, [&](const QString &m) { log << m; });
    QSignalSpy frames(&u, &AUnitSFluo::NewMCAsAvailable);

    panel.MCAStart->click();
    QTRY_VERIFY_WITH_TIMEOUT(frames.count() >= 3, 5000);
    QTest::qWait(1500);
    QVERIFY(panel.isMCARunning());
    const int sound = int(frames.count());
    QTRY_VERIFY_WITH_TIMEOUT(frames.count() > sound, 5000);

    bench.stars->SendCMD("Bench", "ssd", "SimFault", fault);
    QTRY_VERIFY_WITH_TIMEOUT(heard.logged("Disordered Meas No. for S021"), 5000);
    const int seen = int(frames.count());
    const QString value = u.Value;
    const QVector<quint32> shown(panel.mcaBuf, panel.mcaBuf + 64);
    // Another channel shown meanwhile: its answers end no wait for a frame.
    panel.MCACh->setValue(1);
    QTRY_VERIFY_WITH_TIMEOUT(!panel.isMCARunning(), 10000);
    QCOMPARE(frames.count(), seen);
    QCOMPARE(u.Value, value);
    QCOMPARE(QVector<quint32>(panel.mcaBuf, panel.mcaBuf + 64), shown);
    QVERIFY(bench.sent.contains("Velmar.S021>ssd GetRealTime 1"));
    QVERIFY2(heard.log.filter("Disordered Meas No. for S021").size() >= 2, qPrintable(heard.log.join('\n')));
    QVERIFY(heard.told("MeasNoDisorder Er:S021"));
    const QStringList stopped = log.filter("the MCA monitor is stopped");
    QCOMPARE(stopped.size(), 1);
    QVERIFY2(stopped.first().contains("S021 [S021]") && stopped.first().contains("ssd GetMCAs"),
             qPrintable(stopped.first()));
    QCOMPARE(locks, QStringList({"+MCA Monitor", "-MCA Monitor"}));
    QVERIFY(!u.IsBusy2 && !u.framePending());

    // The detector counts on again: a new run takes its frames.
    panel.MCAStart->click();
    QVERIFY(panel.isMCARunning());
    QTRY_VERIFY_WITH_TIMEOUT(frames.count() >= seen + 2, 5000);
    panel.MCAStart->click();
    QVERIFY(!panel.isMCARunning());
    QCOMPARE(log.filter("the MCA monitor is stopped").size(), 1);
}

QTEST_MAIN(TestDetectorFrames)
#include "tst_detectorframes.moc"
