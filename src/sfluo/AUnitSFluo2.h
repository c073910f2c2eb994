#ifndef AUNITSFLUO2_H
#define AUNITSFLUO2_H

#include "units/ASensor.h"

class AUnitSFluo;

// One channel of a fluorescence detector (type "SSDP"), measured like any
// single sensor: its value is its channel's ROI counts of the detector
// unit's last reading, its dark the channel's dark rate.
class AUnitSFluo2 : public ASensor
{
    Q_OBJECT

public:
    explicit AUnitSFluo2(QObject *parent = nullptr);

    // The detector unit this channel belongs to (null without one).
    AUnitSFluo *detector() const;
    // The channel number, 0 when the channel field is no number.
    int channel() const;

    double getStat(int item) const;
    void SetRealTime1(double t);

public slots:
    void InitDriver() override;
    double SetTime(double t) override;
    void getNewValue(QString value);
    void getNewDark(double dark);
};

#endif
