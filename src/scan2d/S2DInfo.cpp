/*
 * Writes and reads the text form of a 2D scan map: a block of '#' lines with the settings, then
 * the map values. load() finds its fields by the key words and column positions that writeHead()
 * puts down, so the two have to change together. readData() goes on from where load() left the
 * stream and places values by the starts, steps and counts now held in this object. The values
 * themselves live in the S2DView, while pointLine() and endLines() only build text for a running
 * scan.
 */
#include "scan2d/S2DInfo.h"

#include "core/SmallTextFile.h"
#include "datafiles/DataTypeTables.h"
#include "scan2d/S2DView.h"
#include "units/AMotor.h"
#include "units/ASensor.h"
#include "views/ViewCTRL.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace {

// The per-axis lists are created with this many entries, so loops over axisCount are also bounded
// by it.
constexpr int Axes = 3;

QString nowText()
{
    return QDateTime::currentDateTime().toString("yy.MM.dd hh:mm:ss.zzz");
}

// Six significant digits, so 1234567.8 is written as 1.23457e+06 and reading a file back gives
// rounded numbers.
QString g6(double v)
{
    return QString::number(v, 'g', 6);
}

} // namespace

S2DInfo::S2DInfo() = default;
S2DInfo::~S2DInfo() = default;

// The width of 10 is a minimum, not a limit: -1.23457e-05 takes 12 characters. The leading blank
// keeps such a number apart from the column before it, which the readers need because they split
// at blanks.
QString S2DInfo::w10(double v)
{
    return " " + QString("%1").arg(g6(v), 10);
}

QString S2DInfo::w10(int v)
{
    return " " + QString("%1").arg(v, 10);
}

void S2DInfo::writeHead0(QTextStream &out, ASensor *ringCurrent) const
{
    out << DataFileHeads.value(D_S2D) << "\n";
    out << "#" << " Date      : " << nowText() << "\n";
    if (ringCurrent)
        out << "#" << " Ring Cur. : " << g6(ringCurrent->Value.toDouble()) << "[mA]" << "\n";
    // An energy of 0, the field's default, counts as not set and gives no line.
    if (energy > 0)
        out << "#" << " Energy    : " << g6(energy) << " [eV]" << "\n";
}

void S2DInfo::writeHead(QTextStream &out) const
{
    // The id comes first and the quoted name after it, because load() takes the first word as the
    // id and looks the unit up by that alone.
    const auto unitText = [](const AUnit0 *u) { return u->Uid + QString(" \"%1\"").arg(u->Name); };
    if (sensor)
        out << "# " << "Used Sensor" << " : " << unitText(sensor) << "\n";
    if (useI0 && i0Sensor)
        out << "# " << "Used 2nd Sensor (I0)" << " : " << unitText(i0Sensor) << "\n";
    static const char *const modes[] = {"Step Scan", "Quasi Continuous Scan", "Real Continuous Scan"};
    // The clamp keeps the index inside the three names; a scanMode of 5 is written as the last
    // one.
    out << "# " << "Scan Mode" << " : " << modes[std::clamp(scanMode, 0, 2)] << "\n";
    out << "# " << "Scan dir" << " : " << (bothDir ? "Both" : "Single") << "\n";
    const int n = std::min(axisCount, Axes);
    for (int i = 0; i < n; i++) {
        // An unused axis gets no line here, but it still has its place in the Units and Using
        // Flags lines below, where position is what identifies the axis.
        if (!used[i])
            continue;
        out << "# " << "Axis" << QString(" %1    : ").arg(i) << w10(start[i]) << w10(end[i]) << w10(step[i])
            << w10(points[i]) << " : " << (motors[i] ? motors[i]->Name : QString()) << "\n";
    }
    out << "# " << "Dwell Time" << " : " << g6(dwell) << "\n";
    // This line has to stand before Units and Using Flags: load() uses the count it has read so
    // far to limit how many of their words it accepts.
    out << "# " << "Motors" << " : " << axisCount << "\n";
    out << "# " << "Use 3rd Ax" << " : " << (use3rdAx ? "Yes" : "No") << "\n";
    out << "# " << "Meas. Fluo." << " : " << (measFluo ? "Yes" : "No") << "\n";
    out << "# " << "Units" << " :";
    for (int i = 0; i < n; i++)
        out << QString(" %1").arg(motors[i] ? motors[i]->Uid : QString("None"));
    out << "\n";
    out << "# " << "Using Flags" << " :";
    for (int i = 0; i < n; i++)
        out << QString(" %1").arg(used[i] ? "T" : "F");
    out << "\n";
    // The empty line after the last '#' ends the block for load() and leaves the stream at the
    // first data line.
    out << "#" << "\n" << "\n";
}

