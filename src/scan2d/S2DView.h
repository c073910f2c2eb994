#ifndef S2DVIEW_H
#define S2DVIEW_H

#include "ui_S2DView.h"
#include "views/AxisTicks.h"
#include "views/ChCoord.h"
#include "views/DrawText.h"
#include "views/MouseC.h"

#include <QColor>
#include <QFrame>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QString>
#include <QVector>

class cBar;
class QPrinter;
class QTextStream;

// The map of a 2D scan: nx columns by ny rows of cells coloured through a
// colour bar, with ticks, labels, a current-position mark, an information
// table and three in-view buttons. Mouse moves name the cell under the
// pointer; a press asks to move there.
class S2DView : public QFrame, private Ui::S2DView
{
    Q_OBJECT

public:
    explicit S2DView(QWidget *parent = nullptr);

    // A new, empty grid: cell (i, j) covers sx + i dx .. sx + (i + 1) dx
    // and sy + j dy .. sy + (j + 1) dy.
    void setRange(double sx, double sy, double dx, double dy, int nx, int ny);
    void setData(int ix, int iy, double value);
    void setData2(int ix, int iy, double value, double value2);
    // The cell holds no value again.
    void clearData(int ix, int iy);
    double getData(int ix, int iy) const;
    double getData2(int ix, int iy) const;
    bool isValid(int ix, int iy) const;
    bool isValid2(int ix, int iy) const;
    // Where cell (ix, iy) was counted: its centre.
    QPointF cellPlace(int ix, int iy) const;
    // The info table's places of the last measured and the pointed cell,
    // "--" while there is none.
    QString measPointText() const;
    QString focusPointText() const;
    void setCurrentPos(int axis, double pos);
    void reEmitPointer();
    void FullDump(int index, QTextStream *out);
    void FullRestore(int index, const QString &line);

    ChCoord cc;
    DrawText dt;
    double textH = 10;
    double lineStep = 12;
    cBar *cbar = nullptr;
    int freeAspect = 1;
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    double sx = 0, sy = 0, dx = 0, dy = 0;
    int nx = 0, ny = 0;
    int lastX = 0, lastY = 0;
    int focusX = 0, focusY = 0;
    int prevX = -1, prevY = -1;
    // A press before any move asks for no move.
    bool outside = true;
    // The pointer has named a cell since the grid was set.
    bool pointedOnce = false;
    bool invX = false, invY = false;
    QString title;
    // The axes' and the value's names with their units, for files and prints.
    QString xName, yName, zName;
    QColor noDataColor{220, 220, 220};
    QColor markColor{255, 220, 220};
    double dataMin = 1e300, dataMax = -1e300;
    double posX = 0, posY = 0;
    MouseC mc;
    // The numbers and captions of the axes as last laid out.
    QList<AxisLabel> axisLabels;
    // Whether any cell holds a value.
    bool hasValues() const { return valid.contains(true); }

public slots:
    void Draw(QPainter *p, QList<bool> *flags = nullptr, int width = -1, int height = -1);
    void print(QPrinter *p);
    void setInvXf(bool f) { invX = f; }
    void setInvYf(bool f) { invY = f; }

signals:
    void AskMoveToPointedPosition(int x, int y);
    void PointerMovedToNewPosition(int x, int y);
    void PointerMovedOnIntMCA();
    void newAutoZmax(double max);
    void newAutoZmin(double min);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    QRectF numberBox(QPainter *p, double x, double y, const QString &text, bool centred);
    QString placeText(bool known, int ix, int iy) const;
    QString valueText(bool known, int ix, int iy) const;
    bool inGrid(int ix, int iy) const { return ix >= 0 && ix < nx && iy >= 0 && iy < ny; }
    int at(int ix, int iy) const { return ix * ny + iy; }

    QVector<double> values, values2;
    QImage cellImage;
    QVector<bool> valid, valid2;
};

#endif
