/*
 * Shows a 2D scan as a map of coloured cells with axes, texts and buttons, and turns mouse
 * positions into cells. setRange() fixes the grid and empties it, the data setters fill values and
 * their valid flags, and both paintEvent() and print() go through Draw(). Draw() works out the
 * whole layout anew and leaves the coordinate transform, text height and line step in members. The
 * mouse handlers read those members, so hit tests follow the last drawing. Pointing and clicking
 * leave the widget as signals that carry cell indices.
 */
#include "scan2d/S2DView.h"

#include "core/KeyLine.h"
#include "settings/CheckKeyLine.h"
#include "views/AxisTicks.h"
#include "views/cBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace {
// FullDump() and FullRestore() share these keys. The text, padding included, is what is stored, so
// changing it can leave earlier settings unrecognised.
const QString KeyInvX = "Invert X-ax in S2D View                     : ";
const QString KeyInvY = "Invert Y-ax in S2D View                     : ";
} // namespace

S2DView::S2DView(QWidget *parent)
    : QFrame(parent)
{
    setupUi(this);
    // Gives the arrays and the range a small grid before anything is painted or pointed at.
    setRange(-10, 10, -10, 10, 2, 2);
    // Move events are needed without a button held, since the focus cell follows the bare pointer.
    setAttribute(Qt::WA_MouseTracking);
}

// Starts a new map: earlier values, the last measured cell and the focus are all dropped. Starts
// and steps are kept as given, and negative counts become 0.
void S2DView::setRange(double sx0, double sy0, double dx0, double dy0, int nx0, int ny0)
{
    sx = sx0;
    sy = sy0;
    dx = dx0;
    dy = dy0;
    nx = std::max(0, nx0);
    ny = std::max(0, ny0);
    // A step may be negative, so the limits are sorted: start 5, step -1 and 10 cells give -5 to
    // 5, while cell 0 still begins at 5.
    xmin = std::min(sx, sx + nx * dx);
    xmax = std::max(sx, sx + nx * dx);
    ymin = std::min(sy, sy + ny * dy);
    ymax = std::max(sy, sy + ny * dy);
    lastX = lastY = focusX = focusY = 0;
    pointedOnce = false;
    const int n = nx * ny;
    values = values2 = QVector<double>(n, 0.0);
    valid = valid2 = QVector<bool>(n, false);
}

// A cell off the grid is ignored silently. An accepted one becomes the last measured point shown
// in the texts, even if it held a value before.
void S2DView::setData(int ix, int iy, double value)
{
    if (!inGrid(ix, iy))
        return;
    values[at(ix, iy)] = value;
    valid[at(ix, iy)] = true;
    lastX = ix;
    lastY = iy;
    update();
}

// Stores only the second value itself; setData() does the first value, the last point and the
// repaint.
void S2DView::setData2(int ix, int iy, double value, double value2)
{
    if (!inGrid(ix, iy))
        return;
    values2[at(ix, iy)] = value2;
    valid2[at(ix, iy)] = true;
    setData(ix, iy, value);
}

// Only the flags are cleared. The old numbers stay in the arrays but the getters return 0 for
// them, and if this was the last measured cell its text turns to "--".
void S2DView::clearData(int ix, int iy)
{
    if (!inGrid(ix, iy))
        return;
    valid[at(ix, iy)] = valid2[at(ix, iy)] = false;
    update();
}

// 0 stands for an unmeasured or outside cell as well as for a measured 0; isValid() tells them
// apart.
double S2DView::getData(int ix, int iy) const
{
    return inGrid(ix, iy) && valid[at(ix, iy)] ? values[at(ix, iy)] : 0;
}

double S2DView::getData2(int ix, int iy) const
{
    return inGrid(ix, iy) && valid2[at(ix, iy)] ? values2[at(ix, iy)] : 0;
}

bool S2DView::isValid(int ix, int iy) const
{
    return inGrid(ix, iy) && valid[at(ix, iy)];
}

