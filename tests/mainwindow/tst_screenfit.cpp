// The first start on a 1280x800 screen: the windows within the screen and
// the controls of a first measurement in view, docked and popped out; a
// window off the screen brought back onto it.
#include "core/WindowState.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/PageScroll.h"
#include "support/LiveWindow.h"
#include "support/SimProcess.h"
#include "support/S2DGrid.h"
#include "support/SmallScreen.h"
#include "scan2d/S2DB.h"
#include "scan2d/S2DView.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/SetUpSFluo.h"
#include "views/ViewCTRL.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {
QRect availableArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Why the widget is not seen whole on the screen: hidden, cut by a scroll
// area or its window, off the screen, or under another window. Empty when
// it is seen.
QString notInView(QWidget *w)
{
    if (!w->isVisible())
        return w->objectName() + " is hidden";
    const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (auto *area = qobject_cast<QAbstractScrollArea *>(p)) {
            const QWidget *vp = area->viewport();
            if (!QRect(vp->mapToGlobal(QPoint(0, 0)), vp->size()).contains(r))
                return w->objectName() + " is scrolled out of view";
        }
    if (!w->window()->geometry().contains(r))
        return w->objectName() + " is cut by its window";
    if (!availableArea().contains(r))
        return w->objectName() + " is off the screen";
    for (QWidget *t : QApplication::topLevelWidgets())
        if (t != w->window() && t->isVisible() && t->frameGeometry().intersects(r))
            return w->objectName() + " is under " + t->windowTitle();
    return QString();
}
} // namespace

class TestScreenFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void firstStartShowsAFirstMeasurement();
    void oneWidthOnEveryPageAndStart();
    void frequentValuesLayNothingOut();
    void offTheScreenComesBack_data();
    void offTheScreenComesBack();
    void shots();

private:
    void checkLayout(const char *state, int plotLeast = 160);
    void settle();
    void startWindow();

    QTemporaryDir config;
    QTemporaryDir work;
    QTemporaryDir keys;
    QString oldCwd;
    QProcess sim;
    quint16 port = 0;
    std::unique_ptr<MainWindow> mw;
};

void TestScreenFit::initTestCase()
{
    quietFreshStart(config, work, oldCwd);
    static QTranslator ja;
    if (qEnvironmentVariable("VELMAR_SHOTS_LANG") == "ja" && ja.load(":VelmarMsg_ja_JP"))
        QCoreApplication::installTranslator(&ja);
    port = startSim(sim, {"--port", "0", "--keys", keys.path()});
    QVERIFY(port != 0);
    mw = windowOn(port, keys.path(), work.path());
}

// The window's layouts have run and its geometry, its page's and its
// plot's stay the same over three turns of the event loop: the timers of
// zero that fit the window to the screen have run too.
void TestScreenFit::settle()
{
    const auto shape = [this] {
        QList<QRect> g{mw->frameGeometry(), mw->geometry(), mw->popDocBase->geometry()};
        for (QWidget *w : {mw->MainTab->currentWidget(), mw->ViewTab->currentWidget()})
            if (w)
                g << QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
        return g;
    };
    QTRY_VERIFY(!mw->ArrangePending);
    QList<QRect> last = shape();
    QElapsedTimer t;
    t.start();
    for (int same = 0; same < 3 && t.elapsed() < 10000;) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QTest::qWait(2);
        const QList<QRect> now = shape();
        same = now == last ? same + 1 : 0;
        last = now;
    }
}

// A start as the program's main() makes it, on the screen's top left.
void TestScreenFit::startWindow()
{
    mw->show();
    mw->ShrinkToContents();
    QVERIFY(QTest::qWaitForWindowExposed(mw.get()));
    settle();
}

void TestScreenFit::cleanupTestCase()
{
    closeWindowAndSim(mw, sim, oldCwd);
}

