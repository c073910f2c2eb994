/*
 * Keeps one point's spectra and header and converts them to and from MCA text. A read makes a
 * Reading, takes the size and channel lines from the header, has setSize() lay out the set, and
 * then lets takeRow() fill the channel arrays row by row. Writing goes through toBytes(), header
 * first, then appendBody(). Channel records are made on demand by records(), and paged ones are
 * loaded and released around each use. Equal header arrays are shared between sets through
 * function-level statics that nothing locks, so header work has to stay on one thread at a time.
 */
#include "sfluo/aMCASet.h"

#include "core/NumberText.h"
#include "core/SmallTextFile.h"
#include "sfluo/KeV2Pix.h"
#include "sfluo/MCALines.h"
#include "sfluo/MCAText.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <QVarLengthArray>

#include <algorithm>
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

// State of one read in progress; reading is null between reads. Either in or bytes is the source
// and the other is null; budget is what may still be read. pendingRow carries a body row the old
// header's reader had to consume, and shapeRefused tells readSet() to give the set its former
// values back.
struct aMCASet::Reading
{
    QTextStream *in = nullptr;
    MCALines *bytes = nullptr;
    qint64 budget = MaxFileBytes;
    QString pendingRow;
    bool shapeRefused = false;
};

namespace {
// The headers and ROI texts of a set just sized, one array for every set
// of as many channels.
const MCAHeads &newHeads(int chs)
{
    static MCAHeads last;
    if (last.size() != chs)
        last = MCAHeads(chs);
    return last;
}

const SharedArray<QString> &newTexts(int chs)
{
    static SharedArray<QString> last;
    if (last.size() != chs)
        last = SharedArray<QString>(chs);
    return last;
}

bool same(const QString &a, const QString &b)
{
    // QString compares a null text equal to an empty one; telling them apart keeps sharing from
    // turning one into the other.
    return a.isNull() == b.isNull() && a == b;
}

bool same(const MCAHeads::Ids &a, const MCAHeads::Ids &b)
{
    return MCAHeads::same(a, b);
}

bool same(const MCAHeads::Times &a, const MCAHeads::Times &b)
{
    return MCAHeads::same(a, b);
}

// The last two arrays of a part the sets stored: a set that holds the
// same as one of them shares it, so that one point of its own between
// points alike does not part them.
template <typename T>
struct Kept
{
    SharedArray<T> last;
    SharedArray<T> before;
};

struct Recent
{
    Kept<MCAHeads::Ids> ids;
    Kept<MCAHeads::Times> times;
    Kept<QString> start;
    Kept<QString> end;
};

Recent &recent()
{
    static Recent r;
    return r;
}

template <typename T>
bool alike(const SharedArray<T> &a, const SharedArray<T> &b)
{
    if (a.sharesWith(b))
        return true;
    bool equal = a.size() == b.size();
    for (int c = 0; equal && c < a.size(); c++)
        equal = same(a.at(c), b.at(c));
    return equal;
}

// The array shared with a kept one that holds alike; else it is kept as
// the last one.
template <typename T>
void share(SharedArray<T> &a, Kept<T> &k)
{
    if (alike(a, k.last)) {
        a = k.last;
    } else if (alike(a, k.before)) {
        a = k.before;
        // The match moves to the front. After arrays A, B, A the pair is A, B, so a next odd one C
        // pushes out B and A can still be found.
        std::swap(k.last, k.before);
    } else {
        k.before = std::move(k.last);
        k.last = a;
    }
}

// Channels 0 .. n - 1 take want(c); the array is shared when it changed.
template <typename T, typename Want>
void take(SharedArray<T> &a, Kept<T> &k, int n, Want want)
{
    bool changed = false;
    for (int c = 0; c < n; c++) {
        const T v = want(c);
        // Written only on a difference, so an array shared with other sets is left as it is when
        // the new values are the same.
        if (!same(a.at(c), v)) {
            a[c] = v;
            changed = true;
        }
    }
    if (changed)
        share(a, k);
}
} // namespace

aMCASet::aMCASet() = default;
aMCASet::~aMCASet() = default;
aMCASet::aMCASet(aMCASet &&) noexcept = default;

// What is tied to the old shape goes: the channel records with their arrays, and the header
// arrays. Ring current, I0, elements and fixedShape stay. No spectrum array is made here;
// records() sets up the channels when they are first needed.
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
    chRecords.reset();
    heads = newHeads(chs);
    roiStart = newTexts(chs);
    roiEnd = newTexts(chs);
}

