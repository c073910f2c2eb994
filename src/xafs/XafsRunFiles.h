#ifndef XAFSRUNFILES_H
#define XAFSRUNFILES_H

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The files an XAFS run will write, as far as their names are known at its
// start (time-stamped names are not), and those of them already there.
class XafsRunFiles
{
public:
    struct Run
    {
        QString named;         // the data file as the start names it
        QString sample;        // the sample's part of every name
        int extType = 0;       // 0 ".dat/num", 1 "-num.dat", 2 "-time.dat"
        int repeats = 1;
        // The number after it counted up for every repetition (every
        // sweep of a QXAFS run); empty: the names stay.
        QString countUpMarker;
        bool qxafs = false;
        bool backward = false; // QXAFS: the backward sweeps too
        bool stepForm = false; // QXAFS: every sweep in step-scan form too
        bool oldInfo = false;  // the old-format info file (QXAFS: the base file)
        bool newInfo = false;  // an info file beside every data file
        QList<int> ssds;       // detectors whose spectra a step scan keeps per point
        QString known;         // counted as used whether it is there or not
    };
    struct Found
    {
        QStringList listed;  // the first found, in the order the run writes them
        int count = 0;       // all found
        QStringList folders; // folders there already that the run writes into
    };

    // What of the run is there already; at most `listed` of them named.
    static Found existing(const Run &run, int listed = 3);

    // Every path the run writes, in its order, while `take` returns true;
    // `spectra` marks the folder of the per-point spectra of a data file.
    using Take = std::function<bool(const QString &path, bool spectra)>;
    static void paths(const Run &run, const Take &take);
};

#endif
