/*
 * Draws a channel's spectrum with its ROI, derivatives, peaks, fit and element lines, and turns
 * mouse and wheel input into a new energy window, ROI or fit. MakeUpMCABuf hands out the count
 * buffer that a caller fills. Each paint runs Draw, which settles layout and scales first;
 * drawCurves then works out the smoothed data, derivatives, ROI sum and found peaks that later
 * drawing steps read. Handlers and setters store state, and update() leads back to Draw. Fits run
 * outside the paint and start from the smoothed counts the last paint left.
 */
#include "sfluo/MCAView.h"

#include "core/ColorUtils.h"
#include "core/Gs.h"
#include "core/NumberText.h"
#include "core/Smoothing.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/FluoDBase.h"
#include "sfluo/KeV2Pix.h"
#include "sfluo/SetUpSFluo.h"
#include "sfluo/aMCASet.h"
#include "views/AxisTicks.h"
#include "views/ColumnReducer.h"

#include <QDialog>
#include <QFile>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QTextStream>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

using namespace MCAViewMath;

namespace {

// The lines that may put a pixel inside `seen`: one with both ends beyond
// one of its edges draws nothing there and is dropped. The rest are cut to
// the band of rows from top to bottom, so that a line running far off the
// view is drawn with the same pixels on any device.
void keepSeen(QVector<QLineF> &lines, const QRectF &seen, double top, double bottom)
{
    const double l = seen.left(), r = seen.right(), t = seen.top(), b = seen.bottom();
    // Moves the end a along its line towards o, onto row y. With a (0, -10), o (10, 10) and y 0 it
    // lands at x = 0 + 10 * 10 / 20 = 5. The ends must lie on different rows, or this divides by
    // zero.
    const auto cut = [](QPointF &a, const QPointF &o, double y) {
        a = QPointF(a.x() + (o.x() - a.x()) * (y - a.y()) / (o.y() - a.y()), y);
    };
    // The lines kept are written back over the front of the same list; k never passes the line
    // being read.
    qsizetype k = 0;
    for (QLineF q : std::as_const(lines)) {
        const double x1 = q.x1(), x2 = q.x2(), y1 = q.y1(), y2 = q.y2();
        if ((x1 < l && x2 < l) || (x1 > r && x2 > r) || (y1 < t && y2 < t) || (y1 > b && y2 > b))
            continue;
        QPointF p1 = q.p1(), p2 = q.p2();
        if ((p1.y() < top && p2.y() < top) || (p1.y() > bottom && p2.y() > bottom))
            continue;
        for (double y : {top, bottom}) {
            // Negative only when the ends lie strictly on opposite sides of the row, so the
            // division in cut is never by zero.
            if ((p1.y() - y) * (p2.y() - y) < 0) {
                // Picks the end that lies outside: at the top edge the one above it, at the bottom
                // edge the one below it.
                if ((y == top) == (p1.y() < top))
                    cut(p1, p2, y);
                else
                    cut(p2, p1, y);
            }
        }
        lines[k++] = QLineF(p1, p2);
    }
    lines.resize(k);
}

// The polyline through pts, cut to the band of rows from top to bottom
// where it leaves it, drawn as the polylines that lie inside.
void bandPolylines(QPainter *p, const QVector<QPointF> &pts, double top, double bottom)
{
    // A run inside the band is drawn as it is.
    bool inside = pts.size() >= 2;
    // Written as a negated test so that a NaN row counts as outside and takes the careful way
    // below.
    for (const QPointF &q : pts)
        if (!(q.y() >= top && q.y() <= bottom)) {
            inside = false;
            break;
        }
    if (inside) {
        p->drawPolyline(pts.constData(), int(pts.size()));
        return;
    }
    // Kept between calls to reuse its storage, hence the clear before use.
    static thread_local QVector<QPointF> part;
    part.clear();
    const auto flush = [&] {
        if (part.size() >= 2)
            p->drawPolyline(part.constData(), int(part.size()));
        part.clear();
    };
    const auto at = [](const QPointF &a, const QPointF &b, double y) {
        return QPointF(a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()), y);
    };
    for (qsizetype i = 1; i < pts.size(); i++) {
        QPointF a = pts[i - 1], b = pts[i];
        // A segment wholly above or below the band, or with an end that isn't finite, ends the
        // current polyline and leaves a gap.
        if ((a.y() < top && b.y() < top) || (a.y() > bottom && b.y() > bottom) || !std::isfinite(a.y())
            || !std::isfinite(b.y())) {
            flush();
            continue;
        }
        const bool aIn = a.y() >= top && a.y() <= bottom, bIn = b.y() >= top && b.y() <= bottom;
        // The ends are cut one after the other. Cutting b from an already moved a is fine, as the
        // moved point lies on the same line.
        if (!aIn)
            a = at(a, b, a.y() < top ? top : bottom);
        if (!bIn)
            b = at(a, b, b.y() < top ? top : bottom);
        // A segment that starts where the last one ended carries on the polyline; any other start
        // opens a new one.
        if (part.isEmpty() || part.last() != a) {
            flush();
            part << a;
        }
        part << b;
        // The curve leaves the band at b, so what follows must not be joined to it.
        if (!bIn)
            flush();
    }
    flush();
}

// Whether lines along a pixel row or column may be filled as rectangles
// on p: a painter at whole device pixels, without antialiasing.
bool fillsLines(QPainter *p)
{
    const QPaintDevice *d = p->device();
    const QTransform t = p->combinedTransform();
    return d && d->devicePixelRatioF() == 1 && t.type() <= QTransform::TxTranslate
        && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy())
        && !p->testRenderHint(QPainter::Antialiasing)
        && p->compositionMode() == QPainter::CompositionMode_SourceOver;
}

// A line of the pen; one along a pixel row or column as the rectangle of
// the pixels a thin solid pen gives it (those from the floor of one end to
// the floor of the other), filled at once rather than stroked pixel by
// pixel.
void drawLine(QPainter *p, bool fills, const QPointF &a, const QPointF &b)
{
    const QPen &pen = p->pen();
    const bool along = a.x() == b.x() || a.y() == b.y();
    // The bound of 1e9 keeps the conversions to int below in range, and lines shorter than one
    // pixel are left to the painter.
    if (fills && along && std::abs(a.x() - b.x()) + std::abs(a.y() - b.y()) >= 1
        && pen.style() == Qt::SolidLine && pen.widthF() <= 1 && pen.capStyle() == Qt::SquareCap
        && pen.brush().style() == Qt::SolidPattern && std::abs(a.x()) < 1e9 && std::abs(a.y()) < 1e9
        && std::abs(b.x()) < 1e9 && std::abs(b.y()) < 1e9) {
        const int l = int(std::floor(qMin(a.x(), b.x()))), r = int(std::floor(qMax(a.x(), b.x())));
        const int t = int(std::floor(qMin(a.y(), b.y()))), e = int(std::floor(qMax(a.y(), b.y())));
        // Both end pixels belong to the line, hence the + 1: from (10.2, 5) to (14.7, 5) it fills
        // columns 10 to 14, five pixels.
        p->fillRect(QRect(l, t, r - l + 1, e - t + 1), pen.color());
        return;
    }
    p->drawLine(a, b);
}

} // namespace