aCH *aMCASet::records() const
{
    if (!chRecords && chs > 0) {
        chRecords = std::make_unique<aCH[]>(size_t(chs));
        // Blocks lie by point, then by channel, 12 bytes a pixel. For point 2, channel 1 of 4
        // channels with 2048 pixels the offset is (2 * 4 + 1) * 2048 * 12 = 221184, computed in 64
        // bits because a large map passes the range of int.
        for (int c = 0; c < chs; c++)
            chRecords[c].setup(length, onFile, file, (qint64(pointNo) * chs + c) * qint64(length) * 12);
    }
    return chRecords.get();
}

aCH &aMCASet::channel(int c)
{
    return records()[c];
}

const aCH &aMCASet::channel(int c) const
{
    return records()[c];
}

// Drops the records of a paged set, which records() can rebuild from the shape. In-memory records
// hold the only copy of the spectra and stay; so do paged ones while some channel still has its
// arrays, since those may not be saved yet.
void aMCASet::releaseChannels()
{
    if (!chRecords || !onFile)
        return;
    for (int c = 0; c < chs; c++)
        if (chRecords[c].energy || chRecords[c].counts)
            return;
    chRecords.reset();
}

// The set becomes valid even without a source, so a caller that merely lends a header sets valid
// again afterwards. With equal channel counts the arrays are shared whole; otherwise the channels
// both sets have are copied one by one. I0 and the date are not taken over.
void aMCASet::copyHeader(const aMCASet *other)
{
    valid = true;
    if (!other || chs == 0)
        return;
    if (other->chs == chs) {
        heads = other->heads;
        roiStart = other->roiStart;
        roiEnd = other->roiEnd;
    } else {
        for (int c = 0; c < chs && c < other->chs; c++)
            setChannelHeader(c, other->heads.at(c), other->roiStart.at(c), other->roiEnd.at(c));
    }
    elements = other->elements;
    ringCurrent = other->ringCurrent;
}

void aMCASet::setChannelHeader(int c, const MCAHead &head, const QString &start, const QString &end)
{
    if (c < 0 || c >= chs)
        return;
    heads.set(c, head);
    if (!same(roiStart.at(c), start))
        roiStart[c] = start;
    if (!same(roiEnd.at(c), end))
        roiEnd[c] = end;
}

// frame must hold at least min(n, chs) entries; channels past n keep their headers and a missing
// ROI text becomes 0.
void aMCASet::setChannelHeaders(int n, const MCAHead *frame, const QStringList &start, const QStringList &end)
{
    n = std::min(n, chs);
    if (n <= 0 || !frame)
        return;
    Recent &r = recent();
    // Ids and times are taken as separate arrays: a point whose times are new still shares its
    // ids.
    take(heads.ids, r.ids, n, [frame](int c) { return MCAHeads::idsOf(frame[c]); });
    take(heads.times, r.times, n, [frame](int c) { return MCAHeads::timesOf(frame[c]); });
    take(roiStart, r.start, n, [&start](int c) { return start.value(c, "0"); });
    take(roiEnd, r.end, n, [&end](int c) { return end.value(c, "0"); });
}

void aMCASet::shareHeaders()
{
    Recent &r = recent();
    share(heads.ids, r.ids);
    share(heads.times, r.times);
    share(roiStart, r.start);
    share(roiEnd, r.end);
}

bool aMCASet::toBytes(QByteArray &out, const QString &comment, const QString &sensorId)
{
    QString head;
    QTextStream t(&head);
    t << "# " << FormatWord << " " << comment << "\n";
    // The time the spectra were measured; a set never measured, now.
    t << "# " << (date.isEmpty() ? QDateTime::currentDateTime().toString("yy/MM/dd hh:mm:ss") : date.toString())
      << "\n";
    writeHeader(t, sensorId);
    t.flush();
    out = head.toUtf8();
    return appendBody(out);
}

// With newFile false the file is not truncated: the text goes over its start and bytes beyond it
// stay. Spectra that could not be loaded still leave a written file, but the result is false.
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
    QByteArray bytes;
    const bool body = toBytes(bytes, comment, sensorId);
    const bool written = f.write(bytes) == bytes.size() && f.flush();
    if (!written || f.error() != QFileDevice::NoError) {
        lastError = tr("Cannot write the MCA file [%1]: %2").arg(fname, f.errorString());
        return false;
    }
    if (!body) {
        lastError = tr("The spectra of [%1] could not be read from their backing file").arg(fname);
        return false;
    }
    return true;
}

