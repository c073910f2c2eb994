// The axes of the XAFS graph, the spectrum view and the map on a 1280x800
// screen, docked and popped out: numbers on every axis, no two numbers or
// captions over each other, all inside the view, and the captions naming
// what their axis shows.
#include "mainwindow/MainWindow.h"
#include "scan2d/S2DB.h"
#include "scan2d/S2DView.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/MCAView.h"
#include "sfluo/SetUpSFluo.h"
#include "support/LiveWindow.h"
#include "support/S2DGrid.h"
#include "support/SimProcess.h"
#include "support/SmallScreen.h"
#include "units/ASensor.h"
#include "views/AxisTicks.h"
#include "views/ViewCTRL.h"
#include "views/XYView.h"
#include "views/cBar.h"

#include <QComboBox>
#include <QDialog>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {
QString describe(const AxisLabel &l)
{
    return QString("\"%1\" at %2,%3 %4x%5")
        .arg(l.text)
        .arg(l.box.x(), 0, 'f', 1)
        .arg(l.box.y(), 0, 'f', 1)
        .arg(l.box.width(), 0, 'f', 1)
        .arg(l.box.height(), 0, 'f', 1);
}

// Every label inside the view and clear of every other; at least `ticks`
// numbers.
void checkLabels(const QList<AxisLabel> &labels, const QSize &size, int ticks)
{
    int n = 0;
    const QRectF view = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(-1, -1, 1, 1);
    for (int i = 0; i < labels.size(); i++) {
        const AxisLabel &a = labels[i];
        n += a.kind == AxisLabel::Tick ? 1 : 0;
        QVERIFY2(view.contains(a.box), qPrintable(describe(a) + " leaves the view"));
        for (int j = i + 1; j < labels.size(); j++)
            QVERIFY2(!a.box.intersects(labels[j].box),
                     qPrintable(describe(a) + " over " + describe(labels[j])));
    }
    QVERIFY2(n >= ticks, qPrintable(QString("%1 numbers").arg(n)));
}

// The view's window as a picture, for a look, when VELMAR_FORM_SHOTS
// names a folder.
void shot(QWidget *v)
{
    const QString dir = qEnvironmentVariable("VELMAR_FORM_SHOTS");
    if (!dir.isEmpty())
        v->window()->grab().save(QString("%1/axes-%2.png").arg(dir, QString(QTest::currentDataTag()).replace(' ', '_').remove(',')) );
}

// The view seen whole: its window has fitted itself and no scroll area
// cuts it.
bool seenWhole(QWidget *v)
{
    return v->isVisible() && v->width() > 300 && v->visibleRegion().boundingRect() == v->rect();
}

QStringList captionsOf(const QList<AxisLabel> &labels)
{
    QStringList c;
    for (const AxisLabel &l : labels)
        if (l.kind == AxisLabel::Caption)
            c << l.text;
    return c;
}

// The numbers of a y axis (those left of `x`, or right of it) as values.
QList<double> numbersBeside(const QList<AxisLabel> &labels, double x, bool right)
{
    QList<double> v;
    for (const AxisLabel &l : labels) {
        bool ok = false;
        const double d = l.text.toDouble(&ok);
        if (ok && l.kind == AxisLabel::Tick && (right ? l.box.left() > x : l.box.right() < x))
            v << d;
    }
    return v;
}
} // namespace

class TestPlotAxes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void xafsGraph_data();
    void xafsGraph();
    void spectrum_data();
    void spectrum();
    void map_data();
    void map();

private:
    void setPopped(bool popped);

    QTemporaryDir config;
    QTemporaryDir work;
    QTemporaryDir keys;
    QString oldCwd;
    QProcess sim;
    std::unique_ptr<MainWindow> mw;
};

void TestPlotAxes::initTestCase()
{
    quietFreshStart(config, work, oldCwd);
    const quint16 port = startSim(sim, {"--port", "0", "--keys", keys.path()});
    QVERIFY(port != 0);
    mw = windowOn(port, keys.path(), work.path());
    mw->show();
    mw->ShrinkToContents();
    QVERIFY(QTest::qWaitForWindowExposed(mw.get()));
    QTRY_VERIFY(!mw->ArrangePending);
    QTRY_VERIFY_WITH_TIMEOUT(!mw->SFluos.isEmpty() && mw->SFluos[0]->Enable, 10000);
}

void TestPlotAxes::cleanupTestCase()
{
    closeWindowAndSim(mw, sim, oldCwd);
}

