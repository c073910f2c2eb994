#ifndef UNITFAULT_H
#define UNITFAULT_H

#include <QString>

// Why a wait on a unit ended without its answer: the unit answered "Er:",
// its driver node or the message server went away, nothing came in the
// time the wait was given, or the answer held fewer readings than
// expected. The texts name the unit and the command.
struct UnitFault
{
    enum Kind { None, ErrorAnswer, NodeLost, NoAnswer, ShortAnswer };

    Kind kind = None;
    QString unit;   // "I1 [S001]"
    QString cmd;    // what was waited on: receiver and command words
    QString detail; // the answer, what was lost, the seconds waited or the
                    // readings got of those expected

    bool isSet() const { return kind != None; }
    // In the program's language, or in English for the server's events.
    QString text(bool english = false) const;
    static UnitFault noAnswer(const QString &unit, const QString &cmd, double seconds);
};

#endif
