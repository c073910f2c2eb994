/*
 * Turns per-channel flags into a short text of channel runs.
 */
#include "sfluo/ChannelRuns.h"

#include <QStringList>

QString ChannelRuns::text(const QVector<bool> &selected)
{
    QStringList runs;
    const int n = int(selected.size());
    for (int c = 0; c < n; c++) {
        if (!selected[c])
            continue;
        // Flags 1, 1, 0, 1 give "0-1, 3"; setting c to last makes the loop resume behind the run.
        int last = c;
        while (last + 1 < n && selected[last + 1])
            last++;
        runs << (last == c ? QString::number(c) : QString("%1-%2").arg(c).arg(last));
        c = last;
    }
    return runs.isEmpty() ? QString("none") : runs.join(", ");
}
