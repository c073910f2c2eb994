/*
 * Holds the common part of all sensors: start-up, the tracking of the measuring range, and the
 * dark values subtracted from or recorded beside readings. Range answers and events pass through
 * ReactGetRange, which turns a full-scale value into a whole power of ten in Range. That number
 * then selects the entry in Darks, so a dark belongs to the range in force when it was set. MIFlag
 * decides whether a dark is kept per unit of time or as measured, and setDark, GetDark and perTime
 * must agree on it.
 */
#include "units/ASensor.h"

#include "stars/Stars.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

#include <cmath>
#include <cstdlib>

ASensor::ASensor(QObject *parent)
    : AUnit0(parent)
{
}

QStringList ASensor::correctedValues() const
{
    QStringList out;
    out.reserve(Values.size());
    for (const QString &w : Values) {
        bool ok = false;
        const double v = w.toDouble(&ok);
        // A negative number is shifted up by MaxValue: with MaxValue 1000, "-10" becomes "990".
        // Other texts, numeric or not, pass unchanged, so positions in the list still match
        // Values.
        out << ((ok && v < 0) ? QString::number(v + MaxValue, 'g', 6) : w);
    }
    return out;
}

void ASensor::setupCheckRangeOut(bool enable, int action, double min, double max)
{
    CheckRangeOut = enable;
    ActionOnRangeOut = action;
    RangeMin = min;
    RangeMax = max;
    emit dbgout0(QString("setup check range out %1 %2 %3 %4 %5")
                     .arg(Uid, enable ? "true" : "false")
                     .arg(action)
                     .arg(min)
                     .arg(max));
}

void ASensor::setAutoRangeEnable(bool f)
{
    AutoRangeEnable = f;
}

