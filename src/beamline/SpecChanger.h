#ifndef SPECCHANGER_H
#define SPECCHANGER_H

#include <QList>
#include <QObject>
#include <QString>

class Changer;
class SpecName;

// A changer whose positions carry names and attributes, built on a plain one.
class SpecChanger : public QObject
{
    Q_OBJECT

public:
    SpecChanger() = default;
    ~SpecChanger() override;

    void addPosition(SpecName *p) { Positions << p; }
    const QList<SpecName *> &positions() const { return Positions; }

    QString id;
    QString name;
    QString baseId;
    Changer *base = nullptr;

private:
    QList<SpecName *> Positions;
};

#endif
