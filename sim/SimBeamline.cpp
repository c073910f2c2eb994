/*
 * Builds driver nodes and their channels from a definition list and brings the nodes to the server
 * in a chain. create() finds or makes the node of each entry, then makes, configures and adds the
 * channel. start() begins the chain, and each node's challenge or failure calls startNext() for
 * the following one. The server, key directory and time scale are stored as well as passed on, so
 * they may be set before or after create().
 */
#include "SimBeamline.h"
#include "SimPMChannel.h"

#include "BeamlineModel.h"
#include "SimChannel.h"
#include "SimChannelTypes.h"
#include "SimNode.h"

#include <QRegularExpression>
#include <QTimer>

namespace {

// The message server takes only such node names.
bool isNodeName(const QString &name)
{
    static const QRegularExpression re("^[A-Za-z0-9_-]+$");
    return name != "System" && re.match(name).hasMatch();
}

} // namespace

SimBeamline::SimBeamline(QObject *parent)
    : QObject(parent)
    , model_(new BeamlineModel(this))
{
}

void SimBeamline::setServer(const QString &host, quint16 port)
{
    this->host = host;
    this->port = port;
    for (SimNode *n : std::as_const(nodes_))
        n->setServer(host, port);
}

void SimBeamline::setKeyDirectory(const QString &dir)
{
    keyDir = dir;
    for (SimNode *n : std::as_const(nodes_))
        n->setKeyDirectory(dir);
}

void SimBeamline::setTimeScale(double scale)
{
    this->scale = scale;
    if (model_)
        model_->stage().setTimeScale(scale);
    for (SimNode *n : std::as_const(nodes_))
        n->setTimeScale(scale);
}

// Never returns null. The object has no parent yet, so the caller has to place or delete it.
SimChannel *SimBeamline::makeChannel(const QString &type, const QString &name)
{
    // Each family of driver types makes its own channels; every other type
    // answers as the generic channel.
    if (SimChannel *c = makeActuatorChannel(type, name))
        return c;
    if (SimChannel *c = makeCounterChannel(type, name))
        return c;
    if (SimChannel *c = makeSensorChannel(type, name))
        return c;
    return new SimChannel(type, name);
}

bool SimBeamline::create(const QList<SimUnitDef> &defs)
{
    bool all = true;
    for (const SimUnitDef &d : defs) {
        const QString drv = d.driver.trimmed();
        const QString ch = d.channel.trimmed();
        // A bad entry is noted and skipped; the remaining entries are still created, and only the
        // result turns false.
        if (!isNodeName(drv)) {
            errors_ << QString("[%1] is no driver node name (type %2, channel %3)")
                           .arg(drv, d.type, ch);
            all = false;
            continue;
        }
        SimNode *n = node(drv);
        if (!n) {
            n = new SimNode(drv, this);
            n->setServer(host, port);
            n->setKeyDirectory(keyDir);
            n->setTimeScale(scale);
            connect(n, &SimNode::loggedIn, this, &SimBeamline::nodeIn);
            // Both outcomes of a log-in hand on, so one failing node does not hold up those behind
            // it.
            connect(n, &SimNode::challenged, this, [this, n] { startNext(n); });
            connect(n, &SimNode::loginFailed, this, [this, n, drv](const QString &why) {
                emit nodeFailed(drv, why);
                startNext(n);
            });
            connect(n, &SimNode::disconnected, this, [this, drv] { emit nodeLeft(drv); });
            nodes_ << n;
        }
        // Checked before the channel is made, so a repeated address keeps its first definition and
        // costs no object.
        if (n->channel(ch))
            continue;
        SimChannel *c = makeChannel(d.type, ch);
        // The order matters: setup() may read beamline() and def(), as the counters do, and it
        // runs before the channel joins the node, so a value set there sends no event.
        c->setBeamline(this, d);
        c->setup(d.items);
        // Only channels the node accepted are listed, and channelById() searches this list in
        // order.
        if (n->addChannel(c))
            made << c;
    }
    return all;
}

void SimBeamline::start()
{
    // startNext() increments before it looks, so -1 makes the first node index 0.
    starting = -1;
    startNext(nullptr);
}

void SimBeamline::startNext(SimNode *after)
{
    // Only the node under way at start-up hands on; later log-ins do not.
    if (after && (starting < 0 || nodes_.value(starting) != after))
        return;
    // Late nodes are passed over with a timer of their own. With A, B (late) and C, the challenge
    // of A sets the timer of B and starts C at once. The delay of B counts from that moment, and
    // the timer lapses if the node is destroyed.
    while (++starting < nodes_.size() && late_.contains(nodes_.at(starting)->name())) {
        SimNode *n = nodes_.at(starting);
        QTimer::singleShot(late_.value(n->name()), n, &SimNode::start);
    }
    if (starting >= nodes_.size()) {
        // Back at -1, the guard above ignores challenges from late nodes and from later log-ins.
        starting = -1;
        return;
    }
    nodes_.at(starting)->start();
}

void SimBeamline::stop()
{
    starting = -1;
    for (SimNode *n : std::as_const(nodes_))
        n->stop();
}

bool SimBeamline::allLoggedIn() const
{
    // True as well when there are no nodes.
    for (const SimNode *n : nodes_) {
        if (!n->isLoggedIn())
            return false;
    }
    return true;
}

void SimBeamline::nodeIn()
{
    if (allLoggedIn())
        emit ready();
}

SimNode *SimBeamline::node(const QString &name) const
{
    for (SimNode *n : nodes_) {
        if (n->name() == name)
            return n;
    }
    return nullptr;
}

SimChannel *SimBeamline::channel(const QString &address) const
{
    // Only the first dot separates: "d.a.b" is channel "a.b" of node "d", and "d" alone is the
    // channel with the empty name.
    const qsizetype dot = address.indexOf('.');
    const SimNode *n = node(dot < 0 ? address : address.left(dot));
    return n ? n->channel(dot < 0 ? QString() : address.mid(dot + 1)) : nullptr;
}

SimChannel *SimBeamline::channelById(const QString &id) const
{
    for (SimChannel *c : made) {
        if (c->def().id == id)
            return c;
    }
    return nullptr;
}

bool SimBeamline::knowsType(const QString &type)
{
    // The test makes a trial channel and deletes it again; the generic fallback of makeChannel()
    // is left out, since it would accept every word.
    SimChannel *c = makeActuatorChannel(type, QString());
    if (!c)
        c = makeCounterChannel(type, QString());
    if (!c)
        c = makeSensorChannel(type, QString());
    const bool known = c != nullptr;
    delete c;
    return known;
}

void SimBeamline::setSampleAxes(const QStringList &addresses)
{
    model_->stage().setAxes(addresses);
    // Needs the channels to exist, so create() has to come first; addresses that are not pulse
    // motors get no rest position here.
    for (const QString &a : addresses)
        if (auto *pm = qobject_cast<SimPMChannel *>(channel(a)))
            model_->stage().setRest(a, pm->def().upp, pm->position());
}
