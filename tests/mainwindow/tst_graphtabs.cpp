// The main window's graph tabs and their select buttons, the graph area's
// pop-out and back, the stored window state, the page scrolled by the
// wheel and the focus chain.
#include "StartupCase.h"

class TestGraphTabs : public StartupCase
{
    Q_OBJECT

private slots:
    void initTestCase() { startCases(); }
    void cleanupTestCase() { endCases(); }
    void init() { fresh(); }
    void cleanup() { clean(); }

    void wheelScrollsThePageNotItsBoxes();
    void tabsAndButtons();
    void closingATabKeepsTheOthersButtons();
    void popOutAndBack();
    void windowState();
    void poppedOutStateIsSaved();
    void focusChain();
};

// In a page that scrolls, a wheel turn over a combo box that has not the
// focus scrolls the page and leaves the box; with the focus it changes it.
void TestGraphTabs::wheelScrollsThePageNotItsBoxes()
{
    MainWindow mw("Velmar", tmp->path(), false);
    mw.show();
    mw.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&mw));
    auto *scroll = qobject_cast<PageScroll *>(mw.MainTab->currentWidget());
    QVERIFY(scroll);
    // A short page area: the page scrolls.
    scroll->setHeightCap(150);
    mw.MainTab->setMaximumHeight(250);
    QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
    QComboBox *box = mw.SelectI0;
    QVERIFY(box->count() > 1);
    box->setCurrentIndex(0);
    mw.BLKstart[0]->setFocus();
    auto turn = [box] {
        const QPointF at(box->width() / 2.0, box->height() / 2.0);
        QWheelEvent e(at, box->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &e);
    };
    const int before = scroll->verticalScrollBar()->value();
    turn();
    QCOMPARE(box->currentIndex(), 0);
    QVERIFY(scroll->verticalScrollBar()->value() > before);
    QVERIFY(!box->hasFocus());
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    turn();
    QCOMPARE(box->currentIndex(), 1);
}

void TestGraphTabs::tabsAndButtons()
{
    MainWindow mw("Velmar", tmp->path(), false);
    mw.addAView();
    mw.addAView();
    QCOMPARE(mw.ViewTab->count(), 3);
    auto fill = [&](int tab, int n) {
        ViewCTRL *v = mw.views[tab];
        QVERIFY(v->setView(new QWidget, XYVIEW, D_XAFS, ORIG_MEAS, false));
        QList<aGSB> st;
        for (int i = 0; i < n; i++)
            st << aGSB{QString("L%1").arg(i), i % 2 == 0};
        v->setGSBs(st);
    };
    fill(1, 5);
    fill(2, 28);

    // An empty tab and a view that may not go stay.
    mw.onViewTabClosed(0);
    mw.views[2]->deletable = false;
    mw.onViewTabClosed(2);
    QCOMPARE(mw.ViewTab->count(), 3);
    mw.views[2]->deletable = true;

    mw.ViewTab->setCurrentIndex(1);
    QCOMPARE(mw.currentViewTab, 1);
    QCOMPARE(mw.GSB05->text(), QString("L4"));
    QVERIFY(!mw.GSB05->isHidden() && mw.GSB06->isHidden());
    QVERIFY(!mw.GSBBox1->isHidden() && mw.GSBBox2->isHidden());
    QVERIFY(mw.GSB01->isChecked() && !mw.GSB02->isChecked());

    mw.ViewTab->setCurrentIndex(2);
    QVERIFY(!mw.GSBBox2->isHidden());
    QVERIFY(!mw.GSB28->isHidden() && mw.GSB29->isHidden());

    // The newest holder of a kind is found, whatever the tab order.
    mw.views[1]->dType = D_SCAN;
    mw.views[2]->dType = D_SCAN;
    mw.views[1]->dOrig = mw.views[2]->dOrig = ORIG_DATA;
    QCOMPARE(mw.findAView(D_SCAN, ORIG_DATA), mw.views[2]->view);
    QCOMPARE(mw.findAView(D_MON, ORIG_DATA), static_cast<QWidget *>(nullptr));

    mw.onViewTabClosed(2);
    QCOMPARE(mw.ViewTab->count(), 2);
    mw.addAView();
    QCOMPARE(mw.ViewTab->tabText(2), QString("View 4"));
}

