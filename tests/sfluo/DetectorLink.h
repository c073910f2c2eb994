// The detector tests' own data-link end and frames, and what the unit
// logs and tells the server.
#ifndef DETECTORLINK_H
#define DETECTORLINK_H

#include "sfluo/AUnitSFluo.h"
#include "units/UnitsBench.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QVector>
#include <QtTest>

#include <cstring>

namespace detectorlink {

inline SimUnitDef detector(int chs, int len)
{
    SimUnitDef d{"SSD", "ssd", "", {QString::number(chs), QString::number(len)}, "SSD"};
    d.uid = "S021";
    return d;
}

// The unit's log lines and its program events, as the test sees them.
struct Heard
{
    explicit Heard(AUnitSFluo &u, UnitsBench *bench = nullptr)
    {
        QObject::connect(&u, &AUnit0::LogMsg, [this](const QString &m) { log << m; });
        if (bench)
            QObject::connect(bench->stars.get(), &Stars::NewLogMsg, [this](const QString &m) {
                if (m.contains(">System _Ev"))
                    events << m;
            });
    }
    bool logged(const QString &part) const
    {
        for (const QString &l : log)
            if (l.contains(part))
                return true;
        return false;
    }
    bool told(const QString &part) const
    {
        for (const QString &l : events)
            if (l.contains(part))
                return true;
        return false;
    }
    QStringList log, events;
};

// One frame of the data link's layout, each channel with its own count in
// every pixel.
inline QByteArray frameOf(const QVector<quint32> &perPixel, int len, quint32 measNo = 0, qint32 id = 0)
{
    const qsizetype rec = qsizetype(len) * 4 + 48;
    QByteArray f(rec * perPixel.size(), '\0');
    for (int c = 0; c < perPixel.size(); c++) {
        char *r = f.data() + c * rec;
        quint64 w = quint32(c);
        if (c == 0)
            w |= quint64(measNo) << 32;
        if (c == 1)
            w |= quint64(quint32(id)) << 32;
        std::memcpy(r, &w, 8);
        const double icr = 1000 + c;
        std::memcpy(r + 40, &icr, 8);
        for (int j = 0; j < len; j++)
            std::memcpy(r + 48 + j * 4, &perPixel[c], 4);
    }
    return f;
}

// The same counts in every channel.
inline QByteArray frameOf(int chs, int len, quint32 perPixel, quint32 measNo = 0, qint32 id = 0)
{
    return frameOf(QVector<quint32>(chs, perPixel), len, measNo, id);
}

// A data-link end played by the test.
struct FakeLink
{
    FakeLink() { server.listen(QHostAddress::LocalHost, 0); }
    bool accept(AUnitSFluo &u)
    {
        u.openDLink("127.0.0.1", server.serverPort());
        if (!server.waitForNewConnection(5000))
            return false;
        peer = server.nextPendingConnection();
        return QTest::qWaitFor([&] { return u.dLinkState() == AUnitSFluo::Connected; }, 5000);
    }
    QByteArray takeReplies()
    {
        QTest::qWait(20);
        const QByteArray r = peer->readAll();
        return r;
    }
    void send(const QByteArray &b)
    {
        peer->write(b);
        peer->flush();
    }
    QTcpServer server;
    QTcpSocket *peer = nullptr;
};

} // namespace detectorlink

#endif
