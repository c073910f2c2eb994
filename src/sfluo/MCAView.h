#ifndef MCAVIEW_H
#define MCAVIEW_H

#include "sfluo/MCAPeak.h"
#include "sfluo/MCAViewMath.h"
#include "ui_MCAView.h"
#include "views/AxisTicks.h"
#include "views/CColors.h"
#include "views/ChCoord.h"
#include "views/DrawText.h"
#include "views/MouseC.h"
#include "views/TextLayer.h"

#include <QColor>
#include <QFrame>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QVector>

#include <memory>
#include <vector>

class FluoDBase;
class Gs;
class KeV2Pix;
class QDialog;
class QLayout;
class QPaintDevice;
class QPainter;
class SetUpSFluo;

// The spectrum of one detector channel: counts per pixel over an energy
// axis with its ROI, cursor readout, information table, line labels, kept
// spectra, derivatives, and the peaks of a search or a fit.
class MCAView : public QFrame, private Ui::MCAView
{
    Q_OBJECT

public:
    MCAView(QWidget *parent, SetUpSFluo *panel, QObject *mainWindow);
    ~MCAView() override;

    // Makes the per-pixel arrays for `length` pixels; the owner fills the
    // counts it returns.
    quint32 *MakeUpMCABuf(int length);
    void print(QPaintDevice *device);
    QStringList getSelectedElms();
    void PeakSearch(double fromKeV, double toKeV);
    void setPeakSearchSensitivity(const QString &text);

    // The pixel of an energy of the shown channel, inside the spectrum.
    int pixOf(double keV) const;
    double keVOf(int pix) const;

    SetUpSFluo *ssfluo;
    QObject *mainWindow;
    double lineH = 0;
    Gs *fit = nullptr;
    int maxLoop = 40;
    double dampFact = 0.5;
    double prec1 = 0.1;
    double prec2 = 0.001;
    QLayout *homeLayout = nullptr;
    QDialog *popDialog = nullptr;
    bool poppedUp = false;
    bool fullScreenOn = false;
    bool valid = false;
    std::unique_ptr<quint32[]> counts;
    std::unique_ptr<double[]> rawCounts;
    std::unique_ptr<double[]> smoothed;
    std::unique_ptr<double[]> d1, d2, d3, d4;
    QList<double> fitSum;
    QList<QList<double>> fitPeaks;
    QList<QList<double>> keptSpectra;
    CColors keptColors;
    double maxMCAEnergy = 20.0;
    int length = 0;
    int mcaCh = 0;
    double realTime = 0;
    double liveTime = 0;
    double icr = 0;
    bool logScale = false;
    FluoDBase *fdbase = nullptr;
    KeV2Pix *k2p = nullptr;
    bool showElements = false;
    bool showElementsAlways = false;
    bool showElementsEnergy = false;
    bool popButtonState = true;
    int mouseMode = 3;
    ChCoord cc;
    DrawText dText;
    double roiStart = 0;
    double roiEnd = 20.0;
    double eMin = 0;
    double eMax = 20.0;
    QList<double> fitPoints;
    double yScale = 1.0;
    bool roiLocked = false;
    bool showDiff = true;
    bool showSmoothed = true;
    bool peakSearch = false;
    bool fitToRaw = false;
    bool limitPSEnergy = true;
    double incidentEnergy = 10.0;
    double psSensitivity = 0.5;
    QList<MCAPeak> peaks;
    int hoverX = 0;
    bool hoverOn = false;
    QColor penColors[20];
    MouseC mouse;

    // The last paint's ROI count sum and count maximum.
    double roiSum = 0;
    double countMax = 0;
    // The numbers and captions of the axes as last laid out.
    QList<AxisLabel> axisLabels;

signals:
    void CurrentValues(int atCur, int inROI);
    void newROI(int ROIstart, int ROIend);
    void newROIinEng(double s, double e);
    void newPeakList(QList<MCAPeak> *peaks);
    void pop();
    void fullScreen();
    void ROILockToggled();

public slots:
    void setROILocked(bool f);
    void setLog(bool f);
    void setShowElements(bool show);
    void setShowElementsAlways(bool show);
    void setShowElementsEnergy(bool show);
    void NewEnergy(double e);
    void PopUp();
    void FullScreen();
    void setFDBase(FluoDBase *FDBase);
    void setMaxMCAEnergy(double e);
    void setMaxLoop(int n);
    void setDampFact(double f);
    void setPrec1(double p);
    void setPrec2(double p);
    void setLimitPSEnergy(bool f);
    void setShowDiff(bool f);
    void setPeakSearch(bool f);
    void setShowSmoothed(bool f);
    void setFitToRaw(bool f);
    void doPeakFitWCPoints();
    void clearMCAPeaks();
    void keepMCA();
    void clearKeepedMCA();
    void setROI(int s, int e);
    void setMCACh(int i);

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;

private:
    void connectToPanel();
    void Draw(QPainter *p);
    void drawCurves(QPainter *p, double roiLo, double roiHi);
    void drawDerivativeLabels(QPainter *p);
    void drawPeakLabels(QPainter *p);
    void drawLineLabels(QPainter *p);
    // The table of infoLabels() with this paint's values.
    void drawInfoTable(QPainter *p, double roiLo, double roiHi, const QStringList &labels);
    void drawEnergyAxis(QPainter *p);
    void drawCountAxis(QPainter *p);
    // The boxes of a count number at height y left-aligned at x, and of an
    // energy number centred at x below the plot.
    QRectF countLabelBox(QPainter *p, double x, double y, const QString &text);
    QRectF energyLabelBox(QPainter *p, double x, const QString &text);
    // The labels of the information table, in its order.
    QStringList infoLabels() const;
    void newFitEngine(int n);
    void peaksFromFit();
    void makeFitCurves(int n, const double *energies);
    // Which in-view button (0 Pop/Dock, 1 F. Screen, 2 ROI Locked) the
    // mouse is on, -1 for none.
    int buttonAt(QMouseEvent *e) const;
    double yOf(double v) const;
    double diffY(double d, int k) const;

    MCAViewMath::Layout lay;
    MCAViewMath::TableLayout table;
    int countRoom = 0;
    double T = 0;
    double diffRange[4] = {1, 1, 1, 1};
    int winLast = 0;
    QFont font0;
    // Per paint: the pixels' energies and screen x, and the bars, lines and
    // points being drawn (kept between paints so that none is allocated).
    std::vector<double> energies, xs;
    // The pixels' columns and their side of the view (-1 left of it, 1
    // right, 0 inside).
    std::vector<long> cols;
    std::vector<signed char> sides;
    QVector<MCAViewMath::Bar> bars;
    QVector<QLineF> lines;
    QVector<QRect> barRects;
    QVector<QPointF> reduced;
    // The energy axis as last laid out: the ticks' x and the labels, and
    // what they were laid out for.
    struct EnergyAxisKey
    {
        double eMin, eMax;
        int LM, PW, B;
        double lineH, minPixels;
        int dpiX, dpiY;
        bool operator==(const EnergyAxisKey &o) const;
    };
    EnergyAxisKey energyKey {};
    bool energyKnown = false;
    QList<double> energyXs;
    QList<AxisLabel> energyLabels;
    // Whether the paint fills lines along pixel rows and columns.
    bool fills = false;
    // The energy numbers, the table's labels and the buttons, drawn once
    // while they stay.
    TextLayer energyLayer, tableLayer, buttonLayer;
};

#endif
