#ifndef XAFSPLOT_H
#define XAFSPLOT_H

#include <QString>
#include <QVector>

// ln(a / d) with d = c when |b| < c, else b; 0 when the ratio is not
// positive.
double SafeLogRatio(double a, double b, double c);

// The lines of a step-scan run's graph and the y values one point gives
// them: I0, I1 and mu, per used SSD its total and its channels, then Aux1
// and Aux2 with their ratios.
class XafsPlot
{
public:
    struct Ssd
    {
        QString name;
        int chs = 0;
        QVector<double> counts;   // per channel, of the last reading
        QVector<double> dark;     // per channel, counts per second
        double setTime = 1;       // seconds
        QVector<bool> selected;   // channels summed into the total
    };
    struct Run
    {
        bool useI1 = false;
        bool useAux1 = false;
        bool useAux2 = false;
        int modeA1 = 0;
        int modeA2 = 0;
        QString i0Name;
        QString i1Name;
        QString aux1Name;
        QString aux2Name;
        QVector<Ssd> ssds; // the used SSDs in order
    };
    struct Line
    {
        QString name;
        int side = 0;  // 0 left, 1 right
        int type = 0;  // 0 full height, 1 top band
        int group = 0;
    };
    struct Names
    {
        QString mu = "mu";
        QString mu2 = "mu2";
        QString mu3 = "mu3";
    };

    static QVector<Line> layout(const Run &run, const Names &names);
    static QVector<Line> layout(const Run &run) { return layout(run, Names()); }
    // The line of each used SSD's total.
    static QVector<int> ssdTotalLines(const Run &run);
    // The line whose scale the left axis shows.
    static int leftScaleLine(const Run &run);
    // The y of every line of the layout at one point; cps holds the run's
    // members in column order (I0, I1, one per used SSD, Aux1, Aux2), mode
    // and sign the columns' display modes and signs. Each SSD's total is
    // the sum of its own selected channels.
    static QVector<double> point(const Run &run, const QVector<double> &cps, const int *mode,
                                 const int *sign);
};

#endif
