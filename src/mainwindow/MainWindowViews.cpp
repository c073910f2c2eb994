// Graph-view tabs, their holders and the graph-area controls.
#include "mainwindow/MainWindow.h"

#include "core/ExecLog.h"
#include "datafiles/Data.h"
#include "datafiles/DataTypeTables.h"
#include "scan2d/S2DB.h"
#include "settings/Conditions.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/MCAView.h"
#include "sfluo/SetUpSFluo.h"
#include "views/TYView.h"
#include "views/XYView.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QShowEvent>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

// The first tab is added before currentChanged is connected. addTab on an empty tab widget emits
// that signal while views still has no holder for the page, so moveToATab would run too early.
void MainWindow::setupView()
{
    // Views are found by tab index: views[i] is the holder of tab i. A tab dragged to another
    // place would break that pairing, so the tabs are not movable.
    viewCount = 0;
    ViewTab->setMovable(false);
    ViewTab->setTabsClosable(true);
    addAView();
    currentViewTab = 0;
    connect(ViewTab, &QTabWidget::currentChanged, this, &MainWindow::moveToATab, Qt::UniqueConnection);
    connect(ViewTab, &QTabWidget::tabCloseRequested, this, &MainWindow::onViewTabClosed,
            Qt::UniqueConnection);
}

// Appends a page and its holder together, which keeps views in step with the tabs. The number in
// the tab's text comes from viewCount, which closing a tab does not lower: after View 3 is closed,
// the next one is still View 4.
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
    // At least one tab stays, whatever is clicked.
    if (ViewTab->count() < 2 || i < 0 || i >= views.size())
        return;
    ViewCTRL *holder = views[i];
    // An empty tab cannot be closed, which keeps the spare one that SetUpNewView provides.
    if (holder->vewType == NONVIEW || !holder->deletable)
        return;
    views.removeAt(i);
    // currentViewTab must follow the shortened list: with tab 3 current, closing tab 1 makes it 2.
    // Closing the current tab itself makes it -1, and ShowButtonsForATab then saves nothing into a
    // holder that merely took over the index.
    if (currentViewTab > i)
        currentViewTab--;
    else if (currentViewTab == i)
        currentViewTab = -1;
    // When another tab was closed, the current one usually stays current. moveToATab then reloads
    // its buttons without saving them first, so clicks made since the last save would be lost
    // without this.
    if (currentViewTab >= 0)
        saveGSBs(currentViewTab);
    {
        // removeTab would emit currentChanged in the middle of the change. The signal is held
        // back, and moveToATab is called once below, when list, tabs and currentViewTab agree
        // again.
        const QSignalBlocker block(ViewTab);
        ViewTab->removeTab(i);
    }
    // removeTab only takes the page out of the tab widget and does not delete it, so view, page
    // and holder are disposed of here. deleteLater leaves page and holder alive until control is
    // back in the event loop.
    holder->deleteView();
    holder->page->deleteLater();
    holder->deleteLater();
    moveToATab(ViewTab->currentIndex());
}

// Of several holders with the same data type and origin, the one with the highest serial wins.
// Returns null when none matches.
QWidget *MainWindow::findAView(D_TYPE dType, D_ORIG dOrig) const
{
    ViewCTRL *found = nullptr;
    for (ViewCTRL *v : views) {
        if (v->dType == dType && v->dOrig == dOrig && (!found || v->serial > found->serial))
            found = v;
    }
    return found ? found->view : nullptr;
}

