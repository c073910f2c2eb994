// Graph-view tabs, their holders and the graph-area controls.
#include "mainwindow/MainWindow.h"

#include "core/ExecLog.h"
#include "datafiles/Data.h"

#include <QDialog>
#include <QGridLayout>
#include <QPrintDialog>
#include <QPrinter>

#include <cstdlib>

void MainWindow::setupView()
{
    viewCount = 0;
    ViewTab->setMovable(false);
    ViewTab->setTabsClosable(true);
    addAView();
    currentViewTab = 0;
    connect(ViewTab, &QTabWidget::currentChanged, this, &MainWindow::moveToATab, Qt::UniqueConnection);
    connect(ViewTab, &QTabWidget::tabCloseRequested, this, &MainWindow::onViewTabClosed,
            Qt::UniqueConnection);
}

void MainWindow::addAView()
{
    auto *page = new QWidget;
    new QGridLayout(page);
    viewCount++;
    ViewTab->addTab(page, tr("View %1").arg(viewCount));
    auto *holder = new ViewCTRL;
    holder->setParent(this);
    holder->setPage(page);
    views << holder;
}

// The holder leaves the list before the tab goes, so that the change of
// the current tab saves the buttons into the tab being left and loads
// those of the tab that becomes current, never of the closed one.
void MainWindow::onViewTabClosed(int i)
{
    if (ViewTab->count() < 2 || i < 0 || i >= views.size())
        return;
    ViewCTRL *holder = views[i];
    if (holder->vewType == NONVIEW || !holder->deletable)
        return;
    views.removeAt(i);
    if (currentViewTab > i)
        currentViewTab--;
    else if (currentViewTab == i)
        currentViewTab = -1;
    if (currentViewTab >= 0)
        saveGSBs(currentViewTab);
    {
        const QSignalBlocker block(ViewTab);
        ViewTab->removeTab(i);
    }
    holder->deleteView();
    holder->page->deleteLater();
    holder->deleteLater();
    moveToATab(ViewTab->currentIndex());
}

QWidget *MainWindow::findAView(D_TYPE dType, D_ORIG dOrig) const
{
    ViewCTRL *found = nullptr;
    for (ViewCTRL *v : views) {
        if (v->dType == dType && v->dOrig == dOrig && (!found || v->serial > found->serial))
            found = v;
    }
    return found ? found->view : nullptr;
}

// The graph views come with their own classes; until then no holder
// accepts a view.
int MainWindow::SetUpNewView(VIEW_TYPE, D_TYPE, D_ORIG, QWidget *, bool, bool)
{
    dbgout0("Can't setup new View");
    return -1;
}

void MainWindow::moveToATab(int tab)
{
    NoticeSelectedStats(tab);
    ShowButtonsForATab(tab);
}

void MainWindow::ShowButtonsForATab(int i)
{
    if (i != currentViewTab && currentViewTab >= 0 && currentViewTab < views.size())
        saveGSBs(currentViewTab);
    clearGSBs();
    loadGSBs(i);
    currentViewTab = i;
}

void MainWindow::ShowButtonsForCurrentTab()
{
    ShowButtonsForATab(ViewTab->currentIndex());
}

// The display options of a detector's MCA view follow its panel; the MCA
// view comes with the detector panel (sfluo/).
void MainWindow::NoticeSelectedStats(int tab)
{
    if (tab < 0 || tab >= views.size() || views[tab]->vewType != MCAVIEW)
        return;
}

void MainWindow::setupReadData()
{
    const QList<Data *> frames = {Data001, Data002, Data003, Data004, Data005,
                                  Data006, Data007, Data008, Data009, Data010};
    for (Data *d : frames) {
        connect(d, &Data::AskToGetNewView, this, &MainWindow::TryToGiveNewView, Qt::UniqueConnection);
        connect(d, &Data::showMessage, this, &MainWindow::ShowMessageOnSBar, Qt::UniqueConnection);
        connect(d, &Data::GiveMeCurrentView, this, &MainWindow::TryToNoticeCurrentView,
                Qt::UniqueConnection);
    }
}

void MainWindow::TryToNoticeCurrentView()
{
    auto *d = qobject_cast<Data *>(sender());
    const int i = ViewTab->currentIndex();
    if (d && i >= 0 && i < views.size())
        d->GotCurrentView(views[i]->view);
}

