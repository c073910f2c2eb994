#include "views/TYView.h"

#include "core/Constants.h"
#include "views/CColors.h"
#include "views/ColumnReducer.h"

#include <QMouseEvent>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <climits>
#include <cmath>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

TYView::TYView(QWidget *parent)
    : QFrame(parent)
    , values(size_t(MaxLines) * RingSize, 0.0)
    , times(RingSize, 0)
{
    setupUi(this);
    setMouseTracking(true);
    cc.SetRealCoord(0, 0, 1, 1);
    palette = new CColors(MaxLines);
    for (int i = 0; i < MaxLines; i++)
        lineName << QString();
    SetParent(parent);
}

TYView::~TYView()
{
    delete palette;
}

// Each link is made once, and only to a receiver that has the slot.
void TYView::SetParent(QObject *p)
{
    parentLink = p;
    if (!p)
        return;
    const QMetaObject *mo = p->metaObject();
    if (mo->indexOfSlot("TYVUpScale()") >= 0)
        connect(this, SIGNAL(UpScale()), p, SLOT(TYVUpScale()), Qt::UniqueConnection);
    if (mo->indexOfSlot("TYVDownScale()") >= 0)
        connect(this, SIGNAL(DownScale()), p, SLOT(TYVDownScale()), Qt::UniqueConnection);
    if (mo->indexOfSlot("dbgout0(QString)") >= 0)
        connect(this, SIGNAL(dbgout0(QString)), p, SLOT(dbgout0(QString)), Qt::UniqueConnection);
}

void TYView::SetLines(int n)
{
    delete palette;
    nLines = std::clamp(n, 0, int(MaxLines));
    palette = new CColors(nLines);
}

void TYView::SetLName(int i, const QString &name)
{
    if (i >= 0 && i < lineName.size())
        lineName[i] = name;
}

void TYView::ClearData()
{
    std::fill(values.begin(), values.end(), 0.0);
    std::fill(times.begin(), times.end(), 0);
    writeIndex = 0;
    sampleCount = 0;
}

int TYView::NewPoint(int time, const double *v, int n)
{
    const int w = writeIndex;
    times[size_t(w)] = time;
    for (int i = 0; i < std::min(n, int(MaxLines)); i++)
        value(i, w) = v[i];
    writeIndex = w + 1 < RingSize ? w + 1 : 0;
    if (sampleCount < RingSize)
        sampleCount++;
    return sampleCount;
}

int TYView::windowMs() const
{
    return 6000 * TimeScales[std::clamp(monScale, 0, TimeScaleCount - 1)].secPerDiv;
}

int TYView::newestSlot() const
{
    return slotBefore(writeIndex);
}

double TYView::TimeLabel(int timeShift, double t, double xEnd, int monScale)
{
    const TimeScale &ts = TimeScales[std::clamp(monScale, 0, TimeScaleCount - 1)];
    const double msPerDiv = 1000.0 * ts.secPerDiv;
    return timeShift / msPerDiv * ts.divValue + int((xEnd - t) / msPerDiv * ts.divValue);
}

double TYView::shown(double v) const
{
    return logScale ? std::log10(std::abs(v)) : v;
}

void TYView::CalcScales()
{
    const int T = times[size_t(newestSlot())];
    const int wms = windowMs();
    // The samples that count, the same for every line: runs of slots
    // [first, first + count), each apart in the ring.
    std::vector<std::pair<int, int>> counted;
    {
        int s = newestSlot();
        bool in = false;
        for (int k = 0; k < sampleCount; k++, s = slotBefore(s)) {
            const int age = T - times[size_t(s)];
            if (age >= wms + timeShift)
                break;
            const bool was = in;
            in = age > timeShift;
            if (!in)
                continue;
            if (was && s != RingSize - 1) {
                counted.back().first = s;
                counted.back().second++;
            } else {
                counted.push_back({s, 1});
            }
        }
    }
    for (int i = 0; i < nLines; i++) {
        double hi = -1e300, lo = 1e300;
        for (const auto &[first, count] : counted) {
            const double *v = &values[size_t(i) * RingSize + size_t(first)];
            if (logScale) {
                for (int j = 0; j < count; j++) {
                    const double x = shown(v[j]);
                    hi = std::max(hi, x);
                    lo = std::min(lo, x);
                }
            } else {
                // Four at a time: the same extremes, the work spread.
                double h0 = hi, h1 = hi, h2 = hi, h3 = hi, l0 = lo, l1 = lo, l2 = lo, l3 = lo;
                int j = 0;
                for (; j + 4 <= count; j += 4) {
                    h0 = std::max(h0, v[j]);
                    h1 = std::max(h1, v[j + 1]);
                    h2 = std::max(h2, v[j + 2]);
                    h3 = std::max(h3, v[j + 3]);
                    l0 = std::min(l0, v[j]);
                    l1 = std::min(l1, v[j + 1]);
                    l2 = std::min(l2, v[j + 2]);
                    l3 = std::min(l3, v[j + 3]);
                }
                for (; j < count; j++) {
                    h0 = std::max(h0, v[j]);
                    l0 = std::min(l0, v[j]);
                }
                hi = std::max(std::max(h0, h1), std::max(h2, h3));
                lo = std::min(std::min(l0, l1), std::min(l2, l3));
            }
        }
        const double margin = hi == lo ? 0.05 : 0.05 * (hi - lo);
        lineMax[i] = hi + margin;
        lineMin[i] = lo - margin;
    }
}

