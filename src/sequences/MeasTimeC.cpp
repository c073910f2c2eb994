/*
 * Reads a text file of time corrections and answers how much longer a step-scan point takes for a
 * given step size and set of sensors. MTC rows fill the basic table, while SPECIAL rows are
 * gathered into one table per name. mtc() then adds the basic value and the largest special one,
 * so loadSetup has to run first; until then the answer is 0.
 */
#include "sequences/MeasTimeC.h"

#include "core/SmallTextFile.h"
#include "core/TextItems.h"

#include <QDebug>
#include <QFile>
#include <QTextStream>

#include <algorithm>

// A step on a boundary belongs to the row that starts there: with rows 0 to 0.01 and 0.01 to 0.1,
// a step of 0.01 takes the second.
double MTCTable::value(double x) const
{
    for (const MTCRange &r : ranges)
        if (r.from <= x && x < r.to)
            return r.value;
    return 0;
}

void MTCTable::dump() const
{
    qDebug().noquote() << "MTCs Name:" << name;
    for (const MTCRange &r : ranges)
        qDebug().noquote() << r.from << r.to << r.value;
}

MeasTimeC::MeasTimeC(QObject *parent)
    : QObject(parent)
{
}

// Rows are appended to the tables, and earlier rows win where ranges overlap.
void MeasTimeC::loadSetup(const QString &fileName)
{
    if (fileName.isEmpty())
        return;
    QStringList lines;
    if (!SmallTextFile::read(fileName, lines)) {
        qDebug().noquote() << "Meas Time Correct : can't open" << fileName;
        return;
    }
    for (const QString &line : std::as_const(lines)) {
        QString rest = CutComment(line);
        if (rest.trimmed().isEmpty())
            continue;
        QString key;
        rest = TakeItem(rest, key);
        key = key.toUpper();
        if (key == "MTC") {
            QString a, b, v;
            rest = TakeItem(rest, a);
            rest = TakeItem(rest, b);
            rest = TakeItem(rest, v);
            basic.ranges << MTCRange{a.toDouble(), b.toDouble(), v.toDouble()};
        } else if (key == "SPECIAL") {
            QString name, a, b, v;
            rest = TakeItem(rest, name);
            rest = TakeItem(rest, a);
            rest = TakeItem(rest, b);
            rest = TakeItem(rest, v);
            auto it = std::find_if(specials.begin(), specials.end(),
                                   [&name](const MTCTable &t) { return t.name == name; });
            if (it == specials.end()) {
                specials << MTCTable{name, {}};
                it = specials.end() - 1;
            }
            it->ranges << MTCRange{a.toDouble(), b.toDouble(), v.toDouble()};
        }
    }
    qDebug().noquote() << "BASIC MTC";
    basic.dump();
    qDebug().noquote() << "SPECIAL MTC";
    for (const MTCTable &t : std::as_const(specials))
        t.dump();
}

double MeasTimeC::mtc(double degStep, QStringList ids) const
{
    // Specials do not add up: a basic 0.2 s with sensors at 0.3 and 0.5 s gives 0.7 s. Starting
    // from 0 also ignores negative specials.
    double b = 0;
    for (const QString &id : ids)
        for (const MTCTable &t : specials)
            if (t.name == id)
                b = std::max(b, t.value(degStep));
    return basic.value(degStep) + b;
}
