// What the fluorescence-detector unit answers to the measurements' sensor
// questions, and its MCA length from the driver.
#include "sfluo/AUnitSFluo.h"
#include "units/MUnits.h"
#include "units/SensorTestUtil.h"
#include "units/UnitsBench.h"

#include <QTimer>
#include <QtTest>

#include <limits>

using namespace sensortest;

namespace {

// A detector driver that knows its MCA length.
class DetectorChannel : public SimChannel
{
public:
    DetectorChannel()
        : SimChannel("SSD", QString())
    {
    }
    bool command(const QString &word, const QStringList &args, QString &answer) override
    {
        if (word == "GetMCALength") {
            answer = "4096";
            return true;
        }
        return SimChannel::command(word, args, answer);
    }
};

} // namespace

class TestSFluoSensor : public QObject
{
    Q_OBJECT

private slots:
    void dataWaitTime_data();
    void dataWaitTime();
    void sensorAnswers();
    void mcaLength();
};

void TestSFluoSensor::dataWaitTime_data()
{
    QTest::addColumn<double>("sec");
    QTest::addColumn<int>("ms");
    QTest::addColumn<double>("back");
    QTest::newRow("one and a half") << 1.5 << 1500 << 1.5;
    // Shorter waits would fire on every turn of the event loop.
    QTest::newRow("below a millisecond") << 0.0009 << 1000 << 1.0;
    QTest::newRow("negative") << -2.0 << 1000 << 1.0;
    QTest::newRow("one millisecond") << 0.001 << 1 << 0.001;
    QTest::newRow("beyond an int") << 1e10 << std::numeric_limits<int>::max()
                                   << std::numeric_limits<int>::max() / 1000.0;
}

void TestSFluoSensor::dataWaitTime()
{
    QFETCH(double, sec);
    QFETCH(int, ms);
    QFETCH(double, back);
    AUnitSFluo u;
    u.setDataWaitTime(sec);
    QCOMPARE(u.dataWaitTimer->interval(), ms);
    QCOMPARE(u.dataWaitTime(), back);
}

// Through the base classes, as the writers and the 2D scan ask.
void TestSFluoSensor::sensorAnswers()
{
    AUnitSFluo u;
    ASensor *s = &u;
    QVERIFY(s->hasAdditionalInfo());
    QVERIFY(s->hasMCA());
    QVERIFY(!s->isTwoD());
    s->setDataWaitTime(2);
    QCOMPARE(s->dataWaitTime(), 2.0);
    QString text;
    QTextStream out(&text);
    s->writeAdditionalInfo(out);
    out.flush();
    // The ROI table: seven head lines and a row per channel.
    QVERIFY(text.startsWith("# Device Id : \n"));
    QCOMPARE(text.count('\n'), 7 + 19);
}

void TestSFluoSensor::mcaLength()
{
    UnitsBench bench;
    QVERIFY(bench.start({}));
    SimNode node("ssd");
    node.setServer("127.0.0.1", bench.server->serverPort());
    node.setKeyDirectory(bench.keys.path());
    QFile key(bench.keys.filePath("ssd.key"));
    QVERIFY(key.open(QIODevice::WriteOnly));
    key.write("ssd-a ssd-b");
    key.close();
    node.addChannel(new DetectorChannel);
    QSignalSpy in(&node, &SimNode::loggedIn);
    node.start();
    QVERIFY(in.wait(10000));

    AUnitSFluo u;
    identify(u, "S021", "SSD", "ssd", "");
    u.Initialize(bench.stars.get());
    QVERIFY(bench.sent.contains("Velmar.S021>ssd GetMCALength"));
    QTRY_COMPARE(u.MCALength, qint64(4096));
    QCOMPARE(u.MCARecordSize, 4096 * 4 + 48);
    QCOMPARE(u.MCAsSize, 19 * (4096 * 4 + 48));

    // Only the detector's own driver is heard.
    u.getMCALength(parse("other>Velmar.S021 @GetMCALength 1024"));
    QCOMPARE(u.MCALength, qint64(4096));
    u.getMCALength(parse("ssd>Velmar.S021 @GetMCALength many"));
    QCOMPARE(u.MCALength, qint64(4096));
}

QTEST_MAIN(TestSFluoSensor)
#include "tst_sfluo_sensor.moc"