void TYView::setLineRange(int i)
{
    const double shift = autoScale ? 0 : yShift[i];
    cc.SetRealY(lineMin[i] - shift, lineMax[i] - shift);
}

double TYView::plotTop() const
{
    const int rows = (nLines - 1) / 3 + 1;
    return (rows + 0.1) * 0.05 * height();
}

void TYView::paintEvent(QPaintEvent *)
{
    QElapsedTimer t;
    t.start();
    QPainter p(this);
    Draw(&p);
    lastPaintNs = t.nsecsElapsed();
    sincePaint.start();
}

void TYView::newSamplesShown()
{
    const qint64 wait = 9 * lastPaintNs / 1000000;
    if (!sincePaint.isValid() || sincePaint.elapsed() >= wait) {
        update();
        return;
    }
    if (!repaintLater) {
        repaintLater = new QTimer(this);
        repaintLater->setSingleShot(true);
        connect(repaintLater, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    }
    if (!repaintLater->isActive())
        repaintLater->start(int(wait - sincePaint.elapsed()));
}

void TYView::Print(QPaintDevice *d)
{
    QPainter p(d);
    Draw(&p);
}

namespace {

// y[k] for the values v[0], v[-1], ... v[1 - n] as the view shows them
// (sy1 - (value - ry0) * ky); whether all of them are numbers.
bool screenY(const double *v, int n, bool log, double sy1, double ry0, double ky, double *y)
{
    bool finite = true;
    if (log) {
        for (int k = 0; k < n; k++) {
            y[k] = sy1 - (std::log10(std::abs(v[-k])) - ry0) * ky;
            finite &= std::isfinite(y[k]);
        }
    } else {
        for (int k = 0; k < n; k++) {
            const double yk = sy1 - (v[-k] - ry0) * ky;
            y[k] = yk;
            finite &= std::isfinite(yk);
        }
    }
    return finite;
}

// As ColumnReducer::reduceColumn for the points (x[k], y[k]), k in
// [k0, k1), y[k] = sy1 - (v[-k] - ry0) * ky, the y worked out on the way:
// the points into out, their number returned; -1 if a y is not a finite
// number.
int reduceColumnOf(const double *x, const double *v, int k0, int k1, double sy1, double ry0,
                   double ky, QPointF *out)
{
    auto yAt = [=](int k) { return sy1 - (v[-k] - ry0) * ky; };
    // The extremes first: y goes with the value, up or down, so the
    // lowest and highest y are those of the lowest and highest value,
    // found as the values lie in memory. Then where each is first met.
    const double *u = v - (k1 - 1);
    const int n = k1 - k0;
    double vlo = u[0], vhi = u[0];
    bool nan = false;
    int j = 0;
#ifdef __SSE2__
    // Four at a time, two in a register.
    __m128d lo0 = _mm_set1_pd(vlo), lo1 = lo0, hi0 = lo0, hi1 = lo0, un = _mm_setzero_pd();
    for (; j + 4 <= n; j += 4) {
        const __m128d a = _mm_loadu_pd(u + j), b = _mm_loadu_pd(u + j + 2);
        lo0 = _mm_min_pd(lo0, a);
        lo1 = _mm_min_pd(lo1, b);
        hi0 = _mm_max_pd(hi0, a);
        hi1 = _mm_max_pd(hi1, b);
        un = _mm_or_pd(un, _mm_or_pd(_mm_cmpunord_pd(a, a), _mm_cmpunord_pd(b, b)));
    }
    double l[2], h[2];
    _mm_storeu_pd(l, _mm_min_pd(lo0, lo1));
    _mm_storeu_pd(h, _mm_max_pd(hi0, hi1));
    vlo = std::min(l[0], l[1]);
    vhi = std::max(h[0], h[1]);
    nan = _mm_movemask_pd(un) != 0;
#endif
    for (; j < n; j++) {
        vlo = std::min(vlo, u[j]);
        vhi = std::max(vhi, u[j]);
        nan |= std::isnan(u[j]);
    }
    const double ya = sy1 - (vlo - ry0) * ky, yb = sy1 - (vhi - ry0) * ky;
    const double lo = std::min(ya, yb), hi = std::max(ya, yb);
    if (nan || std::isnan(u[0]) || !std::isfinite(lo) || !std::isfinite(hi))
        return -1;
    int loAt = -1, hiAt = -1, k = k0;
    auto look = [&](int m) {
        const double y = yAt(m);
        if (loAt < 0 && y == lo)
            loAt = m;
        if (hiAt < 0 && y == hi)
            hiAt = m;
    };
#ifdef __SSE2__
    // Only a value above tHi can have the y of the highest value, only one
    // below tLo that of the lowest (y goes with the value); else all are
    // looked at.
    const double tHi = vhi - std::max(std::abs(vhi) * 1e-9, 1e-300);
    const double tLo = vlo + std::max(std::abs(vlo) * 1e-9, 1e-300);
    const bool cut = tHi < vhi && tLo > vlo && sy1 - (tHi - ry0) * ky != yb
        && sy1 - (tLo - ry0) * ky != ya;
    const __m128d hiT = _mm_set1_pd(cut ? tHi : -HUGE_VAL), loT = _mm_set1_pd(cut ? tLo : HUGE_VAL);
    for (; k + 2 <= k1; k += 2) {
        const __m128d a = _mm_loadu_pd(v - k - 1);
        if (_mm_movemask_pd(_mm_or_pd(_mm_cmpgt_pd(a, hiT), _mm_cmplt_pd(a, loT))) == 0)
            continue;
        look(k);
        look(k + 1);
        if (loAt >= 0 && hiAt >= 0)
            break;
    }
#endif
    for (; (loAt < 0 || hiAt < 0) && k < k1; k++)
        look(k);
    const bool loFirst = loAt <= hiAt;
    const int at[4] = {k0, loFirst ? loAt : hiAt, loFirst ? hiAt : loAt, k1 - 1};
    int prev = -1, count = 0;
    for (int m = 0; m < 4; m++) {
        if (at[m] == prev)
            continue;
        out[count++] = QPointF(x[at[m]], yAt(at[m]));
        prev = at[m];
    }
    return count;
}

} // namespace

void TYView::Draw(QPainter *p)
{
    if (!drawOn)
        return;
    const double W = width(), H = height();
    const int wms = windowMs();
    const TimeScale &ts = TimeScales[std::clamp(monScale, 0, TimeScaleCount - 1)];
    const double msPerDiv = 1000.0 * ts.secPerDiv;
    if (autoScale)
        cc.SetRealCoord(-wms, 0, 0, 1);
    p->fillRect(QRectF(0, 0, W, H), bgColor);

    const int rows = nLines > 0 ? (nLines - 1) / 3 + 1 : 1;
    // The texts keep the readable floor: the legend rows (0.81 of the top
    // margin a row) and, below the plot, a row of time labels and then
    // the buttons, which never cover those labels.
    const double minText = dt.minTextHeight(p);
    const int minBtn = dt.minButtonSize(p);
    const double top = std::max((rows + 0.1) * 0.05 * H, minText * rows / 0.81);
    const double labelH = std::max(0.04 * H, minText);
    const int btnWanted = std::max(int(0.08 * H), minBtn);
    const double left = 0.12 * W, right = 0.97 * W;
    double bottom = 0.9 * H;
    for (;;) {
        const int bs = std::max(std::min(btnWanted, int(bottom - top) / 20), minBtn);
        if (bottom + 0.005 * H + labelH + 1 <= H - 5 - bs || bottom - top < H / 3)
            break;
        bottom -= 1;
    }
    const double pw = right - left, ph = bottom - top;
    cc.SetScreenCoord(left, top, right, bottom);
    buttonSize = std::max(std::min(int(0.08 * H), int(ph) / 20), minBtn);
    buttonPitch = width() / 8;
    if (autoScale)
        CalcScales();

    const int T = times[size_t(newestSlot())];
    // 6: the lines, newest sample first, only inside the window. Each run
    // of drawable segments is one polyline; where many samples fall on one
    // pixel column only the first, lowest, highest and last of them are
    // kept, which draws the same picture at a cost that does not grow with
    // the samples in the window.
    // On a raster device the pixels a line's stroke covers are worked out
    // per column and only those no later line covers are filled: the same
    // picture, without stroking lines that fill the plot's height in every
    // column one over the other.
    const QTransform dtf = p->deviceTransform();
    const bool asSpans = p->paintEngine() && p->paintEngine()->type() == QPaintEngine::Raster
        && !p->testRenderHint(QPainter::Antialiasing) && dtf.type() <= QTransform::TxTranslate
        && dtf.dx() == std::round(dtf.dx()) && dtf.dy() == std::round(dtf.dy());
    const int devX = asSpans ? int(dtf.dx()) : 0, devY = asSpans ? int(dtf.dy()) : 0;
    const double penWidth = 2;
    QVector<QPointF> run;
    auto flush = [&]() {
        if (run.size() > 1) {
            if (asSpans)
                strokes.addPolyline(run.constData(), int(run.size()), penWidth);
            else
                p->drawPolyline(run.constData(), int(run.size()));
        }
        run.clear();
    };
    // The samples inside the window, newest first, and their screen x:
    // the same for every line.
    windowX.clear();
    {
        // As cc.RealToScreenX, with the scale worked out once.
        const double kx = (cc.sx1 - cc.sx0) / (cc.rx1 - cc.rx0);
        int s = newestSlot();
        for (int k = 0; k < sampleCount; k++, s = slotBefore(s)) {
            if (k > 0 && T - times[size_t(s)] > wms + timeShift)
                break;
            windowX.push_back(kx * (double(times[size_t(s)] + timeShift - T) - cc.rx0) + cc.sx0);
        }
    }
    const int inWindow = int(windowX.size());
    // Per sample: its pixel column, and whether the segment to the next
    // older one is inside the window.
    windowCol.resize(size_t(inWindow));
    segmentIn.assign(size_t(inWindow), 0);
    columnStart.clear();
    bool allIn = true;
    {
        int s = newestSlot();
        for (int k = 0; k < inWindow; k++, s = slotBefore(s)) {
            windowCol[size_t(k)] = ColumnReducer::column(windowX[size_t(k)]);
            if (k == 0 || windowCol[size_t(k)] != windowCol[size_t(k - 1)])
                columnStart.push_back(k);
            if (k + 1 < inWindow) {
                segmentIn[size_t(k)] = T - times[size_t(slotBefore(s))] > timeShift;
                allIn = allIn && segmentIn[size_t(k)];
            }
        }
        columnStart.push_back(inWindow);
    }
    windowY.resize(size_t(inWindow));
    for (int i = 0; i < nLines; i++) {
        setLineRange(i);
        if (asSpans)
            strokes.reset(-devX, p->device()->width() - devX, -devY, p->device()->height() - devY);
        else
            p->setPen(QPen(palette->colors.value(i), penWidth));
        // As cc.RealToScreenY, with the scale worked out once.
        const double sy1 = cc.sy1, ry0 = cc.ry0, ky = (cc.sy1 - cc.sy0) / (cc.ry1 - cc.ry0);
        // The screen y of the samples newest first: down from the newest
        // slot, then down from the ring's end.
        const double *v = &values[size_t(i) * RingSize];
        const int newest = newestSlot();
        const int firstPart = std::min(inWindow, newest + 1);
        const double *x = windowX.data(), *y = windowY.data();
        bool done = false;
        if (allIn && !logScale && inWindow > 1) {
            // The whole window as one run, each column's y worked out as
            // it is reduced, the oldest column first as the values lie in
            // memory; unless a y is no number.
            const int groups = int(columnStart.size()) - 1;
            columnPts.resize(size_t(groups) * 4);
            columnN.resize(size_t(groups));
            done = true;
            for (int g = groups - 1; done && g >= 0; g--) {
                const int k0 = columnStart[size_t(g)], k1 = columnStart[size_t(g) + 1];
                QPointF *out = columnPts.data() + size_t(g) * 4;
                int n;
                if (k1 <= firstPart) {
                    n = reduceColumnOf(x, v + newest, k0, k1, sy1, ry0, ky, out);
                } else if (k0 >= firstPart) {
                    n = reduceColumnOf(x, v + RingSize - 1 + firstPart, k0, k1, sy1, ry0, ky, out);
                } else {
                    // The column over the ring's end.
                    double *yk = windowY.data() + k0;
                    // Both parts are filled in, finite or not.
                    const bool newer = screenY(v + newest - k0, firstPart - k0, false, sy1, ry0, ky, yk);
                    const bool older = screenY(v + RingSize - 1, k1 - firstPart, false, sy1, ry0, ky,
                                               yk + (firstPart - k0));
                    const bool finite = newer && older;
                    QVector<QPointF> pts;
                    if (finite)
                        ColumnReducer::reduceColumn(x + k0, yk, k1 - k0, pts);
                    n = finite ? int(pts.size()) : -1;
                    std::copy(pts.begin(), pts.end(), out);
                }
                columnN[size_t(g)] = n;
                done = n >= 0;
            }
            for (int g = 0; done && g < groups; g++)
                for (int m = 0; m < columnN[size_t(g)]; m++)
                    run << columnPts[size_t(g) * 4 + size_t(m)];
            if (done)
                flush();
            run.clear();
        }
        // Else the screen y of the samples newest first: down from the
        // newest slot, then down from the ring's end; and runs between
        // the samples that cannot be drawn.
        bool finite = done;
        if (!done) {
            const bool newer = screenY(v + newest, firstPart, logScale, sy1, ry0, ky, windowY.data());
            const bool older = screenY(v + RingSize - 1, inWindow - firstPart, logScale, sy1, ry0, ky,
                                       windowY.data() + firstPart);
            finite = newer && older;
        }
        if (!done && allIn && finite) {
            for (size_t g = 0; inWindow > 1 && g + 1 < columnStart.size(); g++)
                ColumnReducer::reduceColumn(x + columnStart[g], y + columnStart[g],
                                            columnStart[g + 1] - columnStart[g], run);
            flush();
            done = true;
        }
        auto drawn = [&](int k) {
            return segmentIn[size_t(k)] && std::isfinite(y[k]) && std::isfinite(y[k + 1]);
        };
        if (!done) {
            // Each run of drawn segments, its points reduced column by column.
            for (int k = 0; k + 1 < inWindow; k++) {
                if (!drawn(k))
                    continue;
                int e = k + 1;
                while (e + 1 < inWindow && drawn(e))
                    e++;
                for (int g = k; g <= e;) {
                    int g1 = g + 1;
                    while (g1 <= e && windowCol[size_t(g1)] == windowCol[size_t(g)])
                        g1++;
                    ColumnReducer::reduceColumn(x + g, y + g, g1 - g, run);
                    g = g1;
                }
                flush();
                k = e;
            }
        }
        if (asSpans)
            lineSpans[i] = strokes.spans();
    }
    if (asSpans)
        drawSpans(p);
    // 7
    if (zoomBox) {
        p->setPen(zoomBoxColor);
        p->drawRect(QRect(QPoint(mouse.px, mouse.py), QPoint(mouse.mx, mouse.my)).normalized());
    }
    // 8: the margins cut off what lies outside the plot.
    p->fillRect(QRectF(0, 0, W, top), bgColor);
    p->fillRect(QRectF(0, bottom, W, H - bottom), bgColor);
    p->fillRect(QRectF(0, top, left, ph), bgColor);
    p->fillRect(QRectF(right, top, W - right, ph), bgColor);
    p->setPen(QPen(Qt::black, 1));
    p->drawRect(QRectF(left, top, pw, ph));

    // 9: the time grid and its labels, counting back from the right end.
    p->setPen(QPen(axisColor, 1));
    double first = cc.rx0, step = msPerDiv;
    if (!autoScale)
        cc.CalcScaleStep(10, cc.rx0, cc.rx1, first, step);
    const double xEnd = std::max(cc.rx0, cc.rx1);
    for (double t = first; step > 0 && t <= xEnd + 1e-9; t += step) {
        const double x = cc.RealToScreenX(t);
        p->drawLine(QPointF(x, top), QPointF(x, bottom));
        const double label = TimeLabel(timeShift, t, xEnd, monScale);
        const QRectF box(x - pw / 12, bottom + 0.005 * H, pw / 6, labelH);
        dt.PutText(p, box, QFont(), Qt::AlignCenter, 1,
                   QString::number(label, 'g', QLocale::FloatingPointShortest));
    }
    // 10
    dt.PutText(p, QRectF(W - ph / 10,
                         std::min(std::max(0.95 * H, bottom + 0.005 * H + labelH), H - labelH),
                         0.027 * W, labelH),
               QFont(),
               Qt::AlignLeft | Qt::AlignVCenter, 1, ts.unit);

    // 11: the legend at the time under the cursor, and the active line.
    const double tc = T + cc.ScreenToRealX(mouse.mx) - timeShift;
    const double cellW = pw / std::max(1, std::min(nLines, 3));
    const double cellH = 0.9 * top / rows;
    double nearest = 1e300;
    activeLine = 0;
    // The sample nearest the cursor's time: the same for every line.
    int best = newestSlot();
    {
        double bestD = std::abs(times[size_t(best)] - tc);
        int s = best;
        for (int k = 0; k + 1 < sampleCount; k++) {
            s = slotBefore(s);
            if (T - times[size_t(s)] > wms + timeShift)
                break;
            const double d = std::abs(times[size_t(s)] - tc);
            if (d < bestD) {
                bestD = d;
                best = s;
            }
        }
    }
    for (int i = 0; i < nLines; i++) {
        setLineRange(i);
        const QString text = sampleCount > 0
            ? lineName.value(i) + " : " + QString::number(value(i, best), 'g', 6)
            : lineName.value(i) + " : ";
        p->setPen(palette->colors.value(i));
        const QRectF cell(left + pw / 120 + (i % 3) * cellW, (i / 3 + 0.05) * cellH, 0.9 * cellW,
                          0.9 * cellH);
        dt.PutText(p, cell, QFont(), Qt::AlignLeft | Qt::AlignVCenter, 1, text);
        if (sampleCount > 0) {
            const double d = std::abs(cc.RealToScreenY(shown(value(i, best))) - mouse.my);
            if (d < nearest) {
                nearest = d;
                activeLine = i;
            }
        }
    }

    // 12: the y scales.
    p->setPen(QPen(axisColor, 1));
    const double a = ph / 10;
    if (!logScale) {
        cc.SetRealY(0, 1);
        for (int k = 0; k <= 10; k++) {
            const double y = cc.RealToScreenY(k / 10.0);
            p->drawLine(QPointF(left, y), QPointF(right, y));
        }
        if (nLines > 3) {
            DrawYScale(p, activeLine, false, left, a);
        } else {
            for (int i = 0; i < nLines; i++)
                DrawYScale(p, i, true, left, a);
        }
        if (nLines > 0) {
            p->setPen(palette->colors.value(activeLine));
            dt.PutText(p, QRectF(0.012 * W, 0.1 * top, 0.096 * W, 0.8 * top), QFont(),
                       Qt::AlignCenter, 1, lineName.value(activeLine));
        }
    } else if (nLines > 0) {
        const double lo = lineMin[activeLine], hi = lineMax[activeLine];
        setLineRange(activeLine);
        QList<double> ticks;
        for (double mstep = 1; ticks.isEmpty() && mstep > 1e-5; mstep /= 10) {
            if (!(std::isfinite(lo) && std::isfinite(hi)) || hi - lo > 600)
                break;
            for (double e = std::ceil(hi); e >= std::floor(lo); e -= 1)
                for (double m = 10; m >= 1 - 1e-12; m -= mstep) {
                    const double t = std::log10(m) + e;
                    if (t >= lo && t <= hi)
                        ticks << t;
                }
        }
        double lastBottom = -1e300;
        for (double t : std::as_const(ticks)) {
            const double y = cc.RealToScreenY(t);
            p->setPen(QPen(axisColor, 1));
            p->drawLine(QPointF(left, y), QPointF(right, y));
            p->drawLine(QPointF(0.9 * left, y), QPointF(left, y));
            const double bh = std::max(a, minText);
            const QRectF box(0.012 * W, y - bh / 2, 0.09 * W, bh);
            if (box.top() > lastBottom || lastBottom == -1e300) {
                const int ex = int(std::floor(t + 1e-12));
                const QString label = QString::asprintf("%3.1fx10^%d", std::pow(10, t - ex), ex);
                dt.PutText(p, box, QFont(), Qt::AlignRight | Qt::AlignVCenter, 1, label);
                lastBottom = box.bottom();
            }
        }
    }
    // 13
    const int bY = height() - 5;
    dt.PutSelButton(p, autoScale, tr("A. Scale"), 10, buttonPitch, bY, buttonSize);
    dt.PutSelButton(p, logScale, tr("L. Scale"), buttonPitch + 10, buttonPitch, bY, buttonSize);
    // 14
    if (mouse.mx > left && mouse.mx < right) {
        p->setPen(cursorColor);
        p->drawLine(QPointF(mouse.mx, top), QPointF(mouse.mx, bottom));
    }
}

void TYView::drawSpans(QPainter *p)
{
    size_t at[MaxLines] = {};
    for (int i = 0; i < nLines; i++)
        shownSpans[i].clear();
    // Per column, from the last line down: what the lines above leave.
    std::vector<std::pair<int, int>> covered;
    for (;;) {
        int c = INT_MAX;
        for (int i = 0; i < nLines; i++)
            if (at[i] < lineSpans[i].size())
                c = std::min(c, lineSpans[i][at[i]].col);
        if (c == INT_MAX)
            break;
        covered.clear();
        for (int i = nLines - 1; i >= 0; i--) {
            const std::vector<StrokeSpans::Span> &spans = lineSpans[i];
            for (size_t &k = at[i]; k < spans.size() && spans[k].col == c; k++) {
                const int top = spans[k].top, bottom = spans[k].bottom;
                int from = top;
                size_t j = 0;
                for (; j < covered.size() && covered[j].first < bottom; j++) {
                    if (covered[j].second <= from)
                        continue;
                    if (covered[j].first > from)
                        shownSpans[i].push_back({c, from, covered[j].first});
                    from = std::max(from, covered[j].second);
                }
                if (from < bottom)
                    shownSpans[i].push_back({c, from, bottom});
                // Into the covered rows, kept sorted and apart.
                size_t b = 0;
                while (b < covered.size() && covered[b].second < top)
                    b++;
                size_t e = b;
                int lo = top, hi = bottom;
                while (e < covered.size() && covered[e].first <= bottom) {
                    lo = std::min(lo, covered[e].first);
                    hi = std::max(hi, covered[e].second);
                    e++;
                }
                covered.erase(covered.begin() + long(b), covered.begin() + long(e));
                covered.insert(covered.begin() + long(b), {lo, hi});
            }
        }
    }
    // Each line in one colour; a run of columns with the same rows is one
    // rectangle.
    std::vector<QRect> rects;
    std::vector<size_t> open, cur;
    for (int i = 0; i < nLines; i++) {
        const std::vector<StrokeSpans::Span> &spans = shownSpans[i];
        if (spans.empty())
            continue;
        rects.clear();
        open.clear();
        cur.clear();
        int col = INT_MIN;
        size_t j = 0;
        for (const StrokeSpans::Span &s : spans) {
            if (s.col != col) {
                open.swap(cur);
                cur.clear();
                if (s.col != col + 1)
                    open.clear();
                col = s.col;
                j = 0;
            }
            while (j < open.size() && rects[open[j]].top() < s.top)
                j++;
            if (j < open.size() && rects[open[j]].top() == s.top
                && rects[open[j]].bottom() == s.bottom - 1) {
                rects[open[j]].setRight(s.col);
                cur.push_back(open[j]);
            } else {
                cur.push_back(rects.size());
                rects.push_back(QRect(s.col, s.top, 1, s.bottom - s.top));
            }
        }
        const QColor colour = palette->colors.value(i);
        for (const QRect &r : rects)
            p->fillRect(r, colour);
    }
}

void TYView::DrawYScale(QPainter *p, int line, bool stacked, double x0, double a)
{
    const double minText = dt.minTextHeight(p);
    setLineRange(line);
    p->setPen(QPen(palette->colors.value(line), 1));
    const double lo = cc.ry0, hi = cc.ry1;
    for (int k = 0; k < 5; k++) {
        const double v = lo + (hi - lo) * (2 * k + 1) / 10.0;
        const double y = cc.RealToScreenY(v);
        // Boxes of the readable height, stacked ones a box apart at least.
        // When the stacks of neighbouring labels would run into each other
        // or out of the top, the lines' labels stand side by side instead.
        const double bh = std::max(0.42 * a, minText);
        const double pitch = std::max(0.45 * a, minText);
        const double lift = std::max(0.5 * a, bh + 0.08 * a);
        const int n = std::clamp(nLines, 1, 3);
        const double topLabelY = cc.RealToScreenY(lo + (hi - lo) * 0.9);
        const bool stackFits = lift + (n - 1) * pitch + 0.08 * a <= 2 * a
            && std::min(topLabelY, y) - lift - (n - 1) * pitch >= 0;
        QRectF box(0.1 * x0, y - bh / 2, 0.75 * x0, bh);
        if (stacked && stackFits)
            box.moveTop(y - (lift + pitch * line));
        else if (stacked)
            box = QRectF(0.1 * x0 + 0.75 * x0 * line / n, y - bh / 2, 0.75 * x0 / n, bh);
        dt.PutText(p, box, QFont(), Qt::AlignRight | Qt::AlignVCenter, 1,
                   QString::asprintf("%6.4g", v));
        if (stacked)
            p->drawLine(QPointF(0.88 * x0, box.center().y()), QPointF(0.98 * x0, y));
    }
}

void TYView::mouseMoveEvent(QMouseEvent *e)
{
    mouse.Moved(e);
    if (e->modifiers() == Qt::NoModifier && e->buttons() != Qt::NoButton) {
        timeShiftDrag = int(cc.ScreenToRealX(mouse.mx) - cc.ScreenToRealX(mouse.px));
        timeShift = timeShiftAcc + timeShiftDrag;
        if (!autoScale) {
            for (int i = 0; i < MaxLines; i++) {
                cc.SetRealY(lineMin[i], lineMax[i]);
                yShiftDrag[i] = cc.ScreenToRealY(mouse.my) - cc.ScreenToRealY(mouse.py);
                yShift[i] = yShiftAcc[i] + yShiftDrag[i];
            }
        }
    }
    update();
}

void TYView::mousePressEvent(QMouseEvent *e)
{
    mouse.Pressed(e);
    if (e->modifiers() == Qt::ShiftModifier && !autoScale)
        zoomBox = true;
    update();
}

bool TYView::ClickAScale(QMouseEvent *e)
{
    if (!dt.InSelButton(e, 10, height() - 5, buttonSize))
        return false;
    autoScale = !autoScale;
    if (autoScale) {
        timeShift = timeShiftAcc = timeShiftDrag = 0;
        for (int i = 0; i < nLines; i++)
            yShift[i] = yShiftAcc[i] = yShiftDrag[i] = 0;
    }
    return true;
}

bool TYView::ClickLScale(QMouseEvent *e)
{
    if (!dt.InSelButton(e, buttonPitch + 10, height() - 5, buttonSize))
        return false;
    logScale = !logScale;
    return true;
}

void TYView::mouseReleaseEvent(QMouseEvent *e)
{
    mouse.Released(e);
    if (e->modifiers() == Qt::ShiftModifier) {
        if (!autoScale) {
            zoomBox = false;
            const double x0 = cc.ScreenToRealX(mouse.px), x1 = cc.ScreenToRealX(mouse.rx);
            cc.SetRealX(std::min(x0, x1), std::max(x0, x1));
            for (int i = 0; i < MaxLines; i++) {
                cc.SetRealY(lineMin[i], lineMax[i]);
                const double y0 = cc.ScreenToRealY(mouse.py), y1 = cc.ScreenToRealY(mouse.ry);
                lineMin[i] = std::min(y0, y1);
                lineMax[i] = std::max(y0, y1);
            }
        }
    } else if (e->modifiers() == Qt::NoModifier) {
        if (!autoScale) {
            for (int i = 0; i < MaxLines; i++) {
                yShiftAcc[i] += yShiftDrag[i];
                yShiftDrag[i] = 0;
            }
        }
        timeShiftAcc += timeShiftDrag;
        timeShiftDrag = 0;
        timeShift = timeShiftAcc;
        // The window never shows the future.
        if (autoScale && timeShift < 0)
            timeShift = timeShiftAcc = 0;
    }
    if (!ClickAScale(e))
        ClickLScale(e);
    update();
}

void TYView::mouseDoubleClickEvent(QMouseEvent *)
{
}

void TYView::wheelEvent(QWheelEvent *e)
{
    const bool up = e->angleDelta().y() > 0;
    if (autoScale) {
        if (up)
            emit DownScale();
        else
            emit UpScale();
        return;
    }
    const double f = up ? 0.9 : 1 / 0.9;
    const QPointF pos = e->position();
    // The time and the values under the mouse keep their place.
    const double xm = cc.ScreenToRealX(pos.x());
    const double x0 = xm + (cc.rx0 - xm) * f, x1 = xm + (cc.rx1 - xm) * f;
    cc.SetRealX(x0, x1);
    cc.SetDefaultRealX(x0, x1);
    for (int i = 0; i < nLines; i++) {
        cc.SetRealY(lineMin[i], lineMax[i]);
        const double ym = cc.ScreenToRealY(pos.y());
        lineMin[i] = ym + (lineMin[i] - ym) * f;
        lineMax[i] = ym + (lineMax[i] - ym) * f;
    }
    update();
}
