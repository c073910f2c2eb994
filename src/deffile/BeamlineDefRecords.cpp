// Record units and the remote start/stop mode.
#include "deffile/BeamlineDef.h"
#include "deffile/DefFileText.h"
#include "units/AUnitRecord.h"
#include "units/AUnitRecords.h"

void BeamlineDef::kRecord(const QString &rest)
{
    DefFields f(rest);
    auto *r = new AUnitRecord;
    r->Uid = f.next();
    r->ID = QString();
    r->Name = f.next();
    r->setDev(f.next());
    r->setCh(f.next());
    r->Unit = f.next();
    r->setRecordCmd(f.next());
    // A line without this item waits 1 second, while an item that is not a number gives 0 through
    // DefReal().
    const QString wait = f.next();
    r->setTimeoutSec(wait.isEmpty() ? 1.0 : DefReal(wait));
    // The late-answer line goes to the log.
    QObject::connect(r, &AUnit0::LogMsg, r, [this](QString msg) { defLogMsg(msg); });
    // The record is handed over after its fields are filled and its log signal is connected.
    aUnitRecords->addRecord(r);
}

void BeamlineDef::kRemoteStartStopAsBlocking(const QString &rest)
{
    RemoteStartStopAsBlocking = DefFields(rest).nextFlag();
}
