#ifndef UNITFAULT_H
#define UNITFAULT_H

#include <QString>

// Why a wait on a unit ended without its answer: the unit answered "Er:",
// its driver node or the message server went away, nothing came in the
// time the wait was given, the answer held fewer readings than expected,
// or a detector's spectra came with another length than it was set up
// with. The texts name the unit and the command.
struct UnitFault
{
    enum Kind { None, ErrorAnswer, NodeLost, NoAnswer, ShortAnswer, LengthChanged };

    Kind kind = None;
    QString unit;   // "I1 [S001]"
    QString cmd;    // what was waited on: receiver and command words
    QString detail; // the answer, what was lost, the seconds waited or the
                    // readings got of those expected, or the new length

    bool isSet() const { return kind != None; }
    // In the program's language, or in English for the server's events.
    QString text(bool english = false) const;
    static UnitFault noAnswer(const QString &unit, const QString &cmd, double seconds);
};

#endif
