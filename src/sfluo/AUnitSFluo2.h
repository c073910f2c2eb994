#ifndef AUNITSFLUO2_H
#define AUNITSFLUO2_H

#include "units/ASensor.h"

// A single channel of a fluorescence detector, fed by its detector unit.
class AUnitSFluo2 : public ASensor
{
    Q_OBJECT

public:
    explicit AUnitSFluo2(QObject *parent = nullptr);

public slots:
    void getNewValue(QString value);
    void getNewDark(double dark);
};

#endif
