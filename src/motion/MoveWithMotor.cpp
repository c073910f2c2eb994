/*
 * Holds one motor's energy and position points and turns an energy into a motor position. addPoint
 * converts each point to eV and pulses and sorts at once, so Move can rely on ascending energies
 * and interpolate linearly.
 */
#include "motion/MoveWithMotor.h"

#include "units/AMotor.h"

#include <QStringList>

MoveWithMotor::MoveWithMotor(AMotor *motor, bool eInEV, bool posInPulse,
                             std::function<void(const QString &)> dbg)
    : motor(motor)
    , eInEV(eInEV)
    , posInPulse(posInPulse)
    , dbg(std::move(dbg))
{
}

void MoveWithMotor::dbgout(const QString &msg) const
{
    if (dbg)
        dbg(msg);
}

static QString joined(const QList<double> &list)
{
    QStringList texts;
    for (double v : list)
        texts << QString::number(v);
    return texts.join(' ');
}

void MoveWithMotor::addPoint(double energy, double position)
{
    energies << energy * (eInEV ? 1 : 1000);
    // With UPP 0.5 and Center 100, position 10 becomes 10 / 0.5 + 100 = 120 pulses. The result is
    // stored, so a later change of UPP or Center does not shift points already added.
    positions << ((posInPulse || !motor) ? position : position / motor->UPP + motor->Center);
    sortByEnergy();
    dbgout("energies " + joined(energies));
    dbgout("positions " + joined(positions));
}

void MoveWithMotor::sortByEnergy()
{
    for (int i = 0; i < energies.size() - 1; i++) {
        int min = i;
        for (int j = i + 1; j < energies.size(); j++) {
            if (energies[j] < energies[min])
                min = j;
        }
        if (min != i) {
            // Both lists are swapped together, as an energy and its position are paired only by
            // index.
            energies.swapItemsAt(i, min);
            positions.swapItemsAt(i, min);
        }
    }
}

void MoveWithMotor::Move(double keV)
{
    if (energies.isEmpty() || !motor)
        return;
    const double E = keV * 1000;
    double pos = positions[0];
    if (energies.size() > 1) {
        // Finds the first point above E, or the last point. With 8000 eV at 100 and 9000 eV at
        // 300, 8.5 keV gives 200 * 500 / 1000 + 100 = 200. Energies outside the table extend the
        // nearest end segment: 10 keV gives 500.
        int i = 1;
        while (i < energies.size() && !(E < energies[i]))
            i++;
        if (i >= energies.size())
            i = energies.size() - 1;
        const double width = energies[i] - energies[i - 1];
        // Two points at one energy: no slope, take the later one.
        pos = (width == 0)
            ? positions[i]
            : (positions[i] - positions[i - 1]) * (E - energies[i - 1]) / width + positions[i - 1];
    }
    dbgout(QString("%1 eV pos %2 %3").arg(motor->Name).arg(E).arg(pos));
    motor->SetValue(pos);
}
