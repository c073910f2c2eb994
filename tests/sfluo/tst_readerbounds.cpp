// Every file the detector code reads: a pipe, or a file larger than its
// reader's bound, is refused at once with a message that names the file
// and the reason; a huge last line without a line end is cut, and what
// comes before it is still read.
#include "core/PipeFile.h"
#include "core/SmallTextFile.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/FluoDBase.h"
#include "sfluo/KeV2Pix.h"
#include "sfluo/RoiSetup.h"
#include "sfluo/SetUpSFluo.h"
#include "sfluo/aMCASet.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const QString Tips[2][2] = {{"a", "b"}, {"c", "d"}};

// A panel of three channels without a server.
struct Panel
{
    // The sizes are set before the calibration table is read for the same 2048 pixels and three
    // channels, and the line database is handed over before setupPanel. With a null server nothing
    // is sent, so the readers can only be judged by their messages and by the panel's state.
    Panel()
    {
        AUnitSFluo &u = *p.SFluo();
        u.Uid = "S021";
        u.Name = "SSD";
        u.setSSDChs(3);
        u.setMCALength(2048);
        p.k2p->MakeUpAB(2048, 3, 2, VELMAR_TEST_DIR "/calibration/three-scales.txt");
        p.setFDBase(&lines);
        p.setupPanel(nullptr, Tips);
    }
    // Declared ahead of the panel so that it is destroyed after it; the panel is given its
    // address.
    FluoDBase lines;
    SetUpSFluo p;
};

