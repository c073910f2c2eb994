// Remote control: the unit that receives the requests of other clients
// and the main window's handlers of run control, queries, blocks, files,
// dwell and dark times, the shutter and the automatic mode. Each acts on
// the page as the user would; the unit answers after it returns.
#include "mainwindow/MainWindow.h"

#include "beamline/SelMC2.h"
#include "settings/Conditions.h"
#include "stars/Stars.h"
#include "units/AMotor.h"
#include "units/AUnitRemote.h"
#include "units/Units.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRadioButton>
#include <QSpinBox>

#include <cmath>

namespace {
QString g6(double v)
{
    return QString::number(v, 'g', 6);
}

int asInt(const QString &t)
{
    return AUnitRemote::intArg(t);
}

double asNumber(const QString &t)
{
    return AUnitRemote::numberArg(t);
}
} // namespace

void MainWindow::setupRemote()
{
    StartStopByRemote = false;
    remote = new AUnitRemote;
    remote->setParent(this);
    remote->setStartStopAsBlocking(RemoteStartStopAsBlocking);
    remote->setAllowedNodes(RemoteAllowedNodes);
    connect(remote, &AUnit0::LogMsg, this, &MainWindow::NewLogMsg, Qt::UniqueConnection);
    const auto U = Qt::UniqueConnection;
    if (conds)
        connect(remote, &AUnitRemote::setMeasBlockF, conds, &Conditions::setMBBChecked, U);
    connect(remote, &AUnitRemote::askedStart, this, &MainWindow::askedStart, U);
    connect(remote, &AUnitRemote::askedStop, this, &MainWindow::askedStop, U);
    connect(remote, &AUnitRemote::askedCurrentEnergy, this, &MainWindow::askedCurrentEnergy, U);
    connect(remote, &AUnitRemote::askedSetCurrentEnergy, this, &MainWindow::askedSetCurrentEnergy,
            U);
    connect(remote, &AUnitRemote::askedCurrentCrystal, this, &MainWindow::askedCurrentCrystal, U);
    connect(remote, &AUnitRemote::askedThetaInfo, this, &MainWindow::askedThetaInfo, U);
    connect(remote, &AUnitRemote::askedGetLatticeConstant, this,
            &MainWindow::askedGetLatticeConstant);
    connect(remote, &AUnitRemote::askedSetXafsFinishMode, this,
            &MainWindow::askedSetXafsFinishMode);
    connect(remote, &AUnitRemote::askedGetXafsFinishMode, this,
            &MainWindow::askedGetXafsFinishMode);
    connect(remote, &AUnitRemote::askedSetBlockNum, this, &MainWindow::askedSetBlockNum);
    connect(remote, &AUnitRemote::askedGetBlockNum, this, &MainWindow::askedGetBlockNum);
    connect(remote, &AUnitRemote::askedSetBlockUnit, this, &MainWindow::askedSetBlockUnit);
    connect(remote, &AUnitRemote::askedSetBlock, this, &MainWindow::askedSetBlock);
    connect(remote, &AUnitRemote::askedSetBlocks, this, &MainWindow::askedSetBlocks);
    connect(remote, &AUnitRemote::askedSetXafsFileName, this, &MainWindow::askedSetXafsFileName);
    connect(remote, &AUnitRemote::askedSetXafsMeasComment, this,
            &MainWindow::askedSetXafsMeasComment);
    connect(remote, &AUnitRemote::askedSetXafsFileFolder, this,
            &MainWindow::askedSetXafsFileFolder);
    connect(remote, &AUnitRemote::askedSetXafsFileDir, this, &MainWindow::askedSetXafsFileFolder);
    connect(remote, &AUnitRemote::askedSetXafsMode, this, &MainWindow::askedSetXafsMode);
    connect(remote, &AUnitRemote::askedSetXafsRpt, this, &MainWindow::askedSetXafsRpt);
    connect(remote, &AUnitRemote::askedSetMeasTime, this, &MainWindow::askedSetMeasTime);
    connect(remote, &AUnitRemote::askedSetMeasDarkTime, this, &MainWindow::askedSetMeasDarkTime);
    connect(remote, &AUnitRemote::askedMeasDark, this, &MainWindow::askedMeasDark);
    connect(remote, &AUnitRemote::askedSetMeasDarkMode, this, &MainWindow::askedSetMeasDarkMode);
    connect(remote, &AUnitRemote::askedSetAutoShutter, this, &MainWindow::askedSetAutoShutter);
    connect(remote, &AUnitRemote::askedShutterOpen, this, &MainWindow::askedShutterOpen);
    connect(remote, &AUnitRemote::askedSetXafsSensor, this, &MainWindow::askedSetXafsSensor);
    connect(remote, &AUnitRemote::askedLoadXafsPrm, this, &MainWindow::askedLoadXafsPrm);
    connect(remote, &AUnitRemote::askedSetAutoModeEnable, this,
            &MainWindow::askedSetAutoModeEnable);
    connect(remote, &AUnitRemote::askedSelectChanger, this, &MainWindow::askedSelectChanger);
    connect(remote, &AUnitRemote::askedSetAutoModeParams, this,
            &MainWindow::askedSetAutoModeParams);
    connect(remote, &AUnitRemote::askedSelectAtom, this, &MainWindow::askedSelectAtom);
    connect(remote, &AUnitRemote::askedSelectEdge, this, &MainWindow::askedSelectEdge);
    connect(remote, &AUnitRemote::askedSelectXafsMeasMode, this,
            &MainWindow::askedSelectXafsMeasMode);
    connect(remote, &AUnitRemote::askedSelectXafsMeasType, this,
            &MainWindow::askedSelectXafsMeasType);
    connect(remote, &AUnitRemote::askedMoveSHolderTo, this, &MainWindow::askedMoveSHolderTo);
    connect(remote, &AUnitRemote::askedEnabledCheckRangeOut, this,
            &MainWindow::askedEnabledCheckRangeOut);
    connect(remote, &AUnitRemote::askedSetMinForCheckRangeOut, this,
            &MainWindow::askedSetMinForCheckRangeOut);
    connect(remote, &AUnitRemote::askedSetMaxForCheckRangeOut, this,
            &MainWindow::askedSetMaxForCheckRangeOut);
    connect(remote, &AUnitRemote::askedSetActionOnRangeOut, this,
            &MainWindow::askedSetActionOnRangeOut);
}