// Creates a view of the kind asked for (or takes the one given), puts it
// into the current tab or the first that accepts it, names that tab and
// keeps one empty tab at hand. Returns the tab index, -1 for none.
int MainWindow::SetUpNewView(VIEW_TYPE type, D_TYPE dType, D_ORIG dOrig, QWidget *view, bool force,
                             bool showTab)
{
    // Each step logs its number, so the last SUNV number in the log tells how far a call came.
    auto trace = [this](int n) { dbgout0(QString("SUNV %1").arg(n), true); };
    trace(1);
    // Set only for views made in this method. If no tab accepts the view, these are deleted here,
    // while a view handed in stays the caller's to delete.
    bool created = false;
    // A given view normally skips the switch. An MCA view for read data is the exception: the
    // caller has made it, but it still needs the font and the panel setup of the MCAVIEW case.
    if (!view || (dType == D_MCA && dOrig == ORIG_DATA)) {
        trace(2);
        switch (type) {
        case XYVIEW: {
            trace(3);
            auto *v = new XYView(DebugMode, lineColors, nullptr);
            trace(4);
            v->SetParent(this);
            if (conds) {
                v->setDiffType1(conds->diffType1());
                v->setDiffType2(conds->diffType2());
            }
            v->fontScale = FontSize;
            trace(5);
            view = v;
            created = true;
            break;
        }
        case TYVIEW: {
            auto *v = new TYView(nullptr);
            v->SetParent(this);
            bool ok = false;
            // Text that is not a whole number counts as 0.
            const int avr = MovingAvr->text().toInt(&ok);
            v->movingAvr = ok ? avr : 0;
            view = v;
            created = true;
            break;
        }
        // No MCA view is made here, because it needs a detector panel. Without a given view, the
        // pointer stays null and the call ends with -1 below.
        case MCAVIEW:
            if (view && dOrig != ORIG_MEAS) {
                auto *m = qobject_cast<MCAView *>(view);
                if (FontSize > 0) {
                    QFont f = view->font();
                    f.setPointSize(FontSize);
                    view->setFont(f);
                }
                if (m && m->ssfluo) {
                    m->ssfluo->setupMCAView(m);
                    view->setParent(m->ssfluo);
                }
            }
            break;
        case S2DVIEW: {
            auto *b = new S2DB;
            if (FontSize > 0) {
                QFont f = b->font();
                f.setPointSize(FontSize);
                b->setFont(f);
            }
            view = b;
            created = true;
            break;
        }
        default:
            break;
        }
    }
    trace(6);
    if (!view) {
        trace(7);
        dbgout0("Can't setup new View", true);
        return -1;
    }
    trace(8);
    trace(9);
    // setView both asks and places: when it returns true, the holder has taken the view. The
    // current tab is asked first, so a view opens where the user is looking if it can.
    int tab = ViewTab->currentIndex();
    bool placed = tab >= 0 && tab < views.size()
        && views[tab]->setView(view, type, dType, dOrig, force);
    if (!placed) {
        trace(10);
        tab = -1;
        // The rest are asked from the left, and the first to accept ends the search.
        for (int i = 0; i < ViewTab->count() && i < views.size(); i++) {
            if (views[i]->setView(view, type, dType, dOrig, force)) {
                tab = i;
                break;
            }
        }
        trace(11);
        if (tab < 0) {
            trace(14);
            ShowMessageOnSBar(tr("No View is available!"), 2000);
            if (created) {
                trace(15);
                if (type == XYVIEW)
                    trace(16);
                delete view;
            }
            trace(18);
            return -1;
        }
        trace(12);
        // Changing the index emits currentChanged, so the select buttons of the tab being left are
        // saved and those of the new one loaded. With showTab false, the view waits in a
        // background tab.
        if (showTab) {
            trace(13);
            ViewTab->setCurrentIndex(tab);
        }
    }
    trace(19);
    // The view is told the layout of its own tab page.
    QLayout *home = views[tab]->page ? views[tab]->page->layout() : nullptr;
    if (type == MCAVIEW) {
        if (auto *m = qobject_cast<MCAView *>(view))
            m->homeLayout = home;
    } else if (type == S2DVIEW) {
        if (auto *b = qobject_cast<S2DB *>(view))
            b->homeLayout = home;
    }
    // Checked after the placing, which may have used up the last empty tab. addAView appends at
    // the end, so the index in tab stays valid.
    trace(20);
    bool haveEmpty = false;
    for (ViewCTRL *h : std::as_const(views))
        if (h->vewType == NONVIEW)
            haveEmpty = true;
    trace(21);
    if (!haveEmpty)
        addAView();
    trace(22);
    ViewCTRL *holder = views[tab];
    // The tab is named by kind and a running number. The count belongs to the data type alone, so
    // views of different origins share it, and it does not go down on closing: a count of 2 gives
    // a name ending in (3).
    const int o = qBound(0, int(dOrig), ViewTypeNames.size() - 1);
    const QString kind = (o < ViewTypeNames.size() && dType < ViewTypeNames[o].size())
        ? ViewTypeNames[o][dType]
        : QString();
    int count = 0;
    if (dType >= 0 && dType < ViewTypeCounts.size())
        count = ++ViewTypeCounts[dType];
    holder->name = QString("%1(%2)").arg(kind).arg(count);
    ViewTab->setTabText(tab, holder->name);
    trace(23);
    return tab;
}