bool S2DView::isValid2(int ix, int iy) const
{
    return inGrid(ix, iy) && valid2[at(ix, iy)];
}

// The centre of the cell: with sx = 0 and dx = 0.5, ix = 2 gives 1.25.
QPointF S2DView::cellPlace(int ix, int iy) const
{
    return QPointF(sx + (ix + 0.5) * dx, sy + (iy + 0.5) * dy);
}

QString S2DView::placeText(bool known, int ix, int iy) const
{
    if (!known || !inGrid(ix, iy))
        return QString("--");
    const QPointF p = cellPlace(ix, iy);
    return QString("(%1, %2)").arg(QString::number(p.x(), 'f', 3), QString::number(p.y(), 'f', 3));
}

QString S2DView::valueText(bool known, int ix, int iy) const
{
    return known && isValid(ix, iy) ? QString::number(getData(ix, iy), 'g', 6) : QString("--");
}

QString S2DView::measPointText() const
{
    return placeText(isValid(lastX, lastY), lastX, lastY);
}

// Before the pointer has been on a cell the focus indices are just 0, so pointedOnce decides
// whether they mean anything.
QString S2DView::focusPointText() const
{
    return placeText(pointedOnce, focusX, focusY);
}

// Only stores the position: the marker moves with the next repaint, and axes other than 0 and 1
// are ignored.
void S2DView::setCurrentPos(int axis, double pos)
{
    if (axis == 0)
        posX = pos;
    else if (axis == 1)
        posY = pos;
}

// Repeats the focus cell for listeners that need it again although the pointer has not moved.
void S2DView::reEmitPointer()
{
    emit PointerMovedToNewPosition(focusX, focusY);
}

void S2DView::paintEvent(QPaintEvent *e)
{
    QFrame::paintEvent(e);
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    Draw(&p);
}

void S2DView::print(QPrinter *printer)
{
    // The whole printable area, at the view's aspect.
    QPainter p(printer);
    const QRect page = printer->pageLayout().paintRectPixels(printer->resolution());
    // Keeps the proportions of the widget: a view of 800 by 600 on a page of 4000 by 6000 is drawn
    // at 4000 by 3000.
    const QSize size = this->size().scaled(page.size(), Qt::KeepAspectRatio);
    // Passing a list at all, even with every part on, is what makes Draw() treat this as output
    // and add the colour bar.
    QList<bool> flags = {true, true, true, true};
    Draw(&p, &flags, size.width(), size.height());
}

// A number's box: centred on x below y (an x number) or left-aligned at x
// from y down (a y number), one text line high.
QRectF S2DView::numberBox(QPainter *p, double x, double y, const QString &text, bool centred)
{
    // The box of 1000 starts 500 to the left, so its centre falls on x.
    return centred ? dt.fittedBox(p, QRectF(x - 500, y, 1000, textH), Qt::AlignCenter, text)
                   : dt.fittedBox(p, QRectF(x, y, 1000, textH), Qt::AlignLeft | Qt::AlignVCenter,
                                  text);
}

