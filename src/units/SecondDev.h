#ifndef SECONDDEV_H
#define SECONDDEV_H

#include "stars/SMsg.h"

#include <QCoreApplication>
#include <QString>

class ASensor;

// The current amplifier of a counter channel ("CNT2", "OTC2"): a
// picoammeter unit of type "PAM" or "PAM2" that the channel sets up, whose
// range it sets and reads. A "PAM" is addressed at its own address; a
// "PAM2" channel at its driver, with the channel number after the word.
class SecondDev
{
    Q_DECLARE_TR_FUNCTIONS(SecondDev)

public:
    // The diagnostic lines of a missing second device, and the debug lines
    // around a range answer ("%1" the unit's name; "" for none).
    SecondDev(ASensor *unit, const QString &noDevInit, const QString &noDevRange,
              const QString &dbgIn = QString(), const QString &dbgOut = QString());

    enum Kind { None, Pam, Pam2, Unknown };
    Kind kind() const;

    // One step of the set-up; true while another follows.
    bool initStep();
    void setRange(int r);
    void getRange();
    void reactGetRange(const SMsg &msg);

private:
    // The command to the amplifier in the form of its type.
    void send(const QString &cmd, const QString &arg);

    ASensor *u;
    QString noDevInit;
    QString noDevRange;
    QString dbgIn;
    QString dbgOut;
};

#endif
