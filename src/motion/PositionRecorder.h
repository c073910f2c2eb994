#ifndef POSITIONRECORDER_H
#define POSITIONRECORDER_H

#include "motion/PositionRecord.h"
#include "ui_PositionRecorder.h"

#include <QFrame>
#include <QList>
#include <QString>
#include <QVector>

class AMotor;
class QButtonGroup;

// Records the positions of picked motors, as often as asked, and hands
// the sets to the automatic measurement as "A(...)" items.
class PositionRecorder : public QFrame, public Ui_PositionRecorder
{
    Q_OBJECT

public:
    explicit PositionRecorder(QWidget *parent = nullptr);
    ~PositionRecorder() override;

    void setMotors(QVector<AMotor *> *list);

    enum Form { Full, Pulse, Metric };
    static QString setText(const QList<PositionRecord> &set, Form form);

    QVector<AMotor *> *motors = nullptr;
    QList<QList<PositionRecord>> recordedSets;

signals:
    void recordedPositions(QString poss);

public slots:
    void selectAMotor();
    void deleteAMotor();
    void recordPositions();
    void clear();
    void set();

private:
    QButtonGroup *units = nullptr;
};

#endif
