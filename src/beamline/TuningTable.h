#ifndef TUNINGTABLE_H
#define TUNINGTABLE_H

#include "beamline/TuneTablePoint.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class FDGroup;
class QTextStream;
class LazyFileDialog;
class TuneTable;

// Calibration points that give the delta-theta-1 position (pulses) for a
// monochromator energy (keV): table files, the edit window, interpolation
// and the full-condition lines. Starts with "TuningTable.txt" of the
// working directory.
class TuningTable : public QObject
{
    Q_OBJECT

public:
    explicit TuningTable(QObject *parent = nullptr);
    ~TuningTable() override;

    void addAPoint(double keV, int dth1);
    // Removes every point; the comment lines stay.
    void clear();
    bool isAvailable() const { return !Points.isEmpty(); }
    int dTh1At(double keV) const;

    void FullDump(QTextStream &out) const;
    void FullRestore(const QString &line);

    const QList<TuneTablePoint> &points() const { return Points; }
    const QStringList &commentLines() const { return Comments; }

    // The editing window, made by window() when first wanted.
    TuneTable *window();
    TuneTable *TTWindow = nullptr;
    FDGroup *fdGroup = nullptr;
    LazyFileDialog *saveDialog = nullptr;
    LazyFileDialog *loadDialog = nullptr;

public slots:
    void SaveTuneTable();
    void LoadTuneTable();
    void ShowTuneTable();
    void EditedTuneTable();

    void saveTableFile(QString fname);
    void loadTableFile(QString fname);

private:
    void sortByEnergy();

    QList<TuneTablePoint> Points;
    QStringList Comments;
};

#endif
