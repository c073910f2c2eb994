// The graph tabs of the main window: views made and placed by kind and
// origin, tab names, the tab that is always kept empty, the detectors'
// spectrum views, pop-out, printing and the select buttons.
#include "datafiles/Data.h"
#include "datafiles/DataTypeTables.h"
#include "mainwindow/MainWindow.h"
#include "scan2d/S2DB.h"
#include "settings/Conditions.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/MCAView.h"
#include "sfluo/SetUpSFluo.h"
#include "support/WindowWorkDir.h"
#include "views/LineColorsEditor.h"
#include "views/TYView.h"
#include "views/XYView.h"

#include <QComboBox>
#include <QPointer>
#include <QPrinter>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <cmath>

#include <memory>

namespace {
// Walks all widgets alive in the application, parented or not, so an XYView that was built and
// never placed is counted too. noViewAvailable() compares the count before and after a refused
// call to see that nothing is left over.
int liveXYViews()
{
    int n = 0;
    for (QWidget *w : QApplication::allWidgets())
        if (qobject_cast<XYView *>(w))
            n++;
    return n;
}
} // namespace

// All cases drive one shared MainWindow, mostly through SetUpNewView(), whose result is the tab
// index used or -1. init() resets tabs, holders and counters before each case, but not the
// settings page or the detector panels. A case that changes those must not leave a state that a
// later case would trip over.
class TestViews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void firstViewIsNamedAndAnEmptyTabFollows();
    void sameKindReplacesUnlessHeld();
    void otherKindGoesToTheEmptyTab();
    void noViewAvailable();
    void detectorSpectrumViews();
    void mapBrowserKnowsItsTab();
    void popOutTheCurrentView();
    void printTheCurrentView();
    void selectButtonsAndDiffTypes();
    void lineColourEditor();
    void shots();

private:
    // Declared before mw, so the window is destroyed first even without cleanupTestCase() and its
    // working folder outlives it.
    std::unique_ptr<WindowWorkDir> tmp;
    QTemporaryDir *config = nullptr;
    std::unique_ptr<MainWindow> mw;
};

void TestViews::initTestCase()
{
    // Qt's debug and warning output is dropped from here on. Test failures still appear, as QtTest
    // reports them through its own logger.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    config = new QTemporaryDir;
    // Must be set before the window is built: on Linux Qt finds its configuration folder through
    // this variable, so settings go to the temporary folder and not to the user's own.
    qputenv("XDG_CONFIG_HOME", config->path().toLocal8Bit());
    tmp = std::make_unique<WindowWorkDir>();
    SetupDataTypeTables();
    mw = std::make_unique<MainWindow>("Velmar", tmp->path(), false);
}

// Every case starts from one empty tab and unused tab numbers.
void TestViews::init()
{
    // removeTab() takes a page out of the tab widget without deleting it, which is why the pages
    // are deleted separately in the loop below.
    while (mw->ViewTab->count() > 0)
        mw->ViewTab->removeTab(0);
    for (ViewCTRL *h : std::as_const(mw->views)) {
        h->deletable = true;
        // The page pointer is copied first, because h can no longer be read once it is deleted.
        QWidget *page = h->page;
        delete h;
        delete page;
    }
    // Until this line the list holds pointers to deleted holders, so it must be emptied before
    // addAView() runs.
    mw->views.clear();
    // Tab names count on from here: the tab added next is the first, and the one after it is "View
    // 2", as firstViewIsNamedAndAnEmptyTabFollows() expects.
    mw->viewCount = 0;
    mw->addAView();
    mw->currentViewTab = 0;
    // These counters are not part of the window. Without the reset, the "(1)" in the expected tab
    // names would depend on which cases ran before.
    ViewTypeCounts.fill(0);
    mw->FontSize = -1;
}

void TestViews::cleanupTestCase()
{
    // The window goes first, while its working folder and configuration folder still exist.
    mw.reset();
    tmp.reset();
    delete config;
}

