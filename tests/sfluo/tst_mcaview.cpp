// The spectrum view on synthetic spectra (Gaussian lines on a sloping
// background with Poisson noise, through the 7-channel calibration): the
// peak search and its cut at the incident energy, the peak fit with its
// statistics file, ROI drags, fit points by right click, panning, the
// wheel, and the pictures in both scales.
#include "core/Gs.h"
#include "sfluo/FluoDBase.h"
#include "sfluo/KeV2Pix.h"
#include "sfluo/MCAView.h"
#include "sfluo/SetUpSFluo.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QDir>
#include <QGridLayout>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <random>

struct Line
{
    double keV;
    double amplitude;
};

class TestMCAView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void peakSearch_data();
    void peakSearch();
    void peakFit();
    void fitStatisticsUnwritable();
    void roiDrags();
    void rightClicks();
    void panAndWheel();
    void cursorValuesAndElements();
    void roiFromThePanelRedrawn();
    void popAndDock();
    void pictures();
    void pictureInsideWiderOne_data();
    void pictureInsideWiderOne();
    void readableWhenDocked_data();
    void readableWhenDocked();
    void keptTextsFollowChanges_data();
    void keptTextsFollowChanges();

private:
    QImage paint();
    void fill(const QList<Line> &lines, unsigned seed = 7);
    bool hasPeakNear(double keV, double tol) const;
    QPoint at(double keV) const;

    QTemporaryDir work;
    QString oldCwd;
    SetUpSFluo *panel = nullptr;
    MCAView *view = nullptr;
    KeV2Pix k2p;
    FluoDBase fdbase;
    const double fwhm = 0.15;
    // Mn Ka, Fe Ka and Kb, a close pair and a last line; for the fit three
    // lines further apart (Ti, Fe and Zn Ka).
    const QList<Line> lines = {{5.8988, 3000}, {6.4038, 8000}, {7.058, 1200},
                               {9.40, 2000},   {9.80, 1500},   {11.2, 800}};
    const QList<Line> apart = {{4.5108, 3000}, {6.4038, 8000}, {8.6389, 2000}};
};

void TestMCAView::initTestCase()
{
    oldCwd = QDir::currentPath();
    QDir::setCurrent(work.path());
    k2p.MakeUpAB(2048, 7, 2, "KeV2MCApix.txt");
    panel = new SetUpSFluo;
    view = new MCAView(nullptr, panel, nullptr);
    view->k2p = &k2p;
    view->setFDBase(&fdbase);
    view->MakeUpMCABuf(2048);
    view->resize(1000, 600);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
}

void TestMCAView::cleanupTestCase()
{
    delete view;
    delete panel;
    QDir::setCurrent(oldCwd);
}

void TestMCAView::init()
{
    view->valid = true;
    view->eMin = 0;
    view->eMax = 20;
    view->yScale = 1;
    view->logScale = false;
    view->peakSearch = false;
    view->showDiff = true;
    view->limitPSEnergy = true;
    view->incidentEnergy = 10;
    view->roiLocked = false;
    view->fitPoints.clear();
    view->keptSpectra.clear();
    view->showElements = false;
    // No fit left from an earlier case.
    delete view->fit;
    view->fit = nullptr;
    fill(lines);
}

void TestMCAView::fill(const QList<Line> &ls, unsigned seed)
{
    std::mt19937 rng(seed);
    for (int j = 0; j < view->length; j++) {
        const double E = k2p.pix2keV(0, j);
        double mean = qMax(0.0, 60 - 3 * E);
        for (const Line &l : ls)
            mean += l.amplitude * std::exp(-FWHMCoefficient * (E - l.keV) * (E - l.keV) / (fwhm * fwhm));
        std::poisson_distribution<int> noise(qMax(mean, 1e-9));
        view->counts[j] = quint32(noise(rng));
    }
}

QImage TestMCAView::paint()
{
    QImage img(view->size(), QImage::Format_ARGB32);
    img.fill(Qt::magenta);
    view->print(&img);
    return img;
}

