#ifndef VERSION_H
#define VERSION_H

#include <QString>

// The program's version text, shown on the settings page.
inline QString VelmarVersion()
{
    return QStringLiteral("2.1 : 2D scan is ready");
}

#endif
