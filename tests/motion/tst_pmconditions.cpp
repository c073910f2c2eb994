// The pulse-motor table: rows for pulse motors only, the position display,
// speeds read from and sent to a simulated controller.
#include "motion/PMConditions.h"
#include "motion/PMLine.h"
#include "units/AUnitPM.h"
#include "units/AUnitPZ.h"
#include "units/UnitsBench.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <memory>

namespace {
// Gives a unit its identity by hand. The name is derived from the uid, M000 becoming "M000-name",
// so a table that showed names where uids belong would fail the label checks below.
void identify(AUnit0 &u, const QString &type, const QString &uid, const QString &drv,
              const QString &ch)
{
    u.Type = type;
    u.Uid = uid;
    u.Name = uid + "-name";
    u.setDev(drv);
    u.setCh(ch);
}
} // namespace

// Drives the table in two ways: rowsAndDisplay emits the motor's own signal with no controller
// behind it, while speeds needs the bench, because its values arrive as replies.
class TestPMConditions : public QObject
{
    Q_OBJECT

private slots:
    void rowsAndDisplay_data();
    void rowsAndDisplay();
    void speeds();
};

void TestPMConditions::rowsAndDisplay_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("pulses");
    QTest::addColumn<QString>("metric");
    QTest::newRow("at the origin") << "-11406" << "-11406" << "0[deg]";
    // 3600 pulses from the centre: (-7806 + 11406) * 0.0000277777777777 is 0.09999999999972, so
    // the display has to round to show 0.1.
    QTest::newRow("0.1 deg") << "-7806" << "-7806" << "0.1[deg]";
}

void TestPMConditions::rowsAndDisplay()
{
    QFETCH(QString, value);
    QFETCH(QString, pulses);
    QFETCH(QString, metric);
    AUnitPM th;
    identify(th, "PM", "M000", "pm", "th");
    th.Center = -11406;
    th.UPP = 0.0000277777777777;
    th.Unit = "deg";
    AUnitPZ pz;
    identify(pz, "PZ", "M001", "pz", "p0");
    AUnitPM x;
    identify(x, "PM", "M002", "pm", "x");

    PMConditions pmc;
    pmc.setMotors({&th, &pz, &x});
    // The PZ unit gets no line and leaves no gap: M002, third in the list, stands in grid row 2.
    // With the headings in row 0 that makes three rows.
    QCOMPARE(pmc.lines.size(), 2);
    auto *grid = qobject_cast<QGridLayout *>(pmc.frame->layout());
    QVERIFY(grid);
    QCOMPARE(grid->rowCount(), 3);
    QCOMPARE(qobject_cast<QLabel *>(grid->itemAtPosition(1, 0)->widget())->text(), QString("M000"));
    QCOMPARE(qobject_cast<QLabel *>(grid->itemAtPosition(2, 0)->widget())->text(), QString("M002"));
    QCOMPARE(qobject_cast<QLabel *>(grid->itemAtPosition(0, 8)->widget())->text(),
             QString("AccRate (ms/1000pps)"));
    PMLine *l = pmc.lines[0];
    QCOMPARE(l->OriginE->text(), QString("-11406"));
    QCOMPARE(l->DriverE->text(), QString("pm"));
    QCOMPARE(l->ChE->text(), QString("th"));

    emit th.NewValue(value);
    QCOMPARE(l->PosPE->text(), pulses);
    QCOMPARE(l->PosUE->text(), metric);

    // The origin field is the motor's centre.
    l->OriginE->setText("-11000");
    // setText does not emit editingFinished, so the end of typing is signalled by hand.
    emit l->OriginE->editingFinished();
    QCOMPARE(th.Center, -11000.0);
}

void TestPMConditions::speeds()
{
    UnitsBench bench;
    QVERIFY(bench.start({{"PM", "pm", "th", {}}}));
    AUnitPM th;
    identify(th, "PM", "M000", "pm", "th");
    th.Initialize(bench.stars.get());
    QVERIFY(bench.settle());
    PMConditions pmc;
    pmc.setMotors({&th});
    PMLine *l = pmc.lines[0];
    QVERIFY(bench.settle());
    // Drops the requests made during start-up, so those found below can only come from
    // pmc.Initialize.
    bench.sent.clear();

    // Emptied first, so that any text found after settling must have been filled in anew.
    l->HSpeedE->clear();
    l->LSpeedE->clear();
    pmc.Initialize();
    QVERIFY(bench.settle());
    QVERIFY(!l->HSpeedE->text().isEmpty() && !l->LSpeedE->text().isEmpty());
    QVERIFY(bench.sent.contains("Velmar.M000>pm.th GetHighSpeed"));
    QVERIFY(bench.sent.contains("Velmar.M000>pm.th GetMiddleSpeed"));
    QVERIFY(bench.sent.contains("Velmar.M000>pm.th GetLowSpeed"));
    QCOMPARE(l->HSpeedE->text(), QString::number(th.HSpeed));
    QCOMPARE(l->LSpeedE->text(), QString::number(th.LSpeed));

    // A new high speed goes to the controller and becomes the normal one.
    bench.sent.clear();
    l->HSpeedE->setText("4321");
    emit l->HSpeedE->editingFinished();
    QVERIFY(bench.settle());
    QVERIFY(bench.sent.contains("Velmar.M000>pm.th SetHighSpeed 4321"));
    QCOMPARE(th.HSpeedOrig, 4321);

    // No speed of 0 for a typing slip: nothing sent, the field restored.
    const int before = th.MSpeed;
    bench.sent.clear();
    l->MSpeedE->setText("abc");
    emit l->MSpeedE->editingFinished();
    QVERIFY(bench.settle());
    // The filter matches any command containing SetMiddleSpeed, so sending some other value in
    // place of 0 would fail too.
    QVERIFY(bench.sent.filter("SetMiddleSpeed").isEmpty());
    QCOMPARE(l->MSpeedE->text(), QString::number(before));
}

QTEST_MAIN(TestPMConditions)
#include "tst_pmconditions.moc"