bool TestMCAView::hasPeakNear(double keV, double tol) const
{
    for (const MCAPeak &p : view->peaks)
        if (std::abs(p.centerKeV - keV) < tol)
            return true;
    return false;
}

QPoint TestMCAView::at(double keV) const
{
    return QPoint(int(std::lround(view->cc.RealToScreenX(keV))), 300);
}

void TestMCAView::peakSearch_data()
{
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<double>("incident"); // negative: no limit
    QTest::addColumn<QList<double>>("found");
    QTest::addColumn<QList<double>>("missed");
    QTest::newRow("every line") << 5.3 << 12.0 << 10.5
                                             << QList<double>{5.8988, 6.4038, 7.058, 9.40, 9.80}
                                             << QList<double>{};
    // A peak needs the crossings after its own to close a run: the last
    // peak of a window is not found.
    QTest::newRow("the last peak of a window") << 5.3 << 7.6 << 10.5
                                               << QList<double>{5.8988, 6.4038}
                                               << QList<double>{7.058};
    // 12 keV lies more than 2 keV above 9: the search ends at 9.1 keV.
    QTest::newRow("cut at the incident energy") << 5.3 << 12.0 << 9.0
                                                << QList<double>{5.8988, 6.4038}
                                                << QList<double>{9.40, 9.80};
    QTest::newRow("no limit") << 5.3 << 12.0 << -6.0
                              << QList<double>{5.8988, 6.4038, 7.058, 9.40, 9.80}
                              << QList<double>{};
}

void TestMCAView::peakSearch()
{
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(double, incident);
    QFETCH(QList<double>, found);
    QFETCH(QList<double>, missed);
    view->roiStart = lo;
    view->roiEnd = hi;
    view->NewEnergy(std::abs(incident));
    view->setLimitPSEnergy(incident > 0);
    view->peakSearch = true;
    QSignalSpy spy(view, &MCAView::newPeakList);
    paint();
    QCOMPARE(spy.size(), 1);
    QCOMPARE(panel->peakList, &view->peaks);
    QStringList got;
    for (const MCAPeak &p : view->peaks)
        got << QString::number(p.centerKeV, 'f', 3);
    for (double e : found)
        QVERIFY2(hasPeakNear(e, 0.03), qPrintable(QString("%1 in %2").arg(e).arg(got.join(' '))));
    for (double e : missed)
        QVERIFY2(!hasPeakNear(e, 0.1), qPrintable(QString("%1 in %2").arg(e).arg(got.join(' '))));
    const double top = incident > 0 && hi > incident + 2 ? incident + 0.1 : hi;
    for (const MCAPeak &p : view->peaks)
        QVERIFY(p.centerKeV >= lo - 0.3 && p.centerKeV <= top);
}

