/*
 * Sets up a picoammeter in staged calls and sends it integration time, range and read commands.
 * The steps of InitSensor go to Driver, while time, range and reading go to target(), with chCmd()
 * forming the command word where needed. A wait on Driver is marked before each of these, except
 * when SetNPLCycles is called directly.
 */
#include "units/AUnitPAM.h"

#include "stars/Stars.h"

AUnitPAM::AUnitPAM(QObject *parent)
    : ASensor(parent)
{
}

void AUnitPAM::InitDriver()
{
    MIFlag = false;
    if (s) {
        connect(s, &Stars::AnsReset, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
        connect(s, &Stars::AnsSetAutoRange, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
        connect(s, &Stars::AnsSetDataFormat, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
        connect(s, &Stars::AnsSetZeroCheck, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
        connect(s, &Stars::AnsSetNPLCycles, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
    }
    InitDriver2();
}

void AUnitPAM::InitDriver2()
{
    sendCmd(DevCh, "IsBusy");
}

// The whole set-up goes to the driver, one step per call.
bool AUnitPAM::InitSensor()
{
    switch (Stage) {
    case 0:
        IsBusy2On(Driver, "InitSensor-c0");
        sendCmd(Driver, "Reset");
        // Without auto-range Stage goes from 0 straight to 2, which leaves out the
        // SetAutoRangeEnable step.
        Stage += AutoRangeEnable ? 1 : 2;
        return true;
    case 1:
        IsBusy2On(Driver, "InitSensor-c1");
        sendCmd(Driver, chCmd("SetAutoRangeEnable"), "1");
        Stage = 2;
        return true;
    case 2:
        IsBusy2On(Driver, "InitSensor-c2");
        // A multi-channel instrument finishes here: Stage jumps to 4, so no zero-check command is
        // sent. Otherwise the set-up needs one more call.
        if (isMultiChannel()) {
            sendCmd(Driver, "SetDataFormatElements", "CURR1,CURR2");
            Stage = 4;
            return false;
        }
        sendCmd(Driver, "SetDataFormatElements", "READ");
        Stage = 3;
        return true;
    case 3:
        IsBusy2On(Driver, "InitSensor-c3");
        sendCmd(Driver, "SetZeroCheckEnable", "0");
        Stage = 4;
        return false;
    default:
        return false;
    }
}

// The instrument integrates between 1 and 40 power-line cycles (1/60 s to
// 2/3 s) whatever time is asked; the time it will use is returned.
double AUnitPAM::SetTime(double dtime)
{
    IsBusy2On(Driver, "SetTime");
    double n = 60 * dtime;
    // The negated test also turns NaN into 1 cycle. A time of 0.1 s gives 6 cycles; 1 s gives 60,
    // which is cut to 40, and 2/3 s is returned.
    if (!(n >= 1))
        n = 1;
    if (n > 40)
        n = 40;
    SetNPLCycles(n);
    DwellTime = n / 60;
    return DwellTime;
}

void AUnitPAM::SetNPLCycles(double n)
{
    sendCmd(target(), chCmd("SetNPLCycles"), QString::number(n, 'g', 6));
}

void AUnitPAM::SetRange(int r)
{
    IsBusy2On(Driver, "SetRange");
    SetRangeBody(r);
    // Range keeps the exponent, not the current: r = -9 is sent as "2E-9" and stored as -9.
    Range = r;
}

void AUnitPAM::SetRangeBody(int r)
{
    sendCmd(target(), chCmd("SetRange"), QString("2E%1").arg(r));
}

bool AUnitPAM::canSetRange()
{
    return true;
}

bool AUnitPAM::GetValue()
{
    GetValueBody();
    // One call is enough for a reading, so no further step is asked for.
    return false;
}

void AUnitPAM::GetValueBody()
{
    IsBusy2On(Driver, "GetValue");
    sendCmd(target(), "Read");
}
