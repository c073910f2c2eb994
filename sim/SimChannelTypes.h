#ifndef SIMCHANNELTYPES_H
#define SIMCHANNELTYPES_H

#include <QString>

class SimChannel;

// The channel of a driver type word, or null when the family does not
// know the word. One function per family of drivers.
SimChannel *makeActuatorChannel(const QString &type, const QString &name); // PM, SC, PZ, ONOFF, HV, GASFLOW, AIOo, AIOi, records, level alarms (ALARM2)
SimChannel *makeCounterChannel(const QString &type, const QString &name); // CNT, CNT2, OTC, OTC2, PAM, PAM2, CCG
SimChannel *makeSensorChannel(const QString &type, const QString &name); // DV.., STD, VTX, ENC.., LSR, EPIC, FP23, 2DD, SSD, SSDP

#endif
