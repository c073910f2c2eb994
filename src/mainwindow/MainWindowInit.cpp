// The initialisation of the units after every log-in and the wiring of the
// few units the window drives or shows itself.
#include "mainwindow/MainWindow.h"

#include "beamline/Alarm2s.h"
#include "beamline/MixedGas.h"
#include "motion/PMConditions.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/AUnitSFluo2.h"
#include "sfluo/KeV2Pix.h"
#include "sfluo/SetUpSFluo.h"
#include "settings/Conditions.h"
#include "scan2d/S2DB.h"
#include "stars/Stars.h"
#include "units/AMotor.h"
#include "units/ASensor.h"
#include "units/AUnitLSR.h"
#include "units/AUnitRecord.h"
#include "units/AUnitRemote.h"
#include "units/AUnitRecords.h"
#include "units/Status.h"

// Runs at construction and again whenever the client has logged in, so
// every connection made here is unique or replaced.
void MainWindow::Initialize()
{
    NewLogMsg("in Initialize");
    NewLogMsg("Initialize 1-0");
    InitializeUnitList(AMotors);
    NewLogMsg("Initialize 1-1");
    PickMainMotors(AMotors);
    NewLogMsg("Initialize 1-2");
    InitializeUnitList(HiddenAMotors);
    NewLogMsg("Initialize 1-3");
    InitializeUnitList(ASensors);
    NewLogMsg("Initialize 1-4");
    PickMainSensors(ASensors);
    NewLogMsg("Initialize 1-5");
    InitializeUnitList(HiddenASensors);
    NewLogMsg("Initialize 2");
    if (remote)
        remote->Initialize(stars);
    if (aUnitRecords)
        for (AUnitRecord *r : aUnitRecords->records())
            r->Initialize(stars);
    NewLogMsg("Initialize 3");
    if (!ConnectedSelTh) {
        ConnectedSelTh = true;
        connect(SelThEncorder, &QRadioButton::toggled, this, &MainWindow::ShowCurThPos,
                Qt::UniqueConnection);
        connect(SelThCalcPulse, &QRadioButton::toggled, this, &MainWindow::ShowCurThPos,
                Qt::UniqueConnection);
    }
    NewLogMsg("Initialize 4");
    // The units' names and values may have changed what the pages need:
    // the window is fitted again, at the width it has.
    fitToScreenLater();
    NewLogMsg("Initialize 5");
    SendListNodes();
    NewLogMsg("Initialize 6");
    for (int i = 0; i < SFluos.size() && i < SetUpSFluos.size(); i++) {
        SetUpSFluos[i]->GetMCASettings(SetUpSFluos[i]->currentMCACh());
        SetUpSFluos[i]->conds = conds;
    }
    NewLogMsg("Initialize 7");
    for (const MCAGain &g : std::as_const(MCAGains))
        if (g.detector >= 0 && g.detector < SFluos.size())
            SFluos[g.detector]->SetPreAMPGain(g.ch, g.gain);
    NewLogMsg("Initialize 8");
    if (PMConds)
        PMConds->Initialize();
    NewLogMsg("Initialize 9");
    alarm2s->SendFlgOns(stars);
    alarm2s->AskStatuses(stars);
    NewLogMsg("Initialize 10");
    for (MixedGas *g : MixedGases)
        g->setStars(stars);
    NewLogMsg("out Initialize");
}

void MainWindow::InitializeUnitList(const QVector<AMotor *> &list)
{
    for (AMotor *m : list)
        m->Initialize(stars);
}

void MainWindow::InitializeUnitList(const QVector<ASensor *> &list)
{
    for (ASensor *s : list)
        s->Initialize(stars);
}

void MainWindow::PickMainMotors(const QVector<AMotor *> &list)
{
    for (AMotor *m : list) {
        if (m->ID == "THETA") {
            if (MMainTh)
                disconnect(MMainTh, &AUnit0::NewValue, this, &MainWindow::ShowCurThPos);
            MMainTh = m;
            connect(m, &AUnit0::NewValue, this, &MainWindow::ShowCurThPos, Qt::UniqueConnection);
            connect(m, &AUnit0::ChangedIsBusy1, this, &MainWindow::changedMainThIsBusy,
                    Qt::UniqueConnection);
        } else if (m->ID == "DTH1") {
            if (MDTh1)
                disconnect(MDTh1, &AUnit0::NewValue, this, &MainWindow::ShowCurDTh1);
            MDTh1 = m;
            connect(m, &AUnit0::NewValue, this, &MainWindow::ShowCurDTh1, Qt::UniqueConnection);
        } else if (m->ID == "SHUTTER") {
            if (MShutter)
                disconnect(MShutter, &AUnit0::NewValue, this, &MainWindow::ShowShutter);
            MShutter = m;
            connect(m, &AUnit0::NewValue, this, &MainWindow::ShowShutter, Qt::UniqueConnection);
            ShowShutter();
            AutoShutter->show();
            AutoShutter->setEnabled(true);
            ShutterOC->show();
            ShutterOC->setEnabled(true);
        }
        if (MStabOk && !MStabUid.isEmpty() && m->Uid == MStabUid)
            MStab = m;
    }
    if (MMainTh) {
        ReadDXMCenter();
        const int fastest = MMainTh->fastestSpeed();
        if (fastest < QXafsHighPPS)
            QXafsHighPPS = fastest;
    }
    if (!MStab) {
        MStabOk = false;
        if (conds)
            conds->setPZAvailable(false);
    }
}

