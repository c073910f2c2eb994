#ifndef CCOLORS_H
#define CCOLORS_H

#include <QColor>
#include <QList>
#include <QObject>

// Distinct line colours for a graph: 45 base colours (15 repeated three
// times), extended by derived colours when more are asked for.
class CColors : public QObject
{
    Q_OBJECT

public:
    CColors();
    explicit CColors(int n);
    CColors(QList<QColor> base, int n);

    // Appends the 45 base colours.
    static void MakeBaseColors(QList<QColor> &list);
    static QList<QColor> baseColors();

    // The base colours, then derived ones until there are n.
    void Interpolate(const QList<QColor> &base, int n);

    QList<QColor> colors;
};

#endif