// Keys are padded to 12 characters and must match those in readHeaderLines() to the blank. Length
// and channel count come before the channel lines, since the reader sizes the set from them first.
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
        const MCAHead &h = heads.at(c);
        key("MCA Ch Info ", QStringList{QString::number(h.ch), QString::number(h.status),
                                        QString::number(h.length), num(h.realTime),
                                        num(h.liveTime), num(h.ICR), roiStart.at(c), roiEnd.at(c)}
                                .join('\t'));
    }
    out << "## Selected elements list" << "\n";
    key("Sel. Elems. ", QString::number(elements.size()));
    // The index is glued to the text: a second element Cu is written as 1Cu and read back by
    // stripping leading digits, so an element's text cannot start with a digit.
    for (int i = 0; i < elements.size(); i++)
        key("A Element   ", QString::number(i) + elements[i]);
    // This blank line ends the header; readHeaderLines() consumes it, so the first body row is
    // still unread.
    out << "\n";
}

bool aMCASet::writeBody(QTextStream &out)
{
    QByteArray rows;
    const bool ok = appendBody(rows);
    out << QLatin1StringView(rows);
    return ok;
}

bool aMCASet::appendBody(QByteArray &out)
{
    bool ok = true;
    aCH *chData = records();
    // Rows interleave the channels, so all of them must be loaded at once. load() stands left of
    // && so that a failure does not skip the later ones.
    for (int c = 0; c < chs; c++)
        ok = chData[c].load() && ok;
    // A row: the pixel, then per channel a TAB, the energy, a TAB and the
    // count; at most this many bytes.
    const qsizetype row = MCAText::MaxNumber + 1 + qsizetype(chs) * (2 + 2 * MCAText::MaxNumber);
    const qsizetype start = out.size();
    out.resize(start + row * std::max(0, length));
    char *at = out.data() + start;
    for (int j = 0; j < length; j++) {
        at = MCAText::putInt(at, j);
        for (int c = 0; c < chs; c++) {
            const aCH &ch = chData[c];
            *at++ = '\t';
            at = MCAText::putG6(at, ch.energy ? ch.energy[j] : 0.0);
            *at++ = '\t';
            at = MCAText::putUInt(at, ch.counts ? ch.counts[j] : 0u);
        }
        *at++ = '\n';
    }
    // Cut back from the worst case to the bytes used; at points into out, which must not be
    // resized between data() and here.
    out.resize(at - out.constData());
    for (int c = 0; c < chs; c++)
        if (chData[c].onFile)
            chData[c].release();
    releaseChannels();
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
    // Skips the key and the " : " after it: in "# MCA Length   : 2048" the key starts at 2 and the
    // value at 2 + 12 + 3 = 17.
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
    if (!f.open(QIODevice::ReadOnly)) {
        lastError = tr("Cannot open the MCA file [%1]: %2").arg(fname, f.errorString());
        return false;
    }
    // Read whole when the file is plain ASCII text: the bytes a file may
    // have, or those of a map file's header area, which holds its text.
    const qint64 cap = maxBytes >= 0 ? maxBytes : maxChars;
    QByteArray bytes;
    // One byte above the cap, so that a longer file shows by got > cap; it is then read through
    // the stream, within the same budget.
    bytes.resize(qsizetype(std::min(f.size(), cap) + 1));
    const qint64 got = f.read(bytes.data(), bytes.size());
    bool ok = false;
    if (got >= 0 && got <= cap) {
        bytes.resize(qsizetype(got));
        if (MCALines::takeAscii(bytes)) {
            MCALines lines(std::move(bytes));
            ok = readWithin(nullptr, &lines, verWord, maxChars);
            if (!ok)
                lastError = tr("The MCA file [%1]: %2").arg(fname, lastError);
            return ok;
        }
    }
    // Any other text goes through a text stream.
    bytes = QByteArray();
    f.close();
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        lastError = tr("Cannot open the MCA file [%1]: %2").arg(fname, f.errorString());
        return false;
    }
    QTextStream in(&f);
    if (!readWithin(&in, nullptr, verWord, maxChars)) {
        lastError = tr("The MCA file [%1]: %2").arg(fname, lastError);
        return false;
    }
    return true;
}

bool aMCASet::nextLine(QString &line)
{
    if (reading->bytes) {
        QByteArrayView v;
        const bool got = reading->bytes->next(v, MaxLine, &reading->budget);
        line = QString::fromLatin1(v.data(), v.size());
        return got;
    }
    return SmallTextFile::readLine(*reading->in, line, MaxLine, &reading->budget);
}

