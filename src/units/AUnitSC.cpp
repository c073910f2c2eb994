/*
 * Drives one motor axis by sending text commands to its address and taking its position from the
 * messages that come back. GetValue marks the unit busy under Driver and returns at once;
 * SetCurPos later stores the value, emits NewValue and ends that wait.
 */
#include "units/AUnitSC.h"
#include "units/UnitNumbers.h"

#include "stars/MsgCodes.h"

#include <cmath>
#include <limits>

AUnitSC::AUnitSC(QObject *parent)
    : AMotor(parent)
{
}

void AUnitSC::AskIsBusy()
{
    sendCmd(DevCh, "IsBusy");
}

void AUnitSC::InitDriver()
{
    sendCmd(DevCh, "IsBusy");
}

void AUnitSC::SetValue(double x)
{
    SetPoint = truncToInt(x);
    sendCmd(DevCh, "SetValue", QString("%1 1 0 0 0 0").arg(SetPoint));
}

bool AUnitSC::GetValue()
{
    IsBusy2On(Driver, "GetValue");
    sendCmd(DevCh, "GetValue", "0");
    return false;
}

void AUnitSC::Stop()
{
    sendCmd(DevCh, "Stop");
}

// The event carries the whole value text; the answers their first word.
void AUnitSC::SetCurPos(const SMsg &msg)
{
    static const int ansGetValue = codeOf("@GetValue");
    static const int ansRead = codeOf("@Read");
    static const int evChangedValue = codeOf("_ChangedValue");
    // Without the empty test, a unit with no address would accept messages that name no sender.
    if (DevCh.isEmpty() || msg.From != DevCh)
        return;
    const bool event = msg.Type == SMsg::Event && msg.Code == evChangedValue;
    const bool answer = msg.Type == SMsg::AnswerOrRequest
                        && (msg.Code == ansGetValue || msg.Code == ansRead);
    if (!event && !answer)
        return;
    if (event)
        Value = msg.Val;
    else if (!msg.Vals.isEmpty())
        Value = msg.Vals.at(0);
    emit NewValue(Value);
    // A value event ends the wait by itself, an answer only when isMine accepts it.
    if (event || isMine(msg))
        IsBusy2Off(Driver);
}