// The lines start with '#', so readData() skips them, and the closing empty line would end a block
// being read by load().
void S2DInfo::writeAfterMeasBanner(QTextStream &out)
{
    out << "# ***************************************************" << "\n"
        << "# ** This file was generated after the measurement **" << "\n"
        << "# ***************************************************" << "\n"
        << "\n";
}

void S2DInfo::writeFromLoadedBanner(QTextStream &out)
{
    out << "# ***************************************************" << "\n"
        << "# ** This file was generated from loaded data      **" << "\n"
        << "# ***************************************************" << "\n"
        << "\n";
}

// One line per cell, x fastest, with an empty line after each row. x is the cell's centre but y is
// the row's own position, so points[1] = 3 gives four rows, at 0 to 3 steps from the start.
// Without a view the values are 0, and an unmeasured cell is also written as 0.
void S2DInfo::writeData(QTextStream &out, const S2DView *view) const
{
    for (int iy = 0; iy <= points[1]; iy++) {
        for (int ix = 0; ix < points[0]; ix++) {
            out << w10(start[0] + (ix + 0.5) * step[0]) << w10(start[1] + iy * step[1])
                << w10(view ? view->getData(ix, iy) : 0.0);
            if (useI0)
                out << w10(view ? view->getData2(ix, iy) : 0.0);
            out << "\n";
        }
        out << "\n";
    }
}

int S2DInfo::readData(QTextStream &in, S2DView *view) const
{
    static const QRegularExpression blanks("\\s+");
    int ix = 0, iy = 0, n = 0;
    // Turns a coordinate back into an index, undoing the half-cell shift that x has and y has not.
    // With start 0 and step 0.5, x = 1.25 gives 1.25 / 0.5 - 0.5 = 2. Rounding absorbs the digits
    // lost in the text; a zero step or an index off the grid gives -1.
    const auto cellOf = [](double v, double s, double d, double half, int count) {
        if (d == 0)
            return -1;
        const double k = std::round((v - s) / d - half);
        return k >= 0 && k < count ? int(k) : -1;
    };
    QString raw;
    while (SmallTextFile::readLine(in, raw)) {
        const QString line = raw.simplified();
        if (line.startsWith('#'))
            continue;
        const QStringList w = line.split(blanks, Qt::SkipEmptyParts);
        if (w.size() < 3) {
            // Only the first short or empty line after values starts a new row, so several in
            // succession count as one gap and leading ones do not shift the rows.
            if (ix > 0) {
                ix = 0;
                iy++;
            }
            continue;
        }
        int cx = cellOf(w[0].toDouble(), start[0], step[0], 0.5, points[0]);
        int cy = cellOf(w[1].toDouble(), start[1], step[1], 0.0, points[1] + 1);
        // If either coordinate fails, both indices come from the line order, so a cell is never
        // made from one of each.
        if (cx < 0 || cy < 0) {
            cx = ix;
            cy = iy;
        }
        if (view) {
            if (w.size() >= 4)
                view->setData2(cx, cy, w[2].toDouble(), w[3].toDouble());
            else
                view->setData(cx, cy, w[2].toDouble());
        }
        // Counts the lines since the last gap whether or not their coordinates were usable, which
        // keeps the fallback position in step.
        ix++;
        n++;
    }
    return n;
}

// Writes a column for each used axis, then the value, then I0 and the energy text if their flags
// are set. With start 0, step 0.5 and cellX = 3 the first axis reads 1.75; the other axes stand at
// start + curIdx * step without the half cell.
QString S2DInfo::pointLine(double value, double value2, const QString &energyText, int cellX) const
{
    if (cellX < 0)
        cellX = curIdx[0];
    QString line;
    const int n = std::min(axisCount, Axes);
    for (int i = 0; i < n; i++) {
        if (!used[i])
            continue;
        line += w10(i == 0 ? start[0] + (cellX + 0.5) * step[0] : start[i] + curIdx[i] * step[i]);
    }
    line += w10(value);
    if (useI0)
        line += w10(value2);
    if (withEnergy)
        line += QString(" %1").arg(energyText);
    return line + "\n";
}

