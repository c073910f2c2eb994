#ifndef SIMBEAMLINE_H
#define SIMBEAMLINE_H

#include "SimUnitDef.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class BeamlineModel;
class SimChannel;
class SimNode;

// The simulated driver nodes of a beamline, made from a list of channels
// (type word, driver node, channel) and logged in to a message server.
class SimBeamline : public QObject
{
    Q_OBJECT

public:
    explicit SimBeamline(QObject *parent = nullptr);

    // Where the nodes log in, and the directory of their "<node>.key" files.
    void setServer(const QString &host, quint16 port);
    void setKeyDirectory(const QString &dir);
    void setTimeScale(double scale);
    // The node logs in only ms of real time after the start, after the others.
    void setLate(const QString &node, int ms) { late_[node] = ms; }

    // Creates the nodes and channels of the list. A channel named twice is
    // made once, by its first entry. False when an entry was left out (a
    // driver name that cannot log in); errors() tells which.
    bool create(const QList<SimUnitDef> &defs);
    QStringList errors() const { return errors_; }

    // Logs the nodes in one after another, each once the previous one got
    // its challenge or failed; ready() follows when all are in.
    void start();
    void stop();
    bool allLoggedIn() const;

    QList<SimNode *> nodes() const { return nodes_; }
    SimNode *node(const QString &name) const;
    // By address: "drv.ch", or "drv" for a channel without a name.
    SimChannel *channel(const QString &address) const;
    // The first channel made for a unit of this role ("THETA", "I0", ...).
    SimChannel *channelById(const QString &id) const;

    // The stage axes ("drv.ch") that carry the sample, x, y and z; each
    // rests where its channel stands.
    void setSampleAxes(const QStringList &addresses);

    // The physics shared by the channels: photon energy, sample, fluxes.
    BeamlineModel *model() const { return model_; }

    // The channel that simulates a device of this type word.
    static SimChannel *makeChannel(const QString &type, const QString &name);
    // Whether a family of simulated drivers knows the type word.
    static bool knowsType(const QString &type);

signals:
    void ready();
    void nodeFailed(QString node, QString why);
    void nodeLeft(QString node);

private:
    void nodeIn();
    void startNext(SimNode *after);

    QString host = "localhost";
    quint16 port = 6057;
    QString keyDir;
    double scale = 1.0;
    QList<SimNode *> nodes_;
    int starting = -1; // the node whose log-in is under way at start-up
    QMap<QString, int> late_;
    BeamlineModel *model_ = nullptr;
    QList<SimChannel *> made; // in the order of the definitions
    QStringList errors_;
};

#endif
