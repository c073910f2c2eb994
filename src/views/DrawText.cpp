/*
 * Fits texts into rectangles by measuring them once at 10 points and scaling that size by how much
 * of the target the measured box fills. Font sizes chosen for drawing are raised to a floor of
 * `minPixels` device pixels, so a text can outgrow its rectangle. Measures and laid-out texts are
 * cached by resolution, font and text, and the caches are emptied when they grow too large.
 * Drawing tries the cached layout first and falls back to the painter's own text drawing. Each
 * text drawn is noted for the smallest size and, on request, for its box.
 */
#include "views/DrawText.h"

#include <QDebug>
#include <QFont>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QStaticText>

#include <algorithm>
#include <cmath>

DrawText::DrawText(QObject *parent)
    : QObject(parent)
{
}

// Text is measured unclipped in a large box below the target.
QRectF DrawText::measuringRect(const QRectF &r)
{
    return QRectF(r.left(), r.top() + r.height(), 1000, 1000);
}

// The larger share of the target that the measured box fills, so dividing a font size by it makes
// the tighter side fit. A box of 50 x 16 in a target of 100 x 20 gives max(0.5, 0.8) = 0.8, and 10
// points become 12.5. A target side of zero counts as 1, and two zero ratios become 1 so that no
// caller divides by zero.
double DrawText::sizeRatio(const QRectF &b, const QRectF &r)
{
    double rw = r.width() == 0 ? 1 : b.width() / r.width();
    double rh = r.height() == 0 ? 1 : b.height() / r.height();
    if (rw == 0 && rh == 0)
        rw = rh = 1;
    return std::max(rw, rh);
}

// The box comes back in the coordinates of the measuring rectangle below r, not where the text
// will stand. Only a cache miss sets the 10-point font on the painter, so FitSize and PutText set
// their own font after this call.
QRectF DrawText::measure10(QPainter *p, const QRectF &r, int align, const QString &text)
{
    const QRectF m = measuringRect(r);
    const QPaintDevice *d = p->device();
    QFont f10;
    f10.setPointSizeF(10);
    // The layout does not depend on where the box stands. The key's head
    // is made again only when the resolution or the font changes.
    const int dpiX = d ? d->logicalDpiX() : 0, dpiY = d ? d->logicalDpiY() : 0;
    if (keyHead.isEmpty() || dpiX != headDpiX || dpiY != headDpiY || !(f10 == headFont)) {
        headDpiX = dpiX;
        headDpiY = dpiY;
        headFont = f10;
        keyHead = QString("%1 %2 %3 ").arg(dpiX).arg(dpiY).arg(f10.key());
        const QFontMetricsF fm(f10, const_cast<QPaintDevice *>(d));
        tabularDigits = true;
        for (char c = '1'; c <= '9'; c++)
            tabularDigits = tabularDigits
                && fm.horizontalAdvance(QLatin1Char(c)) == fm.horizontalAdvance(QLatin1Char('0'));
    }
    // Digits of one width measure alike: a number is measured as its
    // pattern, so that values that change with every paint are laid out
    // once.
    QString t = text;
    // With such a font "3.72" and "8.15" both become "0.00" and share one entry.
    if (tabularDigits)
        for (qsizetype i = 0; i < t.size(); i++)
            if (t.at(i) >= QLatin1Char('1') && t.at(i) <= QLatin1Char('9'))
                t[i] = QLatin1Char('0');
    const QString key = keyHead + QString::number(align) + QLatin1Char(' ') + t;
    auto it = measured.constFind(key);
    if (it != measured.constEnd())
        return it->translated(m.topLeft());
    p->setFont(f10);
    const QRectF b = p->boundingRect(m, align, t);
    // The floor widths of minTextWidth live in the same table, so clearing drops both kinds; they
    // are simply measured again.
    if (measured.size() > 4096)
        measured.clear();
    // Stored relative to the measuring rectangle's corner, so that one entry serves targets at any
    // position.
    measured.insert(key, b.translated(-m.topLeft()));
    return b;
}

// A font is set on the painter only when it differs from the one it has:
// each setting makes the painter look its font engine up again.
static void useFont(QPainter *p, const QFont &f)
{
    if (!(p->font() == f))
        p->setFont(f);
}

