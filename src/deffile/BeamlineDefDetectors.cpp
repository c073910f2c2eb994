// Fluorescence-detector panels: display, ROI, MCA, data checks, dead time,
// high voltage and the stage slider.
#include "deffile/BeamlineDef.h"
#include "deffile/DefFileText.h"
#include "motion/Slider.h"
#include "settings/Conditions.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/SetUpSFluo.h"
#include "units/AMotor.h"

#include <QCoreApplication>
#include <QDebug>

// Applies the fluorescence-detector lines to the panels and keeps the MCA, data-check and
// dead-time settings as members. Panels are found by the Uid of their unit in SetUpSFluos as
// filled so far, so a panel must exist before a line can reach it; only the dead-time types are
// held back and applied later. Several panels can share a Uid, and the keyword decides whether all
// of them, the first or the last is set. Settings also shown on the Conditions page are stored
// here first, then passed to the page if there is one.
QList<SetUpSFluo *> BeamlineDef::panelsOf(const QString &uid) const
{
    QList<SetUpSFluo *> found;
    for (SetUpSFluo *p : SetUpSFluos)
        if (p->SFluo() && p->SFluo()->Uid == uid)
            found << p;
    return found;
}

// With several panels of one uid, the one added last is taken, so the stage and high-voltage lines
// act on the newest panel. The result is null when none matches, and the handlers test it before
// use.
SetUpSFluo *BeamlineDef::lastPanelOf(const QString &uid) const
{
    const QList<SetUpSFluo *> found = panelsOf(uid);
    return found.isEmpty() ? nullptr : found.last();
}

void BeamlineDef::kCalibEngs(const QString &rest)
{
    DefFields f(rest);
    // Energies are appended, so several lines add up to one list.
    while (!f.atEnd())
        CalibEnergies << f.next();
}

void BeamlineDef::kDefaultCh(const QString &rest)
{
    DefFields f(rest);
    const QString uid = f.next();
    const QList<SetUpSFluo *> panels = panelsOf(uid);
    if (panels.isEmpty()) {
        qDebug().noquote() << QCoreApplication::translate(
                                  "MainWindow",
                                  "ReadDef:: Key 'DEFAULT_CH' : Can not find a unit ID %1 for the "
                                  "DEFAULT_CH line")
                                  .arg(uid);
        return;
    }
    // Only the first panel of the uid gets the channel, unlike the display switches below, which
    // go to every panel of the uid.
    panels.first()->SelectedCh = f.nextInt();
}

void BeamlineDef::kDispTotalCount(const QString &rest)
{
    DefFields f(rest);
    const QString uid = f.next();
    // Read once before the loop: each read takes another item from the line, and all panels must
    // get the same value. An unknown uid gives an empty list, and the line then has no effect.
    const bool on = f.nextFlag();
    for (SetUpSFluo *p : panelsOf(uid))
        p->ShowTotalCount->setChecked(on);
}

void BeamlineDef::kDispExtParams(const QString &rest)
{
    DefFields f(rest);
    const QString uid = f.next();
    const bool on = f.nextFlag();
    for (SetUpSFluo *p : panelsOf(uid))
        p->DispExtParams->setChecked(on);
}

// REMOTE_ALLOW node ...: the nodes that may control the program remotely.
void BeamlineDef::kRemoteAllow(const QString &rest)
{
    DefFields f(rest);
    for (QString w = f.next(); !w.isEmpty(); w = f.next())
        RemoteAllowedNodes << w;
}

void BeamlineDef::kMCACanSaveAll(const QString &rest)
{
    // A line without an item leaves the setting as it was instead of clearing it.
    const QString item = DefFields(rest).next();
    if (!item.isEmpty())
        MCACanSaveAll = DefInt(item) != 0;
}

void BeamlineDef::kLimitMCAMeasCycle(const QString &rest)
{
    DefFields f(rest);
    LimitMinimumMCAMeasCycle = f.nextFlag();
    MinimumMCAMeasCycle = f.next();
    // The members hold the values in any case, so the reader also works without a Conditions page,
    // as in tests.
    if (Conditions *c = defConditions())
        c->setLimitMinimumMCAMeasCycle(LimitMinimumMCAMeasCycle, MinimumMCAMeasCycle);
}

