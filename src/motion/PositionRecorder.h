#ifndef POSITIONRECORDER_H
#define POSITIONRECORDER_H

#include <QFrame>
#include <QString>
#include <QVector>

class AMotor;

// The panel that records motor positions for automatic measurements. For
// now it keeps the motor list; the recording comes with the motor panels.
class PositionRecorder : public QFrame
{
    Q_OBJECT

public:
    PositionRecorder();

    void setMotors(QVector<AMotor *> *motors) { Motors = motors; }

signals:
    void recordedPositions(QString poss);

private:
    QVector<AMotor *> *Motors = nullptr;
};

#endif