// 96 stands in when there is no device or it reports no resolution, which keeps the conversions
// between points and pixels free of a division by zero.
static double dpiYOf(const QPainter *p)
{
    const QPaintDevice *d = p->device();
    const int dpi = d ? d->logicalDpiY() : 0;
    return dpi > 0 ? dpi : 96;
}

// A font set in points has no positive pixel size and is converted: 10 points at 96 dpi are 10 *
// 96 / 72 = 13.3 pixels.
static double pixelsOf(const QFont &f, double dpiY)
{
    return f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF() * dpiY / 72;
}

// The floor in points for this device: 9 pixels at 96 dpi are 9 * 72 / 96 = 6.75 points. A result
// of 0 means that there is no floor.
double DrawText::floorPointSize(QPainter *p) const
{
    return minPixels > 0 ? minPixels * 72 / dpiYOf(p) : 0;
}

// Only the size is raised; the family and style of f stay as they are.
QFont DrawText::floored(QPainter *p, const QFont &f) const
{
    const double fp = floorPointSize(p);
    if (fp <= 0 || pixelsOf(f, dpiYOf(p)) >= minPixels)
        return f;
    QFont g = f;
    g.setPointSizeF(fp);
    return g;
}

// Reads the size from the painter, so it must run while the font of the drawn text is still set.
void DrawText::noteDrawn(QPainter *p)
{
    const double px = pixelsOf(p->font(), dpiYOf(p));
    if (smallest <= 0 || px < smallest)
        smallest = px;
}

// Measured at the floor size itself: glyph advances are whole pixels, so
// a measure scaled down from 10 points can come out short.
QRectF DrawText::measureAtFloor(QPainter *p, const QString &text)
{
    const double fp = floorPointSize(p);
    if (fp <= 0)
        return QRectF();
    // The painter's font is put back afterwards, so measuring in the middle of a drawing changes
    // nothing for the caller.
    const QFont keep = p->font();
    QFont f;
    f.setPointSizeF(fp);
    p->setFont(f);
    const QRectF b = p->boundingRect(QRectF(0, 0, 1000, 1000), 129, text);
    p->setFont(keep);
    return b;
}

// One height serves all texts, taken from a sample with a capital and a descender. It is measured
// again when the resolution or the public `minPixels` has changed, and is 0 without a floor.
double DrawText::minTextHeight(QPainter *p)
{
    const QPaintDevice *d = p->device();
    const int dpi = d ? d->logicalDpiY() : 0;
    if (dpi != floorDpi || minPixels != floorPixels) {
        floorDpi = dpi;
        floorPixels = minPixels;
        floorHeight = std::ceil(measureAtFloor(p, QStringLiteral("0Ag")).height());
    }
    return floorHeight;
}

double DrawText::minTextWidth(QPainter *p, const QString &text)
{
    // Kept with the 10-point measures, under a key of its own.
    minTextHeight(p);
    // The call above has just brought floorDpi and floorPixels up to date; without it the key
    // could carry the values of another device. The leading word keeps these keys apart from those
    // of measure10, which start with a number.
    if (floorHead.isEmpty() || floorHeadDpi != floorDpi || floorHeadPixels != floorPixels) {
        floorHeadDpi = floorDpi;
        floorHeadPixels = floorPixels;
        floorHead = QString("floor %1 %2 ").arg(floorDpi).arg(floorPixels);
    }
    const QString key = floorHead + text;
    auto it = measured.constFind(key);
    if (it != measured.constEnd())
        return it->width();
    const double w = std::ceil(measureAtFloor(p, text).width());
    if (measured.size() > 4096)
        measured.clear();
    measured.insert(key, QRectF(0, 0, w, 0));
    return w;
}

// Gives the size in points at which the text just fills r, with neither the floor nor truncation
// applied. The painter is left with f itself, not with the fitted size.
double DrawText::FitSize(QPainter *p, const QRectF &r, const QFont &f, int align,
                         const QString &text)
{
    const QRectF b = measure10(p, r, align, text);
    p->setFont(f);
    return 10 / sizeRatio(b, r);
}

