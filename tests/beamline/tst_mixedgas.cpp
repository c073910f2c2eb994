// The mixed-gas panel without a server: the pair and the ratio for a
// transmission aimed at, typed ratios and targets, the alert colours, the
// refused settings and the panel's lines of the full-condition file.
#include "beamline/MixedGas.h"
#include "core/Absorption.h"
#include "core/Victoreen.h"
#include "stars/Stars.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTextStream>
#include <QtTest>

#include <cmath>
#include <memory>

// Drives MixedGas panels through their own fields and methods, with no server connected, and reads
// the results back from the widgets. The panel helper builds a fresh, fully configured panel for
// each test or row, so no typed value carries over. Expected transmissions are worked out
// separately as exp(-mu) from muOf, which takes the panel's own length and energy. The Stars
// clients that some tests hand over are never connected; what a setting did is judged by TheRest,
// isPurging and the ShowMessage signal.
class TestMixedGas : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pairSelector_data();
    void pairSelector();
    void bestPair_data();
    void bestPair();
    void typedRatioAndTarget();
    void alertColours_data();
    void alertColours();
    void useI2OnlyForI1();
    void panelWithoutGases();
    void refusedSettings_data();
    void refusedSettings();
    void fullConditionLines();

private:
    std::unique_ptr<MixedGas> panel(const QStringList &gases, const QString &id = "I0");
    // The reference absorption (mu times length) of one pure gas. It depends on the panel's
    // current energy, so the tests call it only after calcRatioForNewEnergy.
    double muOf(const MixedGas &g, const QString &gas) const
    {
        return GasMuT(g.effectiveLength, gas, g.energy);
    }
};

void TestMixedGas::initTestCase()
{
    // Qt Test runs this once before the first test, so the loading is done before a panel
    // calculates.
    LoadVictoreen();
}

// The panel has no parent widget, so the returned pointer is its only owner. The limits are
// fractions, whereas TransDisp shows per cent: 0.80 here is "80.0" there.
std::unique_ptr<MixedGas> TestMixedGas::panel(const QStringList &gases, const QString &id)
{
    auto g = std::make_unique<MixedGas>(nullptr);
    g->setChamberId(id);
    g->node = "gasflow";
    g->effectiveLength = 14.0;
    g->lowerAlert = 0.80;
    g->upperAlert = 0.92;
    g->purgeFactor = 6.0;
    for (const QString &s : gases)
        g->addGas(s);
    // Comes after the gases, since the selector's entries are made from neighbours in the list:
    // four gases give three pairs.
    g->setupGasSelect();
    return g;
}

void TestMixedGas::pairSelector_data()
{
    QTest::addColumn<QStringList>("gases");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("four gases") << QStringList{"He", "N2", "Ar", "Kr"}
                                << QStringList{"He : N2", "N2 : Ar", "Ar : Kr"};
    QTest::newRow("one gas") << QStringList{"N2"} << QStringList{"N2"};
    QTest::newRow("none") << QStringList{} << QStringList{};
}

void TestMixedGas::pairSelector()
{
    QFETCH(QStringList, gases);
    QFETCH(QStringList, entries);
    auto g = panel(gases);
    QStringList got;
    for (int i = 0; i < g->GasSelect->count(); i++)
        got << g->GasSelect->itemText(i);
    QCOMPARE(got, entries);
    // Set up again, it lists them once.
    g->setupGasSelect();
    QCOMPARE(g->GasSelect->count(), entries.size());
}

// Where the target lies: "pair" between two neighbours (n: the heavier
// one's place), "light" beyond the lightest, "heavy" beyond the heaviest.
void TestMixedGas::bestPair_data()
{
    QTest::addColumn<QStringList>("gases");
    QTest::addColumn<double>("keV");
    QTest::addColumn<double>("target");
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("entry");
    const QStringList four{"He", "N2", "Ar", "Kr"};
    QTest::newRow("Cu K, 95 %, He to N2") << four << 8.98 << 0.95 << "pair" << 0;
    QTest::newRow("Cu K, 30 %, N2 to Ar") << four << 8.98 << 0.30 << "pair" << 1;
    QTest::newRow("Cu K, 5 %, Ar to Kr") << four << 8.98 << 0.05 << "pair" << 2;
    QTest::newRow("20 keV, 10 %, Ar to Kr") << four << 20.0 << 0.10 << "pair" << 2;
    // A target just under 100 % is still met as nearly as possible by the lightest gas; from
    // exactly 100 % upwards, the rows below expect the heaviest instead.
    QTest::newRow("Cu K, 99.995 %, beyond He") << four << 8.98 << 0.99995 << "light" << 0;
    QTest::newRow("Cu K, 1 %, beyond Kr") << four << 8.98 << 0.01 << "heavy" << 2;
    QTest::newRow("at 100 %: the heaviest alone") << four << 8.98 << 1.0 << "heavy" << 2;
    QTest::newRow("above 100 %") << four << 8.98 << 1.2 << "heavy" << 2;
    QTest::newRow("two gases, 50 %") << QStringList{"N2", "Ar"} << 12.0 << 0.5 << "pair" << 0;
}

