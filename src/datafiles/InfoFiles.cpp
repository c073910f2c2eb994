/*
 * Turns the settings and positions of a measurement into the text lines of its information files.
 * companionBody and measurementInfo each build a whole list in a fixed order, and endRecord gives
 * the lines that close a run. InfoLabel and WriteInfoBanner keep the colons of the measurement
 * info in one column. Everything is computed from the arguments; no file is opened here, and the
 * lines carry no newline of their own.
 */
#include "datafiles/InfoFiles.h"

#include <cmath>

namespace InfoFiles {

namespace {
// Numbers as a text stream writes them by default: six significant digits.
QString g(double v)
{
    // 12345.678 becomes "12345.7" and 1234567 becomes "1.23457e+06".
    return QString::number(v, 'g', 6);
}

QString Blanks(int n)
{
    return n > 0 ? QString(n, ' ') : QString();
}

QString quoted(const QString &s)
{
    return "\"" + s + "\"";
}

double metric(const Motor &m)
{
    // The distance from the centre in pulses, scaled by upp: value 1500, center 1000 and upp 0.01
    // give 5. Text that is no number reads as 0, which yields a position all the same, so a caller
    // that must show a missing value has to test for it first.
    return (m.value.toDouble() - m.center) * m.upp;
}
} // namespace

QStringList companionBody(const Companion &c)
{
    QStringList l;
    l << "Version :" + QString(" 1303");
    QString names = "Channel Names:";
    for (const Detector &d : c.detectors)
        names += " " + quoted(d.name);
    l << names;
    // Names and states grow in the same pass, so the nth state belongs to the nth name.
    QString bn = "Select Button Names:", bs = "Select Button State:";
    for (const Button &b : c.buttons) {
        bn += " " + quoted(b.text);
        bs += " " + quoted(b.checked ? "1" : "0");
    }
    l << bn << bs;
    for (int j = 0; j < c.detectors.size(); j++) {
        const Detector &d = c.detectors[j];
        l << QString("Used Sensor : %1 %2 %3 %4").arg(j).arg(d.uid).arg(d.mode).arg(d.name);
    }
    // Shared by both motor lists, whose numbering each starts at 0. The pulse value is written as
    // the text it came in, without rounding; only the metric position passes through g.
    auto motorLine = [](int j, const Motor &m) {
        return "Motor : " + QString::number(j) + " " + m.uid + " " + m.name + " " + m.value
            + "[pulse]" + " " + g(metric(m)) + "[" + m.unit + "]";
    };
    l << "# Position of all motors";
    for (int j = 0; j < c.motors.size(); j++)
        l << motorLine(j, c.motors[j]);
    l << "# Position of all hidden motors";
    for (int j = 0; j < c.hiddenMotors.size(); j++)
        l << motorLine(j, c.hiddenMotors[j]);
    for (const QString &a : c.additional) {
        l << "#" << "# Additional Info" << "#";
        QString t = a;
        // One closing newline is cut so that split gives no blank last line: "a\nb\n" gives two
        // lines. An empty text leaves just its banner.
        if (t.endsWith('\n'))
            t.chop(1);
        if (!t.isEmpty())
            l << t.split('\n');
    }
    l << "#" << QString("# Additionaly Selected Status to Record [%1]").arg(c.records.size()) << "#";
    for (int j = 0; j < c.records.size(); j++) {
        const Record &r = c.records[j];
        // The four texts go in with one arg call, so a "%1" inside a name or an answer is not
        // taken for a place marker.
        l << QString("Record : %1 %2 %3 %4 %5").arg(j).arg(r.uid, r.name, r.answer, r.unit);
    }
    l << "#" << "# Selected Atom and Edge" << "#";
    l << "Selected Atom No.  : " + QString::number(c.atom);
    l << "Selected Atom Name : " + c.atomName;
    l << "Selected Edge      : " + QString::number(c.edge);
    l << "Selected Edge Name : " + c.edgeName;
    l << "Selected Edge Energy [keV] : " + g(c.edgeKeV);
    // Bragg's law: the sine of the angle is the wavelength over twice the lattice spacing. With
    // edgeKeV 8.979 and d 3.1356, x is about 0.2202 and the angle about 12.72 degrees.
    const double x = 12.398424360387684 / c.edgeKeV / (2 * c.d);
    // asin has no result beyond 1, so -1 marks an edge the crystal cannot reach. A zero energy or
    // spacing makes x infinite and ends up here as well.
    const double deg = std::fabs(x) <= 1 ? std::asin(x) * 180 / 3.1415926535 : -1;
    l << "Selected Edge Angle  [deg] : " + g(deg);
    return l;
}

QString finalSSDChannels(const QVector<QVector<bool>> &selected)
{
    QString t = "Finally Used SSD Channels:";
    // Channel numbers start again at 0 for each unit with nothing between units: {true, false} and
    // {true} give " 0 1 1 0 0 1".
    for (const QVector<bool> &unit : selected)
        for (int k = 0; k < unit.size(); k++)
            t += " " + QString::number(k) + (unit[k] ? " 1" : " 0");
    return t;
}

QString InfoLabel(const QString &label, const QString &value)
{
    // Pads the label to 30 columns: "Start Date Time" has 15 characters and gets 15 blanks. A
    // longer label gets none and pushes its colon right. HeadPatches finds the start line by this
    // label, blanks and colon, so a changed label there would break its check.
    return label + Blanks(30 - label.size()) + ": " + value;
}

QStringList WriteInfoBanner(const QString &title, const QString &columns)
{
    QString mid = "# " + title;
    // The "# " in front takes two columns, so 28 here puts the colon that opens the column titles
    // under those of InfoLabel.
    if (!columns.isEmpty())
        mid += Blanks(28 - title.size()) + columns;
    return {"#", mid, "#"};
}

QStringList measurementInfo(const Measurement &m)
{
    QStringList l;
    const QString stamp = "yy.MM.dd hh:mm:ss.zzz";
    l << "#" + QString(" 2007  XAFS Measurement Info File") + " : Ver. 1.00";
    l << WriteInfoBanner("General Info");
    l << InfoLabel("Start Date Time", m.start.toString(stamp));
    if (m.hasRing)
        l << InfoLabel("Ring Current", g(m.ring) + " [mA]");
    l << InfoLabel("Initial Position", QString("%1 [keV] %2 [deg]").arg(g(m.initialKeV), g(m.initialDeg)));
    l << InfoLabel("Monochro. Crystal", QString("%1 %2").arg(m.crystalName, g(m.crystalD)));
    l << InfoLabel("Measurement Type", m.qxafs ? "Quick XAFS" : "Step XAFS");
    l << InfoLabel("Selected Measurement Mode", m.modeName.isEmpty() ? "No Modes selected." : m.modeName);
    l << InfoLabel("Selected Edge", QString("%1 - %2 (%3 keV)").arg(m.atomSymbol, m.edgeName, g(m.edgeKeV)));

    const XafsBlockSet &b = m.blocks;
    // The entry after the last block holds the end position, so the count stops at Slots - 1 to
    // keep that index within the slots. A negative count becomes 0: no Block line is written and
    // the end is taken from entry 0.
    const int blocks = std::max(0, std::min(b.blocks, XafsBlockSet::Slots - 1));
    l << WriteInfoBanner("Block");
    l << InfoLabel("Blocks", QString::number(b.blocks));
    // A quick scan is always reported as stepping in degrees, whatever the block set says.
    l << InfoLabel("Step", QString("Equal in ") + ((b.stepInDeg || m.qxafs) ? "Deg" : "Dsiplayed Unit"));
    l << InfoLabel("Displayed Unit", QString("%1 [%2] ( 0: eV, 1: keV, 2: Angstrome, 3: deg )")
                                     .arg(b.unit)
                                     .arg(m.unitName));
    l << WriteInfoBanner("Block Parameters", ": No., Start[in deg], Start[in Displayed Unit], Points, Dwell[sec]");
    for (int i = 0; i < blocks; i++)
        l << InfoLabel("Block", QString("%1 %2 %3 %4 %5")
                                .arg(i)
                                .arg(g(b.startDeg[i]), g(b.start[i]))
                                .arg(b.points[i])
                                .arg(g(b.dwell[i])));
    // With 3 blocks, entries 0 to 2 are the starts and entry 3 is this end. Dashes fill the
    // number, points and dwell columns, which an end does not have.
    l << InfoLabel("Block End", QString("- %1 %2 - - ").arg(g(b.startDeg[blocks]), g(b.start[blocks])));
    l << "#";
    l << InfoLabel("Equal Step in Deg", b.stepInDeg ? "YES" : "NO (In Displayed Unit)");
    l << InfoLabel("Repeats", QString::number(m.repeats) + " [cycles]");

    l << WriteInfoBanner("Even Intervals In K-Space (EIiKS) Mode Setup");
    // The flag is written in either case; the parameters follow only when the mode is used.
    l << InfoLabel("EIiKM 1 (Used) / 0 (Not Used)", m.eqInK ? "1" : "0");
    if (m.eqInK) {
        l << InfoLabel("EIiKS : Started from [keV]", g(m.eqInKFromKeV));
        l << InfoLabel("EIiKS : E0 [keV]", g(m.eqInKE0keV));
        l << InfoLabel("EIiKS : delta K [A-1]", g(m.eqInKDeltaK));
        l << InfoLabel("EIiKS : Max K [A-1]", g(m.eqInKMaxK));
        l << InfoLabel("EIiKS : Total Points", QString::number(m.eqInKPoints));
    }
    if (m.qxafs) {
        const QXafs &q = m.q;
        l << "#";
        l << InfoLabel("QXAFS Dir", q.both ? "Both(Forward and Backward)" : "Single(Forward)");
        l << InfoLabel("QXAFS MeasTime", g(q.measTime) + " [s]");
        l << InfoLabel("QXAFS SweepTime", g(q.sweepTime) + " [s]");
        l << InfoLabel("QXAFS Motion start point", QString::number(q.motionStart));
        l << InfoLabel("QXAFS Pulse start point", QString::number(q.pulseStart));
        l << InfoLabel("QXAFS Pulse stop point", QString::number(q.pulseStop));
        l << InfoLabel("QXAFS Motion end point", QString::number(q.motionEnd));
        l << InfoLabel("QXAFS Pulse interval", QString::number(q.pulseInterval));
        l << InfoLabel("QXAFS Pulse number", QString::number(q.pulseNumber));
        l << InfoLabel("QXAFS dwell time", g(q.dwellTime));
        l << InfoLabel("QXAFS Run Up Time", g(q.runUpTime));
    }

    l << WriteInfoBanner("Detector Info");
    l << WriteInfoBanner("Used Detectors", ": No., Name, Id on def file, Display Mode, Metric Unit");
    // Gathered while the detectors are listed, so that the range banner is left out when no
    // detector has a selectable range.
    bool anyRange = false;
    for (int i = 0; i < m.detectors.size(); i++) {
        const Detector &d = m.detectors[i];
        anyRange = anyRange || d.rangeSelectable;
        l << InfoLabel("Detector", QString("%1 %2 %3 %4 [%5]").arg(i).arg(quoted(d.name), d.uid).arg(d.mode).arg(d.unit));
    }
    if (anyRange) {
        l << WriteInfoBanner("Detector Range", ": Name, Id, Range, Min Range, Max Range");
        for (const Detector &d : m.detectors)
            if (d.rangeSelectable)
                l << InfoLabel("Detector Range", QString("%1 %2 %3 %4 %5 ")
                                                 .arg(quoted(d.name), d.uid)
                                                 .arg(d.range)
                                                 .arg(d.rangeMin)
                                                 .arg(d.rangeMax));
    }
    l << WriteInfoBanner("Display Select Buttons", ": No., Name of Button, Status (Checked/Not Checked)");
    for (int i = 0; i < m.buttons.size(); i++) {
        const Button &b = m.buttons[i];
        // Skipped buttons keep their number, so the list can have gaps: with button 1 unnamed, 0
        // is followed by 2.
        if (b.text.isEmpty())
            continue;
        l << InfoLabel("Select", QString("%1 %2 %3").arg(i).arg(quoted(b.text), b.checked ? "Cheked" : "Not Checked"));
    }
    l << WriteInfoBanner("Positions of all motors", ": No., Name, Id, position [pulse], position [Metric Unit]");
    for (int i = 0; i < m.motors.size(); i++) {
        const Motor &mo = m.motors[i];
        // An empty value would be computed as 0 pulses and look like a real position, so both
        // columns show "-" instead.
        const bool none = mo.value.isEmpty();
        l << InfoLabel("Motor", QString("%1 %2 %3 %4 [pulse] %5 [%6]")
                                .arg(i)
                                .arg(quoted(mo.name), mo.uid, none ? "-" : mo.value,
                                     none ? "-" : g(metric(mo)), mo.unit));
    }
    l << WriteInfoBanner("Additional Info");
    for (const QString &a : m.additional) {
        QString t = a;
        if (t.endsWith('\n'))
            t.chop(1);
        if (!t.isEmpty())
            l << t.split('\n');
        // Written after an empty text too, so each entry leaves at least this line.
        l << "#";
    }
    l << WriteInfoBanner(QString("Additionaly Selected Status to Record [%1]").arg(m.records.size()));
    for (int i = 0; i < m.records.size(); i++) {
        const Record &r = m.records[i];
        l << InfoLabel("Record", QString("%1 %2 %3 %4 %5").arg(i).arg(r.uid, r.name, r.answer, r.unit));
    }
    return l;
}

QStringList endRecord(const QDateTime &end, int points)
{
    QStringList l = WriteInfoBanner("Record on End of Measurement");
    l << InfoLabel("End Date", end.toString("yy.MM.dd hh:mm:ss.zzz"));
    // A negative count means the number of points is not known and drops the line; 0 is a real
    // count and is written.
    if (points >= 0)
        l << InfoLabel("Measured Points", QString::number(points));
    return l;
}

} // namespace InfoFiles
