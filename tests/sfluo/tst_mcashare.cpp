// What a map point costs: the points of a map share one array of channel
// headers and ROI texts until one of them is given its own, which no
// other point then sees; a measured point shares what its frame holds
// alike with the point before, keeps what differs as measured and stays
// under 1 kB; reads from the backing file stay within it.
#include "sfluo/aMCAMap.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

class TestMCAShare : public QObject
{
    Q_OBJECT

private slots:
    void pointsShareHeaders_data();
    void pointsShareHeaders();
    void pointRecordIsSmall();
    void measuredPointsKeepTheirFrames();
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
    p->heads.ids[2].status = 9;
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
    a.heads.ids[0].ch = 0;
    QVERIFY(b.roiStart.at(0).isEmpty());
    QCOMPARE(b.heads.at(0).ch, qint64(-1));
    aMCASet c;
    c.setSize(8, 3);
    QVERIFY(c.roiStart.at(0).isEmpty());
}

namespace {
// The heap in use, in bytes; -1 where it cannot be known (a sanitizer's
// allocator).
qint64 heapInUse()
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33)
    const qint64 n = qint64(mallinfo2().uordblks);
    return n > 0 ? n : -1;
#else
    return -1;
#endif
}

// The frame of point p: times and rates of its own, the rest alike.
MCAHead frameHead(int p, int c)
{
    return MCAHead{c, 0, 2048, 0.1 + 1e-6 * p, 0.09 + 1e-6 * (p + c), 1e4 + p + c};
}

bool sameBits(const MCAHead &a, const MCAHead &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Point p measured as a scan stores it, with ROI texts made anew.
void measure(aMCASet *s, int p, const MCAHead *frame, const QString &start)
{
    QStringList rs, re;
    for (int c = 0; c < s->chs; c++) {
        rs << QString(start);
        re << QString::number(830);
        s->channel(c);
    }
    s->releaseChannels();
    s->date = QString("27/01/02 13:%1:%2").arg(p / 60 % 60, 2, 10, QChar('0')).arg(p % 60, 2, 10, QChar('0'));
    s->ringCurrent = 300 + 0.001 * p;
    s->setChannelHeaders(s->chs, frame, rs, re);
    s->valid = s->filled = true;
}
} // namespace

// A point of 19 channels keeps its record and its share of the header
// arrays small, sized or measured, its channel records only while used.
void TestMCAShare::pointRecordIsSmall()
{
    QVERIFY2(sizeof(aMCASet) < 256, qPrintable(QString("%1 bytes").arg(sizeof(aMCASet))));
    QTemporaryDir dir;
    aMCAMap m;
    const qint64 before = heapInUse();
    QVERIFY(m.New(30, 30, 2048, 19, true, true, dir.filePath("map.dat")));
    for (int k = 1; k < 900; k++)
        QVERIFY(m.aPoint(k % 30, k / 30)->heads.sharesWith(m.aPoint(0, 0)->heads));
    for (int p = 0; p < 900; p++) {
        MCAHead frame[19];
        for (int c = 0; c < 19; c++)
            frame[c] = frameHead(p, c);
        measure(m.aPoint(p % 30, p / 30), p, frame, "780");
    }
    const qint64 after = heapInUse();
    if (before < 0 || after < 0)
        QSKIP("the heap in use is not known with this allocator");
    const qint64 perPoint = (after - before) / 900;
    QVERIFY2(perPoint < 1000, qPrintable(QString("%1 bytes a measured point").arg(perPoint)));
}

// Measured points share the parts of their frames that are alike and
// keep, bit for bit, what differs: a point's status or ROI texts of its
// own are its alone (the points after it share again with those before),
// a -0 is no 0, and what is written is what was given.
void TestMCAShare::measuredPointsKeepTheirFrames()
{
    QTemporaryDir dir;
    aMCAMap m;
    QVERIFY(m.New(6, 1, 16, 3, true, true, dir.filePath("map.dat")));
    MCAHead frames[6][3];
    for (int p = 0; p < 6; p++)
        for (int c = 0; c < 3; c++)
            frames[p][c] = frameHead(p, c);
    frames[2][1].status = 5;
    frames[4][0].realTime = -0.0;
    frames[5][0].realTime = 0.0;
    // Every point asked for first, as the map's view does: each holds the
    // header of a point never measured.
    for (int p = 0; p < 6; p++)
        QVERIFY(!m.isValidPoint(p, 0));
    for (int p = 0; p < 6; p++)
        measure(m.aPoint(p, 0), p, frames[p], p == 3 ? "781" : "780");
    const aMCASet *first = m.aPoint(0, 0);
    for (int p = 0; p < 6; p++) {
        const aMCASet *s = m.aPoint(p, 0);
        for (int c = 0; c < 3; c++)
            QVERIFY2(sameBits(s->heads.at(c), frames[p][c]), qPrintable(QString("point %1 channel %2").arg(p).arg(c)));
        QCOMPARE(s->heads.ids.sharesWith(first->heads.ids), p != 2);
        QCOMPARE(s->roiStart.sharesWith(first->roiStart), p != 3);
        QCOMPARE(s->roiStart.at(1), QString(p == 3 ? "781" : "780"));
        QVERIFY(s->roiEnd.sharesWith(first->roiEnd));
        QVERIFY(p == 0 || !s->heads.times.sharesWith(m.aPoint(p - 1, 0)->heads.times));
    }
    QVERIFY(std::signbit(m.aPoint(4, 0)->heads.at(0).realTime));
    QVERIFY(!std::signbit(m.aPoint(5, 0)->heads.at(0).realTime));

    // Written as given: the status, the ROI text and the date.
    const auto text = [&m](int p) {
        QByteArray bytes;
        m.aPoint(p, 0)->toBytes(bytes, "c", "S021");
        return QString::fromLatin1(bytes);
    };
    QVERIFY(text(2).contains("# MCA Ch Info  : 1\t5\t2048\t"));
    QVERIFY(text(3).contains("\t781\t830\n"));
    QVERIFY(text(3).startsWith("# Velmar MCA Ver. 1 c\n# 27/01/02 13:00:03\n"));

    // A date of another form is kept as it is.
    aMCASet *s = m.aPoint(1, 0);
    s->date = QString("2027-01-02 13:00");
    QCOMPARE(s->date.toString(), QString("2027-01-02 13:00"));
    s->date = QString();
    QVERIFY(s->date.isEmpty());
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