void TestMixedGas::bestPair()
{
    QFETCH(QStringList, gases);
    QFETCH(double, keV);
    QFETCH(double, target);
    QFETCH(QString, where);
    QFETCH(int, entry);
    auto g = panel(gases);
    g->idealTransmissionDef = target;
    // With true the target comes from idealTransmissionDef; without it a target typed earlier is
    // kept, as typedRatioAndTarget shows.
    g->calcRatioForNewEnergy(QString::number(keV), true);
    QCOMPARE(g->GasSelect->currentIndex(), entry);
    // The texts are compared exactly, so this repeats the panel's format. The width of 4 counts: a
    // target of 0.05 gives " 5.0" with a leading blank.
    const auto shown = [](double v) { return QString("%1").arg(v, 4, 'f', 1); };
    if (where == "pair") {
        // Entry i pairs gases i and i + 1, so the entry is also the place of the pair's lighter
        // gas.
        const double tLight = std::exp(-muOf(*g, gases[entry]));
        const double tHeavy = std::exp(-muOf(*g, gases[entry + 1]));
        // Proves that the row suits its case: only a target strictly between the two pure gases
        // can be reached by mixing them.
        QVERIFY2(tLight > target && target > tHeavy, qPrintable(QString("%1 %2").arg(tLight).arg(tHeavy)));
        QCOMPARE(g->TransDisp->text(), shown(target * 100));
        const double r1 = g->Ratio1->text().toDouble();
        QVERIFY(r1 > 0 && r1 < 100);
        // Each ratio is read back from text with one decimal and may be off by 0.05, so the sum
        // may be off by 0.1; the rest allows for floating point.
        QVERIFY(std::fabs(r1 + g->Ratio2->text().toDouble() - 100) < 0.11);
    } else if (where == "light") {
        // A gas used alone is written without decimals, unlike the ratios of a mixture.
        QCOMPARE(g->Ratio1->text(), QString("100"));
        QCOMPARE(g->Ratio2->text(), QString("0"));
        QCOMPARE(g->TransDisp->text(), shown(std::exp(-muOf(*g, gases.first())) * 100));
    } else {
        QCOMPARE(g->Ratio1->text(), QString("0"));
        QCOMPARE(g->Ratio2->text(), QString("100"));
        QCOMPARE(g->TransDisp->text(), shown(std::exp(-muOf(*g, gases.last())) * 100));
    }
}

// A typed ratio gets its complement and the transmission of the mixture;
// a typed transmission chooses pair and ratio again; an energy change
// keeps the typed target.
void TestMixedGas::typedRatioAndTarget()
{
    auto g = panel({"He", "N2", "Ar", "Kr"});
    g->idealTransmissionDef = 0.95;
    g->calcRatioForNewEnergy("8.98", true);
    QCOMPARE(g->GasSelect->currentIndex(), 0);
    g->Ratio1->setText("70");
    // setText does not emit editingFinished, so the test emits it to stand for the end of typing.
    emit g->Ratio1->editingFinished();
    QCOMPARE(g->Ratio2->text(), QString("30.0"));
    // The absorptions, not the transmissions, are averaged by ratio; the exponential is taken of
    // the mean.
    const double mu = (70 * muOf(*g, "He") + 30 * muOf(*g, "N2")) / 100;
    QCOMPARE(g->TransDisp->text(), QString("%1").arg(std::exp(-mu) * 100, 4, 'f', 1));
    g->Ratio2->setText("12.5");
    emit g->Ratio2->editingFinished();
    QCOMPARE(g->Ratio1->text(), QString("87.5"));

    // 30 % is out of reach for He : N2, so the panel must move to N2 : Ar, the pair bestPair
    // expects for this target and energy.
    g->TransDisp->setText("30");
    emit g->TransDisp->editingFinished();
    QCOMPARE(g->GasSelect->currentIndex(), 1);
    QCOMPARE(g->TransDisp->text(), QString("30.0"));
    // The ratio has to change with the energy for the shown transmission to stay at the typed 30
    // %.
    g->calcRatioForNewEnergy("9.5");
    QCOMPARE(g->TransDisp->text(), QString("30.0"));
    // "Set The Best" goes back to the definition's transmission.
    g->calcRatioForNewEnergy("9.5", true);
    QCOMPARE(g->TransDisp->text(), QString("95.0"));
}