void MainWindow::askedStart()
{
    if (inMeas)
        return;
    StartStopByRemote = true;
    StartMeasurement();
}

void MainWindow::askedStop()
{
    if (!inMeas)
        return;
    StartStopByRemote = true;
    StartMeasurement();
}

void MainWindow::askedCurrentEnergy()
{
    const double theta = currentDeg();
    const double e =
        12.398424360387684 / (2 * std::sin(theta / 180 * 3.1415926535) * units->d);
    remote->AnsCurrentEnergy(e, theta);
}

void MainWindow::askedSetCurrentEnergy(QString energy)
{
    MoveCurThPosKeV(asNumber(energy));
}

// With no crystal or no monochromator motor there is nothing to tell.
void MainWindow::askedCurrentCrystal()
{
    const int sel = selMC ? selMC->selectedIndex() : -1;
    if (sel < 0 || sel >= Crystals.size()) {
        if (stars)
            stars->SendAns(remote->lastRequest, "Er:");
        return;
    }
    remote->AnsCurrentCrystal(Crystals[sel].name, Crystals[sel].d);
}

void MainWindow::askedThetaInfo()
{
    if (!MMainTh) {
        if (stars)
            stars->SendAns(remote->lastRequest, "Er:");
        return;
    }
    remote->AnsThetaInfo(MMainTh->Driver, MMainTh->Ch, MMainTh->UPP);
}

void MainWindow::askedGetLatticeConstant(SMsg msg)
{
    if (stars)
        stars->SendAns(msg, QString("%1").arg(g6(units->d)));
}

void MainWindow::askedSetXafsFinishMode(SMsg msg)
{
    const int n = asInt(msg.Val);
    if (n >= 0 && n < OnFinishP->count())
        OnFinishP->setCurrentIndex(n);
}

int MainWindow::askedGetXafsFinishMode(SMsg)
{
    return OnFinishP->currentIndex();
}

void MainWindow::askedSetBlockNum(SMsg msg)
{
    const int n = asInt(msg.Val);
    if (n > 0)
        ChangeBLKs(n);
}

int MainWindow::askedGetBlockNum(SMsg)
{
    return SelBLKs->value();
}

void MainWindow::askedSetBlockUnit(SMsg msg)
{
    const int u = asInt(msg.Val);
    if (u < 0 || u > 3 || u >= SelBLKUnit->count())
        return;
    SelBLKUnit->setCurrentIndex(u);
    ChangeBLKUnit(u);
}

