/*
 * Turns pushed reports into signals: the specific one with the whole word list goes out first,
 * then NewValue with the last word. InitDriver connects the slots before it sends flgon.
 */
#include "units/AUnitLSR.h"

#include "stars/Stars.h"

#include <QRegularExpression>

AUnitLSR::AUnitLSR(QObject *parent)
    : ASensor(parent)
{
}

bool AUnitLSR::takeReport(AUnit0 *u, const SMsg &msg)
{
    if (u->DevCh.isEmpty() || msg.From != u->DevCh)
        return false;
    static const QRegularExpression ws("\\s");
    // simplified() trims the ends and leaves single spaces, so " a  b " gives "a" and "b" with no
    // empty pieces. An empty report still gives one empty word, which keeps last() valid.
    u->Values = msg.Val.simplified().split(ws);
    // The old value has to be saved before the next line replaces it.
    u->LastValue = u->Value;
    u->Value = u->Values.last();
    return true;
}

void AUnitLSR::OnReportCurrent(const SMsg &msg)
{
    if (!takeReport(this, msg))
        return;
    emit NewRingCurrent(Value, Values);
    emit NewValue(Value);
}

void AUnitLSR::OnReportInjection(const SMsg &msg)
{
    if (!takeReport(this, msg))
        return;
    emit NewInjectionReport(Value, Values);
    emit NewValue(Value);
}

// The last report is the value: nothing is asked.
bool AUnitLSR::GetValue()
{
    return false;
}

void AUnitLSR::InitDriver()
{
    MIFlag = false;
    if (s) {
        connect(s, &Stars::EvReportCurrent, this, &AUnitLSR::OnReportCurrent,
                Qt::UniqueConnection);
        connect(s, &Stars::EvReportInjection, this, &AUnitLSR::OnReportInjection,
                Qt::UniqueConnection);
    }
    sendCmd(Driver, "flgon", Ch);
}
