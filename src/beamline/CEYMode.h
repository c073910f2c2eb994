#ifndef CEYMODE_H
#define CEYMODE_H

#include <QString>

class AUnit0;

// One CEY_MODE line: the high-voltage and helium-flow units of an
// electron-yield mode and their targets.
class CEYMode
{
public:
    CEYMode() = default;
    // Takes name, HV uid, He uid, HV target, He target, He wait (min).
    explicit CEYMode(const QString &defLine);

    void setHvDev(AUnit0 *u);
    void setHeDev(AUnit0 *u);

    QString name;
    double hvTarget = 0;
    double heTarget = 0;
    double heWaitMin = 0;
    QString hvUid;
    AUnit0 *hvDev = nullptr;
    QString heUid;
    AUnit0 *heDev = nullptr;
};

#endif
