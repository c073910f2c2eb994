// The scan data file, byte for byte: one sensor, normalised, with monitor
// sensors; the columns come from the saved scan's own description, and a
// file that cannot be written is reported and left as it was.
#include "datafiles/DataTypeTables.h"
#include "motion/ScanDataFile.h"
#include "motion/ScanInfo.h"
#include "support/ExpectedFiles.h"
#include "units/AMotor.h"
#include "support/TestUnits.h"
#include "units/ASensor.h"
#include "views/XYView.h"

#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <memory>

// Builds scans by hand, with no measurement behind them, and passes a description and a view to
// the writer. The motor and sensors are made once and owned here, because each ScanInfo is given
// plain pointers to them.
class TestScanDataFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void files_data();
    void files();
    void unwritableFileIsReported();

private:
    std::unique_ptr<AMotor> motor;
    std::unique_ptr<ASensor> i0, i1, ring, temp;
};

void TestScanDataFile::initTestCase()
{
    SetupDataTypeTables();
    motor = std::make_unique<AMotor>();
    motor->Uid = "M002";
    motor->Name = "Sample X";
    i0 = namedSensor("S000", "I0", "cnt");
    i1 = namedSensor("S001", "I1", "cnt");
    ring = namedSensor("S015", "R. Cur.", "mA");
    temp = namedSensor("S017", "FP23", "C");
}

void TestScanDataFile::files_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("normalize");
    QTest::addColumn<int>("monitors");
    QTest::newRow("one sensor") << "scan_one_sensor.dat" << false << 0;
    QTest::newRow("normalised") << "scan_normalised.dat" << true << 0;
    QTest::newRow("with monitor sensors") << "scan_monitors.dat" << true << 2;
}

void TestScanDataFile::files()
{
    QFETCH(QString, name);
    QFETCH(bool, normalize);
    QFETCH(int, monitors);
    ScanInfo si;
    si.valid = true;
    si.motor = motor.get();
    si.sensor = i1.get();
    si.sensor0 = i0.get();
    si.normalize = normalize;
    si.origin = 1234567; // kept whole
    si.startText = "-1000";
    si.endText = "1000";
    si.stepText = "100";
    si.useMonitors = monitors > 0;
    const QList<ASensor *> extra = {ring.get(), temp.get()};
    // The three lists run in parallel: index k must mean the same sensor in each.
    for (int k = 0; k < monitors; k++) {
        si.monInfo.Sensors << extra[k];
        si.monInfo.Names << extra[k]->Name;
        si.monInfo.MetricUnits << extra[k]->Unit;
    }
    // The view holds more lines than this scan measured: a stale one from
    // an earlier scan is not saved.
    XYView view;
    // Gives 1, 2 and 4 columns for the three data rows. The view gets five lines below, so at
    // least one stale line is present each time.
    const int columns = 1 + (normalize ? 1 : 0) + monitors;
    // 21 points cover -1000 to 1000 in steps of 100 around the origin, so x runs from 1233567 to
    // 1235567. Each line has its own range of values, which makes a swapped column show up.
    for (int i = 0; i < 21; i++) {
        const double x = 1234567 - 1000 + 100 * i;
        for (int j = 0; j < 5; j++)
            view.NewPoint(j, x, j == 0 ? 1000000 + 12345.678 * i : 100 * j + 0.25 * i);
    }
    QString text;
    QTextStream out(&text);
    // A fixed time keeps the output the same on every run, as a byte comparison needs.
    ScanDataFile::write(out, si, view, QDateTime(QDate(2026, 12, 31), QTime(18, 5, 9)));
    out.flush();
    compareWithExpected(name, text.toUtf8());
    const QStringList lines = text.split('\n');
    // The header grows by one line per monitor sensor, so the line examined moves down with it.
    // With two monitors it is index 20, holding x and four columns, five fields in all.
    QCOMPARE(lines.value(18 + monitors).split('\t').size(), 1 + columns);
}

void TestScanDataFile::unwritableFileIsReported()
{
    QTemporaryDir dir;
    ScanInfo si;
    si.motor = motor.get();
    si.sensor = si.sensor0 = i0.get();
    XYView view;
    QString error;
    // The missing folders are not created: save returns false and fills in the error.
    QVERIFY(!ScanDataFile::save(dir.filePath("no/such/dir/scan.dat"), si, view, QDateTime(), error));
    QVERIFY(!error.isEmpty());
    QVERIFY(ScanDataFile::save(dir.filePath("scan.dat"), si, view, QDateTime(), error));
    // The view has no points, yet the file is not empty.
    QVERIFY(QFileInfo(dir.filePath("scan.dat")).size() > 0);
}

QTEST_MAIN(TestScanDataFile)
#include "tst_scandatafile.moc"
