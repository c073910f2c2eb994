#include "units/Units.h"

Units::Units(QObject *parent)
    : QObject(parent)
{
}

void Units::setD(double d)
{
    this->d = d;
}
