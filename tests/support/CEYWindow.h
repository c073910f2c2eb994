// A window on velmar-sim with the built-in electron-yield mode "CEYM": its
// HV unit "CEY HV" [M091] at ceyhv.0 and its He unit "CEY He" [M090] at
// ceyhe.0, 800 V and 50 sccm, a He wait of 0.02 min, questions of 1 s.
#ifndef CEYWINDOW_H
#define CEYWINDOW_H

#include "beamline/CEYModes.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MeasMode.h"
#include "settings/Conditions.h"
#include "stars/Stars.h"
#include "support/LiveWindow.h"
#include "support/SimProcess.h"
#include "support/XafsRun.h"
#include "units/ASensor.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QTextEdit>
#include <QtTest>

#include <memory>

struct CEYWindow
{
    QTemporaryDir config;
    QTemporaryDir work;
    QTemporaryDir keys;
    QString oldCwd;
    QProcess sim;
    std::unique_ptr<MainWindow> mw;
    QStringList sent;

    // Fails the calling test when the window or the simulator did not come up.
    void start(QObject *context)
    {
        quietFreshStart(config, work, oldCwd);
        WaitGuard::MarginMs = 1500;
        // The built-in mode, its questions shortened.
        QVERIFY(writeBuiltInDefWith("CEY_MODE_PARAM 1 1 1 1\n"));
        const quint16 port = startSim(sim, {"--port", "0", "--keys", keys.path(), "--time-scale", "50",
                                            "--def", work.filePath("VELMAR.def")});
        QVERIFY(port != 0);
        mw = windowOn(port, keys.path(), work.path());
        collectSent(mw.get(), context, sent);
        QTRY_COMPARE_WITH_TIMEOUT(mw->stars->state(), int(Stars::Connected), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(mw->MMainTh->Enable && mw->I0Unit->Enable && mw->I1Unit->Enable && hv()
                                     && hv()->Enable && he()->Enable,
                                 10000);
        MeasMode *mode = nullptr;
        for (MeasMode *m : mw->MeasModes)
            if (m->name == "CEYM")
                mode = m;
        QVERIFY(mode);
        mw->changeMeasMode(mode);
        QCOMPARE(cey()->selected(), 0);
        QVERIFY(!mw->CEYSetupBox->isHidden());
        QCOMPARE(mw->CEYHV->text(), QString("800"));
        // A He wait of 0.02 min, set on the page as a user would.
        mw->CEYHeWait->setText("0.02");
        mw->SaveCEYParams();
        mw->SelThCalcPulse->setChecked(true);
        mw->OnFinishP->setCurrentIndex(1);
        mw->show();
    }

    // Before each test: nothing runs, asking on, questions of 1 s.
    void fresh()
    {
        QVERIFY(!mw->inMeas && !mw->inMeasDark);
        cey()->stopAll();
        cey()->onQuestionTime = cey()->offQuestionTime = 1;
        cey()->hvWaitCount = 120;
        mw->CEYAskOnAction->setChecked(true);
        mw->CEYUseTheControl->setChecked(true);
        mw->SaveCEYParams();
        mw->conds->CheckI0BeforeMove->setChecked(false);
        mw->conds->setMBBChecked(false);
        mw->EqInK->setChecked(false);
    }

    void stop()
    {
        if (mw && cey())
            cey()->stopAll();
        closeWindowAndSim(mw, sim, oldCwd);
    }

    bool send(const QString &to, const QString &cmd, const QString &args = QString())
    {
        return mw->stars->SendCMD("", to, cmd, args);
    }
    // The simulated HV (He flow) put at v and the window told so.
    void hvAt(int v)
    {
        send("ceyhv.0", "SimSetV", QString::number(v));
        QTRY_COMPARE_WITH_TIMEOUT(hv()->Value, QString::number(v), 5000);
    }
    void heAt(int v)
    {
        send("ceyhe.0", "SetNewGas", QString("He %1").arg(v));
        QTRY_COMPARE_WITH_TIMEOUT(he()->Value, QString::number(v), 5000);
    }
    // Three points of 0.1 s, I0 and I1.
    void startRun(const QString &name)
    {
        setBlocks(mw.get(), {8950, 8968}, {3}, 0.1);
        setRunMembers(mw.get(), true);
        QVERIFY(startStepRun(mw.get(), work.filePath(name), 1));
    }
    // The start as a user makes it: three points of 0.1 s, the start's
    // own questions gone on with.
    void startAsUser(const QString &name)
    {
        fillRunPage(mw.get(), work.filePath(name), 3, 0.1);
        setBlocks(mw.get(), {8950, 8968}, {3}, 0.1);
        mw->MeasStart->click();
        goOnAtStartQuestions(mw.get());
        QVERIFY(mw->inMeas);
    }
    // A start that asks everything: an I0 check below its threshold (its
    // warning holds the run until it is closed), no dark measured, He and
    // HV off.
    void startWithEveryQuestion(const QString &name)
    {
        mw->conds->setCheckI0BeforeMeas(true);
        mw->conds->setI0CheckSensor("S000");
        mw->conds->setCheckI0Std(1e12);
        mw->conds->setCheckI0Th(80);
        mw->conds->setCheckI0Lock(true);
        for (ASensor *s : {mw->I0Unit, mw->I1Unit}) {
            s->DarkSet = false;
            s->Darks.clear();
        }
        fillRunPage(mw.get(), work.filePath(name), 3, 0.1);
        setBlocks(mw.get(), {8950, 8968}, {3}, 0.1);
        mw->MeasStart->click();
    }
    QString log()
    {
        mw->flushLogPage();
        return mw->LogMsgs->toPlainText();
    }
    CEYModes *cey() const { return mw->ceyModes; }
    AMotor *hv() const { return motorOf(mw.get(), "M091"); }
    AMotor *he() const { return motorOf(mw.get(), "M090"); }
};

#endif