MCAView::MCAView(QWidget *parent, SetUpSFluo *panel, QObject *mw)
    : QFrame(parent)
    , ssfluo(panel)
    , mainWindow(mw)
{
    setupUi(this);
    // Moves must arrive with no button held, as the cursor line and the values at the cursor
    // follow them.
    setMouseTracking(true);
    setToolTip("");
    static const int rgb[20][3] = {
        {0, 0, 0},       {255, 255, 255}, {170, 210, 0},   {0, 100, 230},   {250, 180, 0},
        {100, 100, 190}, {255, 0, 0},     {0, 150, 250},   {250, 180, 0},   {200, 0, 100},
        {255, 0, 0},     {225, 180, 100}, {100, 225, 180}, {180, 100, 225}, {100, 100, 100},
        {255, 150, 0},   {0, 180, 0},     {100, 100, 200}, {200, 100, 100}, {220, 225, 220}};
    for (int i = 0; i < 20; i++)
        penColors[i] = QColor(rgb[i][0], rgb[i][1], rgb[i][2], 255);

    // Made without a parent, so the destructor has to dispose of it.
    popDialog = new QDialog;
    popDialog->resize(700, 400);
    popDialog->setLayout(new QGridLayout);
    // Closing the dialog runs the same toggle as the button, which brings the view back to its
    // home layout.
    connect(popDialog, &QDialog::finished, this, &MCAView::PopUp, Qt::UniqueConnection);
    connect(this, &MCAView::pop, this, &MCAView::PopUp, Qt::UniqueConnection);
    connect(this, &MCAView::fullScreen, this, &MCAView::FullScreen);
    connectToPanel();
}

MCAView::~MCAView()
{
    if (ssfluo) {
        disconnect(this, &MCAView::CurrentValues, ssfluo, &SetUpSFluo::showCurrentValues);
        disconnect(this, &MCAView::newROI, ssfluo, &SetUpSFluo::setNewROI);
        disconnect(this, &MCAView::newPeakList, ssfluo, &SetUpSFluo::gotNewPeakList);
    }
    popDialog->deleteLater();
    delete fit;
}

// Connects the view with the panel in both directions. The unique connections make a repeated call
// harmless: a slot isn't run twice for one signal.
void MCAView::connectToPanel()
{
    const auto u = Qt::UniqueConnection;
    // The main window is known here as a plain QObject, so its signal is looked up by name. The
    // slot is bound by its text too: renaming NewEnergy or changing its argument breaks the
    // connection at run time, not when compiling.
    if (mainWindow && mainWindow->metaObject()->indexOfSignal("NewEnergy(double)") >= 0)
        connect(mainWindow, SIGNAL(NewEnergy(double)), this, SLOT(NewEnergy(double)), u);
    SetUpSFluo *p = ssfluo;
    if (!p)
        return;
    connect(this, &MCAView::CurrentValues, p, &SetUpSFluo::showCurrentValues, u);
    connect(this, &MCAView::newROI, p, &SetUpSFluo::setNewROI, u);
    connect(this, &MCAView::newPeakList, p, &SetUpSFluo::gotNewPeakList, u);
    connect(this, &MCAView::newROIinEng, p, &SetUpSFluo::setROIs, u);
    connect(p, &SetUpSFluo::SignalMCAViewSetDisplayLog, this, &MCAView::setLog, u);
    connect(p, &SetUpSFluo::SignalMCAViewSetShowElements, this, &MCAView::setShowElements, u);
    connect(p, &SetUpSFluo::SignalMCAViewShowAlwaysSelElm, this, &MCAView::setShowElementsAlways,
            u);
    connect(p, &SetUpSFluo::SignalMCAViewShowElmEnergy, this, &MCAView::setShowElementsEnergy, u);
    connect(p, &SetUpSFluo::askSetFDBase, this, &MCAView::setFDBase, u);
    connect(p, &SetUpSFluo::askSetMaxMCAEnergy, this, &MCAView::setMaxMCAEnergy, u);
    connect(p, &SetUpSFluo::askSetMaxLoop, this, &MCAView::setMaxLoop, u);
    connect(p, &SetUpSFluo::askSetDampFact, this, &MCAView::setDampFact, u);
    connect(p, &SetUpSFluo::askSetPrec1, this, &MCAView::setPrec1, u);
    connect(p, &SetUpSFluo::askSetPrec2, this, &MCAView::setPrec2, u);
    connect(p, &SetUpSFluo::askSetLimitPSEnergy, this, &MCAView::setLimitPSEnergy, u);
    connect(p, &SetUpSFluo::askSetShowDiff, this, &MCAView::setShowDiff, u);
    connect(p, &SetUpSFluo::askSetPeakSearch, this, &MCAView::setPeakSearch, u);
    connect(p, &SetUpSFluo::askSetShowSmoothed, this, &MCAView::setShowSmoothed, u);
    connect(p, &SetUpSFluo::askSetFitToRaw, this, &MCAView::setFitToRaw, u);
    connect(p, &SetUpSFluo::askDoPeakFitWCPoints, this, &MCAView::doPeakFitWCPoints, u);
    connect(p, &SetUpSFluo::askClearMCAPeaks, this, &MCAView::clearMCAPeaks, u);
    connect(p, &SetUpSFluo::askSetROI, this, &MCAView::setROI, u);
    connect(p, &SetUpSFluo::askSetMCACh, this, &MCAView::setMCACh, u);
}

// No more pixels than an MCA file may hold.
quint32 *MCAView::MakeUpMCABuf(int len)
{
    // A negative length becomes 0. The seven arrays are made anew with this same length and start
    // at zero, so loops up to length fit them all. The view keeps ownership of the returned
    // buffer, and the next call frees it.
    length = std::clamp(len, 0, aMCASet::MaxLength);
    const size_t n = size_t(length);
    counts = std::make_unique<quint32[]>(n);
    rawCounts = std::make_unique<double[]>(n);
    smoothed = std::make_unique<double[]>(n);
    d1 = std::make_unique<double[]>(n);
    d2 = std::make_unique<double[]>(n);
    d3 = std::make_unique<double[]>(n);
    d4 = std::make_unique<double[]>(n);
    return counts.get();
}

double MCAView::keVOf(int pix) const
{
    // Without a converter a pixel is 0.01 keV wide, so pixel 650 lies at 6.5 keV. pixOf uses the
    // same scale the other way round.
    return k2p ? k2p->pix2keV(mcaCh, pix) : pix * 0.01;
}

int MCAView::pixOf(double keV) const
{
    // The clamp lets callers use the result as an index into the counts, given that length is
    // above 0.
    return KeV2Pix::clampPixel(k2p ? k2p->keV2pix(mcaCh, keV) : int(keV * 100), length);
}

void MCAView::print(QPaintDevice *device)
{
    QPainter p(device);
    // Draw takes its size from the widget and not from the device, so the picture is laid out as
    // on the screen.
    Draw(&p);
}

// A view with data fills all of itself: what lies under it is not painted
// first. One that turns empty is painted again with it.
void MCAView::paintEvent(QPaintEvent *)
{
    const bool covers = valid && length > 0;
    // With the attribute set Qt doesn't paint the background, so an emptied view would keep its
    // old picture. It is cleared and a fresh paint asked for.
    if (!covers && testAttribute(Qt::WA_OpaquePaintEvent)) {
        setAttribute(Qt::WA_OpaquePaintEvent, false);
        update();
        return;
    }
    {
        // The inner block ends the painter before the attribute is changed.
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        Draw(&p);
    }
    setAttribute(Qt::WA_OpaquePaintEvent, covers);
}

QStringList MCAView::getSelectedElms()
{
    QStringList list;
    if (!fdbase)
        return list;
    // The energy that three pixels span, by the scale of the last paint.
    const double md = cc.ScreenToRealX(3) - cc.ScreenToRealX(0);
    for (const FluoLine &l : fdbase->linesInWindow(eMin, eMax, md)) {
        if (l.selected)
            list << l.fullName + " " + QString::number(l.energy, 'f', 5);
    }
    return list;
}

double MCAView::yOf(double v) const
{
    // v is in units of the count scale, so on the logarithmic scale callers pass the logarithm and
    // not the count.
    return cc.RealToScreenY(v);
}

double MCAView::diffY(double d, int k) const
{
    // Puts a derivative's range of -m to m over the full height of the plot, its zero halfway up.
    // With m 40, T 1000 and yScale 1, a value of 0 lands at 500 on the count scale and 20 at 60 *
    // 1000 / 80 = 750. drawCurves sets the range and keeps it above 0.
    const double m = diffRange[k];
    return cc.RealToScreenY((d + m) * T * yScale / (2 * m));
}

