#ifndef STROKESPANS_H
#define STROKESPANS_H

#include <QPointF>

#include <vector>

// The pixels a solid, non-antialiased pen with square caps and bevel joins
// covers along polylines, as the raster paint engine fills them (a pixel
// whose centre lies inside the stroke), gathered per pixel column: each
// segment's band, the bevel of each bend and the caps of each end.
class StrokeSpans
{
public:
    // Rows [top, bottom) of pixel column col.
    struct Span
    {
        int col, top, bottom;
    };

    // Forgets what was added; pixels outside columns [c0, c1) and rows
    // [r0, r1) are left out.
    void reset(int c0, int c1, int r0, int r1);
    // pts[0 .. n), stroked with a pen of the given width.
    void addPolyline(const QPointF *pts, int n, double width);
    // The covered pixels, sorted by column and then by row, each span
    // apart from the next one in its column.
    const std::vector<Span> &spans();

private:
    void addConvex(const QPointF *v, int n);

    int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
    std::vector<Span> raw, merged;
    std::vector<int> start;
};

#endif
