/*
 * Derives an encoder's read-out from the angle of the THETA axis plus a stored offset. Without a
 * memory the channel subscribes to the axis and updates its value as it moves; with one, StandBy
 * arms a series whose entries come from reading(). Direct and recorded readings share readOut, so
 * both use the same unit.
 */
#include "SimENCChannel.h"

#include "SimPMChannel.h"

#include <QMetaObject>

#include <cmath>

SimENCChannel::SimENCChannel(const QString &type, const QString &name, QObject *parent)
    : SimBeamChannel(type, name, parent)
{
    // The read-out follows the axis once every channel of the beamline exists.
    if (!hasMemory())
        QMetaObject::invokeMethod(this, &SimENCChannel::follow, Qt::QueuedConnection);
}

void SimENCChannel::follow()
{
    if (SimPMChannel *t = theta()) {
        connect(t, &SimPMChannel::positionChanged, this, [this] {
            const QString v = format(angle());
            // Compared as text with six decimals, so a move too small to show there sets no new
            // value.
            if (v != value())
                setValue(v);
        });
    }
}

double SimENCChannel::angle() const
{
    return degNow() + offset_;
}

QString SimENCChannel::format(double deg)
{
    return QString::number(deg, 'f', 6);
}

// An interface whose definition gives its unit per count counts in those
// units; without one it reads degrees.
double SimENCChannel::countUnit() const
{
    const double u = hasMemory() ? def().items.value(0).toDouble() : 0;
    return u > 0 ? u : 0;
}

QString SimENCChannel::readOut(double deg) const
{
    const double u = countUnit();
    // With 0.0001 degrees per count, 12.5 degrees read as 125000.
    return u > 0 ? QString::number(qint64(std::llround(deg / u))) : format(deg);
}

QString SimENCChannel::reading(double pulses)
{
    return readOut(degAt(pulses) + offset_);
}

bool SimENCChannel::command(const QString &word, const QStringList &args, QString &answer)
{
    if (word == "GetValue") {
        answer = readOut(angle());
        return true;
    }
    if (word == "SetValue") {
        bool ok = false;
        const double x = args.value(0).toDouble(&ok);
        if (args.size() != 1 || !ok || !std::isfinite(x))
            return false;
        // The axis stays where it is and only the offset changes: at 10 degrees, "SetValue 12"
        // stores 2, which later readings add.
        offset_ = x - degNow();
        answer = "Ok:";
        return true;
    }
    if (hasMemory()) {
        if (word == "StandBy") {
            arm();
            answer = "Ok:";
            return true;
        }
        if (word == "GetData") {
            answer = seriesText();
            return true;
        }
        if (word == "GetStat") {
            answer = isArmed() ? "1" : "0";
            return true;
        }
        if (word == "Trigger") {
            answer = "Ok:";
            return true;
        }
    }
    return SimChannel::command(word, args, answer);
}
