// The files a run will write, known at its start: every repetition, the
// counted-up names, the info files, the per-point spectra folders, the
// QXAFS sweeps in both directions and in step-scan form; time-stamped
// names are not known. Of them, those already there: only the run's own
// names count, a link to nothing too, a spectra folder only with spectra
// of the run's detectors, and a file the check folder knows first.
#include "xafs/XafsRunFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// One run's options as a value a test row can carry. The defaults stand for a single step-scan run
// without info files, detectors or a sample part, so a row sets only what differs.
struct Flags
{
    // 0 numbers repetitions in the extension (x.001), 1 before it (x-001.dat), 2 puts a time stamp
    // into the name.
    int ext = 0;
    int repeats = 1;
    // Text in front of the number that counts up; left empty, no number is counted.
    QString marker;
    bool qxafs = false, backward = false, stepForm = false, oldInfo = false, newInfo = false;
    // Detector numbers; with at least one, a "-MCA" folder is expected for each data file.
    QList<int> ssds;
    QString sample;
};
} // namespace
// Lets Flags travel through QVariant in addColumn and QFETCH. The macro specializes a Qt template,
// so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Flags)

class TestXafsRunFiles : public QObject
{
    Q_OBJECT

private slots:
    void paths_data();
    void paths();
    void existing();
    void spectraFolders();
    void knownFile();
};

namespace {
// Carries over every flag but leaves Run::known at its default; knownFile() sets that one itself.
XafsRunFiles::Run runOf(const QString &named, const Flags &f)
{
    XafsRunFiles::Run r;
    r.named = named;
    r.sample = f.sample;
    r.extType = f.ext;
    r.repeats = f.repeats;
    r.countUpMarker = f.marker;
    r.qxafs = f.qxafs;
    r.backward = f.backward;
    r.stepForm = f.stepForm;
    r.oldInfo = f.oldInfo;
    r.newInfo = f.newInfo;
    r.ssds = f.ssds;
    return r;
}

// The folder must be there already, since opening a file creates none. A failed QVERIFY leaves
// only this helper: the test is marked as failed, but its caller goes on.
void touch(const QString &path, const QByteArray &text = "made by hand\n")
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}
} // namespace

