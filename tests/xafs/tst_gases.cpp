// The ion-chamber gas recommendation of a fixed-gas beamline: every gas
// with its transmission at E and at 3E, the gas nearest 90 % for I0 and
// 10 % for I1 at a few edges, one gas alone, and the default chambers.
#include "core/Victoreen.h"
#include "xafs/GasChoice.h"

#include <QRegularExpression>
#include <QtTest>

class TestGases : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void recommendation_data();
    void recommendation();
    void entriesShowBothTransmissions();
    void oneGasIsChosen();
    void defaultChambers();

private:
    QList<ICLength> chambers;
    QList<ICGas> gases;
};

void TestGases::initTestCase()
{
    LoadVictoreen();
    chambers = {{"I0 17cm", "I0", 17, "cm"}, {"I1 31cm", "I1", 31, "cm"}};
    auto gas = [](const QString &name, QList<GasComponent> c) { return ICGas{name, c}; };
    gases = {gas("He", {{"He", 1}}), gas("N2", {{"N2", 1}}), gas("N2+Ar", {{"N2", 0.85}, {"Ar", 0.15}}),
             gas("Ar", {{"Ar", 1}}), gas("Kr", {{"Kr", 1}})};
}

void TestGases::recommendation_data()
{
    QTest::addColumn<double>("keV");
    QTest::addColumn<QString>("i0");
    QTest::addColumn<QString>("i1");
    QTest::newRow("Ti K") << 4.966 << "He" << "N2+Ar";
    QTest::newRow("Cu K") << 8.979 << "N2" << "Ar";
    QTest::newRow("Mo K") << 20.0 << "N2+Ar" << "Kr";
}

void TestGases::recommendation()
{
    QFETCH(double, keV);
    QFETCH(QString, i0);
    QFETCH(QString, i1);
    const auto a = GasChoice::recommend(chambers, gases, 0, keV, 0.9, "%1 :  %2 (%3:%4)");
    const auto b = GasChoice::recommend(chambers, gases, 1, keV, 0.1, "%1: %2 (%3:%4)");
    QCOMPARE(a.entries.size(), gases.size());
    QVERIFY2(a.entries.value(a.best).startsWith(i0 + " :"), qPrintable(a.entries.join(" | ")));
    QVERIFY2(b.entries.value(b.best).startsWith(i1 + ":"), qPrintable(b.entries.join(" | ")));
}

void TestGases::entriesShowBothTransmissions()
{
    const auto a = GasChoice::recommend(chambers, gases, 0, 8.979, 0.9, "%1 :  %2 (%3:%4)");
    // Name, T(E) and T(3E) with three decimals, the ratio in exponent form.
    static const QRegularExpression form("^He :  [01]\\.\\d{3} \\([01]\\.\\d{3}:\\d\\.\\d{2}e[-+]\\d{2}\\)$");
    QVERIFY2(form.match(a.entries[0]).hasMatch(), qPrintable(a.entries[0]));
    // Helium passes nearly all; the chosen gas is the one nearest 0.9.
    QVERIFY(a.entries[0].mid(5, 5).toDouble() > 0.95);
}

void TestGases::oneGasIsChosen()
{
    const auto r = GasChoice::recommend(chambers, {gases[3]}, 1, 8.979, 0.1, "%1: %2 (%3:%4)");
    QCOMPARE(r.entries.size(), 1);
    QCOMPARE(r.best, 0);
    QVERIFY(GasChoice::recommend({}, gases, 0, 8.979, 0.9, "%1").entries.isEmpty());
}

void TestGases::defaultChambers()
{
    const QList<ICLength> three = {{"a", "I0", 10, "cm"}, {"b", "I1", 20, "cm"}, {"c", "I0", 15, "cm"}};
    QCOMPARE(GasChoice::defaultChamber(three, "I0"), 2);
    QCOMPARE(GasChoice::defaultChamber(three, "I1"), 1);
    QCOMPARE(GasChoice::defaultChamber(three, "I2"), 0);
}

QTEST_MAIN(TestGases)
#include "tst_gases.moc"