// Every window within the screen and a plot of useful height; seen whole:
// the Measurement page's mode buttons, block table, file field, Start row
// and time box, the detector page's controls down to its spectra's Save
// row, the 2D page with its map; the window as wide on every page.
void TestScreenFit::checkLayout(const char *state, int plotLeast)
{
    auto onScreen = [&](const QString &where) {
        for (QWidget *t : QApplication::topLevelWidgets())
            if (t->isVisible())
                QVERIFY2(availableArea().contains(t->frameGeometry()),
                         qPrintable(QString("%1: %2 at (%3, %4) %5x%6")
                                        .arg(where, t->windowTitle())
                                        .arg(t->frameGeometry().x())
                                        .arg(t->frameGeometry().y())
                                        .arg(t->frameGeometry().width())
                                        .arg(t->frameGeometry().height())));
    };
    auto seen = [&](const QString &where, std::initializer_list<QWidget *> widgets) {
        for (QWidget *w : widgets) {
            const QString why = notInView(w);
            QVERIFY2(why.isEmpty(), qPrintable(QString("%1: %2").arg(where, why)));
        }
    };
    // Every state starts on the Measurement page, whatever the last one
    // left.
    showPageOf(mw->MeasStart);
    settle();
    QWidget *plot = mw->ViewTab->currentWidget();
    QVERIFY(plot);
    onScreen(state);
    seen(state, {mw->NMeasModesBox, mw->SelBLKs, mw->BLKs01, mw->BLKdwell04, mw->EditDFName, mw->MeasStart,
                 mw->MeasStarting, mw->StartTimeDisp, mw->KEEndTimeDisp, mw->CurrentPnt, mw->KETime, plot});
    QVERIFY2(plot->height() >= plotLeast, qPrintable(QString("%1: a plot of %2 px").arg(state).arg(plot->height())));
    if (QTest::currentTestFailed())
        return;

    QWidget *const page = mw->MainTab->currentWidget();
    const int width = mw->width(), least = mw->minimumSizeHint().width();
    SetUpSFluo *panel = mw->SetUpSFluos.value(0);
    QVERIFY(panel);
    const QString detector = QString("%1, detector page").arg(state);
    showPageOf(panel->MCAStart);
    settle();
    onScreen(detector);
    seen(detector, {panel->MCAStart, panel->ROIStartInput, panel->ROIEndInKeV, panel->ValInROIDisp,
                    panel->PresetTime, panel->MCARecFile, panel->MCARec, plot});
    QVERIFY2(plot->height() >= plotLeast, qPrintable(QString("%1: a plot of %2 px").arg(detector).arg(plot->height())));

    const QString map = QString("%1, 2D page").arg(state);
    showPageOf(mw->S2DStart);
    settle();
    onScreen(map);
    seen(map, {mw->SelectS2DSensor, mw->S2DAx1, mw->S2DRelAbs3, mw->S2DFileName0, mw->S2DStart,
               mw->EstimatedMeasTime, mw->S2DMapView});
    QCOMPARE(mw->width(), width);
    QCOMPARE(mw->minimumSizeHint().width(), least);
    mw->MainTab->setCurrentWidget(page);
    settle();
    onScreen(state);
}

void TestScreenFit::firstStartShowsAFirstMeasurement()
{
    QVERIFY(mw->FirstStart);
    startWindow();
    // The screen is too small for a graph window of that height beside
    // or below the page: the graph starts docked.
    QVERIFY(mw->graphDocked() && !mw->popUp);
    checkLayout("first start");

    mw->gPopDoc();
    QTRY_VERIFY(mw->popDocBase->isVisible());
    QTRY_VERIFY(!mw->popDocBase->frameGeometry().intersects(mw->frameGeometry()));
    checkLayout("popped out");

    mw->gPopDoc();
    QTRY_VERIFY(mw->graphDocked() && !mw->popDocBase->isVisible());
    QTRY_VERIFY(mw->ViewTab->isVisible() && mw->ViewTab->currentWidget()->height() >= 160);
    checkLayout("docked again");

    // A run's view has its line buttons beside the tabs where they fit,
    // in a row above the tabs where they do not.
    const int tab = mw->SetUpNewView(XYVIEW, D_XAFS, ORIG_MEAS, nullptr, true, true);
    QVERIFY(tab >= 0);
    mw->views[tab]->setGSBs({{"I0", false}, {"I1", true}, {"mu", false}});
    mw->ViewTab->setCurrentIndex(tab);
    mw->ShowButtonsForCurrentTab();
    QTRY_VERIFY(mw->GSBBox1->isVisible());
    QTRY_COMPARE(mw->GSBBox1->parentWidget()->objectName(), QString("GraphCorner"));
    checkLayout("with a run's view");

    QList<aGSB> many;
    for (int i = 0; i < 26; i++)
        many << aGSB {QString("0:%1").arg(i), true};
    mw->views[tab]->setGSBs(many);
    mw->ShowButtonsForCurrentTab();
    QTRY_COMPARE(mw->GSBBox1->parentWidget(), mw->GraphBase);
    QTRY_VERIFY(mw->GSBBox1->isVisible());
    checkLayout("with a detector's 26 lines", 140);
}