// Reuses the tab that already holds the panel's MCA view and sets one up only when there is none.
// riseUp brings the tab to the front and, for a new tab, is also passed on as the force argument.
void MainWindow::showOnesMCAView(SetUpSFluo *panel, bool riseUp)
{
    if (!panel || !panel->mcaView)
        return;
    MCAView *v = panel->mcaView;
    int tab = -1;
    for (int i = 0; i < views.size(); i++) {
        if (views[i]->view == v) {
            tab = i;
            break;
        }
    }
    if (tab < 0) {
        // Origin ORIG_MEAS with a given view skips the creation switch, so the panel's own view is
        // placed as it is. If the current tab refuses it, the tab that takes it is shown even
        // without riseUp.
        tab = SetUpNewView(MCAVIEW, D_MCA, ORIG_MEAS, v, riseUp, true);
        if (tab < 0)
            return;
    }
    if (riseUp)
        ViewTab->setCurrentIndex(tab);
    // The detector's name replaces the numbered name that SetUpNewView gave.
    if (panel->SFluo())
        ViewTab->setTabText(tab, panel->SFluo()->Name);
    // The panel's check boxes are copied on each call, for a tab found as well as for a new one,
    // so the view takes over the panel's present settings.
    v->setLog(panel->SetDisplayLog->isChecked());
    v->setShowElements(panel->DispElmNames->isChecked());
    v->setShowElementsAlways(panel->ShowAlwaysSelElm->isChecked());
    v->setShowElementsEnergy(panel->ShowElmEnergy->isChecked());
    v->valid = true;
}

void MainWindow::moveToATab(int tab)
{
    NoticeSelectedStats(tab);
    ShowButtonsForATab(tab);
}

// The order matters: the buttons are saved into the tab being left before clearGSBs checks them
// all, and currentViewTab changes last. For the tab that is already current nothing is saved, and
// the buttons go back to what its holder has stored. An index of -1 leaves both rows hidden.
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

// The frames ask for views by signal, and two of the slots find the asking frame through sender().
// They do nothing when called directly. The unique connections keep a repeated setup from doubling
// the requests.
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

// Finds or makes a view for the asking frame and answers with GotNewView. When no tab could be
// had, or the type is not one of the four handled, the frame gets no answer.
void MainWindow::TryToGiveNewView(D_TYPE dType, QString dir, QString uid)
{
    auto *d = qobject_cast<Data *>(sender());
    if (!d)
        return;
    int i = -1;
    switch (dType) {
    case D_SCAN:
        i = SetUpNewView(XYVIEW, D_SCAN, ORIG_DATA, nullptr, true, true);
        if (i >= 0 && i < views.size())
            ClearScanView(qobject_cast<XYView *>(views[i]->view));
        break;
    case D_MON:
        i = SetUpNewView(TYVIEW, D_MON, ORIG_DATA, nullptr, true, true);
        break;
    case D_MCA: {
        // An MCA view is built on a detector panel, so without panels there is none.
        if (SetUpSFluos.isEmpty())
            return;
        // The first panel stands in when no detector has the wanted uid.
        SetUpSFluo *panel = SetUpSFluos[0];
        for (SetUpSFluo *p : std::as_const(SetUpSFluos))
            if (p->SFluo() && p->SFluo()->Uid == uid)
                panel = p;
        auto *v = new MCAView(nullptr, panel, this);
        // SetUpNewView does not delete a view it was given, so a refused one is deleted here.
        i = SetUpNewView(MCAVIEW, D_MCA, ORIG_DATA, v, true, true);
        if (i < 0)
            delete v;
        break;
    }
    case D_S2D:
        i = SetUpNewView(S2DVIEW, D_S2D, ORIG_DATA, nullptr, true, true);
        if (i >= 0 && i < views.size())
            if (auto *b = qobject_cast<S2DB *>(views[i]->view)) {
                connect(b, &S2DB::askToGetNewMCAView, this, &MainWindow::ansToGetNewMCAView,
                        Qt::UniqueConnection);
                connect(b, &S2DB::askToGetNewMCAView2, this, &MainWindow::ansToGetNewMCAView2,
                        Qt::UniqueConnection);
                b->setMainWindow(this);
                // An empty dir is replaced by the data root, provided conds is set; otherwise dir
                // is passed on as it came.
                b->setDialogDir(dir.isEmpty() && conds ? conds->dataRoot() : dir);
                b->setSFluos(SetUpSFluos);
            }
        break;
    default:
        return;
    }
    if (i < 0 || i >= views.size())
        return;
    d->GotNewView(views[i], AMotors, ASensors);
}

