#ifndef STYLECOLORS_H
#define STYLECOLORS_H

#include <QColor>
#include <QList>
#include <QString>

// Background colours of style sheets written "background-color: rgb(r, g, b);".

QString BGColorSheet(const QColor &c);
bool IsBGColorSheet(const QString &text);
// Always three values; 0 for a missing or unreadable one.
QList<int> BGColorValues(const QString &text);
// Invalid when a value lies outside 0..255.
QColor BGColorOf(const QString &text);
QString BGColorSheetFromValues(const QList<int> &v);
int Clamp255(int v);
QString ScaleBGColorSheet(const QString &text, double f);

#endif
