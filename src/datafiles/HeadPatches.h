#ifndef HEADPATCHES_H
#define HEADPATCHES_H

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The end of a 9809 data file (its end time, ring current and points) put
// into its head, or the end record appended to a run's info file, and the
// ends that could not be written yet: each is kept with the facts of its
// run's end and written once the file can be written again, as long as the
// file is still the one it was made for.
class HeadPatches
{
public:
    struct Patch
    {
        QString file;
        QDateTime end;
        double ringCurrent = 0;
        int points = -1;
        // The file's start line (its name and start time; an info file's
        // "Start Date Time" line) when the patch was first tried: a file
        // made anew since is not patched.
        QString startLine;
        // Not empty: the lines appended to an info file instead.
        QString tail;
    };
    enum Result { Done, Failed, Gone };

    // Done; Failed with the system's reason; Gone when the file is not
    // there (reason too) or is no longer the one of the patch.
    static Result apply(Patch &p, QString *why);

    // Kept aside: replaces a patch kept for the same file.
    void keep(const Patch &p);
    // Each tried again; the files finished now.
    QStringList retry();
    // A file made anew takes no older end; true when one was dropped.
    bool drop(const QString &file);
    bool isEmpty() const { return pending.isEmpty(); }
    QStringList files() const;

private:
    QList<Patch> pending;
};

#endif
