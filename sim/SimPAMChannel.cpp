/*
 * Simulates a picoammeter whose currents come from the beamline model's count rates. Named
 * channels hold the settings and produce readings through channelCommand(); setup() adds one
 * unnamed channel, marked made, that answers at the driver's own address. That one keeps no
 * readings of its own: it passes commands to the named channels, to all of them on a
 * single-channel instrument, or by the number after the word on a multi-channel one.
 */
#include "SimPAMChannel.h"

#include "BeamlineModel.h"
#include "SimBeamline.h"
#include "SimNode.h"

#include <algorithm>
#include <cmath>

SimPAMChannel::SimPAMChannel(const QString &type, const QString &name, QObject *parent)
    : SimChannel(type, name, parent)
{
}

void SimPAMChannel::setup(const QStringList &)
{
    if (name().isEmpty() || !beamline())
        return;
    SimNode *n = beamline()->node(def().driver);
    // Each named channel's setup() gets here; the first one makes the address channel and the
    // others find it.
    if (!n || n->ownAddressChannel())
        return;
    auto *c = new SimPAMChannel(type(), QString());
    SimUnitDef d;
    d.type = type();
    d.driver = def().driver;
    c->setBeamline(beamline(), d);
    c->made = true;
    // The node takes ownership only on success.
    if (!n->setOwnAddressChannel(c))
        delete c;
}

QList<SimPAMChannel *> SimPAMChannel::channels() const
{
    QList<SimPAMChannel *> out;
    if (!node())
        return out;
    for (SimChannel *c : node()->channels()) {
        auto *p = qobject_cast<SimPAMChannel *>(c);
        if (p && !p->made)
            out << p;
    }
    return out;
}

SimPAMChannel *SimPAMChannel::channelNo(const QString &ch) const
{
    if (!node() || ch.isEmpty())
        return nullptr;
    auto *p = qobject_cast<SimPAMChannel *>(node()->channel(ch));
    return p && !p->made ? p : nullptr;
}

void SimPAMChannel::reset()
{
    autoRange_ = true;
    range_ = HighestRange;
    nplc = 6;
    zeroCheck_ = true;
    format = "READ";
}

int SimPAMChannel::range() const
{
    if (!autoRange_)
        return range_;
    // Climbs by decades until 2 x 10^r holds the current: 3E-7 A is over 2E-7, so r goes on to -6,
    // within the two limits.
    const double a = std::abs(expectedAmps());
    int r = LowestRange;
    while (r < HighestRange && a > 2 * std::pow(10.0, r))
        r++;
    return r;
}

double SimPAMChannel::expectedAmps() const
{
    BeamlineModel *m = beamline() ? beamline()->model() : nullptr;
    const double rate = m ? m->rateFor(def().id, m->energyKeV()) : BeamlineModel::DarkRate;
    return rate * AmpsPerCount;
}

QString SimPAMChannel::read()
{
    BeamlineModel *m = beamline() ? beamline()->model() : nullptr;
    // The integration time in seconds, nplc cycles at 60 Hz: 6 cycles give 0.1 s.
    const double t = nplc / 60;
    const double rate = m ? m->rateFor(def().id, m->energyKeV()) : BeamlineModel::DarkRate;
    // The noise is drawn on the counts of the whole integration time, so a larger nplc gives
    // steadier readings. Without a model the reading is the dark rate, free of noise.
    const double counts = m ? double(m->poisson(rate * t, address())) : rate * t;
    const double amps = counts / t * AmpsPerCount;
    // Only a fixed range can overflow: at range -7 a current beyond 2.1E-7 A reads as the overflow
    // number.
    if (!autoRange_ && std::abs(amps) > 2.1 * std::pow(10.0, range_))
        return "9.9E+37";
    return QString::number(amps, 'E', 6);
}

