#ifndef CONSTANTS_H
#define CONSTANTS_H

#include <QString>

// Style sheets that colour buttons, line edits and table fields by state.
// Style sheets of a data-file name field, indexed [data new][name new].
extern const QString FNameStatStyles[2][2];
extern const QString SelectedB;
extern const QString UnselectedB;
extern const QString NormalB;
extern const QString ReadyB;
extern const QString RunningB;
extern const QString AlertB;
extern const QString WhiteB;
extern const QString GreyB;
extern const QString CreamB;
extern const QString PinkB;
extern const QString BlockNormalS;
extern const QString BlockLimitS;
extern const QString BlockBeyondS;
extern const QString BlockCurrentS;

constexpr int FileNameStyleCount = 4;
extern const QString FileNameStyles[FileNameStyleCount];

// One scale of the time axis of the time-series views.
struct TimeScale
{
    int no;
    QString label;
    int secPerDiv;
    int divValue; // the span of one division in `unit`
    QString unit;
};

constexpr int TimeScaleCount = 10;
extern const TimeScale TimeScales[TimeScaleCount];

struct SpeedName
{
    int speed;
    QString name;
};

constexpr int SpeedNameCount = 3;
extern const SpeedName SpeedNames[SpeedNameCount];

// A display unit and the C format with which its values are printed.
struct UnitFormat
{
    QString unit;
    const char *printfFormat;
};

constexpr int UnitFormatCount = 4;
extern const UnitFormat UnitFormats[UnitFormatCount];

// One element: row r has Z = r; row 0 is a placeholder, row 110 deuterium.
struct AtomInfo
{
    int Z;
    QString symbol;
    double atomicWeight; // g/mol, 0 where unknown
};

constexpr int AtomCount = 111;
extern const AtomInfo AtomList[AtomCount];

#endif
