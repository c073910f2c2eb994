// MCA files read back, both formats and both line ends; spectra resampled
// onto a calibration; a small file-backed map with its header area, its
// points kept in their shape; and the failures that are told.
#include "core/PipeFile.h"
#include "sfluo/aMCAMap.h"
#include "sfluo/aMCASet.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtEndian>
#include <QtTest>

#include <sys/stat.h>

namespace {

void fill(aMCASet &s, int chs, int len, bool emptyRoi, bool bigCounts)
{
    s.setSize(len, chs);
    for (int c = 0; c < chs; c++) {
        aCH &ch = s.channel(c);
        ch.ensure();
        for (int j = 0; j < len; j++) {
            ch.energy[j] = 0.0123456 * (j + 1) + c;
            ch.counts[j] = (bigCounts ? 4000000000u : 0u) + 7 * j + c;
        }
        s.heads.set(c, MCAHead{c, 3 - c, len, 10.25 + c, 9.5, 12345.5});
        s.roiStart[c] = emptyRoi ? QString() : QString::number(1 + c);
        s.roiEnd[c] = emptyRoi ? QString() : "4";
    }
    s.ringCurrent = 449.94;
    s.I0 = 12345.5;
}

void toCrLf(const QString &path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArray b = f.readAll();
    f.close();
    b.replace("\n", "\r\n");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(b);
}

void writeText(const QString &path, const QByteArray &text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

qint64 allocatedBytes(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? qint64(st.st_blocks) * 512 : -1;
}

} // namespace

class TestMCARead : public QObject
{
    Q_OBJECT

private slots:
    void roundTrips_data();
    void roundTrips();
    void oldFormat_data();
    void oldFormat();
    void linesThatDoNotCount();
    void resampling_data();
    void resampling();
    void fileBackedMap();
    void mapPointKeepsItsShape();
    void failuresAreTold();
};

void TestMCARead::roundTrips_data()
{
    QTest::addColumn<QString>("comment");
    QTest::addColumn<bool>("emptyRoi");
    QTest::addColumn<QStringList>("elements");
    QTest::addColumn<bool>("bigCounts");
    QTest::addColumn<bool>("crlf");
    const QStringList els = {"Cu-Ka1 8.04778", "Fe-Ka1 6.40384"};
    QTest::newRow("elements, counts above 2^31") << "measured" << false << els << true << false;
    QTest::newRow("the same with CR LF") << "measured" << false << els << true << true;
    QTest::newRow("empty comment") << "" << false << QStringList() << false << false;
    QTest::newRow("empty ROI texts") << "x" << true << QStringList() << false << false;
    QTest::newRow("empty ROI texts, CR LF") << "x" << true << els << false << true;
}

void TestMCARead::roundTrips()
{
    QFETCH(QString, comment);
    QFETCH(bool, emptyRoi);
    QFETCH(QStringList, elements);
    QFETCH(bool, bigCounts);
    QFETCH(bool, crlf);
    aMCASet s;
    fill(s, 2, 5, emptyRoi, bigCounts);
    s.elements = elements;
    QTemporaryDir dir;
    const QString path = dir.filePath("set.mca");
    QVERIFY(s.save(path, comment, "S021", true));
    if (crlf)
        toCrLf(path);

    aMCASet r;
    QVERIFY2(r.load(path), qPrintable(r.lastError));
    QVERIFY(r.valid && r.filled);
    QCOMPARE(r.length, 5);
    QCOMPARE(r.chs, 2);
    QCOMPARE(r.ringCurrent, 449.94);
    QCOMPARE(r.I0, 12345.5);
    QCOMPARE(r.elements, elements);
    for (int c = 0; c < 2; c++) {
        // The header stays whole, empty ROI texts or not.
        QCOMPARE(r.heads.at(c).ch, qint64(c));
        QCOMPARE(r.heads.at(c).status, qint64(3 - c));
        QCOMPARE(r.heads.at(c).length, qint64(5));
        QCOMPARE(r.heads.at(c).realTime, 10.25 + c);
        QCOMPARE(r.heads.at(c).ICR, 12345.5);
        QCOMPARE(r.roiStart[c], s.roiStart[c]);
        QCOMPARE(r.roiEnd[c], s.roiEnd[c]);
        for (int j = 0; j < 5; j++) {
            QCOMPARE(r.channel(c).counts[j], s.channel(c).counts[j]);
            QCOMPARE(r.channel(c).energy[j], QString::number(s.channel(c).energy[j], 'g', 6).toDouble());
        }
    }
}

void TestMCARead::oldFormat_data()
{
    QTest::addColumn<bool>("crlf");
    QTest::newRow("LF") << false;
    QTest::newRow("CR LF") << true;
}

// The older format: sizes from its channel lines, the ring current and I0.
void TestMCARead::oldFormat()
{
    QFETCH(bool, crlf);
    QTemporaryDir dir;
    const QString path = dir.filePath("old.dat");
    writeText(path, "# Velmar MCA Data\n"
                    "# Ring Current : 400.5\n"
                    "# I0           : 1000\n"
                    "# 0 len 3 a b c\n"
                    "# 1 len 3 a b c\n"
                    "0 0.01 5 0.02 6\n"
                    "1 0.02 7 0.03 8\n"
                    "2 0.03 9 0.04 4294967295\n");
    if (crlf)
        toCrLf(path);
    aMCASet r;
    QVERIFY(r.load(path));
    QVERIFY(r.valid);
    QCOMPARE(r.chs, 2);
    QCOMPARE(r.length, 3);
    QCOMPARE(r.ringCurrent, 400.5);
    QCOMPARE(r.I0, 1000.0);
    QCOMPARE(r.channel(0).counts[1], 7u);
    QCOMPARE(r.channel(1).counts[2], 4294967295u);
    // The row that ends the header is read as the first row.
    QCOMPARE(r.channel(1).energy[0], 0.02);
    QCOMPARE(r.channel(0).counts[0], 5u);

    // Without channel lines: one channel of no pixels.
    writeText(path, "# Velmar MCA Data\n# Ring Current : 1\n0 1 2\n");
    aMCASet none;
    QVERIFY(none.load(path));
    QCOMPARE(none.chs, 1);
    QCOMPARE(none.length, 0);
}

// The first line must carry its format word at index 2; body rows with too
// few fields or a pixel outside the spectrum change nothing.
void TestMCARead::linesThatDoNotCount()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("x.mca");
    aMCASet s;
    fill(s, 1, 4, false, false);
    QVERIFY(s.save(path, "", "", true));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArray text = f.readAll();
    f.close();