// Three start points inside the ROI, one outside: three peaks at their
// lines with their areas, the curves, and the statistics lines ended by
// the separator.
void TestMCAView::peakFit()
{
    fill(apart);
    paint(); // the fit takes the smoothed counts of the last paint
    view->roiStart = 4.0;
    view->roiEnd = 9.0;
    view->fitPoints = {4.5, 6.4, 8.64, 9.5};
    QFile::remove("MCAPeakFitStat.dat");
    view->doPeakFitWCPoints();
    QVERIFY(view->fit);
    QCOMPARE(view->peaks.size(), 3);
    QCOMPARE(view->fitPeaks.size(), 3);
    QCOMPARE(view->fitSum.size(), view->length);
    const double keVPerPix = (k2p.pix2keV(0, 1400) - k2p.pix2keV(0, 600)) / 800;
    for (int k = 0; k < 3; k++) {
        const MCAPeak &p = view->peaks[k];
        QVERIFY2(std::abs(p.centerKeV - apart[k].keV) < 0.01, qPrintable(QString::number(p.centerKeV)));
        // Smoothing widens the peaks and lowers them as much.
        const double area = apart[k].amplitude * fwhm / keVPerPix * std::sqrt(3.1415926535 / FWHMCoefficient);
        const double fitted = p.height * std::sqrt(3.1415926535 / p.aPix);
        QVERIFY2(std::abs(fitted / area - 1) < 0.1,
                 qPrintable(QString("%1 / %2 h %3 w %4 px %5 stat %6").arg(fitted).arg(area).arg(p.height).arg(p.widthKeV).arg(p.widthPix).arg(view->fit->status)));
    }
    QFile stat("MCAPeakFitStat.dat");
    QVERIFY(stat.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList rows = QString::fromUtf8(stat.readAll()).split('\n', Qt::SkipEmptyParts);
    QVERIFY(rows.size() >= 2);
    QCOMPARE(rows.last(), QString("= = = = ="));
    QVERIFY(rows.first().startsWith("in Loop Stat : "));

    // No start point inside the ROI: no peak and a zero sum.
    view->fitPoints = {9.5};
    view->doPeakFitWCPoints();
    QVERIFY(view->peaks.isEmpty());
    QCOMPARE(view->fit->nPeaks, 0);
    QVERIFY(std::all_of(view->fitSum.begin(), view->fitSum.end(), [](double v) { return v == 0; }));
}

// A statistics file that cannot be written: told once, the fit still runs.
void TestMCAView::fitStatisticsUnwritable()
{
    QFile::remove("MCAPeakFitStat.dat");
    QVERIFY(QDir().mkdir("MCAPeakFitStat.dat"));
    paint();
    QSignalSpy log(panel, &SetUpSFluo::LogMsg);
    view->roiStart = 6.0;
    view->roiEnd = 6.8;
    view->fitPoints = {6.4};
    view->doPeakFitWCPoints();
    view->doPeakFitWCPoints();
    QCOMPARE(view->peaks.size(), 1);
    QCOMPARE(log.size(), 1);
    QVERIFY(log[0][0].toString().contains("MCAPeakFitStat.dat"));
    QVERIFY(QDir().rmdir("MCAPeakFitStat.dat"));
}

// A drag sets the ROI and tells it in pixels while it moves and in keV at
// the end; a press near an edge moves that edge; a locked ROI stays.
void TestMCAView::roiDrags()
{
    paint();
    QSignalSpy pix(view, &MCAView::newROI), keV(view, &MCAView::newROIinEng);
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, at(6.0));
    QTest::mouseMove(view, at(7.0));
    view->repaint();
    QVERIFY(!pix.isEmpty());
    QCOMPARE(pix.last()[0].toInt(), k2p.keV2pix(0, view->roiStart));
    QVERIFY(std::abs(pix.last()[1].toInt() - k2p.keV2pix(0, 7.0)) <= 2);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, at(7.0));
    QCOMPARE(keV.size(), 1);
    QVERIFY(std::abs(keV[0][0].toDouble() - 6.0) < 0.02);
    QVERIFY(std::abs(keV[0][1].toDouble() - 7.0) < 0.02);

    // Backwards from 8 to 5.5 keV: the signal gives the lower edge first.
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, at(8.5));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, at(5.5));
    QVERIFY(std::abs(keV.last()[0].toDouble() - 5.5) < 0.02);
    QVERIFY(std::abs(keV.last()[1].toDouble() - 8.5) < 0.02);

    // 8 px from the edge at 5.5 keV: that edge moves, 8.5 keV stays.
    const QPoint near = at(5.5) + QPoint(8, 0);
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, near);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, at(5.0));
    QVERIFY(std::abs(keV.last()[0].toDouble() - 5.0) < 0.02);
    QVERIFY(std::abs(keV.last()[1].toDouble() - 8.5) < 0.02);

    view->setROILocked(true);
    const int n = int(keV.size());
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, at(12));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, at(14));
    QCOMPARE(int(keV.size()), n);
    QCOMPARE(view->mouseMode, 3);
    view->setROILocked(false);
}

