#ifndef STATUS_H
#define STATUS_H

#include <QScrollArea>
#include <QString>
#include <QVector>

class AMotor;
class ASensor;
class Alarm2s;
class Conditions;
class QLabel;
class QVBoxLayout;
class StarsSV2;

// The driver status panel of the Stat/Config page. For now it shows the
// server-address form and whether the server is reached; the watch table
// of the units comes with the device-unit panel.
class Status : public QScrollArea
{
    Q_OBJECT

public:
    Status();

    void setupStatArea(QVector<AMotor *> *motors, QVector<ASensor *> *sensors, StarsSV2 *ssv,
                       QObject *selMC, Conditions *conds, QObject *pmConds, Alarm2s *alarm2s,
                       QObject *records);
    void showOptionBox();
    bool ssvActive() const { return active; }

public slots:
    void SetSSVStat(bool f);
    void newEncTh(QString th);

signals:
    void NeedListNodes();
    void setEncNewTh(QString orig, QString newv);

private:
    QWidget *box;
    QVBoxLayout *lay;
    QLabel *ssvStat;
    StarsSV2 *ssvForm = nullptr;
    bool active = false;
};

#endif