void TestViews::firstViewIsNamedAndAnEmptyTabFollows()
{
    // Set before the view is made, because the view takes its font scale at creation; init() puts
    // it back to -1 for the next case.
    mw->FontSize = 11;
    const int tab = mw->SetUpNewView(XYVIEW, D_XAFS, ORIG_MEAS, nullptr, true, true);
    QCOMPARE(tab, 0);
    QCOMPARE(mw->ViewTab->tabText(0), QString("XAFS(1)"));
    QCOMPARE(mw->views[0]->name, QString("XAFS(1)"));
    // The empty tab became the XAFS view and a fresh empty one was appended, so one call leads
    // from one holder to two.
    QCOMPARE(mw->views.size(), 2);
    QCOMPARE(mw->ViewTab->tabText(1), QString("View 2"));
    QCOMPARE(mw->views[1]->vewType, int(NONVIEW));
    auto *v = qobject_cast<XYView *>(mw->views[0]->view);
    QVERIFY(v);
    QCOMPARE(v->colors, mw->lineColors);
    QCOMPARE(v->diffType1, mw->conds->diffType1());
    QCOMPARE(v->fontScale, 11);
    QCOMPARE(v->parentLink, static_cast<QObject *>(mw.get()));
    QVERIFY(mw->views[0]->page->isAncestorOf(v));
    // The number counts per data kind, whatever the origin.
    mw->ViewTab->setCurrentIndex(1);
    // The empty tab 1 is taken. ORIG_DATA adds the prefix "D-", while the count goes on from the
    // measured view, hence "D-XAFS(2)".
    QCOMPARE(mw->SetUpNewView(XYVIEW, D_XAFS, ORIG_DATA, nullptr, true, true), 1);
    QCOMPARE(mw->ViewTab->tabText(1), QString("D-XAFS(2)"));
}

void TestViews::sameKindReplacesUnlessHeld()
{
    QCOMPARE(mw->SetUpNewView(XYVIEW, D_SCAN, ORIG_MEAS, nullptr, true, true), 0);
    // The second call replaces the first view in the same tab but still uses up a number, so the
    // third view below is called "D-SCAN(3)".
    QCOMPARE(mw->SetUpNewView(XYVIEW, D_SCAN, ORIG_MEAS, nullptr, true, true), 0);
    QPointer<QWidget> measured = mw->views[0]->view;
    // A scan file read into the current tab replaces the measured scan.
    QCOMPARE(mw->SetUpNewView(XYVIEW, D_SCAN, ORIG_DATA, nullptr, true, true), 0);
    // The QPointer turns null only when the widget is destroyed, so this shows that the replaced
    // view is deleted within the call, not later from the event loop.
    QVERIFY(measured.isNull());
    QCOMPARE(mw->ViewTab->tabText(0), QString("D-SCAN(3)"));
    QCOMPARE(mw->views[0]->dOrig, ORIG_DATA);
    QCOMPARE(mw->views.size(), 2);
    // A held view stays; the empty tab takes the new one and comes up.
    mw->views[0]->deletable = false;
    QCOMPARE(mw->SetUpNewView(XYVIEW, D_SCAN, ORIG_DATA, nullptr, true, true), 1);
    // The last argument decides whether the tab comes to the front: true here moves to tab 1,
    // while the call with false further down leaves the current tab alone.
    QCOMPARE(mw->ViewTab->currentIndex(), 1);
    QCOMPARE(mw->views.size(), 3);
    // Without force nothing is replaced.
    mw->ViewTab->setCurrentIndex(1);
    // Tab 1 holds a replaceable view of the same kind, yet with the fifth argument false the new
    // view goes to the empty tab 2.
    QCOMPARE(mw->SetUpNewView(XYVIEW, D_SCAN, ORIG_DATA, nullptr, false, false), 2);
    QCOMPARE(mw->ViewTab->currentIndex(), 1);
    mw->views[0]->deletable = true;
}

void TestViews::otherKindGoesToTheEmptyTab()
{
    // The field is read when the time view is made: "5" gives 5, and the "x" used later is no
    // number and gives 0.
    mw->MovingAvr->setText("5");
    QCOMPARE(mw->SetUpNewView(XYVIEW, D_XAFS, ORIG_MEAS, nullptr, true, true), 0);
    QCOMPARE(mw->SetUpNewView(TYVIEW, D_MON, ORIG_MEAS, nullptr, true, false), 1);
    QCOMPARE(mw->ViewTab->currentIndex(), 0);
    QCOMPARE(mw->ViewTab->tabText(1), QString("MON.(1)"));
    auto *t = qobject_cast<TYView *>(mw->views[1]->view);
    QVERIFY(t);
    QCOMPARE(t->movingAvr, 5);
    QCOMPARE(t->parentLink, static_cast<QObject *>(mw.get()));
    // The search past the current tab also replaces a view of the same kind.
    mw->MovingAvr->setText("x");
    QCOMPARE(mw->SetUpNewView(TYVIEW, D_MON, ORIG_DATA, nullptr, true, false), 1);
    QCOMPARE(qobject_cast<TYView *>(mw->views[1]->view)->movingAvr, 0);
    QCOMPARE(mw->ViewTab->tabText(1), QString("D-MON.(2)"));
    // Still three holders: the XAFS view, the replaced monitor view and the empty tab. A
    // replacement appends no further empty tab.
    QCOMPARE(mw->views.size(), 3);
}

