// The ion-chamber gas recommendation of a fixed-gas beamline: every gas
// with its transmission at E and at 3E, the gas nearest 90 % for I0 and
// 10 % for I1 at a few edges, one gas alone, and the default chambers; the
// mixed-gas panels of a beamline with gas-flow controllers in the
// Measurement page's grid, told the use of I2 and the working energy.
#include "beamline/MixedGas.h"
#include "core/Victoreen.h"
#include "mainwindow/MainWindow.h"
#include "settings/Conditions.h"
#include "support/WindowWorkDir.h"
#include "xafs/GasChoice.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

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
    void mixedGasPanelsInTheGrid();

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

void TestGases::mixedGasPanelsInTheGrid()
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    WindowWorkDir tmp;
    QFile builtIn(":/VELMAR0.def");
    QVERIFY(builtIn.open(QIODevice::ReadOnly));
    QFile def("VELMAR.def");
    QVERIFY(def.open(QIODevice::WriteOnly));
    // The built-in I0 panel and one for I1.
    def.write(builtIn.readAll() + "MIXED_GAS I1 gfc ch2 31 0.3 0.2 0.4 2 N2 Ar Kr\n");
    def.close();
    auto mw = std::make_unique<MainWindow>("Velmar", tmp.path(), false);
    QCOMPARE(mw->MixedGases.size(), 2);
    QVERIFY(mw->ICGasRecommend->isHidden());
    auto *grid = qobject_cast<QGridLayout *>(mw->MixedGasSelect->layout());
    QVERIFY(grid);
    auto at = [grid](int r, int c) {
        QLayoutItem *i = grid->itemAtPosition(r, c);
        return i ? i->widget() : nullptr;
    };
    QCOMPARE(qobject_cast<QLabel *>(at(0, 0))->text(), MainWindow::tr("Gas"));
    QCOMPARE(qobject_cast<QLabel *>(at(0, 9))->text(), MainWindow::tr("Rest(min)"));
    QVERIFY(grid->indexOf(mw->GasCB00) < 0);
    for (int j = 0; j < 2; j++) {
        MixedGas *g = mw->MixedGases[j];
        const QList<QPair<QWidget *, int>> cells = {{g->GasSelect, 0}, {g->Ratio1, 1},  {g->Ratio2, 3},
                                                    {g->TransDisp, 5}, {g->TotalFlow, 7}, {g->PurgeT, 8},
                                                    {g->TheRest, 9},   {g->SetB, 10}};
        for (const auto &c : cells)
            QCOMPARE(at(j + 1, c.second), c.first);
        QVERIFY(!g->useI2);
    }
    // Only the panel named I1 uses the I2 values.
    mw->CalcGasForUseI2->setChecked(true);
    QVERIFY(!mw->MixedGases[0]->useI2 && mw->MixedGases[1]->useI2);
    mw->ManTEkeV->setText("7.112");
    QCOMPARE(mw->MixedGases[1]->energy, 7.112);
}

QTEST_MAIN(TestGases)
#include "tst_gases.moc"