// Checked before setSize(), so a size read from a file is not used for memory or block offsets
// until it is in range and, for a map's point, equal to the map's.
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
        if (reading)
            reading->shapeRefused = true;
        return false;
    }
    return true;
}

bool aMCASet::read(QTextStream &in, const QString &verWord)
{
    return readWithin(&in, nullptr, verWord, MaxFileBytes);
}

// Within a running read the existing state, source and budget are used and in is not looked at;
// called alone, it makes its own state and drops it afterwards.
bool aMCASet::readHeader(QTextStream &in)
{
    const bool own = !reading;
    if (own) {
        reading = std::make_unique<Reading>();
        reading->in = &in;
    }
    const bool ok = readHeaderLines();
    if (own)
        reading.reset();
    return ok;
}

bool aMCASet::readOldHeader(QTextStream &in)
{
    const bool own = !reading;
    if (own) {
        reading = std::make_unique<Reading>();
        reading->in = &in;
    }
    const bool ok = readOldHeaderLines();
    if (own)
        reading.reset();
    return ok;
}

bool aMCASet::readWithin(QTextStream *in, MCALines *bytes, const QString &verWord, qint64 maxChars)
{
    reading = std::make_unique<Reading>();
    reading->in = in;
    reading->bytes = bytes;
    reading->budget = maxChars;
    const bool ok = readSet(verWord);
    reading.reset();
    return ok;
}

bool aMCASet::readSet(const QString &verWord)
{
    // What a refused file of another shape must not change.
    const bool wasValid = valid, wasFilled = filled, wasTaken = headerTaken;
    const double wasRing = ringCurrent, wasI0 = I0;
    const QStringList wasElements = elements;
    valid = false;
    filled = false;
    lastError.clear();
    QString first;
    if (!nextLine(first)) {
        lastError = tr("it is empty");
        return false;
    }
    bool ok = false;
    if (isHeadLine(FormatWord, verWord, first, 2))
        ok = readHeaderLines();
    else if (isHeadLine(OldFormatWord, verWord, first, 2))
        ok = readOldHeaderLines();
    else
        lastError = tr("it is no MCA file");
    if (!ok) {
        // A refused shape is found before setSize() runs, and a map's point skips channel lines
        // until then, so these values are all there is to restore. Other failures leave the set
        // invalid.
        if (reading->shapeRefused) {
            valid = wasValid;
            filled = wasFilled;
            headerTaken = wasTaken;
            ringCurrent = wasRing;
            I0 = wasI0;
            elements = wasElements;
        }
        return false;
    }

    bool channelsOk = true;
    aCH *chData = records();
    // takeRow() writes into the arrays without a test, so they must exist first. A paged block is
    // read in, so pixels the file has no row for keep what was stored.
    for (int c = 0; c < chs; c++) {
        if (chData[c].onFile)
            channelsOk = chData[c].load() && channelsOk;
        else
            chData[c].ensure();
    }
    int lines = 0;
    QString line;
    QByteArrayView row;
    while (lines < length + 21) {
        // The old header ends only at its first body row, which has been consumed by then and is
        // taken from here once.
        if (!reading->pendingRow.isNull()) {
            line = std::exchange(reading->pendingRow, QString());
            lines++;
            takeRow(QStringView(line));
        } else if (reading->bytes) {
            if (!reading->bytes->next(row, MaxLine, &reading->budget))
                break;
            lines++;
            takeRow(row);
        } else {
            if (!nextLine(line))
                break;
            lines++;
            takeRow(QStringView(line));
        }
    }
    for (int c = 0; c < chs; c++) {
        channelsOk = chData[c].save() && channelsOk;
        chData[c].release();
    }
    releaseChannels();
    valid = filled = lines > 0;
    if (!channelsOk) {
        lastError = tr("its spectra could not be kept in the backing file");
        return false;
    }
    return true;
}