bool SimPAMChannel::command(const QString &word, const QStringList &args, QString &answer)
{
    if (!isDriver() || !made) {
        if (channelCommand(word, args, answer))
            return true;
    }
    if (!isDriver())
        return SimChannel::command(word, args, answer);
    if (word == "IsBusy" && args.isEmpty()) {
        answer = "0";
        return true;
    }
    if (!multi()) {
        // A single-channel instrument: its own address stands for it.
        const QList<SimPAMChannel *> chs = channels();
        bool ok = !chs.isEmpty();
        // The call stands before "&& ok" so that each channel gets the command even after one has
        // refused it; the answer is the last channel's.
        for (SimPAMChannel *c : chs)
            ok = c->channelCommand(word, args, answer) && ok;
        return ok;
    }
    if (word == "Reset" && args.isEmpty()) {
        for (SimPAMChannel *c : channels())
            c->reset();
        answer = "Ok:";
        return true;
    }
    if (word == "SetDataFormatElements" && args.size() == 1) {
        for (SimPAMChannel *c : channels())
            c->format = args[0];
        answer = "Ok:";
        return true;
    }
    if (word == "SetZeroCheckEnable" && args.size() == 1 && (args[0] == "0" || args[0] == "1")) {
        for (SimPAMChannel *c : channels())
            c->zeroCheck_ = args[0] == "1";
        answer = "Ok:";
        return true;
    }
    if (word == "Read" && args.isEmpty()) {
        // Every channel from 0 to the highest, comma-joined.
        int last = -1;
        // Names that are not numbers from 0 up have no place in the joined reading and are passed
        // over.
        for (SimPAMChannel *c : channels()) {
            bool ok = false;
            const int i = c->name().toInt(&ok);
            if (ok && i >= 0)
                last = std::max(last, i);
        }
        QStringList parts;
        for (int i = 0; i <= last; i++) {
            // A gap is filled with zero to keep each reading at its channel's position: with
            // channels 0 and 2, the second of three values is 0.
            SimPAMChannel *c = channelNo(QString::number(i));
            parts << (c ? c->read() : QString::number(0.0, 'E', 6));
        }
        answer = parts.join(',');
        return last >= 0;
    }
    // Channel commands: the channel number follows the word.
    SimPAMChannel *c = channelNo(args.value(0));
    // Read and Reset address the whole instrument here and take no channel number.
    if (!c || word == "Read" || word == "Reset")
        return false;
    if (!c->channelCommand(word, args.mid(1), answer))
        return false;
    // The number is repeated in the answer: "GetRange 1" may give "1 2.1E-7".
    if (word == "GetRange")
        answer = args.value(0) + " " + answer;
    return true;
}

bool SimPAMChannel::channelCommand(const QString &word, const QStringList &args, QString &answer)
{
    answer = "Ok:";
    if (word == "Reset" && args.isEmpty()) {
        reset();
        return true;
    }
    if (word == "IsBusy" && args.isEmpty()) {
        answer = "0";
        return true;
    }
    if (word == "SetAutoRangeEnable" && args.size() == 1 && (args[0] == "0" || args[0] == "1")) {
        // Must come before autoRange_ changes, because range() follows the current only while it
        // is true.
        if (args[0] == "0" && autoRange_)
            range_ = range(); // the instrument stays on the range it was on
        autoRange_ = args[0] == "1";
        return true;
    }
    if (word == "SetZeroCheckEnable" && args.size() == 1 && (args[0] == "0" || args[0] == "1")) {
        zeroCheck_ = args[0] == "1";
        return true;
    }
    if (word == "SetDataFormatElements" && args.size() == 1) {
        format = args[0];
        return true;
    }
    if (word == "SetNPLCycles" && args.size() == 1) {
        bool ok = false;
        const double n = args[0].toDouble(&ok);
        if (!ok || n < 0.01 || n > 60)
            return false;
        nplc = n;
        return true;
    }
    if (word == "SetRange" && args.size() == 1) {
        // The smallest range that holds the value; a fixed range from now.
        bool ok = false;
        const double v = args[0].toDouble(&ok);
        if (!ok || !(v > 0))
            return false;
        int r = LowestRange;
        // The small tolerance keeps a value on the border, such as 2E-7, from moving up a decade
        // by rounding; 2.1E-7 does move up, to -6. A value above the highest range stays on that
        // range.
        while (r < HighestRange && v > 2 * std::pow(10.0, r) * (1 + 1e-9))
            r++;
        range_ = r;
        autoRange_ = false;
        return true;
    }
    if (word == "GetRange" && args.isEmpty()) {
        answer = QString("2.1E%1").arg(range());
        return true;
    }
    if (word == "Read" && args.isEmpty() && !multi()) {
        answer = read();
        return true;
    }
    // Not taken here: a named channel's command() then tries SimChannel, while the driver's
    // address refuses the word.
    return false;
}
