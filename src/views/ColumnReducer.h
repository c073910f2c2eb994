#ifndef COLUMNREDUCER_H
#define COLUMNREDUCER_H

#include <QPointF>
#include <QVector>

// The points of a polyline, given in drawing order, reduced per pixel
// column: of the points in a row that fall on one column (floor of x, the
// column a one-pixel line at that x is drawn in) only the first, the
// lowest, the highest and the last are kept, each once and in the order
// they came. A line through the kept points covers the pixels of a line
// through all of them, however many fall on a column: no peak is lost.
class ColumnReducer
{
public:
    explicit ColumnReducer(QVector<QPointF> &out);

    // The next point; a point on another column than the last one ends
    // that column.
    void add(const QPointF &q) { add(q, column(q.x())); }
    // The same with the point's column already worked out (column() of
    // its x).
    void add(const QPointF &q, long column);
    // Ends the column being gathered (at the end of a run of points).
    void finish();

    // The reduced points of the run pts[0 .. n), appended to `out`.
    static void reduce(const QPointF *pts, int n, QVector<QPointF> &out);
    // The column of x: its floor, all of one column far off the view or
    // when x is no number.
    static long column(double x);
    // The reduced points of the n points (x[j], y[j]), all on one column,
    // appended to `out`: as add() for each and finish().
    static void reduceColumn(const double *x, const double *y, int n, QVector<QPointF> &out);

private:
    QVector<QPointF> &out;
    long col = 0;
    int n = 0;
    int loAt = 0, hiAt = 0, lastAt = 0;
    QPointF first, lo, hi, last;
};

#endif
