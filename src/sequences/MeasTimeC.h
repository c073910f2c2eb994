#ifndef MEASTIMEC_H
#define MEASTIMEC_H

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// One row of a measurement-time correction table: the extra time per
// point (s) for monochromator steps from <= step < to (deg).
struct MTCRange
{
    double from = 0;
    double to = 0;
    double value = 0;
};

struct MTCTable
{
    QString name;
    QList<MTCRange> ranges;

    // The first row that holds x; 0 when none does.
    double value(double x) const;
    void dump() const;
};

// The extra time a step-scan point takes beyond its dwell time, by the
// size of the step and by the sensors read, from a correction file.
class MeasTimeC : public QObject
{
    Q_OBJECT

public:
    explicit MeasTimeC(QObject *parent = nullptr);

    MTCTable basic;
    QList<MTCTable> specials;

public slots:
    void loadSetup(const QString &fileName);
    double mtc(double degStep, QStringList ids) const;
};

#endif
