#include "units/AUnit0.h"

AUnit0::AUnit0(QObject *parent)
    : QObject(parent)
{
}

void AUnit0::SetIsBusy(bool f)
{
    IsBusy = f;
    emit ChangedIsBusy1(Driver);
}

void AUnit0::SetIsBusy2(bool f)
{
    IsBusy2 = f;
    emit ChangedIsBusy2(Driver);
}
