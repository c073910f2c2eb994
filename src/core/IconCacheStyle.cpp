#include "core/IconCacheStyle.h"

#include <QApplication>
#include <QPixmapCache>

IconCacheStyle::IconCacheStyle(const QString &key)
    : QProxyStyle(key)
{
}

void IconCacheStyle::install()
{
    QApplication::setStyle(new IconCacheStyle("Fusion"));
    // The style caches its pixmaps under names that carry the widget's
    // palette, and a restyled widget has a new palette at every run. The
    // cache forgets an evicted pixmap but keeps its name for good (Qt 6.4;
    // only a look-up of that very name drops it), so a night of runs piles
    // up names by the thousand. Without the cache the style paints each
    // time (some tens of microseconds a widget) and keeps nothing.
    QPixmapCache::setCacheLimit(0);
}

QIcon IconCacheStyle::standardIcon(StandardPixmap sp, const QStyleOption *opt, const QWidget *w) const
{
    // An option may carry its own state or direction: ask the base style.
    if (opt)
        return QProxyStyle::standardIcon(sp, opt, w);
    const int key = int(sp) * 2 + (QGuiApplication::isRightToLeft() ? 1 : 0);
    auto it = icons.constFind(key);
    if (it == icons.cend())
        it = icons.insert(key, QProxyStyle::standardIcon(sp, opt, w));
    return *it;
}
