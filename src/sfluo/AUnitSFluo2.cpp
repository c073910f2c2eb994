#include "sfluo/AUnitSFluo2.h"

AUnitSFluo2::AUnitSFluo2(QObject *parent)
    : ASensor(parent)
{
}

void AUnitSFluo2::getNewValue(QString value)
{
    Value = value;
    emit NewValue(value);
}

void AUnitSFluo2::getNewDark(double dark)
{
    // The detector unit reports darks per second.
    setDark(dark, 1.0);
    emit NewDark(dark);
}