// Both lines start with '#', so readData() passes over them at the end of the values.
QString S2DInfo::endLines(ASensor *ringCurrent)
{
    QString s = "#" + QString(" Date      : ") + nowText() + "\n";
    if (ringCurrent)
        s += "#" + QString(" Ring Cur. : ") + g6(ringCurrent->Value.toDouble()) + "[mA]" + "\n";
    return s;
}

// Reads until the first empty line or the first one not starting with '#', and that line is
// consumed as well. Apart from the sensor, a field whose line is absent keeps the value it had
// before the call.
void S2DInfo::load(QTextStream &in, const QVector<AMotor *> &motorList, const QVector<ASensor *> &sensors)
{
    static const QRegularExpression blanks("\\s+");
    sensor = nullptr;
    // A header block is a few dozen lines: a stream without one is not
    // read for ever.
    qint64 budget = SmallTextFile::MaxBytes;
    QString raw;
    while (SmallTextFile::readLine(in, raw, SmallTextFile::MaxLine, &budget)) {
        const QString line = raw.simplified();
        if (line.isEmpty() || !line.startsWith('#'))
            break;
        const int colon = line.indexOf(':');
        // The line is already simplified, so one blank follows the colon and the value starts two
        // characters on. Only the first colon counts; later ones, such as the one before an axis's
        // motor name, stay in the value.
        const QString value = colon < 0 ? QString() : line.mid(colon + 2).simplified();
        // Splitting an empty value still gives one empty word, so words[0] exists in all the
        // branches below.
        const QStringList words = value.split(blanks);
        const auto is = [&line](const char *key) { return line.mid(2).startsWith(QLatin1String(key)); };
        const auto sensorOf = [&sensors](const QString &id) -> ASensor * {
            for (ASensor *s : sensors)
                if (s && s->Uid == id)
                    return s;
            return nullptr;
        };
        if (is("Used Sensor")) {
            // An id that is not in the list leaves the sensor null and does not set valid.
            if (ASensor *s = sensorOf(words[0])) {
                sensor = s;
                valid = true;
            }
        }
        if (is("Used 2nd Sensor (I0)")) {
            if (ASensor *s = sensorOf(words[0])) {
                i0Sensor = s;
                useI0 = true;
            }
        }
        if (is("Scan Mode")) {
            if (value.startsWith("Step Scan"))
                scanMode = 0;
            else if (value.startsWith("Quasi Continuous Scan"))
                scanMode = 1;
            else if (value.startsWith("Real Continuous Scan"))
                scanMode = 2;
            valid = true;
        }
        if (is("Scan dir")) {
            if (value.startsWith("Both"))
                bothDir = true;
            else if (value.startsWith("Single"))
                bothDir = false;
            valid = true;
        }
        if (is("Axis")) {
            // In "# Axis 0 : ..." the axis number starts at character 7. The words after the colon
            // are start, end, step and count, and the motor's name behind them is not read.
            const int i = line.mid(7, 2).remove(' ').toInt();
            if (words.size() >= 4 && i >= 0 && i < Axes) {
                start[i] = words[0].toDouble();
                end[i] = words[1].toDouble();
                step[i] = words[2].toDouble();
                points[i] = words[3].toInt();
                valid = true;
            }
        }
        if (is("Dwell Time")) {
            dwell = words[0].toDouble();
            valid = true;
        }
        if (is("Motors")) {
            axisCount = words[0].toInt();
            valid = true;
        }
        if (is("Use 3rd Ax")) {
            if (words[0] == "Yes")
                use3rdAx = true;
            else if (words[0] == "No")
                use3rdAx = false;
        }
        if (is("Meas. Fluo.")) {
            if (words[0] == "Yes")
                measFluo = true;
            else if (words[0] == "No")
                measFluo = false;
        }
        // Ids are matched by position, so "None" for the first axis leaves motors[0] as it was and
        // the second word still goes to motors[1].
        if (is("Units") && axisCount > 0) {
            for (int i = 0; i < words.size() && i < axisCount && i < Axes; i++) {
                for (AMotor *m : motorList)
                    if (m && m->Uid == words[i])
                        motors[i] = m;
            }
        }
        if (is("Using Flags")) {
            for (int i = 0; i < words.size() && i < axisCount && i < Axes; i++) {
                if (words[i] == "T")
                    used[i] = true;
                else if (words[i] == "F")
                    used[i] = false;
            }
        }
    }
    // For a fluorescence map whose sensor was not found by id, the first listed sensor with an MCA
    // stands in.
    if (measFluo && !sensor) {
        for (ASensor *s : sensors)
            if (s && s->hasMCA()) {
                sensor = s;
                break;
            }
    }
}
