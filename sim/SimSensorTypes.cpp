#include "SimChannelTypes.h"

SimChannel *makeSensorChannel(const QString &, const QString &)
{
    return nullptr;
}
