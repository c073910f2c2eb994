/*
 * Lets the user edit the range-out settings of a group of sensors and passes them on. Typed edits
 * as well as setMin and setMax end in conditionChanged, which reads the four widgets and calls
 * setupCheckRangeOut on each sensor. The limits last taken stay in appliedMin and appliedMax, so a
 * field without a number has a value to fall back on.
 */
#include "xafs/CheckRangeOutSensors.h"

#include "units/ASensor.h"

namespace {
const QString WhiteStyle = "background-color: rgb(255, 255, 255);";

double limitOf(const QLineEdit *field, double applied)
{
    bool ok = false;
    const double v = field->text().toDouble(&ok);
    return ok ? v : applied;
}
} // namespace

const QString CheckRangeOutSensors::BadLimitStyle = "background-color: rgb(255, 210, 210);";

CheckRangeOutSensors::CheckRangeOutSensors(bool enable, int action, double min, double max,
                                           QList<ASensor *> sensors, QWidget *parent)
    : QFrame(parent), Sensors(std::move(sensors)), appliedMin(min), appliedMax(max)
{
    setupUi(this);
    Enable->setChecked(enable);
    Action->setValue(action);
    Min->setText(QString::number(min, 'g', 6));
    Max->setText(QString::number(max, 'g', 6));
    QStringList names;
    // The parameter has been moved from, so the loop must read the member.
    for (const ASensor *s : std::as_const(Sensors))
        names << QString("%1 [%2]").arg(s->Name, s->Uid);
    List->setText(names.join(", "));
    // Connected only after the widgets are filled, so building the frame writes nothing to the
    // sensors.
    connect(Enable, &QCheckBox::toggled, this, &CheckRangeOutSensors::conditionChanged);
    connect(Action, &QSpinBox::valueChanged, this, &CheckRangeOutSensors::conditionChanged);
    connect(Min, &QLineEdit::editingFinished, this, &CheckRangeOutSensors::conditionChanged);
    connect(Max, &QLineEdit::editingFinished, this, &CheckRangeOutSensors::conditionChanged);
}

void CheckRangeOutSensors::setMin(double v)
{
    // setText does not emit editingFinished, hence the direct call below. Six digits are kept:
    // 1234.5678 takes effect as 1234.57.
    Min->setText(QString::number(v, 'g', 6));
    conditionChanged();
}

void CheckRangeOutSensors::setMax(double v)
{
    Max->setText(QString::number(v, 'g', 6));
    conditionChanged();
}

double CheckRangeOutSensors::minInEffect() const
{
    return limitOf(Min, appliedMin);
}

double CheckRangeOutSensors::maxInEffect() const
{
    return limitOf(Max, appliedMax);
}

// A limit that is no number would make every reading range out: it is
// not taken, its field is marked and the sensors keep the last limits.
void CheckRangeOutSensors::conditionChanged()
{
    bool okMin = false, okMax = false;
    const double min = Min->text().toDouble(&okMin);
    const double max = Max->text().toDouble(&okMax);
    Min->setStyleSheet(okMin ? WhiteStyle : BadLimitStyle);
    Max->setStyleSheet(okMax ? WhiteStyle : BadLimitStyle);
    // Each limit is judged alone: with "abc" in Min and 5 in Max, the old minimum goes out
    // together with the new maximum.
    if (okMin)
        appliedMin = min;
    if (okMax)
        appliedMax = max;
    for (ASensor *s : std::as_const(Sensors))
        s->setupCheckRangeOut(Enable->isChecked(), Action->value(), appliedMin, appliedMax);
}