void TestViews::noViewAvailable()
{
    QCOMPARE(mw->SetUpNewView(XYVIEW, D_XAFS, ORIG_MEAS, nullptr, true, true), 0);
    mw->views[0]->deletable = false;
    auto *other = new QWidget;
    // The holder is filled directly, bypassing SetUpNewView(), so no new empty tab is appended.
    // With both tabs then held, there is no place left for a view.
    QVERIFY(mw->views[1]->setView(other, S2DVIEW, D_S2D, ORIG_DATA, false));
    mw->views[1]->deletable = false;
    const int before = liveXYViews();
    // Cleared so that the message checked below can only come from the next call.
    mw->statusBar()->clearMessage();
    QCOMPARE(mw->SetUpNewView(XYVIEW, D_SCAN, ORIG_MEAS, nullptr, true, true), -1);
    QCOMPARE(mw->statusBar()->currentMessage(), QString("No View is available!"));
    QCOMPARE(liveXYViews(), before); // the view made for it is gone again
    // A view given by its caller stays with the caller.
    auto given = std::make_unique<XYView>();
    QCOMPARE(mw->SetUpNewView(XYVIEW, D_SCAN, ORIG_MEAS, given.get(), true, true), -1);
    // Without a parent the view is still owned by the unique_ptr alone; had a page adopted it,
    // both would delete it.
    QVERIFY(!given->parentWidget());
    // Nothing to place at all.
    QCOMPARE(mw->SetUpNewView(NONVIEW, D_NONE, ORIG_MEAS, nullptr, true, true), -1);
    QCOMPARE(mw->views.size(), 2);
    mw->views[0]->deletable = mw->views[1]->deletable = true;
}

void TestViews::detectorSpectrumViews()
{
    QVERIFY(!mw->SetUpSFluos.isEmpty());
    SetUpSFluo *panel = mw->SetUpSFluos[0];
    QPointer<MCAView> own = panel->mcaView.data();
    QVERIFY(own);
    // Set before the view is shown, since logScale is checked right after. The panel outlives this
    // case, so the box is cleared again at the end.
    panel->SetDisplayLog->setChecked(true);
    mw->showOnesMCAView(panel, true);
    QCOMPARE(mw->views[0]->view.data(), own.data());
    // The tab shows the detector's name, while the holder keeps the counted name "MCA(1)"; the two
    // differ only for a detector's own view.
    QCOMPARE(mw->ViewTab->tabText(0), panel->SFluo()->Name);
    QCOMPARE(mw->views[0]->name, QString("MCA(1)"));
    QCOMPARE(own->homeLayout, mw->views[0]->page->layout());
    QVERIFY(own->logScale && own->showElements && own->valid);
    // The curves drawn are those the panel's boxes say.
    QCOMPARE(own->showDiff, panel->ShowDiff->isChecked());
    QCOMPARE(own->showSmoothed, panel->ShowSmoothed->isChecked());
    QCOMPARE(own->fitToRaw, panel->FitToRaw->isChecked());
    // Asked again: the same tab, no second holder.
    mw->ViewTab->setCurrentIndex(1);
    mw->showOnesMCAView(panel, true);
    QCOMPARE(mw->ViewTab->currentIndex(), 0);
    QCOMPARE(mw->views.size(), 2);
    int holders = 0;
    for (ViewCTRL *h : std::as_const(mw->views))
        holders += h->view == own ? 1 : 0;
    QCOMPARE(holders, 1);

    // A stored spectrum gets a view of its own, bound to that detector.
    mw->ViewTab->setCurrentIndex(1);
    // The signal is emitted by hand in place of the data page. Its effect is checked on the next
    // line, so the connection has to be a direct one.
    emit mw->Data001->AskToGetNewView(D_MCA, QString(), panel->SFluo()->Uid);
    QCOMPARE(mw->views.size(), 3);
    auto *stored = qobject_cast<MCAView *>(mw->views[1]->view);
    QVERIFY(stored && stored != own);
    QCOMPARE(stored->ssfluo, panel);
    QCOMPARE(stored->showDiff, panel->ShowDiff->isChecked());
    QCOMPARE(stored->fitToRaw, panel->FitToRaw->isChecked());
    QCOMPARE(mw->ViewTab->tabText(1), QString("D-MCA(2)"));
    QPointer<MCAView> storedP = stored;

    // Closing the tabs: the stored one goes, the detector's stays its own.
    mw->onViewTabClosed(1);
    QVERIFY(storedP.isNull());
    mw->onViewTabClosed(0);
    QVERIFY(!own.isNull());
    QCOMPARE(panel->mcaView.data(), own.data());
    // The tab gives the detector's view back without a parent, so deleting the page cannot take it
    // along and the panel can show it again.
    QVERIFY(!own->parentWidget());
    panel->SetDisplayLog->setChecked(false);
}