// Margins and text height come first, then the plot rectangle and the transform, and only then the
// painting, as each step needs the results before it. A width or height of 0 or less means the
// widget's own.
void S2DView::Draw(QPainter *p, QList<bool> *flags, int width, int height)
{
    const int W = width > 0 ? width : this->width();
    const int H = height > 0 ? height : this->height();
    // A missing list, or one too short to have the entry, leaves that part switched on.
    const auto part = [flags](int i) { return !flags || flags->size() <= i || flags->at(i); };
    const bool graph = part(0), axes = part(1), info = part(2), grid = part(3);

    // Files and prints carry the colour bar and the axis names that the
    // page shows beside the view.
    const bool output = flags != nullptr;

    // Start values no real reading should reach. With no valid cell they remain, the tests against
    // 9e299 below give "--", and dataMax stays under dataMin, which holds back the scale signals.
    dataMin = 1e300;
    dataMax = -1e300;
    for (int k = 0; k < valid.size(); k++) {
        if (!valid[k])
            continue;
        dataMin = std::min(dataMin, values[k]);
        dataMax = std::max(dataMax, values[k]);
    }
    const QStringList labels = {tr("Meas. Point : "), tr("Intensity : "), tr("Focus Point : "),
                                tr("Meas. Val. : "), tr("Max Val. : "), tr("Min Val. : ")};
    const QStringList vals = {measPointText(),
                              valueText(isValid(lastX, lastY), lastX, lastY),
                              focusPointText(),
                              valueText(pointedOnce, focusX, focusY),
                              dataMax > -9e299 ? QString::number(dataMax, 'g', 6) : QString("--"),
                              dataMin < 9e299 ? QString::number(dataMin, 'g', 6) : QString("--")};

    int L = int(0.25 * W);
    int R = int(std::min(0.05 * W, 80.0));
    int B = int(std::min(0.1 * H, 80.0));
    int T = int(std::min(0.08 * H, 60.0));
    // The readable floor of the texts: the table's rows (label and value
    // side by side) get the width they take at that size.
    const double minText = dt.minTextHeight(p);
    if (minText > 0) {
        double tw = 0;
        for (int i = 0; i < labels.size(); i++)
            tw = std::max(tw, dt.minTextWidth(p, labels[i] + vals[i]));
        // The table row is L - 20 wide, so the widest text gets a tenth to spare and the row's
        // margins. For tw = 180 this gives 200 + 24 = 224, a row of 204.
        L = std::max(L, int(std::ceil(tw / 0.9)) + 24);
    }
    int PH = H - B - T;
    // Text is a twentieth of the plot height unless the top margin is smaller than that. A view
    // 600 high has B = 60, T = 48, PH = 492 and text of 24; one 2000 high has T = 60 against 93,
    // so text is 0.8 * 60 = 48.
    textH = T < PH / 20 ? 0.8 * T : PH / 20;
    // Buttons that hold their labels, the title (0.6 T high) and below the
    // plot the x numbers and the x name inside the picture.
    const int minBtn = dt.minButtonSize(p);
    if (textH < minBtn) {
        textH = minBtn;
        T = std::max(T, int(std::ceil(minText / 0.6)));
        B = std::max(B, int(std::ceil(5 + 1.0 * textH + 1)));
    }
    if (!xName.isEmpty())
        B = std::max(B, int(std::ceil(5 + 2.5 * textH + 4)));
    // An output's value name goes above its colour bar.
    if (output && cbar && !zName.isEmpty())
        T = std::max(T, int(std::ceil(1.8 * textH)));
    // Computed again because the top and bottom margins may have grown since the text height was
    // taken from it.
    PH = H - B - T;
    // Right of the plot: the y numbers, the y name turned, and in an output
    // the colour bar with its numbers.
    double yNumW = 0;
    {
        const auto none = [](double, double) { return 0.0; };
        // The real ticks depend on a plot size not known yet. The width is therefore estimated
        // from the two range ends, written with a step chosen as if labels took no room.
        const double finest = AxisTicks::choose(ymin, ymax, 1, none, 0).step;
        for (double v : {ymin, ymax})
            yNumW = std::max(yNumW, numberBox(p, 0, 0, AxisTicks::text(v, finest), false).width());
    }
    const double yNameW = yName.isEmpty() ? 0 : textH + 6;
    const int yRoom = int(std::ceil(5 + yNumW + 4 + yNameW));
    R = std::max(R, yRoom + 4);
    double zNumW = 0;
    if (output && cbar) {
        for (double z : {cbar->zMax, cbar->zMin})
            zNumW = std::max(zNumW, numberBox(p, 0, 0, QString::number(z, 'g', 4), false).width());
        // The same sum of gaps and bar width is used when the colour bar is painted below, so
        // change both together. With W = 1000, yRoom = 60 and zNumW = 40 it is 60 + 20 + 30 + 5 +
        // 40 + 20 = 175.
        R = int(std::ceil(yRoom + 0.02 * W + 0.03 * W + 5 + zNumW + std::max(4.0, 0.02 * W)));
    }
    int PW = W - L - R;
    lineStep = 1.2 * textH;
    int tick = R / 10;
    tick = tick < 3 ? 2 : (tick > 5 ? 5 : tick);

    const double rw = xmax - xmin, rh = ymax - ymin;
    // One unit gets the same length on both axes by shrinking the side that has too much room. For
    // a range of 10 by 5 and PW = 400 the height needed is 200: with PH = 300 the height drops to
    // 200, with PH = 150 the width drops to 300.
    if (freeAspect == 0 && rw > 0 && rh > 0) {
        const double need = PW / rw * rh;
        if (need > PH)
            PW = int(std::trunc(rw * PH / rh));
        else
            PH = int(std::trunc(need));
    }
    // A shrunken plot stays at the left and bottom margins, so the room it gives up is above it
    // and to its right.
    const int top = H - B - PH, bottom = H - B, left = L, right = L + PW;
    cc.SetScreenCoord(left, top, right, bottom);
    // An inverted axis only swaps its real limits here. Everything placed through X() and Y()
    // follows, and so does the way back from the screen in mouseMoveEvent().
    cc.SetRealCoord(invX ? xmax : xmin, invY ? ymax : ymin, invX ? xmin : xmax, invY ? ymin : ymax);
    const auto X = [this](double x) { return cc.RealToScreenX(x); };
    const auto Y = [this](double y) { return cc.RealToScreenY(y); };

    p->fillRect(QRect(QPoint(0, 0), QPoint(W - 1, H - 1)), Qt::white);
    p->setPen(QColor(128, 128, 128));
    p->drawRect(left, top, PW, PH);

    const int bs = int(textH);
    // The buttons, and what they cover: the square and its label.
    QList<QRectF> buttons;
    if (info) {
        // Listed from the bottom upwards. mouseReleaseEvent() tests the same places by the same
        // offsets, so a change of order or spacing has to be made there too.
        const std::pair<bool, QString> b[3] = {
            {true, tr("Int. MCA")}, {invY, tr("Inv. Y")}, {invX, tr("Inv. X")}};
        for (int k = 0; k < 3; k++) {
            const int y = int(H - 5 - k * lineStep);
            dt.PutSelButton(p, b[k].first, b[k].second, 10, L, y, bs);
            const QRectF label = dt.fittedBox(
                p, QRectF(10 + 1.2 * bs, y - 0.95 * bs, L - 1.2 * bs, 0.9 * bs), 129, b[k].second);
            buttons << QRectF(10, y - bs, bs, bs).united(label);
        }
    }

    // A map without values keeps the scale it has.
    if (dataMax >= dataMin) {
        // Sent before the cells are coloured, so a directly connected slot that rescales the
        // colour bar already affects this picture.
        emit newAutoZmax(dataMax);
        emit newAutoZmin(dataMin);
    }

    // An empty real range (a step or a count of 0) has no cells to draw.
    const bool cells = nx > 0 && ny > 0 && dx != 0 && dy != 0;
    if (graph && cells) {
        // A pixel a cell, the image drawn over the cells' area unsmoothed:
        // its first column and row at the grid's start, mirrored where the
        // screen runs the other way.
        if (cellImage.size() != QSize(nx, ny))
            cellImage = QImage(nx, ny, QImage::Format_RGB32);
        const QRgb none = noDataColor.rgb();
        for (int j = 0; j < ny; j++) {
            // Format_RGB32 holds one 32-bit value per pixel, so a scan line can be written as
            // QRgb.
            QRgb *line = reinterpret_cast<QRgb *>(cellImage.scanLine(j));
            for (int i = 0; i < nx; i++) {
                // Unmeasured cells, a missing colour bar and a value for which the bar returns no
                // colour all end in the no-data colour.
                const QColor *c = valid[at(i, j)] && cbar ? cbar->GetColor(values[at(i, j)]) : nullptr;
                line[i] = c ? c->rgb() : none;
            }
        }
        const double x0 = X(sx), x1 = X(sx + nx * dx), y0 = Y(sy), y1 = Y(sy + ny * dy);
        // Screen y grows downwards, so with a positive step and no inversion y1 is less than y0
        // and the image is flipped to put row 0 at the bottom.
        const QImage shown = cellImage.mirrored(x1 < x0, y1 < y0);
        // A QRect made from two points includes both, hence the -1: edges at 100 and 300 cover the
        // pixels 100 to 299.
        const QRect area(QPoint(int(std::min(x0, x1)), int(std::min(y0, y1))),
                         QPoint(int(std::max(x0, x1)) - 1, int(std::max(y0, y1)) - 1));
        p->save();
        // Smoothing would blend neighbouring cells when the small image is enlarged; the restore
        // below brings the painter's setting back.
        p->setRenderHint(QPainter::SmoothPixmapTransform, false);
        p->drawImage(area, shown);
        p->restore();
        p->setPen(Qt::black);
        if (grid) {
            for (int i = 0; i <= nx; i++)
                p->drawLine(QPointF(X(sx + i * dx), Y(ymax)), QPointF(X(sx + i * dx), Y(ymin)));
            for (int j = 0; j <= ny; j++)
                p->drawLine(QPointF(X(xmin), Y(sy + j * dy)), QPointF(X(xmax), Y(sy + j * dy)));
        }
    }

    if (info) {
        p->setPen(QPen(markColor));
        // Seven pixels wide and centred on the current position: at X = 100 it spans 97 to 103.
        p->drawEllipse(int(std::trunc(X(posX) - 3)), int(std::trunc(Y(posY) - 3)), 7, 7);
        p->setPen(QPen(Qt::black, 1));
    }

    // Rebuilt by each drawing; within one it also serves as the list of places already occupied.
    axisLabels.clear();
    if (axes && (xmax > xmin || ymax > ymin)) {
        const QFont f;
        // The x numbers only where no button nor y number is.
        const auto taken = [&](const QRectF &r) {
            for (const QRectF &b : std::as_const(buttons))
                if (b.intersects(r))
                    return true;
            for (const AxisLabel &l : std::as_const(axisLabels))
                if (l.box.intersects(r))
                    return true;
            return false;
        };
        // Under inversion X(xmin) is the right edge and Y(ymax) the bottom one. Turning the sign
        // keeps the tick marks pointing out of the plot.
        const double tY = invY ? -tick : tick, tX = invX ? -tick : tick;
        const AxisTicks yt = AxisTicks::choose(
            ymin, ymax, std::fabs(cc.RealToScreenDY(1)), [&](double, double) { return textH; },
            2, 8);
        // The y numbers go first because the x numbers are checked against their boxes.
        for (double v : yt.values) {
            const double y = Y(v);
            p->drawLine(QPointF(X(xmin), y), QPointF(X(xmin) - tX, y));
            p->drawLine(QPointF(X(xmax), y), QPointF(X(xmax) + tX, y));
            const QString t = AxisTicks::text(v, yt.step);
            const QRectF box = numberBox(p, right + 5, y - 0.5 * textH, t, false);
            dt.PutText(p, box, f, Qt::AlignLeft | Qt::AlignVCenter, 1, t);
            axisLabels << AxisLabel{box, t, AxisLabel::Tick};
        }
        const AxisTicks xt = AxisTicks::choose(
            xmin, xmax, std::fabs(cc.RealToScreenDX(1)),
            [&](double v, double step) {
                // Along x a number needs its width, which depends on the digits the step calls
                // for, so it is measured for each step tried.
                return numberBox(p, 0, 0, AxisTicks::text(v, step), true).width();
            },
            8);
        for (double v : xt.values) {
            const double x = X(v);
            p->drawLine(QPointF(x, Y(ymax)), QPointF(x, Y(ymax) - tY));
            p->drawLine(QPointF(x, Y(ymin)), QPointF(x, Y(ymin) + tY));
            const QString t = AxisTicks::text(v, xt.step);
            const QRectF box = numberBox(p, x, bottom + 5, t, true);
            // Only the number is left out here; its tick marks have already been drawn.
            if (taken(box) || box.right() > W)
                continue;
            dt.PutText(p, box, f, Qt::AlignCenter, 1, t);
            axisLabels << AxisLabel{box, t, AxisLabel::Tick};
        }
        if (!xName.isEmpty()) {
            const QRectF r(left, bottom + 5 + lineStep, PW, textH);
            dt.PutText(p, r, f, Qt::AlignCenter, 1, xName);
            axisLabels << AxisLabel{dt.fittedBox(p, r, Qt::AlignCenter, xName), xName,
                                    AxisLabel::Caption};
        }
        if (!yName.isEmpty()) {
            // Turned to read downwards, centred on the plot's height.
            const double cx = right + 5 + yNumW + 4 + 0.5 * textH, cy = top + PH / 2.0;
            // Centred on the origin, since the painter is moved to the name's centre and turned
            // before the text is put in.
            const QRectF r(-PH / 2.0, -0.5 * textH, PH, textH);
            const QRectF turned = dt.fittedBox(p, r, Qt::AlignCenter, yName);
            p->save();
            p->translate(cx, cy);
            p->rotate(90);
            dt.PutText(p, r, f, Qt::AlignCenter, 1, yName);
            p->restore();
            // The recorded box is in unturned coordinates, so width and height change places: a
            // text of 100 by 20 centred at (300, 200) is stored as 20 by 100 from (290, 150).
            axisLabels << AxisLabel{QRectF(cx - turned.height() / 2, cy - turned.width() / 2,
                                           turned.height(), turned.width()),
                                    yName, AxisLabel::Caption};
        }
    }

    if (output && cbar && cbar->zMax > cbar->zMin) {
        const double bx = right + yRoom + 0.02 * W, bw = 0.03 * W;
        for (int y = top; y < bottom; y++) {
            // Each pixel row takes the value at its middle. For a scale of 0 to 10 over 100 rows
            // the top one is 9.95 and the bottom one 0.05.
            const double z = cbar->zMax - (cbar->zMax - cbar->zMin) * (y - top + 0.5) / PH;
            if (const QColor *c = cbar->GetColor(z))
                p->fillRect(QRectF(bx, y, bw, 1), *c);
        }
        p->setPen(Qt::black);
        p->drawRect(QRectF(bx, top, bw, PH));
        const QFont f;
        const double lx = bx + bw + 5;
        for (const auto &[y, z] : {std::pair<double, double>{top, cbar->zMax}, {bottom, cbar->zMin}}) {
            const QString t = QString::number(z, 'g', 4);
            const QRectF box = numberBox(p, lx, y - 0.5 * textH, t, false);
            dt.PutText(p, box, f, Qt::AlignLeft | Qt::AlignVCenter, 1, t);
            axisLabels << AxisLabel{box, t, AxisLabel::Tick};
        }
        if (!zName.isEmpty())
            dt.PutText(p, QRectF(bx - 0.05 * W, top - 1.6 * textH, bw + 0.1 * W, textH), f,
                       Qt::AlignCenter, 1, zName);
    }

    if (info) {
        // A narrow map leaves the title's box too narrow: it takes at least
        // the title's readable width.
        const double tw = std::max(PW - 0.5 * (W - L - PW), dt.minTextWidth(p, title));
        const QRectF tr0(1.2 * L, 0.2 * top, tw, 0.6 * top);
        dt.PutText(p, tr0, QFont(), Qt::AlignRight | Qt::AlignVCenter, 1, title, 15);
        QRectF row(10, 10, L - 20, textH);
        QFont f;
        dt.PutTextTable(p, row, 0, lineStep, f, labels, vals);
    }
}

