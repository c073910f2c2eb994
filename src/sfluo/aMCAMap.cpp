/*
 * Holds a grid of spectrum sets as one row-major vector and, when paged, owns the single file that
 * backs their channels. New() must come first: it sizes the grid, opens the file and gives each
 * set its point number, from which the set works out where its blocks lie. Sets are then reached
 * through aPoint(), which lends a paged point the first point's header when it has none.
 * writeMapHeader() puts a set's text in front of the blocks through a file handle of its own.
 */
#include "sfluo/aMCAMap.h"

#include "core/SmallTextFile.h"
#include "core/WidgetHelpers.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTextStream>

#include <new>

aMCAMap::aMCAMap()
    : file(new QFile)
{
}

aMCAMap::~aMCAMap()
{
    if (file->isOpen())
        file->close();
    // The sets keep a pointer to the file, so they go before it is deleted.
    sets = std::vector<aMCASet>();
    delete file;
}

static void memError(int n, int length, int chs)
{
    const QString text = n == 1 ? QString("Mem Error 1 : aMCAMap::New(...) : size (%1 x %2)")
                                : QString("Mem Error 2 : aMCAMap::New(...) : size (%1 x %2)");
    auto *box = new QMessageBox(QMessageBox::Warning, "Error", text.arg(length).arg(chs));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    ShowInFront(box);
}

bool aMCAMap::New(int x, int y, int len, int channels, bool paged, bool mapFile,
                  const QString &fname, aMCASet *headerSrc)
{
    onFile = paged;
    nx = std::max(0, x);
    ny = std::max(0, y);
    // Multiplied in 64 bits and capped: 100000 x 100000 points would overflow an int and gives
    // 2147483647 here.
    points = int(qMin<qint64>(qint64(nx) * ny, INT_MAX));
    asMapFile = mapFile;
    fileName = fname;
    length = len;
    chs = channels;
    sets = std::vector<aMCASet>();
    bool ok = true;
    try {
        sets = std::vector<aMCASet>(size_t(points));
    } catch (const std::bad_alloc &) {
        sets = std::vector<aMCASet>();
        memError(1, length, chs);
        ok = false;
    }
    if (int(sets.size()) != points) {
        sets = std::vector<aMCASet>();
        memError(2, length, chs);
        ok = false;
    }
    lastError.clear();
    if (!ok)
        lastError = QString("Mem Error : aMCAMap::New(...) : size (%1 x %2)").arg(length).arg(chs);
    if (onFile) {
        if (file->isOpen())
            file->close();
        file->setFileName(fileName);
        // A pipe or a device would block the opening, or page nothing.
        QString why;
        const bool plain = !QFileInfo::exists(fileName) || SmallTextFile::check(fileName, -1, &why);
        if (!plain) {
            lastError = QCoreApplication::translate("aMCAMap", "Cannot open the MCA map file [%1]: %2")
                            .arg(fileName, why);
            sets = std::vector<aMCASet>();
            ok = false;
        } else if (asMapFile && file->open(QIODevice::WriteOnly)) {
            // Opening write-only has emptied the file; the open below then finds no old blocks,
            // and unwritten ones read as zeros.
            file->close();
        }
        // Unbuffered: a write the disk refused leaves nothing behind to be
        // written later, so the file can be cut back to what it held.
        if (plain && !file->open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
            lastError = QCoreApplication::translate("aMCAMap", "Cannot open the MCA map file [%1]: %2")
                            .arg(fileName, file->errorString());
            sets = std::vector<aMCASet>();
            ok = false;
        }
    }
    for (size_t i = 0; i < sets.size(); i++) {
        // Point i's blocks start at i * chs * length * 12, so the shape is fixed: a point resized
        // on its own would run into its neighbours' blocks.
        sets[i].setSize(length, chs, onFile, onFile ? file : nullptr, qint64(i));
        sets[i].fixedShape = true;
    }
    // A map file opened again: the points are stored in order, so those
    // whose blocks the file holds were measured.
    if (onFile && !asMapFile && ok) {
        const qint64 size = file->size();
        // Twelve bytes per pixel, a double and a quint32: 4 channels of 2048 pixels take 98304
        // bytes, so point 0 counts as filled from a file size of 2098304 on.
        const qint64 perPoint = qint64(chs) * length * 12;
        for (size_t i = 0; i < sets.size(); i++)
            sets[i].filled = perPoint > 0 && aCH::DataArea + (qint64(i) + 1) * perPoint <= size;
    }
    if (headerSrc && !sets.empty())
        sets[0].copyHeader(headerSrc);
    return ok;
}

aMCASet *aMCAMap::aPoint(int ix, int iy)
{
    // Without this test an ix past the row would land in the next one: with nx = 10, (12, 0) would
    // give index 12, which is (2, 1).
    if (ix >= nx || iy >= ny)
        return nullptr;
    const qint64 k = ix + qint64(iy) * nx;
    // After a failed New() the vector is empty while nx and ny keep their values, hence the test
    // against its size.
    if (ix < 0 || iy < 0 || k < 0 || k >= qint64(sets.size()))
        return nullptr;
    aMCASet *s = &sets[size_t(k)];
    // The first point's header, for a point of the backing file that has
    // none of its own; it holds spectra only when they were stored.
    if (k != 0 && onFile && !s->valid && !s->headerTaken) {
        s->copyHeader(&sets[0]);
        // copyHeader() has just set valid; a lent header alone does not make the point valid.
        s->valid = s->filled;
        s->headerTaken = true;
    }
    return s;
}

bool aMCAMap::isValidPoint(int ix, int iy)
{
    const aMCASet *s = aPoint(ix, iy);
    return s && s->filled;
}

aMCASet *aMCAMap::lastValidSet()
{
    for (size_t i = sets.size(); i > 0; i--) {
        if (sets[i - 1].filled)
            return &sets[i - 1];
    }
    return nullptr;
}

bool aMCAMap::writeMapHeader(aMCASet *set)
{
    lastError.clear();
    if (!asMapFile || !set)
        return true;
    const auto text = [set](bool body) {
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly | QIODevice::Text);
        QTextStream out(&buf);
        out << "# " << "Velmar MCA Ver. 1" << " " << "Map File" << "\n";
        out << "# " << QDateTime::currentDateTime().toString("yy/MM/dd hh:mm:ss") << "\n";
        set->writeHeader(out, QString());
        if (body)
            set->writeBody(out);
        out.flush();
        return bytes;
    };
    QByteArray bytes = text(true);
    // Exactly 2000000 bytes still fit; one more would overwrite the first channel of point 0.
    if (bytes.size() > aCH::DataArea) {
        bytes = text(false);
        if (bytes.size() > aCH::DataArea) {
            lastError = QCoreApplication::translate(
                            "aMCAMap", "The header of the MCA map file [%1] does not fit its %2 bytes: it is not written")
                            .arg(fileName)
                            .arg(aCH::DataArea);
            return false;
        }
        lastError = QCoreApplication::translate(
                        "aMCAMap", "The header of the MCA map file [%1] is written without its spectrum rows: they do not fit its %2 bytes")
                        .arg(fileName)
                        .arg(aCH::DataArea);
    }
    // Read-write does not truncate, so the blocks after the header area stay.
    QFile f(fileName);
    if (!f.open(QIODevice::ReadWrite) || f.write(bytes) != bytes.size() || !f.flush()) {
        lastError = QCoreApplication::translate("aMCAMap", "Cannot write the MCA map file [%1]: %2")
                        .arg(fileName, f.errorString());
        return false;
    }
    return true;
}