    writeText(path, QByteArray(text).replace("# Velmar", "#Velmar"));
    aMCASet bad;
    QVERIFY(!bad.load(path));
    QVERIFY(!bad.valid);
    QCOMPARE(bad.chs, 0);

    // A header line past the line bound is cut; the lines after it count.
    writeText(path, QByteArray(text).replace("# Sensor ID", "# " + QByteArray(3 * aMCASet::MaxLine, 'x')
                                                                + "\n# Sensor ID"));
    aMCASet cut;
    QVERIFY(cut.load(path));
    QCOMPARE(cut.length, 4);
    QCOMPARE(cut.channel(0).counts[3], 21u);

    const QByteArray head = text.left(text.indexOf("\n\n") + 2);
    writeText(path, head + "0\t0.01\t0\n"
                           "1\t0.02\n"
                           "1\t0.02\t7\n"
                           "9\t1\t99\n"
                           "-1\t1\t98\n"
                           "2\t0.03\t14\n"
                           "3\t0.04\t21\n");
    aMCASet r;
    QVERIFY(r.load(path));
    QCOMPARE(r.channel(0).counts[0], 0u);
    QCOMPARE(r.channel(0).counts[1], 7u);
    QCOMPARE(r.channel(0).counts[2], 14u);
    QCOMPARE(r.channel(0).counts[3], 21u);
}

void TestMCARead::resampling_data()
{
    QTest::addColumn<double>("step"); // the stored pixels' width in keV
    QTest::addColumn<double>("shift");
    QTest::addColumn<QVector<quint32>>("stored");
    QTest::addColumn<QVector<quint32>>("result");
    // The new calibration is 0.01 keV a pixel.
    QTest::newRow("same calibration") << 0.01 << 0.0 << QVector<quint32>{5, 15, 25, 35, 45, 55, 65, 75}
                                      << QVector<quint32>{5, 15, 25, 35, 45, 55, 65, 75};
    // As a file holds it: six significant digits.
    QTest::newRow("same calibration, stored digits")
        << 0.01 << 3.2e-6 << QVector<quint32>{4294967295u, 0, 1, 99999, 7, 7, 7, 1}
        << QVector<quint32>{4294967295u, 0, 1, 99999, 7, 7, 7, 1};
    // A quarter of each stored pixel goes to the new one below, the rest
    // to its own; the last quarter lies beyond the new range.
    QTest::newRow("a quarter pixel higher") << 0.01 << 0.0025 << QVector<quint32>{5, 15, 25, 35, 45, 55, 65, 75}
                                            << QVector<quint32>{4, 12, 23, 32, 43, 52, 63, 72};
    // 9.09 counts a pixel: rounded on the running total, none truncated,
    // the 72.7 counts of the range kept.
    QTest::newRow("gain 1.1") << 0.011 << 0.0 << QVector<quint32>{10, 10, 10, 10, 10, 10, 10, 10}
                              << QVector<quint32>{10, 9, 9, 9, 9, 9, 9, 9};
    QTest::newRow("twice the gain") << 0.005 << 0.0 << QVector<quint32>{10, 10, 10, 10, 10, 10, 10, 10}
                                    << QVector<quint32>{15, 20, 20, 20, 5, 0, 0, 0};
    QTest::newRow("stored energies that do not rise")
        << 0.0 << 1.0 << QVector<quint32>{1, 2, 3, 4, 5, 6, 7, 8} << QVector<quint32>{1, 2, 3, 4, 5, 6, 7, 8};
}

