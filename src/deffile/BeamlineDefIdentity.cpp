// Identity, crystals, atom groups, the monochromator range, QXAFS, type
// lists and MCA gains.
#include "core/TextItems.h"
#include "deffile/BeamlineDef.h"
#include "deffile/DefFileText.h"

#include <QRegularExpression>

namespace {

// The switch is on only for the value 1.
bool switchValue(const QString &rest)
{
    // TakeItem puts the first item into its second argument and returns the remaining text, which
    // is not needed here.
    QString item;
    TakeItem(rest, item);
    return DefInt(item) == 1;
}

QString firstItem(const QString &rest)
{
    QString item;
    TakeItem(rest, item);
    return item;
}

// The rest of the line split at every run of white space, the empty piece
// before the first word included.
QStringList typeWords(const QString &rest)
{
    // Static, so the expression is compiled once and shared by later calls.
    static const QRegularExpression ws("\\s+");
    // Empty pieces are kept: " A B" gives "", "A" and "B", and an empty line gives one empty
    // string. Code that walks the type lists must expect empty entries.
    return rest.split(ws);
}

} // namespace

void BeamlineDef::kIgnoreMotor(const QString &rest)
{
    ignoreMotor = switchValue(rest);
}

void BeamlineDef::kHideMotor(const QString &rest)
{
    hideMotor = switchValue(rest);
}

void BeamlineDef::kIgnoreSensor(const QString &rest)
{
    ignoreSensor = switchValue(rest);
}

void BeamlineDef::kHideSensor(const QString &rest)
{
    hideSensor = switchValue(rest);
}

void BeamlineDef::kXafsName(const QString &rest)
{
    NodeName = firstItem(rest);
}

void BeamlineDef::kXafsKey(const QString &rest)
{
    KeyFileBase = firstItem(rest);
}

void BeamlineDef::kXafsTitle(const QString &rest)
{
    WindowTitle = firstItem(rest);
}

// Reads the name and then the value d. Crystals are appended in the order of their lines, with no
// check for a name that is already there.
void BeamlineDef::kCrystal(const QString &rest)
{
    MonoCrystal c;
    QString item;
    QString r = TakeItem(rest, c.name);
    TakeItem(r, item);
    c.d = DefReal(item);
    Crystals << c;
}

void BeamlineDef::kAGroup(const QString &rest)
{
    AtomGroup g;
    QString item;
    // TakeItem returns what follows the item, so each call must work on the result of the one
    // before; passing rest again would read the first item twice.
    QString r = TakeItem(rest, item);
    g.group = DefInt(item);
    r = TakeItem(r, g.first);
    r = TakeItem(r, g.last);
    TakeItem(r, g.color);
    // The starting value for each new group, which stays until an edge line for that group number
    // is read.
    g.edge = 5;
    AtomGroups << g;
}

// Changes groups that are already in the list, so the edge line must follow its group line. With
// "3 2" every group numbered 3 gets edge 2; a number not found changes nothing.
void BeamlineDef::kAGroupEdge(const QString &rest)
{
    QString item;
    QString r = TakeItem(rest, item);
    const int group = DefInt(item);
    TakeItem(r, item);
    const int edge = DefInt(item);
    for (AtomGroup &g : AtomGroups) {
        if (g.group == group)
            g.edge = edge;
    }
}

// The lower limit comes first and the upper second; both are stored as read, without comparing or
// swapping them.
void BeamlineDef::kEnergyRange(const QString &rest)
{
    QString item;
    QString r = TakeItem(rest, item);
    MinEnergy = DefReal(item);
    TakeItem(r, item);
    MaxEnergy = DefReal(item);
}

void BeamlineDef::kDefaultUnit(const QString &rest)
{
    DefaultUnit = DefInt(firstItem(rest));
}

// Five items in fixed order: the switch, the standard, high and low PPS values, and the run-up
// rate. "1 1000 2000 100 0.1" makes QXAFS available with 1000, 2000, 100 and a rate of 0.1.
void BeamlineDef::kQXafsMode(const QString &rest)
{
    QString item;
    QString r = TakeItem(rest, item);
    QXafsAvailable = DefInt(item) == 1;
    r = TakeItem(r, item);
    QXafsStdPPS = DefInt(item);
    r = TakeItem(r, item);
    QXafsHighPPS = DefInt(item);
    r = TakeItem(r, item);
    QXafsLowPPS = DefInt(item);
    TakeItem(r, item);
    QXafsRunUpRate = DefReal(item);
}

void BeamlineDef::kQXafsOk(const QString &rest)
{
    // Words are added to those of earlier lines, so a long list of types can be spread over
    // several lines.
    QXafsOkTypes << typeWords(rest);
}

void BeamlineDef::kNormalOk(const QString &rest)
{
    NormalOkTypes << typeWords(rest);
}

void BeamlineDef::kContOk(const QString &rest)
{
    ContOkTypes << typeWords(rest);
}

void BeamlineDef::kMCAGain(const QString &rest)
{
    MCAGain g;
    QString item;
    // The order is channel, gain, detector; the detector stands last on the line.
    QString r = TakeItem(rest, item);
    g.ch = DefInt(item);
    r = TakeItem(r, item);
    g.gain = DefReal(item);
    TakeItem(r, item);
    g.detector = DefInt(item);
    MCAGains << g;
}

void BeamlineDef::kUnion(const QString &rest)
{
    // Stored as text with its white space reduced to single blanks. No identifier is looked up
    // here, because that needs the finished lists of motors and sensors.
    unionLines << rest.simplified();
}
