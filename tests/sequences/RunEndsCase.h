// The fixture of the run-end tests: a window on the simulator logged in,
// a second remote client, a small disk where one can be mounted.
#ifndef RUNENDSCASE_H
#define RUNENDSCASE_H

#include "core/WaitGuard.h"
#include "mainwindow/MainWindow.h"
#include "settings/Conditions.h"
#include "sfluo/AUnitSFluo.h"
#include "stars/Stars.h"
#include "support/LiveWindow.h"
#include "support/SimProcess.h"
#include "support/SmallDisk.h"
#include "support/TextFiles.h"
#include "support/XafsRun.h"
#include "units/AMotor.h"
#include "units/ASensor.h"
#include "units/UsingUnits.h"

#include <QCheckBox>
#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QRadioButton>
#include <QStatusBar>
#include <QTextEdit>
#include <QTranslator>
#include <QtTest>

#include <algorithm>
#include <memory>

// Ties a window and a second client to one simulator, so that a case can act on either side and
// read what went out. startCases builds all of it once, fresh puts the window back between cases
// and endCases takes it down; without Q_OBJECT none of them is run by Qt Test, so a derived test
// has to call them. What reaches the second client lands in `received`, what the window sends in
// `sent`.
class RunEndsCase : public QObject
{
protected:
    void startCases()
    {
        quietFreshStart(config, work, oldCwd);
        writeFile(keys.filePath("VelmarRemote.key"), {"k1", "k2", "k3"});
        // Port 0 leaves the choice of a free port to the system; the port returned is the one both
        // clients connect to, so this comes before them.
        const quint16 port = startSim(sim, {"--port", "0", "--keys", keys.path(), "--time-scale", "200"});
        QVERIFY(port != 0);
        if (!shots.isEmpty() && ja.load(":/VelmarMsg_ja_JP.qm"))
            QCoreApplication::installTranslator(&ja);
        mw = windowOn(port, keys.path(), work.path());
        mw->show();
        collectSent(mw.get(), this, sent);
        QTRY_COMPARE_WITH_TIMEOUT(mw->stars->state(), int(Stars::Connected), 10000);
        // MShutter may still be null while this polls, so it is tested before its Enable.
        QTRY_VERIFY_WITH_TIMEOUT(mw->MMainTh->Enable && mw->I0Unit->Enable && mw->I1Unit->Enable
                                     && mw->MShutter && mw->MShutter->Enable,
                                 10000);
        QTRY_VERIFY_WITH_TIMEOUT(mw->EncMainTh->Value.toDouble() > 0, 10000);
        mw->conds->setDataRoot(work.path());
        mw->SelThCalcPulse->setChecked(true);
        // Index 1 leaves the monochromator where a run ended; at 0 it would travel back to the
        // start energy after it.
        mw->OnFinishP->setCurrentIndex(1);
        connect(&client, &Stars::AnyMsg, this, [this](const SMsg &m) { received << m; });
        QVERIFY(otherClientOn(client, port, keys.path()));
        disk = std::make_unique<SmallDisk>(work.filePath("disk"));
    }

    // Resets only the options below: whatever else a case changes it must put back itself. A run
    // left going fails the next case here.
    void fresh()
    {
        QVERIFY(!mw->inMeas && !mw->inMeasDark);
        QTRY_VERIFY_WITH_TIMEOUT(mw->I0Unit->Enable && mw->I1Unit->Enable && mw->MMainTh->Enable
                                     && !mw->MMainTh->IsBusy,
                                 10000);
        mw->conds->CheckI0BeforeMove->setChecked(false);
        mw->conds->setMBBChecked(false);
        mw->MeasBackBeforeMeas->setChecked(false);
        mw->UseMeasured->setChecked(true);
    }

    void endCases()
    {
        client.deleteLater();
        closeWindowAndSim(mw, sim, oldCwd);
        disk.reset();
    }

    QString ask(const QString &cmd, const QString &args = QString())
    {
        received.clear();
        client.SendCMD("t", "Velmar.REMOTE", cmd, args);
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 3000) {
            for (const SMsg &m : std::as_const(received))
                if (m.Cmd == "@" + cmd)
                    return m.Val;
            QTest::qWait(5);
        }
        return "<none>";
    }

    // A test hook of the simulator sent by the window's client, and its
    // answer waited for.
    bool simSays(const QString &to, const QString &cmd, const QString &args)
    {
        bool answered = false;
        // Ends the connection on return, so a late answer cannot write to `answered` once it is
        // gone.
        QObject context;
        connect(mw->stars, &Stars::AnyMsg, &context, [&](const SMsg &m) {
            if (m.From == to && m.Cmd == "@" + cmd)
                answered = true;
        });
        return mw->stars->SendCMD("", to, cmd, args) && QTest::qWaitFor([&] { return answered; }, 10000);
    }

    QString log()
    {
        mw->flushLogPage();
        return mw->LogMsgs->toPlainText();
    }
    // The events the window sent since `from`, without their head.
    QStringList eventsSince(int from) const
    {
        // The greedy pattern cuts through the last "_Ev": "Velmar>System _EvEndMeas" becomes
        // "EndMeas".
        return sent.mid(from).filter(">System _Ev").replaceInStrings(QRegularExpression("^.*_Ev"), "");
    }

    QTemporaryDir config;
    QTemporaryDir work;
    QTemporaryDir keys;
    QString oldCwd;
    QProcess sim;
    std::unique_ptr<MainWindow> mw;
    std::unique_ptr<SmallDisk> disk;
    Stars client;
    QList<SMsg> received;
    QStringList sent;
    // VELMAR_SHOT_DIR: the window after a run that ended with an error, in
    // Japanese.
    QString shots = qEnvironmentVariable("VELMAR_SHOT_DIR");
    QTranslator ja;
};

#endif
