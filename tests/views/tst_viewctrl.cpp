// The holder of one graph tab's view and the select-button states it keeps.
#include "sfluo/MCAView.h"
#include "views/GSBStats.h"
#include "views/ViewCTRL.h"

#include <QGridLayout>
#include <QPointer>
#include <QtTest>

#include <memory>

namespace {
// Collected while collect is installed as the message handler. The list is shared by the whole
// program, so a test clears it before it starts to listen.
QStringList debugLines;
void collect(QtMsgType, const QMessageLogContext &, const QString &m)
{
    debugLines << m;
}

// Members are destroyed in reverse order: h goes first, while page is still alive, and page then
// deletes whatever children it still has. ownership() depends on this order when it resets the
// holder.
struct Holder
{
    Holder()
    {
        new QGridLayout(&page);
        h.setPage(&page);
    }
    QWidget page;
    ViewCTRL h;
};
} // namespace

class TestViewCtrl : public QObject
{
    Q_OBJECT

private slots:
    void emptyHolder();
    void placing_data();
    void placing();
    void notDeletableRefuses();
    void ownership_data();
    void ownership();
    void popOutAndBack();
    void buttonStates();
    void gsbStatsDefaults();
};

void TestViewCtrl::emptyHolder()
{
    Holder x;
    QCOMPARE(x.h.vewType, int(NONVIEW));
    QCOMPARE(x.h.dType, D_NONE);
    QCOMPARE(x.h.dOrig, ORIG_DATA1);
    QVERIFY(x.h.deletable);
    QVERIFY(!x.h.poppedOut);
    QVERIFY(!x.h.gsbs);
    QVERIFY(x.h.deleteView());
    ViewCTRL later;
    QVERIFY(later.serial > x.h.serial);
    // Popping an empty holder only says so.
    debugLines.clear();
    // Listening spans the one call, so the exact comparison of the list below isn't upset by
    // messages from elsewhere.
    qInstallMessageHandler(collect);
    x.h.popDoc();
    qInstallMessageHandler(nullptr);
    QCOMPARE(debugLines, QStringList{"pop doc !"});
    QVERIFY(!x.h.poppedOut);
}

void TestViewCtrl::placing_data()
{
    // Enum values travel as plain ints and are cast back in placing(). Each row is set against a
    // first view of XYVIEW, D_SCAN and ORIG_MEAS.
    QTest::addColumn<int>("type2");
    QTest::addColumn<int>("dtype2");
    QTest::addColumn<int>("orig2");
    QTest::addColumn<bool>("force");
    QTest::addColumn<bool>("replaced");
    // The same triple as the first view, so the missing force alone makes setView refuse.
    QTest::newRow("not forced") << int(XYVIEW) << int(D_SCAN) << int(ORIG_MEAS) << false << false;
    QTest::newRow("same kind, other origin") << int(XYVIEW) << int(D_SCAN) << int(ORIG_DATA)
                                             << true << true;
    QTest::newRow("other data kind") << int(XYVIEW) << int(D_XAFS) << int(ORIG_MEAS) << true
                                     << false;
    QTest::newRow("other view type") << int(TYVIEW) << int(D_SCAN) << int(ORIG_MEAS) << true
                                     << false;
}

void TestViewCtrl::placing()
{
    QFETCH(int, type2);
    QFETCH(int, dtype2);
    QFETCH(int, orig2);
    QFETCH(bool, force);
    QFETCH(bool, replaced);
    Holder x;
    // A QPointer turns null when its widget is deleted, which is how a replaced view is told from
    // one that was merely put aside.
    QPointer<QWidget> first = new QWidget;
    QVERIFY(x.h.setView(first, XYVIEW, D_SCAN, ORIG_MEAS, false));
    QCOMPARE(first->parentWidget(), &x.page);
    QVERIFY(x.h.gsbs);
    auto *second = new QWidget;
    QCOMPARE(x.h.setView(second, type2, D_TYPE(dtype2), D_ORIG(orig2), force), replaced);
    if (replaced) {
        QVERIFY(first.isNull());
        QCOMPARE(x.h.view.data(), second);
        QCOMPARE(x.h.dOrig, D_ORIG(orig2));
    } else {
        QCOMPARE(x.h.view.data(), first.data());
        // A refused widget is not taken over by the holder, so it is still the test's to delete.
        delete second;
    }
}

void TestViewCtrl::notDeletableRefuses()
{
    Holder x;
    QPointer<QWidget> v = new QWidget;
    x.h.setView(v, XYVIEW, D_XAFS, ORIG_MEAS, false);
    // The flag outranks force: both deleteView and a forced setView of the same kind must refuse
    // until it is set again.
    x.h.deletable = false;
    QVERIFY(!x.h.deleteView());
    auto *other = new QWidget;
    QVERIFY(!x.h.setView(other, XYVIEW, D_XAFS, ORIG_MEAS, true));
    delete other;
    QCOMPARE(x.h.view.data(), v.data());
    QCOMPARE(x.h.vewType, int(XYVIEW));
    x.h.deletable = true;
    QVERIFY(x.h.deleteView());
    QVERIFY(v.isNull());
    QVERIFY(!x.h.gsbs);
    QCOMPARE(x.h.dOrig, ORIG_DATA1);
}