void MainWindow::TryToGiveNewView(D_TYPE dType, QString, QString uid)
{
    auto *d = qobject_cast<Data *>(sender());
    if (!d)
        return;
    int i = -1;
    switch (dType) {
    case D_SCAN:
        i = SetUpNewView(XYVIEW, D_SCAN, ORIG_DATA, nullptr, true, true);
        break;
    case D_MON:
        i = SetUpNewView(TYVIEW, D_MON, ORIG_DATA, nullptr, true, true);
        break;
    case D_MCA:
        if (SFluos.isEmpty())
            return;
        Q_UNUSED(uid);
        i = SetUpNewView(MCAVIEW, D_MCA, ORIG_DATA, nullptr, true, true);
        break;
    case D_S2D:
        i = SetUpNewView(S2DVIEW, D_S2D, ORIG_DATA, nullptr, true, true);
        break;
    default:
        return;
    }
    if (i < 0 || i >= views.size())
        return;
    d->GotNewView(views[i], AMotors, ASensors);
}

void MainWindow::saveGSBs(int ch)
{
    if (ch < 0 || ch >= views.size())
        return;
    ViewCTRL *v = views[ch];
    for (int i = 0; i < GSBs.size(); i++)
        v->setAGSBStat(i, GSBs[i]->isChecked());
}

void MainWindow::loadGSBs(int ch)
{
    int n = 0;
    if (ch >= 0 && ch < views.size()) {
        ViewCTRL *v = views[ch];
        for (; n < GSBs.size(); n++) {
            const QString label = v->getAGSBName(n);
            if (label.isEmpty())
                break;
            GSBs[n]->setText(label);
            GSBs[n]->setChecked(v->getAGSBStat(n));
            GSBs[n]->show();
        }
    }
    gsbRow1Shown = n > 0;
    gsbRow2Shown = n >= 27;
    GSBBox1->setHidden(n == 0);
    GSBBox2->setHidden(!gsbRow2Shown);
    for (int i = n; i < GSBs.size(); i++) {
        GSBs[i]->setText("");
        GSBs[i]->setChecked(true);
        GSBs[i]->hide();
    }
}

void MainWindow::clearGSBs()
{
    for (QPushButton *b : GSBs) {
        b->setText("");
        b->setChecked(true);
    }
    gsbRow1Shown = gsbRow2Shown = false;
    GSBBox1->hide();
    GSBBox2->hide();
}

void MainWindow::SetGSBFlags(QList<bool> flgs)
{
    for (int i = 0; i < flgs.size() && i < GSBs.size(); i++)
        GSBs[i]->setChecked(flgs[i]);
}

void MainWindow::SetGSBLabels(QStringList lbls)
{
    for (int i = 0; i < lbls.size() && i < GSBs.size(); i++)
        GSBs[i]->setText(lbls[i]);
}

// A select button shows or hides one curve of the current XAFS graph; the
// XY view comes with the graph views (views/).
void MainWindow::SelectAGB(bool)
{
    const int cur = ViewTab->currentIndex();
    if (cur < 0 || cur >= views.size())
        return;
    ViewCTRL *v = views[cur];
    if (v->dType != D_XAFS || !v->view)
        return;
}

void MainWindow::HideT(bool f)
{
    MainTab->setHidden(f);
    resize(1, 1);
}

void MainWindow::HideB(bool f)
{
    if (f) {
        ViewTab->hide();
        GSBBox1->hide();
        GSBBox2->hide();
    } else {
        ViewTab->show();
        GSBBox1->setHidden(!gsbRow1Shown);
        GSBBox2->setHidden(!gsbRow2Shown);
    }
    resize(1, 1);
}

void MainWindow::ShrinkToContents()
{
    MainTab->hide();
    ViewTab->hide();
    GSBBox1->hide();
    GSBBox2->hide();
    resize(1, 1);
    MainTab->show();
    ViewTab->show();
    GSBBox1->setHidden(!gsbRow1Shown);
    GSBBox2->setHidden(!gsbRow2Shown);
    resize(1, 1);
}

void MainWindow::gPopDoc()
{
    if (popDocBase->isHidden()) {
        popDocBase->layout()->addWidget(GraphBase);
        popDocBase->show();
    } else {
        popDocBase->hide();
        GraphBase0->layout()->addWidget(GraphBase);
    }
}

void MainWindow::gGoBack()
{
    GraphBase0->layout()->addWidget(GraphBase);
}

// Popping one view out into its own window comes with the graph views.
void MainWindow::gPopDocTab() {}

void MainWindow::gFullScreen()
{
    if (popDocBase->isHidden())
        return;
    if (fullScreen) {
        popDocBase->showNormal();
        fullScreen = false;
    } else {
        popDocBase->showFullScreen();
        popDocBase->showMaximized();
        fullScreen = true;
    }
}

// The views print themselves; they come with the graph views (views/), so
// until then every holder is empty and nothing is printed.
void MainWindow::Print(QPrinter *)
{
    const int cur = ViewTab->currentIndex();
    if (cur < 0 || cur >= views.size() || !views[cur]->view)
        return;
}

void MainWindow::Break()
{
    if (!conds || !execLog || !UsePrintBAsBreak)
        return;
    execLog->setStatus("Xafs_M.", 2);
    if (BreakByExit)
        std::exit(1);
}
