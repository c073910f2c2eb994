#ifndef PMLINE_H
#define PMLINE_H

#include <QObject>

class AMotor;
class QLabel;
class QLineEdit;

// One row of the pulse-motor table: identity, position, origin, speeds,
// acceleration rate, driver and channel of one motor.
class PMLine : public QObject
{
    Q_OBJECT

public:
    PMLine();

    AMotor *motor = nullptr;
    QLabel *UidL;
    QLabel *NameL;
    QLineEdit *PosPE;
    QLineEdit *PosUE;
    QLineEdit *OriginE;
    QLineEdit *HSpeedE;
    QLineEdit *MSpeedE;
    QLineEdit *LSpeedE;
    QLineEdit *AccRateE;
    QLineEdit *DriverE;
    QLineEdit *ChE;
    QLabel *Filler;

public slots:
    void newValue(QString value);
    void newAccRate(double rate);
};

#endif
