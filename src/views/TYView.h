#ifndef TYVIEW_H
#define TYVIEW_H

#include "datafiles/MonInfo.h"
#include "ui_XView.h"
#include "views/ChCoord.h"
#include "views/DrawText.h"
#include "views/MouseC.h"
#include "views/StrokeSpans.h"

#include <QColor>
#include <QElapsedTimer>
#include <QFrame>
#include <QStringList>

#include <vector>

class CColors;
class QPaintDevice;
class QTimer;
class QPainter;

// Up to 20 values against time: the last 108000 samples in a ring, a
// window of 6 divisions of the time scale ending at the newest sample, a
// y range per line (automatic or moved and zoomed by hand), logarithmic
// display, and a legend of the values at the time under the cursor.
class TYView : public QFrame, public Ui_XView
{
    Q_OBJECT

public:
    static constexpr int MaxLines = 20;
    static constexpr int RingSize = 108000;

    explicit TYView(QWidget *parent = nullptr);
    ~TYView() override;

    void SetParent(QObject *p);
    void SetLines(int n);
    void SetLName(int i, const QString &name);
    void ClearData();
    int NewPoint(int time, const double *v, int n);
    void Print(QPaintDevice *d);
    // A repaint for new samples: at once while painting is cheap, else
    // deferred so that painting takes at most a tenth of the time and
    // cannot starve the sampling when many samples are on show.
    void newSamplesShown();
    void CalcScales();
    bool ClickAScale(QMouseEvent *e);
    bool ClickLScale(QMouseEvent *e);

    // Sample slot s of line i.
    double &value(int i, int s) { return values[size_t(i) * RingSize + size_t(s)]; }
    double value(int i, int s) const { return values[size_t(i) * RingSize + size_t(s)]; }
    // The window length in ms: 6 divisions of the time scale.
    int windowMs() const;
    // The label of the time tick t (ms, real x) when the axis ends at xEnd:
    // counting back from the right end in the scale's unit.
    static double TimeLabel(int timeShift, double t, double xEnd, int monScale);

    QObject *parentLink = nullptr;
    MonInfo monInfo;
    ChCoord cc;
    DrawText dt;
    QColor bgColor{255, 255, 255};
    QColor axisColor{0, 0, 0};
    QColor zoomBoxColor{0, 255, 120};
    QColor cursorColor{210, 180, 0};
    CColors *palette = nullptr;
    bool drawOn = false;
    int monScale = 0;
    QStringList lineName;
    bool autoScale = true;
    bool logScale = false;
    bool zoomBox = false;
    int nLines = 0;
    double lineMax[MaxLines] = {};
    double lineMin[MaxLines] = {};
    // Line-major, RingSize slots per line; allocated once.
    std::vector<double> values;
    std::vector<int> times;
    int writeIndex = 0;
    int sampleCount = 0;
    int timeShift = 0, timeShiftAcc = 0, timeShiftDrag = 0;
    double yShift[MaxLines] = {}, yShiftAcc[MaxLines] = {}, yShiftDrag[MaxLines] = {};
    int movingAvr = 1;
    MouseC mouse;
    QTimer *repaintLater = nullptr;
    QElapsedTimer sincePaint;
    qint64 lastPaintNs = 0;
    int buttonSize = 10;
    int buttonPitch = 10;
    // The line nearest the cursor at the last draw.
    int activeLine = 0;

public slots:
    void SetMonScale(int ms) { monScale = ms; }

signals:
    void UpScale();
    void DownScale();
    void dbgout0(QString msg);

protected:
    void paintEvent(QPaintEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;

private:
    void Draw(QPainter *p);
    void DrawYScale(QPainter *p, int line, bool stacked, double x0, double a);
    void setLineRange(int i);
    double shown(double v) const;
    int newestSlot() const;
    int slotBefore(int s) const { return s == 0 ? RingSize - 1 : s - 1; }
    // The plot area as the last draw laid it out.
    double plotTop() const;
    // Per draw: the screen x of the samples in the window, newest first.
    std::vector<double> windowX;
    // Per draw: their pixel columns, whether the segment to the next older
    // sample is drawn, and a line's screen y.
    std::vector<long> windowCol;
    std::vector<int> columnStart;
    std::vector<QPointF> columnPts;
    std::vector<int> columnN;
    std::vector<char> segmentIn;
    std::vector<double> windowY;
    // Draws the pixels of lineSpans, each line over the ones before it.
    void drawSpans(QPainter *p);
    // Per draw: the pixels each line's stroke covers, and of them the
    // ones no later line covers.
    StrokeSpans strokes;
    std::vector<StrokeSpans::Span> lineSpans[MaxLines], shownSpans[MaxLines];
};

#endif
