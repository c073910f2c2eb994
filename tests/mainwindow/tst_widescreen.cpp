// The first start on a wide screen (1920x1080): the graph in its own
// window, placed beside or below the main window, both on the screen.
#include "mainwindow/MainWindow.h"
#include "support/SmallScreen.h"
#include "support/WindowWorkDir.h"

#include <QDialog>
#include <QScreen>
#include <QTemporaryDir>

class TestWideScreen : public QObject
{
    Q_OBJECT

private slots:
    void firstStartHasTheGraphWindow();
};

// Where the graph goes is known before either window is shown; started as
// the program's main() starts it, the graph window stays, clear of the
// main window.
void TestWideScreen::firstStartHasTheGraphWindow()
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    WindowWorkDir work; // nothing saved, no server
    QVERIFY(work.isValid());
    MainWindow mw("Velmar", work.path(), false);
    QVERIFY(mw.FirstStart);
    QVERIFY(mw.popUp);
    QVERIFY(mw.popDocBase->isAncestorOf(mw.GraphBase));
    mw.show();
    mw.ShrinkToContents();
    QVERIFY(QTest::qWaitForWindowExposed(&mw));
    QTRY_VERIFY(!mw.ArrangePending);
    QVERIFY(mw.popDocBase->isVisible());
    QVERIFY(mw.popDocBase->isAncestorOf(mw.GraphBase));
    QVERIFY(mw.GraphBase->isVisible());
    QTRY_VERIFY(!mw.popDocBase->frameGeometry().intersects(mw.frameGeometry()));
    const QRect avail = mw.screen()->availableGeometry();
    QVERIFY(avail.contains(mw.frameGeometry()));
    QVERIFY(avail.contains(mw.popDocBase->frameGeometry()));
}

VELMAR_SCREEN_MAIN(TestWideScreen, "screen-1920x1080.json")
#include "tst_widescreen.moc"
