/*
 * Plays a temperature controller that reports on a repeating timer. Each report works out a new
 * temperature and keeps its text in shown, so GetValue repeats the last reported value.
 */
#include "SimFP23Channel.h"

#include "SimRelayChannel.h"

#include <QMetaObject>

#include <cmath>

SimFP23Channel::SimFP23Channel(const QString &type, const QString &name, QObject *parent)
    : SimChannel(type, name, parent)
{
    connect(&timer, &QTimer::timeout, this, &SimFP23Channel::report);
    SimRelayChannel::ensureFor(this);
    // Queued, so the timer starts from the event loop and takes a "report=" interval that setup
    // has stored by then.
    QMetaObject::invokeMethod(this, &SimFP23Channel::start, Qt::QueuedConnection);
    shown = QString::number(setPoint, 'f', 2);
}

void SimFP23Channel::setup(const QStringList &items)
{
    for (const QString &item : items) {
        bool ok = false;
        if (item.startsWith("temp=")) {
            const double t = item.mid(5).toDouble(&ok);
            if (ok && std::isfinite(t))
                setPoint = t;
        } else if (item.startsWith("report=")) {
            const double ms = item.mid(7).toDouble(&ok);
            if (ok && ms > 0 && std::isfinite(ms))
                reportMs = ms;
        }
    }
    shown = QString::number(setPoint, 'f', 2);
}

void SimFP23Channel::start()
{
    // At least 1 ms, since a zero interval would fire on every pass of the event loop.
    timer.start(qMax(1, realMs(int(reportMs))));
}

void SimFP23Channel::report()
{
    // The swing is 0.05 degrees either way, 24.95 to 25.05 around 25, and repeats after about 63
    // reports.
    const double t = setPoint + 0.05 * std::sin(steps++ * 0.1);
    shown = QString::number(t, 'f', 2);
    sendEvent("_ReportValue", shown);
}

bool SimFP23Channel::command(const QString &word, const QStringList &args, QString &answer)
{
    if (word == "flgon" || word == "flgoff") {
        answer = "Ok:";
        return true;
    }
    if (word == "GetValue") {
        answer = shown;
        return true;
    }
    return SimChannel::command(word, args, answer);
}
