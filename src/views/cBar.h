#ifndef CBAR_H
#define CBAR_H

#include "ui_cBar.h"
#include "views/AxisTicks.h"
#include "views/ChCoord.h"
#include "views/DrawText.h"
#include "views/MouseC.h"

#include <QColor>
#include <QFrame>
#include <QList>

class QPainter;

// The vertical colour scale beside a 2D map: a colour table of one of 12
// types, the mapping of a value in [zMin, zMax] to a table colour, and
// two markers the user drags to stretch the mapping.
class cBar : public QFrame, private Ui_cBar
{
    Q_OBJECT

public:
    explicit cBar(QWidget *parent = nullptr);
    ~cBar() override;

    void ResetCBar();
    void SetCBarType(int type);
    // The table colour for z; valid until the next type change.
    QColor *GetColor(double z);
    void ShowZZ();

    MouseC mouse;
    ChCoord cc;
    QList<QColor *> table;
    QColor aboveColor, belowColor, markerColor;
    int tableSize = 0;
    int upperMark = 0, lowerMark = 0;
    int upperMarkY = 0, lowerMarkY = 0;
    double zMax = 1.0, zMin = 0.0;
    double topIndex = 0, bottomIndex = 0;
    bool autoScale = true;
    bool invert = false;
    int grabbed = 2;
    DrawText dt;
    // The scale's numbers as last laid out.
    QList<AxisLabel> axisLabels;

public slots:
    int maxCBarTypes() { return 12; }
    void setInvertCBar(bool f) { invert = f; }
    void setAutoScale(bool f);
    void newAutoZmax(double max);
    void newAutoZmin(double min);
    void newInputZmax(double max);
    void newInputZmin(double min);

signals:
    void newZZ(QString max, QString min);
    void newScale();

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    void setCoords();
    // A marker's height on the bar now, within 0 .. height - 1.
    int markHeight(int index) const;
    void drawNumbers(QPainter *p);
};

#endif