void TestMCAView::rightClicks()
{
    paint();
    view->roiStart = 5.5;
    view->roiEnd = 7.4;
    QSignalSpy fits(view, &MCAView::newPeakList);
    QTest::mouseClick(view, Qt::RightButton, Qt::NoModifier, at(6.4));
    QCOMPARE(view->fitPoints.size(), 1);
    QTest::mouseClick(view, Qt::RightButton, Qt::NoModifier, at(6.4) + QPoint(12, 0));
    QCOMPARE(view->fitPoints.size(), 2);
    QTest::mouseClick(view, Qt::RightButton, Qt::NoModifier, at(6.4) + QPoint(-5, 0));
    QCOMPARE(view->fitPoints.size(), 1);
    QCOMPARE(fits.size(), 3);
    view->clearMCAPeaks();
    QVERIFY(view->fitPoints.isEmpty() && view->peaks.isEmpty());
}

// Shift + left pans (also with the ROI locked); the wheel zooms about the
// mouse and Shift + wheel scales the counts.
void TestMCAView::panAndWheel()
{
    paint();
    view->setROILocked(true);
    const double w = view->cc.sx1 - view->cc.sx0;
    const int move = int(w / 10);
    QTest::mousePress(view, Qt::LeftButton, Qt::ShiftModifier, QPoint(500, 300));
    QTest::mouseMove(view, QPoint(500 + move, 300));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::ShiftModifier, QPoint(500 + move, 300));
    // A tenth of the plot's width (to the pixel) is a tenth of its 20 keV.
    const double shift = 20.0 * move / w;
    QVERIFY(std::abs(view->eMin + shift) < 1e-9);
    QVERIFY(std::abs(view->eMax - (20 - shift)) < 1e-9);
    view->setROILocked(false);

    view->eMin = 0;
    view->eMax = 20;
    paint();
    const QPointF mid((view->cc.sx0 + view->cc.sx1) / 2, 300);
    QWheelEvent up(mid, view->mapToGlobal(mid), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &up);
    QVERIFY(std::abs(view->eMin - 1) < 1e-9 && std::abs(view->eMax - 19) < 1e-9);
    QWheelEvent shiftUp(mid, view->mapToGlobal(mid), QPoint(), QPoint(0, 120), Qt::NoButton,
                        Qt::ShiftModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &shiftUp);
    QCOMPARE(view->yScale, 0.9);
    QCOMPARE(view->eMin, 1.0);
}

// The counts at the cursor and in the ROI reach the panel at each paint;
// the selected lines of the window as the 2D scan stores them.
void TestMCAView::cursorValuesAndElements()
{
    paint();
    QTest::mouseMove(view, at(6.4038));
    view->roiStart = 6.0;
    view->roiEnd = 6.8;
    paint();
    const int pix = view->pixOf(view->cc.ScreenToRealX(view->mouse.mx));
    QCOMPARE(panel->ValAtCurDisp->text(), QString::number(view->counts[pix]));
    double sum = 0;
    for (int j = 0; j < view->length; j++) {
        const double e = k2p.pix2keV(0, j);
        if (6.0 <= e && e <= 6.8)
            sum += view->counts[j];
    }
    QCOMPARE(panel->ValInROIDisp->text(), QString::number(int(sum)));
    for (int i = 0; i < 92; i++)
        fdbase.ElementSelected(i == 25, i);
    // Fe Ka1 lies within 3 screen pixels of Ka2 and is thinned out.
    QCOMPARE(view->getSelectedElms(), (QStringList{"Fe Ka2 6.39080", "Fe Kb 7.05800"}));
    for (int i = 0; i < 92; i++)
        fdbase.ElementSelected(true, i);
}

// A ROI the panel sets (typed, loaded, set for all) while no run feeds
// the view is drawn at once, with its sum on the panel.
void TestMCAView::roiFromThePanelRedrawn()
{
    paint();
    QTest::qWait(50);
    emit panel->askSetROI(k2p.keV2pix(0, 5.5), k2p.keV2pix(0, 6.6));
    double sum = 0;
    for (int j = 0; j < view->length; j++) {
        const double e = k2p.pix2keV(0, j);
        if (view->roiStart <= e && e <= view->roiEnd)
            sum += view->counts[j];
    }
    QVERIFY(sum > 0);
    QTRY_COMPARE(panel->ValInROIDisp->text(), QString::number(int(sum)));
}

