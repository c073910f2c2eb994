// Measurement modes and electron-yield (CEY) modes.
#include "beamline/CEYModes.h"
#include "deffile/BeamlineDef.h"
#include "deffile/DefFileText.h"
#include "mainwindow/MeasMode.h"
#include "units/AMotor.h"

#include <cmath>

// Builds measurement and electron-yield modes from their lines. Both kinds of measurement mode go
// through readMeasMode, which hands a new object to its caller, or null if the line has no name;
// the caller puts it into its own list. Electron-yield modes name their motors by identifier only,
// so BindCEYUnits has to run after both the modes and the motors have been read.
MeasMode *BeamlineDef::readMeasMode(const QString &rest)
{
    DefFields f(rest);
    const QString name = f.next();
    if (name.isEmpty())
        return nullptr;
    auto *m = new MeasMode;
    m->name = name;
    // Items after the name are applied one at a time in the order of the line, up to the first
    // empty one.
    for (QString item = f.next(); !item.isEmpty(); item = f.next())
        m->setFromDefLine(item);
    return m;
}

void BeamlineDef::kMeasMode(const QString &rest)
{
    if (MeasMode *m = readMeasMode(rest)) {
        MeasModes << m;
        // Only the normal modes are connected; those in QMeasModes are just kept in their list.
        defConnectMeasMode(m);
    }
}

void BeamlineDef::kQMeasMode(const QString &rest)
{
    if (MeasMode *m = readMeasMode(rest))
        QMeasModes << m;
}

void BeamlineDef::kCEYMode(const QString &rest)
{
    ceyModes->addMode(new CEYMode(rest));
}

void BeamlineDef::kCEYModeParam(const QString &rest)
{
    DefFields f(rest);
    CEYUseTheControlOn = f.nextFlag();
    CEYAskOnActionOn = f.nextFlag();
    // The sign is dropped, so -5 is stored as 5 and a question time is not negative.
    ceyModes->onQuestionTime = std::fabs(f.nextReal());
    ceyModes->offQuestionTime = std::fabs(f.nextReal());
}

void BeamlineDef::kCheckBeforeChangeMeasMode(const QString &rest)
{
    CheckBeforeChangeMeasMode = DefFields(rest).nextFlag();
}

void BeamlineDef::BindCEYUnits()
{
    for (CEYMode *c : ceyModes->modes()) {
        // The search goes on after a match, since one motor may serve both roles and the two may
        // stand anywhere in the list. An identifier without a motor leads to no call of its
        // setter.
        for (AMotor *m : std::as_const(AMotors)) {
            if (m->Uid == c->hvUid)
                c->setHvDev(m);
            if (m->Uid == c->heUid)
                c->setHeDev(m);
        }
    }
}
