// The map browser: the spectra of every point saved as one file each and
// read back (files of another shape skipped), a map file as backing file,
// files refused unread, re-integration over new ROIs of a step map and of
// a continuous map scanned both ways, the pointed spectra, the panel's
// channel choice and the dump lines.
#include "core/PipeFile.h"
#include "scan2d/S2DB.h"
#include "scan2d/S2DView.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/KeV2Pix.h"
#include "sfluo/SelectCh.h"
#include "sfluo/SetUpSFluo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <cmath>
#include <functional>

namespace {

constexpr int Len = 16, Chs = 3;

// A browser of the panel's detector with a map of nx x ny points whose
// spectra `counts` gives (point, channel, pixel).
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
        b.s2dInfo.valid = true;
        b.s2dInfo.measFluo = true;
        b.s2dInfo.sensor = &u;
    }
    void grid(int mode, int px, int py)
    {
        b.s2dInfo.scanMode = mode;
        b.s2dInfo.points = {px, py, 0};
        b.s2dInfo.start = {0, 0, 0};
        b.s2dInfo.step = {1, 1, 0};
        b.ui->S2DV->setRange(0, -0.5, 1, 1, px, py + 1);
        QVERIFY(b.mcaMap.New(b.mapNx(), b.mapNy(), Len, Chs));
    }
    void fill(int ix, int iy, const std::function<quint32(int, int)> &counts)
    {
        aMCASet *s = b.mcaMap.aPoint(ix, iy);
        for (int c = 0; c < Chs; c++) {
            aCH &ch = s->channel(c);
            ch.ensure();
            for (int j = 0; j < Len; j++) {
                ch.energy[j] = panel.k2p->pix2keV(c, j);
                ch.counts[j] = counts(c, j);
            }
        }
        s->valid = s->filled = true;
    }
    SetUpSFluo panel;
    S2DB b;
};

} // namespace

class TestS2DB : public QObject
{
    Q_OBJECT

private slots:
    void savedAndLoadedBack();
    void otherShapesSkipped_data();
    void otherShapesSkipped();
    void mapFileAsBackingFile();
    void filesRefused();
    void reIntegrateAStepMap();
    void reIntegrateBothWays();
    void reIntegrateOnFileAndOtherEnergies_data();
    void reIntegrateOnFileAndOtherEnergies();
    void pointedSpectra();
    void channelChoiceShowsAgainOnce();
    void refusedSaves_data();
    void refusedSaves();
    void dumpLines();
    void shots();
};

// 2 x 2 points, one of them never filled: three files, names by row then
// column; read back into another browser, point by point, files that name
// no point skipped.
void TestS2DB::savedAndLoadedBack()
{
    QTemporaryDir dir;
    Browser t;
    t.grid(0, 2, 1);
    for (int k = 0; k < 3; k++)
        t.fill(k % 2, k / 2, [k](int c, int j) { return quint32(100 * k + 10 * c + j); });
    QSignalSpy told(&t.b, &S2DB::ShowMessage);
    t.b.startSaveMCAs(dir.filePath("scan7.dat"));
    QTRY_VERIFY(!t.b.saveTimer->isActive());
    QStringList names = QDir(dir.filePath("scan7")).entryList(QDir::Files, QDir::Name);
    QCOMPARE(names, QStringList({"scan7-MCA-0000-0000.dat", "scan7-MCA-0000-0001.dat", "scan7-MCA-0001-0000.dat"}));
    QCOMPARE(t.b.failedWrites, 0);
    QCOMPARE(told.first().at(0).toString(), QString("S2Di.valid, isSFluo 1 1"));

    // Two more files: no "-" in the name, and a point off the grid.
    QVERIFY(QFile::copy(dir.filePath("scan7/scan7-MCA-0000-0000.dat"), dir.filePath("scan7/nodash.dat")));
    QVERIFY(QFile::copy(dir.filePath("scan7/scan7-MCA-0000-0000.dat"), dir.filePath("scan7/x-MCA-0009-0009.dat")));
    Browser r;
    r.grid(0, 2, 1);
    r.b.mcaDir = dir.filePath("scan7");
    QSignalSpy reading(&r.b, &S2DB::ShowMessage);
    r.b.startLoadMCAs(false, false, QString(), nullptr);
    QTRY_VERIFY(!r.b.loadTimer->isActive());
    QCOMPARE(r.b.skippedFiles, 1);
    bool toldReading = false;
    for (const auto &m : reading)
        toldReading = toldReading
            || (m.at(0).toString() == "Reading MCA File : [scan7-MCA-0001-0000]" && m.at(1).toInt() == 500);
    QVERIFY(toldReading);
    for (int k = 0; k < 4; k++) {
        const int ix = k % 2, iy = k / 2;
        QCOMPARE(r.b.mcaMap.isValidPoint(ix, iy), k < 3);
        if (k == 3)
            continue;
        aCH &ch = r.b.mcaMap.aPoint(ix, iy)->channel(2);
        QCOMPARE(ch.counts[5], quint32(100 * k + 25));
    }
}