void MCAView::Draw(QPainter *p)
{
    // Past this point there is at least one pixel, which the reads of counts below rely on.
    if (!valid || length <= 0)
        return;
    const int W = width(), H = height();
    // Texts keep the readable floor: their line height is at least a
    // button's that holds a label at that size.
    lay = MCAViewMath::layout(W, H, dText.minButtonSize(p));
    // A table of more columns takes only the width its rows need at the
    // floor, with room for values of up to 11 characters.
    double colW = 0;
    const QStringList infoL = infoLabels();
    for (const QString &l : infoL)
        colW = qMax(colW, dText.minTextWidth(p, l + "0000000.000") / 0.9 + 2);
    table = MCAViewMath::tableLayout(lay, W, H, int(infoL.size()), dText.minTextHeight(p), colW);
    lineH = lay.lineH;
    axisLabels.clear();

    // The count scale over the pixels inside the window.
    double M = 0;
    // keVOf is called here once a pixel for the whole paint; drawCurves takes its energies from
    // this list.
    energies.resize(size_t(length));
    for (int j = 0; j < length; j++) {
        rawCounts[j] = counts[j];
        const double e = keVOf(j);
        energies[size_t(j)] = e;
        if (eMin < e && e < eMax && counts[j] > M)
            M = counts[j];
    }
    countMax = M;
    // T is the height of the scale before zoom: a highest count of 1000 gives 3 decades. An empty
    // window has no logarithm and gets one decade.
    if (logScale)
        T = M > 0 ? std::log10(M) : 1;
    else
        T = M;
    // The count numbers stand right of the plot: room for the longest.
    QString widest = logScale ? QString("1e+00") : QString::number(qRound64(M));
    // At least five characters of room, so the plot's width doesn't jump as small counts grow.
    if (widest.size() < 5)
        widest = "00000";
    // The derivatives' names stand right of them.
    countRoom = int(std::ceil(countLabelBox(p, 0, 0, widest).width())) + 8;
    const int derivRoom = showDiff ? int(std::ceil(countLabelBox(p, 0, 0, "2nd").width())) + 6 : 0;
    // The margin can only grow beyond what the layout gave. The plot width follows from it, so
    // both must be settled before the coordinates are set and anything is placed.
    lay.RM = qMax(lay.RM, countRoom + derivRoom);
    lay.PW = W - lay.LM - lay.RM;
    const int LM = lay.LM, TM = lay.TM, PW = lay.PW, PH = lay.PH, B = lay.B, dx = lay.dx;
    cc.SetScreenCoord(LM, TM, LM + PW, TM + PH);
    // Places taken by labels count for one paint; without this, peak labels would dodge those of
    // the paint before.
    dText.occupied.clear();
    fills = fillsLines(p);
    p->fillRect(QRect(0, 0, W, H), penColors[1]);
    // A larger yScale raises the top of the scale and so makes the spectrum look lower.
    cc.SetRealCoord(eMin, 0, eMax, yScale * T);

    // The ROI, to the cursor while it is dragged.
    const double second = mouseMode == 0 ? cc.ScreenToRealX(mouse.mx) : roiEnd;
    const double roiLo = qMin(roiStart, second), roiHi = qMax(roiStart, second);
    // Sent from within the paint, in channels, so receivers follow the drag. The final ROI goes
    // out in keV on release.
    if (mouse.pressed && mouseMode == 0 && k2p)
        emit newROI(k2p->keV2pix(mcaCh, roiLo), k2p->keV2pix(mcaCh, roiHi));

    // Must run before the steps below: it fills roiSum, diffRange, winLast and the found peaks,
    // which the labels, the emitted values and the table read. It also puts the curves under the
    // frame and the texts.
    drawCurves(p, roiLo, roiHi);
    drawDerivativeLabels(p);
    drawPeakLabels(p);

    p->setPen(penColors[0]);
    // The last column and row inside the plot, so the frame doesn't spill over its edge.
    const int R = LM + PW - 1, E = TM + PH - 1;
    drawLine(p, fills, QPointF(LM, TM), QPointF(R, TM));
    drawLine(p, fills, QPointF(LM, E), QPointF(R, E));
    drawLine(p, fills, QPointF(LM, TM), QPointF(LM, E));
    drawLine(p, fills, QPointF(R, TM), QPointF(R, E));

    p->setPen(penColors[5]);
    drawEnergyAxis(p);
    for (double S : oddTicks()) {
        const double x = cc.RealToScreenX(S);
        drawLine(p, fills, QPointF(x, TM), QPointF(x, TM + 0.5 * lineH));
        drawLine(p, fills, QPointF(x, B), QPointF(x, B - 0.5 * lineH));
    }

    p->setPen(penColors[19]);
    for (double e : {roiLo, roiHi}) {
        const double x = cc.RealToScreenX(e);
        drawLine(p, fills, QPointF(x, TM), QPointF(x, B));
        dText.PutText(p, QRectF(x - 4 * dx, TM - lineH, 8 * dx, lineH), font0, Qt::AlignCenter,
                      1, "ROI");
    }
    dText.PutText(p, QRectF(LM - 8 * dx, TM - 0.5 * lineH, 7.5 * dx, lineH), font0,
                  Qt::AlignRight | Qt::AlignVCenter, 1, QString::number(M, 'g', 6));
    drawCountAxis(p);

    if (LM < mouse.mx && mouse.mx < LM + PW) {
        p->setPen(penColors[6]);
        drawLine(p, fills, QPointF(mouse.mx, TM), QPointF(mouse.mx, B));
    }
    // A cursor outside the plot reads the value at the nearer end of the window. The ends are
    // sorted because qBound needs its lower limit first.
    const double curE = qBound(qMin(eMin, eMax), cc.ScreenToRealX(mouse.mx), qMax(eMin, eMax));
    const int curPix = pixOf(curE);
    emit CurrentValues(int(counts[curPix]), int(roiSum));

    if (hoverOn) {
        p->setPen(penColors[4]);
        drawLine(p, fills, QPointF(hoverX, TM), QPointF(hoverX, B));
    }
    for (double e : std::as_const(fitPoints)) {
        const double x = cc.RealToScreenX(e);
        // A point within 10 pixels of the cursor changes colour.
        p->setPen(std::abs(x - mouse.mx) < 10 ? penColors[8] : penColors[7]);
        drawLine(p, fills, QPointF(x, TM), QPointF(x, B));
    }

    drawLineLabels(p);
    drawInfoTable(p, roiLo, roiHi, infoL);

    const int w8 = W / 8;
    // The places given here are worked out again in buttonAt, so a change to them has to be made
    // in both, or clicks miss the buttons.
    buttonLayer.clear();
    buttonLayer.addButton(popButtonState, tr("Pop/Dock"), 10, w8, H - 5, int(lineH));
    buttonLayer.addButton(fullScreenOn, tr("F. Screen"), w8 + 10, w8, H - 5, int(lineH));
    buttonLayer.addButton(roiLocked, tr("ROI Locked"), 2 * w8 + 10, w8, H - 5, int(lineH));
    buttonLayer.put(p, dText);
}

QRectF MCAView::countLabelBox(QPainter *p, double x, double y, const QString &text)
{
    // The box is centred on row y. The slot of 1000 pixels leaves the text's own width to decide.
    return dText.fittedBox(p, QRectF(x, y - 0.5 * lineH, 1000, lineH),
                           Qt::AlignLeft | Qt::AlignVCenter, text);
}

QRectF MCAView::energyLabelBox(QPainter *p, double x, const QString &text)
{
    // Centred on x, as the slot reaches 500 pixels to either side, just below the plot.
    return dText.fittedBox(p, QRectF(x - 500, lay.B + 0.2 * lineH, 1000, lineH), Qt::AlignCenter,
                           text);
}

bool MCAView::EnergyAxisKey::operator==(const EnergyAxisKey &o) const
{
    // Holds what the kept axis layout depends on. Anything new that moves a number or changes its
    // size has to join this comparison, or the axis keeps a stale layout.
    return eMin == o.eMin && eMax == o.eMax && LM == o.LM && PW == o.PW && B == o.B
        && lineH == o.lineH && minPixels == o.minPixels && dpiX == o.dpiX && dpiY == o.dpiY;
}

