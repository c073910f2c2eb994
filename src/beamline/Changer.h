#ifndef CHANGER_H
#define CHANGER_H

#include <QList>
#include <QString>

class AMotor;

// One motor axis of a sample changer.
struct ChangerAxis
{
    QString motorUid;
    AMotor *motor = nullptr; // resolved by the changer panel
    int holders = 0;
    double center = 0; // holder number at the centre
    double spacing = 0; // in the motor's metric unit
    int direction = 1; // 1 along the motor axis, -1 against it
    int maxWidth = 0; // pulses
};

// A sample changer: a grid of holders moved by its axes.
class Changer
{
public:
    Changer();
    ~Changer();
    Changer(const Changer &) = delete;
    Changer &operator=(const Changer &) = delete;

    void setAxisCount(int n);
    int axisCount() const { return Axes.size(); }
    ChangerAxis *axis(int i) const { return Axes.value(i); }

    // Axis 1 and axis 2 of a changer of two axes.
    void setUnitId1(const QString &uid) { setUnitId(0, uid); }
    void setUnitId2(const QString &uid) { setUnitId(1, uid); }
    void setHolders1(int n) { setHolders(0, n); }
    void setHolders2(int n) { setHolders(1, n); }
    void setCenterHolder1(double c) { setCenterHolder(0, c); }
    void setCenterHolder2(double c) { setCenterHolder(1, c); }
    void setSpacing1(double s) { setSpacing(0, s); }
    void setSpacing2(double s) { setSpacing(1, s); }
    void setDirection1(int d) { setDirection(0, d); }
    void setDirection2(int d) { setDirection(1, d); }
    void setMaxWidth1(int w) { setMaxWidth(0, w); }
    void setMaxWidth2(int w) { setMaxWidth(1, w); }
    // Axis i; nothing for an axis the changer does not have.
    void setUnitId(int i, const QString &uid);
    void setHolders(int i, int n);
    void setCenterHolder(int i, double c);
    void setSpacing(int i, double s);
    void setDirection(int i, double d);
    void setMaxWidth(int i, int w);

    // Holders are numbered from 1, the first axis varying fastest. An axis
    // of no holders counts as one of a single holder.
    int holderCount() const;
    QList<int> holderIndices(int holderNo) const;
    // The holder number of per-axis indices (outside the grid as they are).
    int holderNo(const QList<int> &indices) const;

    // Pulse of holder `index` on axis `a` with a metric fine offset.
    static double holderPulse(const ChangerAxis &a, int index, double dx, double upp,
                              double centerPulse);
    // The holder index nearest to `pulse` (half away from zero) and the
    // metric offset from it.
    struct Place
    {
        int index = 0;
        double residual = 0;
    };
    static Place placeOf(const ChangerAxis &a, double pulse, double upp, double centerPulse);

    QString id;
    QString name;

private:
    QList<ChangerAxis *> Axes;
};

#endif
