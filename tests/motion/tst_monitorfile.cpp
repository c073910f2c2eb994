// The monitor data file, byte for byte: the head, the date and the
// sensors' lines, record rows with and without the ring current; the rows
// of a saved view, oldest first, and only the newest samples once the
// view's ring has run over; a detector's channel line.
#include "datafiles/DataTypeTables.h"
#include "datafiles/MonInfo.h"
#include "motion/MonitorDataFile.h"
#include "support/ExpectedFiles.h"
#include "support/TestUnits.h"
#include "units/ASensor.h"
#include "views/TYView.h"

#include <QTextStream>
#include <QtTest>

#include <memory>

// Qt Test runs initTestCase first, so the info it fills is ready for recordFile; the other two
// tests build their own input and don't use it.
class TestMonitorFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void recordFile();
    void savedViewKeepsTheNewestSamples();
    void detectorLine();

private:
    // These own the sensors. info is filled from their get() pointers, so they must outlive it;
    // declared first, they are destroyed after it.
    std::unique_ptr<ASensor> i0, fluo;
    MonInfo info;
};

void TestMonitorFile::initTestCase()
{
    SetupDataTypeTables();
    i0 = namedSensor("S000", "I0", "cnt");
    fluo = namedSensor("S002", "Fluo Counter", "cnt");
    // Sensors, Names and MetricUnits run in parallel: index 0 is I0, index 1 the fluorescence
    // counter.
    info.Sensors = {i0.get(), fluo.get()};
    info.Names = {"I0", "Fluo Counter"};
    info.MetricUnits = {"cnt", "cnt"};
    info.MeasTime = 0.1;
    info.valid = true;
}

void TestMonitorFile::recordFile()
{
    QString text;
    QTextStream out(&text);
    // A fixed time, since the result is compared with a stored file.
    const QDateTime when(QDate(2026, 12, 31), QTime(21, 5, 9));
    MonitorDataFile::writeHead(out, info, when);
    const double a[2] = {123456.0, 0.5};
    const double b[2] = {-1.25, 98765432.123456789};
    out << MonitorDataFile::recordRow(0, a, 2, nullptr, when);
    const QString ring = "449.96";
    out << MonitorDataFile::recordRow(1234567, b, 2, &ring, when.addSecs(1));
    out.flush();
    compareWithExpected("monitor_record.dat", text.toUtf8());
}

void TestMonitorFile::savedViewKeepsTheNewestSamples()
{
    auto view = std::make_unique<TYView>();
    view->SetLines(2);
    const int extra = 5;
    // Five points more than the ring holds push out k = 0 to 4, leaving k = 5 as the oldest.
    for (int k = 0; k < TYView::RingSize + extra; k++) {
        const double v[2] = {double(k), 2.0 * k};
        view->NewPoint(k * 10, v, 2);
    }
    QString text;
    QTextStream out(&text);
    MonitorDataFile::writeSamples(out, *view);
    out.flush();
    // Skipping empty parts keeps a final newline from counting as a row.
    const QStringList rows = text.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(rows.size(), int(TYView::RingSize));
    // k = 5 was stored at time 50, written as 50 / 1000 = 0.05, with values 5 and 2 x 5.
    QCOMPARE(rows.first(), QString("0.05\t5\t10"));
    const int last = TYView::RingSize + extra - 1;
    QCOMPARE(rows.last(), QString("%1\t%2\t%3").arg(last * 10 / 1000.0).arg(last).arg(2 * last));
}

void TestMonitorFile::detectorLine()
{
    // Six significant digits: 1234.5678 becomes 1234.57, while 0.001 stays whole.
    QCOMPARE(MonitorDataFile::detectorLine(1500, {1, 2}, {30, 40}, {0, 5}, {1234.5678, 0.001}),
             QString("1500 1 2 30 40 0 5 1234.57 0.001\n"));
}

QTEST_MAIN(TestMonitorFile)
#include "tst_monitorfile.moc"