// Fit mode 1 ignores the font f for drawing and fits a default font to r; other modes draw in f,
// raised to the floor if needed. The return value is the 10-point measure in mode 1 and an empty
// rectangle otherwise, not the box that the drawn text took.
QRectF DrawText::PutText(QPainter *p, const QRectF &r, const QFont &f, int align, int fitMode,
                         const QString &text, double maxSize, bool debug)
{
    QRectF ret(0, 0, 0, 0);
    if (fitMode == 1) {
        QFont df;
        ret = measure10(p, r, align, text);
        double s = 10 / sizeRatio(ret, r);
        if (maxSize > 0 && maxSize < s)
            s = maxSize;
        // A size no font can take (an empty target) draws nothing legible;
        // the toolkit refuses sizes of 0 and below.
        if (!(s > 0) || !std::isfinite(s))
            s = 0.01;
        // The floor is applied after maxSize and wins over it: a maximum of 5 points at 96 dpi
        // still draws at 6.75.
        df.setPointSizeF(std::max(s, floorPointSize(p)));
        useFont(p, df);
    } else {
        useFont(p, floored(p, f));
    }
    if (debug)
        qDebug().noquote().nospace() << "actual font size " << p->font().pointSizeF();
    QRectF took;
    // The fallback is asked for the box only when boxes are kept.
    if (!drawStatic(p, r, align, text, took))
        p->drawText(r, align, text, keepDrawn ? &took : nullptr);
    if (!text.isEmpty()) {
        noteDrawn(p);
        if (keepDrawn)
            drawnTexts << Drawn{took, text};
    }
    // Must come after noteDrawn, which reads the fitted size from the painter. The caller finds f
    // set, whatever size was drawn.
    useFont(p, f);
    return ret;
}

// Repeats the size choice of PutText without drawing, so a change to one has to be made in the
// other as well.
QRectF DrawText::fittedBox(QPainter *p, const QRectF &r, int align, const QString &text,
                           double maxSize)
{
    if (text.isEmpty())
        return QRectF(r.center(), QSizeF(0, 0));
    const QRectF b = measure10(p, r, align, text);
    double s = 10 / sizeRatio(b, r);
    if (maxSize > 0 && maxSize < s)
        s = maxSize;
    if (!(s > 0) || !std::isfinite(s))
        s = 0.01;
    double w = b.width() * s / 10, h = b.height() * s / 10;
    const double fp = floorPointSize(p);
    // At the floor the box is scaled up from s to fp: 40 wide at 10 points is 20 at s = 5 and 27
    // at 6.75. The measure taken at the floor size wins if it is larger, and the result may then
    // be bigger than r.
    if (s <= fp) {
        w = std::max(w * fp / s, minTextWidth(p, text));
        h = std::max(h * fp / s, minTextHeight(p));
    }
    // Centred unless a side is asked for; a box larger than r then sticks out evenly on both
    // sides.
    double x = r.left() + (r.width() - w) / 2, y = r.top() + (r.height() - h) / 2;
    if (align & Qt::AlignLeft)
        x = r.left();
    else if (align & Qt::AlignRight)
        x = r.right() - w;
    if (align & Qt::AlignTop)
        y = r.top();
    else if (align & Qt::AlignBottom)
        y = r.bottom() - h;
    return QRectF(x, y, w, h);
}

