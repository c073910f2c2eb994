/*
 * Shows a simulated storage ring through channels of two kinds, current and injection, which the
 * items given to setup() choose between. Channels of one beamline share a single SimRing, a direct
 * child of the beamline; attach() finds or makes it once the event loop runs, and the ring's
 * signals then drive the events. Both kinds keep the last text they told, and GetValue answers
 * from it without asking the ring.
 */
#include "SimLSRChannel.h"

#include "SimBeamline.h"
#include "SimNode.h"
#include "SimRelayChannel.h"
#include "SimRing.h"

#include <QDateTime>
#include <QMetaObject>

#include <cmath>

SimLSRChannel::SimLSRChannel(const QString &type, const QString &name, QObject *parent)
    : SimChannel(type, name, parent)
{
    SimRelayChannel::ensureFor(this);
    // Queued, so that attach() runs after the creating code has returned to the event loop: the
    // beamline and the items of setup() are not there yet while the constructor runs.
    QMetaObject::invokeMethod(this, &SimLSRChannel::attach, Qt::QueuedConnection);
}

void SimLSRChannel::setup(const QStringList &items)
{
    for (const QString &item : items) {
        if (item.compare("injection", Qt::CaseInsensitive) == 0) {
            injectionKind = true;
            continue;
        }
        const qsizetype eq = item.indexOf('=');
        if (eq < 0)
            continue;
        bool ok = false;
        const double x = item.mid(eq + 1).toDouble(&ok);
        // Written as !(x > 0) so that NaN is refused too; a refused item leaves the earlier value.
        if (!ok || !(x > 0) || !std::isfinite(x))
            continue;
        const QString key = item.left(eq);
        if (key == "full")
            full = x;
        else if (key == "floor")
            floor = x;
        else if (key == "life")
            life = x;
        else if (key == "inject")
            inject = x;
        else if (key == "report")
            reportMs = x;
    }
}

// One ring per beamline, started by its first current channel.
void SimLSRChannel::attach()
{
    QObject *home = beamline() ? static_cast<QObject *>(beamline()) : this;
    ring_ = home->findChild<SimRing *>(QString(), Qt::FindDirectChildrenOnly);
    if (!ring_)
        ring_ = new SimRing(home);
    // Only the channel that finds the ring stopped passes its items on; those of later current
    // channels have no effect on it.
    if (!injectionKind && !ring_->isRunning()) {
        ring_->setFull(full);
        ring_->setFloor(floor);
        ring_->setLifetime(life);
        ring_->setInjectionTime(inject);
        // The step in simulated seconds, then the real interval: report=500 gives steps of 0.5 s.
        ring_->start(reportMs / 1000.0, realMs(int(reportMs)));
    }
    if (injectionKind) {
        shown = ring_->injecting() ? "1" : "0";
        connect(ring_, &SimRing::injection, this, [this](bool on) {
            shown = on ? "1" : "0";
            sendEvent("_IsBusy", shown);
        });
        return;
    }
    shown = QString::number(ring_->current(), 'f', 2);
    connect(ring_, &SimRing::stepped, this, &SimLSRChannel::report);

    // The injection reports need an address of their own.
    bool haveInjection = false;
    if (beamline()) {
        for (SimNode *n : beamline()->nodes()) {
            for (SimChannel *c : n->channels()) {
                auto *l = qobject_cast<SimLSRChannel *>(c);
                haveInjection = haveInjection || (l && l->reportsInjection());
            }
        }
    }
    if (!haveInjection && node() && !node()->channel("injection")) {
        auto *inj = new SimLSRChannel(type(), "injection");
        // In time, because the new channel's own attach() is still queued and will see
        // injectionKind set.
        inj->setBeamline(beamline(), def());
        inj->setup({"injection"});
        node()->addChannel(inj);
    }
}

void SimLSRChannel::report(double mA)
{
    shown = QString::number(mA, 'f', 2);
    const QString now = QDateTime::currentDateTime().toString("yyyy/MM/dd hh:mm:ss");
    sendEvent("_ReportCurrent", now + ' ' + shown);
}

bool SimLSRChannel::command(const QString &word, const QStringList &args, QString &answer)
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
