/*
 * Formats the text of a 9809 file from plain records, without touching a file itself. headerLines
 * builds the header with the placeholders %001% and %002% for what is known only at the end of a
 * run, and patchedLines fills them in later by line position. rowText gives one data row per
 * point, whose columns must stay in the order that headerLines labels them.
 */
#include "datafiles/Xafs9809.h"

#include "xafs/BlockMath.h"

#include <cmath>

namespace Xafs9809 {

namespace {
QString num(const char *fmt, double v)
{
    return QString::asprintf(fmt, v);
}

// fmt must hold exactly one long long conversion such as %lld; an int argument is widened by the
// parameter type.
QString inum(const char *fmt, long long v)
{
    return QString::asprintf(fmt, v);
}

// The integer part toward zero, saturated at the int range.
long long truncLL(double v)
{
    // NaN and values beyond the long long range have no defined cast. NaN becomes 0, and the caps
    // at 9.2e18 lie just inside the limit of about 9.22e18.
    if (std::isnan(v))
        return 0;
    if (v >= 9.2e18)
        return 9200000000000000000LL;
    if (v <= -9.2e18)
        return -9200000000000000000LL;
    return static_cast<long long>(v);
}

// The energy axis has the units eV, keV and angstrom.
double toKeV(int unit, double v)
{
    return unit >= 0 && unit <= 2 ? BlockMath::toKeV(unit, v, 1) : 0;
}
} // namespace

// Pads with spaces and also cuts text that is too long, so the fields after it keep their columns.
QString fixWidth(const QString &text, int n)
{
    return text.leftJustified(n, ' ', true);
}

double braggDeg(double keV, double d)
{
    // This is the sine of the angle. With 10 keV and d = 3.13553 it is 12.3984 / 10 / 6.27106 =
    // 0.1977, which gives about 11.40 degrees. The negated test below also turns NaN into -1,
    // which a plain > 1 would let through.
    const double x = 12.398424360387684 / keV / (2 * d);
    if (!(std::fabs(x) <= 1))
        return -1;
    return std::asin(x) * 180 / 3.1415926535;
}

double keVOfDeg(double deg, double d)
{
    return 12.398424360387684 / (2 * d * std::sin(deg * 3.1415926535 / 180));
}

QString wholeNumber(double v)
{
    // The range is tested before the cast, as casting a double outside int is undefined. 12.0
    // prints as an integer, while 12.5, 3e9 and NaN take the %g form.
    if (v >= -2147483648.0 && v <= 2147483647.0 && v == static_cast<double>(static_cast<int>(v)))
        return inum(" %9lld", static_cast<int>(v));
    return num(" %9.6g", v);
}

QStringList headerLines(const Header &h)
{
    QStringList l;
    l << " " + fixWidth(h.headLine, 20) + fixWidth(h.beamline, 5);
    l << " " + fixWidth(h.fileName, 14) + "  " + h.start.toString("yy.MM.dd hh:mm") + " - "
            + "%001%";
    l << " " + fixWidth(h.comment, 80);
    l << " " + QString("Ring : ") + "  1.2 GeV" + num("  %6.1f mA - ", h.ringCurrent) + "%002%"
            + " mA";
    l << " " + QString("Mono :   ") + fixWidth(h.crystalName, 10)
            + num("    D= %8.5f A    ", h.crystalD) + num("Initial angle=%9.5f deg", h.initialAngle);
    l << " " + fixWidth(h.beamline, 5) + "    " + fixWidth(h.modeName, 13)
            + QString("(%1)").arg(h.measType, 2) + QString("   Repetition=%1").arg(h.repetition, 3)
            + QString("     Points=%1").arg(h.points, 5);
    const XafsBlockSet &b = h.blocks;
    const bool angle = b.unit == 3;
    // A block ends where the next one starts, so start[i + 1] is read below; the last slot is
    // therefore kept out of the count.
    const int blocks = std::max(0, std::min(b.blocks, XafsBlockSet::Slots - 1));
    if (angle)
        l << " " + QString("Param file : %1  angle axis (1)    Block = %2")
                       .arg(fixWidth("DUMMYNAME.prm", 14))
                       .arg(blocks, 4);
    else
        l << " " + QString("Param file : %1  energy axis (2)    Block = %2")
                       .arg(fixWidth("DUMMYNAME.prm", 14))
                       .arg(blocks, 5);
    l << "";
    l << " "
            + QString(angle ? "Block      Init-ang  final-ang     Step/deg     Time/s       Num"
                            : "Block      Init-Eng  final-Eng     Step/eV     Time/s       Num");
    for (int i = 0; i < blocks; i++) {
        QString row = inum("%5lld     ", i + 1);
        if (angle) {
            // The step goes from the block's start to its end, as the
            // energy table's does: the table may hold it either way.
            const double way = b.start[i + 1] - b.start[i];
            // A table running from 15 to 10 degrees with a stored step of 0.01 prints -0.01.
            // Blocks of no width keep the stored sign.
            const double step = way != 0 ? std::copysign(std::fabs(b.step[i]), way) : b.step[i];
            row += num("%10.5f", b.start[i]) + num("%10.5f", b.start[i + 1]) + num("%12.6f", step);
        } else {
            const double s = toKeV(b.unit, b.start[i]) * 1000;
            const double e = toKeV(b.unit, b.start[i + 1]) * 1000;
            // The energy step is derived from the points, not taken from the table: 8900 to 9000
            // eV in 50 points prints 2.00.
            row += num("%10.2f", s) + num("%10.2f", e) + num("%12.2f", (e - s) / b.points[i]);
        }
        row += num("%11.2f", b.dwell[i]) + inum("%10lld", b.points[i]);
        l << " " + row;
    }

    const QString lead2 = "  Angle(c)  Angle(o)    time/s";
    const QString lead3 = "      Mode         0         0";
    const QString lead4 = "    Offset         0         0";
    if (!h.ssdSection) {
        const int n = h.columns;
        l << QString(h.measType == 3 ? " ORTEC( 3)     NDCH =%1" : " ORTEC( 0)     NDCH =%1")
                 .arg(n + 1, 2);
        QString a = lead2, m = lead3, o = lead4;
        for (int j = 0; j < n; j++) {
            a += inum("%10lld", j + 1);
            m += inum("%10lld", h.modes.value(j));
            o += num("%10.3f", h.darks.value(j));
        }
        l << a << m << o;
        return l;
    }
    // The columns are the ROI counts of all units, then I0, then for each unit its count rates and
    // one extra column. Units with 2 and 3 channels are numbered 1 2 1 2 3, then 6, then 1 2 3 and
    // 1 2 3 4; NDCH is 6.
    int s = 0;
    for (const SSDColumns &u : h.ssds)
        s += u.chs;
    l << " " + QString("CAMAC( 1)     NDCH =%1").arg(s + 1, 2);
    QString a = lead2, m = lead3, o = lead4;
    for (const SSDColumns &u : h.ssds)
        for (int c = 0; c < u.chs; c++)
            a += inum("%10lld", c + 1);
    a += inum("%10lld", s + 1);
    for (const SSDColumns &u : h.ssds) {
        for (int c = 0; c < u.chs; c++)
            a += inum("%10lld", c + 1);
        a += inum("%10lld", u.chs + 1);
    }
    for (int i = 0; i < s; i++)
        m += inum("%10lld", 3);
    m += inum("%10lld", 1);
    for (const SSDColumns &u : h.ssds) {
        for (int c = 0; c < u.chs; c++)
            m += inum("%10lld", 103);
        m += inum("%10lld", 101);
    }
    for (const SSDColumns &u : h.ssds)
        for (int c = 0; c < u.chs; c++)
            o += num("%10.3f", u.darkCountsInROI.value(c));
    o += num("%10.3f", h.i0Dark);
    for (const SSDColumns &u : h.ssds) {
        for (int c = 0; c < u.chs; c++)
            o += num("%10.3f", u.darkICRs.value(c));
        o += num("%10.3f", 0);
    }
    l << a << m << o;
    return l;
}

QString rowText(const Row &r)
{
    QString t = num("%10.6f", r.calcAngle) + num(" %9.6f", r.obsAngle) + num(" %9.2f", r.dwell);
    if (r.ssds.isEmpty()) {
        t += wholeNumber(r.i0);
        // Negative values become 0 too, so a dark correction that overshoots leaves no minus sign
        // here.
        for (double v : r.further)
            t += wholeNumber(v < 1e-10 ? 0 : v);
    } else {
        // The dark rate is scaled by the unit's set time: 1000 counts with a dark rate of 2.5 over
        // 3 s give 992.5, written as 992. Missing channels count as 0.
        for (const SSDColumns &u : r.ssds)
            for (int c = 0; c < u.chs; c++)
                t += inum(" %9lld", truncLL(double(u.countsInROI.value(c))
                                              - u.darkCountsInROI.value(c) * u.dwell));
        t += wholeNumber(r.i0);
        for (const SSDColumns &u : r.ssds) {
            for (int c = 0; c < u.chs; c++)
                t += inum(" %9lld", truncLL(u.icrs.value(c) * u.dwell));
            // Fills the extra column that the header gives each unit after its count rates.
            t += inum(" %9lld", 0);
        }
        for (double v : r.further)
            t += wholeNumber(v < 1e-10 ? 0 : v);
    }
    if (r.addInfo)
        t += inum(" %12lld", r.thPulse) + num("%9.5f", r.keV) + num(" %9.5f", r.encDeg)
            + num(" %9.5f", r.encKeV) + num(" %9.5f", r.pmDeg) + num(" %9.5f", r.pmKeV)
            + num(" %9.5f", r.thTargetPulse);
    return t;
}

QStringList patchedLines(QStringList lines, const QDateTime &end, double ringCurrent, int points)
{
    if (lines.size() > 1) {
        QString &l = lines[1];
        const int at = l.indexOf("%001%");
        // The date is longer than the five characters of the placeholder, so the line grows. Once
        // replaced, the placeholder is gone and a second call leaves this field alone.
        if (at > 0)
            l = l.left(at) + end.toString("yy.MM.dd hh:mm") + l.mid(at + 5);
    }
    if (lines.size() > 3) {
        QString &l = lines[3];
        const int at = l.indexOf("%002%");
        if (at > 0)
            l = l.left(at) + num("%6.1f", ringCurrent) + l.mid(at + 5);
    }
    if (points >= 0 && lines.size() > 5) {
        QString &l = lines[5];
        const int at = l.indexOf("Points");
        // Everything from "Points" on is replaced, so this field must stay the last one of its
        // line.
        if (at > 0)
            l = l.left(at) + QString("Points=%1").arg(points, 5);
    }
    return lines;
}

} // namespace Xafs9809