// Energy numbers as many as fit side by side, with the decimals of their
// step; the unit at the window's right end.
void MCAView::drawEnergyAxis(QPainter *p)
{
    // Laid out again only when the window, the plot or the text measures
    // change.
    const QPaintDevice *d = p->device();
    const EnergyAxisKey key {eMin,
                             eMax,
                             lay.LM,
                             lay.PW,
                             lay.B,
                             lineH,
                             dText.minPixels,
                             d ? d->logicalDpiX() : 0,
                             d ? d->logicalDpiY() : 0};
    if (!energyKnown || !(key == energyKey)) {
        energyKnown = true;
        energyKey = key;
        energyXs.clear();
        energyLabels.clear();
        // The unit ends where the plot ends, clear of the count numbers.
        const QString unit = "[keV]";
        // The unit gets its place first, and numbers that would come near it give way.
        const QRectF unitBox
            = dText.fittedBox(p, QRectF(lay.LM + lay.PW - 1000, lay.B + 0.2 * lineH, 1000, lineH),
                              Qt::AlignRight | Qt::AlignVCenter, unit);
        // The room a number needs depends on its decimals, and those on the step, so the width is
        // measured anew for the step being tried.
        const AxisTicks ticks = AxisTicks::choose(
            eMin, eMax, std::fabs(cc.RealToScreenDX(1)),
            [&](double v, double step) {
                return energyLabelBox(p, 0, AxisTicks::text(v, step)).width();
            },
            6);
        for (double S : ticks.values) {
            const double x = cc.RealToScreenX(S);
            // Noted before the overlap test: a tick whose number is dropped still gets its grid
            // line.
            energyXs << x;
            const QString t = AxisTicks::text(S, ticks.step);
            const QRectF box = energyLabelBox(p, x, t);
            // Four more pixels on either side keep a gap between a number and the unit.
            if (!box.intersects(unitBox.adjusted(-4, 0, 4, 0)))
                energyLabels << AxisLabel {box, t, AxisLabel::Tick};
        }
        energyLabels << AxisLabel {unitBox, unit, AxisLabel::Caption};
    }
    // Drawn with the pen the caller set, whose colour the numbers below take as well.
    for (double x : std::as_const(energyXs))
        drawLine(p, fills, QPointF(x, lay.TM), QPointF(x, lay.B));
    // The numbers, below the plot, stay while the window does.
    energyLayer.clear();
    for (const AxisLabel &l : std::as_const(energyLabels))
        energyLayer.addText(l.box, font0, Qt::AlignCenter, 1, l.text, p->pen().color());
    energyLayer.put(p, dText);
    axisLabels << energyLabels;
}

// Count numbers right of the plot, one above the other: linear steps, or
// decades on the logarithmic scale.
void MCAView::drawCountAxis(QPainter *p)
{
    // Already in decades on the logarithmic scale, as T is a logarithm there.
    const double top = yScale * T;
    const double ppu = std::fabs(cc.RealToScreenDY(1));
    AxisTicks ticks = AxisTicks::choose(
        0, top, ppu, [&](double, double) { return lineH; }, 2, 10);
    // Whole decades on the logarithmic scale.
    if (logScale && ticks.step < 1)
        ticks = AxisTicks::choose(0, top, ppu, [&](double, double) { return lineH; }, 2,
                                  qMax(1, int(std::ceil(top))));
    const double x = lay.LM + lay.PW + 4;
    p->setPen(penColors[5]);
    for (double v : countGrid(top, logScale)) {
        const double y = yOf(v);
        drawLine(p, fills, QPointF(lay.LM, y), QPointF(lay.LM + lay.PW, y));
    }
    p->setPen(penColors[0]);
    for (double v : ticks.values) {
        const double y = yOf(v);
        drawLine(p, fills, QPointF(lay.LM + lay.PW, y), QPointF(lay.LM + lay.PW + 3, y));
        // On the logarithmic scale v is the exponent: 2 is written as "100" and 3 as "1e+03".
        const QString t = logScale ? QString::number(std::pow(10.0, v), 'g', 3)
                                   : AxisTicks::text(v, ticks.step);
        const QRectF box = countLabelBox(p, x, y, t);
        dText.PutText(p, box, font0, Qt::AlignLeft | Qt::AlignVCenter, 1, t);
        axisLabels << AxisLabel{box, t, AxisLabel::Tick};
    }
}

