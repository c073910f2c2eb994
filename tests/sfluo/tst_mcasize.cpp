// Sizing spectrum sets and maps: re-shaping a set, the place of every
// point's channels in a map's backing file, a file-backed map written and
// read back, and a channel lying beyond 4 GB in a sparse backing file.
#include "sfluo/aMCAMap.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

class TestMCASize : public QObject
{
    Q_OBJECT

private slots:
    void reshapeSet();
    void offsets_data();
    void offsets();
    void fileBackedMap();
    void channelBeyond4GB();
};

void TestMCASize::reshapeSet()
{
    aMCASet s;
    s.setSize(2048, 19);
    s.heads.ids[3].ch = 3;
    s.roiStart[3] = "100";
    s.valid = true;
    s.setSize(4096, 7);
    QVERIFY(!s.valid);
    QCOMPARE(s.chs, 7);
    QCOMPARE(s.length, 4096);
    for (int c = 0; c < 7; c++) {
        QCOMPARE(s.heads.at(c).ch, qint64(-1));
        QCOMPARE(s.heads.at(c).length, qint64(0));
        QVERIFY(s.roiStart[c].isEmpty() && s.roiEnd[c].isEmpty());
        QCOMPARE(s.channel(c).length, 4096);
    }
    s.setSize(1024, 0);
    QCOMPARE(s.chs, 0);
}

void TestMCASize::offsets_data()
{
    QTest::addColumn<int>("nx");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("chs");
    QTest::addColumn<int>("ix");
    QTest::addColumn<int>("iy");
    QTest::addColumn<int>("ch");
    QTest::addColumn<qint64>("offset"); // from the start of the data area
    QTest::newRow("first block") << 4 << 2048 << 19 << 0 << 0 << 0 << qint64(0);
    QTest::newRow("second channel") << 4 << 2048 << 19 << 0 << 0 << 1 << qint64(24576);
    QTest::newRow("point 3") << 4 << 2048 << 19 << 3 << 0 << 0 << qint64(1400832);
    QTest::newRow("point (1, 1) of 4 across") << 4 << 2048 << 19 << 1 << 1 << 18
                                              << qint64((5 * 19 + 18) * 2048 * 12);
    QTest::newRow("last point of 50 x 50") << 50 << 2048 << 19 << 49 << 49 << 18
                                           << qint64(2499 * 19 + 18) * 2048 * 12;
}

void TestMCASize::offsets()
{
    QFETCH(int, nx);
    QFETCH(int, length);
    QFETCH(int, chs);
    QFETCH(int, ix);
    QFETCH(int, iy);
    QFETCH(int, ch);
    QFETCH(qint64, offset);
    aMCAMap m;
    m.New(nx, iy + 1, length, chs);
    aMCASet *s = m.aPoint(ix, iy);
    QVERIFY(s);
    QCOMPARE(s->channel(ch).offset, offset);
    if (offset == 1400832)
        QCOMPARE(aCH::DataArea + offset, qint64(3400832));
}

static quint32 countAt(const QByteArray &bytes, qint64 pos)
{
    return qFromLittleEndian<quint32>(bytes.constData() + pos);
}

// One point stored, little-endian in its block after the text area; the
// file read back by a second map bound to it; a block never written reads
// as zeros; every other point of a file-backed map takes point 0's header.
void TestMCASize::fileBackedMap()
{
    QTemporaryDir dir;
    const QString name = dir.filePath("map.dat");
    aMCAMap m;
    QVERIFY(!m.onFile && m.sets.empty() && m.fileName.isEmpty() && !m.file->isOpen());
    QVERIFY(m.New(3, 1, 4, 2, true, true, name));
    QVERIFY(m.file->isOpen());
    aMCASet *p1 = m.aPoint(1, 0);
    aCH &c = p1->channel(1);
    QVERIFY(!c.counts);
    c.load();
    for (int j = 0; j < 4; j++) {
        c.energy[j] = 0.01 * j + 1;
        c.counts[j] = 4000000000u + j;
    }
    c.save();
    c.release();
    QVERIFY(!c.counts);

    QFile f(name);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const qint64 block = aCH::DataArea + (1 * 2 + 1) * 4 * 12;
    QCOMPARE(bytes.size(), block + 4 * 12);
    QCOMPARE(qFromLittleEndian<double>(bytes.constData() + block + 8), 1.01);
    QCOMPARE(countAt(bytes, block + 32 + 12), 4000000003u);
    QVERIFY(bytes.left(int(aCH::DataArea)).count('\0') == int(aCH::DataArea));

    aMCASet head;
    head.setSize(4, 2);
    head.heads.ids[0].ch = 0;
    head.ringCurrent = 400;
    aMCAMap again;
    QVERIFY(again.New(3, 1, 4, 2, true, false, name, &head));
    QVERIFY(again.aPoint(0, 0)->valid);
    aCH &back = again.aPoint(1, 0)->channel(1);
    back.load();
    QCOMPARE(back.counts[3], 4000000003u);
    QCOMPARE(back.energy[2], 1.02);
    back.release();
    aCH &never = again.aPoint(2, 0)->channel(0);
    never.load();
    QCOMPARE(never.counts[0], 0u);
    QCOMPARE(never.energy[3], 0.0);
    never.release();
    // Asked for, every point of a file-backed map carries point 0's header;
    // only points whose spectra the file holds are measured points.
    QVERIFY(!again.isValidPoint(2, 0));
    QVERIFY(!again.aPoint(2, 0)->valid);
    QCOMPARE(again.aPoint(2, 0)->ringCurrent, 400.0);
    QVERIFY(again.isValidPoint(1, 0));
    QCOMPARE(again.lastValidSet(), again.aPoint(1, 0));

    aMCAMap inMemory;
    inMemory.New(2, 1, 4, 2);
    QVERIFY(!inMemory.isValidPoint(1, 0));
    QVERIFY(!inMemory.lastValidSet());
    inMemory.New(0, 5, 4, 2);
    QVERIFY(!inMemory.aPoint(0, 0));
}

// Point 9300 of 19 channels of 2048 pixels: its last channel starts about
// 4.34 GB into the data area.
void TestMCASize::channelBeyond4GB()
{
    QTemporaryDir dir;
    QFile f(dir.filePath("sparse.dat"));
    QVERIFY(f.open(QIODevice::ReadWrite));
    aMCASet s;
    s.setSize(2048, 19, true, &f, 9300);
    aCH &c = s.channel(18);
    const qint64 expected = (qint64(9300) * 19 + 18) * 2048 * 12;
    QCOMPARE(c.offset, expected);
    QVERIFY(c.offset > (qint64(1) << 32));
    c.load();
    for (int j = 0; j < 2048; j++) {
        c.energy[j] = j * 0.01;
        c.counts[j] = quint32(j * 7);
    }
    c.save();
    c.release();
    QCOMPARE(f.size(), aCH::DataArea + expected + 2048 * 12);

    aMCASet t;
    t.setSize(2048, 19, true, &f, 9300);
    t.channel(18).load();
    QCOMPARE(t.channel(18).counts[2047], quint32(2047 * 7));
    QCOMPARE(t.channel(18).energy[1000], 10.0);
    t.channel(18).release();
    // The channel before it was never written.
    t.channel(17).load();
    QCOMPARE(t.channel(17).counts[5], 0u);
    t.channel(17).release();
}

QTEST_GUILESS_MAIN(TestMCASize)
#include "tst_mcasize.moc"
