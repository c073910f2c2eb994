// MCA files of one set of 19 channels x 2048 pixels written and read.
//
//   bench_mcafile write FILE [times]         aMCASet::save, times (default 50)
//   bench_mcafile read FILE [times]          aMCASet::load of FILE
//   bench_mcafile anchor-write FILE [times]  the anchor: the same rows
//                                            printed with snprintf into a
//                                            buffer, written with fwrite
//   bench_mcafile anchor-read FILE [times]   the anchor: FILE's bytes read
//                                            with fread, its rows parsed
//                                            with strtoul and strtod
//
// Each prints wall and CPU seconds a file and a check sum of the counts.
// Synchronous: no event loop runs.
#include "sfluo/aMCASet.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

// The anchors keep the set in flat arrays of Chs * Len = 38912 entries, pixel j of channel c at c
// * Len + j; the first pixel of channel 1 is entry 2048.
constexpr int Chs = 19, Len = 2048;

// CPU time of the whole process, all threads; only the difference of two calls is used.
double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

double energyOf(int c, int j)
{
    return -0.0512 + 0.000317 * c + 0.0102345 * j;
}

quint32 countOf(int c, int j)
{
    // The unsigned product wraps, which scatters the counts over 0 to 199999 but repeats them on
    // every run: channel 0 has 0 at pixel 0 and 35761 at pixel 1.
    return quint32((j * 2654435761u + c * 40503u) % 200000u);
}

void fill(aMCASet &s)
{
    s.setSize(Len, Chs);
    for (int c = 0; c < Chs; c++) {
        aCH &ch = s.channel(c);
        ch.ensure();
        for (int j = 0; j < Len; j++) {
            ch.energy[j] = energyOf(c, j);
            ch.counts[j] = countOf(c, j);
        }
        s.heads.set(c, MCAHead{c, 0, Len, 10.0 + 0.01 * c, 9.12345, 12345.6 + c});
        // By energyOf, pixels 780 to 830 of channel 0 span about 7.93 to 8.44, around the 8.04778
        // of the Cu-Ka1 entry below.
        s.roiStart[c] = "780";
        s.roiEnd[c] = "830";
    }
    s.elements = {"Cu-Ka1 8.04778", "Fe-Ka1 6.40384"};
    s.ringCurrent = 449.94;
    s.I0 = 123456.5;
    s.I0Energy = 8.979;
    s.monoDeg = 12.72;
    s.valid = s.filled = true;
}

quint64 checkSum(const aMCASet &s)
{
    // 38912 counts of up to 199999 can add up to about 7.8e9, more than 32 bits hold.
    quint64 sum = 0;
    for (int c = 0; c < s.chs; c++)
        if (s.channel(c).counts)
            for (int j = 0; j < s.length; j++)
                sum += s.channel(c).counts[j];
    return sum;
}

// Takes the totals in seconds over all files and prints milliseconds a file: 0.5 s for 50 files is
// 10 ms. `times` must not be 0; main keeps it at 1 or more.
void report(const char *what, int times, double wall, double cpu, quint64 sum)
{
    printf("%s: %d files, wall %.2f ms, cpu %.2f ms a file, check %llu\n", what, times, wall * 1e3 / times,
           cpu * 1e3 / times, static_cast<unsigned long long>(sum));
}

bool anchorWrite(const char *path, const std::vector<double> &e, const std::vector<quint32> &n)
{
    FILE *f = std::fopen(path, "w");
    if (!f)
        return false;
    // Room for the longest row: 16 bytes for the index and 40 for each channel's pair, 776 a row.
    // snprintf returns the length it wanted, not what fitted, so a wider format needs larger
    // limits here and below, or `at` runs past the text.
    std::vector<char> buf(size_t(Len) * (16 + Chs * 40));
    size_t at = 0;
    for (int j = 0; j < Len; j++) {
        at += size_t(snprintf(buf.data() + at, 16, "%d", j));
        for (int c = 0; c < Chs; c++)
            at += size_t(snprintf(buf.data() + at, 40, "\t%.6g\t%u", e[size_t(c * Len + j)], n[size_t(c * Len + j)]));
        // Overwrites the terminating NUL of the last snprintf, so no NUL gets into the file.
        buf[at++] = '\n';
    }
    const bool ok = std::fwrite(buf.data(), 1, at, f) == at;
    // fclose comes first in the condition so that the file is closed after a short write too; it
    // also flushes, so its result counts as a write error.
    return std::fclose(f) == 0 && ok;
}