void MCAView::drawCurves(QPainter *p, double roiLo, double roiHi)
{
    roiSum = 0;
    if (length <= 0)
        return;
    // Done in each paint, even with the smoothed curve hidden, as the derivatives, the peak search
    // and the fit read the result.
    SmoothData(false, rawCounts.get(), smoothed.get(), length, 10, nullptr);
    if (showDiff || peakSearch) {
        // The derivatives' ranges are taken over the pixels of the energy window. winLast is kept
        // for drawDerivativeLabels, which puts the names at the window's last pixel.
        const int s = pixOf(eMin);
        const int e = pixOf(eMax);
        winLast = e;
        double mn[4], mx[4];
        // The fourth derivative serves the peak search alone.
        const int nd = peakSearch ? 4 : 3;
        if (peakSearch)
            SmoothDiff4(false, smoothed.get(), d1.get(), d2.get(), d3.get(), d4.get(), length, 10,
                        2, 2, 2, 2, &mn[0], &mx[0], &mn[1], &mx[1], &mn[2], &mx[2], &mn[3], &mx[3],
                        s, e);
        else
            SmoothDiff3(false, smoothed.get(), d1.get(), d2.get(), d3.get(), length, 10, 2, 2, 2,
                        &mn[0], &mx[0], &mn[1], &mx[1], &mn[2], &mx[2], s, e);
        for (int k = 0; k < nd; k++) {
            // The larger of the two extremes serves both directions, so that zero stays at
            // mid-height. A flat or undefined range falls back to 1, since diffY divides by it.
            const double m = qMax(std::abs(mn[k]), std::abs(mx[k]));
            diffRange[k] = (m > 0 && m < 1e299) ? m : 1;
        }
        // Reads the derivatives just made, so it can't come earlier.
        if (peakSearch)
            PeakSearch(roiLo, roiHi);
    }
    const double y0 = yOf(0);
    const int n = length;
    // What the device shows, with a margin of two pixels for the ends of
    // lines; everything when the painter is transformed.
    const QPaintDevice *dev = p->device();
    const QRectF seen = dev && p->worldTransform().isIdentity()
        ? QRectF(-2, -2, dev->width() + 4, dev->height() + 4)
        : QRectF(-1e300, -1e300, 2e300, 2e300);
    // As cc.RealToScreenX and cc.RealToScreenY, with the scales worked
    // out once.
    const double sx0 = cc.sx0, rx0 = cc.rx0, kx = (cc.sx1 - cc.sx0) / (cc.rx1 - cc.rx0);
    const double sy1 = cc.sy1, ry0 = cc.ry0, ky = (cc.sy1 - cc.sy0) / (cc.ry1 - cc.ry0);
    xs.resize(size_t(n));
    // These places serve the bars, the kept spectra and the curves alike.
    for (int j = 0; j < n; j++)
        xs[size_t(j)] = kx * (energies[size_t(j)] - rx0) + sx0;

    // The counts: a bar a pixel, the tallest of each colour on each pixel
    // column, drawn in the order they come.
    bars.clear();
    double barColumn = 0;
    for (int j = 0; j < n; j++) {
        const double E = energies[size_t(j)];
        const bool inRoi = roiLo <= E && E <= roiHi;
        // Added before any pixel is skipped, so the sum also holds counts that lie outside what
        // the device shows. Both ends of the ROI belong to it.
        if (inRoi)
            roiSum += counts[j];
        // A count of zero has no logarithm and gets no bar.
        if (logScale && (j == 0 || counts[j] == 0))
            continue;
        const double x = xs[size_t(j)];
        if (x < seen.left() || x > seen.right())
            continue;
        const double v = logScale ? std::log10(double(counts[j])) : double(counts[j]);
        const double top = sy1 - (v - ry0) * ky;
        const int color = inRoi ? 2 : 3;
        // A bar on the column and of the colour of the one before only
        // raises it (as tallestPerColumn does).
        const double col = std::floor(x);
        // Screen rows grow downwards, so the smaller top is the taller bar. Pixels at x 100.2 and
        // 100.7 share column 100 and end up as one bar.
        if (!bars.isEmpty() && bars.last().color == color && col == barColumn) {
            bars.last().top = qMin(bars.last().top, top);
            continue;
        }
        barColumn = col;
        bars << MCAViewMath::Bar {x, top, color};
    }
    MCAViewMath::tallestPerColumn(bars);
    // Each bar fills the pixels of its column whose centres lie between
    // its top and the baseline; neighbours of one colour and top are one
    // rectangle, those of one colour filled at once.
    p->save();
    p->setPen(Qt::NoPen);
    // The first row whose centre lies on or below the baseline, which the bars stop short of. With
    // y0 400 and a top of 380.3 the rows are 380 to 399: ceil(379.8) is 380, base is 400 and the
    // height is 20.
    const int base = int(std::ceil(y0 - 0.5));
    barRects.clear();
    int color = -1;
    // Fills with the colour the gathered rectangles belong to. It has to run before color changes;
    // while color is still -1 the list is empty and it returns at once.
    const auto fillBars = [&] {
        if (barRects.isEmpty())
            return;
        p->setBrush(penColors[color]);
        p->drawRects(barRects.constData(), int(barRects.size()));
        barRects.clear();
    };
    for (const MCAViewMath::Bar &b : std::as_const(bars)) {
        // No row above the device's first is drawn on any device.
        const double t = qMax(qMin(b.top, y0), -1.0);
        // Turning a value that isn't finite or is too large into an int is undefined, so such bars
        // are dropped first.
        if (!std::isfinite(t) || !(std::abs(b.x) < 1e9))
            continue;
        const int left = int(std::floor(b.x)), top = int(std::ceil(t - 0.5));
        if (top >= base)
            continue;
        if (b.color != color) {
            fillBars();
            color = b.color;
        }
        // right() is the last column inside a QRect, so right() + 1 is the column next to it.
        if (!barRects.isEmpty() && barRects.last().right() + 1 == left
            && barRects.last().top() == top)
            barRects.last().setRight(left);
        else
            barRects << QRect(left, top, 1, base - top);
    }
    fillBars();
    p->restore();

    // Kept spectra: a step a pixel, without risers; steps that go on in
    // one pixel row are one line.
    const int nColors = int(keptColors.colors.size());
    // Colours repeat once there are more spectra than colours. With no colours nothing is drawn,
    // which also keeps the remainder below from dividing by zero.
    for (int k = 0; k < keptSpectra.size() && nColors > 0; k++) {
        const QList<double> &kept = keptSpectra[k];
        lines.clear();
        // A kept spectrum may be shorter or longer than the present one; the overlap is drawn.
        // Each value runs from its own pixel to the next, so the last pixel gets no step.
        for (int j = 1; j < n && j < kept.size(); j++) {
            const double v = kept[j - 1];
            // A zero on the logarithmic scale lies at the bottom.
            const double y = logScale ? (v > 0 ? yOf(std::log10(v)) : y0) : yOf(v);
            const QLineF step(xs[size_t(j - 1)], y, xs[size_t(j)], y);
            // The joined line keeps the row of its first step, which differs by less than a pixel.
            if (!lines.isEmpty() && lines.last().p2().x() == step.x1()
                && std::floor(lines.last().y1()) == std::floor(y) && std::isfinite(y))
                lines.last().setP2(QPointF(step.x2(), lines.last().y1()));
            else
                lines << step;
        }
        keepSeen(lines, seen, -2, height() + 2);
        p->setPen(keptColors.colors[k % nColors]);
        p->drawLines(lines.constData(), int(lines.size()));
    }

    // The pixels' columns and sides of the view, the same for every curve.
    cols.resize(size_t(n));
    sides.resize(size_t(n));
    for (int j = 0; j < n; j++) {
        const double x = xs[size_t(j)];
        cols[size_t(j)] = ColumnReducer::column(x);
        // -1 is left of what the device shows, 1 right of it, and 0 inside.
        sides[size_t(j)] = x < seen.left() ? -1 : (x > seen.right() ? 1 : 0);
    }
    // The curves: polylines through the points of their drawable runs,
    // reduced per pixel column, the pen set once a curve; on the logarithmic
    // scale a point of no positive value breaks the line.
    auto curve = [&](const QColor &c, const auto &valueAt, const auto &yAt) {
        p->setPen(c);
        reduced.clear();
        ColumnReducer r(reduced);
        // Each run as polylines cut to the view's band of rows (as
        // keepSeen cuts lines); none joins two runs.
        auto endRun = [&] {
            r.finish();
            bandPolylines(p, reduced, -2, height() + 2);
            reduced.clear();
        };
        auto add = [&](int j) {
            const double v = valueAt(j);
            // The NaN isn't drawn: add takes it as the sign to end the run.
            const double y = (logScale && !(v > 0)) ? qQNaN() : yAt(v);
            if (std::isfinite(y))
                r.add(QPointF(xs[size_t(j)], y), cols[size_t(j)]);
            else
                endRun();
        };
        // A point beyond the same side of the view as the one before it
        // only adds unseen lines: the run ends there and takes that point
        // up again when one inside follows.
        bool skipped = false;
        for (int j = 0; j < n; j++) {
            // For sides 0, 1, 1, 1, 0 the second point is still added, so the line leaving the
            // view is drawn. The third ends the run, the fourth is skipped, and before the fifth
            // the fourth is added again, so the line coming back in is drawn too.
            if (j > 0 && sides[size_t(j)] != 0 && sides[size_t(j)] == sides[size_t(j - 1)]) {
                if (!skipped)
                    endRun();
                skipped = true;
                continue;
            }
            if (skipped)
                add(j - 1);
            skipped = false;
            add(j);
        }
        endRun();
    };
    // The count scale as in yOf, with the scales taken above. Logarithms are safe here because the
    // curve breaks at values that aren't positive before calling it.
    const auto lvY = [=](double v) { return sy1 - ((logScale ? std::log10(v) : v) - ry0) * ky; };
    if (showSmoothed)
        curve(penColors[10], [this](int j) { return smoothed[j]; }, lvY);
    // A fit made for a spectrum of another length doesn't match the pixels any more and isn't
    // drawn.
    if (fit && fitSum.size() == length) {
        curve(penColors[16], [this](int j) { return fitSum[j]; }, lvY);
        for (const QList<double> &c : std::as_const(fitPeaks))
            if (c.size() == length)
                curve(penColors[17], [&c](int j) { return c[j]; }, lvY);
        const double *data = fitToRaw ? rawCounts.get() : smoothed.get();
        // What the fit leaves over, taken from the same data that fitToRaw selects for the fit. On
        // the logarithmic scale only its positive parts show.
        curve(penColors[18], [this, data](int j) { return data[j] - fitSum[j]; }, lvY);
    }
    if (showDiff) {
        const double *ds[3] = {d1.get(), d2.get(), d3.get()};
        for (int k = 0; k < 3; k++) {
            const double *d = ds[k];
            if (logScale)
                curve(penColors[11 + k], [d](int j) { return d[j]; }, lvY);
            else
                curve(penColors[11 + k], [d](int j) { return d[j]; },
                      [=, m = diffRange[k], t = T, ys = yScale](double v) {
                          // The same mapping as diffY, by which the names beside the plot are
                          // placed; the two have to change together.
                          return sy1 - ((v + m) * t * ys / (2 * m) - ry0) * ky;
                      });
        }
    }
}