// Gets a valid MCA file by saving a small set of two channels with four pixels each. Counts are 10
// * c + j, so the last pixel of channel 1 holds 13, the value readWith looks for. A failed save or
// open gives an empty array, which refusedOrCut rejects before it starts.
QByteArray mcaText()
{
    aMCASet s;
    s.setSize(4, 2);
    for (int c = 0; c < 2; c++) {
        s.channel(c).ensure();
        for (int j = 0; j < 4; j++) {
            s.channel(c).energy[j] = 0.01 * j;
            s.channel(c).counts[j] = quint32(10 * c + j);
        }
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("x.mca");
    QFile f(path);
    if (!s.save(path, "", "S021", true) || !f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// What a reader made of a file: every text it told, and whether the
// file's usable part was taken.
struct Outcome
{
    QStringList told;
    bool applied = false;
};

// Runs the one reader that the name selects. Each check of applied looks for something the row's
// content gives and the defaults do not; a name that matches no branch leaves it false.
Outcome readWith(const QString &reader, const QString &path)
{
    Outcome o;
    // The lambdas write into o by reference, which holds because o is declared before every sender
    // and so outlives them.
    const auto listen = [&o](auto *from, auto signal) {
        QObject::connect(from, signal, from, [&o](const QString &m) { o.told << m; });
    };
    if (reader == "MCA file") {
        aMCASet s;
        o.applied = s.load(path) && s.valid && s.channel(1).counts[3] == 13u;
        o.told << s.lastError;
    } else if (reader == "calibration table") {
        KeV2Pix k;
        k.MakeUpAB(4096, 3, 2, path);
        // File name and reason go into one text because the test looks for both in the same
        // message.
        o.told << k.failedFile() + " " + k.failedReason();
        // The table puts 10 keV at pixel 2000, which is 200 pixels per keV, so 5 keV lands on
        // 1000.
        o.applied = k.keV2pix(0, 5.0) == 1000; // 500 without the table
    } else if (reader == "ROI set-up file") {
        RoiSetup r;
        listen(&r, &RoiSetup::LogMsg);
        r.loadSetupFromFile(path);
        // Mn up to but not including Ni gives three rules: Mn, Fe and Co.
        o.applied = r.rules().size() == 3;
    } else {
        Panel t;
        listen(&t.p, &SetUpSFluo::LogMsg);
        // This signal carries a second argument, so it cannot go through listen.
        QObject::connect(&t.p, &SetUpSFluo::ShowMessage, &t.p, [&o](const QString &m, int) { o.told << m; });
        if (reader == "ROI file") {
            t.p.loadROI(path);
            o.applied = t.p.SFluo()->ROIStart.value(1) == "5";
        } else if (reader == "dead-time file") {
            t.p.selectedDTParamFile(path);
            o.applied = t.p.dtParams.size() == 3;
        } else if (reader == "lower-limit table") {
            t.p.LowLimitFile = path;
            t.p.ReadLowerLimitSetting();
            // The panel has three channels, so a message about channel 9 proves that the row ahead
            // of the huge line was reached. The gain table is checked the same way.
            o.applied = !o.told.filter("of channel [9]").isEmpty();
        } else if (reader == "gain table") {
            t.p.PreAMPGainFile = path;
            t.p.setPreAMPGains();
            o.applied = !o.told.filter("of channel [9]").isEmpty();
        } else if (reader == "MCA file conversion") {
            const QFileInfo in(path);
            t.p.ConvertAMCAFile(path);
            QFile out(in.dir().filePath("Conv_" + in.fileName()));
            o.applied = out.open(QIODevice::ReadOnly) && out.readAll().contains("\n3\t");
        }
    }
    return o;
}

} // namespace

class TestReaderBounds : public QObject
{
    Q_OBJECT

private slots:
    void refusedOrCut_data();
    void refusedOrCut();
};

void TestReaderBounds::refusedOrCut_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("kind"); // "pipe", "too large", "huge line"
    QTest::addColumn<QByteArray>("content"); // what the reader takes from it
    QTest::addColumn<qint64>("bound");
    const struct
    {
        const char *reader;
        QByteArray content;
        qint64 bound;
    } readers[] = {
        {"ROI file", "# Device Id : S021\n1 5 50 0 0\n", SmallTextFile::MaxBytes},
        {"dead-time file", "ICR0 1.2 1.3 1.4\nS025 0.4 0.5 0.6\n", SmallTextFile::MaxBytes},
        {"lower-limit table", "# eV\n9 120\n", SmallTextFile::MaxBytes},
        {"gain table", "# gain\n9 0.6\n", SmallTextFile::MaxBytes},
        {"ROI set-up file", "ROI Mn Ni K -0.3 0.4\n", SmallTextFile::MaxBytes},
        {"calibration table", "10 2000 2000 2000\n20 4000 4000 4000\n30 6000 6000 6000\n",
         SmallTextFile::MaxBytes},
        {"MCA file", mcaText(), aMCASet::MaxFileBytes},
        {"MCA file conversion", mcaText(), aMCASet::MaxFileBytes},
    };
    // Eight readers times three kinds make 24 rows.
    for (const auto &r : readers)
        for (const char *kind : {"pipe", "too large", "huge line"})
            QTest::newRow(qPrintable(QString("%1, %2").arg(r.reader, kind)))
                << QString(r.reader) << QString(kind) << r.content << r.bound;
}

void TestReaderBounds::refusedOrCut()
{
    QFETCH(QString, reader);
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(qint64, bound);
    QVERIFY(!content.isEmpty());
    QTemporaryDir dir;
    const QString path = dir.filePath("file.txt");
    // Held at function scope so that the pipe still exists while the reader runs.
    std::unique_ptr<PipeFile> pipe;
    QString why;
    if (kind == "pipe") {
        pipe = std::make_unique<PipeFile>(path);
        QVERIFY(pipe->made);
        why = "it is not a plain file";
    } else if (kind == "too large") {
        // One byte past the bound is the smallest size that must be refused.
        QVERIFY(writeSparse(path, content, bound + 1));
        why = QString("it is larger than %1 bytes").arg(bound);
    } else {
        // The tail is 4194304 bytes without a line end. The file must stay within each reader's
        // bound, or it would be refused instead of cut.
        QVERIFY(writeSparse(path, content + QByteArray(4 << 20, 'x'), content.size() + (4 << 20)));
    }
    QElapsedTimer t;
    t.start();
    const Outcome o = readWith(reader, path);
    // Opening or reading a pipe can wait for a writer, and a large file takes time to read; a
    // refusal must need neither.
    QVERIFY2(t.elapsed() < 3000, qPrintable(QString::number(t.elapsed())));
    if (why.isEmpty()) {
        QVERIFY(o.applied);
        // Other messages are allowed here, such as the one about channel 9; only a text that has
        // both the path and a refusal phrase fails the row.
        QVERIFY2(o.told.filter(path).filter(QRegularExpression("not a plain|larger than|Can")).isEmpty(),
                 qPrintable(o.told.join('\n')));
        return;
    }
    QVERIFY(!o.applied);
    // The two filters are chained, so one single text must name the file and give the reason.
    QVERIFY2(!o.told.filter(path).filter(why).isEmpty(), qPrintable(o.told.join('\n')));
    // A refused conversion must not leave an output file behind.
    QVERIFY(!QFile::exists(dir.filePath("Conv_file.txt")));
}

// The panel is made of widgets, so the test needs a full application object.
QTEST_MAIN(TestReaderBounds)
#include "tst_readerbounds.moc"