quint64 anchorRead(const char *path, std::vector<double> &e, std::vector<quint32> &n)
{
    FILE *f = std::fopen(path, "rb");
    if (!f)
        return 0;
    std::vector<char> bytes;
    char chunk[1 << 16];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    std::fclose(f);
    // strstr, strtoul and strtod below stop only at a NUL.
    bytes.push_back('\0');
    // The rows begin after the header's empty line.
    const char *p = std::strstr(bytes.data(), "\n\n");
    // Without an empty line, as in a file from anchorWrite, the rows start at the first byte.
    p = p ? p + 2 : bytes.data();
    quint64 sum = 0;
    char *end = nullptr;
    while (*p) {
        const unsigned long j = std::strtoul(p, &end, 10);
        // No number was found, so the rows have ended.
        if (end == p)
            break;
        p = end;
        // A row index of Len or more would fall outside the channel's part of the arrays; such a
        // row is skipped whole.
        for (int c = 0; c < Chs && j < unsigned(Len); c++) {
            e[size_t(c * Len) + j] = std::strtod(p, &end);
            p = end;
            n[size_t(c * Len) + j] = quint32(std::strtoul(p, &end, 10));
            p = end;
            sum += n[size_t(c * Len) + j];
        }
        while (*p && *p != '\n')
            p++;
        if (*p)
            p++;
    }
    return sum;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        fprintf(stderr, "usage: bench_mcafile write|read|anchor-write|anchor-read FILE [times]\n");
        return 2;
    }
    const QByteArray mode(argv[1]);
    const QString path = QString::fromLocal8Bit(argv[2]);
    const int times = argc > 3 ? std::max(1, std::atoi(argv[3])) : 50;
    QElapsedTimer wall;
    double cpu0 = 0;
    quint64 sum = 0;
    if (mode == "write") {
        aMCASet s;
        fill(s);
        wall.start();
        cpu0 = cpuSeconds();
        for (int i = 0; i < times; i++)
            if (!s.save(path, "bench", "S021", true)) {
                fprintf(stderr, "%s could not be written\n", argv[2]);
                return 1;
            }
        // The clock runs until report, so this one pass over the counts is timed too, spread over
        // all the files.
        sum = checkSum(s);
    } else if (mode == "read") {
        aMCASet s;
        wall.start();
        cpu0 = cpuSeconds();
        for (int i = 0; i < times; i++)
            if (!s.load(path) || !s.valid) {
                fprintf(stderr, "%s is no MCA file the program reads (one from \"write\" is)\n",
                        argv[2]);
                return 1;
            }
        sum = checkSum(s);
    } else if (mode == "anchor-write" || mode == "anchor-read") {
        std::vector<double> e(size_t(Chs) * Len);
        std::vector<quint32> n(size_t(Chs) * Len);
        for (int c = 0; c < Chs; c++)
            for (int j = 0; j < Len; j++) {
                e[size_t(c * Len + j)] = energyOf(c, j);
                n[size_t(c * Len + j)] = countOf(c, j);
            }
        const QByteArray p = path.toLocal8Bit();
        wall.start();
        cpu0 = cpuSeconds();
        for (int i = 0; i < times; i++) {
            if (mode == "anchor-write") {
                if (!anchorWrite(p.constData(), e, n)) {
                    fprintf(stderr, "%s could not be written\n", argv[2]);
                    return 1;
                }
            } else {
                // Assigned, not added up: the sum is that of the last read, whatever `times` is.
                sum = anchorRead(p.constData(), e, n);
            }
        }
        // `n` comes from countOf as the set in fill does, so both write modes print the same check
        // sum.
        if (mode == "anchor-write")
            for (quint32 v : n)
                sum += v;
    } else {
        fprintf(stderr, "unknown mode %s\n", argv[1]);
        return 2;
    }
    report(mode.constData(), times, wall.nsecsElapsed() / 1e9, cpuSeconds() - cpu0, sum);
    return 0;
}
