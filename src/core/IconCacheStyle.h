#ifndef ICONCACHESTYLE_H
#define ICONCACHESTYLE_H

#include <QHash>
#include <QIcon>
#include <QProxyStyle>

// The application's style with its standard icons made once. Each file
// dialog asks for a dozen of them, and the base style decodes every one
// from its images again.
class IconCacheStyle : public QProxyStyle
{
    Q_OBJECT

public:
    explicit IconCacheStyle(const QString &key);
    // The program's style on the running application, and no pixmap cache.
    static void install();

    QIcon standardIcon(StandardPixmap sp, const QStyleOption *opt = nullptr,
                       const QWidget *w = nullptr) const override;

private:
    mutable QHash<int, QIcon> icons;
};

#endif
