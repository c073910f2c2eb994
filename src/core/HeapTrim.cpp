/*
 * Merges requests made before the event loop's next turn into one trim; the flag is cleared first,
 * so later requests schedule another.
 */
#include "core/HeapTrim.h"

#include <QTimer>

#ifdef __GLIBC__
#include <malloc.h>
#endif

bool HeapTrim::pending = false;

void HeapTrim::soon()
{
    if (pending)
        return;
    pending = true;
    QTimer::singleShot(0, [] {
        pending = false;
        now();
    });
}

bool HeapTrim::now()
{
#ifdef __GLIBC__
    malloc_trim(0);
    return true;
#else
    return false;
#endif
}
