#ifndef ICGAS_H
#define ICGAS_H

#include <QList>
#include <QString>

// One component of an ion-chamber gas: its formula and its partial
// pressure in atm.
struct GasComponent
{
    QString formula;
    double fraction = 0;
};

// One GAS line of the definition file.
struct ICGas
{
    QString name;
    QList<GasComponent> components;
};

#endif