// Every page at one width, the detector pages in English and Japanese
// first seen; three starts afresh on the same screen at that width too.
void TestScreenFit::oneWidthOnEveryPageAndStart()
{
    auto everyPage = [this](const QString &when, int width) {
        for (int i = 0; i < mw->MainTab->count(); i++) {
            if (!mw->MainTab->isTabVisible(i))
                continue;
            mw->MainTab->setCurrentIndex(i);
            settle();
            QVERIFY2(mw->width() == width,
                     qPrintable(QString("%1, page %2: %3 px, not %4")
                                    .arg(when, mw->MainTab->tabText(i))
                                    .arg(mw->width())
                                    .arg(width)));
        }
        showPageOf(mw->MeasStart);
        settle();
    };
    // Each start afresh, the first one too: nothing is taken over from
    // the state an earlier test left.
    const auto freshStart = [this] {
        mw->MeasTimer->stop();
        mw.reset();
        QSettings("KivraSR Qorn", "Velmar").clear();
        mw = windowOn(port, keys.path(), work.path());
        QVERIFY(mw->FirstStart);
        startWindow();
    };
    freshStart();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(mw->graphDocked());
    const int width = mw->width();
    everyPage("first start", width);
    for (int start = 2; start <= 4 && !QTest::currentTestFailed(); start++) {
        freshStart();
        if (QTest::currentTestFailed())
            return;
        const QString when = QString("start %1").arg(start);
        QVERIFY2(mw->width() == width,
                 qPrintable(QString("%1: %2 px, not %3").arg(when).arg(mw->width()).arg(width)));
        everyPage(when, width);
    }
}

// The ring current and the monochromator's position change many times a
// second: a new value repaints its label and lays nothing out.
void TestScreenFit::frequentValuesLayNothingOut()
{
    settle();
    struct Count : QObject
    {
        int n = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::LayoutRequest)
                ++n;
            return false;
        }
    } layouts;
    mw->centralWidget()->installEventFilter(&layouts);
    mw->installEventFilter(&layouts);
    const QString ring = mw->RingCurrent->text();
    mw->ShowNewRingCurrent("1234.56", {});
    mw->ShowCurrentEnergy->setText(" 8.97900");
    mw->ShowCurrentAngle->setText(" 12.71247");
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(layouts.n, 0);
    mw->ShowNewRingCurrent(ring, {});
}

void TestScreenFit::offTheScreenComesBack_data()
{
    QTest::addColumn<QRect>("saved");
    QTest::addColumn<bool>("moved"); // or shrunk
    QTest::newRow("inside") << QRect(100, 80, 600, 400) << false;
    QTest::newRow("right of the screen") << QRect(3000, 100, 600, 400) << true;
    QTest::newRow("below the screen") << QRect(100, 2000, 600, 400) << true;
    QTest::newRow("half off the left") << QRect(-300, 100, 600, 400) << true;
    QTest::newRow("larger than the screen") << QRect(0, 0, 2000, 1500) << true;
}

