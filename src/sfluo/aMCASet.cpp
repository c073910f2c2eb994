#include "sfluo/aMCASet.h"

#include <QDateTime>
#include <QFile>
#include <QTextStream>

namespace {
// At most six significant digits, as the MCA file writes doubles.
QString num(double v)
{
    return QString::number(v, 'g', 6);
}
} // namespace

void aMCASet::setSize(int len, int channels, bool paged, QFile *f, qint64 point)
{
    valid = false;
    onFile = paged;
    file = f;
    pointNo = int(point);
    length = std::max(0, len);
    chs = std::max(0, channels);
    chData = std::make_unique<aCH[]>(chs);
    heads = std::make_unique<MCAHead[]>(chs);
    roiStart = std::make_unique<QString[]>(chs);
    roiEnd = std::make_unique<QString[]>(chs);
    for (int c = 0; c < chs; c++)
        chData[c].setup(length, onFile, file, (point * chs + c) * qint64(length) * 12);
}

void aMCASet::copyHeader(const aMCASet *other)
{
    valid = true;
    if (!other || chs == 0)
        return;
    for (int c = 0; c < chs && c < other->chs; c++) {
        heads[c] = other->heads[c];
        roiStart[c] = other->roiStart[c];
        roiEnd[c] = other->roiEnd[c];
    }
    elements = other->elements;
    ringCurrent = other->ringCurrent;
}

bool aMCASet::save(const QString &fname, const QString &comment, const QString &sensorId,
                   bool newFile)
{
    QFile f(fname);
    const QIODevice::OpenMode mode = newFile ? (QIODevice::WriteOnly | QIODevice::Truncate)
                                             : QIODevice::ReadWrite;
    if (!f.open(mode | QIODevice::Text))
        return false;
    QTextStream out(&f);
    out << "# " << "Velmar MCA Ver. 1" << " " << comment << "\n";
    out << "# " << QDateTime::currentDateTime().toString("yy/MM/dd hh:mm:ss") << "\n";
    writeHeader(out, sensorId);
    writeBody(out);
    out.flush();
    return f.error() == QFileDevice::NoError;
}

void aMCASet::writeHeader(QTextStream &out, const QString &sensorId)
{
    auto key = [&out](const char *k, const QString &v) { out << "# " << k << " : " << v << "\n"; };
    key("Sensor ID   ", sensorId);
    key("Ring Current", num(ringCurrent));
    key("I0          ", num(I0));
    key("I0 Energy   ", num(I0Energy));
    key("Mono. Deg.  ", num(monoDeg));
    key("MCA Length  ", QString::number(length));
    key("MCA Channels", QString::number(chs));
    out << "## Channel Status Length RealTime LiveTime ICR ROI-Start ROI-End" << "\n";
    for (int c = 0; c < chs; c++) {
        const MCAHead &h = heads[c];
        key("MCA Ch Info ", QStringList{QString::number(h.ch), QString::number(h.status),
                                        QString::number(h.length), num(h.realTime),
                                        num(h.liveTime), num(h.ICR), roiStart[c], roiEnd[c]}
                                .join('\t'));
    }
    out << "## Selected elements list" << "\n";
    key("Sel. Elems. ", QString::number(elements.size()));
    for (int i = 0; i < elements.size(); i++)
        key("A Element   ", QString::number(i) + elements[i]);
    out << "\n";
}

void aMCASet::writeBody(QTextStream &out)
{
    for (int c = 0; c < chs; c++)
        chData[c].load();
    for (int j = 0; j < length; j++) {
        out << j;
        for (int c = 0; c < chs; c++) {
            const aCH &ch = chData[c];
            out << "\t" << num(ch.energy ? ch.energy[j] : 0.0) << "\t"
                << (ch.counts ? ch.counts[j] : 0u);
        }
        out << "\n";
    }
    for (int c = 0; c < chs; c++)
        if (chData[c].onFile)
            chData[c].release();
}
