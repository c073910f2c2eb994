/*
 * Fills the list with 45 line colours by going three times through a table of 15, and deletes them
 * at the end.
 */
#include "views/LineColors.h"

#include "views/LineColor.h"

namespace {
const int DefaultRGB[15][3] = {
    {0, 0, 0},     {255, 0, 0},     {0, 0, 255},     {120, 220, 120}, {200, 200, 0},
    {240, 0, 240}, {0, 240, 240},   {160, 0, 0},     {0, 160, 0},     {0, 0, 160},
    {255, 160, 160}, {160, 160, 160}, {240, 160, 0}, {160, 160, 255}, {120, 220, 120},
};
}

LineColors::LineColors(QObject *parent)
    : QObject(parent)
{
    for (int i = 0; i < DefaultCount; i++) {
        // Entry 15 starts over with the colour of entry 0.
        const int *c = DefaultRGB[i % 15];
        entries << new LineColor(QColor(c[0], c[1], c[2]));
    }
}

LineColors::~LineColors()
{
    qDeleteAll(entries);
}