// A one-line text that fits its box is laid out once per font and drawn
// from that layout again; others (and turned painters) as they come.
bool DrawText::drawStatic(QPainter *p, const QRectF &r, int align, const QString &text,
                          QRectF &took)
{
    if (text.isEmpty() || text.contains(QLatin1Char('\n'))
        || p->worldTransform().type() > QTransform::TxTranslate)
        return false;
    const QPaintDevice *d = p->device();
    const QFont &f = p->font();
    const int dpi = d ? d->logicalDpiY() : 0;
    // The table of the font last drawn in is looked at first.
    if (lastStatics >= statics.size() || statics[lastStatics].dpi != dpi
        || !(statics[lastStatics].font == f)) {
        lastStatics = 0;
        while (lastStatics < statics.size()
               && (statics[lastStatics].dpi != dpi || !(statics[lastStatics].font == f)))
            lastStatics++;
        if (lastStatics == statics.size()) {
            // Dropping all tables at 32 bounds the memory. The index goes back to 0 with them, so
            // that it points at the table added next.
            if (statics.size() >= 32) {
                statics.clear();
                lastStatics = 0;
            }
            statics.push_back(StaticTexts {dpi, f, {}, {}});
        }
    }
    // Taken only after the push above, which may move the tables in memory.
    StaticTexts &fontTexts = statics[lastStatics];
    if (!fontTexts.numbers.made())
        fontTexts.numbers.make(f);
    // Texts the number glyphs cover never enter the hash, so changing values do not fill it up.
    const bool number = fontTexts.numbers.covers(text);
    QHash<QString, QStaticText> &texts = fontTexts.texts;
    auto it = texts.end();
    if (!number) {
        it = texts.find(text);
        if (it == texts.end()) {
            // Cleared before the insertion, so that the iterator used for drawing below stays
            // valid.
            if (texts.size() > 1024)
                texts.clear();
            QStaticText st(text);
            st.setTextFormat(Qt::PlainText);
            st.prepare(QTransform(), f);
            it = texts.insert(text, st);
        }
    }
    const QSizeF size = number ? fontTexts.numbers.size(text) : it->size();
    // Half a pixel of excess is tolerated as rounding; anything larger is left to the caller's
    // drawText.
    if (size.width() > r.width() + 0.5 || size.height() > r.height() + 0.5)
        return false;
    double x = r.left() + (r.width() - size.width()) / 2, y = r.top() + (r.height() - size.height()) / 2;
    if (align & Qt::AlignLeft)
        x = r.left();
    else if (align & Qt::AlignRight)
        x = r.right() - size.width();
    if (align & Qt::AlignTop)
        y = r.top();
    else if (align & Qt::AlignBottom)
        y = r.bottom() - size.height();
    if (number)
        fontTexts.numbers.draw(p, QPointF(x, y), text);
    else
        p->drawStaticText(QPointF(x, y), *it);
    took = QRectF(QPointF(x, y), size);
    return true;
}

// The common size of a list, truncated to whole points, but never below
// the floor.
void DrawText::setTruncatedSize(QPainter *p, QFont &f, double s) const
{
    const double fp = floorPointSize(p);
    if (static_cast<int>(s) < fp)
        f.setPointSizeF(fp);
    else
        f.setPointSize(static_cast<int>(s));
}

// In fit mode 0 all texts share the size of the one that fits worst, and f keeps that size for the
// caller. In mode 1 each text is fitted on its own. r is moved after each text and ends one step
// past the last.
void DrawText::PutTexts(QPainter *p, QRectF &r, double dx, double dy, QFont &f, int align,
                        int fitMode, const QStringList &texts, double maxSize)
{
    if (fitMode == 0) {
        double s = 1e300;
        for (const QString &t : texts)
            s = std::min(s, FitSize(p, r, f, 129, t));
        // Leaves a margin of a tenth: 12.5 points become 11.25 and are then truncated to 11.
        s *= 0.9;
        if (s < 1)
            s = 1;
        // With no texts s is still the huge start value, which does not fit an int, so f is left
        // alone.
        if (!texts.isEmpty())
            setTruncatedSize(p, f, s);
    }
    for (const QString &t : texts) {
        PutText(p, r, f, align, fitMode, t, maxSize, false);
        r.translate(dx, dy);
    }
}

// Pairs without a partner in the other list are dropped. r ends one step past the last row, as in
// PutTexts.
void DrawText::PutTextTable(QPainter *p, QRectF &r, double dx, double dy, QFont &f,
                            const QStringList &labels, const QStringList &values)
{
    QList<QRectF> rows;
    for (int i = 0; i < labels.size() && i < values.size(); i++) {
        rows << r;
        r.translate(dx, dy);
    }
    PutTextTable(p, rows, f, labels, values);
}

QFont DrawText::tableFont(QPainter *p, const QList<QRectF> &rows, const QFont &f,
                          const QStringList &labels, const QStringList &values)
{
    QFont g = f;
    const int n = int(std::min({labels.size(), values.size(), rows.size()}));
    double s = 1e300;
    // Label and value share one row, so they are measured joined, as one text that has to fit.
    for (int i = 0; i < n; i++)
        s = std::min(s, FitSize(p, rows[i], f, 129, labels[i] + values[i]));
    s *= 0.9;
    if (s < 1)
        s = 1;
    if (!labels.isEmpty())
        setTruncatedSize(p, g, s);
    return g;
}

