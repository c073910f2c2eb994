// Sizing a file-backed MCA map (default 50 x 50 points of 19 channels x
// 2048 pixels): the time of aMCAMap::New, the resident memory it adds,
// and the backing file's size once the last point's last channel is
// stored. Then a point's spectra stored and read back, per point.
#include "BenchTools.h"
#include "sfluo/aMCAMap.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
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
