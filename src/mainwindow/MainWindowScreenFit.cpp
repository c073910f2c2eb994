// The main window and the graph window on the screen: both within its
// available area, the Measurement page's controls down to its Start row and
// time box, the 2D page with its map and a plot of useful height in view,
// docked or popped out.
#include "mainwindow/MainWindow.h"

#include "core/WindowState.h"
#include "mainwindow/PageScroll.h"
#include "sfluo/SetUpSFluo.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTimer>

#include <algorithm>

namespace {
// The plot height a small screen still gives the graph before the page
// below its Start row scrolls.
constexpr int PlotWant = 250;
// Below this the graph gives up no more height; the page scrolls instead.
constexpr int PlotFloor = 120;
// The least width of a graph window beside the main window.
constexpr int BesideWidth = 480;

// The frame around a window's client area; a title bar's worth before a
// window manager has framed it.
QMargins frameOf(const QWidget *w)
{
    const QRect f = w->frameGeometry(), g = w->geometry();
    if (w->isVisible() && f != g)
        return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(),
                f.bottom() - g.bottom()};
    return {0, 30, 0, 0};
}

void settleLayouts(QWidget *w)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (w->layout()) {
        w->layout()->invalidate();
        w->layout()->activate();
    }
}

// The page's height down to the lowest of the widgets, the page laid out
// at the least height its scroll area gives it to measure it (the height
// for its width where its texts wrap).
int pageHeightDownTo(QWidget *page, const QList<QWidget *> &widgets)
{
    QLayout *l = page->layout();
    if (!l)
        return 0;
    const QSize least = page->minimumSizeHint();
    const int w = std::max(page->width(), least.width());
    const int h = l->hasHeightForWidth() ? std::max(least.height(), page->heightForWidth(w)) : least.height();
    l->setGeometry(QRect(0, 0, w, h));
    int need = 0;
    for (QWidget *x : widgets)
        need = std::max(need, x->mapTo(page, QPoint(0, x->height())).y());
    need = std::min(need + std::max(0, l->contentsMargins().bottom()), h);
    l->setGeometry(page->rect());
    return need;
}
} // namespace