void MCAView::drawDerivativeLabels(QPainter *p)
{
    if (!showDiff || length <= 0)
        return;
    // winLast comes from drawCurves in the same paint; the bound keeps it a valid index.
    const int e = qBound(0, winLast, length - 1);
    // A flat spectrum gives no finite derivative: its label sits at the
    // derivative's zero.
    const auto at = [this](double d, int k) {
        return MCAViewMath::screenPixel(diffY(d, k), MCAViewMath::screenPixel(diffY(0, k), 0));
    };
    int y1 = at(d1[e], 0), y2 = at(d2[e], 1), y3 = at(d3[e], 2);
    // May move the three rows, so they are copied into ys only afterwards.
    spreadDerivativeLabels(y1, y2, y3, lineH);
    // Starts to the right of the room that Draw kept for the count numbers.
    const double x = lay.LM + lay.PW + countRoom;
    const char *names[3] = {"1st", "2nd", "3rd"};
    const int ys[3] = {y1, y2, y3};
    for (int k = 0; k < 3; k++) {
        p->setPen(penColors[11 + k]);
        dText.PutText(p, countLabelBox(p, x, ys[k] + 0.5 * lineH, names[k]), font0,
                      Qt::AlignLeft | Qt::AlignVCenter, 1, names[k]);
    }
}

void MCAView::drawPeakLabels(QPainter *p)
{
    if (!(peakSearch || fit) || peaks.isEmpty())
        return;
    const int dx = lay.dx;
    for (int i = 0; i < peaks.size(); i++) {
        const MCAPeak &pk = peaks[i];
        // The leader line starts at the peak's height on the count scale, so the helper is told
        // which scale is in use.
        const int v = peakAnchorValue(pk.height, logScale);
        const QPointF anchor(cc.RealToScreenX(pk.centerKeV), yOf(v));
        const QString text = peakLabel(i, pk, k2p ? k2p->keV2pix(mcaCh, pk.centerKeV) : 0);
        const QRectF first(anchor.x() + 10, anchor.y() - 1.4 * lineH - 8, 10 * dx, 1.4 * lineH);
        QFont f = font0;
        const QRectF measured = dText.MeasureText(p, first, f, Qt::AlignLeft, 1, text);
        // Looks for a place that overlaps no label placed so far in this paint.
        QRectF r = placeLabel(measured, dx, lineH, width(), height(),
                              [this](const QRectF &q) { return dText.IsOverlapping(q); });
        // Getting the measured place back while it is still taken means no free one was found; the
        // label then goes to the default place beside its peak.
        if (r == measured && dText.IsOverlapping(measured))
            r = first;
        // Later peaks have to avoid this label, so it is recorded before the next one is placed.
        dText.AddOccupied(r);
        p->setPen(penColors[14]);
        dText.PutText(p, r, font0, Qt::AlignLeft, 1, text);
        p->setPen(penColors[15]);
        // The leader goes straight along the peak's energy to just below the label, then over to
        // its corner.
        const QPointF bend(anchor.x(), r.bottom() + 4);
        p->drawLine(anchor, bend);
        p->drawLine(bend, r.bottomLeft());
    }
}

void MCAView::drawLineLabels(QPainter *p)
{
    // Holding Shift hides the element lines.
    if (!showElements || !fdbase || (mouse.modifiers & Qt::ShiftModifier))
        return;
    p->setPen(penColors[9]);
    const double dx = lay.dx, B = lay.B;
    const double md = cc.ScreenToRealX(3) - cc.ScreenToRealX(0);
    if (showElementsAlways) {
        // Sixteen rows for labels, each with how far it is taken; takeLabelRow picks one that has
        // room for the label.
        QVector<double> rows(16, 0.0);
        const double lw = int(9.5 * dx);
        for (const FluoLine &l : fdbase->linesInWindow(eMin, eMax, md)) {
            if (!l.selected)
                continue;
            QString text = l.fullName;
            if (showElementsEnergy)
                text += " " + QString::number(l.energy, 'g', 6);
            const double x = cc.RealToScreenX(l.energy);
            const double L = int(x - 10 * dx);
            const int i = takeLabelRow(rows, L, lw);
            // Row 0 starts three lines above the baseline and row 15 eighteen. A label that finds
            // no row goes to 19, above them all, where labels may overlap.
            const double up = i >= 0 ? i + 3 : 19;
            p->drawLine(QPointF(x, B), QPointF(x, B - up * lineH));
            p->drawLine(QPointF(x, B - up * lineH), QPointF(x - 0.5 * dx, B - (up + 1) * lineH));
            dText.PutText(p, QRectF(L, B - (up + 1.5) * lineH, lw, lineH), font0,
                          Qt::AlignRight | Qt::AlignVCenter, 1, text);
        }
        return;
    }
    const double C = cc.ScreenToRealX(mouse.mx);
    // Without the always option, the lines near the cursor alone are labelled, one row each.
    const QList<FluoLine> lines = fdbase->linesNear(C, md);
    const int n = int(lines.size());
    // With the cursor in the right half the labels go to the left of their lines, and otherwise to
    // the right, so they point towards the middle of the plot.
    const bool right = C > (eMin + eMax) / 2;
    for (int k = 0; k < n; k++) {
        const FluoLine &l = lines[k];
        if (!l.selected)
            continue;
        // The row follows the place in the list, in opposite order for the two sides. An
        // unselected line leaves its row empty.
        const int r = right ? k : n - 1 - k;
        QString text = l.fullName;
        if (showElementsEnergy)
            text += " " + QString::number(l.energy, 'f', 5);
        const double x = cc.RealToScreenX(l.energy);
        p->drawLine(QPointF(x, B), QPointF(x, B - (r + 3) * lineH));
        if (right) {
            p->drawLine(QPointF(x, B - (r + 3) * lineH), QPointF(x - 0.5 * dx, B - (r + 4) * lineH));
            dText.PutText(p, QRectF(x - 10 * dx, B - (r + 4.5) * lineH, 9.5 * dx, lineH), font0,
                          Qt::AlignRight | Qt::AlignVCenter, 1, text);
        } else {
            p->drawLine(QPointF(x, B - (r + 3) * lineH), QPointF(x + 0.5 * dx, B - (r + 4) * lineH));
            dText.PutText(p, QRectF(x + 0.5 * dx, B - (r + 4.5) * lineH, 9.5 * dx, lineH), font0,
                          Qt::AlignLeft | Qt::AlignVCenter, 1, text);
        }
    }
}

QStringList MCAView::infoLabels() const
{
    // The order and number of entries must match the values in drawInfoTable, which are paired
    // with them by index; both add the channel row under the same condition. Draw calls this first
    // to size the table.
    QStringList l;
    l << (ssfluo && ssfluo->SFluo() ? ssfluo->SFluo()->Name : QString()) << "    ";
    if (mcaCh >= 0)
        l << tr("MCA Ch. : ");
    l << tr("Cursor") << tr(" Pos. [keV] : ") << tr(" Pos. [ch] : ") << tr(" Val. : ") << tr("ROI ")
      << tr(" Start [keV] : ") << tr(" End [keV] : ") << tr(" Count : ") << tr("   CPS : ")
      << tr("Real Time : ") << tr("Live Time : ") << tr("Dead Time : ") << tr("ICR : ");
    return l;
}

