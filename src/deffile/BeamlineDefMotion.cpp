// Motor speeds, real-unit motors, the stabiliser, scans, monitors, the 2D
// scan, the graph window and delta-theta-1 tuning.
#include "deffile/BeamlineDef.h"
#include "deffile/DefFileText.h"
#include "settings/Conditions.h"
#include "units/AMotor.h"

#include <QCoreApplication>
#include <QDebug>

// Handles lines on motors, scans and tuning. The speeds handler changes a motor that already
// exists, so its line must come after the one defining that motor; the others store settings for
// later use. Real-unit identifiers and scan ranges add up over several lines, whereas a further
// monitor line replaces the whole list. Where a mode number has a limited range, it is brought
// into that range before it is stored.
void BeamlineDef::kSpeeds(const QString &rest)
{
    DefFields f(rest);
    const QString uid = f.next();
    AMotor *m = nullptr;
    for (AMotor *a : std::as_const(AMotors)) {
        if (a->Uid == uid) {
            m = a;
            break;
        }
    }
    if (!m) {
        qDebug().noquote() << QCoreApplication::translate(
                                  "MainWindow",
                                  "ReadDef:: Key 'SPEEDS' : Can not find a unit ID %1 for the "
                                  "SPEEDS line")
                                  .arg(uid);
        // An unknown identifier is logged and the line dropped before any motor is touched.
        return;
    }
    // Marks the motor as having its own speed line; the four numbers follow in fixed order, first
    // the original and maximum speed, then the two rate settings.
    m->SpeedsGiven = true;
    m->HSpeedOrig = f.nextInt();
    m->HSpeedMax = f.nextInt();
    // A real number: a rate such as 0.5 must not become 0.
    m->setAccRate(f.nextReal());
    m->setAccRateNo(f.nextInt());
}

void BeamlineDef::kDefUReal(const QString &rest)
{
    DefFields f(rest);
    // Identifiers are taken up to the end of the line or a '#', and are not checked against the
    // motor list.
    for (QString uid = f.next(); !uid.isEmpty() && !uid.startsWith('#'); uid = f.next())
        RealUnitMotors << uid;
}

void BeamlineDef::kMStab(const QString &rest)
{
    DefFields f(rest);
    MStabOk = true;
    MStabDrv = f.next();
    MStabUid = f.next();
}

void BeamlineDef::kAutoShutter(const QString &rest)
{
    AutoShutterOn = DefFields(rest).nextFlag();
}

void BeamlineDef::kScanRange(const QString &rest)
{
    DefFields f(rest);
    ScanRange r;
    r.uid = f.next();
    // Only a capital "P" selects pulses; any other text, or none, gives false.
    r.pulse = f.next() == "P";
    const QString sp = f.next();
    // "L" gives 0 and "H" gives 2, while everything else, a missing item included, gives the
    // middle value 1.
    r.speed = (sp == "L") ? 0 : (sp == "H") ? 2 : 1;
    // Start, end, step and dwell stay text here, so reading them as numbers is left to the code
    // that uses the range.
    r.start = f.next();
    r.end = f.next();
    r.step = f.next();
    r.dwell = f.next();
    ScanRanges << r;
}

void BeamlineDef::kMonitorDevCheck(const QString &rest)
{
    DefFields f(rest);
    // Emptied first, so the flags match the positions on the last line read: three items give
    // exactly three entries, whatever an earlier line held.
    MonitorDevChecks.clear();
    for (QString item = f.next(); !item.isEmpty(); item = f.next())
        MonitorDevChecks << DefFlag(item);
}

void BeamlineDef::kDefaultS2DMode(const QString &rest)
{
    const QString item = DefFields(rest).next();
    if (item.isEmpty())
        return;
    const int n = DefInt(item);
    // Keeps 0 and 1 and turns any other number into 2. An empty item has already returned above
    // and does not count as 0.
    DefaultS2DMode = (n == 0) ? 0 : (n == 1) ? 1 : 2;
}

void BeamlineDef::kS2DCorrection(const QString &rest)
{
    const double f = DefFields(rest).nextReal();
    // Zero and negative factors are refused, and the earlier correction stays in force.
    if (f <= 0)
        return;
    S2DTimeCorrection = f;
    if (Conditions *c = defConditions())
        c->setS2DEstimatedTimeCorrection(f);
}

void BeamlineDef::kPopUpGView(const QString &rest)
{
    popUp = DefFields(rest).nextFlag();
}

void BeamlineDef::kExecDTh1Tune(const QString &rest)
{
    const int n = DefFields(rest).nextInt();
    // Only 1 and 2 switch tuning on; a 3 or a -1 becomes 0. Conditions receives this reduced
    // value, not the number on the line.
    DTh1TuneMode = (n == 1 || n == 2) ? n : 0;
    if (Conditions *c = defConditions())
        c->setDTh1TuneMode(DTh1TuneMode);
}

void BeamlineDef::kExecDTh1TunePassive(const QString &rest)
{
    DTh1TuneOnPassive = DefFields(rest).nextFlag();
    if (Conditions *c = defConditions())
        c->setDTh1TuneOnPassive(DTh1TuneOnPassive);
}
