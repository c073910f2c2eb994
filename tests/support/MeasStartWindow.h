// A window on velmar-sim at 50 times real time for the start of XAFS runs:
// the monochromator, I0, I1 and the shutter reported, the check files in
// the work folder, a run that stays where it ends, darks of 0.4 s, and a
// page of I0 and I1 on two blocks across the copper edge.
#ifndef MEASSTARTWINDOW_H
#define MEASSTARTWINDOW_H

#include "mainwindow/MainWindow.h"
#include "settings/Conditions.h"
#include "stars/Stars.h"
#include "support/LiveWindow.h"
#include "support/SimProcess.h"
#include "support/XafsRun.h"
#include "units/AMotor.h"
#include "units/ASensor.h"

#include <QAbstractButton>
#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

struct MeasStartWindow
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
        const quint16 port = startSim(sim, {"--port", "0", "--keys", keys.path(), "--time-scale", "50"});
        QVERIFY(port != 0);
        mw = windowOn(port, keys.path(), work.path());
        collectSent(mw.get(), context, sent);
        QTRY_COMPARE_WITH_TIMEOUT(mw->stars->state(), int(Stars::Connected), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(mw->MMainTh->Enable && mw->I0Unit->Enable && mw->I1Unit->Enable
                                     && mw->MShutter && mw->MShutter->Enable,
                                 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!mw->MShutter->Value.isEmpty(), 10000);
        QVERIFY(QDir().mkpath("chk"));
        mw->conds->ChkFileRoot->setText(work.filePath("chk"));
        mw->SelThCalcPulse->setChecked(true);
        mw->OnFinishP->setCurrentIndex(1);
        mw->MeasBackTime->setText("0.4");
        mw->show();
    }

    void stop() { closeWindowAndSim(mw, sim, oldCwd); }

    // Before each case: nothing runs, no question is open, the page filled.
    void reset()
    {
        QVERIFY(!mw->inMeas && !mw->inMeasDark);
        mw->UseMeasured->setChecked(true); // not "Meas. Everytime"
        for (QMessageBox *b : {mw->StopMsgBox, mw->OverwriteMsgBox, mw->BlockCheckMsgBox,
                               mw->XafsWarningMsgBox, mw->NoDarkMsgBox})
            b->hide();
        fillPage("run");
    }

    // I0 and I1 on two blocks across the copper edge, made for copper K.
    void fillPage(const QString &name) { fillRunPage(mw.get(), work.filePath(name), 3, 0.2); }

    QStringList eventsSince(int from) const
    {
        return sent.mid(from).filter(">System _Ev").replaceInStrings(QRegularExpression("^.*_Ev"), "");
    }

    static QPushButton *boxButton(QMessageBox *box, const QString &text)
    {
        for (QAbstractButton *b : box->buttons())
            if (b->text() == text)
                return qobject_cast<QPushButton *>(b);
        return nullptr;
    }
};

#endif
