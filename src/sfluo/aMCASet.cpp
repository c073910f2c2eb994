#include "sfluo/aMCASet.h"

#include "core/NumberText.h"
#include "core/SmallTextFile.h"
#include "sfluo/KeV2Pix.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <QVarLengthArray>

#include <cmath>
#include <vector>

namespace {
// At most six significant digits, as the MCA file writes doubles.
QString num(double v)
{
    return QString::number(v, 'g', 6);
}

QString tr(const char *text)
{
    return QCoreApplication::translate("aMCASet", text);
}

const QString FormatWord = "Velmar MCA Ver. 1";
const QString OldFormatWord = "Velmar MCA Data";
} // namespace

void aMCASet::setSize(int len, int channels, bool paged, QFile *f, qint64 point)
{
    valid = false;
    filled = false;
    headerTaken = false;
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
    if (!f.open(mode | QIODevice::Text)) {
        lastError = tr("Cannot open the MCA file [%1] to write it: %2").arg(fname, f.errorString());
        return false;
    }
    QTextStream out(&f);
    out << "# " << FormatWord << " " << comment << "\n";
    out << "# " << QDateTime::currentDateTime().toString("yy/MM/dd hh:mm:ss") << "\n";
    writeHeader(out, sensorId);
    const bool body = writeBody(out);
    out.flush();
    if (f.error() != QFileDevice::NoError || out.status() != QTextStream::Ok) {
        lastError = tr("Cannot write the MCA file [%1]: %2").arg(fname, f.errorString());
        return false;
    }
    if (!body) {
        lastError = tr("The spectra of [%1] could not be read from their backing file").arg(fname);
        return false;
    }
    return true;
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

bool aMCASet::writeBody(QTextStream &out)
{
    bool ok = true;
    for (int c = 0; c < chs; c++)
        ok = chData[c].load() && ok;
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
    return ok;
}

bool aMCASet::isHeadLine(const QString &word1, const QString &word2, const QString &line, int pos)
{
    const QString key = QString("%1 %2").arg(word1, word2).simplified();
    return pos >= 0 && line.mid(pos, key.size()) == key;
}

bool aMCASet::getHeadValue(const QString &key, const QString &line, int pos, QString &value)
{
    if (pos < 0 || line.mid(pos, key.size()) != key) {
        value.clear();
        return false;
    }
    value = line.mid(pos + key.size() + 3);
    return true;
}

bool aMCASet::load(const QString &fname, const QString &verWord)
{
    return loadWithin(fname, verWord, MaxFileBytes, MaxFileBytes);
}

bool aMCASet::loadMapHeader(const QString &fname)
{
    return loadWithin(fname, QString(), -1, aCH::DataArea);
}

bool aMCASet::loadWithin(const QString &fname, const QString &verWord, qint64 maxBytes,
                         qint64 maxChars)
{
    QString why;
    if (!SmallTextFile::check(fname, maxBytes, &why)) {
        lastError = tr("Cannot open the MCA file [%1]: %2").arg(fname, why);
        return false;
    }
    QFile f(fname);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        lastError = tr("Cannot open the MCA file [%1]: %2").arg(fname, f.errorString());
        return false;
    }
    QTextStream in(&f);
    if (!readWithin(in, verWord, maxChars)) {
        lastError = tr("The MCA file [%1]: %2").arg(fname, lastError);
        return false;
    }
    return true;
}

bool aMCASet::nextLine(QTextStream &in, QString &line)
{
    return SmallTextFile::readLine(in, line, MaxLine, &budget);
}

bool aMCASet::shapeFits(int len, int channels)
{
    if (len < 1 || len > MaxLength || channels < 1 || channels > MaxChannels) {
        lastError = tr("%1 pixels of %2 channels: 1 to %3 pixels and 1 to %4 channels are read")
                        .arg(len)
                        .arg(channels)
                        .arg(MaxLength)
                        .arg(MaxChannels);
        return false;
    }
    return isMapShape(len, channels);
}

bool aMCASet::isMapShape(int len, int channels)
{
    if (fixedShape && (len != length || channels != chs)) {
        lastError = tr("its %1 pixels of %2 channels are not the map's %3 pixels of %4 channels")
                        .arg(len)
                        .arg(channels)
                        .arg(length)
                        .arg(chs);
        shapeRefused = true;
        return false;
    }
    return true;
}

