/*
 * Reads a definition file line by line into a list of units and a few beamline settings. readFile
 * picks the branch by the first word of a line and calls itself for INCLUDE, so the units, errors
 * and ignore switches carry over from file to file. The fields of a line are taken from left to
 * right, each take() shortening the rest. MAX_VALUE lines are only collected on the way and
 * applied at the end, since they may stand before the units they name.
 */
#include "SimDefFile.h"

#include <cmath>

#include <QFile>
#include <QFileInfo>

namespace {

bool isSpace(QChar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A quoted item or a blank-separated word; returns the rest of the line.
QString takeItem(const QString &line, QString &item)
{
    int s = 0;
    while (s < line.size() && isSpace(line[s]))
        ++s;
    item.clear();
    // Past the end each further take gives an empty item, so missing trailing fields read as
    // empty, or as 0 where a number is wanted.
    if (s >= line.size())
        return QString();
    // Quotes keep blanks inside an item: "a b" followed by c gives the item a b and leaves c.
    // Without a closing quote the item runs to the end of the line.
    if (line[s] == '"') {
        const int e = line.indexOf('"', s + 1);
        if (e < 0) {
            item = line.mid(s + 1);
            return QString();
        }
        item = line.mid(s + 1, e - s - 1);
        return line.mid(e + 1);
    }
    int e = s;
    while (e < line.size() && !isSpace(line[e]))
        ++e;
    item = line.mid(s, e - s);
    return line.mid(e);
}

QString take(QString &rest)
{
    QString item;
    rest = takeItem(rest, item);
    return item;
}

// Drops line ends, tabs and characters beyond ASCII from the end, but stops at a blank.
QString trimEnd(QString s)
{
    while (!s.isEmpty() && (s.back().unicode() < 32 || s.back().unicode() > 127))
        s.chop(1);
    return s;
}

} // namespace

// The result tells whether the top file could be opened; a failed INCLUDE shows only in errors.
bool SimDefFile::read(const QString &fileName)
{
    QStringList open;
    const bool ok = readFile(fileName, 0, open);
    applyMaxValues();
    return ok;
}

// open is the stack of files being read at the moment, by canonical path. A file may be included
// twice in a row, but not from within itself.
bool SimDefFile::readFile(const QString &fileName, int depth, QStringList &open)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        errors << QString("cannot open the definition file [%1]").arg(fileName);
        return false;
    }
    const QString canonical = QFileInfo(fileName).canonicalFilePath();
    open << canonical;
    while (!f.atEnd()) {
        QString line = trimEnd(QString::fromUtf8(f.readLine(8193)));
        if (line.simplified().isEmpty() || line.startsWith('#'))
            continue;
        // A backslash at the end, even with blanks after it, joins the next line: "MOTOR a \" and
        // "b c" become "MOTOR a b c". The joined line keeps its line end, which takeItem treats as
        // a blank.
        while (line.simplified().endsWith('\\') && !f.atEnd())
            line = line.left(line.lastIndexOf('\\')) + QString::fromUtf8(f.readLine(8193));
        QString rest = line;
        const QString key = take(rest);
        // Ends this file only; a file that includes it goes on after its INCLUDE line.
        if (key == "DEF_END")
            break;
        if (key == "MOTOR" || key == "SENSOR") {
            if (!(key == "MOTOR" ? ignoreMotor : ignoreSensor))
                unitLine(key, rest);
        } else if (key == "IGNORE_MOTOR" || key == "IGNORE_SENSOR") {
            bool &sw = key == "IGNORE_MOTOR" ? ignoreMotor : ignoreSensor;
            // A switch acts on the lines after it, until it is set again; any value other than 1
            // turns it off.
            sw = take(rest).toInt() == 1;
        } else if (key == "ALARM2") {
            // id, flag, name, device, channel: the device a level alarm watches.
            SimUnitDef d;
            d.type = "ALARM2";
            d.uid = take(rest);
            take(rest);
            take(rest);
            d.driver = take(rest);
            d.channel = take(rest);
            if (!d.driver.isEmpty())
                units << d;
        } else if (key == "RECORD") {
            // uid, name, driver, channel, unit, command: the device asked.
            SimUnitDef d;
            d.type = "RECORD";
            d.uid = take(rest);
            take(rest);
            d.driver = take(rest);
            d.channel = take(rest);
            take(rest);
            const QString cmd = take(rest);
            // The command travels as an item for the channel's setup, for example "word=GetValue".
            if (!cmd.isEmpty())
                d.items << "word=" + cmd;
            if (!d.driver.isEmpty())
                units << d;
        } else if (key == "MIXED_GAS") {
            // The gas-flow controller a mixed-gas panel commands.
            SimUnitDef d;
            d.type = "GASFLOW";
            d.id = "MIXED_GAS " + take(rest);
            d.driver = take(rest);
            d.channel = take(rest);
            units << d;
        } else if (key == "MAX_VALUE") {
            maxValueLines << rest;
        } else if (key == "XAFSName") {
            programNode = take(rest);
        } else if (key == "CRYSTAL" && !haveCrystal) {
            // The first CRYSTAL line with a positive spacing wins; one with a bad number leaves
            // the way open for a later line.
            take(rest);
            bool ok = false;
            const double d = take(rest).toDouble(&ok);
            if (ok && d > 0) {
                latticeSpacing = d;
                haveCrystal = true;
            }
        } else if (key == "INCLUDE") {
            const QString name = take(rest);
            // A file that does not exist has an empty canonical path; it goes on to readFile,
            // which records the error. With the top file at depth 0, at most 16 files are open at
            // once.
            const QString c = QFileInfo(name).canonicalFilePath();
            if (depth + 1 >= 16 || (!c.isEmpty() && open.contains(c)))
                errors << QString("INCLUDE of [%1] skipped: nested too deep or already open").arg(name);
            else
                readFile(name, depth + 1, open);
        }
    }
    open.removeLast();
    return true;
}

