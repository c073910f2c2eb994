#include "datafiles/Head9809.h"

#include "core/SmallTextFile.h"

#include <QTextStream>

namespace {
QString piece(const QString &line, int pos, int len)
{
    return pos < line.size() ? line.mid(pos, len).simplified() : QString();
}

// The line without its first character (the writer's leading blank).
bool nextLine(QTextStream &in, QString &raw, QString &cut)
{
    if (!SmallTextFile::readLine(in, raw))
        return false;
    cut = raw.mid(1);
    return true;
}

// A Mode or Offset row: its fields at the writer's columns, 10 wide from
// file column 30.
QStringList columns(const QString &raw)
{
    QStringList l;
    for (int p = 30; p < raw.size(); p += 10)
        l << raw.mid(p, 10).simplified();
    return l;
}
} // namespace

bool Head9809::readHead(QTextStream &in)
{
    QString raw, l;
    if (!nextLine(in, raw, l))
        return false;
    // The first word, whatever blanks the writer put before it (as the
    // viewer recognises the file).
    QStringList words = raw.simplified().split(' ');
    Id = words.takeFirst();
    HeadWords = words;
    if (Id != "9809" || !nextLine(in, raw, l))
        return false;
    FileName = piece(l, 0, 14);
    StartTime = piece(l, 16, 14);
    EndTime = piece(l, 33, 14);
    if (!nextLine(in, raw, l))
        return false;
    Comment = piece(l, 0, 80);
    if (!nextLine(in, raw, l))
        return false;
    RingEnergy = piece(l, 7, 5);
    StartRingCurrent = piece(l, 18, 6);
    EndRingCurrent = piece(l, 30, 6);
    if (!nextLine(in, raw, l))
        return false;
    Crystal = piece(l, 9, 10);
    DSpacing = piece(l, 26, 8);
    InitialAngle = piece(l, 54, 9);
    if (!nextLine(in, raw, l))
        return false;
    BLName = piece(l, 0, 5);
    ModeName = piece(l, 9, 13);
    ModeCode = piece(l, 23, 2);
    Repetition = piece(l, 40, 3);
    Points = piece(l, 55, 5);
    if (!nextLine(in, raw, l))
        return false;
    ParamFile = piece(l, 13, 14);
    // The digit inside "axis (...)": it stands one column apart in the
    // angle and the energy form.
    const int ax = int(l.indexOf("axis ("));
    Axis = ax >= 0 ? piece(l, ax + 6, 1) : piece(l, 42, 1);
    isAngleAxis = Axis == "1";
    const int bl = int(l.indexOf("Block ="));
    Blocks = bl >= 0 ? l.mid(bl + 7).simplified() : piece(l, 56, 5);
    for (int i = 0; i < 2; i++)
        if (!nextLine(in, raw, l))
            return false;
    bool ok = false;
    const int n = Blocks.toInt(&ok);
    for (int i = 0; ok && i < n; i++) {
        if (!nextLine(in, raw, l))
            return false;
        // The writer's columns: 5 and 5 blanks, 10, 10, 12, 11, 10.
        BlockNo << piece(l, 0, 5);
        BlockInit << piece(l, 10, 10);
        BlockFinal << piece(l, 20, 10);
        BlockStep << piece(l, 30, 12);
        BlockTime << piece(l, 42, 11);
        BlockNum << piece(l, 53, 10);
    }
    if (!nextLine(in, raw, l))
        return false;
    Device = piece(l, 0, 5);
    DeviceCode = piece(l, 6, 2);
    NDCH = piece(l, 20, 2);
    if (!nextLine(in, raw, l) || !nextLine(in, raw, l))
        return false;
    Modes << columns(raw);
    if (!nextLine(in, raw, l))
        return false;
    Offsets << columns(raw);
    return true;
}