// A saved place within the screen stays; one off it is brought back.
void TestScreenFit::offTheScreenComesBack()
{
    QFETCH(QRect, saved);
    QFETCH(bool, moved);
    {
        QSettings s("KivraSR Qorn", "Velmar");
        s.setValue("Test/size", saved.size());
        s.setValue("Test/pos", saved.topLeft());
        s.setValue("Test/visible", true);
    }
    QDialog w;
    w.setWindowTitle("saved");
    RestoreWindowState(&w, "Test", nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    KeepOnScreen(&w);
    QTRY_VERIFY(availableArea().contains(w.frameGeometry()));
    QCOMPARE(w.pos() != saved.topLeft() || w.size() != saved.size(), moved);
}

// Pictures as a user at 1280x800 meets the program: every page, the
// detector panel during a monitor run, a step map with a pointed cell and
// the map's output files (VELMAR_SHOTS_LANG=ja for Japanese):
//   VELMAR_FORM_SHOTS=/tmp/shots QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" \
//       build/tests/mainwindow/mainwindow_tst_screenfit shots
void TestScreenFit::shots()
{
    const QString dir = qEnvironmentVariable("VELMAR_FORM_SHOTS");
    if (dir.isEmpty())
        QSKIP("VELMAR_FORM_SHOTS names no folder");
    QVERIFY(QDir().mkpath(dir));
    auto grabScreen = [&](const QString &name) {
        QTest::qWait(300);
        QVERIFY(mw->screen()->grabWindow(0).save(dir + "/" + name + ".png"));
    };
    mw->show();
    mw->ShrinkToContents();
    QVERIFY(QTest::qWaitForWindowExposed(mw.get()));
    QTRY_VERIFY(!mw->ArrangePending);
    QTRY_VERIFY_WITH_TIMEOUT(!mw->SFluos.isEmpty() && mw->SFluos[0]->Enable, 10000);
    for (int i = 0; i < mw->MainTab->count(); i++) {
        if (!mw->MainTab->isTabVisible(i))
            continue;
        mw->MainTab->setCurrentIndex(i);
        grabScreen(QString("page-%1").arg(i, 2, 10, QChar('0')));
    }

    // The panel half way through a monitor run of 10 s.
    SetUpSFluo *panel = mw->SetUpSFluos.value(0);
    QVERIFY(panel);
    showPageOf(panel->MCAStart);
    panel->SelRealTime->click();
    panel->PresetTime->setText("10");
    panel->MCAStart->click();
    QTest::qWait(4000);
    grabScreen("panel-monitor");
    panel->MCAStart->click();
    QTRY_VERIFY_WITH_TIMEOUT(!panel->isMCARunning(), 10000);

    // A step map of the stage, 6 x 5 cells, with a cell pointed at.
    // By unit id: the names are translated.
    auto choose = [](QComboBox *c, const auto &units, const QString &uid) {
        for (int i = 0; i < units.size(); i++)
            if (units[i]->Uid == uid)
                c->setCurrentIndex(i);
        QVERIFY2(units.value(c->currentIndex()) && units[c->currentIndex()]->Uid == uid, qPrintable(uid));
    };
    choose(mw->S2DAx1, mw->S2DMotors, "M001");
    choose(mw->S2DAx2, mw->S2DMotors, "M002");
    choose(mw->SelectS2DSensor, mw->S2DSensors, "S021");
    mw->S2DStepScan->click();
    const double sx[3] = {-1, -1, 0}, ex[3] = {1, 1, 1};
    const int n[3] = {6, 4, 1};
    setS2DGrid(mw.get(), sx, ex, n);
    mw->S2DTime1->setText("0.5");
    mw->S2DFileName0->setText(work.filePath("shot-map.dat"));
    showPageOf(mw->S2DStart);
    QTest::mouseClick(mw->S2DStart, Qt::LeftButton);
    QVERIFY(mw->inS2D);
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inS2D, 120000);
    S2DView *v = mw->S2DMapView;
    const QPointF at = v->cellPlace(2, 2);
    QTest::mouseMove(v, QPoint(int(v->cc.RealToScreenX(at.x())), int(v->cc.RealToScreenY(at.y()))));
    grabScreen("map-pointed");
    showPageOf(panel->MCAStart);
    grabScreen("map-pointed-panel");

    // The map's output files, for another program to render.
    auto *browser = mw->findChild<S2DB *>("S2DBase");
    QVERIFY(browser);
    for (const QString &name : {"map-out.png", "map-out.svg"}) {
        QFile::remove(dir + "/" + name);
        browser->outGen.fileSelected(dir + "/" + name);
        browser->outGen.actionSave();
        QTRY_VERIFY(QFileInfo::exists(dir + "/" + name));
    }
}

VELMAR_SMALL_SCREEN_MAIN(TestScreenFit)
#include "tst_screenfit.moc"