void TestViews::mapBrowserKnowsItsTab()
{
    const int tab = mw->SetUpNewView(S2DVIEW, D_S2D, ORIG_DATA, nullptr, true, true);
    QCOMPARE(tab, 0);
    auto *b = qobject_cast<S2DB *>(mw->views[0]->view);
    QVERIFY(b);
    QCOMPARE(b->homeLayout, mw->views[0]->page->layout());
    QCOMPARE(mw->ViewTab->tabText(0), QString("D-S2D(1)"));
}

void TestViews::popOutTheCurrentView()
{
    mw->SetUpNewView(XYVIEW, D_SCAN, ORIG_MEAS, nullptr, true, true);
    ViewCTRL *h = mw->views[0];
    mw->ViewTab->setCurrentIndex(0);
    // Acts on the current tab and toggles: the first call moves the view into the holder's dialog,
    // the second puts it back as a direct child of its page.
    mw->gPopDocTab();
    QVERIFY(h->poppedOut);
    QCOMPARE(h->popDialog.windowTitle(), QString("SCAN(1)"));
    QCOMPARE(h->view->parentWidget(), &h->popDialog);
    mw->gPopDocTab();
    QVERIFY(!h->poppedOut);
    QCOMPARE(h->view->parentWidget(), h->page.data());
    // The empty tab has nothing to pop.
    mw->ViewTab->setCurrentIndex(1);
    mw->gPopDocTab();
    QVERIFY(!mw->views[1]->poppedOut);
}

void TestViews::printTheCurrentView()
{
    QTemporaryDir dir;
    mw->SetUpNewView(XYVIEW, D_SCAN, ORIG_MEAS, nullptr, true, true);
    auto *v = qobject_cast<XYView *>(mw->views[0]->view);
    // No measurement runs here, so the view is marked ready by hand, and it gets a size because
    // the window is not shown.
    v->dataReady = true;
    v->resize(400, 300);
    for (int i = 0; i < 50; i++)
        v->NewPoint(0, i, i * i);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("view.pdf"));
    mw->ViewTab->setCurrentIndex(0);
    mw->Print(&printer);
    // A missing file has size 0, so this one check covers both a file that was not written and one
    // that is nearly empty.
    QVERIFY(QFileInfo(dir.filePath("view.pdf")).size() > 500);
    // The empty tab prints nothing.
    QPrinter none;
    none.setOutputFormat(QPrinter::PdfFormat);
    none.setOutputFileName(dir.filePath("none.pdf"));
    mw->ViewTab->setCurrentIndex(1);
    mw->Print(&none);
    // Not even an empty file may appear, so Print() has to return before it starts painting on the
    // printer.
    QVERIFY(!QFileInfo::exists(dir.filePath("none.pdf")));
}

void TestViews::selectButtonsAndDiffTypes()
{
    mw->SetUpNewView(XYVIEW, D_XAFS, ORIG_MEAS, nullptr, true, true);
    auto *v = qobject_cast<XYView *>(mw->views[0]->view);
    mw->views[0]->setGSBs({{"I0", false}, {"mu", false}});
    mw->ViewTab->setCurrentIndex(0);
    mw->ShowButtonsForCurrentTab();
    mw->GSB02->setChecked(true);
    QVERIFY(!v->lineShown[1]);
    QVERIFY(v->lineShown[0]);
    mw->GSB02->setChecked(false);
    QVERIFY(v->lineShown[1]);
    // The settings page's differential types reach every open view.
    mw->conds->SelectDiffType1->setCurrentIndex(2);
    mw->conds->SelectDiffType2->setCurrentIndex(0);
    QCOMPARE(v->diffType1, 2);
    QCOMPARE(v->diffType2, 0);
    // The settings page is not reset by init(), so both boxes are left at the same index for the
    // cases that follow.
    mw->conds->SelectDiffType1->setCurrentIndex(1);
    mw->conds->SelectDiffType2->setCurrentIndex(1);
}

