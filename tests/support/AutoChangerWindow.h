// A window on velmar-sim with the built-in beamline's 3 x 3 sample holder
// on the stage (and the attenuator, its second changer) and a changer of
// three axes, a client "RClient" beside it; the series' helpers.
#ifndef AUTOCHANGERWINDOW_H
#define AUTOCHANGERWINDOW_H

#include "mainwindow/MainWindow.h"
#include "settings/Conditions.h"
#include "stars/Stars.h"
#include "support/LiveWindow.h"
#include "support/SimProcess.h"
#include "support/TextFiles.h"
#include "support/XafsRun.h"
#include "units/AMotor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

class AutoChangerWindow : public QObject
{
protected:
    // Fails the calling test when the window or the simulator did not come up.
    void start()
    {
        quietFreshStart(config, work, oldCwd);
        WaitGuard::MarginMs = 1500;
        writeFile(keys.filePath("VelmarRemote.key"), {"k1", "k2", "k3"});
        // The built-in 3 x 3 holder on the stage (and attenuator, the second
        // changer), and a changer of three axes.
        QVERIFY(writeBuiltInDefWith(
            "MOTOR PM      M010 GENERAL \"Stage Y\"      pm16c  4    mm   0.001  INT 0\n"
            "MCHANGER C002 \"Stage 3 axes\" 3 M001 2 0 1.0 1 0 M002 2 0 1.0 1 0 M010 2 0 0.5 -1 0\n"));
        const quint16 port = startSim(sim, {"--port", "0", "--keys", keys.path(), "--def",
                                            work.filePath("VELMAR.def"), "--time-scale", "500"});
        QVERIFY(port != 0);
        mw = windowOn(port, keys.path(), work.path());
        mw->show();
        collectSent(mw.get(), this, sent);
        QTRY_COMPARE_WITH_TIMEOUT(mw->stars->state(), int(Stars::Connected), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(mw->MMainTh->Enable && mw->I0Unit->Enable && mw->I1Unit->Enable
                                     && motorOf(mw.get(), "M010")->Enable,
                                 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!motorOf(mw.get(), "M001")->Value.isEmpty()
                                     && !motorOf(mw.get(), "M010")->Value.isEmpty(),
                                 10000);
        mw->conds->setDataRoot(work.path());
        mw->SelThCalcPulse->setChecked(true);
        mw->UseMeasured->setChecked(true);
        mw->AutoModeButton->setAutoExclusive(false);
        connect(&client, &Stars::AnyMsg, this, [this](const SMsg &m) { received << m; });
        QVERIFY(otherClientOn(client, port, keys.path()));
    }

    // A case that failed half way leaves nothing running for the next.
    void ready()
    {
        if (mw->inS2D)
            mw->S2DStop();
        QTRY_VERIFY_WITH_TIMEOUT(!mw->inMeas && !mw->AutoMeasStarted && !mw->inS2D
                                     && mw->AutoPhase == MainWindow::AutoWaitNone && !mw->MMainTh->IsBusy
                                     && !motorOf(mw.get(), "M001")->IsBusy && !motorOf(mw.get(), "M002")->IsBusy,
                                 20000);
        mw->AutoModeButton->setChecked(false);
        mw->conds->CheckI0BeforeMove->setChecked(false);
        mw->conds->setMBBChecked(false);
        mw->EqInK->setChecked(false);
    }

    void stop()
    {
        client.deleteLater();
        closeWindowAndSim(mw, sim, oldCwd);
    }

    QString ask(const QString &cmd, const QString &args = QString())
    {
        received.clear();
        return replyTo(client, "t", "Velmar.REMOTE", cmd, args);
    }

    // The whole log: the page keeps only its last lines.
    QString log() { return readLines(mw->logFilePath()).join('\n'); }

    // The series of `autoMode` on changer `changer` with data file `file`.
    void startSeries(int changer, const QString &autoMode, const QString &file, bool monoBack)
    {
        fillRunPage(mw.get(), work.filePath(file), 1, 0.02);
        mw->OnFinishP->setCurrentIndex(monoBack ? 0 : 1);
        mw->ChangerSelect->setCurrentIndex(changer);
        mw->AutoModeButton->setChecked(true);
        mw->AutoMode->setText(autoMode);
        mw->MeasStart->click();
        goOnAtStartQuestions(mw.get());
    }

    // The targets sent to a motor since `from`, in pulses.
    QList<qint64> targetsOf(const QString &uid, int from) const
    {
        const QRegularExpression set(QString("^Velmar\\.%1>\\S+ SetValue (-?\\d+)$").arg(uid));
        QList<qint64> t;
        for (const QString &l : sent.mid(from)) {
            const QRegularExpressionMatch m = set.match(l);
            if (m.hasMatch())
                t << m.captured(1).toLongLong();
        }
        return t;
    }

    QList<qint64> placeOf(const QStringList &uids) const
    {
        QList<qint64> p;
        for (const QString &u : uids)
            p << motorOf(mw.get(), u)->Value.toLongLong();
        return p;
    }

    QTemporaryDir config;
    QTemporaryDir work;
    QTemporaryDir keys;
    QString oldCwd;
    QProcess sim;
    std::unique_ptr<MainWindow> mw;
    Stars client;
    QList<SMsg> received;
    QStringList sent;
};

#endif
