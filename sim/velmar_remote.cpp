// velmar-remote: a small client of the message server that runs one XAFS
// measurement of the program by remote requests. It logs in as its own
// node, names the data file, starts the measurement, waits for its end and
// prints where the file is; a pause is told with its reason, and an end
// with an error exits with 1. Everything else is set on the program's page.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpSocket>
#include <QTextStream>

#include <cstdio>

namespace {
QTextStream &err()
{
    static QTextStream s(stderr);
    return s;
}

class Link
{
public:
    QTcpSocket socket;

    // The next line, without its line end; empty after the time-out.
    QString line(int ms)
    {
        QElapsedTimer t;
        t.start();
        while (!socket.canReadLine()) {
            const int left = ms - int(t.elapsed());
            if (left <= 0 || !socket.waitForReadyRead(left))
                return QString();
        }
        return QString::fromUtf8(socket.readLine()).trimmed();
    }
    void send(const QString &l)
    {
        socket.write((l + "\n").toUtf8());
        socket.flush();
    }
};
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription("Runs one XAFS measurement of Velmar by remote requests.");
    p.addHelpOption();
    const QCommandLineOption hostOpt("host", "Message server host (default localhost).", "host",
                                     "localhost");
    const QCommandLineOption portOpt("port", "Message server port (default 6057).", "port", "6057");
    const QCommandLineOption keysOpt("keys", "Directory of the key files (default $VELMAR_KEY_DIR).",
                                     "dir", qEnvironmentVariable("VELMAR_KEY_DIR"));
    const QCommandLineOption nodeOpt("node", "This client's node name (default VelmarRemote).",
                                     "name", "VelmarRemote");
    const QCommandLineOption programOpt("program", "The program's node (default Velmar).", "name",
                                        "Velmar");
    const QCommandLineOption waitOpt("wait", "Longest wait for the end, in seconds (default 3600).",
                                     "s", "3600");
    p.addOptions({hostOpt, portOpt, keysOpt, nodeOpt, programOpt, waitOpt});
    p.addPositionalArgument("file", "Data file name, under the program's data folder.");
    p.process(app);
    if (p.positionalArguments().size() != 1)
        p.showHelp(2);
    const QString file = p.positionalArguments().first();
    const QString node = p.value(nodeOpt), program = p.value(programOpt);

    QFile keyFile(QDir(p.value(keysOpt)).filePath(node + ".key"));
    if (!keyFile.open(QIODevice::ReadOnly)) {
        err() << "velmar-remote: cannot read the key file " << keyFile.fileName() << "\n";
        return 1;
    }
    const QStringList keys =
        QString::fromUtf8(keyFile.readAll()).simplified().split(' ', Qt::SkipEmptyParts);
    Link link;
    link.socket.connectToHost(p.value(hostOpt), p.value(portOpt).toUShort());
    if (keys.isEmpty() || !link.socket.waitForConnected(5000)) {
        err() << "velmar-remote: cannot reach the message server\n";
        return 1;
    }
    bool ok = false;
    const long long n = link.line(5000).toLongLong(&ok);
    if (!ok) {
        err() << "velmar-remote: the server sent no log-in challenge\n";
        return 1;
    }
    link.send(node + " " + keys[int(((n % keys.size()) + keys.size()) % keys.size())]);
    if (!link.line(5000).contains("Ok:")) {
        err() << "velmar-remote: the log-in was refused\n";
        return 1;
    }

    // A refused start is told by an event that comes before the reply.
    QString refused;
    auto refusal = [&](const QString &l) {
        const QString ev = l.section(' ', 1);
        if (l.startsWith(program + ">") && ev.startsWith("_EvErrStartXAFSMeas"))
            refused = ev.section(' ', 1);
    };
    // A request and its reply, "@word text" from the program.
    auto request = [&](const QString &word, const QString &args) -> QString {
        link.send(QString("%1.run>%2.REMOTE %3 %4").arg(node, program, word, args).trimmed());
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 10000) {
            const QString l = link.line(10000 - int(t.elapsed()));
            if (l.isEmpty())
                break;
            refusal(l);
            const QString body = l.section(' ', 1);
            if (body.startsWith("@" + word + " "))
                return body.section(' ', 1);
        }
        return QString("no reply");
    };
    // The program's events (its end among them) from here on.
    link.send(QString("%1>System flgon %2").arg(node, program));
    for (const auto &step : {std::pair<QString, QString>{"SetXafsFileName", file},
                             std::pair<QString, QString>{"XafsMeasStart", ""}}) {
        const QString r = request(step.first, step.second);
        // A refused start answers with its reason.
        if (step.first == "XafsMeasStart" && r.startsWith("Er:")) {
            refused = r.mid(3).trimmed();
            break;
        }
        if (r != "Ok:") {
            err() << "velmar-remote: " << step.first << ": " << r << "\n";
            return 1;
        }
    }
    if (!refused.isEmpty()) {
        err() << "velmar-remote: the start was refused: " << refused << "\n";
        return 1;
    }
    err() << "velmar-remote: the measurement runs; waiting for its end\n";
    err().flush();

    QString path, endError;
    QElapsedTimer t;
    t.start();
    const qint64 limit = p.value(waitOpt).toLongLong() * 1000;
    while (t.elapsed() < limit) {
        const QString l = link.line(1000);
        if (l.isEmpty()) {
            if (link.socket.state() != QAbstractSocket::ConnectedState) {
                err() << "velmar-remote: the server closed the connection\n";
                return 1;
            }
            continue;
        }
        if (!l.startsWith(program + ">"))
            continue;
        const QString ev = l.section(' ', 1);
        // A run that pauses, whatever the cause, says so with its reason and
        // waits to be resumed on the program; any other error is the end's.
        const bool dark = ev.startsWith("_EvErrDarkMeas ");
        if (ev.startsWith("_EvErrXafsMeas ") || dark) {
            const QString why = ev.section(' ', 1);
            if (why.endsWith("measurement is paused.")) {
                err() << "velmar-remote: paused: " << why << "\n";
                err() << "velmar-remote: the measurement waits to be resumed on the program\n";
            } else {
                err() << "velmar-remote: " << why << "\n";
                if (!dark)
                    endError = why;
            }
            err().flush();
        }
        if (ev.startsWith("_EvNewFileEnd "))
            path = ev.section(' ', 1);
        if (ev == "_EvEndMeas") {
            if (!endError.isEmpty()) {
                err() << "velmar-remote: the measurement ended with an error"
                      << (path.isEmpty() ? QString() : "; its file: " + path) << "\n";
                return 1;
            }
            if (path.isEmpty()) {
                err() << "velmar-remote: the measurement ended without its file\n";
                return 1;
            }
            std::printf("%s\n", qPrintable(path));
            return 0;
        }
    }
    err() << "velmar-remote: no end within the wait\n";
    return 1;
}
