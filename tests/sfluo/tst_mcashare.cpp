// What a map point costs: the points of a map share one array of channel
// headers and ROI texts until one of them is given its own, which no
// other point then sees; a point's record stays small; reads from the
// backing file stay within it.
#include "sfluo/aMCAMap.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <limits>

class TestMCAShare : public QObject
{
    Q_OBJECT

private slots:
    void pointsShareHeaders_data();
    void pointsShareHeaders();
    void pointRecordIsSmall();
    void readsStayWithinTheFile();
};

void TestMCAShare::pointsShareHeaders_data()
{
    QTest::addColumn<bool>("onFile");
    QTest::newRow("in memory") << false;
    QTest::newRow("on file") << true;
}

void TestMCAShare::pointsShareHeaders()
{
    QFETCH(bool, onFile);
    QTemporaryDir dir;
    aMCASet head;
    head.setSize(16, 3);
    for (int c = 0; c < 3; c++)
        head.setChannelHeader(c, MCAHead{c, 1, 16, 10.5, 9.5, 100.0 + c}, "4", "9");
    aMCAMap m;
    QVERIFY(m.New(4, 3, 16, 3, onFile, true, dir.filePath("map.dat"), &head));
    aMCASet *first = m.aPoint(0, 0);
    for (int k = 0; k < 12; k++) {
        aMCASet *p = m.aPoint(k % 4, k / 4);
        if (onFile || k == 0) {
            // Every point of a file-backed map takes point 0's header.
            QVERIFY(p->heads.sharesWith(first->heads) && p->roiStart.sharesWith(first->roiStart)
                    && p->roiEnd.sharesWith(first->roiEnd));
            QCOMPARE(p->heads.at(2).ICR, 102.0);
        } else {
            // Sized alike: the headers of a set never filled.
            QVERIFY(p->heads.sharesWith(m.aPoint(1, 0)->heads));
            QCOMPARE(p->heads.at(2).ch, qint64(-1));
            QVERIFY(p->roiStart.at(2).isEmpty());
        }
    }

    // The same header again keeps the array shared; another one is the
    // point's own.
    aMCASet *p = m.aPoint(2, 1);
    const MCAHead same = p->heads.at(1);
    p->setChannelHeader(1, same, p->roiStart.at(1), p->roiEnd.at(1));
    QVERIFY(p->heads.sharesWith(m.aPoint(3, 1)->heads) && p->roiEnd.sharesWith(m.aPoint(3, 1)->roiEnd));
    p->setChannelHeader(1, MCAHead{1, 7, 16, 2.5, 2.0, 55.0}, "5", "11");
    p->heads[2].status = 9;
    QCOMPARE(p->heads.at(1).ICR, 55.0);
    QCOMPARE(p->roiEnd.at(1), QString("11"));
    QCOMPARE(p->heads.at(2).status, qint64(9));
    for (int k = 0; k < 12; k++) {
        const aMCASet *o = m.aPoint(k % 4, k / 4);
        if (o == p)
            continue;
        QVERIFY(o->heads.at(1).ICR != 55.0 && o->heads.at(2).status != 9);
        QVERIFY(o->roiEnd.at(1) != "11");
    }
    QCOMPARE(head.heads.at(1).ICR, 101.0);

    // A set sized anew does not take what another set was given.
    aMCASet a, b;
    a.setSize(8, 3);
    b.setSize(8, 3);
    a.roiStart[0] = "12";
    a.heads[0].ch = 0;
    QVERIFY(b.roiStart.at(0).isEmpty());
    QCOMPARE(b.heads.at(0).ch, qint64(-1));
    aMCASet c;
    c.setSize(8, 3);
    QVERIFY(c.roiStart.at(0).isEmpty());
}

// A point of 19 channels keeps its record, its channels' records and its
// share of the header arrays under 1 kB.
void TestMCAShare::pointRecordIsSmall()
{
    const size_t point = sizeof(aMCASet) + 19 * sizeof(aCH);
    QVERIFY2(point < 1000, qPrintable(QString("%1 bytes").arg(point)));
    aMCAMap m;
    QVERIFY(m.New(30, 30, 2048, 19));
    for (int k = 1; k < 900; k++)
        QVERIFY(m.aPoint(k % 30, k / 30)->heads.sharesWith(m.aPoint(0, 0)->heads));
}

// Positioned reads: past the end zeros, a read across the end its part
// and zeros, positions no file can have refused; a buffered file's
// pending writes are read.
void TestMCAShare::readsStayWithinTheFile()
{
    QTemporaryDir dir;
    QFile f(dir.filePath("data.bin"));
    QVERIFY(f.open(QIODevice::ReadWrite));
    QCOMPARE(f.write("0123456789"), qint64(10));
    char buf[8];
    std::memset(buf, 'x', sizeof buf);
    QVERIFY(aCH::readAt(&f, 6, buf, 8));
    QCOMPARE(QByteArray(buf, 8), QByteArray("6789\0\0\0\0", 8));
    QVERIFY(aCH::readAt(&f, qint64(1) << 40, buf, 8));
    QCOMPARE(QByteArray(buf, 8), QByteArray(8, '\0'));
    QVERIFY(!aCH::readAt(&f, -1, buf, 8));
    QVERIFY(!aCH::readAt(&f, std::numeric_limits<qint64>::max() - 3, buf, 8));
    QVERIFY(aCH::readAt(&f, 2, buf, 0));
    f.close();
    QVERIFY(!aCH::readAt(&f, 0, buf, 8));
    QVERIFY(!aCH::readAt(nullptr, 0, buf, 8));

    // A channel bound to a file cut within its counts.
    QFile g(dir.filePath("map.dat"));
    QVERIFY(g.open(QIODevice::ReadWrite));
    aCH ch;
    ch.setup(4, true, &g, 0);
    QVERIFY(ch.load());
    for (int j = 0; j < 4; j++) {
        ch.energy[j] = j + 0.5;
        ch.counts[j] = quint32(10 + j);
    }
    QVERIFY(ch.save());
    ch.release();
    QVERIFY(g.resize(aCH::DataArea + 4 * 8 + 2 * 4));
    double e[4];
    quint32 n[4];
    QVERIFY(ch.readRange(0, 4, e, n));
    QCOMPARE(e[3], 3.5);
    QCOMPARE(QList<quint32>({n[0], n[1], n[2], n[3]}), QList<quint32>({10, 11, 0, 0}));
    QVERIFY(!ch.readRange(2, 3, e, n));
    QVERIFY(ch.load());
    QCOMPARE(ch.counts[1], 11u);
    QCOMPARE(ch.counts[2], 0u);
    ch.release();
}

QTEST_GUILESS_MAIN(TestMCAShare)
#include "tst_mcashare.moc"
