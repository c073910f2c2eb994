/*
 * Fills a global table of fixed size from a text file with one element per line, fields parted by
 * white space. Each load starts from a zeroed table, so a file that cannot be opened leaves the
 * count at 0.
 */
#include "core/Victoreen.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>
#include <QtDebug>

#include <cstring>

VictoreenRec VictoreenTable[VictoreenRows];
int VictoreenCount = 0;

const QString VictoreenResource = ":Victoreen1.txt";

// A field that is missing or no number reads as 0, so a short line still fills its whole row.
static double field(const QStringList &f, int i)
{
    if (i >= f.size())
        return 0;
    bool ok = false;
    const double v = f[i].toDouble(&ok);
    return ok ? v : 0;
}

void LoadVictoreen(const QString &fileName)
{
    VictoreenCount = 0;
    std::memset(VictoreenTable, 0, sizeof(VictoreenTable));

    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (fileName == VictoreenResource) {
            qDebug("Cannot open [Victoreen1.txt]\n");
        } else {
            QString name = fileName.section('/', -1);
            if (name.startsWith(':'))
                name.remove(0, 1);
            qDebug("%s", qPrintable(QString("Cannot open [%1]\n").arg(name)));
        }
        return;
    }
    QTextStream in(&file);
    while (!in.atEnd()) {
        // Splitting an empty line still gives one empty field, so f[0] exists; such a line takes
        // up a row of zeros. Rows follow the order of the file, whatever Z says.
        const QStringList f = in.readLine().simplified().split(' ');
        if (f[0].startsWith('#'))
            continue;
        if (VictoreenCount >= VictoreenRows)
            break; // the table is full; later lines are dropped
        VictoreenRec &r = VictoreenTable[VictoreenCount];
        r.Z = (f.size() > 1) ? f[1].toInt() : 0;
        // edge, C, D of regions 0 to 3 from fields 2, 4, 5 / 6, 8, 9 / ...;
        // region 4 from 18, 19, 20 (no wavelength column between).
        for (int k = 0; k < 4; k++) {
            r.edge[k] = field(f, 2 + 4 * k);
            r.C[k] = field(f, 4 + 4 * k);
            r.D[k] = field(f, 5 + 4 * k);
        }
        r.edge[4] = field(f, 18);
        r.C[4] = field(f, 19);
        r.D[4] = field(f, 20);
        VictoreenCount++;
    }
    file.close();
}