void DrawText::PutTextTable(QPainter *p, const QList<QRectF> &rows, QFont &f,
                            const QStringList &labels, const QStringList &values)
{
    const int n = int(std::min({labels.size(), values.size(), rows.size()}));
    // The caller's font is replaced by the common one, which also stays set on the painter.
    f = tableFont(p, rows, f, labels, values);
    p->setFont(f);
    for (int i = 0; i < n; i++) {
        QRectF tl, tv;
        if (!drawStatic(p, rows[i], 129, labels[i], tl))
            p->drawText(rows[i], 129, labels[i], &tl);
        if (!drawStatic(p, rows[i], 130, values[i], tv))
            p->drawText(rows[i], 130, values[i], &tv);
        if (!labels[i].isEmpty() || !values[i].isEmpty()) {
            noteDrawn(p);
            // A row is recorded as one text with one box around both parts.
            if (keepDrawn)
                drawnTexts << Drawn{tl.united(tv), labels[i] + values[i]};
        }
    }
}

// The first measure is taken in the font the painter already has. In fit mode 1 the size of f is
// scaled by it and truncated: 10 points at a ratio of 0.8 give 12. Afterwards f has its old size
// again and is set on the painter.
QRectF DrawText::MeasureText(QPainter *p, const QRectF &r, QFont &f, int align, int fitMode,
                             const QString &text)
{
    const QRectF b = p->boundingRect(measuringRect(r), align, text);
    const double old = f.pointSizeF();
    if (fitMode == 1) {
        const int s = static_cast<int>(old / sizeRatio(b, r));
        if (s > 0)
            f.setPointSize(s);
    }
    p->setFont(f);
    const QRectF ret = p->boundingRect(r, align, text);
    f.setPointSizeF(old);
    p->setFont(f);
    return ret;
}

// y is the bottom edge of the square and x its left edge. With size 20 and width 100 the label
// gets a box 76 wide and 18 high that starts 24 right of x.
void DrawText::PutSelButton(QPainter *p, bool checked, const QString &label, int x, int width,
                            int y, int size)
{
    p->setPen(borderColor);
    p->setBrush(checked ? checkedFill : uncheckedFill);
    p->drawRect(x, y - size, size - 1, size - 1);
    p->setBrush(Qt::NoBrush);
    p->setPen(textColor);
    const QRectF t(x + 1.2 * size, y - 0.95 * size, width - 1.2 * size, 0.9 * size);
    const int before = int(drawnTexts.size());
    PutText(p, t, QFont(), 129, 1, label, -1, false);
    if (keepDrawn) {
        QRectF b(x, y - size, size, size);
        // PutText has just recorded the label as a text of its own; it is taken back and merged
        // into the button's box. An empty label records nothing, hence the comparison of counts.
        if (drawnTexts.size() > before)
            b = b.united(drawnTexts.takeLast().box);
        drawnButtons << b;
    }
    p->setFont(QFont());
}

int DrawText::minButtonSize(QPainter *p)
{
    // The label box is 0.9 of the side, so a line of 12 pixels needs 13.3, rounded up to 14.
    return static_cast<int>(std::ceil(minTextHeight(p) / 0.9));
}

// Takes the same x, y and size as PutSelButton and tests the square only, not the label. The edges
// are excluded: x = 10 and size = 20 accept pixels 11 to 29.
bool DrawText::InSelButton(QMouseEvent *e, int x, int y, int size) const
{
    const QPointF pos = e->position();
    const int px = static_cast<int>(pos.x());
    const int py = static_cast<int>(pos.y());
    return x < px && px < x + size && y - size < py && py < y;
}

// Boxes that merely touch along an edge do not count as overlapping.
bool DrawText::IsOverlapping(const QRectF &r) const
{
    for (const QRectF &o : occupied)
        if (o.intersects(r))
            return true;
    return false;
}

void DrawText::AddOccupied(const QRectF &r)
{
    occupied << r;
}