// The Pop/Dock button moves the view into its dialog and back; full
// screen only while it is popped up.
void TestMCAView::popAndDock()
{
    QWidget home;
    auto *grid = new QGridLayout(&home);
    grid->addWidget(view);
    view->homeLayout = grid;
    home.resize(1000, 600);
    home.show();
    paint();
    const QPoint popButton(10 + int(view->lineH) / 2, view->height() - 5 - int(view->lineH) / 2);
    view->FullScreen();
    QVERIFY(!view->fullScreenOn);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, popButton);
    QVERIFY(view->poppedUp);
    QCOMPARE(view->parentWidget(), view->popDialog);
    QVERIFY(view->popDialog->isVisible());
    view->FullScreen();
    QVERIFY(view->fullScreenOn);
    view->FullScreen();
    QVERIFY(!view->fullScreenOn);
    view->popDialog->close(); // closing the dialog docks the view again
    QVERIFY(!view->poppedUp);
    QCOMPARE(view->parentWidget(), &home);
    grid->removeWidget(view);
    view->setParent(nullptr);
    view->homeLayout = nullptr;
    view->resize(1000, 600);
    view->show();
}

// Nothing is drawn while the view holds no data or no pixels; the scales
// and the curves change the picture; pictures for a look, when asked for.
void TestMCAView::pictures()
{
    view->valid = false;
    QImage blank = paint();
    QVERIFY(std::all_of(reinterpret_cast<const QRgb *>(blank.constBits()),
                        reinterpret_cast<const QRgb *>(blank.constBits()) + blank.width() * blank.height(),
                        [](QRgb c) { return c == QColor(Qt::magenta).rgba(); }));
    view->valid = true;
    view->roiStart = 5.5;
    view->roiEnd = 7.4;
    view->peakSearch = true;
    view->showElements = true;
    view->showElementsAlways = true;
    for (int i = 0; i < 92; i++) // the lines of Ti, Mn, Fe and Zn only
        fdbase.ElementSelected(i == 21 || i == 24 || i == 25 || i == 29, i);
    fill(lines, 11);
    view->keepMCA();
    fill(lines);
    const QImage linear = paint();
    QCOMPARE(linear.pixelColor(2, 2), QColor(255, 255, 255));
    // Moving with Shift hides the line labels until the next plain move.
    QTest::mouseMove(view, at(6.4));
    view->showElementsAlways = false;
    const QImage labelled = paint();
    QMouseEvent shiftMove(QEvent::MouseMove, QPointF(at(6.4)), view->mapToGlobal(QPointF(at(6.4))),
                          Qt::NoButton, Qt::NoButton, Qt::ShiftModifier);
    QApplication::sendEvent(view, &shiftMove);
    const QImage hidden = paint();
    view->showElements = false;
    QCOMPARE(hidden, paint());
    QVERIFY(hidden != labelled);
    view->showElements = true;
    view->showElementsAlways = true;
    QTest::mouseMove(view, at(6.4));
    view->logScale = true;
    const QImage logScale = paint();
    QVERIFY(linear != logScale);
    fill(apart);
    paint();
    view->roiStart = 4.0;
    view->roiEnd = 9.0;
    view->fitPoints = {4.5, 6.4, 8.64};
    view->doPeakFitWCPoints();
    const QImage fitted = paint();
    QVERIFY(fitted != logScale);
    const QString shots = qEnvironmentVariable("VELMAR_SHOT_DIR");
    if (!shots.isEmpty()) {
        QTest::mouseMove(view, at(6.4));
        view->showElementsAlways = false;
        paint().save(shots + "/mca-log-fit-cursor.png");
        linear.save(shots + "/mca-linear.png");
        fitted.save(shots + "/mca-log-fit.png");
        view->logScale = false;
        paint().save(shots + "/mca-linear-fit.png");
    }

    // A view of no pixels draws nothing and fits nothing.
    MCAView empty(nullptr, panel, nullptr);
    empty.k2p = &k2p;
    empty.valid = true;
    empty.resize(300, 200);
    QImage e(empty.size(), QImage::Format_ARGB32);
    e.fill(Qt::magenta);
    empty.print(&e);
    QCOMPARE(e.pixelColor(150, 100), QColor(Qt::magenta));
    empty.fitPoints = {6.4};
    empty.doPeakFitWCPoints();
    QVERIFY(!empty.fit);
}

