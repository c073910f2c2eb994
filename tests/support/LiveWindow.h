// The start of a window test on velmar-sim.
#ifndef LIVEWINDOW_H
#define LIVEWINDOW_H

#include "core/Victoreen.h"
#include "datafiles/DataTypeTables.h"
#include "mainwindow/MainWindow.h"
#include "stars/Stars.h"
#include "support/TextFiles.h"
#include "units/AMotor.h"
#include "units/ASensor.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTextEdit>
#include <QTest>
#include <QProcess>
#include <QSettings>
#include <QTimer>
#include <QTemporaryDir>

#include <memory>

// No messages, the absorption table, a fresh settings store in `config`
// and `work` as the working directory (the old one in oldCwd).
inline void quietFreshStart(const QTemporaryDir &config, const QTemporaryDir &work, QString &oldCwd)
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    LoadVictoreen();
    SetupDataTypeTables();
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QSettings("KivraSR Qorn", "Velmar").clear();
    oldCwd = QDir::currentPath();
    QDir::setCurrent(work.path());
}

// Brings forward every tab page that holds the widget, as a user would
// open it before looking at it.
inline void showPageOf(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        QWidget *stack = w->parentWidget();
        if (auto *tabs = qobject_cast<QTabWidget *>(stack ? stack->parentWidget() : nullptr))
            tabs->setCurrentWidget(w);
    }
}

// The main window of the built-in beamline, to log in at the server on
// this port with the keyword lists of `keys`.
inline std::unique_ptr<MainWindow> windowOn(quint16 port, const QString &keys, const QString &work)
{
    writeFile("SSVHistory.dat", {"A: 127.0.0.1", QString("P: %1").arg(port)});
    const QByteArray oldKeys = qgetenv("VELMAR_KEY_DIR");
    qputenv("VELMAR_KEY_DIR", keys.toLocal8Bit());
    auto mw = std::make_unique<MainWindow>("Velmar", work, false);
    qputenv("VELMAR_KEY_DIR", oldKeys);
    return mw;
}

// Every message the window's client sends, as it went on the wire (after
// the client's "Sending a message [...] to Stars" log line).
inline void collectSent(MainWindow *mw, QObject *context, QStringList &sent)
{
    QObject::connect(mw->stars, &Stars::NewLogMsg, context, [&sent](const QString &m) {
        static const QString head = "Sending a message [";
        if (m.startsWith(head))
            sent << m.mid(head.size()).chopped(QString("] to Stars").size());
    });
}

// The window's motor or sensor of a unit id, null when there is none.
inline AMotor *motorOf(const MainWindow *mw, const QString &uid)
{
    for (AMotor *m : mw->AMotors)
        if (m->Uid == uid)
            return m;
    return nullptr;
}

inline ASensor *sensorOf(const MainWindow *mw, const QString &uid)
{
    for (ASensor *s : mw->ASensors)
        if (s->Uid == uid)
            return s;
    return nullptr;
}

// The range a range device reports, asked until it is `expected` (other
// range answers may come first) or 10 s have passed; the last answer.
inline QString askedRange(MainWindow *mw, const QString &driver, const QString &expected)
{
    QString answer;
    QObject context;
    QObject::connect(mw->stars, &Stars::AnsGetRange, &context, [&](SMsg m) {
        if (m.From == driver)
            answer = m.Vals.value(0);
    });
    QElapsedTimer t;
    t.start();
    do {
        answer.clear();
        if (!mw->stars->SendCMD("", driver, "GetRange"))
            return QString();
        QElapsedTimer wait;
        wait.start();
        while (answer.isEmpty() && wait.elapsed() < 5000)
            QTest::qWait(10);
    } while (answer != expected && t.elapsed() < 10000);
    return answer;
}

// The value of the reply to `cmd` that `client` sends from its part `sub`
// to `to`; "<none>" when none came within timeoutMs (a busy machine may be
// slow to answer: the wait ends with the reply).
inline QString replyTo(Stars &client, const QString &sub, const QString &to, const QString &cmd,
                       const QString &args = QString(), int timeoutMs = 10000)
{
    QString answer;
    bool got = false;
    QObject context;
    QObject::connect(&client, &Stars::AnyMsg, &context, [&](const SMsg &m) {
        if (!got && m.From.section('.', 0, 0) == to.section('.', 0, 0) && m.Cmd == "@" + cmd) {
            answer = m.Val;
            got = true;
        }
    });
    client.SendCMD(sub, to, cmd, args);
    (void)QTest::qWaitFor([&got] { return got; }, timeoutMs);
    return got ? answer : QString("<none>");
}

// "VELMAR.def" in the working directory: the built-in beamline and these
// lines after it.
inline bool writeBuiltInDefWith(const QByteArray &more)
{
    QFile builtIn(":/VELMAR0.def");
    QFile def("VELMAR.def");
    if (!builtIn.open(QIODevice::ReadOnly) || !def.open(QIODevice::WriteOnly))
        return false;
    return def.write(builtIn.readAll() + more) > 0;
}

// Another client of the server, "RClient" with the keyword list it writes
// into `keys`, logged in (false when that did not happen in time).
inline bool otherClientOn(Stars &client, quint16 port, const QString &keys)
{
    writeFile(keys + "/RClient.key", {"rclientkey"});
    qputenv("VELMAR_KEY_DIR", keys.toLocal8Bit());
    if (!client.readKeys("", "RClient"))
        return false;
    client.SetNewSVAddress("127.0.0.1");
    client.SetNewSVPort(QString::number(port));
    client.MakeConnection();
    return QTest::qWaitFor([&] { return client.state() == int(Stars::Connected); }, 10000);
}

// Makes a simulated channel hang ("SimStuck 1") and waits for its answer:
// what was asked of it before is answered by then, every request sent to
// it after stays unanswered.
inline bool stickChannel(MainWindow *mw, const QString &channel)
{
    bool answered = false;
    QObject context;
    QObject::connect(mw->stars, &Stars::AnyMsg, &context, [&](const SMsg &m) {
        if (m.From == channel && m.Cmd == "@SimStuck")
            answered = true;
    });
    if (!mw->stars->SendCMD("", channel, "SimStuck", "1"))
        return false;
    return QTest::qWaitFor([&] { return answered; }, 10000);
}

// The units named by the window's last "Left busy at the end of the
// <what>: ..." log line; others than the hanging one may be named too when
// their answers were still on the way.
inline QStringList leftBusy(MainWindow *mw, const QString &what)
{
    mw->flushLogPage();
    const QString head = QString("Left busy at the end of the %1: ").arg(what);
    const QStringList lines = mw->LogMsgs->toPlainText().split('\n');
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        const qsizetype at = it->indexOf(head);
        if (at >= 0)
            return it->mid(at + head.size()).split(", ");
    }
    return {};
}

// The window without its running sequence, then the simulator; back to
// the old working directory.
inline void closeWindowAndSim(std::unique_ptr<MainWindow> &mw, QProcess &sim, const QString &oldCwd)
{
    if (mw)
        mw->MeasTimer->stop();
    mw.reset();
    sim.terminate();
    sim.waitForFinished(10000);
    QDir::setCurrent(oldCwd);
}

#endif