// Closing a tab saves the buttons into the tab being shown and loads the
// buttons of the tab that becomes current, not of the closed one.
void TestGraphTabs::closingATabKeepsTheOthersButtons()
{
    MainWindow mw("Velmar", tmp->path(), false);
    mw.addAView();
    mw.addAView();
    for (int t = 0; t < 3; t++) {
        ViewCTRL *v = mw.views[t];
        QVERIFY(v->setView(new QWidget, XYVIEW, D_XAFS, ORIG_MEAS, false));
        QList<aGSB> st;
        for (int i = 0; i < 3 + t; i++)
            st << aGSB{QString("T%1-%2").arg(t).arg(i), true};
        v->setGSBs(st);
    }
    ViewCTRL *first = mw.views[0];
    ViewCTRL *last = mw.views[2];
    mw.ViewTab->setCurrentIndex(2);
    mw.GSB01->setChecked(false); // not yet saved into the holder

    // Closing the current tab: the tab before it becomes current.
    mw.ViewTab->setCurrentIndex(1);
    mw.ViewTab->setCurrentIndex(2);
    mw.onViewTabClosed(2);
    QCOMPARE(mw.views.size(), 2);
    QCOMPARE(mw.currentViewTab, mw.ViewTab->currentIndex());
    QCOMPARE(mw.GSB01->text(), QString("T%1-0").arg(mw.currentViewTab));
    Q_UNUSED(last);

    // Closing a tab before the current one keeps the unsaved states of
    // the current one.
    mw.ViewTab->setCurrentIndex(1);
    mw.GSB02->setChecked(false);
    mw.onViewTabClosed(0);
    QCOMPARE(mw.views.size(), 1);
    QVERIFY(!mw.views.contains(first));
    QCOMPARE(mw.currentViewTab, 0);
    QCOMPARE(mw.GSB01->text(), QString("T1-0"));
    QVERIFY(!mw.GSB02->isChecked());
    QVERIFY(!mw.views[0]->getAGSBStat(1));
}

void TestGraphTabs::popOutAndBack()
{
    MainWindow mw("Velmar", tmp->path(), false);
    // Nothing saved, and no room on this screen for a graph window beside
    // or below the page: the graph area starts docked, its window never
    // shown.
    QVERIFY(!mw.popUp);
    QVERIFY(mw.GraphBase0->isAncestorOf(mw.GraphBase));
    QVERIFY(mw.popDocBase->isHidden());
    mw.gFullScreen();
    QVERIFY(!mw.fullScreen);
    mw.gPopDoc();
    QVERIFY(mw.popUp);
    QVERIFY(mw.popDocBase->isAncestorOf(mw.GraphBase));
    mw.gPopDoc();
    QVERIFY(mw.popDocBase->isHidden());
    QVERIFY(mw.GraphBase0->isAncestorOf(mw.GraphBase));
    mw.gPopDoc();
    QVERIFY(mw.popDocBase->isAncestorOf(mw.GraphBase));
    mw.gFullScreen();
    QVERIFY(mw.fullScreen);
    mw.gFullScreen();
    QVERIFY(!mw.fullScreen);
    // The close box of the separate window docks the graph area.
    mw.popDocBase->reject();
    QVERIFY(mw.GraphBase0->isAncestorOf(mw.GraphBase));
    // The next start finds it where it was left.
    QVERIFY(!mw.popUp);
}

void TestGraphTabs::windowState()
{
    {
        MainWindow mw("Velmar", tmp->path(), false);
        QSignalSpy finishing(&mw, &MainWindow::finishing);
        if (!mw.graphDocked())
            mw.gPopDoc(); // docked
        QVERIFY(mw.graphDocked());
        mw.show();
        mw.move(120, 130);
        QVERIFY(mw.close());
        QCOMPARE(finishing.count(), 1);
    }
    QSettings s("KivraSR Qorn", "Velmar");
    QCOMPARE(s.value("MainWindow/popUp").toBool(), true);
    QCOMPARE(s.value("GPopDocBase/visible").toBool(), false);
    QCOMPARE(s.value("GPopDocBase/popUp").toBool(), false);

    // A state saved with its window shown but the graph docked shows no
    // empty window.
    s.setValue("GPopDocBase/visible", true);
    s.sync();
    MainWindow again("Velmar", tmp->path(), false);
    QVERIFY(!again.popUp);
    QVERIFY(again.GraphBase0->isAncestorOf(again.GraphBase));
    QVERIFY(again.popDocBase->isHidden());
}

void TestGraphTabs::poppedOutStateIsSaved()
{
    {
        MainWindow mw("Velmar", tmp->path(), false);
        if (mw.graphDocked())
            mw.gPopDoc(); // popped out
        mw.show();
        QVERIFY(mw.popDocBase->isVisible());
        QVERIFY(mw.close());
    }
    QSettings s("KivraSR Qorn", "Velmar");
    QCOMPARE(s.value("GPopDocBase/visible").toBool(), true);
    QCOMPARE(s.value("GPopDocBase/popUp").toBool(), true);
}

void TestGraphTabs::focusChain()
{
    MainWindow mw("Velmar", tmp->path(), false);
    QCOMPARE(mw.HideCTRLPanel->nextInFocusChain(), static_cast<QWidget *>(mw.HideGraphView));
    QCOMPARE(mw.LogFileName0->nextInFocusChain(), static_cast<QWidget *>(mw.LogFileSelect));
}

QTEST_MAIN(TestGraphTabs)
#include "tst_graphtabs.moc"