void TestMCAView::pictureInsideWiderOne_data()
{
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<bool>("logScale");
    QTest::addColumn<double>("yScale");
    QTest::newRow("whole, linear") << 0.0 << 20.0 << false << 1.0;
    QTest::newRow("zoomed, linear") << 5.5 << 7.5 << false << 1.0;
    QTest::newRow("zoomed, logarithmic") << 6.2 << 6.6 << true << 1.0;
    QTest::newRow("zoomed, counts cut off") << 5.0 << 10.0 << false << 0.2;
}

// Lines that put nothing inside the view are left out: a picture of the
// view is the same as the view's part of a picture on a larger device,
// where they show.
void TestMCAView::pictureInsideWiderOne()
{
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(bool, logScale);
    QFETCH(double, yScale);
    fill(lines, 3);
    view->keepMCA();
    fill(lines);
    view->peakSearch = true;
    view->eMin = lo;
    view->eMax = hi;
    view->logScale = logScale;
    view->yScale = yScale;
    const QImage own = paint();
    QImage wide(view->size() + QSize(400, 300), QImage::Format_ARGB32);
    wide.fill(Qt::magenta);
    view->print(&wide);
    QCOMPARE(wide.copy(QRect(QPoint(0, 0), view->size())), own);
    // Lines run on beyond the view in the larger picture.
    QImage beyond = wide.copy(QRect(QPoint(view->width(), 0), wide.size() - QSize(view->width(), 0)));
    bool drawn = false;
    for (int y = 0; y < beyond.height() && !drawn; y++)
        for (int x = 0; x < beyond.width() && !drawn; x++)
            drawn = beyond.pixelColor(x, y) != QColor(Qt::magenta);
    if (lo > 0)
        QVERIFY(drawn);
}

void TestMCAView::readableWhenDocked_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("channel");
    QTest::newRow("docked 1270 x 220") << QSize(1270, 220) << 3;
    QTest::newRow("docked, no channel row") << QSize(1270, 220) << -1;
    QTest::newRow("lower 1270 x 180") << QSize(1270, 180) << 3;
    QTest::newRow("300 high") << QSize(1000, 300) << 3;
    QTest::newRow("1000 x 600") << QSize(1000, 600) << 3;
}