void MCAView::drawInfoTable(QPainter *p, double roiLo, double roiHi, const QStringList &labels)
{
    const double curE = qBound(qMin(eMin, eMax), cc.ScreenToRealX(mouse.mx), qMax(eMin, eMax));
    const int curPix = pixOf(curE);
    // The part of the real time in which nothing was counted: 10 s real and 9 s live give 10
    // percent. Without a real time it is 0 rather than a division by zero.
    const double dead = realTime != 0 ? 100 * (realTime - liveTime) / realTime : 0;
    QStringList values = {"", ""};
    if (mcaCh >= 0)
        values << QString::number(mcaCh);
    // The empty entries stand beside the headings for the cursor and the ROI. With no real time
    // the rate is the plain sum, as it is divided by 1.
    values << "" << QString::number(curE, 'f', 3)
           << QString::number(k2p ? k2p->keV2pix(mcaCh, curE) : curPix)
           << QString::number(length > 0 ? counts[curPix] : 0) << ""
           << QString::number(roiLo, 'g', 3) << QString::number(roiHi, 'g', 3)
           << QString::number(roiSum, 'g', 4)
           << QString::number(roiSum / (realTime != 0 ? realTime : 1), 'g', 4)
           << QString::number(realTime, 'f', 3) << QString::number(liveTime, 'f', 3)
           << QString::number(dead, 'f', 3) << QString::number(icr, 'f', 3);
    const int n = int(labels.size());
    QList<QRectF> rows;
    for (int i = 0; i < n; i++)
        rows << table.row(i);
    // One font for the whole table, worked out from labels and values together.
    const QFont f = dText.tableFont(p, rows, font0, labels, values);
    p->setPen(penColors[0]);
    // The labels stay; the values change from paint to paint.
    tableLayer.clear();
    for (int i = 0; i < n; i++)
        tableLayer.addText(rows[i], f, 129, 0, labels[i], penColors[0]);
    tableLayer.put(p, dText);
    for (int i = 0; i < n && i < values.size(); i++)
        dText.PutText(p, rows[i], f, 130, 0, values[i]);
    // The gauge takes the place after the last row.
    const QRectF gauge = table.gauge(n);
    // The bar grows from the right end: 25 percent of a gauge 200 pixels wide fills the last 50.
    // It is held between 0 and 100, while the table row shows the value as it came.
    const double w = gauge.width() * qBound(0.0, dead, 100.0) / 100;
    p->fillRect(QRectF(gauge.right() - w, gauge.top(), w, gauge.height()), PercentColor(dead));
    // The gauge says what it shows: its name and the dead time in percent.
    p->setPen(penColors[0]);
    const QRectF caption = gauge.adjusted(3, 0, -3, 0);
    dText.PutText(p, caption, f, Qt::AlignLeft | Qt::AlignVCenter, 0, tr("Dead Time"));
    dText.PutText(p, caption, f, Qt::AlignRight | Qt::AlignVCenter, 0,
                  QString("%1 %").arg(qBound(0.0, dead, 100.0), 0, 'f', 1));
    p->drawRect(gauge);
}

int MCAView::buttonAt(QMouseEvent *e) const
{
    // Repeats the button places of Draw, with the line height of the last paint. Gives the
    // button's number from 0 to 2, or -1 beside them.
    const int w8 = width() / 8;
    const int size = int(lineH);
    for (int b = 0; b < 3; b++)
        if (dText.InSelButton(e, b * w8 + 10, height() - 5, size))
            return b;
    return -1;
}

void MCAView::mousePressEvent(QMouseEvent *e)
{
    // Buttons act on release; the press is swallowed so that it doesn't start a drag or set a fit
    // point.
    if (buttonAt(e) >= 0)
        return;
    const int x = int(e->position().x());
    if (e->modifiers() & Qt::ShiftModifier) {
        if (e->button() == Qt::LeftButton) {
            // Mode 2 moves the energy window with the mouse.
            mouseMode = 2;
            mouse.Pressed(e);
        }
        return;
    }
    if (e->button() == Qt::LeftButton) {
        // mouseMode stays as it is, so the release of a locked press neither sets nor sends an
        // ROI.
        if (roiLocked)
            return;
        mouseMode = 0;
        // Worked out from the old px and rx, so it has to come before mouse.Pressed; the anchor is
        // then put into px for the drag that follows.
        const int anchor = roiAnchor(x, mouse.px, mouse.rx);
        mouse.Pressed(e);
        mouse.px = anchor;
        roiStart = cc.ScreenToRealX(anchor);
        return;
    }
    if (e->button() == Qt::RightButton) {
        const double E = cc.ScreenToRealX(x);
        // A right click on an existing point removes it, and one elsewhere adds a point. The fit
        // runs again at once in both cases.
        const int k = fitPointToRemove(fitPoints, E, x,
                                       [this](double keV) { return cc.RealToScreenX(keV); });
        if (k >= 0)
            fitPoints.removeAt(k);
        else
            fitPoints << E;
        doPeakFitWCPoints();
    }
}

void MCAView::mouseMoveEvent(QMouseEvent *e)
{
    if (buttonAt(e) >= 0)
        return;
    mouse.Moved(e);
    hoverOn = false;
    const int x = mouse.mx;
    const int edge = hoverEdge(x, mouse.px, mouse.rx);
    // An edge is marked only with no button held; during a drag the branch below may run instead.
    if (!mouse.pressed && edge >= 0) {
        hoverX = edge;
        hoverOn = true;
    } else if (mouseMode == 2) {
        MCAViewMath::pan(eMin, eMax, x - mouse.px, cc.sx1 - cc.sx0);
        // Moved on after each step, so the next move shifts the window by the new distance alone
        // and not by the whole drag again.
        mouse.px = x;
    }
    update();
}

void MCAView::mouseReleaseEvent(QMouseEvent *e)
{
    // A release on a button acts and returns before the code that ends an ROI drag.
    switch (buttonAt(e)) {
    case 0:
        emit pop();
        return;
    case 1:
        emit fullScreen();
        return;
    case 2:
        emit ROILockToggled();
        return;
    default:
        break;
    }
    if (mouseMode == 0) {
        mouse.Released(e);
        roiEnd = cc.ScreenToRealX(mouse.rx);
        // Sent lower end first, whichever way the mouse was dragged.
        emit newROIinEng(qMin(roiStart, roiEnd), qMax(roiStart, roiEnd));
        // The ROI bounds the fit, so a new one makes the old fit outdated.
        if (!fitPoints.isEmpty())
            doPeakFitWCPoints();
        update();
    }
    // No drag any more: moves don't pan, and Draw takes the ROI's second end from roiEnd.
    mouseMode = 3;
}

// Left empty on purpose of effect: Qt's default passes a double click on as a press, which would
// start another ROI drag or toggle a fit point.
void MCAView::mouseDoubleClickEvent(QMouseEvent *) {}

void MCAView::wheelEvent(QWheelEvent *e)
{
    // The angle comes in eighths of a degree and a usual wheel notch is 15 degrees, so 120 makes
    // one step.
    const double steps = e->angleDelta().y() / 8.0 / 15.0;
    if (e->modifiers() & Qt::ShiftModifier) {
        yScale = wheelYScale(yScale, steps);
    } else {
        const double x = e->position().x();
        const double w = cc.sx1 - cc.sx0;
        const double Em = cc.ScreenToRealX(x);
        // Gets the energy under the cursor and the cursor's share of the plot width, 0 at the left
        // end and 1 at the right. A plot without width counts as the middle.
        wheelZoom(eMin, eMax, Em, w != 0 ? (x - cc.sx0) / w : 0.5, steps, maxMCAEnergy);
    }
    update();
}

void MCAView::PeakSearch(double from, double to)
{
    peaks.clear();
    // Ends up to 2 keV above the incident energy are left alone. At 10 keV an end of 11.5 stays,
    // while one of 15 becomes 10.1.
    if (limitPSEnergy && to > incidentEnergy + 2.0)
        to = incidentEnergy + 0.1;
    if (length > 0 && k2p) {
        peaks = searchPeaks(smoothed.get(), d2.get(), d3.get(), d4.get(), length,
                            k2p->keV2pix(mcaCh, from), k2p->keV2pix(mcaCh, to), psSensitivity,
                            [this](int j) { return keVOf(j); });
    }
    // Sent even when nothing was found, so receivers drop their old peaks. The pointer is to the
    // view's own list, which the next search or fit rewrites.
    emit newPeakList(&peaks);
}

void MCAView::setPeakSearchSensitivity(const QString &text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    // Text that is no number, or one not above 0, leaves the old sensitivity in place.
    if (ok && v > 0) {
        psSensitivity = v;
        update();
    }
}

void MCAView::newFitEngine(int n)
{
    // The engine is made for a fixed number of peaks, so each fit gets a new one. Pointers to the
    // old engine or its results end here.
    if (fit) {
        disconnect(fit, nullptr, this, nullptr);
        delete fit;
    }
    fit = new Gs(n);
    fit->withBackground = false;
    if (ssfluo)
        connect(fit, &Gs::nowStat, ssfluo, &SetUpSFluo::nowFitStat, Qt::UniqueConnection);
}

