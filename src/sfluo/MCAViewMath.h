#ifndef MCAVIEWMATH_H
#define MCAVIEWMATH_H

#include "sfluo/MCAPeak.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QVector>

#include <functional>

// The arithmetic of the spectrum view, apart from the painting: layout,
// zoom and pan, ROI and fit-point picking, grids, the peak search and the
// placement of labels.
namespace MCAViewMath {

struct Layout
{
    int LM = 0, TM = 0, RM = 0, BM = 0; // margins
    int PW = 0, PH = 0; // plot area
    int B = 0; // plot bottom
    double lineH = 0;
    int dx = 0; // label unit
};
// With minLineH above 0 (the least text line height, from the readable
// floor of the texts) the margins grow so that the "ROI" labels stay
// inside the view and the energy labels and the buttons below the plot
// keep rows of their own; without it the layout is the plain one.
Layout layout(int W, int H, double minLineH = 0);

// The information table: n rows of height R, `step` apart, from `top`;
// `perColumn` rows a column, columns `pitch` apart from x = left, each
// `width` wide; the dead-time gauge below the last row. When the rows do
// not fit into one column above the buttons, the table takes more columns,
// each at most `columnW` wide (when above 0), and the left margin of `l`
// widens to hold them.
struct TableLayout
{
    int columns = 1, perColumn = 0;
    double R = 0, step = 0, top = 0, left = 0, width = 0, pitch = 0;
    QRectF row(int i) const;
    QRectF gauge(int n) const;
};
TableLayout tableLayout(Layout &l, int W, int H, int n, double minRowH, double columnW = 0);

// The energy window after `steps` wheel steps with the mouse at `frac`
// (0 left .. 1 right of the plot) over energy Em; zooming out is kept
// within 0 .. maxE.
void wheelZoom(double &eMin, double &eMax, double Em, double frac, double steps, double maxE);
// Shift + wheel: the count axis, never above 1.
double wheelYScale(double yScale, double steps);
// The window moved with the mouse by dxPix over a plot pw pixels wide.
void pan(double &eMin, double &eMax, double dxPix, double pw);

// The fixed end of an ROI dragged from mouse x: the far edge when the
// press is near one of the remembered edges (press px, release rx), else
// the mouse itself.
int roiAnchor(int mouseX, int px, int rx);
// The edge under a mouse that is near one (hover), -1 when none.
int hoverEdge(int mouseX, int px, int rx);
// A right click at energy E (screen x mouseX): the index of the fit point
// to remove (within 10 pixels), or -1 to add E. xOf maps keV to screen x.
int fitPointToRemove(const QList<double> &points, double E, int mouseX,
                     const std::function<double(double)> &xOf);

// The odd-keV ticks, and the heights of the horizontal grid lines of a
// scale of top T.
QList<double> oddTicks();
QList<double> countGrid(double T, bool logScale);

// A screen height as a whole pixel: `fallback` when y is no finite number
// (a flat spectrum's derivatives), within a million pixels otherwise.
int screenPixel(double y, int fallback);
// The three derivative labels' heights kept a line apart.
void spreadDerivativeLabels(int &y1, int &y2, int &y3, double lineH);

// The first free place of a label's rectangle: moved right by 0, dx, 2 dx
// ... and up by 0, 0.7 lineH ... within W x H; the rectangle itself when
// none is free.
QRectF placeLabel(const QRectF &r, double dx, double lineH, int W, int H,
                  const std::function<bool(const QRectF &)> &overlaps);

// The text of peak i's label (pix: the pixel of its centre) and the count
// value its leader starts from.
QString peakLabel(int i, const MCAPeak &p, int pix);
int peakAnchorValue(double height, bool logScale);

// The row (0..15) of a line label whose left end is L and width lw; -1
// when every row is taken (the label then goes above them). Updates the
// rows' right ends.
int takeLabelRow(QVector<double> &rowEnds, double L, double lw);

// The peaks of s between pixels o and t (both included) from the zero
// crossings of the third (maxima) and fourth (shoulders) derivatives.
QList<MCAPeak> searchPeaks(const double *s, const double *d2, const double *d3,
                           const double *d4, int length, int o, int t, double sensitivity,
                           const std::function<double(int)> &keVOf);

// A count's bar from its top down to the zero line, at screen x, in pen
// colour `color`.
struct Bar
{
    double x;
    double top;
    int color;
};
// Bars in drawing order reduced to the tallest of each run of one colour
// on one pixel column (floor of x): each one covers the pixels of the run,
// and later colours still lie over earlier ones.
void tallestPerColumn(QVector<Bar> &bars);

} // namespace MCAViewMath

#endif
