// velmar-sim: the simulated message server of the beamline.
#include "SimServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QHostInfo>
#include <QTextStream>

#include <cstdio>

namespace {

int fail(const QString &msg)
{
    QTextStream err(stderr);
    err << "velmar-sim: " << msg << Qt::endl;
    return 2;
}

QHostAddress resolve(const QString &host)
{
    if (host == QLatin1String("localhost"))
        return QHostAddress(QHostAddress::LocalHost);
    QHostAddress addr;
    if (addr.setAddress(host))
        return addr;
    const QList<QHostAddress> found = QHostInfo::fromName(host).addresses();
    return found.isEmpty() ? QHostAddress() : found.first();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("velmar-sim");

    QCommandLineParser parser;
    parser.setApplicationDescription("Simulated message server of the Velmar beamline.");
    parser.addHelpOption();
    const QCommandLineOption hostOpt("host", "Address to listen on (default localhost).", "H",
                                     "localhost");
    const QCommandLineOption portOpt(
        "port", "Port to listen on, 0 for any free port (default 6057).", "N", "6057");
    const QCommandLineOption keysOpt(
        "keys",
        "Directory of the <node>.key files (default $VELMAR_KEY_DIR, else "
        "<program dir>/../share/velmar/keys).",
        "DIR");
    const QCommandLineOption scaleOpt("time-scale", "Speed factor of simulated time (default 1).",
                                      "X", "1");
    // --def FILE and --connect HOST:PORT come with the simulated driver nodes.
    parser.addOptions({hostOpt, portOpt, keysOpt, scaleOpt});
    parser.process(app);

    const QString host = parser.value(hostOpt);
    bool ok = false;
    const uint port = parser.value(portOpt).toUInt(&ok);
    if (!ok || port > 65535)
        return fail(QString("bad port [%1]").arg(parser.value(portOpt)));
    const double scale = parser.value(scaleOpt).toDouble(&ok);
    if (!ok || !(scale > 0))
        return fail(QString("bad time scale [%1]").arg(parser.value(scaleOpt)));

    QString keys = parser.value(keysOpt);
    if (keys.isEmpty())
        keys = qEnvironmentVariable("VELMAR_KEY_DIR");
    if (keys.isEmpty())
        keys = QDir(QCoreApplication::applicationDirPath()).filePath("../share/velmar/keys");
    keys = QDir::cleanPath(keys);
    if (!QDir(keys).exists())
        return fail(QString("the key directory [%1] does not exist").arg(keys));

    const QHostAddress addr = resolve(host);
    if (addr.isNull())
        return fail(QString("cannot resolve the host [%1]").arg(host));

    SimServer server;
    server.setKeyDirectory(keys);
    server.setTimeScale(scale);
    if (!server.listen(addr, quint16(port)))
        return fail(
            QString("cannot listen on %1:%2: %3").arg(host).arg(port).arg(server.errorString()));

    std::printf("velmar-sim listening on %s:%u\n", qPrintable(host), unsigned(server.serverPort()));
    std::fflush(stdout);
    return app.exec();
}