// A body row: the pixel, then each channel's energy and count; a row of
// fewer words, or of a pixel outside the set, changes nothing.
void aMCASet::takeRow(QStringView v)
{
    // The words of a row as views into it: a file has thousands of rows of
    // dozens of numbers.
    QVarLengthArray<QStringView, 160> f;
    for (qsizetype i = 0, n = v.size(); i < n;) {
        while (i < n && v[i].isSpace())
            i++;
        const qsizetype from = i;
        while (i < n && !v[i].isSpace())
            i++;
        if (i > from)
            f.append(v.sliced(from, i - from));
    }
    // Two channels need five words: 3 0.03 12 0.03 7 puts energy 0.03 and count 12 into pixel 3 of
    // channel 0, and 0.03 and 7 into channel 1. Further words are ignored.
    if (f.size() < 2 * chs + 1)
        return;
    const int j = Int32OrZero(f[0]);
    if (j < 0 || j >= length)
        return;
    aCH *chData = records();
    for (int c = 0; c < chs; c++) {
        chData[c].energy[j] = f[2 * c + 1].toDouble();
        chData[c].counts[j] = UInt32OrZero(f[2 * c + 2]);
    }
}

// The same for a row of ASCII bytes.
void aMCASet::takeRow(QByteArrayView v)
{
    const qsizetype want = 2 * qsizetype(chs) + 1;
    QVarLengthArray<QByteArrayView, 160> f;
    const char *p = v.data(), *e = p + v.size();
    while (p < e && f.size() < want) {
        while (p < e && MCAText::isBlank(*p))
            p++;
        const char *from = p;
        while (p < e && !MCAText::isBlank(*p))
            p++;
        if (p > from)
            f.append(QByteArrayView(from, p - from));
    }
    if (f.size() < want)
        return;
    const int j = MCAText::int32OrZero(f[0]);
    if (j < 0 || j >= length)
        return;
    aCH *chData = records();
    for (int c = 0; c < chs; c++) {
        chData[c].energy[j] = MCAText::toDouble(f[2 * c + 1]);
        chData[c].counts[j] = MCAText::uint32OrZero(f[2 * c + 2]);
    }
}

bool aMCASet::readHeaderLines()
{
    elements.clear();
    int len = 0, channels = 0;
    bool sized = false;
    QString line;
    while (nextLine(line)) {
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
            MCAHead h = heads.at(c);
            h.ch = c;
            int k = 1;
            // Eight fields include the status; with seven, k stays at 1, the length is taken from
            // field 1 and the status keeps its value. The ROI end is thus f[7] or f[6].
            if (f.size() >= 8)
                h.status = Int64OrZero(f[k++].trimmed());
            h.length = Int64OrZero(f[k++].trimmed());
            h.realTime = f[k++].trimmed().toDouble();
            h.liveTime = f[k++].trimmed().toDouble();
            h.ICR = f[k++].trimmed().toDouble();
            heads.set(c, h);
            roiStart[c] = f[k++].trimmed();
            roiEnd[c] = f[k].trimmed();
        } else if (getHeadValue("A Element   ", line, 2, v)) {
            // The writer puts the element's index right before its text.
            static const QRegularExpression index("^\\d+");
            const QString text = v.trimmed().remove(index);
            if (!text.isEmpty())
                elements << text;
        }
        // The two lines may come in either order; the set is sized once, when both are known.
        // setSize() resets the header arrays, so values from channel lines taken earlier would not
        // survive it.
        if (!sized && len != 0 && channels != 0) {
            if (!shapeFits(len, channels))
                return false;
            setSize(len, channels, onFile, file, pointNo);
            sized = true;
        }
    }
    // Shared only now, with the channel lines all in; half-filled arrays would push useful ones
    // out of the kept pair.
    shareHeaders();
    return true;
}