// One Flags object is changed from row to row, and each row stores a copy of its state at that
// moment. A row therefore inherits all that was set since the last `f = Flags()`, and moving rows
// changes what they test.
void TestXafsRunFiles::paths_data()
{
    QTest::addColumn<QString>("named");
    QTest::addColumn<Flags>("flags");
    QTest::addColumn<QStringList>("names");
    Flags f;
    f.newInfo = true;
    QTest::newRow("one run") << "x.dat" << f << QStringList{"x.dat", "x.info"};
    f.repeats = 3;
    // The first repetition keeps .dat and its info file replaces that ending; later ones append
    // .info to the whole name, as in x.001.info.
    QTest::newRow("repetitions, .dat/num") << "x.dat" << f
        << QStringList{"x.dat", "x.info", "x.001", "x.001.info", "x.002", "x.002.info"};
    f.repeats = 2;
    f.ext = 1;
    // Here the first repetition is numbered too, from 000, and the info file takes the place of
    // .dat.
    QTest::newRow("repetitions, -num.dat") << "x" << f
        << QStringList{"x-000.dat", "x-000.info", "x-001.dat", "x-001.info"};
    f.ext = 2;
    // Two repetitions are still set here, so no name can be told beforehand, nor that of an info
    // file.
    QTest::newRow("time-stamped repetitions") << "x.dat" << f << QStringList{};
    f.repeats = 1;
    // With a single repetition the time stamp does not come into play and the plain name is
    // expected.
    QTest::newRow("time-stamped, one run") << "x.dat" << f << QStringList{"x.dat", "x.info"};
    f = Flags();
    f.sample = "_002";
    f.newInfo = true;
    QTest::newRow("a sample's part") << "x.dat" << f << QStringList{"x_002.dat", "x_002.info"};
    f = Flags();
    f.oldInfo = true;
    f.repeats = 2;
    // The old format has one info file for the whole run, the new one an info file for each
    // repetition.
    QTest::newRow("old-format info, once") << "x.dat" << f << QStringList{"x.dat", "x.info", "x.001"};
    f = Flags();
    f.marker = "No";
    f.repeats = 3;
    // The number keeps its width of four digits while it counts, 0009 to 0010, and the
    // repetition's ending goes on beside it.
    QTest::newRow("counted up for each repetition") << "x-No0009.dat" << f
        << QStringList{"x-No0009.dat", "x-No0010.001", "x-No0011.002"};
    f = Flags();
    f.ssds = {0};
    f.repeats = 2;
    QTest::newRow("per-point spectra") << "x.dat" << f
        << QStringList{"x.dat", "x.dat-MCA", "x.001", "x.001-MCA"};
    f.oldInfo = true;
    f.marker = "No";
    // Detector 0 and two repetitions are still set from the row above. Counting up now gives an
    // info file per name, with .001 replaced: x-No2.info.
    QTest::newRow("old-format info of each counted-up name with detectors") << "x-No1.dat" << f
        << QStringList{"x-No1.dat", "x-No1.dat-MCA", "x-No1.info", "x-No2.001", "x-No2.001-MCA",
                       "x-No2.info"};
    f = Flags();
    f.qxafs = true;
    f.newInfo = true;
    QTest::newRow("QXAFS, one sweep") << "q.dat" << f << QStringList{"q-f.dat", "q-f.info"};
    f.repeats = 2;
    f.backward = true;
    f.stepForm = true;
    // Two repetitions by two directions by three files (data, info, step-scan form) give 12 names.
    // Forward comes before backward within a repetition, and the ending has four digits instead of
    // three.
    QTest::newRow("QXAFS, both ways in step-scan form too") << "q.dat" << f
        << QStringList{"q-f.dat", "q-f.info", "q-f-S.dat", "q-b.dat", "q-b.info", "q-b-S.dat",
                       "q-f.0001", "q-f.0001.info", "q-f-S.0001", "q-b.0001", "q-b.0001.info",
                       "q-b-S.0001"};
    f = Flags();
    f.qxafs = true;
    f.oldInfo = true;
    f.repeats = 2;
    f.ext = 1;
    // The old format adds the base file q.dat ahead of the sweeps, but no q.info is expected.
    QTest::newRow("QXAFS base file, -num.dat") << "q.dat" << f
        << QStringList{"q.dat", "q-f-0000.dat", "q-f-0001.dat"};
    f.ext = 2;
    QTest::newRow("QXAFS time-stamped") << "q.dat" << f << QStringList{"q.dat"};
    f = Flags();
    f.qxafs = true;
    f.backward = true;
    f.repeats = 2;
    f.marker = "No";
    // The number goes up with each sweep and the ending with each repetition: No1 and No2 belong
    // to the first, No3 and No4 to the second.
    QTest::newRow("QXAFS counted up for each sweep") << "q-No1.dat" << f
        << QStringList{"q-No1-f.dat", "q-No2-b.dat", "q-No3-f.0001", "q-No4-b.0001"};
}

void TestXafsRunFiles::paths()
{
    QFETCH(QString, named);
    QFETCH(Flags, flags);
    QFETCH(QStringList, names);
    QStringList got;
    QList<bool> spectra;
    XafsRunFiles::paths(runOf("/data/run/" + named, flags), [&](const QString &p, bool s) {
        got << p;
        spectra << s;
        return true;
    });
    QStringList expected;
    for (const QString &n : names)
        expected << "/data/run/" + n;
    // Compares the order too, which existing() relies on when it names the first files found.
    QCOMPARE(got, expected);
    // The flag passed with each path must be true for spectra folders and for nothing else.
    for (int i = 0; i < got.size(); i++)
        QCOMPARE(spectra[i], got[i].endsWith("-MCA"));
}