void TestMCARead::resampling()
{
    QFETCH(double, step);
    QFETCH(double, shift);
    QFETCH(QVector<quint32>, stored);
    QFETCH(QVector<quint32>, result);
    aMCASet s;
    s.setSize(8, 1);
    s.channel(0).ensure();
    for (int j = 0; j < 8; j++) {
        s.channel(0).energy[j] = step * j + shift;
        s.channel(0).counts[j] = stored[j];
    }
    s.reCalcEnergy(nullptr);
    QVector<quint32> got(8);
    s.getCounts(0, got.data());
    QCOMPARE(got, result);
    for (int j = 0; j < 8; j++)
        QCOMPARE(s.channel(0).energy[j], 0.01 * j);
}

// 4 x 3 points of 2 channels of 64 pixels on a backing file.
void TestMCARead::fileBackedMap()
{
    QTemporaryDir dir;
    const QString name = dir.filePath("map.dat");
    const int len = 64, chs = 2;
    aMCAMap m;
    QVERIFY(m.New(4, 3, len, chs, true, true, name));
    // Point (1, 2) is point 9: its channels' blocks follow those of points
    // 0 to 8.
    aMCASet *p = m.aPoint(1, 2);
    QCOMPARE(p->pointNo, 9);
    for (int c = 0; c < chs; c++) {
        aCH &ch = p->channel(c);
        QVERIFY(ch.load());
        for (int j = 0; j < len; j++) {
            ch.energy[j] = 0.01 * j;
            ch.counts[j] = 1000u * c + j;
        }
        QVERIFY(ch.save());
        ch.release();
    }
    p->filled = p->valid = true;
    QFile f(name);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    for (int c = 0; c < chs; c++) {
        const qint64 at = aCH::DataArea + (9 * chs + c) * qint64(len) * 12;
        QCOMPARE(qFromLittleEndian<double>(bytes.constData() + at + 8 * 5), 0.05);
        QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + at + 8 * len + 4 * 7), 1000u * c + 7);
    }
    QCOMPARE(bytes.left(int(aCH::DataArea)).count('\0'), int(aCH::DataArea));
    // Unwritten points read as zeros, are not measured, and take no disk.
    aCH &never = m.aPoint(3, 0)->channel(1);
    QVERIFY(never.load());
    QCOMPARE(never.counts[10], 0u);
    QCOMPARE(never.energy[63], 0.0);
    never.release();
    QVERIFY(!m.isValidPoint(3, 0));
    QVERIFY(m.isValidPoint(1, 2));
    QCOMPARE(m.lastValidSet(), p);
    QVERIFY(allocatedBytes(name) < 200000);

    // The header is the point's text form, the data area untouched.
    const QByteArray data = bytes.mid(int(aCH::DataArea));
    QVERIFY2(m.writeMapHeader(p), qPrintable(m.lastError));
    QVERIFY(m.lastError.isEmpty());
    f.close();
    QVERIFY(f.open(QIODevice::ReadOnly));
    bytes = f.readAll();
    QVERIFY(bytes.startsWith("# Velmar MCA Ver. 1 Map File\n"));
    QCOMPARE(bytes.mid(int(aCH::DataArea)), data);
    aMCASet head;
    QVERIFY(head.load(name));
    QCOMPARE(head.length, len);
    QCOMPARE(head.channel(1).counts[7], 1007u);

    // Opened again as the browser does: the stored point has spectra, a
    // point beyond the file's end has not.
    aMCAMap again;
    QVERIFY(again.New(4, 3, len, chs, true, false, name, &head));
    QVERIFY(again.isValidPoint(1, 2));
    QVERIFY(!again.isValidPoint(2, 2));

    // A header too large for its area: without its spectrum rows, then not
    // at all; the text never reaches the data area.
    aMCAMap big;
    const QString bigName = dir.filePath("big.dat");
    QVERIFY(big.New(1, 1, 8192, 64, true, true, bigName));
    aMCASet *b = big.aPoint(0, 0);
    b->filled = true;
    QVERIFY(big.writeMapHeader(b));
    QVERIFY(big.lastError.contains("without its spectrum rows"));
    QFile bf(bigName);
    QVERIFY(bf.open(QIODevice::ReadOnly));
    const QByteArray area = bf.read(aCH::DataArea);
    QVERIFY(area.contains("# MCA Channels : 64\n"));
    QVERIFY(area.size() < aCH::DataArea);
    QVERIFY(!area.contains("\n0\t"));
    bf.close();
    for (int i = 0; i < 80000; i++)
        b->elements << QString("Xx-Ka1 %1").arg(i, 20, 10, QChar('0'));
    QVERIFY(!big.writeMapHeader(b));
    QVERIFY(big.lastError.contains("is not written"));
    QVERIFY(bf.open(QIODevice::ReadOnly));
    QCOMPARE(bf.read(aCH::DataArea), area);
}