// Stores the state of every button, including those without a label, which loadGSBs and clearGSBs
// leave checked.
void MainWindow::saveGSBs(int ch)
{
    if (ch < 0 || ch >= views.size())
        return;
    ViewCTRL *v = views[ch];
    for (int i = 0; i < GSBs.size(); i++)
        v->setAGSBStat(i, GSBs[i]->isChecked());
}

// Labels are read up to the first empty one, so a name behind a gap is not shown. Their number n
// decides which rows appear: 26 labels show the first row only, 27 show both, none hides both.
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
    // The rows of line buttons take their height from the plot or the page.
    const int rows = int(gsbRow1Shown) + int(gsbRow2Shown);
    // A changed number of rows always asks for a new fit. With the same number, placeLineButtons
    // is called and its result decides; with no rows it is not called at all.
    if (rows != gsbRowsFitted || (rows > 0 && placeLineButtons())) {
        gsbRowsFitted = rows;
        fitToScreenLater();
    }
    // Buttons beyond the labels go back to unlabelled, checked and hidden, so nothing of the
    // previous tab remains.
    for (int i = n; i < GSBs.size(); i++) {
        GSBs[i]->setText("");
        GSBs[i]->setChecked(true);
        GSBs[i]->hide();
    }
}

// Resets texts, states and row flags. The flags must be cleared with the rows, since HideB and
// ShrinkToContents show the rows again by them.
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

// Surplus flags or buttons are ignored. The holder learns of the new states only at the next
// saveGSBs.
void MainWindow::SetGSBFlags(QList<bool> flgs)
{
    for (int i = 0; i < flgs.size() && i < GSBs.size(); i++)
        GSBs[i]->setChecked(flgs[i]);
}

// Changes the buttons only: the next loadGSBs takes the texts from the holder again.
void MainWindow::SetGSBLabels(QStringList lbls)
{
    for (int i = 0; i < lbls.size() && i < GSBs.size(); i++)
        GSBs[i]->setText(lbls[i]);
}

// A checked select button hides its curve of the current XAFS graph.
void MainWindow::SelectAGB(bool f)
{
    const int cur = ViewTab->currentIndex();
    if (cur < 0 || cur >= views.size())
        return;
    ViewCTRL *v = views[cur];
    if (v->dType != D_XAFS || !v->view)
        return;
    auto *xy = qobject_cast<XYView *>(v->view);
    // The button's place in GSBs is the number of the curve. A call that does not come from one of
    // these buttons gives -1 and changes nothing.
    const int i = GSBs.indexOf(qobject_cast<QPushButton *>(sender()));
    if (xy && i >= 0)
        xy->ChooseAG(i, !f);
}

void MainWindow::HideT(bool f)
{
    MainTab->setHidden(f);
    // Asking for one pixel makes the window as small as its layout allows, giving back the room of
    // the hidden part.
    resize(1, 1);
    fitToScreenLater();
}

// The row flags outlast the hiding, so showing the graph area again brings back only rows that
// have labels.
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
    fitToScreenLater();
}