// Five repetitions, all there with others of the same beginning: the
// run's five counted, the first three named in the run's order.
void TestXafsRunFiles::existing()
{
    QTemporaryDir d;
    const QDir dir(d.path());
    // Made out of order, so the order of creation cannot pass for the run's. x.notes and x.dat.bak
    // share the beginning and y.002 the ending, yet none is a name of the run.
    for (const QString &n : {"x.004", "x.001", "x.dat", "x.003", "x.notes", "x.dat.bak", "y.002"})
        touch(dir.filePath(n));
    // The target is never created. QFile::exists() follows links and would report x.002 as absent,
    // so this entry shows that the link itself is counted.
    QVERIFY(QFile::link(dir.filePath("nothing"), dir.filePath("x.002")));
    Flags f;
    f.repeats = 5;
    const XafsRunFiles::Found found = XafsRunFiles::existing(runOf(dir.filePath("x.dat"), f));
    QCOMPARE(found.count, 5);
    QCOMPARE(found.listed,
             QStringList({dir.filePath("x.dat"), dir.filePath("x.001"), dir.filePath("x.002")}));
    // With one repetition only x.dat belongs to the run; the numbered files still there must not
    // count.
    f.repeats = 1;
    QCOMPARE(XafsRunFiles::existing(runOf(dir.filePath("x.dat"), f)).count, 1);
    QCOMPARE(XafsRunFiles::existing(runOf(dir.filePath("z.dat"), f)).count, 0);
    // With a counted-up name only the beginning before the number is shared.
    for (const QString &n : {"s-No08.dat", "s-No10.001", "s-No7.002"})
        touch(dir.filePath(n));
    // The run's names are now s-No08.dat, s-No09.001 and s-No10.002. Of the files there only the
    // first fits: s-No10.001 has the right number with the wrong ending.
    f.repeats = 3;
    f.marker = "No";
    const XafsRunFiles::Found up = XafsRunFiles::existing(runOf(dir.filePath("s-No08.dat"), f));
    QCOMPARE(up.count, 1);
    QCOMPARE(up.listed, QStringList{dir.filePath("s-No08.dat")});
    touch(dir.filePath("s-No09.001"));
    QCOMPARE(XafsRunFiles::existing(runOf(dir.filePath("s-No08.dat"), f)).count, 2);
}

// A spectra folder counts when it holds a spectrum of the run's
// detectors; there, it is one the run writes into.
void TestXafsRunFiles::spectraFolders()
{
    QTemporaryDir d;
    const QDir dir(d.path());
    QVERIFY(dir.mkpath("x.dat-MCA"));
    // The number in brackets is the detector: this spectrum is not the run's with detector 0
    // alone, but is once detector 1 joins.
    touch(dir.filePath("x.dat-MCA/0003(1)"));
    touch(dir.filePath("x.dat-MCA/notes"));
    Flags f;
    f.ssds = {0};
    XafsRunFiles::Found found = XafsRunFiles::existing(runOf(dir.filePath("x.dat"), f));
    QCOMPARE(found.count, 0);
    // The folder is reported as one the run writes into, although it does not count as an existing
    // file.
    QCOMPARE(found.folders, QStringList{dir.filePath("x.dat-MCA")});
    f.ssds = {0, 1};
    found = XafsRunFiles::existing(runOf(dir.filePath("x.dat"), f));
    QCOMPARE(found.count, 1);
    QCOMPARE(found.listed, QStringList{dir.filePath("x.dat-MCA")});
    f.ssds.clear();
    QCOMPARE(XafsRunFiles::existing(runOf(dir.filePath("x.dat"), f)).folders, QStringList{});
}

// Known to the check folder: first, there or not, and counted once.
void TestXafsRunFiles::knownFile()
{
    QTemporaryDir d;
    const QDir dir(d.path());
    touch(dir.filePath("k.001"));
    Flags f;
    f.repeats = 2;
    XafsRunFiles::Run r = runOf(dir.filePath("k.dat"), f);
    // Not on disk yet, so the count of 2 below is made up of this name and k.001.
    r.known = dir.filePath("k.dat");
    XafsRunFiles::Found found = XafsRunFiles::existing(r);
    QCOMPARE(found.listed, QStringList({dir.filePath("k.dat"), dir.filePath("k.001")}));
    QCOMPARE(found.count, 2);
    // Now k.dat is both the known file and a name of the run found on disk; counted twice, it
    // would give 3.
    touch(dir.filePath("k.dat"));
    found = XafsRunFiles::existing(r);
    QCOMPARE(found.listed, QStringList({dir.filePath("k.dat"), dir.filePath("k.001")}));
    QCOMPARE(found.count, 2);
}

QTEST_MAIN(TestXafsRunFiles)
#include "tst_xafsrunfiles.moc"
