// Dead-time corrected copies of an SSD data file as the run writes it:
// each correction type against values worked out by hand, the "-dtc"
// names, the copy kept by hand but replaced after a run, raw counts where
// the correction has no number, the panels the Measurement page selects,
// and one summary line per file.
#include "datafiles/DataTypeTables.h"
#include "mainwindow/MainWindow.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/SetUpSFluo.h"
#include "support/LiveWindow.h"
#include "support/TextFiles.h"
#include "support/WindowWorkDir.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QtTest>

#include <QDir>
#include <QStatusBar>

#include <csignal>
#include <cstring>
#include <memory>
#include <sys/resource.h>

namespace {
QByteArray fileText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The fixture of the data-file tests: one SSD of three channels, two rows.
QString copyFixture(const QString &dir, const QString &name)
{
    const QString to = dir + "/" + name;
    QFile::remove(to);
    QFile::copy(QString(VELMAR_TEST_DIR) + "/expected/window-ssd.dat", to);
    QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return to;
}

QStringList dataRow(const QString &path, int k)
{
    const QStringList lines = QString::fromUtf8(fileText(path)).split('\n');
    const int off = int(lines.indexOf(QRegularExpression("^    Offset.*")));
    return off < 0 ? QStringList() : lines.value(off + 1 + k).split(' ', Qt::SkipEmptyParts);
}
} // namespace

class TestDTCorrect : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void types_data();
    void types();
    void keptByHandReplacedAfterRun();
    void selectedPanels_data();
    void selectedPanels();
    void unreadable();
    void refused_data();
    void refused();
    void fullDiskKeepsEarlierCopy();

private:
    QStringList logLines();
    void setType(int t, SetUpSFluo *p = nullptr);
    std::unique_ptr<WindowWorkDir> tmp;
    QTemporaryDir *config = nullptr;
    std::unique_ptr<MainWindow> mw;
    SetUpSFluo *panel = nullptr;
    SetUpSFluo *panel7 = nullptr;
};

void TestDTCorrect::initTestCase()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    config = new QTemporaryDir;
    qputenv("XDG_CONFIG_HOME", config->path().toLocal8Bit());
    tmp = std::make_unique<WindowWorkDir>();
    SetupDataTypeTables();
    // A second detector of 7 channels after the built-in one of 19.
    QVERIFY(writeBuiltInDefWith(
        "SENSOR SSD  S031 GENERAL \"SSD7\" ssd7 \"\" cnt YES S031 \\\n"
        "       7 1024 20.0 DType7Ch KeV2MCApix.txt 7SDDLowLimits.txt SSDPreAMPGains.txt YES YES\n"));
    mw = std::make_unique<MainWindow>("Velmar", tmp->path(), false);
    QCOMPARE(mw->SetUpSFluos.size(), 2);
    QVERIFY(mw->SFluoUseButtons.size() >= 2);
    panel = mw->SetUpSFluos[0];
    panel7 = mw->SetUpSFluos[1];
    // Channel 2's dead time is beyond its input rate: no number.
    panel->dtParams = {{1e-4, 5e-5}, {1e-4, 5e-5}, {0.01, 0}};
    panel7->dtParams = {{2e-4, 0}, {2e-4, 0}, {2e-4, 0}};
    setType(4, panel7);
}

// The measurement uses the first detector only.
void TestDTCorrect::init()
{
    mw->SFluoUseButtons[0]->setChecked(true);
    mw->SFluoUseButtons[1]->setChecked(false);
}

void TestDTCorrect::cleanupTestCase()
{
    mw.reset();
    tmp.reset();
    delete config;
}

QStringList TestDTCorrect::logLines()
{
    mw->flushLogPage();
    return mw->LogMsgs->toPlainText().split('\n');
}

void TestDTCorrect::setType(int t, SetUpSFluo *p)
{
    if (!p)
        p = panel;
    QRadioButton *b[] = {p->CrType1, p->CrType2, p->CrType3, p->CrType4};
    for (QRadioButton *r : b)
        r->setAutoExclusive(false);
    for (int i = 0; i < 4; i++)
        b[i]->setChecked(i + 1 == t);
    for (QRadioButton *r : b)
        r->setAutoExclusive(true);
}