// A block of no step and no points keeps the points it had.
void MainWindow::askedSetBlock(SMsg msg)
{
    const int n = asInt(msg.Vals.value(0));
    const double s = asNumber(msg.Vals.value(1));
    const double e = asNumber(msg.Vals.value(2));
    const double st = asNumber(msg.Vals.value(3));
    const double dw = asNumber(msg.Vals.value(4));
    const int p = asInt(msg.Vals.value(5));
    if (n >= 0 && n + 1 < BLKstart.size() && n < BLKstep.size()) {
        const double span = e - s;
        QString step, points;
        if (p != 0) {
            points = QString::number(p);
            step = g6(std::fabs(span / p));
        } else {
            step = g6(st);
            const double q = st != 0 ? std::fabs(span / st) : NAN;
            if (std::isfinite(q) && q < 2147483647.0)
                points = QString::number(int(q));
        }
        BLKstart[n]->setText(g6(s));
        BLKstep[n]->setText(step);
        if (!points.isEmpty())
            BLKpoints[n]->setText(points);
        BLKdwell[n]->setText(g6(dw <= 0 ? 1 : dw));
        BLKstart[n + 1]->setText(g6(e));
    }
    ReCalcBLKs();
}

void MainWindow::askedSetBlocks(SMsg) {}

// A remote name stays under the data root: joined with the platform's
// separator and normalised, and refused when it is absolute, climbs out
// of the root or holds control characters. The refusal is logged and sent
// as an error event; the requester is answered as always.
QString MainWindow::remotePathUnderDataRoot(const QString &word, const QString &what)
{
    // Without a data root the names are the program's working folder's.
    const QString given = conds ? conds->DataRoot : QString();
    const QString root = QDir::cleanPath(QDir(QDir::currentPath()).absoluteFilePath(given));
    bool control = false;
    for (const QChar c : word)
        control = control || c.unicode() < 0x20 || c.unicode() == 0x7f;
    const QString name = QString(word).replace('\\', '/');
    const QString path = QDir::cleanPath(root + "/" + name);
    const bool inside = path == root || path.startsWith(root.endsWith('/') ? root : root + "/");
    if (control || QDir::isAbsolutePath(name) || !inside) {
        const QString shown = QString(word).replace(QRegularExpression("[\\x00-\\x1f\\x7f]"), "?");
        NewLogMsg(tr("Remote %1 [%2] refused: it must stay under the data folder [%3].")
                      .arg(what, shown, root));
        SignalToStars(QString("%1 %2").arg("ErrRemote", "The name must stay under the data folder."));
        return QString();
    }
    return path;
}

void MainWindow::askedSetXafsFileName(SMsg msg)
{
    const QString path = remotePathUnderDataRoot(msg.Vals.value(0), tr("file name"));
    if (path.isEmpty() || msg.Vals.value(0).isEmpty())
        return;
    SelectedNDFN(path);
}

void MainWindow::askedSetXafsMeasComment(SMsg msg)
{
    EditCMT->setText(msg.Val);
}

void MainWindow::askedSetXafsFileFolder(SMsg msg)
{
    const QString path = remotePathUnderDataRoot(msg.Vals.value(0), tr("folder"));
    if (!path.isEmpty())
        QDir().mkpath(path);
}

void MainWindow::askedSetXafsMode(SMsg msg)
{
    QXafsMode->setChecked(asInt(msg.Vals.value(0)) == 1);
}

void MainWindow::askedSetXafsRpt(SMsg msg)
{
    const int n = asInt(msg.Vals.value(0));
    SelRPT->setValue(n < 0 ? 1 : n);
}

void MainWindow::askedSetMeasTime(SMsg msg)
{
    const int i = asInt(msg.Vals.value(0));
    const double t = asNumber(msg.Vals.value(1));
    if (i < 0 || i >= 15 || i >= BLKdwell.size())
        return;
    BLKdwell[i]->setText(QString::asprintf("% 5.2f", t <= 0 ? 1.0 : t));
}

void MainWindow::askedSetMeasDarkTime(SMsg msg)
{
    const double t = asNumber(msg.Vals.value(0));
    MeasBackTime->setText(g6(t <= 0 ? 1 : t));
}

void MainWindow::askedMeasDark(SMsg)
{
    MeasureDark();
}

void MainWindow::askedSetMeasDarkMode(SMsg msg)
{
    switch (asInt(msg.Vals.value(0))) {
    case 0:
        MeasBackBeforeMeas->setChecked(true);
        break;
    case 1:
        UseMeasured->setChecked(true);
        break;
    default:
        break;
    }
}

void MainWindow::askedSetAutoShutter(SMsg msg)
{
    AutoShutter->setChecked(asInt(msg.Vals.value(0)) == 1);
}

void MainWindow::askedShutterOpen(SMsg msg)
{
    shutterOpenClose(asInt(msg.Vals.value(0)) == 1);
}

void MainWindow::askedSetAutoModeEnable(SMsg msg)
{
    AutoModeButton->setChecked(asInt(msg.Vals.value(0)) == 1);
}

void MainWindow::askedSetAutoModeParams(SMsg msg)
{
    AutoMode->setText(msg.Val);
}
