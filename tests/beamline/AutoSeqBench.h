// The simulated beamline of the sequence-script tests: the built-in one as
// it starts, with lines added only: the attenuator changer A001 of 15 named
// positions the dead-time script moves (when the built-in definition has
// none) and a special changer on three axes; one window on it.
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

// The order matters: the name at index i becomes position i + 1, so "SHUTTER" is position 1 and
// "Al064" position 15.
inline const QStringList Attens {"SHUTTER", "Al000", "Al001", "Al002", "Al004",
                                 "Al006",   "Al008", "Al012", "Al016", "Al024",
                                 "Al032",   "Al040", "Al048", "Al056", "Al064"};

// The motor that moves the attenuator's first axis.
inline QString attenX = "M090";

// Writes the extended definition and sets attenX to match it. The file name is relative, so the
// current directory has to be the work folder, where benchUp tells the simulator to look. False
// means the built-in definition could not be opened.
inline bool writeDefinition()
{
    QFile builtIn(":/VELMAR0.def");
    if (!builtIn.open(QIODevice::ReadOnly))
        return false;
    const QString def = QString::fromUtf8(builtIn.readAll());
    QStringList lines = def.split('\n');
    // Captures the changer that A001 stands on. MultilineOption lets ^ match at each line of the
    // definition, not just at its start.
    const QRegularExpression a001("^SPEC_CHG\\s+A001\\s+\\S+\\s+(\\S+)",
                                  QRegularExpression::MultilineOption);
    if (const QRegularExpressionMatch m = a001.match(def); m.hasMatch()) {
        const QRegularExpression base(
            QString("^CHANGER\\s+%1\\s+\\S+\\s+(\\S+)").arg(m.captured(1)),
            QRegularExpression::MultilineOption);
        // The changer's line names its first axis after the title, so attenX follows the built-in
        // definition instead of the default M090.
        attenX = base.match(def).captured(1);
    } else {
        lines << "MOTOR PM M090 GENERAL \"Att X\" pm16c 10 mm 0.001 INT 0"
              << "MOTOR PM M091 GENERAL \"Att Y\" pm16c 11 mm 0.001 INT 0"
              << "CHANGER C090 \"Attenuator\" M090 M091 15 1 1 1 0.5 0.5 1 1 20000 20000"
              << "SPEC_CHG A001 \"Attenuator\" C090";
        // Both %2 are replaced by the same name: i = 1 gives POS_NAME A001 2 "Al000" Al000.
        for (int i = 0; i < Attens.size(); i++)
            lines << QString("POS_NAME A001 %1 \"%2\" %2").arg(i + 1).arg(Attens[i]);
    }
    // Three axes of 3 holders each; holder 14 is the grid's middle (1, 1, 1).
    lines << "MOTOR PM M092 GENERAL \"Three A\" pm16c 12 mm 0.001 INT 0"
          << "MOTOR PM M093 GENERAL \"Three B\" pm16c 13 mm 0.001 INT 0"
          << "MOTOR PM M094 GENERAL \"Three C\" pm16c 14 mm 0.001 INT 0"
          << "MCHANGER C091 \"Three axes\" 3 M092 3 0 1.0 1 20000 M093 3 0 1.0 1 20000 "
             "M094 3 0 1.0 1 20000"
          << "SPEC_CHG A091 \"Three\" C091"
          << "POS_NAME A091 14 \"Middle\" MID"
          << "POS_NAME A091 27 \"Last\" LAST";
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
        // Reads the whole file again at each call, so lines written since the last call are found.
        // A file that cannot be opened gives an empty text.
        QFile f(mw->logFilePath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QPushButton *resumeButton() const
    {
        // Looks for the button by its role, so the test does not depend on its label. The result
        // is null when the box has no accepting button.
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
    // Members are destroyed in reverse order, so the window goes before the simulator process and
    // the folders declared above it, even if benchDown was not reached.
    std::unique_ptr<MainWindow> mw;
    QStringList sent;
};

// The order is fixed: the simulator needs the definition file, and the window needs the
// simulator's port. A failed check returns from this function only, so a caller that has more to
// do must ask whether the test has failed.
inline void AutoSeqBench::benchUp()
{
    quietFreshStart(config, work, oldCwd);
    WaitGuard::MarginMs = 1500;
    QVERIFY(writeDefinition());
    // Port 0 asks for a free port; the one really used comes back and is passed to the window. A
    // result of 0 means the start failed.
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
    QCOMPARE(u->Uid, QString("S021"));
    // A connection alone is not enough: the units are enabled one after another, and the detector
    // has a link of its own. M094 is the last of the added motors.
    QTRY_VERIFY_WITH_TIMEOUT(mw->MMainTh->Enable && mw->I0Unit->Enable && mw->I1Unit->Enable
                                 && u->Enable && u->dLinkState() == AUnitSFluo::Connected
                                 && motorOf(mw.get(), attenX)->Enable
                                 && motorOf(mw.get(), "M094")->Enable,
                             10000);
    // The encoder's Value is text that reads as 0 until a number has arrived, so a positive angle
    // shows that a reading is there.
    QTRY_VERIFY_WITH_TIMEOUT(mw->EncMainTh->Value.toDouble() > 0, 10000);
    mw->SelThCalcPulse->setChecked(true);
}

// Waits up to 10 seconds until no sequence runs and the main axis and first detector are at rest,
// so a test does not begin on movements left by the one before. The detector has two busy flags,
// and both must be clear. Other units are not waited for.
inline void AutoSeqBench::benchIdle()
{
    QTRY_VERIFY_WITH_TIMEOUT(!mw->isAutoSequenceRunning() && !mw->MMainTh->IsBusy
                                 && !mw->SFluos[0]->IsBusy && !mw->SFluos[0]->IsBusy2,
                             10000);
}

inline void AutoSeqBench::benchDown()
{
    // mw is null when benchUp failed before making the window; the clean-up below is still called,
    // as the simulator may be running by then. A sequence is stopped first, while its window still
    // exists.
    if (mw)
        mw->StopAutoSequence();
    closeWindowAndSim(mw, sim, oldCwd);
}

#endif
