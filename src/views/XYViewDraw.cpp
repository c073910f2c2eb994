// The x-y view's one drawing routine: screen, printer and image files.
#include "views/XYView.h"

#include "core/DbgOut.h"
#include "core/Smoothing.h"
#include "views/AxisTicks.h"

#include <QDataStream>
#include <QImage>
#include <QLine>
#include <QPainter>
#include <QPaintEvent>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <vector>

namespace {
// Pixel coordinates as ints; values that are no number or far outside any
// device are pinned, so that a degenerate range cannot overflow.
int pix(double v)
{
    // Tested first because clamp passes a NaN through, and converting that to int is undefined.
    if (std::isnan(v))
        return 0;
    return static_cast<int>(std::clamp(v, -1.0e6, 1.0e6));
}

bool finite2(double a, double b)
{
    return std::isfinite(a) && std::isfinite(b);
}

QString shortest(double v)
{
    // Gives the fewest digits that read back as the same double, so 0.1 shows as 0.1 and no stored
    // digit is lost.
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}
} // namespace

// The lines are drawn into an image that a repaint for the sweep progress
// alone shows again; everything else draws them anew.
void XYView::paintEvent(QPaintEvent *e)
{
    QFrame::paintEvent(e);
    if (dbg)
        dbg->out0("XYV P 0");
    const qreal dpr = devicePixelRatioF();
    // The cache is sized in device pixels and carries the ratio, so Draw can work in widget
    // coordinates and the image stays sharp on a scaled screen.
    const QSize px = size() * dpr;
    // Taken before Draw, which may move scaleLine to the line under the mouse. The next progress
    // repaint then finds another stamp and draws the lines once more.
    const quint64 stamp = contentStamp();
    const bool reuse = progressOnly && plotCache.size() == px && cacheStamp == stamp;
    // The flag holds for one paint. Left set, it would let a later repaint for another reason show
    // the old image.
    progressOnly = false;
    if (!reuse) {
        plotCache = QImage(px, QImage::Format_ARGB32_Premultiplied);
        plotCache.setDevicePixelRatio(dpr);
        plotCache.fill(Qt::transparent);
        QPainter ip(&plotCache);
        ip.setRenderHint(QPainter::SmoothPixmapTransform, true);
        if (dbg)
            dbg->out0("XYV P 1");
        // The bar is kept out of the cached image, where it would stay at its old length. Draw
        // still lays out progressRect, which drawProgress uses below.
        const bool shown = progressShown;
        progressShown = false;
        Draw(&ip, width(), height());
        progressShown = shown;
        cacheStamp = stamp;
    }
    QPainter p(this);
    p.drawImage(0, 0, plotCache);
    drawProgress(&p);
    if (dbg)
        dbg->out0("XYV P End");
}

void XYView::setProgress(double value)
{
    progressValue = value;
    progressShown = true;
    // A change to the lines made before the repaint arrives is still caught, since paintEvent also
    // compares the stamps.
    progressOnly = true;
    update();
}

bool XYView::event(QEvent *e)
{
    // These events can change the picture through things the stamp does not hold, such as the
    // mouse position or the font. Raising revision before the event is passed on makes the next
    // paint draw afresh.
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::Resize:
    case QEvent::Leave:
    case QEvent::Enter:
    case QEvent::FontChange:
    case QEvent::PaletteChange:
        revision++;
        break;
    default:
        break;
    }
    return QFrame::event(e);
}

