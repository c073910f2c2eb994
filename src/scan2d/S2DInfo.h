#ifndef S2DINFO_H
#define S2DINFO_H

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVector>

class AMotor;
class ASensor;
class S2DView;
class QTextStream;

// One 2D scan: the sensor (and I0) of the map value, the units on up to
// three axes with their starts, ends, steps and periods, the dwell, the
// mode and its flags; and the text format of the map file.
class S2DInfo
{
public:
    S2DInfo();
    ~S2DInfo();

    void writeHead0(QTextStream &out, ASensor *ringCurrent) const;
    void writeHead(QTextStream &out) const;
    static void writeAfterMeasBanner(QTextStream &out);
    static void writeFromLoadedBanner(QTextStream &out);
    void writeData(QTextStream &out, const S2DView *view) const;
    // One header block from the stream's position; unit ids resolved in
    // the two lists. Lines are cut at SmallTextFile::MaxLine, and no more
    // than SmallTextFile::MaxBytes characters are read.
    void load(QTextStream &in, const QVector<AMotor *> &motors, const QVector<ASensor *> &sensors);

    // The map values after a header block into the view (already set to
    // the grid): each at the cell its x and y name, by line order only
    // where they name none of the grid. The number of values read. Lines
    // are cut at SmallTextFile::MaxLine; the stream's file is the
    // opener's to check (a plain file: SmallTextFile::check).
    int readData(QTextStream &in, S2DView *view) const;

    // The lines the scan sequences append to the file while a scan runs;
    // a point line is at the centre of the first axis's cell cellX (-1:
    // the cell of curIdx).
    QString pointLine(double value, double value2, const QString &energyText, int cellX = -1) const;
    static QString endLines(ASensor *ringCurrent);

    // A number in width 10: a blank, then 'g' with 6 digits right-aligned
    // in 10 characters; an integer likewise.
    static QString w10(double v);
    static QString w10(int v);

    double energy = 0;
    bool valid = false;
    int scanMode = 0; // 0 step, 1 quasi-continuous, 2 real continuous
    int axisCount = 3;
    bool use3rdAx = false;
    bool bothDir = false;
    bool measFluo = false;
    ASensor *sensor = nullptr;
    bool useI0 = false;
    bool withEnergy = false;
    ASensor *i0Sensor = nullptr;
    QList<AMotor *> motors{nullptr, nullptr, nullptr};
    QList<bool> used{true, true, false};
    QList<int> initPos{0, 0, 0};
    QList<int> curIdx{0, 0, 0};
    QList<int> points{0, 0, 0};
    QList<double> start{0, 0, 0};
    QList<double> end{0, 0, 0};
    QList<double> step{0, 0, 0};
    double dwell = 0;
    QString mcaFileBase;
    QString fileName;
    int scanSpeed = 0;
    QList<double> refPos{0, 0, 0};
    // The spectra's sizes, kept by the map browser with its description.
    int mcaLength = 0;
    int mcaChs = 0;
};

Q_DECLARE_METATYPE(S2DInfo *)

#endif