void BeamlineDef::kLimitMCACondDispCycle(const QString &rest)
{
    DefFields f(rest);
    LimitMinimumMCACondDispCycle = f.nextFlag();
    MinimumMCACondDispCycle = f.next();
    if (Conditions *c = defConditions())
        c->setLimitMinimumMCACondDispCycle(LimitMinimumMCACondDispCycle,
                                           MinimumMCACondDispCycle);
}

void BeamlineDef::kSaveEachMCASpectrum(const QString &rest)
{
    const QString item = DefFields(rest).next();
    // As for saving all spectra, a bare keyword changes neither the member nor the page.
    if (item.isEmpty())
        return;
    RecordEachMCASpectrum = DefFlag(item);
    if (Conditions *c = defConditions())
        c->setRecordEachMCASpectrum(RecordEachMCASpectrum);
}

void BeamlineDef::kSetROIAutoLock(const QString &rest)
{
    DefFields f(rest);
    const QString uid = f.next();
    const bool on = f.nextFlag();
    for (SetUpSFluo *p : panelsOf(uid))
        p->AutoLock->setChecked(on);
}

void BeamlineDef::kSetROIMaxKeV(const QString &rest)
{
    DefFields f(rest);
    const QString uid = f.next();
    const double w = f.nextReal();
    for (SetUpSFluo *p : panelsOf(uid))
        p->setMaxROIWidthKeV(w);
}

void BeamlineDef::kAutoROISetUp(const QString &rest)
{
    DefFields f(rest);
    const QString uid = f.next();
    const QString flag = f.next();
    qDebug().noquote() << "ReadDef:: Key 'AUTO_ROI_SET_UP' : set auto roi set of SSFluo of uid:"
                       << uid << flag;
    for (SetUpSFluo *p : panelsOf(uid))
        p->ROIAutoSetOnNewAE->setChecked(DefFlag(flag));
}

void BeamlineDef::kROISetUp(const QString &rest)
{
    DefFields f(rest);
    const QString uid = f.next();
    const QString file = f.next();
    qDebug().noquote() << "ReadDef:: Key 'ROI_SET_UP' : setting roi of SSFluo of uid:" << uid
                       << file;
    for (SetUpSFluo *p : panelsOf(uid))
        p->loadRoiSetupFile(file);
}

void BeamlineDef::kCheckSFluoMeasNo(const QString &rest)
{
    CheckSFluoMeasNo = DefFields(rest).nextFlag();
    if (Conditions *c = defConditions())
        c->setCheckDSPMeasNo(CheckSFluoMeasNo);
}

void BeamlineDef::kCheckSFluoMeasId(const QString &rest)
{
    CheckSFluoMeasId = DefFields(rest).nextFlag();
    if (Conditions *c = defConditions())
        c->setCheckDSPMeasId(CheckSFluoMeasId);
}

void BeamlineDef::kSetDataWaitTime(const QString &rest)
{
    DataWaitTime = DefFields(rest).nextReal();
    if (Conditions *c = defConditions())
        c->setDataWaitTimeInSec(DataWaitTime);
}

void BeamlineDef::kDTParamFile(const QString &rest)
{
    DefFields f(rest);
    const QString uid = f.next();
    // A second line for the same uid replaces the file. Entries whose uid names no unit are taken
    // out again by checkUnitIds.
    DTParamFiles[uid] = f.next();
}

void BeamlineDef::kAutoDTCorrect(const QString &rest)
{
    AutoDTCorrect = DefFields(rest).nextInt() != 0;
}

void BeamlineDef::kSelDTCType(const QString &rest)
{
    // Only kept here; ApplyDTCTypes works through the lines after reading, when every panel can be
    // found.
    dtcTypeLines << rest;
}

void BeamlineDef::ApplyDTCTypes(const QStringList &lines)
{
    for (const QString &line : lines) {
        DefFields f(line);
        const QString uid = f.next();
        const QString type = f.next();
        qDebug() << "SetDTCType:: Selecting DTC type" << uid << type << SetUpSFluos.size();
        for (int i = 0; i < SetUpSFluos.size(); i++) {
            SetUpSFluo *p = SetUpSFluos[i];
            // A panel may have no unit, so the pointer is tested before its Uid is read.
            const QString puid = p->SFluo() ? p->SFluo()->Uid : QString();
            qDebug() << "SetDTCType:: id of ssfluo" << i << puid;
            if (puid != uid)
                continue;
            qDebug() << "DetDTCType:: found a SetupSFluo of" << uid;
            bool ok = false;
            const int n = type.toInt(&ok);
            // Only whole numbers from 1 to 4 are passed on: "3" selects type 3, while "5" or a
            // word leaves the panel's type alone.
            if (ok && n >= 1 && n <= 4)
                p->setDTCType(n);
            // The search ends at the first panel of the uid, whether or not its type was accepted.
            break;
        }
    }
}

