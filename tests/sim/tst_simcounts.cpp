// velmar-sim's counts: a count's noise is Poisson whatever steps it is
// counted in; as a client sees them, the same seed and the same requests
// count the same, whenever the requests come and whatever is read on the
// way; the detector records the live share of its input, tells its input
// rate, and ends a LIVE preset at the live time.
#include "CountNoise.h"
#include "stars/SMsg.h"
#include "stars/Stars.h"
#include "support/SimProcess.h"
#include "support/TextFiles.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// A velmar-sim of the built-in beamline and a client of it.
struct Sim
{
    bool start(const QStringList &args)
    {
        if (!keys.isValid())
            return false;
        const quint16 port = startSim(proc, QStringList{"--port", "0", "--keys", keys.path()} + args);
        if (port == 0)
            return false;
        QFile key(keys.filePath("Tester.key"));
        if (!key.open(QIODevice::WriteOnly) || key.write("testerkey\n") <= 0)
            return false;
        key.close();
        const QByteArray oldKeys = qgetenv("VELMAR_KEY_DIR");
        qputenv("VELMAR_KEY_DIR", keys.path().toLocal8Bit());
        const bool read = client.readKeys("", "Tester");
        qputenv("VELMAR_KEY_DIR", oldKeys);
        if (!read)
            return false;
        QObject::connect(&client, &Stars::AnyMsg, &client, [this](const SMsg &m) {
            if (m.Cmd.startsWith('@'))
                answers << m;
        });
        client.SetNewSVAddress("127.0.0.1");
        client.SetNewSVPort(QString::number(port));
        client.MakeConnection();
        if (!QTest::qWaitFor([&] { return client.state() == int(Stars::Connected); }, 10000))
            return false;
        // The driver nodes log in after the server listens: each answers
        // before it is set up ("is down" from the server until then).
        const QList<QPair<QString, QString>> asks = {
            {"counter", "IsBusy"}, {"ssd", "IsBusy"}, {"std.0", "IsBusy"}, {"vtx.0", "GetValue"}};
        for (const auto &q : asks)
            if (!QTest::qWaitFor(
                    [&] {
                        const QString a = ask(q.first, q.second);
                        return a != "<none>" && !a.startsWith("Er:");
                    },
                    10000))
                return false;
        return true;
    }
    ~Sim()
    {
        proc.terminate();
        proc.waitForFinished(5000);
    }
    // The answer of a driver to a command (or the server's when the driver
    // is down); "<none>" when none comes.
    QString ask(const QString &to, const QString &cmd, const QString &arg = QString())
    {
        answers.clear();
        client.SendCMD("T", to, cmd, arg);
        QString got = "<none>";
        (void)QTest::qWaitFor(
            [&] {
                for (const SMsg &m : std::as_const(answers))
                    if ((m.From == to || m.From == "System") && m.Cmd == "@" + cmd)
                        got = m.Val;
                return got != "<none>";
            },
            5000);
        return got;
    }
    // Asks until the address is no longer busy.
    bool idle(const QString &to)
    {
        return QTest::qWaitFor([&] { return ask(to, "IsBusy") == "0"; }, 10000);
    }

    QTemporaryDir keys;
    QProcess proc;
    Stars client;
    QList<SMsg> answers;
};

QString rois(int chs, int from, int to)
{
    QStringList r;
    for (int c = 0; c < chs; c++)
        r << QString::number(from) << QString::number(to);
    return r.join(' ');
}