// At the docked size every text is at least 9 px, inside the view and
// clear of the others; the buttons cover none; the dead-time gauge says
// what it shows. The plain fit of that size was about 6 px.
void TestMCAView::readableWhenDocked()
{
    QFETCH(QSize, size);
    QFETCH(int, channel);
    const QSize old = view->size();
    view->resize(size);
    view->mcaCh = channel;
    view->roiStart = 5.5;
    view->roiEnd = 7.4;
    view->realTime = 12.5;
    view->liveTime = 10;
    view->icr = 12345.678;
    // The curves' own labels (derivatives, peaks) are not the frame's.
    view->showDiff = false;
    view->clearMCAPeaks();
    QTest::mouseMove(view, at(6.4));
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    const auto draw = [&]() {
        QImage img(size, QImage::Format_ARGB32);
        img.setDotsPerMeterX(qRound(dpi / 0.0254));
        img.setDotsPerMeterY(qRound(dpi / 0.0254));
        img.fill(Qt::white);
        view->dText.resetSmallest();
        view->dText.resetDrawn();
        view->dText.keepDrawn = true;
        view->print(&img);
        view->dText.keepDrawn = false;
        return img;
    };
    view->dText.minPixels = 0;
    draw();
    const double plain = view->dText.smallestPixels();
    if (size.height() <= 220)
        QVERIFY2(plain < 8, qPrintable(QString::number(plain)));
    view->dText.minPixels = 9;
    draw();
    const DrawText &dt = view->dText;
    QVERIFY2(dt.smallestPixels() >= 9 - 1e-6, qPrintable(QString::number(dt.smallestPixels())));
    QCOMPARE(dt.drawnButtons.size(), 3);
    const QRectF picture = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(-1, -1, 1, 1);
    bool caption = false, percent = false;
    for (int i = 0; i < dt.drawnTexts.size(); i++) {
        const DrawText::Drawn &t = dt.drawnTexts[i];
        caption = caption || t.text == "Dead Time";
        percent = percent || t.text == "20.0 %";
        QVERIFY2(picture.contains(t.box), qPrintable(t.text));
        for (const QRectF &b : dt.drawnButtons)
            QVERIFY2(!b.intersects(t.box), qPrintable(t.text));
        for (int j = i + 1; j < dt.drawnTexts.size(); j++) {
            const DrawText::Drawn &u = dt.drawnTexts[j];
            // The gauge's caption lies in the gauge, the ROI labels may meet.
            if ((t.text == "ROI" && u.text == "ROI") || u.text == "20.0 %" || u.text == "Dead Time")
                continue;
            QVERIFY2(!t.box.adjusted(1, 1, -1, -1).intersects(u.box.adjusted(1, 1, -1, -1)),
                     qPrintable(t.text + " / " + u.text));
        }
    }
    QVERIFY(caption && percent);
    // Every row of the table is drawn, whatever the height.
    QCOMPARE(int(std::count_if(dt.drawnTexts.begin(), dt.drawnTexts.end(),
                               [](const DrawText::Drawn &t) { return t.text.contains(" : "); })),
             channel >= 0 ? 12 : 11);
    // The mouse finds the buttons where they are drawn.
    QVERIFY(std::abs(dt.drawnButtons[0].bottom() - (size.height() - 5)) <= 1);
    view->mcaCh = 0;
    view->resize(old);
}

void TestMCAView::keptTextsFollowChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("window") << "window";
    QTest::newRow("size") << "size";
    QTest::newRow("table rows") << "rows";
    QTest::newRow("table font") << "font";
    QTest::newRow("button") << "button";
    QTest::newRow("text floor") << "floor";
    QTest::newRow("resolution") << "dpi";
}

// The energy numbers, the table's labels and the buttons are drawn once
// and laid again while they stay: after a change the picture is the one
// drawn without them kept (as while the texts are noted).
void TestMCAView::keptTextsFollowChanges()
{
    QFETCH(QString, change);
    const QSize old = view->size();
    const double icr = view->icr;
    view->roiStart = 5.5;
    view->roiEnd = 7.4;
    view->mcaCh = 3;
    view->realTime = 2;
    view->liveTime = 1.5;
    int dpm = qRound(96 / 0.0254);
    const auto draw = [&](bool kept) {
        QImage img(view->size(), QImage::Format_ARGB32);
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        img.fill(Qt::magenta);
        view->dText.keepDrawn = !kept;
        view->print(&img);
        view->dText.keepDrawn = false;
        return img;
    };
    draw(true); // the texts kept
    if (change == "window") {
        // As many numbers, each at another place.
        view->eMin = -2;
        view->eMax = 18;
    } else if (change == "size") {
        view->resize(800, 500);
    } else if (change == "rows") {
        view->mcaCh = -1;
    } else if (change == "font") {
        // Values that need more room take a smaller table font.
        view->icr = 123456789012.0;
        view->realTime = 1e9;
    } else if (change == "button") {
        view->roiLocked = true;
    } else if (change == "floor") {
        view->dText.minPixels = 14;
    } else if (change == "dpi") {
        dpm = qRound(144 / 0.0254);
    }
    const QImage kept = draw(true);
    const QImage drawn = draw(false);
    view->resize(old);
    view->mcaCh = 0;
    view->dText.minPixels = 9;
    view->icr = icr;
    QCOMPARE(kept, drawn);
}

QTEST_MAIN(TestMCAView)
#include "tst_mcaview.moc"