void MainWindow::ShrinkToContents()
{
    // The widgets of the pages not shown ask now for the room they keep
    // once seen, so that the window does not grow on the way through the
    // pages: a combo box sizes itself by its items when first shown, and
    // is told here that it is; showing every page for that took a tenth
    // of the start.
    if (isVisible()) {
        for (int i = 0; i < MainTab->count(); i++) {
            QWidget *page = MainTab->widget(i);
            if (page == MainTab->currentWidget())
                continue;
            for (QComboBox *box : page->findChildren<QComboBox *>()) {
                if (box->sizeAdjustPolicy() != QComboBox::AdjustToContentsOnFirstShow
                    || !box->isVisibleTo(page))
                    continue;
                QShowEvent shown;
                QCoreApplication::sendEvent(box, &shown);
                box->sizeHint(); // the items as they are now, as a first show takes them
            }
        }
    }
    // With the large parts hidden, the first resize can go below the size they need. Once they are
    // shown again, the second brings the window to the smallest size that holds them.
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
    // Then the windows take their places on the screen; again once the
    // window system has answered the shrinking and framed the windows.
    ArrangePending = FirstStart;
    fitToScreen();
    fitToScreenLater();
    // With this as context, the timer's call is dropped if the window is destroyed first.
    QTimer::singleShot(200, this, [this] {
        fitToScreen();
        ArrangePending = false;
        // Values that come many times a second (the ring current, the
        // monochromator's position): at the size the layout gave them,
        // their labels show each value without laying the whole window
        // out anew.
        const QList<QPair<QLabel *, QString>> values = {{RingCurrent, "9999.99"},
                                                         {ShowCurrentEnergy, " 99.99999"},
                                                         {ShowCurrentAngle, " 99.99999"},
                                                         {DispDTh1, "-9999999"}};
        // The widest text is set only to measure it, then the current one is put back. A label 60
        // wide whose widest text needs 72 is fixed at 72. Hidden labels are skipped.
        for (const auto &[l, widest] : values) {
            if (!l->isVisible())
                continue;
            // Room for the widest value too, whatever the font.
            const QString now = l->text();
            l->setText(widest);
            const QSize need = l->sizeHint();
            l->setText(now);
            l->setFixedSize(std::max(l->width(), need.width()), std::max(l->height(), need.height()));
        }
    });
}

// addWidget gives GraphBase a new parent, which moves it out of its former place, so the same
// widget travels between popDocBase and GraphBase0. Whether popDocBase is hidden decides the
// direction.
void MainWindow::gPopDoc()
{
    if (popDocBase->isHidden()) {
        popDocBase->layout()->addWidget(GraphBase);
        popDocBase->show();
        popUp = true;
    } else {
        popDocBase->hide();
        GraphBase0->layout()->addWidget(GraphBase);
        popUp = false;
    }
    fitToScreenLater();
}

// Brings GraphBase home as gPopDoc does, but leaves popDocBase's visibility alone.
void MainWindow::gGoBack()
{
    GraphBase0->layout()->addWidget(GraphBase);
    popUp = false;
    fitToScreenLater();
}

void MainWindow::gPopDocTab()
{
    const int i = ViewTab->currentIndex();
    if (i >= 0 && i < views.size())
        views[i]->popDoc();
}

void MainWindow::gFullScreen()
{
    // Only the popped-out window can change its size state; with the graph area docked, a click
    // does nothing.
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

// A map browser prints from its own page.
void MainWindow::Print(QPrinter *p)
{
    // The holder's type picks the class to cast to, and a view that is not of that class prints
    // nothing.
    const int cur = ViewTab->currentIndex();
    if (!p || cur < 0 || cur >= views.size() || !views[cur]->view)
        return;
    ViewCTRL *h = views[cur];
    if (h->vewType == XYVIEW) {
        if (auto *v = qobject_cast<XYView *>(h->view))
            v->Print(p);
    } else if (h->vewType == TYVIEW) {
        if (auto *v = qobject_cast<TYView *>(h->view))
            v->Print(p);
    } else if (h->vewType == MCAVIEW) {
        if (auto *v = qobject_cast<MCAView *>(h->view))
            v->print(p);
    }
}

// Acts only when the settings turn the print button into a break button. The status is set first
// because std::exit does not return.
void MainWindow::Break()
{
    if (!conds || !execLog || !conds->isUsePrintBAsBreak())
        return;
    execLog->setStatus("Xafs_M.", 2);
    if (conds->isBreakByExit())
        std::exit(1);
}