void TestS2DB::otherShapesSkipped_data()
{
    QTest::addColumn<bool>("onFile");
    QTest::newRow("file-backed map") << true;
    QTest::newRow("map in memory") << false;
}

// 3 x 2 points; the file of point 2 has half the pixels, that of point 4
// one channel less: taken in either shape, they would land on the blocks
// of the points before them. They are skipped and told; every other point
// holds its own file's spectra, and every point keeps the map's shape.
void TestS2DB::otherShapesSkipped()
{
    QFETCH(bool, onFile);
    QTemporaryDir dir;
    const QString folder = dir.filePath("scan9");
    QVERIFY(QDir().mkpath(folder));
    const auto lengthOf = [](int k) { return k == 2 ? Len / 2 : Len; };
    const auto chsOf = [](int k) { return k == 4 ? Chs - 1 : Chs; };
    const auto count = [](int k, int c, int j) { return quint32(1000 * k + 100 * c + j); };
    const auto energy = [](int k, int j) { return 0.01 * j + 0.001 * k; };
    const auto name = [&folder](int k) {
        return QString("%1/scan9-MCA-%2-%3.dat")
            .arg(folder)
            .arg(k / 3, 4, 10, QChar('0'))
            .arg(k % 3, 4, 10, QChar('0'));
    };
    for (int k = 0; k < 6; k++) {
        aMCASet s;
        s.setSize(lengthOf(k), chsOf(k));
        for (int c = 0; c < s.chs; c++) {
            s.channel(c).ensure();
            for (int j = 0; j < s.length; j++) {
                s.channel(c).energy[j] = energy(k, j);
                s.channel(c).counts[j] = count(k, c, j);
            }
        }
        QVERIFY(s.save(name(k), "measured by 2D Scan", "S021", true));
    }
    Browser t;
    t.grid(0, 3, 1);
    t.b.s2dInfo.measFluo = false; // the spectra as stored, not resampled
    t.b.mcaDir = folder;
    QSignalSpy log(&t.b, &S2DB::LogMsg);
    t.b.startLoadMCAs(onFile, true, dir.filePath("tmpMap.dat"), nullptr);
    QTRY_VERIFY(!t.b.loadTimer->isActive());
    QCOMPARE(t.b.skippedFiles, 2);
    QStringList told;
    for (const auto &m : log)
        told << m.at(0).toString();
    QCOMPARE(told.size(), 2);
    QVERIFY2(told[0].contains(name(2)) && told[0].contains("8 pixels of 3 channels")
                 && told[0].contains("16 pixels of 3 channels"),
             qPrintable(told[0]));
    QVERIFY2(told[1].contains(name(4)) && told[1].contains("16 pixels of 2 channels")
                 && told[1].contains("16 pixels of 3 channels"),
             qPrintable(told[1]));
    for (int k = 0; k < 6; k++) {
        aMCASet *p = t.b.mcaMap.aPoint(k % 3, k / 3);
        QCOMPARE(p->length, Len);
        QCOMPARE(p->chs, Chs);
        QCOMPARE(t.b.mcaMap.isValidPoint(k % 3, k / 3), k != 2 && k != 4);
        for (int c = 0; c < Chs; c++) {
            aCH &ch = p->channel(c);
            if (onFile)
                QCOMPARE(ch.offset, (qint64(k) * Chs + c) * Len * 12);
            if (k == 2 || k == 4)
                continue;
            QVERIFY(ch.load());
            for (int j = 0; j < Len; j++) {
                QCOMPARE(ch.counts[j], count(k, c, j));
                QCOMPARE(ch.energy[j], QString::number(energy(k, j), 'g', 6).toDouble());
            }
            ch.release();
        }
    }
}

