/*
 * Holds what the simulated channels share: address, value, busy state and the conversion from
 * simulated to real time. Value and busy changes go out as events through the node. A busy time
 * started by busyFor() ends in endBusy(), which clears the state before it emits busyEnded().
 */
#include "SimChannel.h"

#include "SimNode.h"

#include <cmath>

SimChannel::SimChannel(const QString &type, const QString &name, QObject *parent)
    : QObject(parent)
    , type_(type)
    , name_(name)
{
    busyTimer.setSingleShot(true);
    connect(&busyTimer, &QTimer::timeout, this, &SimChannel::endBusy);
}

QString SimChannel::address() const
{
    if (!node_)
        return QString();
    return name_.isEmpty() ? node_->name() : node_->name() + "." + name_;
}

bool SimChannel::command(const QString &word, const QStringList &, QString &answer)
{
    if (word == "GetValue") {
        answer = value_;
        return true;
    }
    if (word == "IsBusy") {
        answer = busy_ ? "1" : "0";
        return true;
    }
    return false;
}

void SimChannel::setup(const QStringList &) { }

void SimChannel::setValue(const QString &value)
{
    value_ = value;
    sendEvent("_ChangedValue", value_);
}

void SimChannel::setBusy(bool busy)
{
    // Ending the busy state by hand also cancels the timer, so busyEnded() does not follow later.
    if (!busy)
        busyTimer.stop();
    if (busy == busy_)
        return;
    busy_ = busy;
    sendEvent("_ChangedIsBusy", busy_ ? "1" : "0");
}

void SimChannel::busyFor(int ms)
{
    setBusy(true);
    // A call while already busy restarts the timer and sends no second event.
    busyTimer.start(realMs(ms));
}

void SimChannel::endBusy()
{
    setBusy(false);
    emit busyEnded();
}

int SimChannel::realMs(int ms) const
{
    const double scale = node_ ? node_->timeScale() : 1.0;
    // At a scale of 10, 2000 simulated ms last 200 real ms; a scale of zero or less counts as 1.
    const double real = scale > 0 ? ms / scale : ms;
    if (!(real > 0))
        return 0;
    return real > 2e9 ? 2000000000 : int(std::lround(real));
}

void SimChannel::sendEvent(const QString &word, const QString &value)
{
    if (node_)
        node_->sendEvent(address(), word, value);
}