bool aMCASet::read(QTextStream &in, const QString &verWord)
{
    return readWithin(in, verWord, MaxFileBytes);
}

bool aMCASet::readWithin(QTextStream &in, const QString &verWord, qint64 maxChars)
{
    budget = maxChars;
    pendingRow = QString();
    shapeRefused = false;
    // What a refused file of another shape must not change.
    const bool wasValid = valid, wasFilled = filled, wasTaken = headerTaken;
    const double wasRing = ringCurrent, wasI0 = I0;
    const QStringList wasElements = elements;
    valid = false;
    filled = false;
    lastError.clear();
    QString first;
    if (!nextLine(in, first)) {
        lastError = tr("it is empty");
        return false;
    }
    bool ok = false;
    if (isHeadLine(FormatWord, verWord, first, 2))
        ok = readHeader(in);
    else if (isHeadLine(OldFormatWord, verWord, first, 2))
        ok = readOldHeader(in);
    else
        lastError = tr("it is no MCA file");
    if (!ok) {
        if (shapeRefused) {
            valid = wasValid;
            filled = wasFilled;
            headerTaken = wasTaken;
            ringCurrent = wasRing;
            I0 = wasI0;
            elements = wasElements;
            pendingRow = QString();
        }
        return false;
    }

    bool channelsOk = true;
    for (int c = 0; c < chs; c++) {
        if (chData[c].onFile)
            channelsOk = chData[c].load() && channelsOk;
        else
            chData[c].ensure();
    }
    int lines = 0;
    // The words of a row as views into it: a file has thousands of rows of
    // dozens of numbers.
    QVarLengthArray<QStringView, 160> f;
    QString line;
    while (lines < length + 21) {
        if (!pendingRow.isNull()) {
            line = pendingRow;
            pendingRow = QString();
        } else if (!nextLine(in, line)) {
            break;
        }
        lines++;
        f.clear();
        const QStringView v(line);
        for (qsizetype i = 0, n = v.size(); i < n;) {
            while (i < n && v[i].isSpace())
                i++;
            const qsizetype from = i;
            while (i < n && !v[i].isSpace())
                i++;
            if (i > from)
                f.append(v.sliced(from, i - from));
        }
        if (f.size() < 2 * chs + 1)
            continue;
        const int j = Int32OrZero(f[0]);
        if (j < 0 || j >= length)
            continue;
        for (int c = 0; c < chs; c++) {
            chData[c].energy[j] = f[2 * c + 1].toDouble();
            chData[c].counts[j] = UInt32OrZero(f[2 * c + 2]);
        }
    }
    for (int c = 0; c < chs; c++) {
        channelsOk = chData[c].save() && channelsOk;
        chData[c].release();
    }
    valid = filled = lines > 0;
    if (!channelsOk) {
        lastError = tr("its spectra could not be kept in the backing file");
        return false;
    }
    return true;
}

bool aMCASet::readHeader(QTextStream &in)
{
    elements.clear();
    int len = 0, channels = 0;
    bool sized = false;
    QString line;
    while (nextLine(in, line)) {
        if (line.isEmpty() || line[0] != '#')
            break;
        QString v;
        if (getHeadValue("Ring Current", line, 2, v)) {
            ringCurrent = v.toDouble();
        } else if (getHeadValue("I0          ", line, 2, v)) {
            I0 = v.toDouble();
        } else if (getHeadValue("MCA Length  ", line, 2, v)) {
            len = Int32OrZero(v.trimmed());
        } else if (getHeadValue("MCA Channels", line, 2, v)) {
            channels = Int32OrZero(v.trimmed());
        } else if (getHeadValue("MCA Ch Info ", line, 2, v)) {
            // The writer joins the fields with TABs: empty ROI texts keep
            // their places.
            static const QRegularExpression blanks("\\s+");
            const QStringList f = v.contains('\t') ? v.split('\t') : v.simplified().split(blanks);
            const int c = Int32OrZero(f.value(0).trimmed());
            // A point of a map takes channel lines only once the file's
            // shape is known to be the map's.
            if (f.size() < 7 || c < 0 || c >= chs || (fixedShape && !sized))
                continue;
            MCAHead &h = heads[c];
            h.ch = c;
            int k = 1;
            if (f.size() >= 8)
                h.status = Int64OrZero(f[k++].trimmed());
            h.length = Int64OrZero(f[k++].trimmed());
            h.realTime = f[k++].trimmed().toDouble();
            h.liveTime = f[k++].trimmed().toDouble();
            h.ICR = f[k++].trimmed().toDouble();
            roiStart[c] = f[k++].trimmed();
            roiEnd[c] = f[k].trimmed();
        } else if (getHeadValue("A Element   ", line, 2, v)) {
            // The writer puts the element's index right before its text.
            static const QRegularExpression index("^\\d+");
            const QString text = v.trimmed().remove(index);
            if (!text.isEmpty())
                elements << text;
        }
        if (!sized && len != 0 && channels != 0) {
            if (!shapeFits(len, channels))
                return false;
            setSize(len, channels, onFile, file, pointNo);
            sized = true;
        }
    }
    return true;
}