// Counts to a preset of the counter (twice), the detector, the summing
// counter and two readings of the VTX, each count read once on the way
// `wait` ms after its start; the answers after the ends.
QStringList countAll(Sim &s, int wait)
{
    QStringList out;
    s.ask("counter", "SetTimerPreset", "500000");
    for (int k = 0; k < 2; k++) {
        s.ask("counter", "CounterReset");
        s.ask("counter", "CountStart");
        QTest::qWait(wait);
        s.ask("counter.0", "GetValue");
        if (!s.idle("counter"))
            return {"counter stays busy"};
        out << s.ask("counter.0", "GetValue") << s.ask("counter.2", "GetValue");
    }
    s.ask("ssd", "SetPresetType", "REAL");
    s.ask("ssd", "SetPresetValue", "0.5");
    s.ask("ssd", "SetROIs", rois(19, 770, 840));
    s.ask("ssd", "RunStart");
    QTest::qWait(wait);
    s.ask("ssd", "GetValues");
    s.ask("ssd", "GetMCAs");
    if (!s.idle("ssd"))
        return {"ssd stays busy"};
    out << s.ask("ssd", "GetValues") << s.ask("ssd", "GetStatistics");
    s.ask("std.0", "SetTimerPreset", "500");
    s.ask("std.0", "CounterReset");
    s.ask("std.0", "CountStart");
    if (!s.idle("std.0"))
        return {"std stays busy"};
    out << s.ask("std.0", "GetValue") << s.ask("vtx.0", "GetValue") << s.ask("vtx.0", "GetValue");
    return out;
}

} // namespace

class TestSimCounts : public QObject
{
    Q_OBJECT

private slots:
    void noiseOfACount_data();
    void noiseOfACount();
    void sameSeedSameCounts();
    void detectorDeadTime_data();
    void detectorDeadTime();
};

void TestSimCounts::noiseOfACount_data()
{
    QTest::addColumn<double>("mean");
    QTest::newRow("a third of a count") << 0.3;
    QTest::newRow("tens") << 37.0;
    QTest::newRow("thousands") << 5000.0;
    QTest::newRow("millions") << 2.5e6;
}

// Counted in seven uneven steps or at once, a key gives the same count; the
// counts of many keys have the mean and the variance of a Poisson law, and
// the two halves of a count are uncorrelated.
void TestSimCounts::noiseOfACount()
{
    QFETCH(double, mean);
    constexpr int Keys = 4000;
    double s = 0, s2 = 0, h1 = 0, h2 = 0, h12 = 0;
    for (int k = 0; k < Keys; k++) {
        const quint64 key = CountNoise::key(5, "test", quint64(k));
        CountNoise steps(key), once(key), halves(key);
        qint64 n = 0;
        for (int i = 1; i <= 7; i++)
            n = steps.countAt(mean * i * (i + 1) / 56);
        QCOMPARE(once.countAt(mean), n);
        const double a = double(halves.countAt(mean / 2)), b = double(halves.countAt(mean)) - a;
        QCOMPARE(a + b, double(n));
        s += double(n);
        s2 += double(n) * double(n);
        h1 += a;
        h2 += b;
        h12 += a * b;
    }
    const double m = s / Keys, var = s2 / Keys - m * m;
    QVERIFY2(std::fabs(m - mean) < 5 * std::sqrt(mean / Keys), qPrintable(QString::number(m)));
    QVERIFY2(std::fabs(var / mean - 1) < 0.1, qPrintable(QString::number(var)));
    const double cov = h12 / Keys - (h1 / Keys) * (h2 / Keys);
    QVERIFY2(std::fabs(cov / (mean / 2)) < 0.1, qPrintable(QString::number(cov)));
}

// Two runs with the seed, read at other moments on the way, answer the
// same after every count; another seed answers otherwise (the counter's
// and the detector's counts; the dark counts of the others are small).
void TestSimCounts::sameSeedSameCounts()
{
    QList<QStringList> runs;
    const QList<QPair<QString, int>> plan = {{"11", 20}, {"11", 70}, {"12", 20}};
    for (const auto &[seed, wait] : plan) {
        Sim s;
        QVERIFY(s.start({"--time-scale", "5", "--seed", seed}));
        runs << countAll(s, wait);
        QCOMPARE(runs.last().size(), 9);
        QVERIFY2(!runs.last().contains("<none>"), qPrintable(runs.last().join('\n')));
    }
    QCOMPARE(runs[1], runs[0]);
    for (int i = 0; i < 6; i++)
        QVERIFY2(runs[2][i] != runs[0][i], qPrintable(runs[0][i] + " | " + runs[2][i]));
}