quint64 XYView::contentStamp() const
{
    // Each value is folded into the running hash in turn, so the order counts as well as the
    // values. Anything new that Draw depends on has to be mixed in here or raise revision, or a
    // progress repaint shows an outdated image.
    quint64 h = 1469598103934665603ull;
    auto mix = [&h](quint64 v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    auto mixD = [&mix](double v) {
        quint64 b = 0;
        // The bit pattern is hashed, so even the smallest change of a double counts; converting to
        // an integer would lose the fraction.
        std::memcpy(&b, &v, sizeof b);
        mix(b);
    };
    mix(revision);
    mix(quint64(maxSlot) << 32 | quint32(maxGroup));
    mix(quint64(linesPerGroup) << 32 | quint32(maxLine));
    // The cast to quint32 keeps a negative second value from spreading its sign bits over the
    // first one.
    mix(quint64(scaleLine[0]) << 32 | quint32(scaleLine[1]));
    mix(quint64(groupMode) | quint64(autoScale) << 1 | quint64(groupScale) << 2
        | quint64(dispRel) << 3 | quint64(showXANES) << 4 | quint64(diff1) << 5
        | quint64(diff2) << 6 | quint64(dataReady) << 7 | quint64(e0Valid) << 8
        | quint64(markGoBack) << 9 | quint64(markMax) << 10 | quint64(markMin) << 11
        | quint64(markPeak) << 12 | quint64(curXValid) << 13);
    for (double v : {minX, maxX, e0, xFactor, relOrigin, xShift, xShiftDone, xShiftDrag, curX,
                     goBackX, unitOrigin})
        mixD(v);
    const int last = std::min(maxSlot, MaxSlots - 1);
    for (int k = 0; k <= last; k++) {
        // The count stands in for the points themselves, which keeps the stamp cheap on long
        // lines; values changed in place are covered by revision.
        mix(quint64(points[k]) << 32 | quint32(scaleGroup[k]));
        mix(quint64(lineShown[k]) | quint64(scaleSide[k]) << 1 | quint64(scaleType[k]) << 3);
        mixD(lineOffset[k]);
        // The two shifts enter as a sum, so moving a finished drag from one to the other does not
        // count as a change.
        mixD(yShiftDone[k] + yShiftDrag[k]);
    }
    mix(qHash(title) ^ qHash(leftName) << 1 ^ qHash(rightName) << 2 ^ qHash(xName) << 3);
    return h;
}

void XYView::drawProgress(QPainter *p)
{
    // progressRect is empty until Draw has laid out a plot, so nothing is painted before that.
    if (!progressShown || progressRect.isEmpty())
        return;
    // A value of 30 out of 120 fills a quarter, 50 pixels of a bar 200 wide. A total of 0 shows an
    // empty frame, and values beyond the total stop at the full width.
    const double frac = progressTotal != 0 ? progressValue / progressTotal : 0;
    p->fillRect(progressRect.x(), progressRect.y(),
                pix(progressRect.width() * std::clamp(frac, 0.0, 1.0)), progressRect.height(),
                progressFillColor);
    p->setPen(progressFrameColor);
    p->setBrush(Qt::NoBrush);
    p->drawRect(progressRect);
}

void XYView::Print(QPaintDevice *device)
{
    QPainter p(device);
    // Laid out at the widget's size in the painter's own units, not fitted to the device's page.
    Draw(&p, width(), height());
}

bool XYView::SaveImage(QString fileName, int leftLine)
{
    // The choice outlasts the call: the widget keeps leftLine as its first scale line.
    scaleLine[0] = leftLine;
    QImage img(512, 512, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        // The inner block ends the painter before the image is saved.
        QPainter p(&img);
        Draw(&p, 512, 512);
    }
    return img.save(fileName);
}

// A flat line gets a small range around its value instead of none.
void XYView::CalcLineScale(int slot, int type)
{
    // Type 0 adds 5 % on both sides: values from 2 to 12 give 1.5 to 12.5. Type 1 leaves five
    // heights below and one above, here -48 to 22, so the line takes up a seventh of the height
    // near the top. A slot without points gets 0 to 1.
    const int n = points[slot];
    if (n < 1) {
        lineLo[slot] = 0;
        lineHi[slot] = 1;
        return;
    }
    // An unknown type leaves the slot's earlier range standing.
    if (type != 0 && type != 1) {
        if (dbg)
            dbg->out0("Unknown scale type");
        return;
    }
    const std::vector<double> &ys = y[slot];
    double lo = 1e300, hi = -1e300;
    for (int i = 0; i < n; i++) {
        // NaN values are left out. If nothing else is there, lo stays above hi and the range
        // becomes 0 to 1.
        if (std::isnan(ys[i]))
            continue;
        lo = std::min(lo, ys[i]);
        hi = std::max(hi, ys[i]);
    }
    if (lo > hi) {
        lineLo[slot] = 0;
        lineHi[slot] = 1;
        return;
    }
    double d = hi - lo;
    // A flat line at 5 takes d = 0.5 and so gets 4.975 to 5.025; one at 0 takes d = 1 and gets
    // -0.05 to 0.05.
    if (!(d > 0) || !std::isfinite(d))
        d = (hi != 0 && std::isfinite(hi)) ? std::fabs(hi) * 0.1 : 1.0;
    if (type == 0) {
        lineLo[slot] = lo - 0.05 * d;
        lineHi[slot] = hi + 0.05 * d;
    } else {
        lineLo[slot] = lo - 5 * d;
        lineHi[slot] = hi + d;
    }
}

void XYView::SetYScaleOfLine(int slot)
{
    // The offset is taken from the range, not added to the points: with a range of 0 to 10 and an
    // offset of 2 the axis runs from -2 to 8, and a value of 3 stands where 5 would. cc is shared
    // by all lines, so this has to be called for a slot before its y values are converted.
    slot = std::clamp(slot, 0, MaxSlots - 1);
    if (groupScale) {
        const int g = std::clamp(scaleGroup[slot], 0, MaxSlots - 1);
        cc.SetRealY(groupLo[g] - lineOffset[slot], groupHi[g] - lineOffset[slot]);
    } else {
        cc.SetRealY(lineLo[slot] - lineOffset[slot], lineHi[slot] - lineOffset[slot]);
    }
}

double XYView::DispX(double v) const
{
    return dispRel ? DispXRel(v) : DispXAbs(v);
}

double XYView::DispXRel(double v) const
{
    // With relOrigin 2 and an active xFactor of 10, an x of 2.5 shows as 5. DispXAbs with a
    // unitOrigin of 0 shows the same x as 25.
    return (v - relOrigin) * (unitActive ? xFactor : 1);
}

double XYView::DispXAbs(double v) const
{
    return unitActive ? (v - unitOrigin) * xFactor : v;
}

// Works from back to front: ranges and margins first, then the lines, then the margins filled over
// whatever ran out of the plot, and last the markers, buttons, axes and texts. A step moved across
// the margin fill is either painted over or no longer clipped.
void XYView::Draw(QPainter *p, int W, int H)
{
    auto trace = [this](const char *m) {
        if (dbg)
            dbg->out0(m);
    };
    trace("XYV D 0");
    // Without data not even the background is filled, and progressRect keeps its last value.
    if (!dataReady) {
        trace("XYV D 1");
        return;
    }
    trace("XYV D 2");

    // With autoScale off, cc keeps its x range and the lines and groups keep their y ranges. The
    // XANES window around e0 comes before the data range, however far the points reach. Points all
    // at 7 give 6.5 to 7.5, and the start values of minX and maxX, which are the wrong way round,
    // give 0 to 1.
    if (autoScale) {
        double x0 = minX, x1 = maxX;
        if (e0Valid && showXANES) {
            x0 = e0 - 0.04;
            x1 = e0 + 0.05;
        } else if (!(x1 > x0) || !finite2(x0, x1)) {
            // No points, or all at one x: a range of 1 around them.
            if (x0 > x1 || !finite2(x0, x1))
                x0 = 0, x1 = 1;
            else
                x0 -= 0.5, x1 += 0.5;
        }
        cc.SetRealX(x0, x1);
        cc.SetDefaultRealX(x0, x1);
    }
    p->fillRect(0, 0, W, H, bgColor);

    // A negative fontScale leaves the margins at a tenth of the size; 18 doubles them, and the
    // axis font grows with them.
    const double s = fontScale >= 0 ? fontScale / 9.0 : 1.0;
    const int mx = static_cast<int>(0.1 * s * W);
    int my = static_cast<int>(0.1 * s * H);
    // The margins' texts (0.3 my high) and the buttons keep the readable
    // floor, and the buttons stay below the x-axis numbers (which end at
    // H - 0.7 my + 5).
    const double minText = dt.minTextHeight(p);
    // Solves 0.3 my >= minText for my: a readable height of 12 needs a margin of 40.
    if (minText > 0)
        my = std::max(my, static_cast<int>(std::ceil(minText / 0.3)));
    const int minBtn = dt.minButtonSize(p);
    // The mouse read-out (one row, or two with relative positions) below
    // those numbers.
    const int readRows = relAvailable ? 2 : 1;
    // The button size is worked out anew each round because the plot shrinks as the margin grows.
    // With H = 400, a button minimum of 20 and no text floor, a margin of 40 offers 28 where 31
    // are needed, and it grows to 45. A third of the height ends the search even if the texts do
    // not fit yet.
    while (my < H / 3
           && (0.7 * my < 10 + std::max((H - 2 * my) / 20, minBtn) + 1
               || (minText > 0 && 0.7 * my - 6 < readRows * minText + 1)))
        my++;
    const int pw = W - 2 * mx;
    const int ph = H - 2 * my;
    btnSize = std::max(ph / 20, minBtn);
    btnPitch = W / 8;

    QFont axisFont;
    const double afs = std::min(0.115 * mx, 0.23 * my);
    // Qt takes only point sizes above 0, so a plot without margins keeps the default font size.
    if (afs > 0)
        axisFont.setPointSizeF(afs);
    cc.SetScreenCoord(mx, my, W - mx, H - my);
    p->setPen(frameColor);
    p->drawRect(mx, my, W - 2 * mx - 1, H - 2 * my - 1);

    const int lastSlot = std::min(maxSlot, MaxSlots - 1);
    if (autoScale) {
        // Reversed limits let the first line of a group set both ends; its other lines then widen
        // them. This loop must finish before the next one, as a line may belong to a group of a
        // higher or lower number.
        for (int i = 0; i <= lastSlot; i++) {
            groupLo[i] = 1e300;
            groupHi[i] = -1e300;
        }
        for (int k = 0; k <= lastSlot; k++) {
            CalcLineScale(k, scaleType[k]);
            const int g = std::clamp(scaleGroup[k], 0, MaxSlots - 1);
            groupLo[g] = std::min(groupLo[g], lineLo[k]);
            groupHi[g] = std::max(groupHi[g], lineHi[k]);
        }
    }

    // Lines, their derivatives and the line nearest to the mouse per side.
    double nearest[2] = {1e300, 1e300};
    int nearestSlot[2] = {-1, -1};
    // Needs the x range and the screen rectangle set above, or the mouse would be converted with
    // those of the last drawing.
    const double mxr = cc.ScreenToRealX(mc.mx);
    const double mpx = mc.mx, mpy = mc.my;
    std::vector<QLine> segs;
    std::vector<QPoint> run;
    std::vector<double> d1, d2;
    for (int k = 0; k <= lastSlot; k++) {
        const int n = points[k];
        const std::vector<double> &xs = x[k];
        const std::vector<double> &ys = y[k];
        double dir = (n >= 2 && xs[0] > xs[1]) ? -1 : 1;
        // In group mode the flags repeat: with 3 lines per group, slot 7 follows flag 1. A hidden
        // line cannot become the nearest one and keeps its last cursorY.
        if (!lineShown[groupMode ? k % std::max(1, linesPerGroup) : k])
            continue;
        SetYScaleOfLine(k);
        const QColor lc = lineColor(k);
        p->setPen(QPen(lc, 1, Qt::SolidLine));

        double lo1 = 0, hi1 = 0, lo2 = 0, hi2 = 0;
        // The buffers are sized to n before their raw pointers are handed over. Each derivative is
        // later drawn to its own lo and hi, so its height says nothing on the line's y scale.
        if ((diff1 || diff2) && n > 0) {
            d1.assign(n, 0);
            d2.assign(n, 0);
            Diff2(false, ys.data(), d1.data(), d2.data(), n, diffType1, diffType2, &lo1, &hi1,
                  &lo2, &hi2, 0, n);
        }

        // Stays 0 when the mouse is outside the line's x range, so the legend then shows the first
        // point's value.
        int cursorIndex = 0;
        const int side = scaleSide[k] == 1 ? 1 : 0;
        // Each sweep is one polyline; a turning point starts the next one.
        // Points that fall on one pixel column are drawn as the column's
        // span (first, lowest, highest, last), so that a line of many more
        // points than columns costs what its columns cost.
        run.clear();
        auto flush = [&] {
            // A lone point is doubled, as a polyline needs two points to have a segment.
            if (run.size() == 1)
                run.push_back(run.front());
            if (run.size() >= 2)
                p->drawPolyline(run.data(), static_cast<int>(run.size()));
            run.clear();
        };
        // The mouse's squared pixel distance to each drawn segment.
        auto addPoint = [&](const QPoint &q) {
            if (!run.empty() && q == run.back())
                return;
            if (!run.empty()) {
                const double X1 = run.back().x(), Y1 = run.back().y();
                const double sx = q.x() - X1, sy = q.y() - Y1;
                const double len2 = sx * sx + sy * sy;
                // t is how far along the segment the point closest to the mouse lies. From (0,0)
                // to (10,0) with the mouse at (4,3), t is 0.4 and the squared distance 9. The
                // clamp keeps the closest point on the segment instead of its extension.
                double t = len2 > 0 ? ((mpx - X1) * sx + (mpy - Y1) * sy) / len2 : 0;
                t = std::clamp(t, 0.0, 1.0);
                const double fx = X1 + t * sx - mpx, fy = Y1 + t * sy - mpy;
                const double d = fx * fx + fy * fy;
                if (d < nearest[side]) {
                    nearest[side] = d;
                    nearestSlot[side] = k;
                }
            }
            run.push_back(q);
        };
        bool inColumn = false;
        int colX = 0, colLo = 0, colHi = 0, colLast = 0;
        auto closeColumn = [&] {
            if (!inColumn)
                return;
            // The span in the order that keeps the joint to the next column.
            const bool down = colLast >= run.back().y();
            addPoint(QPoint(colX, down ? colLo : colHi));
            addPoint(QPoint(colX, down ? colHi : colLo));
            addPoint(QPoint(colX, colLast));
            inColumn = false;
        };
        // Both transforms are linear: once per line, not per point.
        const double bx = cc.RealToScreenX(0), ax = cc.RealToScreenX(1) - bx;
        const double by = cc.RealToScreenY(0), ay = cc.RealToScreenY(1) - by;
        for (int l = 0; l < n; l++) {
            // For x values 1, 2, 3, 2 the last step goes against dir, so the fourth point opens a
            // new run. Equal neighbours give 0 and do not turn. The column is closed before the
            // flush, or its span would land in the next sweep.
            if (l > 0 && (xs[l] - xs[l - 1]) * dir < 0) {
                // A turning point: the next sweep starts without a joint.
                dir = -dir;
                closeColumn();
                flush();
            }
            const int X = pix(ax * xs[l] + bx), Y = pix(ay * ys[l] + by);
            // Takes the measured point just before the mouse: for x values 1, 2, 3 and a mouse at
            // 2.4 it is index 1. With several sweeps the last one that passes the mouse wins. The
            // test stands before the column shortcut, which would skip it for merged points.
            if (l + 1 < n
                && ((xs[l] < xs[l + 1] && mxr > xs[l] && mxr <= xs[l + 1])
                    || (xs[l] > xs[l + 1] && mxr < xs[l] && mxr >= xs[l + 1])))
                cursorIndex = l;
            // Further points in the same pixel column just widen its span; nothing is added to the
            // run until the column is closed.
            if (inColumn && X == colX) {
                colLo = std::min(colLo, Y);
                colHi = std::max(colHi, Y);
                colLast = Y;
                continue;
            }
            closeColumn();
            addPoint(QPoint(X, Y));
            inColumn = true;
            colX = X;
            colLo = colHi = colLast = Y;
        }
        closeColumn();
        flush();

        // The first and last derivative values are left out: 4 points give the one segment from
        // index 1 to 2. The segment added after the loop is the zero line, to the same scale.
        if (diff1 && n >= 4) {
            p->setPen(QPen(lc, 1, Qt::DashLine));
            segs.clear();
            for (int i = 0; i <= n - 4; i++)
                segs.emplace_back(pix(cc.RealToScreenX(xs[i + 1])),
                                  pix(cc.ScaledToScreenY(d1[i + 1], lo1, hi1)),
                                  pix(cc.RealToScreenX(xs[i + 2])),
                                  pix(cc.ScaledToScreenY(d1[i + 2], lo1, hi1)));
            segs.emplace_back(pix(cc.RealToScreenX(xs[0])), pix(cc.ScaledToScreenY(0, lo1, hi1)),
                              pix(cc.RealToScreenX(xs[n - 1])),
                              pix(cc.ScaledToScreenY(0, lo1, hi1)));
            p->drawLines(segs.data(), static_cast<int>(segs.size()));
        }
        // Here two values are left out at each end, so 6 points give the one segment from index 2
        // to 3.
        if (diff2 && n >= 6) {
            p->setPen(QPen(lc, 1, Qt::DashDotLine));
            segs.clear();
            for (int i = 0; i <= n - 6; i++)
                segs.emplace_back(pix(cc.RealToScreenX(xs[i + 2])),
                                  pix(cc.ScaledToScreenY(d2[i + 2], lo2, hi2)),
                                  pix(cc.RealToScreenX(xs[i + 3])),
                                  pix(cc.ScaledToScreenY(d2[i + 3], lo2, hi2)));
            segs.emplace_back(pix(cc.RealToScreenX(xs[0])), pix(cc.ScaledToScreenY(0, lo2, hi2)),
                              pix(cc.RealToScreenX(xs[n - 1])),
                              pix(cc.ScaledToScreenY(0, lo2, hi2)));
            p->drawLines(segs.data(), static_cast<int>(segs.size()));
        }
        // Kept for drawLegends, which runs later in the same drawing and shows the value at the
        // mouse.
        cursorY[k] = n > 0 ? ys[cursorIndex] : 0;
    }
    // The distances are squared, so 25 means closer than 5 pixels. Done before drawAxes, so that
    // scales and legends already follow the new line in this drawing; with no line that near the
    // earlier choice stays.
    for (int side = 0; side < 2; side++)
        if (nearestSlot[side] >= 0 && nearest[side] < 25)
            scaleLine[side] = nearestSlot[side];

    // Drawn before the margins are filled, so a drag that leaves the plot is cut off at its edge.
    // normalized() allows dragging in any direction.
    if (zoomDrag) {
        p->setPen(zoomColor);
        p->setBrush(Qt::NoBrush);
        p->drawRect(QRect(QPoint(mc.px, mc.py), QPoint(mc.mx, mc.my)).normalized());
    }

    // The margins clip what was drawn outside the plot.
    p->fillRect(0, 0, mx, H, bgColor);
    p->fillRect(W - mx, 0, mx, H, bgColor);
    p->fillRect(0, 0, W, my, bgColor);
    p->fillRect(0, H - my, W, my, bgColor);

    p->setPen(trailColor);
    for (double t : std::as_const(xTrail)) {
        const int X = pix(cc.RealToScreenX(t));
        p->drawLine(X, my, X, H - my);
    }
    if (curXValid) {
        p->setPen(curXColor);
        const int X = pix(cc.RealToScreenX(curX));
        p->drawLine(X, my, X, H - my);
    }

    // The in-plot buttons keep their places; "Disp Rel." and "XANES" are
    // drawn only when they apply.
    const int bY = H - 5;
    dt.PutSelButton(p, autoScale, tr("A. Scale"), 10, btnPitch, bY, btnSize);
    if (relAvailable)
        dt.PutSelButton(p, dispRel, tr("Disp Rel."), 10 + btnPitch, btnPitch, bY, btnSize);
    dt.PutSelButton(p, groupScale, tr("S. Scale"), 10 + 2 * btnPitch, btnPitch, bY, btnSize);
    dt.PutSelButton(p, diff1, tr("Diff1"), 10 + 3 * btnPitch, btnPitch, bY, btnSize);
    dt.PutSelButton(p, diff2, tr("Diff2"), 10 + 4 * btnPitch, btnPitch, bY, btnSize);
    if (e0Valid)
        dt.PutSelButton(p, showXANES, tr("XANES"), 10 + 5 * btnPitch, btnPitch, bY, btnSize);

    drawAxes(p, W, H, mx, my, pw);

    // Read-out of the mouse x.
    if (mc.mx > mx && mc.mx < W - mx) {
        p->setPen(cursorColor);
        p->drawLine(mc.mx, my, mc.mx, H - my);
        const double v = cc.ScreenToRealX(mc.mx);
        // The read-out stands below the x-axis numbers and the x name.
        const double labelsEnd = H - my + 5 + std::max(0.3 * my, minText);
        // Each row is a share of the margin but at least the readable height; rows is what they
        // take together and is used to keep them above the lower edge.
        const auto readH = [&](double f) { return std::max(f * my, minText); };
        const double rows = relAvailable ? std::max(0.3 * my, readH(0.27)) + readH(0.27)
                                         : readH(0.35);
        const auto readTop = [&](double f) {
            // The wanted place is f margins above the lower edge, moved down if the axis numbers
            // reach that far and up if the rows would not fit. With H = 400, my = 40 and no text
            // floor, 0.6 asks for 376, the numbers end at 377, and the read-out starts at 378.
            return std::min(std::max(H - f * my, labelsEnd + 1), H - 1 - rows);
        };
        if (relAvailable) {
            p->setPen(relReadColor);
            dt.PutText(p, QRectF(W - 1.3 * mx, readTop(0.65), 1.3 * mx, readH(0.27)), axisFont,
                       129, 1,
                       QString("Rel. : %1").arg((v - relOrigin) * (unitActive ? xFactor : 1)));
            p->setPen(Qt::black);
            const double a = unitActive ? (v - unitOrigin) * xFactor : v;
            dt.PutText(p, QRectF(W - 1.3 * mx, readTop(0.65) + std::max(0.3 * my, readH(0.27)),
                                 1.3 * mx, readH(0.27)),
                       axisFont, 129, 1, QString("Abs. : %1").arg(a));
        } else {
            p->setPen(Qt::black);
            dt.PutText(p, QRectF(W - mx, readTop(0.6), 0.9 * mx, readH(0.35)), axisFont, 129, 1,
                       QString("%1").arg(DispX(v)));
        }
    }

    p->setPen(fgColor);
    dt.PutText(p, QRectF(mx, 0.05 * my, pw, 0.3 * my), axisFont, 129, 1, title);

    // Headings and values go into one flat list, one row each, so marks that are off leave no gap.
    QStringList marks;
    if (markGoBack)
        marks << tr("Go Back Point") << QString::number(goBackX, 'g', 6);
    if (markMax)
        marks << tr("Max Point") << QString::number(maxPointX, 'g', 6)
              << QString("(%1)").arg(shortest(maxPointY));
    if (markMin)
        marks << tr("Min Point") << QString::number(minPointX, 'g', 6)
              << QString("(%1)").arg(shortest(minPointY));
    if (markPeak)
        marks << tr("Fitted") << tr("Peak Point") << QString::number(peakPointX, 'g', 6)
              << QString("(%1)").arg(shortest(peakPointY));
    if (!marks.isEmpty()) {
        p->setPen(fgColor);
        // A long list on a low plot closes up, to the readable floor.
        const int n = int(marks.size());
        double step = 0.5 * my;
        // With my = 40, H = 250 and 12 rows, a step of 20 would end at 278, beyond 249, so the
        // step shrinks to 191 / 11, about 17.4. The test for n > 1 also keeps the division from a
        // zero.
        if (n > 1 && my + (n - 1) * step + 0.45 * my > H - 1)
            step = std::max(minText, (H - 1 - 1.45 * my) / (n - 1));
        QRectF r(W - 0.9 * mx, my, 0.8 * mx, std::max(std::min(0.45 * my, step), minText));
        QFont f = axisFont;
        dt.PutTexts(p, r, 0, step, f, 129, 0, marks, -1);
    }

    // Set even while the bar is hidden, because paintEvent hides it during Draw and paints it
    // afterwards into this rectangle.
    progressRect = QRect(static_cast<int>(0.1 * pw + mx), static_cast<int>(H - my - 0.4 * ph),
                         static_cast<int>(0.8 * pw), static_cast<int>(0.2 * ph));
    drawProgress(p);
    trace("XYV D End");
}

// Each side of the plot carries one scale: a line without points shows
// none, and the second scale line is not drawn over the first's side.
void XYView::scaleLinesShown(int shown[2]) const
{
    bool taken[2] = {false, false};
    for (int side = 0; side < 2; side++) {
        // shown is indexed like scaleLine, not by the side of the plot. If both scale lines have
        // points and belong to the left, the first is shown and the second gives -1; the side a
        // scale stands on comes from scaleSide.
        const int L = std::clamp(scaleLine[side], 0, MaxSlots - 1);
        const int at = scaleSide[L] == 1 ? 1 : 0;
        shown[side] = -1;
        if (points[L] < 1 || taken[at])
            continue;
        taken[at] = true;
        shown[side] = L;
    }
}

// The ticks, scales and axis names change only with the scale: drawn into
// a layer that is reused while nothing they show changes; the legends,
// which follow the mouse, are drawn every time.
void XYView::drawAxes(QPainter *p, int W, int H, int mx, int my, int pw)
{
    int shown[2];
    scaleLinesShown(shown);
    // The layer has the size and pixel ratio of plotCache, so a printer or image file gets its
    // scales drawn directly at its own resolution.
    if (p->device() != &plotCache) {
        drawScales(p, W, H, mx, my, shown);
        drawLegends(p, mx, my, pw);
        return;
    }
    QByteArray key;
    {
        QDataStream ks(&key, QIODevice::WriteOnly);
        // The key has to hold whatever drawScales takes its picture from; an input added there and
        // not here would leave an old layer on screen.
        ks << W << H << mx << my << cc.rx0 << cc.rx1 << DispX(cc.rx0) << DispX(cc.rx1) << xName
           << xUnit << leftName << rightName << plotCache.devicePixelRatio() << QFont().key();
        for (int side = 0; side < 2; side++) {
            ks << shown[side];
            if (shown[side] < 0)
                continue;
            const int L = std::clamp(scaleLine[side], 0, MaxSlots - 1);
            // Puts the line's y range into cc so that ry0 and ry1 below are this line's and not
            // those of the line drawn last.
            SetYScaleOfLine(L);
            ks << L << cc.ry0 << cc.ry1 << lineColor(L).rgba() << scaleSide[L]
               << scaleCaption(L, scaleSide[L]);
        }
    }
    if (key != axesKey || axesLayer.size() != plotCache.size()) {
        axesLayer = QImage(plotCache.size(), QImage::Format_ARGB32_Premultiplied);
        axesLayer.setDevicePixelRatio(plotCache.devicePixelRatio());
        axesLayer.fill(Qt::transparent);
        QPainter ap(&axesLayer);
        // drawScales also refills axisLabels. When the layer is reused the list stays as it is and
        // still matches the picture.
        drawScales(&ap, W, H, mx, my, shown);
        axesKey = key;
        ++axesLayersDrawn;
    }
    p->drawImage(0, 0, axesLayer);
    drawLegends(p, mx, my, pw);
}

// A scale's caption is the name of the line whose numbers it carries.
QString XYView::scaleCaption(int slot, int side) const
{
    // A name of nothing but blanks counts as none, and the general name of the side stands in.
    const QString name = lineName[std::clamp(slot, 0, MaxSlots - 1)].trimmed();
    if (!name.isEmpty())
        return name;
    return side == 1 ? rightName : leftName;
}

// Ticks as many as their numbers leave room for: the x numbers side by
// side, the y numbers one above the other, none over a caption.
void XYView::drawScales(QPainter *p, int W, int H, int mx, int my, const int shown[2])
{
    QFont f;
    axisLabels.clear();
    const double labelH = 0.3 * my;
    constexpr double Gap = 4;

    // The x axis counts in what it shows (relative or in the unit).
    const double d0 = DispX(0), d1 = DispX(1) - d0;
    // DispX is a straight line, so two values give its start and slope, and realOf turns it round.
    // With a unit factor of 10 and an origin of 2, d0 is -20 and d1 is 10, so a tick at 5 lies at
    // x = 2.5. A slope of 0 cannot be turned round, and the axis then counts in plain x.
    const bool linear = std::isfinite(d1) && d1 != 0;
    const double lo = linear ? DispX(cc.rx0) : cc.rx0, hi = linear ? DispX(cc.rx1) : cc.rx1;
    const auto realOf = [&](double d) { return linear ? (d - d0) / d1 : d; };
    const auto xBox = [&](double X, const QString &t) {
        return dt.fittedBox(p, QRectF(X - 40, H - my + 5, 80, labelH), 132, t);
    };
    // Pixels per displayed unit: 200 pixels per unit of x with a slope of 10 make 20.
    const double ppu = std::fabs(cc.RealToScreenDX(1) / (linear ? d1 : 1));
    const AxisTicks xt = AxisTicks::choose(
        lo, hi, ppu,
        [&](double v, double step) { return xBox(0, AxisTicks::text(v, step)).width(); }, Gap);
    const int xr = pix(cc.RealToScreenX(cc.rx1));
    const QString xCaption = QString("%1[%2]").arg(xName, xUnit);
    const QRectF xCapRect(xr, H - my + 5, static_cast<int>(0.9 * (W - xr)), labelH);
    // Measured before the ticks are drawn, since their numbers have to give way to it.
    const QRectF xCapBox = dt.fittedBox(p, xCapRect, 130, xCaption);
    p->setPen(Qt::black);
    for (double v : xt.values) {
        const int X = pix(cc.RealToScreenX(realOf(v)));
        p->drawLine(X, my, X, H - my);
        const QString t = AxisTicks::text(v, xt.step);
        const QRectF box = xBox(X, t);
        // The grid line is already drawn and stays; just the number is dropped when it would touch
        // the caption or start left of the image. axisLabels therefore lists what can be read, not
        // each tick.
        if (box.intersects(xCapBox) || box.left() < 0)
            continue;
        dt.PutText(p, QRectF(X - 40, H - my + 5, 80, labelH), f, 132, 1, t);
        axisLabels << AxisLabel{box, t, AxisLabel::Tick};
    }
    dt.PutText(p, xCapRect, f, 130, 1, xCaption);
    axisLabels << AxisLabel{xCapBox, xCaption, AxisLabel::Caption};

    for (int side = 0; side < 2; side++) {
        const int L = std::clamp(scaleLine[side], 0, MaxSlots - 1);
        if (shown[side] < 0)
            continue;
        // The tick positions and the range below are read from cc, so this line's y range has to
        // be in place first.
        SetYScaleOfLine(L);
        const bool right = scaleSide[L] == 1;
        const QString caption = scaleCaption(L, scaleSide[L]);
        const double top = cc.RealToScreenY(cc.ry1);
        const QRectF capRect = right ? QRectF(W - 0.95 * mx, top - 0.35 * my, 0.9 * mx, labelH)
                                     : QRectF(0.1 * mx, top - 0.35 * my, 0.9 * mx, labelH);
        const int capAlign = right ? 129 : 130;
        const QRectF capBox = dt.fittedBox(p, capRect, capAlign, caption);
        const AxisTicks yt = AxisTicks::choose(
            cc.ry0, cc.ry1, std::fabs(cc.RealToScreenDY(1)),
            [&](double, double) { return labelH; }, Gap / 2, 8);
        p->setPen(QPen(lineColor(L), 1));
        for (double t : yt.values) {
            const int Y = pix(cc.RealToScreenY(t));
            const QString label = AxisTicks::text(t, yt.step);
            const QRectF r = right ? QRectF(W - 0.9 * mx, Y - 0.15 * my, 0.85 * mx, labelH)
                                   : QRectF(0.05 * mx, Y - 0.15 * my, 0.9 * mx, labelH);
            const int align = right ? 129 : 130;
            if (right)
                p->drawLine(W - mx, Y, W - mx - 3, Y);
            else
                p->drawLine(mx, Y, mx + 3, Y);
            const QRectF box = dt.fittedBox(p, r, align, label);
            // As on the x axis, the tick mark stays and the number gives way to the caption.
            if (box.intersects(capBox))
                continue;
            dt.PutText(p, r, f, align, 1, label);
            axisLabels << AxisLabel{box, label, AxisLabel::Tick};
        }
        dt.PutText(p, capRect, f, capAlign, 1, caption);
        axisLabels << AxisLabel{capBox, caption, AxisLabel::Caption};
    }
}

void XYView::drawLegends(QPainter *p, int mx, int my, int pw)
{
    QFont f;
    QString legend[2][2];
    QColor legendColor[2];
    for (int side = 0; side < 2; side++) {
        const int L = std::clamp(scaleLine[side], 0, MaxSlots - 1);
        // The legends follow scaleLine, not the scales shown, so a second line on the same side
        // still has its name and value here. A line without points leaves its texts empty, and
        // they take no part in the size below.
        if (points[L] > 0) {
            legend[side][0] = QString("%1: %2").arg(L).arg(lineName[L]);
            legend[side][1] = QString("%1").arg(shortest(cursorY[L]));
            legendColor[side] = lineColor(L);
        }
    }
    // One point size for the four legend texts.
    QRectF boxes[2][2];
    double size = 1e300;
    for (int i = 0; i < 2; i++) {
        // The width is split into fifths, and name and value of the two lines take the first four:
        // with pw = 500 they start at 0, 100, 200 and 300 from the left end.
        boxes[i][0] = QRectF(1.2 * mx + 2 * i * pw / 5.0, 0.5 * my, pw / 5.0, 0.4 * my);
        boxes[i][1] = QRectF(1.2 * mx + (2 * i + 1) * pw / 5.0, 0.5 * my, pw / 5.0, 0.4 * my);
        for (int j = 0; j < 2; j++)
            if (!legend[i][j].isEmpty())
                size = std::min(size, dt.FitSize(p, boxes[i][j], f, 130, legend[i][j]));
    }
    QFont lf;
    // The smallest fitting size serves all texts, so fits of 11, 9 and 14 give 9. With no text at
    // all size is still 1e300, and the clamp brings it into the range of an int before the cast.
    lf.setPointSize(static_cast<int>(std::clamp(size, 1.0, 1000.0)));
    for (int i = 0; i < 2; i++) {
        p->setPen(legendColor[i]);
        for (int j = 0; j < 2; j++)
            dt.PutText(p, boxes[i][j], lf, 130, 0, legend[i][j]);
    }
}
