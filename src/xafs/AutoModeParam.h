#ifndef AUTOMODEPARAM_H
#define AUTOMODEPARAM_H

#include <QList>
#include <QMetaType>
#include <QString>

// One place of an automatic measurement: a holder of the sample changer
// with per-axis corrections, a place given by axis values only, or a
// recorded position given by its text.
class AutoModeParam
{
public:
    AutoModeParam() = default;
    AutoModeParam(bool normal, int holderNo, double dx1, double dx2);
    AutoModeParam(bool normal, int holderNo, QList<double> dx);
    AutoModeParam(bool normal, int holderNo, QList<int> relAbs, QList<double> dx);

    void set(bool isRecordedPos, QString recordedPos, bool normal, int holderNo,
             QList<int> relAbs, QList<double> dx);
    // One debug line describing the entry.
    void log() const;
    QString logText() const;

    bool isRecordedPos = false;
    QString recordedPos;
    bool normal = true;
    int holderNo = 0;
    QList<int> relAbs;
    QList<double> dx;
    // The item as it was typed (a range gives each of its holders its text).
    QString source;
};

Q_DECLARE_METATYPE(AutoModeParam)

// The definition line of an automatic measurement, for a changer of
// `axes` axes. False with the (untranslated) reason on a refusal; the
// list then holds the entries of the items before the refused one.
class AutoModeParser
{
public:
    static bool parse(const QString &line, int axes, QList<AutoModeParam> &out, QString &error);
    // More holders than this in one range are refused.
    static constexpr int MaxRange = 10000;
    // More items than this in one line are refused (the number stands in
    // the refusal's text).
    static constexpr int MaxItems = 1000;
    static const char *const TooMany;
};

#endif
