#ifndef BLOCKFILE_H
#define BLOCKFILE_H

#include <QString>
#include <QStringList>

class QTextStream;

enum BLOCK_FILE_TYPE { BFT_NONE = 0, BFT_PRM = 1, BFT_9809 = 2 };

// What a block file gives the block table: the number of blocks and the
// unit when the file names them, and the texts of the edits it sets (a
// null text leaves its edit as it is).
struct BlockTableText
{
    int count = -1;
    int unit = -1;
    QString start[16];
    QString step[15];
    QString points[15];
    QString dwell[15];
    // The line of the file each row came from (0: none).
    int line[15] = {};
};

// The block parameter file (".prm") and the block section of a stored
// 9809 data file, apart from the window.
class BlockFile
{
public:
    static constexpr int Rows = 15;
    // The file's lines for a table of `count` blocks in `unit`, from the
    // texts of its 16 start, 15 points and 15 dwell edits as shown.
    static QString prmText(int count, int unit, const QStringList &starts,
                           const QStringList &points, const QStringList &dwells);
    static BLOCK_FILE_TYPE type(const QString &fname);
    static BlockTableText readPrm(QTextStream &in);
    // The boundaries converted into `unit` with the lattice spacing d; the
    // steps kept only when the file's axis is in that unit.
    static BlockTableText read9809(QTextStream &in, int unit, double d);
};

#endif
