#include "core/IconCacheStyle.h"

#include <QGuiApplication>

IconCacheStyle::IconCacheStyle(const QString &key)
    : QProxyStyle(key)
{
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
