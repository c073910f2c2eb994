// The map browser integrating a map file again while the file grows, and
// after it was cut short: every cell sums what the file holds now, and
// what lies past its end reads as zeros.
#include "scan2d/S2DB.h"
#include "scan2d/S2DView.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/KeV2Pix.h"
#include "sfluo/SelectCh.h"
#include "sfluo/SetUpSFluo.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int Len = 16, Chs = 3, Nx = 3, Ny = 2;
constexpr qint64 PerPoint = qint64(Chs) * Len * 12;

quint32 countOf(int p, int c, int j)
{
    return quint32(1000 * p + 100 * c + j);
}

// A step map of Nx x Ny cells whose spectra the browser pages to a file.
struct Browser
{
    Browser()
    {
        AUnitSFluo &u = *panel.SFluo();
        u.Uid = "S021";
        u.Name = "SSD";
        u.setSSDChs(Chs);
        u.setMCALength(Len);
        panel.DType = "DType7Ch";
        panel.setupChannels();
        panel.k2p->MakeUpAB(Len, Chs, 2, "no-such-table.txt");
        b.setSFluos({&panel});
        b.s2dInfo.valid = b.s2dInfo.measFluo = true;
        b.s2dInfo.sensor = &u;
        b.s2dInfo.scanMode = 0;
        b.s2dInfo.points = {Nx, Ny - 1, 0};
        b.s2dInfo.start = {0, 0, 0};
        b.s2dInfo.step = {1, 1, 0};
        b.ui->S2DV->setRange(0, -0.5, 1, 1, Nx, Ny);
    }
    // Point p's spectra stored as a scan stores them.
    void store(aMCAMap &map, int p)
    {
        aMCASet *s = map.aPoint(p % Nx, p / Nx);
        for (int c = 0; c < Chs; c++) {
            aCH &ch = s->channel(c);
            QVERIFY(ch.load());
            for (int j = 0; j < Len; j++) {
                ch.energy[j] = panel.k2p->pix2keV(c, j);
                ch.counts[j] = countOf(p, c, j);
            }
            QVERIFY(ch.save());
            ch.release();
        }
        s->valid = s->filled = true;
    }
    // The window of pixels 4 to 9 of every channel, over the channels of
    // point p that lie within the first `bytes` of the data area.
    static double want(int p, qint64 bytes = PerPoint * Nx * Ny)
    {
        double sum = 0;
        for (int c = 0; c < Chs; c++)
            if ((p * Chs + c + 1) * qint64(Len) * 12 <= bytes)
                for (int j = 4; j <= 9; j++)
                    sum += countOf(p, c, j);
        return sum;
    }
    void reIntegrate()
    {
        QSignalSpy done(&b, &S2DB::reCalcDone);
        QList<QString> rs(Chs, "4"), re(Chs, "9");
        b.ReCalcMap(&rs, &re, panel.SELBs2);
        QTRY_COMPARE(done.count(), 1);
    }
    SetUpSFluo panel;
    S2DB b;
};

} // namespace

class TestS2DMapFile : public QObject
{
    Q_OBJECT

private slots:
    void whileTheFileGrows();
    void fileCutShort_data();
    void fileCutShort();
};

// The scan's own map: each point stored after the last re-integration is
// read from the grown file, none from what was read before.
void TestS2DMapFile::whileTheFileGrows()
{
    QTemporaryDir dir;
    const QString name = dir.filePath("map.dat");
    Browser t;
    QVERIFY(t.b.newMCAMap(Nx, Ny, Len, Chs, true, true, name, nullptr));
    S2DView *v = t.b.ui->S2DV;
    for (int p = 0; p < Nx * Ny; p++) {
        t.store(t.b.mcaMap, p);
        if (p == 0)
            QVERIFY(t.b.mcaMap.writeMapHeader(t.b.mcaMap.aPoint(0, 0)));
        QCOMPARE(QFileInfo(name).size(), aCH::DataArea + (p + 1) * PerPoint);
        v->setData(p % Nx, p / Nx, -1);
        t.reIntegrate();
        for (int q = 0; q <= p; q++)
            QCOMPARE(v->getData(q % Nx, q / Nx), Browser::want(q));
        for (int q = p + 1; q < Nx * Ny; q++)
            QVERIFY(!v->isValid(q % Nx, q / Nx));
    }
}

void TestS2DMapFile::fileCutShort_data()
{
    QTest::addColumn<qint64>("dataBytes"); // of the data area left
    QTest::newRow("the last point gone") << 5 * PerPoint;
    QTest::newRow("within a channel") << 4 * PerPoint + Len * 12 + 40;
    QTest::newRow("after a channel's energies") << 3 * PerPoint + Len * 8;
    QTest::newRow("nothing but the header") << qint64(0);
}

// A map file opened whole, then cut: cells whose blocks are gone sum to 0,
// a channel cut within counts only what is left.
void TestS2DMapFile::fileCutShort()
{
    QFETCH(qint64, dataBytes);
    QTemporaryDir dir;
    const QString name = dir.filePath("map.dat");
    Browser t;
    {
        aMCAMap scan;
        QVERIFY(scan.New(Nx, Ny, Len, Chs, true, true, name));
        for (int p = 0; p < Nx * Ny; p++)
            t.store(scan, p);
        QVERIFY(scan.writeMapHeader(scan.aPoint(0, 0)));
    }
    t.b.mapFileName = name;
    t.b.startLoadAMap();
    S2DView *v = t.b.ui->S2DV;
    for (int p = 0; p < Nx * Ny; p++) {
        QVERIFY(t.b.mcaMap.isValidPoint(p % Nx, p / Nx));
        v->setData(p % Nx, p / Nx, -1);
    }
    t.reIntegrate();
    for (int p = 0; p < Nx * Ny; p++)
        QCOMPARE(v->getData(p % Nx, p / Nx), Browser::want(p));

    QVERIFY(QFile::resize(name, aCH::DataArea + dataBytes));
    t.reIntegrate();
    for (int p = 0; p < Nx * Ny; p++) {
        // What a cut channel still holds: its energies, some of its counts.
        double sum = Browser::want(p, dataBytes);
        for (int c = 0; c < Chs; c++) {
            const qint64 block = (p * Chs + c) * qint64(Len) * 12;
            if (block + Len * 12 > dataBytes && block + Len * 8 <= dataBytes)
                for (int j = 4; j <= 9; j++)
                    if (block + Len * 8 + (j + 1) * 4 <= dataBytes)
                        sum += countOf(p, c, j);
        }
        QCOMPARE(v->getData(p % Nx, p / Nx), sum);
    }
}

QTEST_MAIN(TestS2DMapFile)
#include "tst_s2dmapfile.moc"