void S2DView::mouseMoveEvent(QMouseEvent *e)
{
    outside = false;
    // A move with a modifier held freezes the focus until a release.
    if (mc.modifiers != Qt::NoModifier) {
        update();
        return;
    }
    mc.Moved(e);
    const double rx = cc.ScreenToRealX(e->position().x());
    const double ry = cc.ScreenToRealY(e->position().y());
    // Without cells or with a zero step there is no index to compute, and the divisions below
    // would not be finite.
    if (nx <= 0 || ny <= 0 || dx == 0 || dy == 0) {
        outside = true;
        prevX = prevY = -1;
        update();
        return;
    }
    // Needed besides the index check, because truncation goes towards zero: with sx = 0 and dx =
    // 1, a pointer at -0.4 would otherwise count as cell 0.
    outside = sx > rx || sy > ry;
    // Always returns an index within the grid, the nearest edge cell for a finite position off it,
    // and reports the miss through the member flag rather than the result.
    const auto cellOf = [this](double v, int n) {
        if (!std::isfinite(v) || v < 0) {
            outside = true;
            return 0;
        }
        if (v > n - 1) {
            outside = true;
            return n - 1;
        }
        return int(v);
    };
    focusX = cellOf(std::trunc((rx - sx) / dx), nx);
    focusY = cellOf(std::trunc((ry - sy) / dy), ny);
    // Sent once per cell entered, not for each movement inside it.
    if ((focusX != prevX || focusY != prevY) && !outside)
        emit PointerMovedToNewPosition(focusX, focusY);
    if (outside) {
        // No cell has the index -1, so coming back to the same cell is announced again.
        prevX = prevY = -1;
    } else {
        pointedOnce = true;
        prevX = focusX;
        prevY = focusY;
    }
    update();
}

