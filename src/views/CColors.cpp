/*
 * Builds a palette by appending a base list and then blending neighbouring colours until n are
 * reached. Each round pairs the colours present at its start, the last with the first, and later
 * rounds blend earlier results too. A base list longer than n is kept whole, so n is a minimum.
 */
#include "views/CColors.h"

namespace {

const int Base[15][3] = {
    {0, 0, 0},       {255, 0, 0},     {0, 0, 255},     {120, 220, 120}, {200, 200, 0},
    {240, 0, 240},   {0, 240, 240},   {160, 0, 0},     {0, 160, 0},     {0, 0, 160},
    {255, 160, 160}, {160, 160, 160}, {120, 220, 120}, {160, 160, 255}, {240, 160, 0},
};

// One channel of a derived colour.
int between(int a, int b)
{
    // Not symmetric: a rising channel jumps to b, a falling one goes a third of the way, so 0 to
    // 255 gives 255 but 255 to 0 gives 170.
    return a <= b ? b : (2 * a + b) / 3;
}

} // namespace

// The 45 base colours already exceed 40, so nothing is derived here.
CColors::CColors()
    : CColors(40)
{
}

CColors::CColors(int n)
{
    Interpolate(baseColors(), n);
}

CColors::CColors(QList<QColor> base, int n)
{
    Interpolate(base, n);
}

void CColors::MakeBaseColors(QList<QColor> &list)
{
    for (int r = 0; r < 3; r++)
        for (const auto &c : Base)
            list << QColor(c[0], c[1], c[2]);
}

QList<QColor> CColors::baseColors()
{
    QList<QColor> l;
    MakeBaseColors(l);
    return l;
}

void CColors::Interpolate(const QList<QColor> &base, int n)
{
    colors += base;
    // Nothing to derive from: the palette stays as it is.
    if (colors.isEmpty())
        return;
    while (colors.size() < n) {
        // Fixed before the inner loop, because the list grows while it is walked.
        const int m = int(colors.size());
        for (int i = 0; i < m && colors.size() < n; i++) {
            const QColor c1 = colors.at(i);
            const QColor c2 = colors.at(i + 1 < m ? i + 1 : 0);
            int r = between(c1.red(), c2.red());
            int g = between(c1.green(), c2.green());
            int b = between(c1.blue(), c2.blue());
            // Light blends are darkened, green the most: (223, 160, 160) sums to 543 and becomes
            // (178, 96, 128).
            if (r + g + b > 500) {
                r = int(0.8 * r);
                g = int(0.6 * g);
                b = int(0.8 * b);
            }
            colors << QColor(r, g, b);
        }
    }
}
