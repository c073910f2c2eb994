// Window geometry kept in a settings store redirected into a temporary
// directory.
#include "core/WindowState.h"

#include <QSettings>
#include <QWidget>
#include <QtTest>

// Saves and restores widgets through the real QSettings store. initTestCase redirects that store
// before any other slot runs, and init empties it before each test and each data row.
class TestWindowState : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void firstRunDefaults();
    void roundTrip_data();
    void roundTrip();
    void groupsAreSeparate();

private:
    // A member, so that the directory outlives all the slots and is removed with the test object.
    QTemporaryDir config;
};

void TestWindowState::initTestCase()
{
    QVERIFY(config.isValid());
    QDir::setCurrent(config.path());
    // Has to come before the first QSettings object, because Qt works out its settings paths once
    // and then keeps them.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QSettings probe("KivraSR Qorn", "Velmar");
    // If the store lay elsewhere, init would clear the user's own settings. A failure here keeps
    // Qt Test from running the other slots.
    QVERIFY2(probe.fileName().startsWith(config.path()), qPrintable(probe.fileName()));
}

void TestWindowState::init()
{
    QSettings("KivraSR Qorn", "Velmar").clear();
}

void TestWindowState::firstRunDefaults()
{
    QWidget w;
    // Size, position and flag start out different from the defaults, so the checks prove that the
    // restore set them.
    w.resize(123, 45);
    w.move(7, 8);
    bool popUp = false;
    RestoreWindowState(&w, "MainWindow", &popUp);
    QCOMPARE(w.size(), QSize(400, 400));
    QCOMPARE(w.pos(), QPoint(200, 200));
    QVERIFY(w.isVisible());
    QVERIFY(popUp);
}

void TestWindowState::roundTrip_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("popUp");
    QTest::newRow("shown, popped up") << QSize(640, 480) << QPoint(30, 40) << true << true;
    QTest::newRow("hidden, docked") << QSize(320, 200) << QPoint(100, 60) << false << false;
}

void TestWindowState::roundTrip()
{
    QFETCH(QSize, size);
    QFETCH(QPoint, pos);
    QFETCH(bool, visible);
    QFETCH(bool, popUp);
    {
        // The inner block destroys the first widget, leaving the store as the only carrier of the
        // state.
        QWidget w;
        w.resize(size);
        w.move(pos);
        w.setVisible(visible);
        SaveWindowState(&w, "GPopDocBase", popUp);
    }
    QWidget w;
    // Visibility and flag start as the opposite of what is expected, so a restore that does
    // nothing fails.
    w.setVisible(!visible);
    bool flag = !popUp;
    RestoreWindowState(&w, "GPopDocBase", &flag);
    QCOMPARE(w.size(), size);
    QCOMPARE(w.pos(), pos);
    QCOMPARE(w.isVisible(), visible);
    QCOMPARE(flag, popUp);
}

void TestWindowState::groupsAreSeparate()
{
    QWidget main;
    main.resize(500, 300);
    main.move(10, 20);
    SaveWindowState(&main, "MainWindow", false);

    QWidget pop;
    pop.resize(250, 150);
    pop.move(300, 310);
    SaveWindowState(&pop, "GPopDocBase", true);

    QSettings s("KivraSR Qorn", "Velmar");
    // Reading the keys directly fixes their names as well; renaming one would cut users off from
    // their saved geometry.
    QCOMPARE(s.value("MainWindow/size").toSize(), QSize(500, 300));
    QCOMPARE(s.value("MainWindow/pos").toPoint(), QPoint(10, 20));
    // The widget was never shown, hence false.
    QCOMPARE(s.value("MainWindow/visible").toBool(), false);
    QCOMPARE(s.value("MainWindow/popUp").toBool(), false);
    QCOMPARE(s.value("GPopDocBase/size").toSize(), QSize(250, 150));
    QCOMPARE(s.value("GPopDocBase/popUp").toBool(), true);
}

QTEST_MAIN(TestWindowState)
#include "tst_windowstate.moc"