void TestPlotAxes::setPopped(bool popped)
{
    if (popped == !mw->graphDocked())
        return;
    mw->gPopDoc();
    if (popped)
        QTRY_VERIFY(mw->popDocBase->isVisible());
    else
        QTRY_VERIFY(mw->graphDocked() && !mw->popDocBase->isVisible());
}

void TestPlotAxes::xafsGraph_data()
{
    QTest::addColumn<bool>("popped");
    QTest::addColumn<bool>("aux2");
    QTest::newRow("docked, I0 and I1") << false << false;
    QTest::newRow("docked, I0, I1 and Aux2") << false << true;
    QTest::newRow("popped out, I0, I1 and Aux2") << true << true;
    QTest::newRow("popped out, I0 and I1") << true << false;
}

// A run's graph as a start sets it up, with the points of a Cu-K edge:
// the left scale carries the last detector's numbers and is captioned
// with its name, the right one I0's.
void TestPlotAxes::xafsGraph()
{
    QFETCH(bool, popped);
    QFETCH(bool, aux2);
    showPageOf(mw->MeasStart);
    setPopped(popped);
    mw->UseI1->setChecked(true);
    mw->UseAux1->setChecked(false);
    mw->UseAux2->setChecked(aux2);
    for (QAbstractButton *b : std::as_const(mw->SFluoUseButtons))
        b->setChecked(false);
    if (aux2)
        mw->SelectAux2->setCurrentIndex(mw->A2Sensors.size() - 1);
    QList<aGSB> buttons;
    const MainWindow::StartRefusal refusal = mw->SetUpDetectorSet(buttons);
    QVERIFY2(!refusal.refused(), qPrintable(refusal.english));
    mw->StartViewButtons = buttons;
    QVERIFY(mw->showStartedRun());
    XYView *v = mw->XafsView;
    QVERIFY(v);
    mw->MeasCPSs.fill(0, mw->XafsMUnits.count());
    for (int i = 0; i <= 300; i++) {
        const double e = 8.90 + 0.0006 * i;
        const double mu = 0.4 + 1.1 / (1 + std::exp(-(e - 8.979) / 0.0015));
        mw->MeasCPSs[0] = 118000 + 900 * std::sin(i / 30.0);
        mw->MeasCPSs[1] = mw->MeasCPSs[0] * 0.6 * std::exp(-mu);
        if (aux2)
            mw->MeasCPSs[2] = 2017 + 14 * std::sin(i / 11.0) - 3 * mu;
        mw->GoToKeV = e;
        mw->PlotXafsPoint();
    }
    QTRY_VERIFY(seenWhole(v));
    v->grab();
    shot(v);
    checkLabels(v->axisLabels, v->size(), 6);
    if (QTest::currentTestFailed())
        return;

    const QString i0 = mw->XafsMUnits.at(0)->Name;
    const QString left = aux2 ? mw->XafsMUnits.at(2)->Name : mw->XafsMUnits.at(1)->Name;
    const QStringList captions = captionsOf(v->axisLabels);
    QVERIFY2(captions.contains(i0) && captions.contains(left),
             qPrintable(captions.join(" | ") + " for " + i0 + ", " + left));
    // Each caption stands over the numbers of its own line: the left
    // numbers lie within that line's range, not I0's.
    const QList<double> leftNumbers = numbersBeside(v->axisLabels, 0.1 * v->width(), false);
    QVERIFY(leftNumbers.size() >= 2);
    const int L = v->scaleLine[0];
    for (double n : leftNumbers)
        QVERIFY2(n < 50000, qPrintable(QString("%1 on the scale of %2").arg(n).arg(v->lineName[L])));
    const QList<double> rightNumbers = numbersBeside(v->axisLabels, 0.9 * v->width(), true);
    QVERIFY(rightNumbers.size() >= 2);
    for (double n : rightNumbers)
        QVERIFY2(n > 100000, qPrintable(QString("%1 on the scale of %2").arg(n).arg(i0)));
}

void TestPlotAxes::spectrum_data()
{
    QTest::addColumn<bool>("popped");
    QTest::addColumn<bool>("log");
    QTest::newRow("on the detector page") << false << false;
    QTest::newRow("on the detector page, log") << false << true;
    QTest::newRow("popped out") << true << false;
    QTest::newRow("popped out, log") << true << true;
}

