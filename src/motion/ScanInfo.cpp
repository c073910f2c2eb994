/*
 * Turns the typed range of a scan into pulses, and carries the description to and from the "# key,
 * tab, values" header of data files. The texts are what is stored; sx, ex, dx and dt are derived
 * from them, by calcValues for a set-up and by load after reading. save and load match by key
 * strings, so a key changed in one has to change in the other.
 */
#include "motion/ScanInfo.h"

#include "units/AMotor.h"
#include "units/ASensor.h"

#include <QDebug>
#include <QLocale>
#include <QTextStream>

#include <cmath>

QString fileNumber(double v)
{
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

ScanInfo::ScanInfo() = default;

// A position is text / h + b, where b is the point the text counts from: the motor's present value
// when relative, Center when absolute in the unit, 0 when absolute in pulses. With UPP 0.01 and
// Center 500, an absolute start of -1 in the unit gives -100 + 500 = 400. The motor must be set,
// and its UPP not 0 when the unit is shown.
void ScanInfo::calcRange()
{
    const double h = showUnit != 0 ? motor->UPP : 1.0;
    const double b = relabs == REL ? motor->Value.toDouble() : (showUnit != 0 ? motor->Center : 0);
    sx = startText.toDouble() / h + b;
    ex = endText.toDouble() / h + b;
}

void ScanInfo::calcValues()
{
    calcRange();
    // The typed sign of the step is dropped, and the direction comes from the range: a step of 0.1
    // at upp 0.01 gives 10, or -10 when sx lies above ex. The divisor is the field upp, which has
    // to fit the unit of the texts.
    dx = std::abs(stepText.toDouble() / upp);
    if (sx > ex)
        dx = -dx;
    dt = dwellText.toDouble();
}

QTextStream &ScanInfo::save(QTextStream &out) const
{
    auto line = [&out](const QString &key, const QStringList &values) {
        out << "# " << key << "\t" << values.join('\t') << "\n";
    };
    auto flag = [](bool f) { return QString::number(f ? 1 : 0); };
    line("UnitNames", {motor->Name, sensor->Name, sensor0->Name});
    line("UnitIDs", {motor->Uid, sensor->Uid, sensor0->Uid});
    line("Normalize", {flag(normalize)});
    line("MetricUnit", {unitName});
    line("Unit/Pulse", {fileNumber(upp)});
    line("Orig.Point", {fileNumber(origin)});
    line("Offset", {fileNumber(offset)});
    line("Start/End/Step", {startText, endText, stepText});
    line("RelAbs", {QString::number(int(relabs))});
    line("Speed", {QString::number(speed)});
    line("DwellTime", {dwellText});
    line("UseMonitors", {flag(useMonitors)});
    line("Cont.Scan", {flag(isContinuous)});
    line("GoBackPos", {QString::number(goBackPos)});
    return monInfo.save(out);
}

namespace {

// Text that is not a whole decimal number counts as 0, so an unreadable flag reads as off.
int toInt(const QString &s)
{
    bool ok = false;
    const int v = s.toInt(&ok, 10);
    return ok ? v : 0;
}

// The first unit with this uid, or null when none has it; null entries in the list are passed
// over.
template<class U>
U *byUid(const QList<U *> &units, const QString &uid)
{
    for (U *u : units)
        if (u && u->Uid == uid)
            return u;
    return nullptr;
}

} // namespace

// The three unit pointers are cleared first, so none is left over from an earlier load. Other
// fields keep their former value when their key is absent.
bool ScanInfo::load(QTextStream &in, const QList<AMotor *> &motors, const QList<ASensor *> &sensors)
{
    motor = nullptr;
    sensor = nullptr;
    sensor0 = nullptr;
    bool found = false;
    while (!in.atEnd()) {
        const QString l = in.readLine();
        // The line that ends the header, be it data, empty or a lone "#", has been taken from the
        // stream by then.
        if (l.size() < 2 || l.at(0) != '#')
            break;
        if (l.at(1) != ' ')
            continue;
        const QStringList f = l.mid(2).split('\t');
        if (f.size() < 2)
            continue;
        const QString &key = f.at(0);
        if (key == "UnitNames") {
            found = true;
            motorName = f.at(1);
            if (f.size() > 2)
                sensorName = f.at(2);
            if (f.size() > 3)
                sensor0Name = f.at(3);
        }
        // A uid that is not in the lists leaves its pointer null, while the names read above stay
        // available.
        if (key == "UnitIDs" && f.size() >= 4) {
            motor = byUid(motors, f.at(1));
            sensor = byUid(sensors, f.at(2));
            sensor0 = byUid(sensors, f.at(3));
        }
        if (key == "Normalize")
            normalize = toInt(f.at(1)) == 1;
        if (key == "MetricUnit")
            unitName = f.at(1);
        if (key == "Unit/Pulse")
            upp = f.at(1).toDouble();
        if (key == "Orig.Point")
            origin = f.at(1).toDouble();
        if (key == "Offset")
            offset = f.at(1).toDouble();
        if (key == "Start/End/Step" && f.size() >= 4) {
            startText = f.at(1);
            endText = f.at(2);
            stepText = f.at(3);
        }
        if (key == "RelAbs")
            relabs = RELABS(toInt(f.at(1)));
        if (key == "Speed")
            speed = toInt(f.at(1));
        if (key == "DwellTime")
            dwellText = f.at(1);
        if (key == "UseMonitors")
            useMonitors = toInt(f.at(1)) == 1;
        if (key == "Cont.Scan")
            isContinuous = toInt(f.at(1)) == 1;
        if (key == "GoBackPos")
            goBackPos = toInt(f.at(1));
        bool unused = false;
        monInfo.readALine(l, sensors, unused);
    }
    // calcRange reads the motor, so without one sx and ex stay as they were.
    if (motor)
        calcRange();
    // A Unit/Pulse text that is not a number reads as 0, which must not become a divisor.
    if (upp != 0)
        dx = std::abs(stepText.toDouble() / upp);
    if (sx > ex)
        dx = -dx;
    dt = dwellText.toDouble();
    return found;
}

void ScanInfo::Show() const
{
    auto yes = [](bool f) { return f ? "true" : "false"; };
    qDebug() << "---- Stat of Scan Info ----";
    qDebug() << "valid" << yes(valid);
    qDebug() << "motor" << (motor ? motor->Uid : QString()) << motorName;
    qDebug() << "speed" << speed;
    qDebug() << "showUnit" << showUnit;
    qDebug() << "upp" << upp;
    qDebug() << "unit name" << unitName;
    qDebug() << "rel/abs" << int(relabs);
    qDebug() << "sx ex dx dt" << startText << endText << stepText << dwellText;
    // Same label as the line above, but these are the computed numbers and those the typed texts.
    qDebug() << "sx ex dx dt" << sx << ex << dx << dt;
    if (sensor)
        qDebug() << "sensor" << sensor->Uid << sensorName;
    if (sensor0)
        qDebug() << "sensor0" << sensor0->Uid << sensor0Name;
    qDebug() << "normalize" << yes(normalize);
    qDebug() << "origin offset" << origin << offset;
    qDebug() << "use monitors" << yes(useMonitors);
    qDebug() << "cont. scan" << yes(isContinuous);
    qDebug() << "go back pos." << goBackPos;
    qDebug() << "Additional Sensors";
    monInfo.Show();
}