void TestMixedGas::alertColours_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("useI2");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("alert");
    // Both limits belong to the allowed range: 80.0 and 92.0 raise no alert, while a tenth of a
    // per cent beyond either does.
    QTest::newRow("on the lower limit") << "I0" << false << "80.0" << false;
    QTest::newRow("on the upper limit") << "I0" << false << "92.0" << false;
    QTest::newRow("just below") << "I0" << false << "79.9" << true;
    QTest::newRow("just above") << "I0" << false << "92.1" << true;
    QTest::newRow("I2 limits used") << "I1" << true << "50.0" << false;
    // 85 % would pass the panel's own 80 to 92 %, so the alert shows that the I2 limits of 40 to
    // 60 % replace that range rather than add to it.
    QTest::newRow("beyond the I2 limits") << "I1" << true << "85.0" << true;
    QTest::newRow("I2 off: the line's limits") << "I1" << false << "50.0" << true;
}

void TestMixedGas::alertColours()
{
    QFETCH(QString, id);
    QFETCH(bool, useI2);
    QFETCH(QString, shown);
    QFETCH(bool, alert);
    auto g = panel({"He", "N2"}, id);
    g->setI2TransMin(0.40);
    g->setI2TransMax(0.60);
    g->setUseI2(useI2);
    // checkTrans judges the text on display, so no gas calculation is needed first.
    g->TransDisp->setText(shown);
    g->checkTrans();
    QCOMPARE(g->TransDisp->styleSheet(), QString(alert ? "background-color: rgb(255, 230, 230);"
                                                       : "background-color: rgb(255, 255, 255);"));
}

void TestMixedGas::useI2OnlyForI1()
{
    auto i0 = panel({"He", "N2"}, "I0");
    i0->setUseI2(true);
    // A panel other than I1 ignores the request, so the flag stays off.
    QVERIFY(!i0->useI2);
    auto i1 = panel({"N2", "Ar"}, "I1");
    i1->setI2Trans(0.5);
    i1->idealTransmissionDef = 0.1;
    i1->setUseI2(true);
    QVERIFY(i1->useI2);
    i1->calcRatioForNewEnergy("8.98", true);
    // The I2 transmission of 0.5 takes the place of the definition's 0.1, which would have shown
    // 10 %.
    QCOMPARE(i1->TransDisp->text(), QString("50.0"));
}

void TestMixedGas::panelWithoutGases()
{
    auto g = panel({});
    g->calcRatioForNewEnergy("8.98", true);
    QCOMPARE(g->TransDisp->text(), QString("---"));
    Stars client;
    g->setStars(&client);
    // With no gas to set, the call must come back without starting anything, and TheRest keeps its
    // first text.
    g->setNewGas();
    QCOMPARE(g->TheRest->text(), QString("---"));
}

// Nothing goes out: TheRest keeps "---", which a sent setting replaces.
void TestMixedGas::refusedSettings_data()
{
    QTest::addColumn<QString>("ratio1");
    QTest::addColumn<QString>("ratio2");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("purge");
    QTest::addColumn<bool>("refused");
    // The two ratios add up to 100, so a check of the sum alone would let this row through; each
    // ratio has to be in range itself.
    QTest::newRow("a ratio above 100") << "120" << "-20" << "20" << "15" << true;
    QTest::newRow("a negative total flow") << "70" << "30" << "-5" << "15" << true;
    QTest::newRow("a total flow that is no number") << "70" << "30" << "abc" << "15" << true;
    QTest::newRow("a ratio that is no number") << "x" << "30" << "20" << "15" << true;
    QTest::newRow("a negative purge") << "70" << "30" << "20" << "-1" << true;
    QTest::newRow("a purge the timer cannot count") << "70" << "30" << "20" << "40000" << true;
    QTest::newRow("a purge that is no number") << "70" << "30" << "20" << "soon" << true;
    // The purge is in minutes and the timer counts milliseconds in an int: 35791 * 60000 =
    // 2147460000 still fits below 2147483647, while 35792 would not.
    QTest::newRow("the longest purge") << "70" << "30" << "20" << "35791" << false;
    QTest::newRow("no purge") << "70" << "30" << "20" << "0" << false;
}

