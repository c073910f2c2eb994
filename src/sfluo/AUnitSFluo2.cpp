/*
 * Presents one channel of a multi-channel detector as a sensor of its own. Commands go out over
 * the message link, some to the driver node and some to the channel's address, while counts, darks
 * and statistics are read from the parent detector unit's lists.
 */
#include "sfluo/AUnitSFluo2.h"

#include "sfluo/AUnitSFluo.h"
#include "stars/Stars.h"

AUnitSFluo2::AUnitSFluo2(QObject *parent)
    : ASensor(parent)
{
}

AUnitSFluo *AUnitSFluo2::detector() const
{
    return qobject_cast<AUnitSFluo *>(ParentUnit);
}

int AUnitSFluo2::channel() const
{
    // Text that is no number gives 0, but a negative number passes through, so the list readers
    // below test both bounds.
    bool ok = false;
    const int ch = Ch.toInt(&ok, 10);
    return ok ? ch : 0;
}

void AUnitSFluo2::InitDriver()
{
    if (s) {
        connect(s, &Stars::AnsSetPresetValue, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
        connect(s, &Stars::AnsSetROIs, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
    }
    followNode(DevCh);
}

double AUnitSFluo2::SetTime(double t)
{
    // The busy mark is set before the commands go out, so that the SetPresetValue answer connected
    // in InitDriver finds it to clear.
    IsBusy2On(Driver, "SetTime");
    sendCmd(Driver, "RunStop");
    sendCmd(DevCh, "SetPresetValue", QString::number(t, 'g', 6));
    DwellTime = t;
    return t;
}

void AUnitSFluo2::SetRealTime1(double t)
{
    IsBusy2On(Driver, "SetRealTime1");
    sendCmd(DevCh, "SetRealTime", QString::number(t, 'g', 6));
}

double AUnitSFluo2::getStat(int item) const
{
    const AUnitSFluo *d = detector();
    return d ? d->getStat(channel(), item) : 0;
}

void AUnitSFluo2::getNewValue(QString)
{
    const AUnitSFluo *d = detector();
    const int ch = channel();
    Value = QString::number(d && ch >= 0 && ch < d->countsInROI.size() ? d->countsInROI[ch] : 0);
    emit NewValue(Value);
}

void AUnitSFluo2::getNewDark(double)
{
    const AUnitSFluo *d = detector();
    const int ch = channel();
    DarkSet = true;
    DarkValue = d && ch >= 0 && ch < d->darkCountsInROI.size() ? d->darkCountsInROI[ch] : 0;
    emit NewDark(DarkValue);
}
