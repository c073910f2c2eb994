/*
 * Predicts the file names of a run and finds which of them are taken. The names are generated in
 * writing order and handed one by one to a callback that can stop the walk by returning false. The
 * search for existing files uses that walk as a filter: it lists the folder once, then compares
 * names in memory, so a run of many repetitions does not ask the disk for each path.
 */
#include "xafs/XafsRunFiles.h"

#include "datafiles/DataFileNames.h"
#include "sequences/QXafsFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {
QString fileNameOf(const QString &path)
{
    // Without a slash lastIndexOf gives -1, so the whole text is returned.
    return path.mid(path.lastIndexOf('/') + 1);
}

// A spectrum of one of these detectors in the folder.
bool holdsSpectra(const QString &folder, const QList<int> &ssds)
{
    static const QRegularExpression point("^(\\d+)\\((\\d)\\)$");
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &e : entries) {
        const QRegularExpressionMatch m = point.match(e);
        if (!m.hasMatch())
            continue;
        bool ok = false;
        const int p = m.captured(1).toInt(&ok);
        const int j = m.captured(2).toInt();
        // The name is built again from its numbers and compared, so a file that merely looks
        // similar, such as one with extra leading zeros, counts only if mcaPointFile would write
        // it so. A point number too large for int fails ok.
        if (ok && ssds.contains(j) && DataFileNames::mcaPointFile(p, j) == e)
            return true;
    }
    return false;
}
} // namespace

void XafsRunFiles::paths(const Run &run, const Take &take)
{
    QString named = run.named;
    QString base = DataFileNames::baseName(named);
    if (base.isEmpty())
        return;
    // The base name after k count-ups (k never goes down).
    int counted = 0;
    // named and counted keep their values between calls, so each call adds just the missing
    // count-ups. Without a marker every repetition shares one base name.
    auto baseAt = [&](int k) {
        if (run.countUpMarker.isEmpty())
            return base;
        for (; counted < k; counted++)
            named = DataFileNames::incrementSerial(named, run.countUpMarker);
        base = DataFileNames::baseName(named);
        return base;
    };
    const int repeats = std::max(1, run.repeats);

    if (run.qxafs) {
        if (run.oldInfo && !take(base + ".dat", false))
            return;
        // A single repetition takes mode 0 whatever extType says, so its names are known even when
        // time stamps are chosen.
        const int mode = repeats == 1 ? 0 : run.extType;
        if (mode == 2)
            return;
        const int dirs = run.backward ? 2 : 1;
        for (int c = 1; c <= repeats; c++) {
            for (int d = 0; d < dirs; d++) {
                // Sweeps are numbered through the whole run: with backward sweeps, cycle 2 has
                // numbers 2 (forward) and 3 (backward).
                const QString b = baseAt((c - 1) * dirs + d);
                const QString data = QXafsFiles::name(b, run.sample, mode, c, d, QString(), 0);
                if (!take(data, false))
                    return;
                if (run.newInfo && !take(DataFileNames::xafsInfoName(data), false))
                    return;
                if (run.stepForm
                    && !take(QXafsFiles::name(b, run.sample, mode, c, d, QString(), 1), false))
                    return;
            }
        }
        return;
    }

    // With time stamps the data names cannot be foretold, so the loop then reports just the
    // old-format info files.
    const bool stamped = run.extType == 2 && repeats > 1;
    for (int r = 0; r < repeats; r++) {
        const QString b = baseAt(r);
        if (!stamped) {
            const QString data = DataFileNames::repetitionName(b, run.sample, run.extType, r,
                                                               repeats, QString(), "");
            if (!take(data, false))
                return;
            if (run.newInfo && !take(DataFileNames::xafsInfoName(data), false))
                return;
            if (!run.ssds.isEmpty() && !take(DataFileNames::mcaFolder(data), true))
                return;
        }
        // Made at the start; after each repetition the detectors' channels
        // are added to the info file of its name.
        const bool oldInfo = run.oldInfo
            && (r == 0 || (!run.countUpMarker.isEmpty() && !run.ssds.isEmpty()));
        if (oldInfo && !take(b + run.sample + ".info", false))
            return;
    }
}

XafsRunFiles::Found XafsRunFiles::existing(const Run &run, int listed)
{
    Found f;
    const QString base = DataFileNames::baseName(run.named);
    if (base.isEmpty())
        return f;
    QSet<QString> counted;
    // Keeps a path from being counted twice, for instance when run.known turns up again in the
    // walk. The list stops at the limit while the count goes on.
    auto add = [&](const QString &path) {
        if (counted.contains(path))
            return;
        counted.insert(path);
        if (f.listed.size() < listed)
            f.listed << path;
        f.count++;
    };
    if (!run.known.isEmpty())
        add(run.known);

    // Every name of the run begins with the base name up to its counted
    // number: only the folder's entries that begin so are looked at, each
    // once (a link that leads nowhere is there too).
    const QString baseFile = fileNameOf(base);
    QString prefix = baseFile;
    // The prefix ends with the marker, because the number after it changes during the run: with
    // marker "_", "run_009" gives "run_", which "run_010" begins with too.
    const int at = run.countUpMarker.isEmpty() ? -1 : baseFile.indexOf(run.countUpMarker);
    if (at >= 0)
        prefix = baseFile.left(at + run.countUpMarker.size());
    QSet<QString> entries;
    const QString folder = QFileInfo(base).path();
    for (const QString &e : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                   | QDir::NoDotAndDotDot))
        if (e.startsWith(prefix))
            entries.insert(e);
    if (entries.isEmpty())
        return f;
    QSet<QString> seen;
    paths(run, [&](const QString &path, bool spectra) {
        const QString name = fileNameOf(path);
        // Returning true goes on with the walk. Names can repeat when nothing is counted up, and
        // seen makes sure each is handled once.
        if (!entries.contains(name) || seen.contains(name))
            return true;
        seen.insert(name);
        if (!spectra) {
            add(path);
        } else if (QFileInfo(path).isDir()) {
            // An existing folder is reported even when empty, but it counts as used only if it
            // holds a spectrum of one of the run's detectors. A plain file of that name is passed
            // over.
            f.folders << path;
            if (holdsSpectra(path, run.ssds))
                add(path);
        }
        // Once each entry of the folder has been matched, no later path can add anything, so the
        // walk ends early.
        return seen.size() < entries.size();
    });
    return f;
}
