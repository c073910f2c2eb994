#ifndef AUNIT0_H
#define AUNIT0_H

#include <QObject>
#include <QString>

// Base of every device unit. For now only the identity and the two busy
// states that sequences wait for.
class AUnit0 : public QObject
{
    Q_OBJECT

public:
    explicit AUnit0(QObject *parent = nullptr);

    void SetIsBusy(bool f);
    void SetIsBusy2(bool f);

    QString Uid;
    QString Driver;
    bool IsBusy = false; // the device reports itself busy
    bool IsBusy2 = false; // the unit waits for the answer to a command

signals:
    void ChangedIsBusy1(QString Drv);
    void ChangedIsBusy2(QString Drv);
};

#endif
