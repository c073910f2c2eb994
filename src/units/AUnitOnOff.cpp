/*
 * Maps a two-position device to "1" and "0": SetValue picks the on or off value by the sign of its
 * argument, and SetCurPos turns a reading back by which of the two it lies nearer to.
 */
#include "units/AUnitOnOff.h"
#include "units/UnitNumbers.h"

#include "stars/MsgCodes.h"

#include <cmath>
#include <limits>

AUnitOnOff::AUnitOnOff(QObject *parent)
    : AMotor(parent)
{
}

void AUnitOnOff::setOnValue(QString onVal)
{
    bool ok = false;
    OnValue = onVal.toDouble(&ok);
    if (!ok)
        OnValue = 0.0;
}

void AUnitOnOff::setOffValue(QString offVal)
{
    bool ok = false;
    OffValue = offVal.toDouble(&ok);
    if (!ok)
        OffValue = 0.0;
}

void AUnitOnOff::SetValue(double val)
{
    emit ChangedIsBusy1(DevCh);
    SetPoint = truncToInt(val > 0 ? OnValue : OffValue);
    sendCmd(DevCh, "SetValue", QString::number(SetPoint));
}

void AUnitOnOff::ShutterClose()
{
    // The argument only chooses the side; the number sent comes from OnValue.
    SetValue(1.0);
}

void AUnitOnOff::ShutterOpen()
{
    SetValue(0.0);
}

void AUnitOnOff::SetCurPos(const SMsg &msg)
{
    static const int ansGetValue = codeOf("@GetValue");
    static const int evChangedValue = codeOf("_ChangedValue");
    if (DevCh.isEmpty() || msg.From != DevCh)
        return;
    if (!((msg.Type == SMsg::AnswerOrRequest && msg.Code == ansGetValue)
          || (msg.Type == SMsg::Event && msg.Code == evChangedValue)))
        return;
    // A message without a reading counts as "0", whatever OffValue is.
    if (msg.Vals.isEmpty() || msg.Vals.at(0).isEmpty()) {
        Value = "0";
    } else {
        bool ok = false;
        double v = msg.Vals.at(0).toDouble(&ok);
        if (!ok)
            v = 0.0;
        // With OnValue 10 and OffValue 0, a reading of 7 gives "1", as 7 > 3. A reading of 5 is a
        // tie and gives "0".
        Value = std::fabs(OffValue - v) > std::fabs(OnValue - v) ? "1" : "0";
    }
    emit NewValue(Value);
    if (msg.Type == SMsg::Event || isMine(msg))
        IsBusy2Off(Driver);
}
