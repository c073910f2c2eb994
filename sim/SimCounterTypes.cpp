#include "SimChannelTypes.h"

SimChannel *makeCounterChannel(const QString &, const QString &)
{
    return nullptr;
}
