// A message server, simulated driver nodes and the program's client, all
// in this process, for tests of the units against the message server.
#ifndef UNITSBENCH_H
#define UNITSBENCH_H

#include "SimBeamline.h"
#include "SimChannel.h"
#include "SimNode.h"
#include "SimServer.h"
#include "stars/Stars.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class UnitsBench
{
public:
    // Logs the nodes of defs and then the program ("Velmar") in.
    bool start(const QList<SimUnitDef> &defs)
    {
        if (!keys.isValid())
            return false;
        QStringList nodes {"Velmar"};
        for (const SimUnitDef &d : defs)
            nodes << d.driver;
        int i = 0;
        for (const QString &n : nodes) {
            QFile f(keys.filePath(n + ".key"));
            if (!f.open(QIODevice::WriteOnly))
                return false;
            // Several words, so that the challenge picks one.
            f.write(QString("%1-a%2 %1-b %1-c\n%1-d").arg(n).arg(i++).toLatin1());
        }
        server = std::make_unique<SimServer>();
        server->setKeyDirectory(keys.path());
        if (!server->listen(QHostAddress::LocalHost, 0))
            return false;
        beamline = std::make_unique<SimBeamline>();
        beamline->setServer("127.0.0.1", server->serverPort());
        beamline->setKeyDirectory(keys.path());
        if (!beamline->create(defs))
            return false;
        QSignalSpy ready(beamline.get(), &SimBeamline::ready);
        beamline->start();
        if (!defs.isEmpty() && !ready.wait(10000) && !beamline->allLoggedIn())
            return false;

        stars = std::make_unique<Stars>();
        QObject::connect(stars.get(), &Stars::NewLogMsg, [this](const QString &m) {
            static const QString head = "Sending a message [";
            static const QString tail = "] to Stars";
            if (m.startsWith(head) && m.endsWith(tail))
                sent << m.mid(head.size(), m.size() - head.size() - tail.size());
        });
        if (!stars->readKeys(keys.filePath("Velmar"), "Velmar"))
            return false;
        stars->SetNewSVAddress("127.0.0.1");
        stars->SetNewSVPort(QString::number(server->serverPort()));
        QSignalSpy in(stars.get(), &Stars::ConnectionIsReady);
        stars->MakeConnection();
        return in.wait(10000) || stars->state() == Stars::Connected;
    }

    SimChannel *channel(const QString &address) const { return beamline->channel(address); }

    // Waits until every node has answered all that was sent to it before:
    // each node answers in order, so the answer to a probe sent now comes
    // after them. The probe goes to an address no unit uses.
    bool settle()
    {
        QSignalSpy err(stars.get(), &Stars::ReceiveError);
        QStringList waiting;
        for (SimNode *n : beamline->nodes()) {
            const QString probe = n->name() + ".bench-probe";
            if (!stars->SendCMD("Bench", probe, "Probe"))
                return false;
            sent.removeLast();
            waiting << probe;
        }
        for (int t = 0; t < 2000 && !waiting.isEmpty(); t++) {
            QTest::qWait(5);
            for (const QList<QVariant> &a : std::as_const(err))
                waiting.removeAll(a.at(0).value<SMsg>().From);
        }
        return waiting.isEmpty();
    }

    QTemporaryDir keys;
    std::unique_ptr<SimServer> server;
    std::unique_ptr<SimBeamline> beamline;
    std::unique_ptr<Stars> stars;
    QStringList sent; // lines the client sent, in order
};

#endif
