#include "units/AUnitPAM2.h"

#include "stars/MsgCodes.h"
#include "stars/Stars.h"

AUnitPAM2::AUnitPAM2(QObject *parent)
    : AUnitPAM(parent)
{
}

void AUnitPAM2::InitDriver2()
{
    if (s)
        connect(s, &Stars::AnsRead, this, &AUnitPAM2::RcvAnsGetValueOfDriver, Qt::UniqueConnection);
    sendCmd(Driver, "IsBusy");
}

void AUnitPAM2::RcvAnsGetValueOfDriver(const SMsg &msg)
{
    static const int ansRead = MsgCodes::find(QLatin1String("@Read"));
    if (Driver.isEmpty() || msg.From != Driver || msg.Type != SMsg::AnswerOrRequest
        || msg.Code != ansRead)
        return;
    Values = msg.Val.split(',');
    // A channel name that is no number reads as 0; an answer without this
    // channel's part gives an empty value and still ends the wait.
    const int i = Ch.toInt();
    Value = (i >= 0 && i < Values.size()) ? Values.at(i) : QString();
    emit NewValue(Value);
    endWaitOn(msg, Driver);
}