// The size is gathered from # lines of seven words or more: word 1 is the channel number, word 3
// its pixels. Numbers up to 3 and a longest length of 2048 give 4 channels of 2048 pixels. Only
// the first line without # shows that the header is over, so the size is checked and set there.
bool aMCASet::readOldHeaderLines()
{
    int most = 0, longest = 0;
    static const QRegularExpression blanks("\\s+");
    QString line;
    while (nextLine(line)) {
        const QStringList f = line.simplified().split(blanks);
        if (f.value(0) != "#") {
            // The line that ends this header is the first body row.
            reading->pendingRow = line;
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

namespace {
// Strictly rising and finite. Written as !(a > b) so that a NaN fails too; an empty array does not
// count as rising.
bool rising(const double *e, int n)
{
    for (int j = 1; j < n; j++)
        if (!(e[j] > e[j - 1]) || !std::isfinite(e[j]))
            return false;
    return n > 0 && std::isfinite(e[0]);
}

// The energies stand for the same calibration: apart by no more than the
// stored digits (6 significant) or a hundredth of a pixel.
bool sameCalibration(const double *a, const double *b, int n)
{
    for (int j = 0; j < n; j++) {
        const double step = n > 1 ? std::abs(j + 1 < n ? a[j + 1] - a[j] : a[j] - a[j - 1]) : 0;
        // At 6.4 keV with 0.01 keV a pixel the digits allow 0.0000384 and the pixel 0.0001, so
        // 0.0001 holds; at 20 keV the digits win with 0.00012.
        const double tol = std::max(6e-6 * std::abs(a[j]), 0.01 * step);
        if (!(std::abs(a[j] - b[j]) <= tol))
            return false;
    }
    return true;
}

// The lower edge of pixel j: half way to the one below (the first one's
// width as that of the next).
double lowerEdge(const double *e, int n, int j)
{
    // Energies 1, 2, 3 give the edges 0.5, 1.5, 2.5 and 3.5 for j = 0 .. 3. Needs at least two
    // pixels.
    if (j <= 0)
        return e[0] - (e[1] - e[0]) / 2;
    if (j >= n)
        return e[n - 1] + (e[n - 1] - e[n - 2]) / 2;
    return (e[j - 1] + e[j]) / 2;
}
} // namespace

// Onto the new calibration. The same one changes no count; another moves
// the counts by the share of each stored pixel's width that lies in each
// new pixel, rounded on the running total so that no count is truncated
// and the total stays the same within rounding. Energies that do not rise
// leave the counts as they are.
void aMCASet::reCalcEnergy(KeV2Pix *k2p)
{
    const int n = std::max(0, length);
    std::vector<double> e(static_cast<size_t>(n)), edges(static_cast<size_t>(n) + 1);
    std::vector<quint32> out(static_cast<size_t>(n));
    for (int c = 0; c < chs; c++) {
        aCH &ch = channel(c);
        ch.load();
        ch.ensure();
        const double *oldE = ch.energy.get();
        const quint32 *oldN = ch.counts.get();
        for (int j = 0; j < n; j++)
            e[size_t(j)] = k2p ? k2p->pix2keV(c, j) : j * 0.01;
        // n < 2 comes first because lowerEdge() reads a second pixel; rising stored energies also
        // keep the widths divided by below above zero.
        const bool keep = n < 2 || sameCalibration(oldE, e.data(), n) || !rising(oldE, n) || !rising(e.data(), n);
        if (!keep) {
            // The counts below an energy, growing linearly across each stored pixel.
            int k = 0;
            // k and below persist between calls and only move up, so cumulative() must be called
            // with rising x; one pass over the stored pixels then serves all the edges.
            double below = 0; // counts of the stored pixels under pixel k
            auto cumulative = [&](double x) {
                while (k < n && lowerEdge(oldE, n, k + 1) <= x) {
                    below += oldN[k];
                    k++;
                }
                if (k >= n)
                    return below;
                const double lo = lowerEdge(oldE, n, k), hi = lowerEdge(oldE, n, k + 1);
                return x <= lo ? below : below + oldN[k] * (x - lo) / (hi - lo);
            };
            // Stored energies 1, 2, 3 with counts 10, 20, 30 moved to 1.5, 2.5, 3.5: the new edges
            // 1, 2, 3, 4 have 5, 20, 45 and 60 counts below them, so the pixels get 15, 25 and 15.
            // The 5 counts below the first new edge fall in no new pixel.
            for (int j = 0; j <= n; j++)
                edges[size_t(j)] = std::round(cumulative(lowerEdge(e.data(), n, j)));
            for (int j = 0; j < n; j++) {
                const double v = edges[size_t(j) + 1] - edges[size_t(j)];
                // Many stored pixels can fall into one new pixel; converting a double beyond the
                // range of quint32 is undefined, so it is capped.
                out[size_t(j)] = v > 0 ? (v >= 4294967295.0 ? 4294967295u : quint32(v)) : 0;
            }
            std::copy(out.begin(), out.end(), ch.counts.get());
        }
        // Copied after the counts are moved, because oldE points into this array and cumulative()
        // needs the stored energies.
        std::copy(e.begin(), e.end(), ch.energy.get());
        ch.save();
        ch.release();
    }
    releaseChannels();
}

// dst must have room for length counts and ch must be a channel of the set; a channel without
// arrays gives zeros.
void aMCASet::getCounts(int ch, quint32 *dst)
{
    aCH &c = channel(ch);
    c.load();
    if (c.counts)
        std::copy(c.counts.get(), c.counts.get() + length, dst);
    else
        std::fill(dst, dst + length, 0u);
    c.release();
    releaseChannels();
}