void MCAView::doPeakFitWCPoints()
{
    if (length <= 0)
        return;
    const double lo = qMin(roiStart, roiEnd), hi = qMax(roiStart, roiEnd);
    QVector<double> energies(length);
    for (int j = 0; j < length; j++)
        energies[j] = keVOf(j);
    QVector<double> params;
    for (double g : std::as_const(fitPoints)) {
        // Points outside the ROI stay in fitPoints and count again once the ROI covers them.
        if (g < lo || g > hi)
            continue;
        const int l = pixOf(g);
        // Three start values a peak, in the order a, centre, b that peaksFromFit reads back. The
        // model squares a and b, so a starts at the root of the height, and 2.236 for b gives b *
        // b = 5, a full width of about 0.74 keV.
        params << std::sqrt(std::abs(smoothed[l])) << g << 2.23606797749979;
    }
    const int n = int(params.size() / 3);
    newFitEngine(n);
    {
        const int p0 = KeV2Pix::clampPixel(k2p ? k2p->keV2pix(mcaCh, lo) : int(lo * 100), length);
        const int p1 = KeV2Pix::clampPixel(k2p ? k2p->keV2pix(mcaCh, hi) : int(hi * 100), length);
        const double *y = fitToRaw ? rawCounts.get() : smoothed.get();
        // Both ends belong to the range, hence the + 1. Energies and counts are shifted by the
        // same p0, so they stay in step.
        if (n > 0 && p1 >= p0)
            fit->fit(p1 - p0 + 1, energies.constData() + p0, y + p0, params.data(), maxLoop,
                     dampFact, prec1, prec2);
    }
    // Both calls read the results of the engine just run, so they follow the fit.
    peaksFromFit();
    makeFitCurves(n, energies.constData());
    // A relative name: the file lies in the working directory of the process. If it can't be
    // opened, the separator is left out and nothing else changes.
    QFile f("MCAPeakFitStat.dat");
    if (f.open(QIODevice::Append | QIODevice::Text))
        QTextStream(&f) << "= = = = =\n";
    update();
}

void MCAView::peaksFromFit()
{
    peaks.clear();
    for (int k = 0; fit && k < fit->nPeaks; k++) {
        const double a = fit->peaks.value(3 * k), c = fit->peaks.value(3 * k + 1),
                     b = fit->peaks.value(3 * k + 2);
        MCAPeak pk;
        // The fit's parameter is the root of the height, so 10 means a peak of 100.
        pk.height = a * a;
        pk.centerKeV = c;
        pk.centerPix = k2p ? k2p->keV2pix(mcaCh, c) : c * 100;
        pk.aKeV = b * b;
        // Half the width at half height: exp(-b * b * h * h) is 1/2 at h = sqrt(ln 2 / (b * b)).
        const double h = std::sqrt(std::log(2.0) / (b * b));
        pk.widthKeV = 2 * h;
        // Without a converter a keV is 100 pixels, so the full width of 2 * h keV is 200 * h
        // pixels.
        pk.widthPix = k2p ? k2p->keV2pix(mcaCh, c + h) - k2p->keV2pix(mcaCh, c - h) : 200 * h;
        // The same relation turned round: a Gaussian of full width w has the coefficient 4 ln 2 /
        // (w * w).
        pk.aPix = 4 * std::log(2.0) / (pk.widthPix * pk.widthPix);
        peaks << pk;
    }
    emit newPeakList(&peaks);
}

void MCAView::makeFitCurves(int n, const double *energies)
{
    // Sized to the present spectrum; drawCurves compares this length before it draws the curves.
    fitSum = QList<double>(length, 0.0);
    fitPeaks.clear();
    for (int k = 0; k < n; k++) {
        // fit must exist, with n the number of peaks it was made for.
        const double a = fit->peaks.value(3 * k), c = fit->peaks.value(3 * k + 1),
                     b = fit->peaks.value(3 * k + 2);
        QList<double> curve(length);
        for (int j = 0; j < length; j++) {
            curve[j] = a * a * std::exp(-b * b * (energies[j] - c) * (energies[j] - c));
            fitSum[j] += curve[j];
        }
        fitPeaks << curve;
    }
}

void MCAView::clearMCAPeaks()
{
    fitPoints.clear();
    peaks.clear();
    emit newPeakList(&peaks);
}

void MCAView::keepMCA()
{
    QList<double> k(length);
    // Plain counts are kept, not logarithms, so the kept spectrum follows a later change of scale.
    for (int j = 0; j < length; j++)
        k[j] = counts[j];
    keptSpectra << k;
}

void MCAView::clearKeepedMCA()
{
    keptSpectra.clear();
}

void MCAView::setROI(int s, int e)
{
    // Stored in keV like a dragged ROI, so it keeps its place on the energy axis when the channel,
    // and with it the calibration, changes. s and e may come in either order.
    roiStart = k2p ? k2p->pix2keV(mcaCh, s) : s * 0.01;
    roiEnd = k2p ? k2p->pix2keV(mcaCh, e) : e * 0.01;
    // Shown at once, with its sum, also while no run feeds the view.
    update();
}

void MCAView::setMCACh(int i)
{
    // No repaint when nothing changes.
    if (i == mcaCh)
        return;
    mcaCh = i;
    update();
}

void MCAView::setROILocked(bool f)
{
    roiLocked = f;
}

void MCAView::setLog(bool f)
{
    logScale = f;
    update();
}

void MCAView::setShowElements(bool show)
{
    showElements = show;
    update();
}

void MCAView::setShowElementsAlways(bool show)
{
    showElementsAlways = show;
    update();
}

void MCAView::setShowElementsEnergy(bool show)
{
    showElementsEnergy = show;
    update();
}

void MCAView::NewEnergy(double e)
{
    // Used by the peak search when it is limited, at the next paint.
    incidentEnergy = e;
}

void MCAView::PopUp()
{
    // Adding the view to a layout moves it out of the other parent. hide() doesn't make the dialog
    // send finished, so this slot isn't entered a second time.
    if (poppedUp) {
        if (homeLayout)
            homeLayout->addWidget(this);
        popDialog->hide();
    } else {
        popDialog->layout()->addWidget(this);
        popDialog->show();
    }
    poppedUp = !poppedUp;
}

void MCAView::FullScreen()
{
    // Has no effect while the view is docked, as the dialog is hidden then.
    if (popDialog->isHidden())
        return;
    if (fullScreenOn) {
        popDialog->showNormal();
        fullScreenOn = false;
    } else {
        popDialog->showFullScreen();
        popDialog->showMaximized();
        fullScreenOn = true;
    }
}

void MCAView::setFDBase(FluoDBase *FDBase)
{
    // May be null: the places that use it check first. The view doesn't delete it.
    fdbase = FDBase;
    update();
}

void MCAView::setMaxMCAEnergy(double e)
{
    // Passed to wheelZoom as the limit for zooming.
    maxMCAEnergy = e;
    update();
}

void MCAView::setMaxLoop(int n)
{
    // This and the three settings below take effect at the next fit, so no repaint is asked for.
    maxLoop = n;
}

void MCAView::setDampFact(double f)
{
    dampFact = f;
}

void MCAView::setPrec1(double v)
{
    prec1 = v;
}

void MCAView::setPrec2(double v)
{
    prec2 = v;
}

void MCAView::setLimitPSEnergy(bool f)
{
    limitPSEnergy = f;
    update();
}

void MCAView::setShowDiff(bool f)
{
    showDiff = f;
    update();
}

void MCAView::setPeakSearch(bool f)
{
    peakSearch = f;
    update();
}

void MCAView::setShowSmoothed(bool f)
{
    showSmoothed = f;
    update();
}

void MCAView::setFitToRaw(bool f)
{
    // The repaint measures the leftover curve against the newly chosen data at once; the fit
    // itself stays until it is run again.
    fitToRaw = f;
    update();
}
