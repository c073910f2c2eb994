#include "SimChannelTypes.h"

SimChannel *makeActuatorChannel(const QString &, const QString &)
{
    return nullptr;
}