void TestViewCtrl::ownership_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("orig");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("x-y") << int(XYVIEW) << int(ORIG_MEAS) << true;
    QTest::newRow("time series") << int(TYVIEW) << int(ORIG_DATA) << true;
    QTest::newRow("2D browser") << int(S2DVIEW) << int(ORIG_DATA) << true;
    // Type and origin decide together: a spectrum view with ORIG_MEAS outlives deleteView, while
    // the same type with ORIG_DATA in the next row is deleted.
    QTest::newRow("detector's spectrum view") << int(MCAVIEW) << int(ORIG_MEAS) << false;
    QTest::newRow("spectrum file") << int(MCAVIEW) << int(ORIG_DATA) << true;
}

void TestViewCtrl::ownership()
{
    QFETCH(int, type);
    QFETCH(int, orig);
    QFETCH(bool, deleted);
    auto x = std::make_unique<Holder>();
    // Every row passes an MCAView, whatever its type column says, so the outcome can only come
    // from the type and origin given to setView.
    QPointer<QWidget> v = new MCAView(nullptr, nullptr, nullptr);
    x->h.setView(v, type, D_MCA, D_ORIG(orig), false);
    QVERIFY(x->h.deleteView());
    QCOMPARE(v.isNull(), deleted);
    if (!deleted) {
        // The surviving view must have left the page, since a Qt parent deletes its children and
        // would take the view along.
        QVERIFY(!v->parentWidget());
        // Also when the holder and its page go with the view still in it.
        x->h.setView(v, type, D_MCA, D_ORIG(orig), false);
        x.reset();
        QVERIFY(!v.isNull());
        // Neither the holder nor the page owns the view by now.
        delete v;
    }
}

void TestViewCtrl::popOutAndBack()
{
    Holder x;
    auto *v = new QWidget;
    v->resize(321, 123);
    x.h.setView(v, XYVIEW, D_XAFS, ORIG_MEAS, false);
    x.h.name = "XAFS(1)";
    x.h.popDoc();
    QVERIFY(x.h.poppedOut);
    QVERIFY(x.h.popDialog.isVisible());
    QVERIFY(!x.h.popDialog.isModal());
    QCOMPARE(x.h.popDialog.windowTitle(), QString("XAFS(1)"));
    QCOMPARE(v->parentWidget(), &x.h.popDialog);
    // popDoc works as a toggle: the first call moves the view into popDialog, the second one hides
    // the dialog and returns the view to the page.
    x.h.popDoc();
    QVERIFY(!x.h.poppedOut);
    QVERIFY(!x.h.popDialog.isVisible());
    QCOMPARE(v->parentWidget(), &x.page);
    // Closing the window brings the view back.
    x.h.popDoc();
    x.h.popDialog.close();
    QVERIFY(!x.h.poppedOut);
    QCOMPARE(v->parentWidget(), &x.page);
}

void TestViewCtrl::buttonStates()
{
    Holder x;
    // Nothing is kept without a view.
    x.h.addAGSB("a", false);
    // Reading an index that holds nothing gives an empty name and the state true.
    QCOMPARE(x.h.getAGSBName(0), QString());
    QVERIFY(x.h.getAGSBStat(0));
    QVERIFY(x.h.getGSBNames().isEmpty());
    x.h.setView(new QWidget, XYVIEW, D_XAFS, ORIG_MEAS, false);
    x.h.setGSBs({{"I0", false}, {"mu", true}});
    // A second call replaces the whole list instead of adding to it: three entries remain, not
    // five.
    x.h.setGSBs({{"I0b", true}, {"mu", true}, {"I1", false}});
    QCOMPARE(x.h.getGSBNames(), (QStringList{"I0b", "mu", "I1"}));
    QCOMPARE(x.h.getGSBStats(), (QList<bool>{true, true, false}));
    x.h.setAGSBStat(1, false);
    // Index 9 lies past the three entries, so the write is dropped and the read below still gives
    // the default, true.
    x.h.setAGSBStat(9, false);
    QVERIFY(!x.h.getAGSBStat(1));
    QVERIFY(x.h.getAGSBStat(9));
    QCOMPARE(x.h.getAGSBName(9), QString());
    x.h.addAGSB("A1", true);
    QCOMPARE(x.h.getAGSBName(3), QString("A1"));
}

void TestViewCtrl::gsbStatsDefaults()
{
    GSBStats s;
    s.Init(3);
    QCOMPARE(s.Count(), 3);
    QCOMPARE(s.Names(), (QStringList{"", "", ""}));
    QCOMPARE(s.Stats(), (QList<bool>{true, true, true}));
    s.Set(1, "x", false);
    // Setting past the count does not store anything: slot 7 still reads as true below.
    s.Set(7, "y", false);
    QCOMPARE(s.Name(1), QString("x"));
    QVERIFY(!s.Stat(1));
    QVERIFY(s.Stat(7));
    s.Clear();
    QCOMPARE(s.Count(), 0);
}

QTEST_MAIN(TestViewCtrl)
#include "tst_viewctrl.moc"
