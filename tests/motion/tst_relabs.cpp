// The relative/absolute selector: its start, colours and signal.
#include "core/Constants.h"
#include "motion/RelAbs.h"

#include <QSignalSpy>
#include <QtTest>

// Checks that a click updates stat, the colours and the signal together, while writing stat
// directly changes only the field until ShowStat brings the rest into line.
class TestRelAbs : public QObject
{
    Q_OBJECT

private slots:
    void startsRelative();
    void clicksAndShowStat();
};

void TestRelAbs::startsRelative()
{
    RelAbs r;
    QCOMPARE(r.stat, REL);
    QCOMPARE(r.objectName(), QString("RelAbs"));
    QCOMPARE(r.Rel->styleSheet(), SelectedB);
    QCOMPARE(r.Abs->styleSheet(), UnselectedB);
    QCOMPARE(r.Rel->maximumWidth(), 40);
    QCOMPARE(r.gridLayout->spacing(), 1);
}

void TestRelAbs::clicksAndShowStat()
{
    RelAbs r;
    QSignalSpy changed(&r, &RelAbs::statChanged);
    r.Abs->click();
    // The second click changes nothing, yet it must emit again: two clicks, two signals.
    r.Abs->click();
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(1).at(0).value<RELABS>(), ABS);
    QCOMPARE(r.Abs->styleSheet(), SelectedB);
    QCOMPARE(r.Rel->styleSheet(), UnselectedB);
    r.Rel->click();
    QCOMPARE(r.stat, REL);
    // Stored from outside: nothing follows until ShowStat.
    changed.clear();
    r.stat = ABS;
    // The colours still show the old state, although stat already says ABS.
    QCOMPARE(r.Rel->styleSheet(), SelectedB);
    QCOMPARE(changed.count(), 0);
    r.ShowStat();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<RELABS>(), ABS);
    QCOMPARE(r.Abs->styleSheet(), SelectedB);
}

QTEST_MAIN(TestRelAbs)
#include "tst_relabs.moc"
