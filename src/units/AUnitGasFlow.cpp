/*
 * Sets and reads one gas flow. InitDriver connects the answer before asking, and SetCurPos turns
 * answers and change events from DevCh into NewValue.
 */
#include "units/AUnitGasFlow.h"
#include "units/UnitNumbers.h"

#include "stars/MsgCodes.h"
#include "stars/Stars.h"

#include <cmath>
#include <limits>

AUnitGasFlow::AUnitGasFlow(QObject *parent)
    : AMotor(parent)
{
}

void AUnitGasFlow::InitDriver()
{
    if (s)
        connect(s, &Stars::AnsGetNowGas, this, &AUnitGasFlow::SetCurPos, Qt::UniqueConnection);
    sendCmd(DevCh, "GetNowGas");
}

void AUnitGasFlow::SetValue(double val)
{
    emit ChangedIsBusy1(DevCh);
    SetPoint = truncToInt(val);
    // The command carries val itself, to six significant digits, not the SetPoint made by
    // truncToInt: 2.5 goes out as "2.5" after the gas name.
    sendCmd(DevCh, "SetNewGas", QString("%1 %2").arg(Gas, QString::number(val, 'g', 6)));
}

void AUnitGasFlow::SetCurPos(const SMsg &msg)
{
    static const int ansGetNowGas = codeOf("@GetNowGas");
    static const int evChangedValue = codeOf("_ChangedValue");
    if (DevCh.isEmpty() || msg.From != DevCh)
        return;
    if (!((msg.Type == SMsg::AnswerOrRequest && msg.Code == ansGetNowGas)
          || (msg.Type == SMsg::Event && msg.Code == evChangedValue)))
        return;
    if (!msg.Vals.isEmpty())
        Value = msg.Vals.at(0);
    emit NewValue(Value);
    // An event ends the wait whoever caused the change; an answer must also pass isMine, though
    // its value is taken either way.
    if (msg.Type == SMsg::Event || isMine(msg))
        IsBusy2Off(Driver);
}