bool aMCASet::readOldHeader(QTextStream &in)
{
    int most = 0, longest = 0;
    static const QRegularExpression blanks("\\s+");
    QString line;
    while (nextLine(in, line)) {
        const QStringList f = line.simplified().split(blanks);
        if (f.value(0) != "#") {
            // The line that ends this header is the first body row.
            pendingRow = line;
            if (longest > MaxLength || most + 1 > MaxChannels) {
                lastError = tr("%1 pixels of %2 channels: 1 to %3 pixels and 1 to %4 channels are read")
                                .arg(longest)
                                .arg(most + 1)
                                .arg(MaxLength)
                                .arg(MaxChannels);
                return false;
            }
            if (!isMapShape(longest, most + 1))
                return false;
            setSize(longest, most + 1, onFile, file, pointNo);
            return true;
        }
        if (line.mid(2, 12) == "Ring Current")
            ringCurrent = line.mid(17).toDouble();
        else if (line.mid(2, 12) == "I0          ")
            I0 = line.mid(17).toDouble();
        if (f.size() >= 7) {
            most = std::max(most, Int32OrZero(f[1]));
            longest = std::max(longest, Int32OrZero(f[3]));
        }
    }
    return true;
}

void aMCASet::reCalcEnergy(KeV2Pix *k2p)
{
    std::vector<double> e(size_t(std::max(0, length)));
    std::vector<quint32> n(size_t(std::max(0, length)));
    for (int c = 0; c < chs; c++) {
        aCH &ch = chData[c];
        ch.load();
        ch.ensure();
        const double *oldE = ch.energy.get();
        const quint32 *oldN = ch.counts.get();
        // The first stored energy above each new one: the search goes on
        // from the last while the new energies rise.
        int k = 1;
        for (int j = 0; j < length; j++) {
            e[size_t(j)] = k2p ? k2p->pix2keV(c, j) : j * 0.01;
            n[size_t(j)] = 0;
            if (length < 3)
                continue;
            if (j == 0 || !(e[size_t(j)] >= e[size_t(j - 1)]))
                k = 1;
            while (k <= length - 2 && !(oldE[k] > e[size_t(j)]))
                k++;
            if (k > length - 2 || oldE[k] == oldE[k - 1])
                continue;
            const double v = oldN[k - 1]
                + (double(oldN[k]) - double(oldN[k - 1])) * (e[size_t(j)] - oldE[k - 1])
                    / (oldE[k] - oldE[k - 1]);
            const double t = std::trunc(v);
            n[size_t(j)] = t >= 1 ? (t >= 4294967295.0 ? 4294967295u : quint32(t)) : 0;
        }
        std::copy(e.begin(), e.end(), ch.energy.get());
        std::copy(n.begin(), n.end(), ch.counts.get());
        ch.save();
        ch.release();
    }
}

void aMCASet::getCounts(int ch, quint32 *dst)
{
    aCH &c = chData[ch];
    c.load();
    if (c.counts)
        std::copy(c.counts.get(), c.counts.get() + length, dst);
    else
        std::fill(dst, dst + length, 0u);
    c.release();
}