// The graph area's buttons stand beside its tabs, so that they take no
// row of their own above the plot.
void MainWindow::setupGraphCorner()
{
    auto *corner = new QWidget;
    corner->setObjectName("GraphCorner");
    auto *row = new QHBoxLayout(corner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (QPushButton *b : {FullScreen, GPopDocB, GPopDocTabB})
        row->addWidget(b);
    ViewTab->setCornerWidget(corner, Qt::TopRightCorner);
    ViewTabMinHeight = ViewTab->minimumHeight();
}

// The first row of line buttons stands beside the graph tabs where the
// tab row has room for it, else in a row of its own above them. True when
// it moved.
bool MainWindow::placeLineButtons()
{
    QWidget *cornerWidget = ViewTab->cornerWidget(Qt::TopRightCorner);
    auto *corner = cornerWidget ? qobject_cast<QHBoxLayout *>(cornerWidget->layout()) : nullptr;
    auto *grid = qobject_cast<QGridLayout *>(GraphBase->layout());
    if (!corner || !grid)
        return false;
    const bool inCorner = corner->indexOf(GSBBox1) >= 0;
    int buttons = 0;
    for (QPushButton *b : {FullScreen, GPopDocB, GPopDocTabB})
        buttons += b->sizeHint().width();
    const int need = GSBBox1->sizeHint().width() + buttons + ViewTab->tabBar()->sizeHint().width() + 16;
    const bool hidden = GSBBox1->isHidden();
    const bool fits = !hidden && need <= ViewTab->width();
    if (fits == inCorner)
        return false;
    if (fits)
        corner->insertWidget(0, GSBBox1);
    else
        grid->addWidget(GSBBox1, 0, 0);
    GSBBox1->setHidden(hidden);
    return true;
}

// The height the pages must show without scrolling: a detector page down
// to its spectra's Save row (the graph shows its spectrum); else the
// Measurement page down to its Start/Stop row and its time box, and the
// 2D page whole with its map.
int MainWindow::controlsHeight()
{
    if (auto *shown = qobject_cast<PageScroll *>(MainTab->currentWidget()))
        for (SetUpSFluo *panel : std::as_const(SetUpSFluos))
            if (shown->page() == panel)
                return pageHeightDownTo(panel, {panel->MCARecFile});
    const int meas = pageHeightDownTo(MeasTab, {MeasStarting, StartTimeDisp->parentWidget(),
                                                CurrentPnt->parentWidget(), KETime->parentWidget()});
    return std::max(meas, S2DTab->minimumSizeHint().height());
}

bool MainWindow::graphDocked() const
{
    return !popDocBase || !popDocBase->isAncestorOf(GraphBase);
}

// The pages are capped so that the window fits the screen's height. Where
// height is short, what gives way first is the graph above a plot of
// PlotWant, then the pages below their controls (controlsHeight), then the
// plot down to PlotFloor, then the rest of the pages. A popped-out graph that finds no
// room beside the main window counts as standing below it.
void MainWindow::fitToScreen()
{
    QList<PageScroll *> scrolls;
    for (int i = 0; i < MainTab->count(); i++)
        if (auto *s = qobject_cast<PageScroll *>(MainTab->widget(i)))
            scrolls << s;
    QScreen *scr = screen();
    if (!scr)
        return;
    const QRect avail = scr->availableGeometry();
    const QMargins frame = frameOf(this);
    const int room = avail.height() - frame.top() - frame.bottom();
    // Nested layouts (the graph area just moved in or out) settle first.
    placeLineButtons();
    settleLayouts(this);
    if (popDocBase)
        settleLayouts(popDocBase);

    const bool docked = graphDocked();
    const bool graphShown = docked ? !ViewTab->isHidden() : popDocBase->isVisible() || GraphWindowDue;
    // The heights as they would be with no cap and the graph at its full
    // minimum; nothing is changed before the new ones are known, so that
    // no window grows on the way.
    int pageMin = 0, pageNow = 0;
    for (PageScroll *s : std::as_const(scrolls)) {
        pageMin = std::max(pageMin, s->page()->minimumSizeHint().height());
        pageNow = std::max(pageNow, s->minimumSizeHint().height());
    }
    const int viewNow = ViewTab->minimumHeight();
    int mainMin = minimumSizeHint().height() - pageNow + pageMin;
    if (docked && graphShown)
        mainMin += ViewTabMinHeight - viewNow;
    // A graph window without room beside the main window stands below it:
    // its frame and the area around its tabs count as well.
    int chromeBelow = 0;
    if (!docked && graphShown) {
        const int mainWidth = std::max(width(), minimumSizeHint().width()) + frame.left()
            + frame.right();
        if (avail.width() - mainWidth < BesideWidth) {
            const QMargins gf = frameOf(popDocBase);
            chromeBelow = gf.top() + gf.bottom()
                + std::max(popDocBase->minimumSizeHint().height() - viewNow,
                           popDocBase->height() - ViewTab->height());
        }
    }
    const bool plotCounts = graphShown && (docked || chromeBelow > 0);
    const int viewChrome = ViewTab->tabBar()->sizeHint().height() + 4;
    int viewMin = ViewTabMinHeight;
    const int viewWant = std::min(viewMin, PlotWant + viewChrome);
    const int viewFloor = std::min(viewMin, PlotFloor + viewChrome);

    int cap = 0;
    int excess = mainMin - room + (chromeBelow > 0 ? chromeBelow + viewMin : 0);
    auto givePlot = [&](int least) {
        if (excess <= 0 || !plotCounts)
            return;
        const int cut = std::clamp(viewMin - least, 0, excess);
        viewMin -= cut;
        excess -= cut;
    };
    auto givePage = [&](int least) {
        if (excess <= 0)
            return;
        const int from = cap > 0 ? cap : pageMin;
        const int to = std::max(std::min(from, least), from - excess);
        excess -= from - to;
        cap = to;
    };
    givePlot(viewWant);
    givePage(controlsHeight());
    // A first start on a screen too small for a graph window of PlotWant
    // beside or below the page's controls has the graph docked.
    if (ArrangePending && chromeBelow > 0 && excess > 0) {
        popDocBase->hide();
        GraphBase0->layout()->addWidget(GraphBase);
        popUp = false;
        fitToScreen();
        return;
    }
    givePlot(viewFloor);
    givePage(120);
    // The window's minimum follows its layout only once the layout is
    // active again; the tab widget passes no change of its pages on. What
    // gives height goes first, so that the window never grows on the way.
    const int viewNew = plotCounts ? viewMin : ViewTabMinHeight;
    auto setView = [&] {
        ViewTab->setMinimumHeight(viewNew);
        settleLayouts(this);
    };
    auto setPages = [&] {
        for (PageScroll *s : std::as_const(scrolls))
            s->setHeightCap(cap);
        MainTab->updateGeometry();
        settleLayouts(this);
    };
    if (viewNew < ViewTab->minimumHeight()) {
        setView();
        setPages();
    } else {
        setPages();
        setView();
    }
    if (popDocBase)
        settleLayouts(popDocBase);
    int w = std::min(width(), avail.width() - frame.left() - frame.right());
    int h = std::min(height(), room);
    if (ArrangePending)
        w = std::min(std::max(sizeHint().width(), minimumSizeHint().width()),
                     avail.width() - frame.left() - frame.right());
    // A docked graph takes the height the page leaves; a graph window
    // below takes what the main window leaves.
    if (docked && graphShown && cap > 0)
        h = room;
    else if (chromeBelow > 0)
        h = std::min(minimumSizeHint().height(), room);
    if (w != width() || h != height())
        resize(w, h);
    if (ArrangePending && isVisible())
        move(avail.topLeft());
    KeepOnScreen(this);
    if (!docked && graphShown)
        placeGraphWindow();
}

// Asked for many times in a turn of the event loop (the start asks from
// the units' set-up and from the shrinking), the window is fitted once,
// at the last asking: after what was moved before it has been shown.
void MainWindow::fitToScreenLater()
{
    const quint64 asked = ++FitsAsked;
    QTimer::singleShot(0, this, [this, asked] {
        if (asked == FitsAsked)
            fitToScreen();
    });
}

// A graph window over the main window, or off the screen, goes beside the
// main window or below it, whichever leaves the larger plot, and fills
// that room. One placed apart by the user stays where it is.
void MainWindow::placeGraphWindow()
{
    QScreen *scr = screen();
    if (!scr || !popDocBase)
        return;
    const QRect avail = scr->availableGeometry();
    const QRect main = frameGeometry();
    const QRect g = popDocBase->frameGeometry();
    if (!ArrangePending && !g.intersects(main) && avail.contains(g))
        return;
    const QRect under(main.left(), main.bottom() + 1, main.width(), avail.bottom() - main.bottom());
    const QRect beside(main.right() + 1, avail.top(), avail.right() - main.right(), avail.height());
    auto plotSide = [](const QRect &r) { return std::min(r.width(), r.height()); };
    const QRect to = plotSide(beside) > plotSide(under) && beside.width() >= BesideWidth ? beside
                                                                                       : under;
    const QMargins f = frameOf(popDocBase);
    const int w = std::max(to.width() - f.left() - f.right(), popDocBase->minimumWidth());
    const int h = std::max(to.height() - f.top() - f.bottom(), popDocBase->minimumHeight());
    popDocBase->resize(w, h);
    popDocBase->move(to.topLeft());
    KeepOnScreen(popDocBase);
}
