// The Stat/Config page of the window on the built-in simulated beamline:
// one row per driver in the order the units first name it, every unit in
// its driver's device list (a unit of two nodes in both), the lamps of the
// nodes that are in, and the server state when the server goes.
// VELMAR_SHOT_DIR: a picture of the page in Japanese.
#include "mainwindow/MainWindow.h"
#include "stars/Stars.h"
#include "stars/StarsSV2.h"
#include "support/LiveWindow.h"
#include "support/SimProcess.h"
#include "units/AMotor.h"
#include "units/ASensor.h"
#include "units/Status.h"

#include <QComboBox>
#include <QLabel>
#include <QTranslator>
#include <QtTest>

#include <memory>

// Counts the style changes of the widgets it watches.
class StyleChanges : public QObject
{
public:
    explicit StyleChanges(int *n)
        : n(n)
    {
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::StyleChange)
            ++*n;
        return false;
    }
    int *n;
};

class TestStatPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void rowsOfTheBuiltInBeamline();
    void serverGone();

private:
    QList<AUnit0 *> units() const;

    QTemporaryDir config;
    QTemporaryDir work;
    QTemporaryDir keys;
    QString oldCwd;
    QProcess sim;
    std::unique_ptr<MainWindow> mw;
    QTranslator ja;
    QString shots = qEnvironmentVariable("VELMAR_SHOT_DIR");
};

void TestStatPage::initTestCase()
{
    quietFreshStart(config, work, oldCwd);
    const quint16 port = startSim(sim, {"--port", "0", "--keys", keys.path(), "--time-scale", "50"});
    QVERIFY(port != 0);
    if (!shots.isEmpty() && ja.load(":/VelmarMsg_ja_JP.qm"))
        QCoreApplication::installTranslator(&ja);
    mw = windowOn(port, keys.path(), work.path());
    QTRY_COMPARE_WITH_TIMEOUT(mw->stars->state(), int(Stars::Connected), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(mw->AMotors.cbegin(), mw->AMotors.cend(),
                                         [](const AMotor *m) { return m->Enable; }),
                             10000);
}

void TestStatPage::cleanupTestCase()
{
    closeWindowAndSim(mw, sim, oldCwd);
}

QList<AUnit0 *> TestStatPage::units() const
{
    QList<AUnit0 *> all;
    for (AMotor *m : mw->AMotors)
        all << m;
    for (ASensor *s : mw->ASensors)
        all << s;
    return all;
}

void TestStatPage::rowsOfTheBuiltInBeamline()
{
    Status *st = mw->statusPanel;
    // The lamps as the user sees them: a hidden page is brought up to date
    // when it is shown.
    mw->show();
    showPageOf(st);
    QTRY_VERIFY(st->isVisible());
    QStringList order;
    for (const AUnit0 *u : units())
        if (!order.contains(u->Driver))
            order << u->Driver;
    QCOMPARE(st->Drivers, order);
    QCOMPARE(st->EnableLabels.size(), order.size());

    bool twoNodes = false;
    for (const AUnit0 *u : units()) {
        auto *box = st->WatchFrame->findChildren<QComboBox *>("Devices").at(order.indexOf(u->Driver));
        QVERIFY2(box->findText(u->Name) >= 0, qPrintable(u->Name));
        if (u->HasDev2 && order.contains(u->Driver2)) {
            twoNodes = true;
            auto *box2 = st->WatchFrame->findChildren<QComboBox *>("Devices").at(order.indexOf(u->Driver2));
            QVERIFY2(box2->findText(u->Name) >= 0, qPrintable(u->Name));
        }
    }
    QVERIFY(twoNodes);

    // Every node is in, the detector's too.
    QVERIFY(order.contains("ssd"));
    for (int i = 0; i < order.size(); i++) {
        QTRY_VERIFY2_WITH_TIMEOUT(st->EnableLabels[i]->styleSheet() == st->OkStyle,
                                  qPrintable(order[i]), 5000);
        QCOMPARE(st->BusyLabels[i]->styleSheet(), st->OkStyle);
    }
    QCOMPARE(mw->SSVSelect->SSStat->text(), Status::tr("Connected"));

    // A busy change that leaves the row as it was re-polishes nothing: a
    // style sheet set again with the same text would.
    int restyled = 0;
    StyleChanges count(&restyled);
    st->BusyLabels[0]->installEventFilter(&count);
    st->EnableLabels[0]->installEventFilter(&count);
    st->OnChangedIsBusy1(order[0]);
    st->OnEnabled(order[0], true);
    QCOMPARE(restyled, 0);
    if (!shots.isEmpty()) {
        mw->show();
        showPageOf(st);
        mw->resize(1300, 1000);
        QTest::qWait(400);
        mw->grab().save(shots + "/stat-config-page-ja.png");
    }
}

// The server goes away: the lamp of the connection says so.
void TestStatPage::serverGone()
{
    sim.kill();
    sim.waitForFinished(5000);
    QTRY_COMPARE_WITH_TIMEOUT(mw->SSVSelect->SSStat->text(), Status::tr("not Connected"), 10000);
    QCOMPARE(mw->SSVSelect->SSStat->styleSheet(), mw->statusPanel->NgStyle);
}

QTEST_MAIN(TestStatPage)
#include "tst_statpage.moc"
