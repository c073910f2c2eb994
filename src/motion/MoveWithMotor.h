#ifndef MOVEWITHMOTOR_H
#define MOVEWITHMOTOR_H

#include <QList>
#include <QString>

#include <functional>

class AMotor;

// One motor of the move-with table and its positions (pulses) at a few
// energies (eV), kept in ascending order of energy.
class MoveWithMotor
{
public:
    MoveWithMotor(AMotor *motor, bool eInEV, bool posInPulse,
                  std::function<void(const QString &)> dbg = {});

    // Adds a point given in the units of the table's Motor line.
    void addPoint(double energy, double position);
    // Sends the motor to its position for keV.
    void Move(double keV);
    void sortByEnergy();

    AMotor *motor = nullptr; // not owned
    bool eInEV = true;
    bool posInPulse = true;
    QList<double> energies;  // eV
    QList<double> positions; // pulses

private:
    void dbgout(const QString &msg) const;

    std::function<void(const QString &)> dbg;
};

#endif