void TestDTCorrect::types_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("row0");
    QTest::addColumn<QStringList>("row1");
    // h = 1e-4, l = 5e-5; rates 500 and 501 per s over 2 s.
    QTest::newRow("type 1") << 1 << QStringList{"1079.62", "1089.51"} << QStringList{"1080.7", "1090.59"};
    QTest::newRow("type 2") << 2 << QStringList{"1078.95", "1088.83"} << QStringList{"1080.03", "1089.9"};
    QTest::newRow("type 3") << 3 << QStringList{"1081.08", "1090.99"} << QStringList{"1082.16", "1092.07"};
    QTest::newRow("type 4") << 4 << QStringList{"1082.8", "1092.73"} << QStringList{"1083.88", "1093.81"};
}

void TestDTCorrect::types()
{
    QFETCH(int, type);
    QFETCH(QStringList, row0);
    QFETCH(QStringList, row1);
    setType(type);
    const QString in = copyFixture(tmp->path(), "Cu001.dat");
    const QString out = tmp->filePath(QString("Cu001-dtc%1.dat").arg(type));
    QFile::remove(out);
    const QString summary = QString("Dead-time correction of [Cu001.dat] into [Cu001-dtc%1.dat] by %2 (type %1): "
                                    "no correction was done for 2 of 6 count values.")
                                .arg(type)
                                .arg(panel->SFluo()->Name);
    const int before = int(logLines().filter(summary).size());
    mw->DTCorrectAFile(in, true);
    QVERIFY(QFile::exists(out));
    const QStringList r0 = dataRow(out, 0), r1 = dataRow(out, 1);
    QCOMPARE(r0.mid(3, 2), row0);
    QCOMPARE(r1.mid(3, 2), row1);
    // No number for channel 2: its raw counts; the rest copied.
    QCOMPARE(r0.value(5), QString("1018"));
    QCOMPARE(r0.mid(6), QStringList({"5000", "1000", "1002", "1004", "0", "757"}));
    // The header is copied line by line; rows are fields of width 9.
    const QStringList inLines = QString::fromUtf8(fileText(in)).split('\n');
    const QStringList outLines = QString::fromUtf8(fileText(out)).split('\n');
    QCOMPARE(outLines.mid(0, 15), inLines.mid(0, 15));
    QCOMPARE(outLines.value(15).size(), 12 * 10);
    // One line for the file, naming the panel and type taken.
    QCOMPARE(int(logLines().filter(summary).size()), before + 1);
    QCOMPARE(int(logLines().filter(QRegularExpression("no correction was done$")).size()), 0);
}

void TestDTCorrect::keptByHandReplacedAfterRun()
{
    setType(2);
    const QString in = copyFixture(tmp->path(), "Fe002.dat");
    const QString out = tmp->filePath("Fe002-dtc2.dat");
    writeFile(out, {"kept"});
    mw->DTCorrectionFilesSelected({in});
    QCOMPARE(mw->SelectedDTCorrectionFiles->text(), in);
    QCOMPARE(fileText(out), QByteArray("kept\n"));
    QVERIFY(logLines().filter("The output file [Fe002-dtc2] for dead-time-correction already exists.").size() == 1);
    mw->ExecDTCorrection();
    QCOMPARE(fileText(out), QByteArray("kept\n"));
    // The run's own correction replaces it.
    mw->DTCorrectAFile(in, false);
    QCOMPARE(dataRow(out, 0).value(3), QString("1078.95"));

    // A name without a suffix ends with the digits and a dot.
    const QString bare = copyFixture(tmp->path(), "Zn003");
    mw->DTCorrectAFile(bare, true);
    QVERIFY(QFile::exists(tmp->filePath("Zn003-dtc2.")));
}

void TestDTCorrect::selectedPanels_data()
{
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("second");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QStringList>("counts"); // the first row's three count columns
    // The second detector alone corrects the file's channels as its own
    // (type 4, h = 2e-4, l = 0); both: the first one's channels come first.
    QTest::newRow("second only") << false << true << "4" << QStringList{"1127.02", "1137.49", "1147.97"};
    QTest::newRow("both") << true << true << "24" << QStringList{"1078.95", "1088.83", "1018"};
    QTest::newRow("none") << false << false << "" << QStringList{"1000", "1009", "1018"};
}

