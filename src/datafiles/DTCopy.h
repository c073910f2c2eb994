#ifndef DTCOPY_H
#define DTCOPY_H

#include <QString>

#include <functional>

class QTextStream;

// The dead-time corrected copy of a 9809 file measured with SSD units:
// the header up to its Offset row copied line by line, then every row of
// fields width 9, the count columns (mode 3) replaced by what `correct`
// gives for their channel, the input counts of the channel (the column of
// the same rank among mode 103) and the row's time.
class DTCopy
{
public:
    // Given a channel number counted over the panels taken, its input
    // counts, raw counts and time: the corrected counts; false when the
    // channel has no correction.
    using Correct = std::function<bool(int ch, double icr, double counts, double time, double &out)>;

    struct Result
    {
        int countValues = 0; // count-column values in the data rows
        int uncorrected = 0; // of those: left as they were
        int icrColumns = 0;  // input-count columns (mode 103) of the Mode row
    };

    static Result copy(QTextStream &in, QTextStream &out, const Correct &correct);
    // The name of the copy: "<base>-dtc<digits>.<suffix>" beside the file.
    static QString outputName(const QString &file, const QString &digits);
};

#endif
