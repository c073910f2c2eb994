#ifndef AMCASET_H
#define AMCASET_H

#include "sfluo/MCADate.h"
#include "sfluo/MCAHeads.h"
#include "sfluo/SharedArray.h"
#include "sfluo/aCH.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>

class KeV2Pix;
class MCALines;
class QByteArray;
class QFile;
class QTextStream;

// The spectra of all channels of a detector at one moment, with each
// channel's header and ROI and the measurement context; written as a
// "Velmar MCA Ver. 1" file. A map holds one per point: the headers and
// ROI texts are shared with the sets that hold the same, and a file-backed
// set keeps no channel records while none of its channels is loaded.
class aMCASet
{
public:
    aMCASet();
    ~aMCASet();
    aMCASet(const aMCASet &) = delete;
    aMCASet &operator=(const aMCASet &) = delete;
    // Only while a map builds its list of sets.
    aMCASet(aMCASet &&) noexcept;

    // Gives the set its shape: chs channels of `length` pixels, headers of
    // channel -1, empty ROI texts; a file-backed set's channels are bound
    // to their blocks of point `pointIndex` in the backing file.
    void setSize(int length, int chs, bool onFile = false, QFile *file = nullptr,
                 qint64 pointIndex = 0);
    // Takes the other set's headers, ROI texts, elements and ring current,
    // and becomes valid. Sets of as many channels share them until one of
    // them changes its own.
    void copyHeader(const aMCASet *other);
    // Channel c's header and ROI texts, kept shared when they are the ones
    // the set holds already.
    void setChannelHeader(int c, const MCAHead &head, const QString &start, const QString &end);
    // One frame's headers and ROI texts for channels 0 .. n - 1 (at most
    // the set's; a text the lists lack: "0"). Each part the set holds
    // already stays as it is; one the last frame stored holds alike is
    // shared with it; else it is the set's own.
    void setChannelHeaders(int n, const MCAHead *frame, const QStringList &start, const QStringList &end);
    // Channel c's record (0 <= c < chs), made when first asked for.
    aCH &channel(int c);
    const aCH &channel(int c) const;
    // A file-backed set lets its channel records go when none of them
    // holds its arrays; channel() makes them again. A record asked for
    // before stays valid until then.
    void releaseChannels();
    // The whole file as bytes; false when a file-backed channel could not
    // be read.
    bool toBytes(QByteArray &out, const QString &comment, const QString &sensorId);
    // False, with lastError, when the file cannot be opened or written.
    bool save(const QString &fname, const QString &comment, const QString &sensorId, bool newFile);
    void writeHeader(QTextStream &out, const QString &sensorId);
    // False when a file-backed channel could not be read.
    bool writeBody(QTextStream &out);
    // The body rows as bytes, appended to out.
    bool appendBody(QByteArray &out);

    // Reads an MCA file of either format; a file that cannot be opened
    // changes nothing. False, with lastError, when it cannot be opened or
    // is refused: a file that is not a plain file or is larger than
    // MaxFileBytes is not opened.
    bool load(const QString &fname, const QString &verWord = QString());
    // The text form at the start of a map file: a plain file of any size,
    // of which only the header area is read.
    bool loadMapHeader(const QString &fname);
    // At most MaxFileBytes characters, each line cut at MaxLine.
    bool read(QTextStream &in, const QString &verWord = QString());
    bool readHeader(QTextStream &in);
    bool readOldHeader(QTextStream &in);
    // Whether line holds the key "word1 word2" (simplified) from pos.
    static bool isHeadLine(const QString &word1, const QString &word2, const QString &line, int pos);
    // The value after "key : " when line holds key at pos.
    static bool getHeadValue(const QString &key, const QString &line, int pos, QString &value);
    // Every channel resampled onto the calibration k2p.
    void reCalcEnergy(KeV2Pix *k2p);
    void getCounts(int ch, quint32 *dst);

    // The sizes a file may give: anything else is refused before any
    // allocation.
    static constexpr int MaxLength = 65536;
    static constexpr int MaxChannels = 64;
    // A body row of the widest set, with room to spare: the pixel, then
    // per channel a TAB, the energy, a TAB and the count.
    static constexpr qint64 MaxRowBytes = 16 + qint64(MaxChannels) * 32;
    // The largest MCA file read: a header as large as a map file's header
    // area, then the rows of the longest spectrum and the lines the body
    // reader takes beyond them.
    static constexpr qint64 MaxFileBytes = aCH::DataArea + (qint64(MaxLength) + 21) * MaxRowBytes;
    // Longer lines are cut (header lines carry texts such as the ROIs).
    static constexpr int MaxLine = 65536;

    bool valid = false;
    // Spectra were stored into the set or read from a file; a set that only
    // took a header copy is valid but not filled.
    bool filled = false;
    // A map gave the set its first point's header.
    bool headerTaken = false;
    // A point of a map: its shape and its place in the backing file never
    // change. A file of another length or channel count is refused, and
    // the set stays as it was.
    bool fixedShape = false;
    bool onFile = false;
    QString lastError;
    int pointNo = 0;
    int length = 0;
    int chs = 0;
    QFile *file = nullptr;
    MCADate date;
    // Shared with the sets whose headers and ROI texts are the same.
    MCAHeads heads;
    SharedArray<QString> roiStart;
    SharedArray<QString> roiEnd;
    QStringList elements;
    double ringCurrent = 0;
    double I0 = 0;
    double I0Energy = 0;
    double monoDeg = 0;

private:
    // What a read keeps while it runs: its source, its budget, a body row
    // that the older header read while looking for its end.
    struct Reading;
    bool loadWithin(const QString &fname, const QString &verWord, qint64 maxBytes, qint64 maxChars);
    bool readWithin(QTextStream *in, MCALines *bytes, const QString &verWord, qint64 maxChars);
    bool readSet(const QString &verWord);
    bool readHeaderLines();
    bool readOldHeaderLines();
    bool nextLine(QString &line);
    void takeRow(QStringView row);
    void takeRow(QByteArrayView row);
    // Whether a file of this shape may be read into the set; else false
    // with lastError. isMapShape: the set is not a map's point, or the
    // shape is the point's.
    bool shapeFits(int len, int channels);
    bool isMapShape(int len, int channels);

    // Makes the channel records when there are none.
    aCH *records() const;
    // The texts, headers and times just read, shared when the last set
    // stored holds alike.
    void shareHeaders();

    mutable std::unique_ptr<aCH[]> chRecords;
    std::unique_ptr<Reading> reading;
};

#endif
