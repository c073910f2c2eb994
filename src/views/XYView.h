#ifndef XYVIEW_H
#define XYVIEW_H

#include "motion/ScanInfo.h"
#include "ui_XView.h"
#include "views/AxisTicks.h"
#include "views/ChCoord.h"
#include "views/DrawText.h"
#include "views/MouseC.h"

#include <QColor>
#include <QFrame>
#include <QImage>
#include <QList>
#include <QPen>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class AUnit0;
class DbgOut;
class LineColors;
class QPaintDevice;
class QPainter;

// The graph of everything plotted against one x axis: XAFS spectra while
// they are measured, one-axis scans, stored scans and fitted peaks. Its
// users write the public members and call update().
class XYView : public QFrame, public Ui_XView
{
    Q_OBJECT

public:
    static constexpr int MaxSlots = 1000;
    static constexpr int MaxPoints = 39999;

    XYView(bool debug = false, LineColors *colors = nullptr, QWidget *parent = nullptr);
    ~XYView() override;

    void SetParent(QObject *parent);

    void NewPoint(int line, double x, double y);
    int LineSlot(int line) const;
    int GetPoints(int line) const;
    double GetX(int line, int point) const;
    double GetY(int line, int point) const;
    void ReviseY(int line, int point, double y);
    void Clear();
    // The line's slot emptied, its storage kept.
    void ClearLine(int line);
    // The sweep progress shown at value / progressTotal. A repaint for it
    // alone takes the lines as last drawn.
    void setProgress(double value);
    void ThinGroups();

    void Print(QPaintDevice *device);
    bool SaveImage(QString fileName, int leftLine);
    void Draw(QPainter *p, int W, int H);
    void CalcLineScale(int slot, int type);
    void SetYScaleOfLine(int slot);
    // The line whose scale each side draws, -1 for none.
    void scaleLinesShown(int shown[2]) const;
    double DispX(double x) const;
    double DispXRel(double x) const;
    double DispXAbs(double x) const;

    void SetXUnit(AUnit0 *unit, std::function<double(double)> conversion = nullptr);
    bool ClickAScale(QMouseEvent *e);
    // The highest (max) or lowest point of the line the scan shows.
    bool GetMaxMinPoint(double &x, double &y, double &weight, bool max);
    // A Gaussian peak on a straight line fitted to that line, started at
    // its highest (max) or lowest point; the fitted curve is added.
    bool FitPeak(double &x, double &y, bool max, int maxIter, double step, double errLimit,
                 double tolerance);
    void ClearXTrail();
    void AddXTrail();

    // The colour of a slot's line.
    QColor lineColor(int slot) const;
    // Bytes held by the point storage (benchmarks).
    size_t storageBytes() const;

    // Point storage; a slot's vectors are allocated by its first point.
    std::vector<std::vector<double>> x;
    std::vector<std::vector<double>> y;
    int points[MaxSlots];

    QString lineName[MaxSlots];
    int scaleGroup[MaxSlots];
    int scaleSide[MaxSlots];
    int scaleType[MaxSlots];
    bool lineShown[MaxSlots];
    double lineOffset[MaxSlots];
    double yShiftDone[MaxSlots];
    double yShiftDrag[MaxSlots];
    double lineLo[MaxSlots];
    double lineHi[MaxSlots];
    double groupLo[MaxSlots];
    double groupHi[MaxSlots];
    double cursorY[MaxSlots];

    int linesPerGroup = 3;
    int maxLine = 0;
    int maxGroup = 0;
    int maxSlot = 0;
    int divSlot = 100;
    int divKeep = 100;
    bool groupMode = false;
    double minX = 1e300;
    double maxX = -1e300;

    QString title;
    QString leftName;
    QString rightName;
    QString xName;
    QString xUnit;
    bool dataReady = false;
    bool autoScale = true;
    bool groupScale = false;
    bool relAvailable = false;
    bool dispRel = false;
    bool e0Valid = false;
    double e0 = 0;
    bool showXANES = false;
    bool diff1 = false;
    bool diff2 = false;
    int diffType1 = 0;
    int diffType2 = 0;
    int scaleLine[2] = {0, 1};
    double xFactor = 1.0;
    double relOrigin = 0;
    int unitActive = 0;
    double unitOrigin = 0;
    bool progressShown = false;
    double progressTotal = 1.0;
    double progressValue = 0;
    bool markGoBack = false;
    double goBackX = 0;
    bool markMax = false;
    double maxPointX = 0, maxPointY = 0;
    bool markMin = false;
    double minPointX = 0, minPointY = 0;
    bool markPeak = true;
    double peakPointX = 0, peakPointY = 0;
    ScanInfo si;
    int fontScale = -1;

    ChCoord cc;
    MouseC mc;
    DrawText dt;
    DbgOut *dbg;
    std::unique_ptr<LineColors> ownColors;
    LineColors *colors;
    QObject *parentLink = nullptr;

    const QColor bgColor{255, 255, 255};
    const QColor fgColor{0, 0, 0};
    const QPen frameColor{QColor(95, 95, 195), 2};
    const QColor cursorColor{210, 180, 0};
    const QColor zoomColor{0, 255, 120};
    const QColor progressFrameColor{0, 255, 0};
    const QColor progressFillColor{220, 220, 0};
    const QColor curXColor{255, 180, 0};
    const QColor trailColor{180, 255, 0};
    const QColor relReadColor{128, 128, 255};
    int btnPitch = 0;
    int btnSize = 0;

    bool zoomDrag = false;
    double xShift = 0, xShiftDone = 0, xShiftDrag = 0;

    QPointer<AUnit0> xUnitSource;
    std::function<double(double)> xConv;
    double curX = 0;
    bool curXValid = false;
    QList<double> xTrail;

public slots:
    void ChooseAG(int i, bool f);
    void setShowXANES(bool f);
    void setDiffType1(int i);
    void setDiffType2(int i);
    void newValueOfXUnit(QString value);

signals:
    void SelectAPoint(double x, double y);
    void MovedToNewX(int ix, double x);
    void changedDispRel(bool f);

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;

private:
    // What the lines were last drawn from; equal stamps draw the same.
    quint64 contentStamp() const;
    void drawProgress(QPainter *p);
    QImage plotCache;
    quint64 cacheStamp = 0;
    bool progressOnly = false;
    quint64 revision = 0;
    QRect progressRect;
    int slotOf(int line) const;
    // The slot's unshifted y range (its group's with group scaling).
    void setPlainYRange(int slot);
    // The first highest (max) or lowest point of a slot, 0 when empty.
    int extremeIndex(int slot, bool max) const;
    void connectParent(QObject *parent);
    void drawAxes(QPainter *p, int W, int H, int mx, int my, int pw);
    void drawScales(QPainter *p, int W, int H, int mx, int my, const int shown[2]);
    void drawLegends(QPainter *p, int mx, int my, int pw);
    // The layer of ticks, scales and axis names, and what it shows.
    QImage axesLayer;
    QByteArray axesKey;

public:
    int axesLayersDrawn = 0;
    // The numbers and captions of the axes as last laid out.
    QList<AxisLabel> axisLabels;
    // The caption of the scale of this line on that side.
    QString scaleCaption(int slot, int side) const;

private:
};

#endif