// A map file's points read from it when asked for, the file kept.
void TestS2DB::mapFileAsBackingFile()
{
    QTemporaryDir dir;
    const QString name = dir.filePath("map.dat");
    {
        aMCAMap m;
        QVERIFY(m.New(3, 2, Len, Chs, true, true, name));
        aMCASet *p = m.aPoint(1, 0);
        for (int c = 0; c < Chs; c++) {
            aCH &ch = p->channel(c);
            QVERIFY(ch.load());
            for (int j = 0; j < Len; j++) {
                ch.energy[j] = 0.01 * j;
                ch.counts[j] = quint32(7 * c + j);
            }
            QVERIFY(ch.save());
            ch.release();
        }
        p->valid = p->filled = true;
        QVERIFY(m.writeMapHeader(p));
    }
    Browser t;
    t.grid(1, 2, 1); // 3 borders by 2 rows
    t.b.mapFileName = name;
    const qint64 size = QFileInfo(name).size();
    t.b.startLoadAMap();
    QCOMPARE(QFileInfo(name).size(), size);
    QVERIFY(t.b.mcaMap.isValidPoint(1, 0));
    QVERIFY(!t.b.mcaMap.isValidPoint(2, 1)); // past the file's end
    aCH &ch = t.b.mcaMap.aPoint(1, 0)->channel(1);
    QVERIFY(ch.load());
    QCOMPARE(ch.counts[3], 10u);
    ch.release();
}