// Unused fields must be taken too, as each take moves on to the next field. MOTOR and SENSOR lines
// differ in the two fields after the unit.
void SimDefFile::unitLine(const QString &keyword, QString rest)
{
    SimUnitDef d;
    d.type = take(rest);
    d.uid = take(rest);
    d.id = take(rest);
    take(rest); // name
    d.driver = take(rest);
    d.channel = take(rest);
    take(rest); // unit
    if (keyword == "MOTOR") {
        d.upp = take(rest).toDouble();
        take(rest); // INT or REAL
    } else {
        take(rest); // parent flag
        take(rest); // group leader
    }
    // The items end at the first empty one, so a quoted empty item also ends the list.
    for (QString item = take(rest); !item.isEmpty(); item = take(rest))
        d.items << item;
    units << d;
}

// MAX_VALUE b|i|x value uid...: 2^n - 1, the integer or the number itself;
// the part after '#' does not count.
void SimDefFile::applyMaxValues()
{
    for (QString line : std::as_const(maxValueLines)) {
        line = line.section('#', 0, 0);
        const QStringList w = line.simplified().split(' ', Qt::SkipEmptyParts);
        // A line needs a kind, a value and at least one uid.
        if (w.size() < 3)
            continue;
        double v = 0;
        const QString kind = w[0].toLower();
        if (kind == "b") {
            bool ok = false;
            const int n = w[1].toInt(&ok);
            // "b 10" gives 1023; a bit count outside 0 to 63 gives 0.
            v = ok && n >= 0 && n <= 63 ? std::ldexp(1.0, n) - 1.0 : 0.0;
        } else if (kind == "i") {
            v = w[1].toLongLong();
        } else {
            v = w[1].toDouble();
        }
        // Every unit with the uid gets the value, and a later MAX_VALUE line for the same uid
        // replaces it.
        for (int i = 2; i < w.size(); i++)
            for (SimUnitDef &d : units)
                if (d.uid == w[i])
                    d.maxValue = v;
    }
}