void ASensor::InitKind()
{
    if (s) {
        connect(s, &Stars::EvChangedValue, this, &AUnit0::SetCurPos, Qt::UniqueConnection);
        connect(s, &Stars::AnsSetRange, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
        // Connected even without a range device, because ReactGetRange hands such answers on to
        // ReactGetRange2.
        connect(s, &Stars::AnsGetRange, this, &ASensor::ReactGetRange, Qt::UniqueConnection);
    }
    if (HasRangeDev) {
        if (s)
            connect(s, &Stars::EvRangeChanged, this, &ASensor::ReactGetRange, Qt::UniqueConnection);
        followNode(RangeDev);
        // The first range request carries no busy-2 mark.
        sendCmd(RangeDev, "GetRange");
    }
    InitDriver();
}

void ASensor::GetRange()
{
    if (!HasRangeDev)
        return;
    // The wait is marked before the request goes out; ReactGetRange ends it when RangeDev answers.
    IsBusy2On(RangeDev, "GetRange");
    sendCmd(RangeDev, "GetRange");
}

void ASensor::ReactGetRange(const SMsg &msg)
{
    emit dbgout0(QString("in ReactGetRange %1").arg(Name));
    if (HasRangeDev) {
        emit dbgout0("in ReactGetRange 2");
        if (msg.From == RangeDev && !RangeDev.isEmpty()) {
            emit dbgout0("in ReactGetRange 3");
            // Zero, a negative number or no number has no logarithm: the
            // range then falls to its lower limit.
            double x = std::log10(msg.Vals.value(0).toDouble());
            // NaN compares false with both limits and would slip through the clamping below, so it
            // is replaced by minus infinity, which ends at RangeL.
            if (std::isnan(x))
                x = -HUGE_VAL;
            emit dbgout0("in ReactGetRange 4");
            endWaitOn(msg, RangeDev);
            emit dbgout0("in ReactGetRange 5");
            if (x > RangeU)
                x = RangeU;
            emit dbgout0("in ReactGetRange 6");
            if (x < RangeL)
                x = RangeL;
            emit dbgout0("in ReactGetRange 7");
            // Clamping comes first because an infinite value has no valid conversion to int.
            // Truncation goes towards zero: 200 has logarithm 2.3 and gives 2, while 2e-7 has -6.7
            // and gives -6.
            const int r = int(std::trunc(x));
            emit dbgout0("in ReactGetRange 8");
            // Range is assigned only after this signal, so a directly connected slot must use the
            // argument, as the member still holds the old range.
            emit AskedNowRange(r);
            emit dbgout0("in ReactGetRange 9");
            Range = r;
            emit dbgout0("in ReactGetRange 10");
        }
    } else {
        ReactGetRange2(msg);
    }
    emit dbgout0(QString("out ReactGetRange %1").arg(Name));
}

void ASensor::InitDriver() { }

void ASensor::GateEnable(bool) { }

bool ASensor::InitSensor()
{
    return false;
}

double ASensor::SetTime(double dtime)
{
    return dtime;
}

bool ASensor::hasMCA()
{
    return false;
}

bool ASensor::isTwoD()
{
    return false;
}

bool ASensor::hasMeasuredTime()
{
    return false;
}

double ASensor::measuredTime()
{
    return DwellTime;
}

double ASensor::valuePerTime()
{
    // Uses DwellTime, not measuredTime().
    return perTime(Value.toDouble(), DwellTime);
}

void ASensor::setDark(double dark, double time)
{
    DarkSet = true;
    // With MIFlag on, a dark of 50 over 10 seconds is kept as 5; with it off, as 50.
    DarkValue = MIFlag ? dark / time : dark;
    if (HasRangeDev) {
        Darks.set(QString::number(Range), QString::number(DarkValue, 'g', 6));
        emit LogMsg(QString("Setting to Darks of %1 : Range %2 : Value %3")
                        .arg(Name)
                        .arg(Range)
                        .arg(DarkValue));
    }
    emit LogMsg(QString("Setting dark of %1 : dark = %2 dtime = %3 dark/s = %4 MIFlag = %5")
                    .arg(Name)
                    .arg(dark)
                    .arg(time)
                    .arg(DarkValue)
                    .arg(MIFlag ? 1 : 0));
    emit NewDark(DarkValue);
}

void ASensor::setDarkWithUnions(double value, double time)
{
    setDark(value, time);
    // Every sensor in the union ends up with the same DarkValue, whatever its own MIFlag. For 50
    // over 10 seconds, a sensor with MIFlag on passes 5 with time 1 to a partner without it, and
    // both hold 5. Calling setDark rather than this method keeps partners from passing the value
    // round again.
    for (AUnit0 *a : std::as_const(Unions)) {
        auto *u = qobject_cast<ASensor *>(a);
        if (!u || u == this)
            continue;
        if (MIFlag && !u->MIFlag)
            u->setDark(value / time, 1);
        else if (!MIFlag && u->MIFlag)
            u->setDark(value, 1);
        else
            u->setDark(value, time);
    }
}

bool ASensor::isDarkMeasured()
{
    // With a range device, a dark set at another range does not count, although DarkSet is already
    // true.
    if (HasRangeDev)
        return Darks.contains(QString::number(Range));
    return DarkSet;
}

double ASensor::GetDark(double time)
{
    const double d = HasRangeDev ? Darks.value(QString::number(Range)).toDouble() : DarkValue;
    // Reverses the division in setDark: a stored 5 gives 10 for a time of 2 when MIFlag is on.
    return MIFlag ? d * time : d;
}

double ASensor::perTime(double value, double time)
{
    return MIFlag ? value / time : value;
}

double ASensor::displayScale()
{
    return 1.0;
}

void ASensor::SetRange(int range)
{
    // Only the number is stored here; no command goes to a device.
    Range = range;
}

bool ASensor::canSetRange()
{
    return false;
}

void ASensor::ReactGetRange2(const SMsg &) { }

bool ASensor::QStart()
{
    return false;
}

bool ASensor::QRead()
{
    return false;
}

bool ASensor::QEnd()
{
    return false;
}

bool ASensor::Close()
{
    return false;
}

void ASensor::setDataWaitTime(double) { }

double ASensor::dataWaitTime()
{
    return 0.0;
}

void ASensor::recordDark(QString fileName)
{
    emit dbgout0("rec dark");
    const QFileInfo given(fileName);
    const QString dir = given.path();
    QDir().mkpath(dir);

    // The sign becomes a letter: "dark.dat" with Uid S1 at range -7 gives "dark-S1-n7.dat", so
    // each sensor and range has its own file.
    const QString range = QString("%1%2").arg(Range < 0 ? "n" : "p").arg(std::abs(Range));
    const QString recName = QDir(dir).filePath(
        QString("%1-%2-%3.%4").arg(given.completeBaseName(), Uid, range, given.suffix()));

    QFile f(recName);
    // The heading is written only when the file is new; later calls add to the existing record.
    if (!f.exists() && f.open(QIODevice::WriteOnly | QIODevice::Text)) {
        QTextStream out(&f);
        out << "# Record of measured dark value of unit-id [" << Uid << "] named [" << Name
            << "] at range " << Range << "\n";
        out.flush();
        f.close();
    }

    double sum = 0;
    int count = 0;
    if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        static const QRegularExpression ws("\\s+");
        QTextStream in(&f);
        while (!in.atEnd()) {
            const QString line = in.readLine().simplified();
            if (line.isEmpty() || line.startsWith('#'))
                continue;
            // Just the first column, the single dark values, is summed; the running means in the
            // second would distort the result.
            sum += line.split(ws).at(0).toDouble();
            count++;
        }
        f.close();
    }

    if (!f.open(QIODevice::Append | QIODevice::Text))
        return;
    QTextStream out(&f);
    // The present dark is not in the file yet, hence the extra term: earlier values 4 and 6 with a
    // new 8 give 18 / 3 = 6.
    out << DarkValue << "\t" << (sum + DarkValue) / (count + 1) << "\t" << Uid << "\t" << Range
        << "\t" << QDateTime::currentDateTime().toString("yy/MM/dd hh:mm:ss") << "\n";
}

void ASensor::restoreDark(const QString &range, const QString &value)
{
    // The range text must look like QString::number(Range), for example "-7", to be found again.
    // DarkValue and DarkSet stay untouched, so the entry matters only to sensors with a range
    // device.
    Darks.set(range, value);
    qDebug() << "restore dark" << Name << range << value;
}
