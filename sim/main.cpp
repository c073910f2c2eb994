// velmar-sim: the simulated message server of the beamline.
#include "BeamlineModel.h"
#include "SimBeamline.h"
#include "SimDefFile.h"
#include "SimNode.h"
#include "SimPMChannel.h"
#include "SimServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTextStream>

#include <cmath>
#include <cstdio>

namespace {

// Gives 2 so that main() can report and leave in one statement; 2 marks a bad set-up, while a node
// that cannot log in at start-up ends the program with 1.
int fail(const QString &msg)
{
    QTextStream err(stderr);
    err << "velmar-sim: " << msg << Qt::endl;
    return 2;
}

// Tries the cheap ways first and asks the name service, which blocks, only for a real name. A null
// address means failure, and the caller has to test for it.
QHostAddress resolve(const QString &host)
{
    // Fixed to the IPv4 loopback, so the default host needs no lookup and cannot turn into ::1 on
    // some machines.
    if (host == QLatin1String("localhost"))
        return QHostAddress(QHostAddress::LocalHost);
    QHostAddress addr;
    if (addr.setAddress(host))
        return addr;
    const QList<QHostAddress> found = QHostInfo::fromName(host).addresses();
    return found.isEmpty() ? QHostAddress() : found.first();
}

// A node without a keyword list in the key directory gets a new one.
bool ensureKey(const QString &dir, const QString &node, QString &err)
{
    const QString name = QDir(dir).filePath(node + ".key");
    // An existing list is kept whatever it holds, so keywords already handed to other clients stay
    // good.
    if (QFileInfo::exists(name))
        return true;
    // Leaves out l, o, 0 and 1, which are easily misread; 32 characters remain.
    static const char letters[] = "abcdefghijkmnpqrstuvwxyz23456789";
    QByteArray words;
    for (int w = 0; w < 4; ++w) {
        // sizeof counts the closing null as well, hence the - 1: bounded(32) gives 0 to 31, so the
        // null is never picked.
        for (int i = 0; i < 7; ++i)
            words += letters[QRandomGenerator::system()->bounded(int(sizeof(letters) - 1))];
        // The line feed parts the keywords, since the list is split at white space; without it the
        // four would run together into one.
        words += "\n";
    }
    // QSaveFile writes to a temporary file and renames it on commit, so a failure leaves no
    // half-written list that the exists() test would accept at the next start.
    QSaveFile f(name);
    if (!f.open(QIODevice::WriteOnly)) {
        err = QString("cannot write the key file [%1]").arg(name);
        return false;
    }
    // Set before the words go in, so that they are not readable by other users in the meantime.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(words);
    // commit() also fails after an earlier write error, which is why the result of write() is not
    // looked at.
    if (!f.commit()) {
        err = QString("cannot write the key file [%1]").arg(name);
        return false;
    }
    return true;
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
    const QCommandLineOption defOpt(
        "def", "Beamline definition file whose driver nodes to simulate (default: the built-in one).",
        "FILE", ":/sim/VELMAR0.def");
    const QCommandLineOption connectOpt(
        "connect", "Attach the driver nodes to the message server at HOST:PORT instead of serving.",
        "HOST:PORT");
    const QCommandLineOption seedOpt(
        "seed",
        "Seed of the noise: the same requests then count the same (default: new noise at each start).",
        "N");
    const QCommandLineOption axesOpt(
        "sample-axes",
        "Pulse-motor channels (drv.ch) that carry the sample: x,y[,z] (default pm16c.1,pm16c.2).", "LIST",
        "pm16c.1,pm16c.2");
    const QCommandLineOption noNoiseOpt("no-noise", "Count the expected counts, rounded, without noise.");
    const QCommandLineOption truthOpt(
        "truth", "Write a line per finished count (address, start, end, count, expected) to FILE.", "FILE");
    const QCommandLineOption answersOpt(
        "answers",
        "Write a line per answer that carries readings (address, command word, answer) to FILE.",
        "FILE");
    const QCommandLineOption noNodelayOpt(
        "no-nodelay",
        "Serve without TCP_NODELAY on the connections, as a message server that gathers small "
        "writes does: a reply then waits for the acknowledgement of the one before it.");
    const QCommandLineOption lateOpt(
        "late", "Driver nodes that log in only later: NODE=MS[,NODE=MS...] (real milliseconds).",
        "LIST");
    parser.addOptions({hostOpt, portOpt, keysOpt, scaleOpt, defOpt, connectOpt, seedOpt, axesOpt, noNoiseOpt,
                       truthOpt, answersOpt, noNodelayOpt, lateOpt});
    // Ends the program itself on --help or an unknown option; the code below sees only options
    // that parsed.
    parser.process(app);

    const QString host = parser.value(hostOpt);
    bool ok = false;
    const uint port = parser.value(portOpt).toUInt(&ok);
    // The range test must come before the cast to quint16 further down: 65536 would become 0 there
    // and quietly mean any free port.
    if (!ok || port > 65535)
        return fail(QString("bad port [%1]").arg(parser.value(portOpt)));
    const double scale = parser.value(scaleOpt).toDouble(&ok);
    if (!ok || !(scale > 0))
        return fail(QString("bad time scale [%1]").arg(parser.value(scaleOpt)));
    // Fresh noise at every start, unless a run is to be repeated.
    quint64 seed = QRandomGenerator::system()->generate64();
    if (parser.isSet(seedOpt)) {
        seed = parser.value(seedOpt).toULongLong(&ok);
        if (!ok)
            return fail(QString("bad seed [%1]").arg(parser.value(seedOpt)));
    }

    // The option wins over the environment variable, and that over the directory beside the
    // program. The directory has to exist already; only the files in it are created.
    QString keys = parser.value(keysOpt);
    if (keys.isEmpty())
        keys = qEnvironmentVariable("VELMAR_KEY_DIR");
    if (keys.isEmpty())
        keys = QDir(QCoreApplication::applicationDirPath()).filePath("../share/velmar/keys");
    keys = QDir::cleanPath(keys);
    if (!QDir(keys).exists())
        return fail(QString("the key directory [%1] does not exist").arg(keys));

    SimDefFile def;
    // Only a false result is fatal. Errors left by a read that succeeded are printed below as
    // warnings, and the run goes on.
    if (!def.read(parser.value(defOpt)))
        return fail(def.errors.join("; "));
    QList<SimUnitDef> units;
    QStringList skipped;
    for (const SimUnitDef &u : std::as_const(def.units)) {
        // Units of unknown type are left out here, so a driver that has no others gets neither a
        // key file nor a node name check. Each such type is reported once.
        if (SimBeamline::knowsType(u.type))
            units << u;
        else if (!skipped.contains(u.type))
            skipped << u.type;
    }
    for (const QString &e : std::as_const(def.errors))
        std::fprintf(stderr, "velmar-sim: %s\n", qPrintable(e));
    if (!skipped.isEmpty())
        std::fprintf(stderr, "velmar-sim: types not simulated, skipped: %s\n",
                     qPrintable(skipped.join(' ')));

    // The program's own node comes first: it needs a key file to log in, though no unit may name
    // it as driver.
    QStringList nodes{def.programNode};
    for (const SimUnitDef &u : std::as_const(units))
        if (!nodes.contains(u.driver))
            nodes << u.driver;
    // Every name is checked before a file is named after any of them.
    nodes.removeAll(QString());
    for (const QString &n : std::as_const(nodes))
        if (!SimServer::isValidNodeName(n))
            return fail(QString("the node name [%1] of the definition is not a plain name "
                                "(letters, digits, \"_\" and \"-\"); nothing is written")
                            .arg(n));
    // The key files are made before the server listens or a node starts, because they are read at
    // log-in. This happens with --connect too.
    for (const QString &n : std::as_const(nodes)) {
        QString err;
        if (!ensureKey(keys, n, err))
            return fail(err);
    }

    // With --connect this object stays idle: it never listens, and the driver nodes go to the
    // other server.
    SimServer server;
    QString nodeHost;
    quint16 nodePort = 0;
    if (parser.isSet(connectOpt)) {
        const QString target = parser.value(connectOpt);
        // The last colon parts host and port, so a host may hold colons itself: "::1:6057" gives
        // "::1" and 6057.
        const int colon = target.lastIndexOf(':');
        const uint p = colon > 0 ? target.mid(colon + 1).toUInt(&ok) : 0;
        // Port 0 is refused here, unlike for --port, since one can listen on "any free port" but
        // not connect to it. A colon in first place means an empty host.
        if (colon <= 0 || !ok || p == 0 || p > 65535)
            return fail(QString("bad --connect [%1], expected HOST:PORT").arg(target));
        nodeHost = target.left(colon);
        nodePort = quint16(p);
    } else {
        const QHostAddress addr = resolve(host);
        if (addr.isNull())
            return fail(QString("cannot resolve the host [%1]").arg(host));
        server.setKeyDirectory(keys);
        server.setTimeScale(scale);
        server.setNoDelay(!parser.isSet(noNodelayOpt));
        if (!server.listen(addr, quint16(port)))
            return fail(QString("cannot listen on %1:%2: %3")
                            .arg(host)
                            .arg(port)
                            .arg(server.errorString()));
        nodeHost = (addr == QHostAddress::Any || addr == QHostAddress::AnyIPv4
                    || addr == QHostAddress::AnyIPv6)
            ? QString("127.0.0.1")
            : addr.toString();
        // Asked from the server rather than taken from the option: after --port 0 only the server
        // knows which port it got.
        nodePort = server.serverPort();
        std::printf("velmar-sim listening on %s:%u\n", qPrintable(host),
                    unsigned(server.serverPort()));
        // Output to a pipe is held back in a buffer; without the flush a program that waits for
        // this line to learn the port could wait forever.
        std::fflush(stdout);
    }

    SimBeamline beamline;
    beamline.setServer(nodeHost, nodePort);
    beamline.setKeyDirectory(keys);
    beamline.setTimeScale(scale);
    beamline.model()->setLatticeSpacing(def.latticeSpacing);
    beamline.model()->setSeed(seed);
    for (const QString &item : parser.value(lateOpt).split(',', Qt::SkipEmptyParts)) {
        // Takes everything after the first "=", so "a=5=6" yields "5=6" and fails as a number
        // instead of passing as 5.
        const int ms = item.section('=', 1).toInt(&ok);
        if (!item.contains('=') || !ok || ms < 0)
            return fail(QString("bad --late item [%1], expected NODE=MS").arg(item));
        beamline.setLate(item.section('=', 0, 0), ms);
    }
    // Not fatal: the errors are printed and the program goes on with what there is.
    if (!beamline.create(units))
        for (const QString &e : beamline.errors())
            std::fprintf(stderr, "velmar-sim: %s\n", qPrintable(e));
    QFile answers;
    if (parser.isSet(answersOpt)) {
        answers.setFileName(parser.value(answersOpt));
        // Unbuffered, so an answer is in the file as soon as it is written, also for a reader that
        // follows the run.
        if (!answers.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            return fail(QString("cannot write the answers file [%1]").arg(parser.value(answersOpt)));
        for (SimNode *n : beamline.nodes())
            n->setAnswerRecord(&answers);
    }
    // Empty parts are dropped before the count, so "pm16c.1,,pm16c.2" is two channels.
    const QStringList sampleAxes = parser.value(axesOpt).split(',', Qt::SkipEmptyParts);
    if (sampleAxes.size() < 2 || sampleAxes.size() > 3)
        return fail(QString("--sample-axes takes two or three channels, not [%1]").arg(parser.value(axesOpt)));
    beamline.setSampleAxes(sampleAxes);
    beamline.model()->stage().noiseFree = parser.isSet(noNoiseOpt);
    if (parser.isSet(truthOpt) && !beamline.model()->stage().setTruthFile(parser.value(truthOpt)))
        return fail(QString("cannot write the truth file [%1]").arg(parser.value(truthOpt)));
    // The monochromator starts at 10 keV rather than at 0 degrees.
    if (auto *theta = qobject_cast<SimPMChannel *>(beamline.channelById("THETA"))) {
        const double upp = theta->def().upp;
        // Bragg's law: the wavelength at 10 keV over twice the lattice spacing is the sine of the
        // angle. A spacing of 3.1356 gives x of about 0.198 and 11.40 degrees; at 0.0001 degrees
        // per pulse that is about 114,000 pulses from the centre.
        const double x = 12.398424360387684 / 10.0 / (2 * def.latticeSpacing);
        // upp is a divisor, and asin() has no value above 1; a zero spacing makes x infinite and
        // is stopped here too. A position other than 0 is left alone.
        if (upp != 0 && x < 1 && theta->position() == 0)
            theta->setPosition(beamline.model()->thetaCenter()
                               + std::asin(x) * 180.0 / 3.1415926535 / upp);
    }
    // A node that cannot log in at start-up ends the program; later, a node
    // that fails to come back is only reported.
    bool upOnce = false;
    // Set once and never cleared, so a failure after a later drop does not end the program. The
    // lambdas may hold it by reference because main() outlives the event loop.
    QObject::connect(&beamline, &SimBeamline::ready, [&upOnce] { upOnce = true; });
    QObject::connect(&beamline, &SimBeamline::nodeFailed, [&upOnce](const QString &n, const QString &why) {
        std::fprintf(stderr, "velmar-sim: node %s: %s\n", qPrintable(n), qPrintable(why));
        if (!upOnce) {
            std::fprintf(stderr, "velmar-sim: node %s could not log in; stopping\n", qPrintable(n));
            QCoreApplication::exit(1);
        }
    });
    // Back after a drop: the driver nodes log in again.
    QObject::connect(&server, &SimServer::back, &beamline, [&beamline] {
        for (SimNode *n : beamline.nodes())
            if (n->state() == SimNode::Idle)
                n->start();
    });
    // Comes after the connections above, so that no ready or failure signal is missed.
    beamline.start();
    return app.exec();
}