// Neither a folder's pipe nor a map file that is a pipe is opened; a
// per-point file beyond the bound of MCA files is refused and told. A map
// file is as large as its points make it: one far beyond that bound is
// read from its header area.
void TestS2DB::filesRefused()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("scan3");
    QVERIFY(QDir().mkpath(folder));
    Browser t;
    t.grid(0, 2, 1);
    t.fill(0, 0, [](int c, int j) { return quint32(10 * c + j); });
    aMCASet *first = t.b.mcaMap.aPoint(0, 0);
    QVERIFY(first->save(folder + "/scan3-MCA-0000-0000.dat", "", "S021", true));
    QFile good(folder + "/scan3-MCA-0000-0000.dat");
    QVERIFY(good.open(QIODevice::ReadOnly));
    const QString big = folder + "/scan3-MCA-0000-0001.dat";
    QVERIFY(writeSparse(big, good.readAll(), aMCASet::MaxFileBytes + 1));
    PipeFile pipe(folder + "/scan3-MCA-0001-0000.dat");
    QVERIFY(pipe.made);

    Browser r;
    r.grid(0, 2, 1);
    r.b.mcaDir = folder;
    QSignalSpy log(&r.b, &S2DB::LogMsg);
    QElapsedTimer clock;
    clock.start();
    r.b.startLoadMCAs(true, true, dir.filePath("tmpMap.dat"), nullptr);
    QTRY_VERIFY(!r.b.loadTimer->isActive());
    QVERIFY(clock.elapsed() < 4000);
    QVERIFY(r.b.mcaMap.isValidPoint(0, 0));
    QVERIFY(!r.b.mcaMap.isValidPoint(1, 0));
    QVERIFY(!r.b.mcaMap.isValidPoint(0, 1));
    QCOMPARE(log.size(), 1);
    QVERIFY(log[0][0].toString().contains(big));
    QVERIFY(log[0][0].toString().contains(QString("it is larger than %1 bytes").arg(aMCASet::MaxFileBytes)));

    PipeFile mapPipe(dir.filePath("pipe.dat"));
    QVERIFY(mapPipe.made);
    r.b.mapFileName = dir.filePath("pipe.dat");
    clock.restart();
    r.b.startLoadAMap();
    QVERIFY(clock.elapsed() < 3000);
    QVERIFY(log.last().at(0).toString().contains(dir.filePath("pipe.dat")));
    QVERIFY(log.last().at(0).toString().contains("it is not a plain file"));

    const QString name = dir.filePath("map.dat");
    {
        aMCAMap m;
        QVERIFY(m.New(2, 2, Len, Chs, true, true, name));
        aMCASet *p = m.aPoint(1, 0);
        aCH &ch = p->channel(2);
        QVERIFY(ch.load());
        ch.counts[3] = 77;
        QVERIFY(ch.save());
        ch.release();
        p->valid = p->filled = true;
        QVERIFY(m.writeMapHeader(p));
    }
    QVERIFY(QFile::resize(name, aMCASet::MaxFileBytes * 2));
    r.b.mapFileName = name;
    r.b.startLoadAMap();
    QCOMPARE(r.b.mcaMap.length, Len);
    QCOMPARE(r.b.mcaMap.chs, Chs);
    aCH &ch = r.b.mcaMap.aPoint(1, 0)->channel(2);
    QVERIFY(ch.load());
    QCOMPARE(ch.counts[3], 77u);
    ch.release();
}

// Each cell: the counts of the selected channels whose energy lies in the
// channel's window, summed here from the counts put in. Every measured
// cell gets its new sum: one with nothing in the windows reads 0, not the
// old ROI's value, and one whose spectra are not in the map is emptied;
// a cell never measured stays empty. The automatic colour scale follows.
void TestS2DB::reIntegrateAStepMap()
{
    Browser t;
    t.grid(0, 3, 1);
    S2DView *v = t.b.ui->S2DV;
    for (int k = 0; k < 6; k++)
        if (k != 2)
            v->setData(k % 3, k / 3, k == 5 ? 125685 : -1);
    for (int k = 0; k < 6; k++)
        if (k != 4)
            t.fill(k % 3, k / 3, [k](int c, int j) { return k == 5 ? (j > 10 ? 50u : 0u) : quint32((k + 1) * (c + 1) * j); });
    t.b.ui->AutoScaleB->setChecked(true);
    v->grab();
    QCOMPARE(t.b.ui->zmax->text().toDouble(), 125685.0);
    t.panel.SELBs2->setSelected(1, false);
    QList<QString> rs{"4", "0", "2"}, re{"8", "15", "3"};
    t.b.ReCalcMap(&rs, &re, t.panel.SELBs2);
    QTRY_VERIFY(!t.b.reCalcRunning());
    double most = 0;
    for (int k = 0; k < 6; k++) {
        const int ix = k % 3, iy = k / 3;
        // channel 0: pixels 4..8, channel 2: pixels 2..3; channel 1 not used
        const double want = k == 5 ? 0 : (k + 1) * (1 * (4 + 5 + 6 + 7 + 8) + 3 * (2 + 3));
        if (k == 2 || k == 4) {
            QVERIFY(!v->isValid(ix, iy));
        } else {
            QVERIFY(v->isValid(ix, iy));
            QCOMPARE(v->getData(ix, iy), want);
            most = std::max(most, want);
        }
    }
    v->grab();
    QCOMPARE(t.b.ui->zmax->text().toDouble(), most);
    QCOMPARE(t.b.ui->zmin->text().toDouble(), 0.0);
}

