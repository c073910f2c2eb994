// Sizing a file-backed MCA map (default 50 x 50 points of 19 channels x
// 2048 pixels): the time of aMCAMap::New, the resident memory it adds,
// and the backing file's size once the last point's last channel is
// stored. Then a point's spectra stored and read back, per point.
//
// "bench_mcamap full [points per side, default 100]" stores every point of
// a file-backed map of 19 x 2048 (4.7 GB of backing file for 100 x 100, in
// the system's temporary folder), loads one channel of every point, and
// times one MCA file saved and read; it counts the heap allocations of the
// loads and releases.
#include "BenchTools.h"
#include "CountingNew.h"
#include "sfluo/aMCAMap.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

using countingnew::allocations;

static int fullRun(int n)
{
    const int chs = 19, length = 2048;
    QTemporaryDir dir;
    const QString name = dir.filePath("map.dat");
    aMCAMap map;
    if (!map.New(n, n, length, chs, true, true, name)) {
        printf("%s\n", qPrintable(map.lastError));
        return 1;
    }
    QElapsedTimer t;
    t.start();
    for (int p = 0; p < n * n; p++) {
        aMCASet *s = map.aPoint(p % n, p / n);
        for (int c = 0; c < chs; c++) {
            aCH &ch = s->chData[c];
            ch.load();
            for (int j = 0; j < length; j++) {
                ch.energy[j] = 0.01 * j;
                ch.counts[j] = quint32(j + c + p);
            }
            ch.save();
            ch.release();
        }
        s->filled = true;
    }
    const double storeS = t.nsecsElapsed() / 1e9;
    const long before = allocations;
    t.restart();
    quint64 sum = 0;
    for (int p = 0; p < n * n; p++) {
        aCH &ch = map.aPoint(p % n, p / n)->chData[0];
        ch.load();
        sum += ch.counts[length - 1];
        ch.release();
    }
    const double passS = t.nsecsElapsed() / 1e9;
    const long perLoad = (allocations - before);

    aMCASet *s = map.aPoint(n / 2, n / 2);
    const QString file = dir.filePath("one.mca");
    t.restart();
    s->save(file, "bench", "S021", true);
    const double saveMs = t.nsecsElapsed() / 1e6;
    aMCASet back;
    t.restart();
    back.load(file);
    const double readMs = t.nsecsElapsed() / 1e6;

    printf("map %d x %d of %d channels x %d pixels, file-backed (%lld bytes)\n", n, n, chs, length,
           static_cast<long long>(QFile(name).size()));
    printf("every point stored: %.1f s, %.0f points/s\n", storeS, n * n / storeS);
    printf("one channel of every point loaded: %.2f s, %ld allocations in %d loads, check %llu\n",
           passS, perLoad, n * n, static_cast<unsigned long long>(sum));
    printf("one MCA file of %d x %d: saved in %.1f ms, read in %.1f ms (%s)\n", chs, length, saveMs,
           readMs, back.valid ? "valid" : "not read");
    return 0;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "full")
        return fullRun(argc > 2 ? atoi(argv[2]) : 100);
    const int n = argc > 1 ? atoi(argv[1]) : 50;
    const int chs = argc > 2 ? atoi(argv[2]) : 19;
    const int length = argc > 3 ? atoi(argv[3]) : 2048;
    QTemporaryDir dir;
    const QString name = dir.filePath("map.dat");

    const long rss0 = rssKiB();
    QElapsedTimer t;
    t.start();
    aMCAMap map;
    map.New(n, n, length, chs, true, true, name);
    const double newMs = t.nsecsElapsed() / 1e6;
    const long rss1 = rssKiB();

    // The last block written: the file then spans the whole map (sparse).
    aCH &last = map.aPoint(n - 1, n - 1)->chData[chs - 1];
    last.load();
    last.save();
    last.release();
    const qint64 fileSize = QFile(name).size();

    // One point's spectra stored and read back, as a 2D scan does.
    t.restart();
    const int points = qMin(n * n, 200);
    for (int p = 0; p < points; p++) {
        aMCASet *s = map.aPoint(p % n, p / n);
        for (int c = 0; c < chs; c++) {
            aCH &ch = s->chData[c];
            ch.load();
            for (int j = 0; j < length; j++)
                ch.counts[j] = quint32(j + c);
            ch.save();
            ch.release();
        }
    }
    const double storeUs = t.nsecsElapsed() / 1e3 / points;
    t.restart();
    quint64 sum = 0;
    for (int p = 0; p < points; p++) {
        aMCASet *s = map.aPoint(p % n, p / n);
        for (int c = 0; c < chs; c++) {
            aCH &ch = s->chData[c];
            ch.load();
            sum += ch.counts[length - 1];
            ch.release();
        }
    }
    const double readUs = t.nsecsElapsed() / 1e3 / points;
    const long rss2 = rssKiB();

    printf("map %d x %d of %d channels x %d pixels, file-backed\n", n, n, chs, length);
    printf("New: %.1f ms, resident memory +%.1f MB (%.1f -> %.1f MB)\n", newMs,
           (rss1 - rss0) / 1024.0, rss0 / 1024.0, rss1 / 1024.0);
    printf("backing file: %lld bytes\n", static_cast<long long>(fileSize));
    printf("a point stored: %.0f us, read: %.0f us (%d points), resident %.1f MB, check %llu\n",
           storeUs, readUs, points, rss2 / 1024.0, static_cast<unsigned long long>(sum));
    return 0;
}
