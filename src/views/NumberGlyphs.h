#ifndef NUMBERGLYPHS_H
#define NUMBERGLYPHS_H

#include <QFont>
#include <QPointF>
#include <QRawFont>
#include <QSizeF>
#include <QString>

// The glyphs of the characters numbers are written with (digits, point,
// signs, exponent, percent, blank), laid out once for a font: a number
// made of them is drawn with the glyphs and places its own layout would
// give it, without being laid out. A font whose glyphs of these characters
// move with their neighbours (kerning), or that takes another font for one
// of them, serves none.
class NumberGlyphs
{
public:
    // Lays the characters out in f, as the painter holding f would.
    void make(const QFont &f);
    bool made() const { return isMade; }
    // Whether text can be drawn from the glyphs: one of their characters
    // after another, no blank at either end.
    bool covers(const QString &text) const;
    // The box the text takes with its top left at the origin.
    QSizeF size(const QString &text) const;
    // Draws text in the painter's pen with its top left at topLeft.
    void draw(QPainter *p, const QPointF &topLeft, const QString &text) const;

private:
    static constexpr int Chars = 128;
    bool isMade = false, usable = false;
    QRawFont raw;
    // By character code: the glyph, its offset from the pen position and
    // its advance; no glyph for a character that is not one of them.
    quint32 glyph[Chars] = {};
    bool has[Chars] = {};
    QPointF offset[Chars];
    qreal advance[Chars] = {};
    qreal height = 0;
};

#endif