// A map's point read from a file of another length or channel count: the
// file is refused with both shapes, the point as it was.
void TestMCARead::mapPointKeepsItsShape()
{
    QTemporaryDir dir;
    aMCASet good, longer, wider;
    fill(good, 2, 4, false, false);
    fill(longer, 2, 5, false, false);
    fill(wider, 3, 4, false, false);
    longer.ringCurrent = wider.ringCurrent = 1;
    QVERIFY(good.save(dir.filePath("good.mca"), "", "", true));
    QVERIFY(longer.save(dir.filePath("longer.mca"), "", "", true));
    QVERIFY(wider.save(dir.filePath("wider.mca"), "", "", true));
    writeText(dir.filePath("old.dat"), "# Velmar MCA Data\n# 0 len 4 a b c\n0 0.01 5\n");
    aMCAMap m;
    QVERIFY(m.New(2, 1, 4, 2));
    aMCASet *p = m.aPoint(0, 0);
    QVERIFY(p->load(dir.filePath("good.mca")));
    QVERIFY(p->valid && p->filled);
    for (const QString &odd : {"longer.mca", "wider.mca", "old.dat"}) {
        QVERIFY(!p->load(dir.filePath(odd)));
        QVERIFY2(p->lastError.contains(odd) && p->lastError.contains("the map's 4 pixels of 2 channels"),
                 qPrintable(p->lastError));
        QVERIFY(p->valid && p->filled);
        QCOMPARE(p->length, 4);
        QCOMPARE(p->chs, 2);
        QCOMPARE(p->ringCurrent, 449.94);
        QCOMPARE(p->heads.at(1).ch, qint64(1));
        QCOMPARE(p->channel(1).counts[3], good.channel(1).counts[3]);
    }
    QVERIFY(p->lastError.contains("1 channels"));
}

// Each failure comes back to the caller with a text for the log.
void TestMCARead::failuresAreTold()
{
    QTemporaryDir dir;
    aMCASet s;
    fill(s, 1, 3, false, false);
    QVERIFY(!s.save(dir.filePath("no/such/dir/x"), "", "", true));
    QVERIFY(s.lastError.contains("no/such/dir/x"));

    // A file that cannot be read leaves the set as it was.
    s.valid = s.filled = true;
    QVERIFY(!s.load(dir.filePath("missing.mca")));
    QVERIFY(s.lastError.contains("missing.mca"));
    QVERIFY(s.valid && s.chs == 1);

    // Sizes beyond what a detector has are refused before anything is made.
    const QString path = dir.filePath("huge.mca");
    for (const QByteArray &sizes : {QByteArray("# MCA Length   : 70000\n# MCA Channels : 2\n"),
                                    QByteArray("# MCA Length   : 16\n# MCA Channels : 65\n"),
                                    QByteArray("# MCA Length   : -5\n# MCA Channels : 2\n")}) {
        writeText(path, "# Velmar MCA Ver. 1 x\n# 27/01/01 00:00:00\n" + sizes + "\n0\t1\t1\n");
        aMCASet r;
        QVERIFY(!r.load(path));
        QVERIFY2(r.lastError.contains("huge.mca"), qPrintable(r.lastError));
        QCOMPARE(r.chs, 0);
        QVERIFY(!r.valid);
    }

    // A backing file that cannot be opened leaves a map of no points; a
    // pipe is not opened at all.
    aMCAMap m;
    QVERIFY(!m.New(2, 2, 16, 2, true, true, dir.filePath("no/such/dir/map")));
    QVERIFY(m.lastError.contains("no/such/dir/map"));
    QVERIFY(!m.aPoint(0, 0));
    PipeFile pipe(dir.filePath("pipe.dat"));
    QVERIFY(pipe.made);
    QElapsedTimer t;
    t.start();
    QVERIFY(!m.New(2, 2, 16, 2, true, true, dir.filePath("pipe.dat")));
    QVERIFY(t.elapsed() < 3000);
    QVERIFY(m.lastError.contains(dir.filePath("pipe.dat")) && m.lastError.contains("it is not a plain file"));
    QVERIFY(!m.aPoint(0, 0));
}

QTEST_GUILESS_MAIN(TestMCARead)
#include "tst_mcaread.moc"
