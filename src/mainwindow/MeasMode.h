#ifndef MEASMODE_H
#define MEASMODE_H

#include <QList>
#include <QString>
#include <QVector>

class ASensor;
class QPushButton;

// One measurement mode of a MEAS_MODE or QMEAS_MODE line: which sensor takes
// each detector role and which fluorescence detectors take part.
class MeasMode
{
public:
    MeasMode();
    ~MeasMode();
    MeasMode(const MeasMode &) = delete;
    MeasMode &operator=(const MeasMode &) = delete;

    // One item of the line after the name, e.g. "I0 S073", "A1 S072 2", "F 0 1".
    void setFromDefLine(const QString &item);
    void addSSD(int n);

    // The sensors of every role the mode uses are offered in that role's list.
    bool isUsable(const QVector<ASensor *> &i0s, const QVector<ASensor *> &i1s,
                  const QVector<ASensor *> &a1s, const QVector<ASensor *> &a2s) const;
    // Every detector the mode names is one of the `ssdLines` SSD lines.
    bool fitsSSDs(int ssdLines) const;

    QString name = "none";
    // Made only when widgets can exist; it gets its parent in its button row.
    QPushButton *button = nullptr;
    bool useI0 = false, useI1 = false, useA1 = false, useA2 = false;
    QString I0uid, I1uid, A1uid, A2uid;
    int A1mode = 0, A2mode = 0;
    QList<int> SSDs;
};

#endif
