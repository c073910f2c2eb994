/*
 * Sets and reads a supply's voltage; the first GetV goes out once its answer is connected to
 * SetCurPos, which also takes change events from DevCh.
 */
#include "units/AUnitHV.h"
#include "units/UnitNumbers.h"

#include "stars/MsgCodes.h"
#include "stars/Stars.h"

#include <cmath>
#include <limits>

AUnitHV::AUnitHV(QObject *parent)
    : AMotor(parent)
{
}

void AUnitHV::InitDriver()
{
    if (s)
        connect(s, &Stars::AnsGetV, this, &AUnitHV::SetCurPos, Qt::UniqueConnection);
    sendCmd(DevCh, "GetV");
}

void AUnitHV::SetValue(double val)
{
    emit ChangedIsBusy1(DevCh);
    SetPoint = truncToInt(val);
    // The number sent is SetPoint itself, so the stored target and the commanded one agree.
    sendCmd(DevCh, "SetV", QString::number(SetPoint));
}

void AUnitHV::SetCurPos(const SMsg &msg)
{
    static const int ansGetV = codeOf("@GetV");
    static const int evChangedValue = codeOf("_ChangedValue");
    if (DevCh.isEmpty() || msg.From != DevCh)
        return;
    if (!((msg.Type == SMsg::AnswerOrRequest && msg.Code == ansGetV)
          || (msg.Type == SMsg::Event && msg.Code == evChangedValue)))
        return;
    // An answer without values leaves Values and Value as they were, yet NewValue is still emitted
    // with the old value.
    if (!msg.Vals.isEmpty()) {
        Values = msg.Vals;
        Value = Values.at(0);
    }
    emit NewValue(Value);
    if (msg.Type == SMsg::Event || isMine(msg))
        IsBusy2Off(Driver);
}
