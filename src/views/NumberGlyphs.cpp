/*
 * Measures each number character once, then places strings by adding up the stored advances.
 * make() fills the tables and checks them against real layouts, covers() decides whether a string
 * may use them, and size() and draw() index the tables without checking. A caller therefore needs
 * make() and then a true covers() before either of those two.
 */
#include "views/NumberGlyphs.h"

#include <QGlyphRun>
#include <QPainter>
#include <QStaticText>
#include <QTextLayout>
#include <QVarLengthArray>

namespace {

const char NumberChars[] = "0123456789.-+e% ";

// The glyph runs of text laid out in f on one line, as a static text is.
QList<QGlyphRun> runsOf(const QString &text, const QFont &f, qreal *width)
{
    // The line is made 1e6 wide so that even the long test string of make() stays on it; text that
    // wrapped would be missing from the runs, as no second line is created.
    QTextLayout l(text, f);
    l.setCacheEnabled(true);
    l.beginLayout();
    QTextLine line = l.createLine();
    line.setLeadingIncluded(true);
    line.setLineWidth(1e6);
    l.endLayout();
    if (width)
        *width = line.naturalTextWidth();
    return l.glyphRuns();
}

} // namespace

void NumberGlyphs::make(const QFont &f)
{
    // Set even if the font fails below: made() means tried, while usable stays false and covers()
    // turns every text down.
    isMade = true;
    usable = false;
    for (const char *c = NumberChars; *c; c++) {
        qreal w = 0;
        const QList<QGlyphRun> runs = runsOf(QString(QLatin1Char(*c)), f, &w);
        if (runs.size() != 1 || runs[0].glyphIndexes().size() != 1)
            return;
        if (c == NumberChars)
            raw = runs[0].rawFont();
        else if (!(runs[0].rawFont() == raw))
            return;
        const int k = *c;
        glyph[k] = runs[0].glyphIndexes()[0];
        offset[k] = runs[0].positions()[0];
        advance[k] = w;
        has[k] = true;
    }
    // Every pair side by side: each glyph stands one advance after the one
    // before, whatever that is.
    QString pairs;
    // Sixteen characters give 256 pairs, each put between two zeros, so one layout of 1024
    // characters tests them all.
    for (const char *a = NumberChars; *a; a++)
        for (const char *b = NumberChars; *b; b++)
            pairs += QLatin1Char('0') + QString(QLatin1Char(*a)) + QLatin1Char(*b) + QLatin1Char('0');
    const QList<QGlyphRun> runs = runsOf(pairs, f, nullptr);
    if (runs.size() != 1 || runs[0].glyphIndexes().size() != pairs.size() || !(runs[0].rawFont() == raw))
        return;
    const QList<quint32> glyphs = runs[0].glyphIndexes();
    const QList<QPointF> at = runs[0].positions();
    qreal x = 0;
    for (qsizetype i = 0; i < pairs.size(); i++) {
        const int k = pairs.at(i).unicode();
        if (glyphs[i] != glyph[k] || at[i] != QPointF(x + offset[k].x(), offset[k].y()))
            return;
        x += advance[k];
    }
    // The box of a static text of them.
    QStaticText st(QStringLiteral("0.5e-7+12 %3"));
    st.setTextFormat(Qt::PlainText);
    st.prepare(QTransform(), f);
    height = st.size().height();
    // size() reads height, so height is set first. A sum of advances that differs from the static
    // text's width rejects the font.
    usable = st.size() == size(st.text());
}

bool NumberGlyphs::covers(const QString &text) const
{
    if (!usable || text.isEmpty() || text.front() == QLatin1Char(' ') || text.back() == QLatin1Char(' '))
        return false;
    for (QChar c : text)
        if (c.unicode() >= Chars || !has[c.unicode()])
            return false;
    return true;
}

QSizeF NumberGlyphs::size(const QString &text) const
{
    qreal w = 0;
    for (QChar c : text)
        w += advance[c.unicode()];
    return QSizeF(w, height);
}

void NumberGlyphs::draw(QPainter *p, const QPointF &topLeft, const QString &text) const
{
    QVarLengthArray<quint32, 32> glyphs;
    QVarLengthArray<QPointF, 32> at;
    qreal x = 0;
    for (QChar c : text) {
        const int k = c.unicode();
        glyphs.append(glyph[k]);
        at.append(QPointF(x + offset[k].x(), offset[k].y()));
        x += advance[k];
    }
    QGlyphRun run;
    run.setRawFont(raw);
    // The run only points at the two arrays, so both must outlive the drawGlyphRun() call.
    run.setRawData(glyphs.constData(), at.constData(), int(glyphs.size()));
    p->drawGlyphRun(topLeft, run);
}
