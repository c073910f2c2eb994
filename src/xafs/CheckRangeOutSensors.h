#ifndef CHECKRANGEOUTSENSORS_H
#define CHECKRANGEOUTSENSORS_H

#include "ui_CheckRangeOutSensors.h"

#include <QFrame>
#include <QList>

class ASensor;

// The range-out settings of a group of sensors (one CHECK_RANGE_OUT_SENSORS
// line): enabled, action level, lower and upper limit, written into every
// sensor of the group at each change.
class CheckRangeOutSensors : public QFrame, public Ui_CheckRangeOutSensors
{
    Q_OBJECT

public:
    CheckRangeOutSensors(bool enable = false, int action = 0, double min = 0.0, double max = 1.0,
                         QList<ASensor *> sensors = {}, QWidget *parent = nullptr);

    void setMin(double v);
    void setMax(double v);
    QList<ASensor *> sensors() const { return Sensors; }
    // The limits the next change applies: the field's number, else the
    // last one applied.
    double minInEffect() const;
    double maxInEffect() const;

    // The field style of a limit that is no number.
    static const QString BadLimitStyle;

public slots:
    void conditionChanged();

private:
    QList<ASensor *> Sensors;
    // The limits last applied: a limit that is no number keeps them.
    double appliedMin = 0;
    double appliedMax = 1;
};

#endif
