#include "sfluo/aMCAMap.h"

#include "core/WidgetHelpers.h"

#include <QFile>
#include <QMessageBox>

#include <new>

aMCAMap::aMCAMap()
    : file(new QFile)
{
}

aMCAMap::~aMCAMap()
{
    if (file->isOpen())
        file->close();
    sets.clear();
    delete file;
}

static void memError(int n, int length, int chs)
{
    auto *box = new QMessageBox(QMessageBox::Warning, "Error",
                                QString("Mem Error %1 : aMCAMap::New(...) : size (%2 x %3)")
                                    .arg(n)
                                    .arg(length)
                                    .arg(chs));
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
    points = int(qMin<qint64>(qint64(nx) * ny, INT_MAX));
    asMapFile = mapFile;
    fileName = fname;
    length = len;
    chs = channels;
    sets.clear();
    bool ok = true;
    try {
        sets.reserve(size_t(points));
        for (int i = 0; i < points; i++)
            sets.push_back(std::make_unique<aMCASet>());
    } catch (const std::bad_alloc &) {
        sets.clear();
        memError(1, length, chs);
        ok = false;
    }
    if (int(sets.size()) != points) {
        sets.clear();
        memError(2, length, chs);
        ok = false;
    }
    if (onFile) {
        if (file->isOpen())
            file->close();
        file->setFileName(fileName);
        if (asMapFile && file->open(QIODevice::WriteOnly))
            file->close();
        file->open(QIODevice::ReadWrite);
    }
    for (size_t i = 0; i < sets.size(); i++)
        sets[i]->setSize(length, chs, onFile, onFile ? file : nullptr, qint64(i));
    if (headerSrc && !sets.empty())
        sets[0]->copyHeader(headerSrc);
    return ok;
}

aMCASet *aMCAMap::aPoint(int ix, int iy)
{
    if (ix >= nx || iy >= ny)
        return nullptr;
    const qint64 k = ix + qint64(iy) * nx;
    if (ix < 0 || iy < 0 || k < 0 || k >= qint64(sets.size()))
        return nullptr;
    aMCASet *s = sets[size_t(k)].get();
    if (k != 0 && onFile && !s->valid)
        s->copyHeader(sets[0].get());
    return s;
}

bool aMCAMap::isValidPoint(int ix, int iy)
{
    const aMCASet *s = aPoint(ix, iy);
    return s && s->valid;
}

aMCASet *aMCAMap::lastValidSet()
{
    for (size_t i = sets.size(); i > 0; i--) {
        if (sets[i - 1]->valid)
            return sets[i - 1].get();
    }
    return nullptr;
}