// Cumulative spectra at the cell borders: a cell is the difference of its
// two borders, row 1 scanned from its last border back to its first.
void TestS2DB::reIntegrateBothWays()
{
    Browser t;
    t.grid(2, 3, 1);
    t.b.s2dInfo.bothDir = true;
    S2DView *v = t.b.ui->S2DV;
    for (int k = 0; k < 6; k++)
        v->setData(k % 3, k / 3, 0);
    const QList<QList<int>> borders = {{0, 5, 12, 20}, {30, 21, 9, 0}};
    for (int iy = 0; iy < 2; iy++)
        for (int b = 0; b < 4; b++) {
            const int n = borders[iy][b];
            t.fill(b, iy, [n](int c, int j) { return c == 0 && j == 6 ? quint32(n) : 0u; });
        }
    QList<QString> rs{"5", "5", "5"}, re{"7", "7", "7"};
    t.b.ReCalcMap(&rs, &re, t.panel.SELBs2);
    QTRY_VERIFY(!t.b.reCalcRunning());
    QCOMPARE(QList<double>({v->getData(0, 0), v->getData(1, 0), v->getData(2, 0)}), QList<double>({5, 7, 8}));
    QCOMPARE(QList<double>({v->getData(0, 1), v->getData(1, 1), v->getData(2, 1)}), QList<double>({9, 12, 9}));
    // One direction only: row 1 read forwards gives the negatives.
    t.b.s2dInfo.bothDir = false;
    t.b.ReCalcMap(&rs, &re, t.panel.SELBs2);
    QTRY_VERIFY(!t.b.reCalcRunning());
    QCOMPARE(v->getData(0, 1), -9.0);
}

// Spectra paged to a file. Points of one scale (a scan's or a map file's)
// on the present calibration: only the windows' counts are read; off it
// by half a pixel: every pixel compared. Points read from their own files
// on different energies: each point's compared. Both against sums made here.
void TestS2DB::reIntegrateOnFileAndOtherEnergies_data()
{
    QTest::addColumn<double>("shift0");
    QTest::addColumn<double>("shift1");
    QTest::addColumn<bool>("ownFiles");
    QTest::newRow("one scale, the calibration") << 0.0 << 0.0 << false;
    QTest::newRow("one scale, half a pixel off") << 0.005 << 0.005 << false;
    QTest::newRow("own files, one of them off") << 0.0 << 0.005 << true;
}