// Uses the cell and the outside flag left by the last move event, not the position of the press
// itself.
void S2DView::mousePressEvent(QMouseEvent *)
{
    if (!outside)
        emit AskMoveToPointedPosition(focusX, focusY);
}

void S2DView::mouseReleaseEvent(QMouseEvent *e)
{
    // Must run for any release, on a button or not, since a focus frozen by a modifier is held
    // until then.
    mc.Released(e);
    const int H = height();
    const int bs = int(textH);
    // The offsets 0, 1 and 2 times lineStep are those of the buttons in Draw(), with the sizes
    // left by the last drawing.
    if (dt.InSelButton(e, 10, H - 5, bs))
        emit PointerMovedOnIntMCA();
    if (dt.InSelButton(e, 10, int(H - 5 - 2 * lineStep), bs))
        invX = !invX;
    update();
    if (dt.InSelButton(e, 10, int(H - 5 - lineStep), bs))
        invY = !invY;
    update();
}

// Left empty on purpose of effect: QWidget's own handler would call mousePressEvent() and so ask
// for the move a second time.
void S2DView::mouseDoubleClickEvent(QMouseEvent *) {}

// Takes the wheel event without acting on it, where QWidget's own handler would pass it on to the
// parent.
void S2DView::wheelEvent(QWheelEvent *) {}

void S2DView::FullDump(int index, QTextStream *out)
{
    WriteKeyLine(*out, KeyInvX, index, invX ? 1 : 0);
    WriteKeyLine(*out, KeyInvY, index, invY ? 1 : 0);
}

// Meant to be given one line at a time: a line that matches neither key changes nothing, and a
// stored value other than 1 switches the inversion off.
void S2DView::FullRestore(int index, const QString &line)
{
    QString rest;
    QStringList v;
    if (CheckKeyLine(line, KeyInvX, rest, &v, index))
        invX = v[1].toInt() == 1;
    if (CheckKeyLine(line, KeyInvY, rest, &v, index))
        invY = v[1].toInt() == 1;
}
