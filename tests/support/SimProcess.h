// Starting velmar-sim from a test.
#ifndef SIMPROCESS_H
#define SIMPROCESS_H

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>

// Starts velmar-sim and returns the port it reports, 0 on failure.
inline quint16 startSim(QProcess &p, const QStringList &args)
{
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(VELMAR_SIM_BIN, args);
    if (!p.waitForStarted(10000))
        return 0;
    QElapsedTimer t;
    t.start();
    while (!p.canReadLine() && t.elapsed() < 10000)
        p.waitForReadyRead(200);
    const QString head = QString::fromLatin1(p.readLine()).trimmed();
    return head.section(':', -1).toUShort();
}

#endif
