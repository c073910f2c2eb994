/*
 * Turns the sensor list and the measuring time into tab-separated # lines and rebuilds both from
 * such lines. save ends the block with an empty line; load stops there and hands the lines before
 * it to readALine, which appends to the three lists in step, so one index means the same entry in
 * each.
 */
#include "datafiles/MonInfo.h"

#include "units/ASensor.h"

#include <QDebug>
#include <QLocale>
#include <QTextStream>

QTextStream &MonInfo::save(QTextStream &out) const
{
    // The shortest text that reads back to the same value.
    out << QString("# %1\t%2\n")
               .arg("MeasTime", QString::number(MeasTime, 'g', QLocale::FloatingPointShortest));
    for (int i = 0; i < Sensors.size(); i++) {
        const ASensor *s = Sensors.at(i);
        // An entry without a sensor keeps its own name and unit.
        out << QString("# %1\t%2\t%3\t%4\n")
                   .arg("Sensor", s ? s->Uid : QString(), s ? s->Unit : MetricUnits.value(i),
                        s ? s->Name : Names.value(i));
    }
    out << "\n";
    return out;
}

bool MonInfo::load(QTextStream &in, const QList<ASensor *> &units)
{
    // readALine only appends, so entries of an earlier load must go first.
    Sensors.clear();
    Names.clear();
    MetricUnits.clear();
    MeasTime = 1.0;
    bool found = false;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // The ending line is consumed as well. A lone # also ends the block, being shorter than
        // two characters.
        if (line.size() < 2 || line.at(0) != '#')
            break;
        if (line.at(1) == ' ')
            readALine(line, units, found);
    }
    return found;
}

void MonInfo::readALine(const QString &line, const QList<ASensor *> &units, bool &found)
{
    const QStringList f = line.mid(2).split('\t');
    if (f.size() < 2)
        return;
    if (f.at(0) == "Sensor") {
        found = true;
        const QString uid = f.value(1);
        ASensor *sensor = nullptr;
        for (ASensor *u : units) {
            // The first unit with this id wins. With no match the sensor stays null and the entry
            // keeps its slot, with the name and unit from the file.
            if (u && u->Uid == uid) {
                sensor = u;
                break;
            }
        }
        Sensors << sensor;
        Names << f.value(3);
        MetricUnits << f.value(2);
    } else if (f.at(0) == "MeasTime") {
        MeasTime = f.at(1).toDouble();
    } else if (f.at(0) == "sec") {
        for (int i = 1; i < f.size(); i++) {
            const QString &t = f.at(i);
            // "I0[cps]" gives the name "I0" and the unit "cps"; "I0" alone is all name and gets an
            // empty unit.
            const int open = int(t.indexOf('['));
            const int close = int(t.lastIndexOf(']'));
            Sensors << nullptr;
            Names << (open < 0 ? t : t.left(open));
            MetricUnits << (open >= 0 && close > open ? t.mid(open + 1, close - open - 1) : QString());
        }
    }
}

void MonInfo::Show() const
{
    qDebug() << "---- Stat of MonInfo ----";
    qDebug() << "valid" << (valid ? "true" : "false");
    for (int i = 0; i < Sensors.size(); i++)
        qDebug() << i << (Sensors.at(i) ? Sensors.at(i)->Uid : QString()) << Names.value(i)
                 << MetricUnits.value(i);
    qDebug() << "MeasTime" << MeasTime;
}