// Works in the opposite direction to the keyword handler: the page's check box, if there is a
// page, overwrites the member, which then goes to every unit in SFluos. Without a page the value
// read from the file is handed out. Units added to SFluos later do not get it until the next call.
void BeamlineDef::changedCheckSFluoMeasNo()
{
    if (Conditions *c = defConditions())
        CheckSFluoMeasNo = c->isCheckDSPMeasNo();
    for (AUnitSFluo *s : std::as_const(SFluos))
        s->measNoCheck = CheckSFluoMeasNo;
}

// Same path as changedCheckSFluoMeasNo, from page to member to units, for the id check.
void BeamlineDef::changedCheckSFluoMeasId()
{
    if (Conditions *c = defConditions())
        CheckSFluoMeasId = c->isCheckDSPMeasId();
    for (AUnitSFluo *s : std::as_const(SFluos))
        s->CheckMeasId = CheckSFluoMeasId;
}

// Hands the time to the units only; DataWaitTime keeps the value read from the file.
void BeamlineDef::setDataWaitTimes(double sec)
{
    for (AUnitSFluo *s : std::as_const(SFluos))
        s->setDataWaitTime(sec);
}

void BeamlineDef::kSetHVUnit(const QString &rest)
{
    DefFields f(rest);
    // The panel's uid comes first on the line and the high-voltage unit's second, so the two reads
    // must stay in this order.
    SetUpSFluo *p = lastPanelOf(f.next());
    const QString hv = f.next();
    AUnitSFluo *unit = nullptr;
    // The high-voltage unit is itself looked up through the panels, so it must be a detector unit
    // that has one. The loop runs to the end, so the last match counts.
    for (SetUpSFluo *q : std::as_const(SetUpSFluos))
        if (q->SFluo() && q->SFluo()->Uid == hv)
            unit = q->SFluo();
    if (p && unit)
        p->setHVUnit(unit);
}

void BeamlineDef::kSetSliderUnit(const QString &rest)
{
    DefFields f(rest);
    SetUpSFluo *p = lastPanelOf(f.next());
    AMotor *m = findAMotor(f.next());
    // Both the panel and the motor must be found, otherwise neither is touched; the panel's own
    // pointer and its slider thus always change to the same motor together.
    if (p && m) {
        p->SliderMotor = m;
        p->StageSlider->setMotor(m);
    }
}

void BeamlineDef::kSetSliderStep(const QString &rest)
{
    DefFields f(rest);
    SetUpSFluo *p = lastPanelOf(f.next());
    const QString label = f.next();
    const double w = f.nextReal();
    // Each line adds one step, recorded in the panel's list and shown as a button, so the two must
    // be extended together. Repeating a label adds a further entry, it does not replace the first.
    if (p) {
        p->SliderSteps << qMakePair(label, w);
        p->StageSlider->addStepButton(label, w);
    }
}

void BeamlineDef::kSetSliderPos(const QString &rest)
{
    DefFields f(rest);
    SetUpSFluo *p = lastPanelOf(f.next());
    const QString label = f.next();
    const double pos = f.nextReal();
    // Positions are kept in the same double way as steps, in the list and as buttons.
    if (p) {
        p->SliderPositions << qMakePair(label, pos);
        p->StageSlider->addPosButton(label, pos);
    }
}

void BeamlineDef::kSetSliderDefSpeed(const QString &rest)
{
    DefFields f(rest);
    SetUpSFluo *p = lastPanelOf(f.next());
    const QString speed = f.next();
    if (p) {
        p->SliderDefaultSpeed = speed;
        p->StageSlider->setDefaultSpeed(speed);
    }
}

void BeamlineDef::kSetLeftSideIs(const QString &rest)
{
    DefFields f(rest);
    SetUpSFluo *p = lastPanelOf(f.next());
    // Case does not matter, so "up" and "UP" are equal; any other word, or none, counts as not up.
    const bool up = f.next().toUpper() == "UP";
    if (p)
        p->setLeftSideIs(up);
}
