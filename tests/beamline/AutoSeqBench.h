// The simulated beamline of the sequence-script tests: the built-in one
// with its detector as S006 (the id the built-in scripts measure), its
// attenuator changer A001 of 15 named positions on Att X (M011) and Att Y
// (M012), and one window on it.
#ifndef AUTOSEQBENCH_H
#define AUTOSEQBENCH_H

#include "mainwindow/MainWindow.h"
#include "motion/MonLine.h"
#include "sfluo/AUnitSFluo.h"
#include "stars/Stars.h"
#include "support/LiveWindow.h"
#include "support/SimProcess.h"
#include "support/TextFiles.h"
#include "units/AMotor.h"
#include "units/ASensor.h"
#include "units/UsingUnits.h"

#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTextEdit>
#include <QtTest>

#include <memory>

inline const QStringList Attens {"SHUTTER", "Al000", "Al001", "Al002", "Al004",
                                 "Al006",   "Al008", "Al012", "Al016", "Al024",
                                 "Al032",   "Al040", "Al048", "Al056", "Al064"};

inline bool writeDefinition()
{
    QFile builtIn(":/VELMAR0.def");
    if (!builtIn.open(QIODevice::ReadOnly))
        return false;
    QStringList lines;
    for (const QString &l : QString::fromUtf8(builtIn.readAll()).split('\n')) {
        if (l.startsWith("SENSOR CNT2 S003") || l.startsWith("SENSOR PAM  S006"))
            continue;
        lines << QString(l).replace("S021", "S006");
    }
    writeFile("VELMAR.def", lines);
    return true;
}

class AutoSeqBench : public QObject
{
protected:
    bool send(const QString &to, const QString &cmd, const QString &args = QString())
    {
        return mw->stars->SendCMD("", to, cmd, args);
    }
    // The log file: the page keeps only its last lines, and the
    // simulated ring reports fill them.
    QString log()
    {
        QFile f(mw->logFilePath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QPushButton *resumeButton() const
    {
        for (QAbstractButton *b : mw->SeqFaultBox->buttons())
            if (mw->SeqFaultBox->buttonRole(b) == QMessageBox::AcceptRole)
                return qobject_cast<QPushButton *>(b);
        return nullptr;
    }

    // The test case's start, each test's wait for idle units, the end.
    void benchUp();
    void benchIdle();
    void benchDown();

    QTemporaryDir config;
    QTemporaryDir work;
    QTemporaryDir keys;
    QString oldCwd;
    QProcess sim;
    std::unique_ptr<MainWindow> mw;
    QStringList sent;
};

inline void AutoSeqBench::benchUp()
{
    quietFreshStart(config, work, oldCwd);
    WaitGuard::MarginMs = 1500;
    QVERIFY(writeDefinition());
    const quint16 port = startSim(sim,
                                  {"--port", "0", "--keys", keys.path(), "--def",
                                   work.filePath("VELMAR.def"), "--time-scale", "200"});
    QVERIFY(port != 0);
    mw = windowOn(port, keys.path(), work.path());
    collectSent(mw.get(), this, sent);
    mw->show();
    QTRY_COMPARE_WITH_TIMEOUT(mw->stars->state(), int(Stars::Connected), 10000);
    QVERIFY(!mw->SFluos.isEmpty());
    AUnitSFluo *u = mw->SFluos[0];
    QCOMPARE(u->Uid, QString("S006"));
    QTRY_VERIFY_WITH_TIMEOUT(mw->MMainTh->Enable && mw->I0Unit->Enable && mw->I1Unit->Enable
                                 && u->Enable && u->dLinkState() == AUnitSFluo::Connected
                                 && motorOf(mw.get(), "M011")->Enable,
                             10000);
    QTRY_VERIFY_WITH_TIMEOUT(mw->EncMainTh->Value.toDouble() > 0, 10000);
    mw->SelThCalcPulse->setChecked(true);
}

inline void AutoSeqBench::benchIdle()
{
    QTRY_VERIFY_WITH_TIMEOUT(!mw->isAutoSequenceRunning() && !mw->MMainTh->IsBusy
                                 && !mw->SFluos[0]->IsBusy && !mw->SFluos[0]->IsBusy2,
                             10000);
}

inline void AutoSeqBench::benchDown()
{
    if (mw)
        mw->StopAutoSequence();
    closeWindowAndSim(mw, sim, oldCwd);
}

#endif
