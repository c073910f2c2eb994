#include "views/TextLayer.h"

#include "views/DrawText.h"

#include <QPaintDevice>
#include <QRegion>

#include <cmath>

bool TextLayer::Item::operator==(const Item &o) const
{
    return button == o.button && r == o.r && align == o.align && fitMode == o.fitMode
        && checked == o.checked && pen == o.pen && text == o.text && font == o.font;
}

bool TextLayer::Device::operator==(const Device &o) const
{
    return dpiX == o.dpiX && dpiY == o.dpiY && dpr == o.dpr && minPixels == o.minPixels
        && hints == o.hints;
}

void TextLayer::addText(const QRectF &r, const QFont &f, int align, int fitMode,
                        const QString &text, const QColor &pen)
{
    items << Item {false, r, f, align, fitMode, text, pen, false};
}

void TextLayer::addButton(bool checked, const QString &label, int x, int width, int y, int size)
{
    items << Item {true, QRectF(x, y, width, size), QFont(), 0, 0, label, QColor(), checked};
}

void TextLayer::drawItems(QPainter *p, DrawText &dt) const
{
    for (const Item &i : items) {
        if (i.button) {
            dt.PutSelButton(p, i.checked, i.text, int(i.r.x()), int(i.r.width()), int(i.r.y()),
                            int(i.r.height()));
        } else {
            p->setPen(i.pen);
            dt.PutText(p, i.r, i.font, i.align, i.fitMode, i.text);
        }
    }
}

QRectF TextLayer::paintInto(const QRect &box, const Device &dev, DrawText &dt)
{
    const int scale = int(dev.dpr);
    image = QImage(box.size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dev.dpr);
    // The same resolution for the fonts as the device's.
    image.setDotsPerMeterX(qRound(dev.dpiX / 0.0254));
    image.setDotsPerMeterY(qRound(dev.dpiY / 0.0254));
    image.fill(Qt::transparent);
    origin = box.topLeft();
    // The boxes the items take, as DrawText notes them.
    const bool keep = dt.keepDrawn;
    const qsizetype texts = dt.drawnTexts.size(), buttons = dt.drawnButtons.size();
    dt.keepDrawn = true;
    {
        QPainter q(&image);
        q.setRenderHints(dev.hints);
        q.translate(-origin);
        drawItems(&q, dt);
    }
    dt.keepDrawn = keep;
    // Only the pixels of the items are laid again, each once.
    QRectF took;
    QRegion region;
    const auto add = [&](const QRectF &b) {
        took |= b;
        region += b.toAlignedRect().adjusted(-2, -2, 2, 2) & box;
    };
    for (qsizetype k = texts; k < dt.drawnTexts.size(); k++)
        add(dt.drawnTexts[k].box);
    for (qsizetype k = buttons; k < dt.drawnButtons.size(); k++)
        add(dt.drawnButtons[k]);
    dt.drawnTexts.resize(texts);
    dt.drawnButtons.resize(buttons);
    // Each part shrinks to the pixels the items put anything on: the
    // clear ones change nothing where they are laid.
    parts.clear();
    for (const QRect &r : region) {
        const QRect ink = inkIn(r, scale);
        if (!ink.isEmpty())
            parts.push_back(ink);
    }
    drawn++;
    return took;
}

QRect TextLayer::inkIn(const QRect &r, int scale) const
{
    const QRect d = QRect((r.topLeft() - origin) * scale, r.size() * scale) & image.rect();
    int l = d.right() + 1, t = d.bottom() + 1, rt = d.left() - 1, b = d.top() - 1;
    for (int y = d.top(); y <= d.bottom(); y++) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = d.left(); x <= d.right(); x++) {
            if (row[x] == 0)
                continue;
            l = qMin(l, x);
            rt = qMax(rt, x);
            t = qMin(t, y);
            b = qMax(b, y);
        }
    }
    if (l > rt)
        return QRect();
    // In whole pixels of the layer's own coordinates.
    return QRect(QPoint(l / scale, t / scale), QPoint(rt / scale, b / scale)).translated(origin);
}

// The image covers the items' boxes with a margin for the glyphs' edges;
// one whose texts outgrow their boxes is drawn again over what they took.
bool TextLayer::redraw(const Device &dev, DrawText &dt)
{
    held = items;
    heldDevice = dev;
    image = QImage();
    parts.clear();
    QRectF guess;
    for (const Item &i : std::as_const(items))
        guess
            |= i.button ? QRectF(i.r.x(), i.r.y() - i.r.height(), i.r.width(), i.r.height()) : i.r;
    if (items.isEmpty())
        return true;
    QRect box = guess.toAlignedRect().adjusted(-2, -2, 2, 2);
    for (int pass = 0; pass < 2; pass++) {
        // Nothing the size of a page: such boxes are not what a layer is for.
        if (qint64(box.width()) * box.height() > 16 * 1024 * 1024)
            return false;
        const QRect need = paintInto(box, dev, dt).toAlignedRect().adjusted(-2, -2, 2, 2);
        if (box.contains(need))
            return true;
        box |= need;
    }
    return false;
}

void TextLayer::put(QPainter *p, DrawText &dt)
{
    const QPaintDevice *d = p->device();
    const QTransform t = p->combinedTransform();
    const qreal dpr = d ? d->devicePixelRatioF() : 1;
    // Laid at whole pixels of the device only.
    const bool plain = d && !dt.keepDrawn && t.type() <= QTransform::TxTranslate
        && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy()) && dpr >= 1
        && dpr == std::floor(dpr) && p->compositionMode() == QPainter::CompositionMode_SourceOver;
    const QPen pen = p->pen();
    if (plain) {
        Device dev;
        dev.dpiX = d->logicalDpiX();
        dev.dpiY = d->logicalDpiY();
        dev.dpr = dpr;
        dev.minPixels = dt.minPixels;
        dev.hints = p->renderHints() & (QPainter::Antialiasing | QPainter::TextAntialiasing);
        if (!tried || !(dev == heldDevice) || items != held) {
            valid = redraw(dev, dt);
            tried = true;
        }
    }
    if (plain && valid) {
        const qreal s = heldDevice.dpr;
        for (const QRect &r : parts)
            p->drawImage(QPointF(r.topLeft()), image,
                         QRectF(QPointF(r.topLeft() - origin) * s, QSizeF(r.size()) * s));
    } else {
        drawItems(p, dt);
    }
    p->setPen(pen);
}