// A spectrum of a short monitor run: energies under the plot, counts
// beside it.
void TestPlotAxes::spectrum()
{
    QFETCH(bool, popped);
    QFETCH(bool, log);
    setPopped(false);
    SetUpSFluo *panel = mw->SetUpSFluos.value(0);
    QVERIFY(panel);
    showPageOf(panel->MCAStart);
    MCAView *v = panel->mcaView;
    if (!v || v->countMax <= 0) {
        panel->SelRealTime->click();
        panel->PresetTime->setText("1");
        panel->MCAStart->click();
        QTRY_VERIFY_WITH_TIMEOUT(!panel->isMCARunning(), 15000);
        v = panel->mcaView;
        QVERIFY(v);
        QTRY_VERIFY([v] {
            v->grab();
            return v->countMax > 0;
        }());
    }
    if (popped != v->poppedUp)
        v->PopUp();
    QTRY_COMPARE(v->poppedUp, popped);
    QTRY_VERIFY(seenWhole(v));
    v->setLog(log);
    v->grab();
    shot(v);
    checkLabels(v->axisLabels, v->size(), 6);
    QVERIFY(captionsOf(v->axisLabels).contains("[keV]"));
    // Counts from 0 (or 1 on the log scale) to about the largest.
    const QList<double> counts = numbersBeside(v->axisLabels, v->cc.RealToScreenX(v->eMax) + 1, true);
    QVERIFY2(counts.size() >= 3, qPrintable(QString::number(counts.size())));
    QCOMPARE(counts.first(), log ? 1.0 : 0.0);
    QVERIFY(counts.last() <= v->countMax && counts.last() >= 0.2 * v->countMax);
    if (popped)
        v->PopUp();
    v->setLog(false);
}

void TestPlotAxes::map_data()
{
    QTest::addColumn<bool>("popped");
    QTest::addColumn<bool>("measured");
    QTest::newRow("preview on the page") << false << false;
    QTest::newRow("values on the page") << false << true;
    QTest::newRow("values popped out") << true << true;
}

// The map before any scan follows the ranges typed; its axes carry
// numbers within them and the stage's names with their units.
void TestPlotAxes::map()
{
    QFETCH(bool, popped);
    QFETCH(bool, measured);
    setPopped(false);
    showPageOf(mw->S2DStart);
    S2DView *v = mw->S2DMapView;
    auto *browser = mw->findChild<S2DB *>("S2DBase");
    QVERIFY(v && browser);
    if (!measured) {
        const double sx[3] = {-1.5, -0.4, 0}, ex[3] = {2.5, 0.8, 1};
        const int n[3] = {40, 12, 1};
        setS2DGrid(mw.get(), sx, ex, n);
        mw->CheckS2DDwellTime();
        QCOMPARE(v->xmin, -1.5);
        QCOMPARE(v->xmax, 2.5);
        QVERIFY(v->ymin < -0.4 && v->ymax > 0.8);
    } else {
        for (int i = 0; i < v->nx; i++)
            for (int j = 0; j < v->ny; j++)
                v->setData(i, j, 250.0 * (1000 + 37 * i - 11 * j));
    }
    if (popped)
        browser->PopUp();
    QTRY_VERIFY(seenWhole(v));
    v->grab();
    shot(v);
    checkLabels(v->axisLabels, v->size(), 4);
    const AMotor *mx = mw->S2DAxisMotors.value(0), *my = mw->S2DAxisMotors.value(1);
    QVERIFY(mx && my);
    const QStringList captions = captionsOf(v->axisLabels);
    for (const AMotor *m : {mx, my})
        QVERIFY2(captions.contains(QString("%1 [%2]").arg(m->Name, m->Unit)),
                 qPrintable(captions.join(" | ")));
    for (const AxisLabel &l : std::as_const(v->axisLabels)) {
        bool ok = false;
        const double d = l.text.toDouble(&ok);
        if (ok && l.kind == AxisLabel::Tick && l.box.top() > v->cc.RealToScreenY(v->ymin))
            QVERIFY2(d >= -1.5 && d <= 2.5, qPrintable(describe(l)));
    }
    // The colour bar beside the map names its values.
    if (measured) {
        cBar *bar = browser->ui->CBar;
        bar->grab();
        checkLabels(bar->axisLabels, bar->size(), 2);
    }
    if (popped)
        browser->PopUp();
}

VELMAR_SMALL_SCREEN_MAIN(TestPlotAxes)
#include "tst_plotaxes.moc"