void TestViews::lineColourEditor()
{
    QCOMPARE(mw->lineColorsEditor->lineColors(), mw->lineColors);
    QVERIFY(!mw->lineColorsEditor->isVisible());
    mw->conds->EditLineColors->click();
    // The main window has not been shown by this point, so the editor can only be visible as a
    // window of its own.
    QVERIFY(mw->lineColorsEditor->isVisible());
    mw->lineColorsEditor->hide();
}

// Pictures of the window with a measured spectrum in a graph tab, with
// VELMAR_VIEW_SHOTS set: in English, then in Japanese.
void TestViews::shots()
{
    const QString dir = qEnvironmentVariable("VELMAR_VIEW_SHOTS");
    // Unset and empty are treated alike, so an ordinary run writes no pictures. The folder must
    // already exist, as saving a picture does not create it.
    if (dir.isEmpty())
        QSKIP("VELMAR_VIEW_SHOTS names no folder");
    const int tab = mw->SetUpNewView(XYVIEW, D_XAFS, ORIG_MEAS, nullptr, true, true);
    auto *v = qobject_cast<XYView *>(mw->views[tab]->view);
    v->dataReady = true;
    v->title = "Cu-foil_001.dat";
    v->xName = "Energy";
    v->xUnit = "keV";
    v->leftName = "mu(E)";
    v->rightName = "I0";
    v->e0Valid = true;
    v->e0 = 8.979;
    const QStringList names = {"I0", "mu", "I1", "A1", "mu2"};
    for (int l = 0; l < names.size(); l++)
        v->lineName[l] = names[l];
    v->scaleSide[0] = 1;
    for (int i = 0; i < 300; i++) {
        // Energies run from 8.85 to 9.149 in steps of 0.001; i = 129 falls on the edge at 8.979,
        // where the smooth step below is about 0.5.
        const double e = 8.85 + i * 0.001;
        const double edge = 1 / (1 + std::exp(-(e - 8.979) / 0.0015));
        // The wave starts only above the edge and begins at sin(0) = 0, so the curve has no jump
        // there.
        const double osc = e > 8.979 ? 0.08 * std::sin((e - 8.979) * 250) : 0;
        const double mu = 0.4 + edge * (1 + osc);
        v->NewPoint(0, e, 1.2e5 * (1 - 0.4 * (e - 8.85)));
        v->NewPoint(1, e, mu);
        v->NewPoint(2, e, 1.2e5 * std::exp(-mu));
        v->NewPoint(3, e, 0.2 + 0.8 * edge);
        v->NewPoint(4, e, mu * 1.02 + 0.01);
    }
    v->scaleLine[0] = 1;
    v->scaleLine[1] = 0;
    mw->views[tab]->setGSBs({{"I0", false}, {"mu", false}, {"I1", false}, {"A1", false}, {"mu2", false}});
    mw->ViewTab->setCurrentIndex(tab);
    mw->ShowButtonsForCurrentTab();
    // If the graph sits in its own window, it is brought back first, or the picture of the main
    // window would lack it.
    if (mw->popDocBase->isAncestorOf(mw->GraphBase))
        mw->gPopDoc();
    mw->resize(1280, 1000);
    mw->show();
    QVERIFY(QTest::qWaitForWindowExposed(mw.get()));
    QTest::mouseMove(v, QPoint(v->width() / 2, v->height() / 2));
    QTest::qWait(200);
    QVERIFY(mw->grab().save(dir + "/views-window-en.png"));
    QVERIFY(v->grab().save(dir + "/views-xafs-en.png"));
    QTranslator ja;
    QVERIFY(ja.load(":VelmarMsg_ja_JP"));
    // Installed only after the English pictures are saved, and removed before the translator goes
    // out of scope.
    QCoreApplication::installTranslator(&ja);
    v->update();
    QTest::qWait(200);
    QVERIFY(v->grab().save(dir + "/views-xafs-ja.png"));
    QCoreApplication::removeTranslator(&ja);
    mw->hide();
}

// Supplies main() with the QApplication that widgets need. The slots run in the order they are
// declared, with init() before each case, so shots() comes last.
QTEST_MAIN(TestViews)
#include "tst_views.moc"
