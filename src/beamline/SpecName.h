#ifndef SPECNAME_H
#define SPECNAME_H

#include <QObject>
#include <QString>
#include <QStringList>

// One named position of a special changer.
class SpecName : public QObject
{
    Q_OBJECT

public:
    SpecName() = default;

    void addAttribute(const QString &a) { attributes << a; }

    int position = 0;
    QString name;
    QStringList attributes;
};

#endif