void TestS2DB::reIntegrateOnFileAndOtherEnergies()
{
    QFETCH(double, shift0);
    QFETCH(double, shift1);
    QFETCH(bool, ownFiles);
    const double shift[2] = {shift0, shift1};
    QTemporaryDir dir;
    Browser t;
    t.grid(0, 2, 0);
    const auto count = [](int c, int j) { return quint32(1 + j + 100 * c); };
    if (ownFiles) {
        // As stored, not resampled onto the calibration.
        const QString folder = dir.filePath("scan5");
        QVERIFY(QDir().mkpath(folder));
        for (int ix = 0; ix < 2; ix++) {
            aMCASet s;
            s.setSize(Len, Chs);
            for (int c = 0; c < Chs; c++) {
                s.channel(c).ensure();
                for (int j = 0; j < Len; j++) {
                    s.channel(c).energy[j] = t.panel.k2p->pix2keV(c, j) + shift[ix];
                    s.channel(c).counts[j] = count(c, j);
                }
            }
            QVERIFY(s.save(QString("%1/scan5-MCA-0000-%2.dat").arg(folder).arg(ix, 4, 10, QChar('0')),
                           "measured by 2D Scan", "S021", true));
        }
        t.b.s2dInfo.measFluo = false;
        t.b.mcaDir = folder;
        t.b.startLoadMCAs(true, false, dir.filePath("paged.dat"), nullptr);
        QTRY_VERIFY(!t.b.loadTimer->isActive());
        t.b.s2dInfo.measFluo = true;
        QVERIFY(t.b.mcaMap.isValidPoint(0, 0) && t.b.mcaMap.isValidPoint(1, 0));
    } else {
        QVERIFY(t.b.mcaMap.New(2, 1, Len, Chs, true, false, dir.filePath("paged.dat")));
    }
    for (int ix = 0; ix < 2; ix++) {
        aMCASet *set = t.b.mcaMap.aPoint(ix, 0);
        if (!ownFiles) {
            for (int c = 0; c < Chs; c++) {
                aCH &ch = set->channel(c);
                QVERIFY(ch.load());
                for (int j = 0; j < Len; j++) {
                    ch.energy[j] = t.panel.k2p->pix2keV(c, j) + shift[ix];
                    ch.counts[j] = count(c, j);
                }
                QVERIFY(ch.save());
                ch.release();
            }
            set->valid = set->filled = true;
        }
        t.b.ui->S2DV->setData(ix, 0, -1);
    }
    QList<QString> rs{"3", "3", "3"}, re{"9", "9", "9"};
    t.b.ReCalcMap(&rs, &re, t.panel.SELBs2);
    QTRY_VERIFY(!t.b.reCalcRunning());
    for (int ix = 0; ix < 2; ix++) {
        double want = 0;
        for (int c = 0; c < Chs; c++) {
            const double s = t.panel.k2p->pix2keV(c, 3), e = t.panel.k2p->pix2keV(c, 9);
            for (int j = 0; j < Len; j++) {
                double en = t.panel.k2p->pix2keV(c, j) + shift[ix];
                // A file keeps six digits.
                if (ownFiles)
                    en = QString::number(en, 'g', 6).toDouble();
                if (s <= en && en <= e)
                    want += count(c, j);
            }
        }
        QCOMPARE(t.b.ui->S2DV->getData(ix, 0), want);
    }
    if (shift0 != shift1)
        QVERIFY(t.b.ui->S2DV->getData(0, 0) != t.b.ui->S2DV->getData(1, 0));
}

void TestS2DB::pointedSpectra()
{
    Browser t;
    t.grid(1, 3, 1);
    t.fill(0, 0, [](int, int) { return 1u; });
    t.fill(1, 0, [](int, int) { return 3u; });
    QSignalSpy shown(&t.b, &S2DB::ShowMCASpectrum);
    t.b.ShowInfoAtNewPosition(0, 0);
    t.b.ShowInfoAtNewPosition(1, 0); // border 2 has no spectra yet
    t.b.ShowInfoAtNewPosition(2, 1); // nothing there: nothing shown
    QCOMPARE(shown.count(), 2);
    const auto sets = [&](int i) {
        return qMakePair(shown.at(i).at(1).value<aMCASet *>(), shown.at(i).at(2).value<aMCASet *>());
    };
    QCOMPARE(sets(0), qMakePair(t.b.mcaMap.aPoint(0, 0), t.b.mcaMap.aPoint(1, 0)));
    QCOMPARE(sets(1), qMakePair(t.b.mcaMap.aPoint(1, 0), t.b.mcaMap.aPoint(1, 0)));
    t.b.ShowIntMCA();
    QCOMPARE(sets(2), qMakePair(t.b.mcaMap.aPoint(1, 0), static_cast<aMCASet *>(nullptr)));
    // A step map gives one set.
    t.grid(0, 3, 1);
    t.fill(2, 1, [](int, int) { return 1u; });
    t.b.ShowInfoAtNewPosition(2, 1);
    QCOMPARE(sets(3), qMakePair(t.b.mcaMap.aPoint(2, 1), static_cast<aMCASet *>(nullptr)));
}