void MainWindow::PickMainSensors(const QVector<ASensor *> &list)
{
    for (ASensor *s : list) {
        if (s->ID == "I0") {
            I0Unit = s;
        } else if (s->ID == "I1") {
            I1Unit = s;
        } else if (s->ID == "LS") {
            if (auto *old = qobject_cast<AUnitLSR *>(RingCurrentSensor))
                disconnect(old, &AUnitLSR::NewRingCurrent, this, &MainWindow::ShowNewRingCurrent);
            RingCurrentSensor = s;
            if (auto *ls = qobject_cast<AUnitLSR *>(s))
                connect(ls, &AUnitLSR::NewRingCurrent, this, &MainWindow::ShowNewRingCurrent,
                        Qt::UniqueConnection);
        } else if (s->ID == "ENCTH") {
            if (EncMainTh) {
                disconnect(EncMainTh, &AUnit0::NewValue, this, &MainWindow::ShowCurThPos);
                if (statusPanel)
                    disconnect(EncMainTh, &AUnit0::NewValue, statusPanel, &Status::newEncTh);
            }
            EncMainTh = s;
            connect(s, &AUnit0::NewValue, this, &MainWindow::ShowCurThPos, Qt::UniqueConnection);
            if (statusPanel)
                connect(s, &AUnit0::NewValue, statusPanel, &Status::newEncTh, Qt::UniqueConnection);
        } else if (s->ID == "ENCTH2") {
            EncMainTh2 = s;
        }
    }
    // A channel of a detector shows its share of every reading.
    for (ASensor *s : list) {
        auto *ch = qobject_cast<AUnitSFluo2 *>(s);
        AUnitSFluo *parent = ch ? ch->detector() : nullptr;
        if (!parent || parent->Type != "SSD")
            continue;
        connect(parent, &AUnit0::NewValue, ch, &AUnitSFluo2::getNewValue, Qt::UniqueConnection);
        connect(parent, &ASensor::NewDark, ch, &AUnitSFluo2::getNewDark, Qt::UniqueConnection);
    }
    // Each detector's calibration, remade on every initialisation; a table
    // that cannot be read, or has no row for the detector's channels, is
    // told once.
    for (int i = 0; i < SFluos.size() && i < SetUpSFluos.size(); i++) {
        SetUpSFluo *p = SetUpSFluos[i];
        const int chs = SFluos[i]->SSDChs;
        p->k2p->MakeUpAB(int(SFluos[i]->MCALength), chs, 2, p->KeV2PixFile);
        const QString failed = p->k2p->failedFile();
        if (!failed.isEmpty() && !CalibrationFailsTold.contains(failed)) {
            CalibrationFailsTold << failed;
            NewLogMsg(tr("Cannot open the MCA calibration table [%1] (%2): 0.01 keV per pixel is used.")
                          .arg(p->KeV2PixFile, p->k2p->failedReason()));
        }
        if (!p->k2p->noRowFile().isEmpty()) {
            const QString msg = tr("The MCA calibration table [%1] has no row for %2 channels: 0.01 keV "
                                   "per pixel is used.")
                                    .arg(p->KeV2PixFile)
                                    .arg(chs);
            if (!CalibrationFailsTold.contains(msg)) {
                CalibrationFailsTold << msg;
                NewLogMsg(msg);
            }
        }
        // The panel's set-up comes before the server is reached: the lower
        // limits go to the detector with every initialisation on line.
        if (stars && stars->state() == Stars::Connected)
            p->ReadLowerLimitSetting();
    }
    if (S2DBase)
        S2DBase->setSFluos(SetUpSFluos);
    if (!ConnectedEncNewTh && statusPanel) {
        ConnectedEncNewTh = true;
        connect(statusPanel, &Status::setEncNewTh, this, &MainWindow::setEncNewTh,
                Qt::UniqueConnection);
    }
}

void MainWindow::InitializeUnitsAgain()
{
    if (stars)
        stars->MakeConnection();
}

void MainWindow::SendListNodes()
{
    if (stars)
        stars->SendCMD("Initialize", "System", "listnodes");
}

// The answer names every driver node that is there now: the units of a
// driver that is not named are switched off.
void MainWindow::RcvListNodes(const SMsg &msg)
{
    for (AMotor *m : AMotors)
        m->setEnable(msg.Vals.contains(m->Driver));
    for (ASensor *s : ASensors)
        s->setEnable(msg.Vals.contains(s->Driver));
    if (aUnitRecords)
        for (AUnitRecord *r : aUnitRecords->records())
            r->setEnable(msg.Vals.contains(r->Driver));
}

void MainWindow::SomeDrvIsConnected(const SMsg &msg)
{
    SetEnableByDriver(msg.From, true);
}

void MainWindow::SomeDrvIsDisconnected(const SMsg &msg)
{
    SetEnableByDriver(msg.From, false);
}

// No answer to what the units sent will come: every wait of a unit held
// by a process, or waiting, fails.
void MainWindow::ServerLost(QString why)
{
    for (AUnit0 *u : allUnits())
        u->lost(why);
    if (aUnitRecords)
        for (AUnitRecord *r : aUnitRecords->records())
            r->lostWhileAsking(why);
    // A script's wait fails now: the units' new start clears their marks
    // before its next tick.
    if (AutoSequenceRunning && !SeqFaultPaused)
        seqUnitsWait();
}

void MainWindow::SetEnableByDriver(const QString &driver, bool enable)
{
    for (AMotor *m : AMotors)
        if (m->Driver == driver)
            m->setEnable(enable);
    for (ASensor *s : ASensors)
        if (s->Driver == driver)
            s->setEnable(enable);
    if (aUnitRecords)
        for (AUnitRecord *r : aUnitRecords->records())
            if (r->Driver == driver)
                r->setEnable(enable);
}

void MainWindow::ShowNewRingCurrent(QString Val, QStringList)
{
    RingCurrent->setText(Val);
}
