#include "sfluo/aCH.h"

#include <QFile>
#include <QtEndian>

#include <cstring>

void aCH::setup(int len, bool paged, QFile *f, qint64 off)
{
    file = f;
    offset = off;
    onFile = paged;
    length = std::max(0, len);
    energy.reset();
    counts.reset();
}

void aCH::ensure()
{
    if (!energy)
        energy = std::make_unique<double[]>(length);
    if (!counts)
        counts = std::make_unique<quint32[]>(length);
}

void aCH::load()
{
    if (!onFile)
        return;
    energy = std::make_unique<double[]>(length);
    counts = std::make_unique<quint32[]>(length);
    if (!file || !file->isOpen() || length == 0)
        return;
    const qint64 n = qint64(length);
    QByteArray raw(n * 12, '\0');
    if (file->seek(DataArea + offset)) {
        const qint64 got = file->read(raw.data(), raw.size());
        if (got < raw.size())
            std::memset(raw.data() + qMax<qint64>(got, 0), 0, raw.size() - qMax<qint64>(got, 0));
    }
    const uchar *p = reinterpret_cast<const uchar *>(raw.constData());
    for (qint64 i = 0; i < n; i++)
        energy[i] = qFromLittleEndian<double>(p + 8 * i);
    for (qint64 i = 0; i < n; i++)
        counts[i] = qFromLittleEndian<quint32>(p + 8 * n + 4 * i);
}

void aCH::save()
{
    if (!onFile || !file || !file->isOpen() || length == 0)
        return;
    const qint64 n = qint64(length);
    if (energy) {
        QByteArray raw(n * 8, '\0');
        uchar *p = reinterpret_cast<uchar *>(raw.data());
        for (qint64 i = 0; i < n; i++)
            qToLittleEndian<double>(energy[i], p + 8 * i);
        if (file->seek(DataArea + offset))
            file->write(raw);
    }
    if (counts) {
        QByteArray raw(n * 4, '\0');
        uchar *p = reinterpret_cast<uchar *>(raw.data());
        for (qint64 i = 0; i < n; i++)
            qToLittleEndian<quint32>(counts[i], p + 4 * i);
        if (file->seek(DataArea + offset + 8 * n))
            file->write(raw);
    }
    file->flush();
}

void aCH::release()
{
    if (!onFile)
        return;
    energy.reset();
    counts.reset();
}

void aCH::clear()
{
    energy.reset();
    counts.reset();
    length = 0;
}