void TestS2DB::channelChoiceShowsAgainOnce()
{
    Browser t;
    t.b.setSFluos({&t.panel});
    t.b.setSFluos({&t.panel});
    QSignalSpy again(t.b.ui->S2DV, &S2DView::PointerMovedToNewPosition);
    emit t.panel.askSetMCACh(2);
    QCOMPARE(again.count(), 1);
    // Another detector's panel is not followed.
    SetUpSFluo other;
    t.b.setSFluos({&t.panel, &other});
    emit other.askSetMCACh(1);
    QCOMPARE(again.count(), 1);
}

void TestS2DB::refusedSaves_data()
{
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("fluo");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("no scan") << false << true << "a.dat" << "Can not save MCA spectra for 2D scan.";
    QTest::newRow("not with the SSD") << true << false << "a.dat" << "Can not save MCA spectra for 2D scan.";
    QTest::newRow("no name") << true << true << "  " << "No file name was selected";
    QTest::newRow("folder cannot be made") << true << true << "/proc/velmar/a.dat"
                                           << "Cannot make the folder [/proc/velmar/a]";
}

void TestS2DB::refusedSaves()
{
    QFETCH(bool, valid);
    QFETCH(bool, fluo);
    QFETCH(QString, name);
    QFETCH(QString, message);
    Browser t;
    t.grid(0, 1, 0);
    t.fill(0, 0, [](int, int) { return 1u; });
    t.b.s2dInfo.valid = valid;
    t.b.s2dInfo.measFluo = fluo;
    QSignalSpy told(&t.b, &S2DB::ShowMessage);
    t.b.startSaveMCAs(name);
    QCOMPARE(told.last().at(0).toString(), message);
    QVERIFY(!t.b.saveTimer->isActive());
}

void TestS2DB::dumpLines()
{
    Browser a;
    a.b.ui->zmax->setText("125");
    a.b.ui->zmin->setText("-3");
    a.b.ui->AutoScaleB->setChecked(false);
    a.b.ui->S2DV->invY = true;
    QString text;
    QTextStream out(&text);
    a.b.FullDump(0, &out);
    QCOMPARE(text.split('\n').first(), QString("Max Value of 2D Scan Color Bar              : 0 125"));
    Browser r;
    for (const QString &l : text.split('\n', Qt::SkipEmptyParts))
        r.b.FullRestore(0, l);
    QCOMPARE(r.b.ui->zmax->text(), QString("125"));
    QCOMPARE(r.b.ui->zmin->text(), QString("-3"));
    QVERIFY(!r.b.ui->AutoScaleB->isChecked());
    QVERIFY(r.b.ui->S2DV->invY && !r.b.ui->S2DV->invX);
}

// The browser with a 20 x 15 map, colour bar and controls:
//   VELMAR_FORM_SHOTS=/tmp/shots QT_QPA_PLATFORM=xcb xvfb-run -a \
//       build/tests/scan2d/scan2d_tst_s2db shots
void TestS2DB::shots()
{
    const QString dir = qEnvironmentVariable("VELMAR_FORM_SHOTS");
    if (dir.isEmpty())
        QSKIP("VELMAR_FORM_SHOTS names no folder");
    QVERIFY(QDir().mkpath(dir));
    Browser t;
    t.grid(0, 20, 14);
    S2DView *v = t.b.ui->S2DV;
    v->title = "2D Scan map";
    for (int i = 0; i < 20; i++)
        for (int j = 0; j < 15; j++)
            v->setData(i, j, 100 + 50 * std::sin(i / 3.0) * std::cos(j / 4.0));
    t.b.resize(900, 450);
    t.b.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.b));
    QTest::qWait(100);
    QVERIFY(t.b.grab().save(dir + "/s2db.png"));
}

QTEST_MAIN(TestS2DB)
#include "tst_s2db.moc"
