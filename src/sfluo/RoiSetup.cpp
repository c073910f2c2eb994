/*
 * Gives the energy window of an element's K or L lines from offsets read out of a rule text file.
 * loadSetupFromFile turns ROI lines into RoiEntry objects, which the destructor deletes, and
 * DEFAULT lines into fallback offsets. roi adds the offsets of the first matching rule, or else
 * the fallback, to the energy of the element's first line; the start and end getters each call it
 * anew.
 */
#include "sfluo/RoiSetup.h"

#include "core/ElementTables.h"
#include "core/SmallTextFile.h"
#include "core/TextItems.h"

#include <QDebug>
#include <QFile>
#include <QTextStream>

int RoiEdgeCode(const QString &item)
{
    const QString u = item.toUpper();
    return u == "K" ? 0 : u == "L" ? 1 : 2;
}

RoiSetup::RoiSetup(QObject *parent)
    : QObject(parent)
{
}

RoiSetup::~RoiSetup()
{
    qDeleteAll(Rules);
}

void RoiSetup::loadSetupFromFile(const QString &fname)
{
    if (fname.isEmpty())
        return;
    QStringList lines;
    QString why;
    // A file that cannot be read leaves the rules and defaults as they were.
    if (!SmallTextFile::read(fname, lines, &why)) {
        qDebug() << QString("Cannot open ROI setup file [%1]").arg(fname);
        emit LogMsg(QString("Cannot open ROI setup file [%1]: %2").arg(fname, why));
        return;
    }
    for (const QString &raw : std::as_const(lines)) {
        QString key, a, b;
        QString rest = TakeItem(CutComment(raw), key);
        // Longer keys with these beginnings match too, and an offset that is not a number becomes
        // 0.
        if (key.startsWith("DEFAULT_K", Qt::CaseInsensitive)
            || key.startsWith("DEFAULT_L", Qt::CaseInsensitive)) {
            rest = TakeItem(rest, a);
            rest = TakeItem(rest, b);
            const QPair<double, double> d(a.toDouble(), b.toDouble());
            if (key.startsWith("DEFAULT_K", Qt::CaseInsensitive))
                defaultK = d;
            else
                defaultL = d;
        } else if (key.startsWith("ROI", Qt::CaseInsensitive)) {
            // The fields are two element symbols, the series letter and the start and end offsets,
            // in that order.
            QString s1, s2, edge;
            rest = TakeItem(rest, s1);
            rest = TakeItem(rest, s2);
            rest = TakeItem(rest, edge);
            rest = TakeItem(rest, a);
            rest = TakeItem(rest, b);
            const int z1 = FindAtomNo(s1);
            const int z2 = FindAtomNo(s2);
            // An unknown symbol would stand for every element up to the end
            // of the table.
            if (z1 == NoAtom || z2 == NoAtom) {
                const QString msg = QString("ROI setup file [%1]: unknown element in line "
                                            "[%2]; the line is ignored.")
                                        .arg(fname, raw.trimmed());
                qDebug() << msg;
                emit LogMsg(msg);
                continue;
            }
            const int code = RoiEdgeCode(edge);
            for (int z = qMin(z1, z2); z < qMax(z1, z2); z++)
                Rules << new RoiEntry{z, a.toDouble(), b.toDouble(), code};
        }
    }
}

QPair<double, double> RoiSetup::roi(int atom, AbEN edge) const
{
    // Edges 1 to 3 count as L, every other value as K.
    const bool l = edge >= 1 && edge <= 3;
    const QList<double> lines = fdbase.lineEnergiesOfAtom(atom, l);
    // An element without lines in this series has no base energy, so it gets a fixed window.
    if (lines.isEmpty())
        return {0, 30};
    const double base = lines[0];
    const int code = l ? 1 : 0;
    // Rules are searched in the order they were added. With a first line at 6.4 keV, offsets -0.2
    // and 0.2 give 6.2 .. 6.6.
    for (const RoiEntry *r : Rules) {
        if (r->atom == atom && r->edge == code)
            return {base + r->start, base + r->end};
    }
    const QPair<double, double> &d = l ? defaultL : defaultK;
    return {base + d.first, base + d.second};
}

double RoiSetup::roiStartKeV(int atom, AbEN edge) const
{
    return roi(atom, edge).first;
}

double RoiSetup::roiEndKeV(int atom, AbEN edge) const
{
    return roi(atom, edge).second;
}