void TestMixedGas::refusedSettings()
{
    QFETCH(QString, ratio1);
    QFETCH(QString, ratio2);
    QFETCH(QString, total);
    QFETCH(QString, purge);
    QFETCH(bool, refused);
    auto g = panel({"He", "N2", "Ar"});
    Stars client;
    g->setStars(&client);
    g->GasSelect->setCurrentIndex(0);
    g->Ratio1->setText(ratio1);
    g->Ratio2->setText(ratio2);
    g->TotalFlow->setText(total);
    g->PurgeT->setText(purge);
    // The spy records only what is emitted after it is made, so it must stand before setNewGas.
    QSignalSpy told(g.get(), &MixedGas::ShowMessage);
    g->setNewGas();
    QCOMPARE(told.size(), refused ? 1 : 0);
    // Three outcomes: "---" when nothing was sent, "--" when the setting went out without a purge,
    // otherwise the purge time as typed.
    QCOMPARE(g->TheRest->text(), QString(refused ? "---" : purge == "0" ? "--" : purge));
    QCOMPARE(g->isPurging(), !refused && purge != "0");
    // told[0] exists only in the refused rows; the size check above has already ended the test if
    // the message is missing.
    if (refused)
        QVERIFY(told[0][0].toString().startsWith("I0: nothing was sent"));
}

// Five lines per panel, restored only by the panel of that index.
void TestMixedGas::fullConditionLines()
{
    auto g = panel({"He", "N2", "Ar", "Kr"});
    g->GasSelect->setCurrentIndex(2);
    g->Ratio1->setText("62.5");
    g->Ratio2->setText("37.5");
    g->TotalFlow->setText("50");
    g->PurgeT->setText("7");
    QString text;
    QTextStream out(&text);
    g->FullDump(1, out);
    out.flush();
    const QStringList lines = text.split('\n', Qt::SkipEmptyParts);
    // Each line is a label padded to 44 characters, then ": ", the panel's index and the value.
    // The gas pair is stored as its place in the selector, so it means the same pair only with the
    // same gas list.
    QCOMPARE(lines, (QStringList{QString("Selected Mixed Gas").leftJustified(44) + ": 1 2",
                                 QString("Mixed Gas Ratio 1").leftJustified(44) + ": 1 62.5",
                                 QString("Mixed Gas Ratio 2").leftJustified(44) + ": 1 37.5",
                                 QString("Mixed Gas Total Flow").leftJustified(44) + ": 1 50",
                                 QString("Mixed Gas Purge Time").leftJustified(44) + ": 1 7"}));
    auto other = panel({"He", "N2", "Ar", "Kr"});
    for (const QString &l : lines)
        other->FullRestore(0, l);
    // The lines carry index 1, so the panel asked as index 0 keeps its starting values, among them
    // a total flow of 20.
    QCOMPARE(other->GasSelect->currentIndex(), 0);
    QCOMPARE(other->TotalFlow->text(), QString("20"));
    auto same = panel({"He", "N2", "Ar", "Kr"});
    for (const QString &l : lines)
        same->FullRestore(1, l);
    QCOMPARE(same->GasSelect->currentIndex(), 2);
    QCOMPARE(same->Ratio1->text(), QString("62.5"));
    QCOMPARE(same->Ratio2->text(), QString("37.5"));
    QCOMPARE(same->TotalFlow->text(), QString("50"));
    QCOMPARE(same->PurgeT->text(), QString("7"));
    // A line with the index alone sets nothing.
    same->FullRestore(1, QString("Mixed Gas Purge Time").leftJustified(44) + ": 1");
    // The 7 restored before must survive; a missing value is not taken as empty or zero.
    QCOMPARE(same->PurgeT->text(), QString("7"));
}

// The panel is made of widgets, so the tests need the full application object that QTEST_MAIN
// creates.
QTEST_MAIN(TestMixedGas)
#include "tst_mixedgas.moc"