void TestSimCounts::detectorDeadTime_data()
{
    QTest::addColumn<QString>("preset");
    QTest::newRow("real time") << "REAL";
    QTest::newRow("live time") << "LIVE";
}

// Without noise: the spectra hold the input times live / real, the ICR is
// the input rate, the output rate the recorded counts over the real time,
// and the preset ends at its own time; the truth lines agree.
void TestSimCounts::detectorDeadTime()
{
    QFETCH(QString, preset);
    QTemporaryDir work;
    const QString truth = work.filePath("truth.txt");
    Sim s;
    QVERIFY(s.start({"--time-scale", "20", "--no-noise", "--truth", truth}));
    QCOMPARE(s.ask("ssd", "SetPresetType", preset), QString("Ok:"));
    QCOMPARE(s.ask("ssd", "SetPresetValue", "2"), QString("Ok:"));
    QCOMPARE(s.ask("ssd", "SetROIs", rois(19, 0, 2047)), QString("Ok:"));
    QCOMPARE(s.ask("ssd", "RunStart"), QString("Ok:"));
    QVERIFY(s.idle("ssd"));
    const QStringList stat = s.ask("ssd", "GetStatistics").split(' ');
    const QStringList values = s.ask("ssd", "GetValues").split(' ');
    QCOMPARE(stat.size(), 140);
    QCOMPARE(values.size(), 1 + 4 * 19);
    double roiSum = 0;
    for (int c = 0; c < 19; c++) {
        const double real = stat[7 * c].toDouble(), live = stat[7 * c + 1].toDouble();
        const double icr = stat[7 * c + 2].toDouble(), ocr = stat[7 * c + 3].toDouble();
        const double in = stat[7 * c + 4].toDouble(), out = stat[7 * c + 5].toDouble();
        QCOMPARE(preset == "REAL" ? real : live, 2.0);
        QVERIFY2(icr > 30000 && icr < 60000, qPrintable(stat[7 * c + 2]));
        // Not paralysable, 1 us a event.
        QVERIFY(std::fabs(live / real * (1 + icr * 1e-6) - 1) < 1e-5);
        QVERIFY(std::fabs(icr * real / in - 1) < 1e-5);
        QVERIFY(std::fabs(ocr * real / out - 1) < 1e-5);
        QVERIFY2(std::fabs(out / (in * live / real) - 1) < 2e-3, qPrintable(QString("%1 %2").arg(out).arg(in)));
        QVERIFY(std::fabs(stat[7 * c + 6].toDouble() - 100 * (1 - live / real)) < 1e-3);
        QCOMPARE(values[1 + 19 + c].toDouble(), out);
        QCOMPARE(values[1 + 3 * 19 + c].toDouble(), icr);
        roiSum += values[1 + c].toDouble();
    }
    const double live = stat[1].toDouble(), real = stat[0].toDouble();
    QStringList count, input;
    for (const QString &l : readLines(truth)) {
        const QStringList w = l.split(' ');
        if (w.size() == 5 && w[0] == "ssd")
            count = w;
        if (w.size() == 5 && w[0] == "input" && w[1] == "ssd")
            input = w;
    }
    QCOMPARE(count.size(), 5);
    QCOMPARE(input.size(), 5);
    QCOMPARE(count[3].toDouble(), roiSum);
    QVERIFY(std::fabs(count[2].toDouble() - count[1].toDouble() - real) < 1e-3);
    const double expected = count[4].toDouble(), expectedIn = input[4].toDouble();
    QVERIFY(std::fabs(roiSum / expected - 1) < 1e-3);
    QVERIFY2(std::fabs(expected / (expectedIn * live / real) - 1) < 1e-5,
             qPrintable(QString("%1 %2").arg(expected).arg(expectedIn)));
}

QTEST_MAIN(TestSimCounts)
#include "tst_simcounts.moc"