void TestDTCorrect::selectedPanels()
{
    QFETCH(bool, first);
    QFETCH(bool, second);
    QFETCH(QString, digits);
    QFETCH(QStringList, counts);
    setType(2);
    mw->SFluoUseButtons[0]->setChecked(first);
    mw->SFluoUseButtons[1]->setChecked(second);
    const QString in = copyFixture(tmp->path(), "Ni004.dat");
    const QString out = tmp->filePath(QString("Ni004-dtc%1.dat").arg(digits));
    QFile::remove(out);
    mw->DTCorrectAFile(in, true);
    QCOMPARE(dataRow(out, 0).mid(3, 3), counts);
    QStringList by;
    if (first)
        by << QString("%1 (type 2)").arg(panel->SFluo()->Name);
    if (second)
        by << QString("%1 (type 4)").arg(panel7->SFluo()->Name);
    const QString line = QString("Dead-time correction of [Ni004.dat] into [Ni004-dtc%1.dat] by %2: ")
                             .arg(digits, by.isEmpty() ? QString("no detector panel") : by.join(", "));
    QVERIFY2(logLines().filter(line).size() >= 1, qPrintable(line));
}

void TestDTCorrect::unreadable()
{
    mw->DTCorrectAFile(tmp->filePath("None.dat"), true);
    QVERIFY(logLines().filter("Can't open input file [None] for dead-time-correction.").size() == 1);
}

// Nothing to correct: no copy at all, and the user is told why.
void TestDTCorrect::refused_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("params");
    QTest::addColumn<QString>("why");
    QTest::newRow("transmission file") << "window-transmission.dat" << true
                                       << "[Tr005.dat] has no detector columns to correct for dead time; "
                                          "nothing is written.";
    // The built-in beamline names no dead-time parameter file.
    QTest::newRow("no dead-time parameters") << "window-ssd.dat" << false
                                             << "[Tr005.dat] is not corrected for dead time: %1 has no "
                                                "dead-time parameters; nothing is written.";
}

void TestDTCorrect::refused()
{
    QFETCH(QString, fixture);
    QFETCH(bool, params);
    QFETCH(QString, why);
    setType(2);
    const auto kept = panel->dtParams;
    if (!params)
        panel->dtParams.clear();
    const QString in = tmp->filePath("Tr005.dat");
    QFile::remove(in);
    QVERIFY(QFile::copy(QString(VELMAR_TEST_DIR) + "/expected/" + fixture, in));
    const QStringList before = QDir(tmp->path()).entryList(QDir::Files);
    mw->DTCorrectAFile(in, true);
    mw->DTCorrectAFile(in, false);
    panel->dtParams = kept;
    if (why.contains("%1"))
        why = why.arg(panel->SFluo()->Name);
    QCOMPARE(QDir(tmp->path()).entryList(QDir::Files), before);
    QCOMPARE(mw->statusBar()->currentMessage(), why);
    QCOMPARE(logLines().filter(why).size(), 2);
    QCOMPARE(logLines().filter("Dead-time correction of [Tr005.dat]").size(), 0);
}

// A copy that cannot be written whole (the file size limit stands for a
// full disk) leaves the earlier copy byte for byte and says why.
void TestDTCorrect::fullDiskKeepsEarlierCopy()
{
    setType(2);
    QStringList lines = QString::fromUtf8(fileText(QString(VELMAR_TEST_DIR) + "/expected/window-ssd.dat"))
                            .split('\n', Qt::SkipEmptyParts);
    const QString row = lines.last();
    for (int i = 0; i < 3000; i++)
        lines << row;
    const QString in = tmp->filePath("Big006.dat");
    writeFile(in, lines);
    QVERIFY(QFileInfo(in).size() > 300000);
    const QString out = tmp->filePath("Big006-dtc2.dat");
    QFile::remove(out);
    mw->DTCorrectAFile(in, false);
    const QByteArray good = fileText(out);
    QVERIFY(good.size() > 300000);
    QCOMPARE(dataRow(out, 0).value(3), QString("1078.95"));
    const QStringList files = QDir(tmp->path()).entryList(QDir::Files);

    // Other parameters, so that a whole copy would differ.
    const auto kept = panel->dtParams;
    panel->dtParams[0].first *= 2;
    rlimit old {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 65536;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    mw->DTCorrectAFile(in, false);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    panel->dtParams = kept;

    QCOMPARE(fileText(out), good);
    QCOMPARE(QDir(tmp->path()).entryList(QDir::Files), files);
    const QString told = QString("The dead-time corrected copy [%1] of [Big006.dat] could not be written (%2); "
                                 "an earlier copy is kept as it was.")
                             .arg(out, QString::fromLocal8Bit(std::strerror(EFBIG)));
    QCOMPARE(mw->statusBar()->currentMessage(), told);
    QCOMPARE(logLines().filter(told).size(), 1);
    QCOMPARE(logLines().filter("Dead-time correction of [Big006.dat]").size(), 1);
}

QTEST_MAIN(TestDTCorrect)
#include "tst_dtcorrect.moc"
