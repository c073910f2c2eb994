// A restore gives back what was dumped, on windows that know the edge
// table: the atom, its edge and energy and the end points after it, once;
// and dark values a damaged dump holds as no finite number come back as 0.
#include "core/Victoreen.h"
#include "mainwindow/MainWindow.h"
#include "units/ASensor.h"
#include "support/TextFiles.h"
#include "support/WindowWorkDir.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTextEdit>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {
QString key(const QString &label)
{
    return label.leftJustified(44, ' ') + ": ";
}
} // namespace

class TestRestoreEdge : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void atomEdgeAndEndPointsComeBack_data();
    void atomEdgeAndEndPointsComeBack();
    void darksThatAreNoNumbers();

private:
    std::unique_ptr<WindowWorkDir> tmp;
    std::unique_ptr<MainWindow> newWindow()
    {
        return std::make_unique<MainWindow>("Velmar", tmp->path(), false);
    }
};

// The edge table, as the program loads it before its window.
void TestRestoreEdge::initTestCase()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    LoadVictoreen();
    QVERIFY(VictoreenTable[29].edge[0] > 8.9);
}

void TestRestoreEdge::init()
{
    tmp = std::make_unique<WindowWorkDir>();
    QVERIFY(tmp->isValid());
}

void TestRestoreEdge::cleanup()
{
    tmp.reset();
}

// The dumped atom, edge and energy come back together, and the end points
// are the file's items, once, whatever the atom group's own edge.
void TestRestoreEdge::atomEdgeAndEndPointsComeBack_data()
{
    QTest::addColumn<int>("atom");
    QTest::addColumn<int>("edge");
    QTest::addColumn<int>("items");
    QTest::newRow("Y L3 (its group: K)") << 39 << 3 << 4;
    QTest::newRow("Cu K") << 29 << 0 << 1;
    QTest::newRow("Gd L3") << 64 << 3 << 4;
    QTest::newRow("Gd L2 (its group: L3)") << 64 << 2 << 3;
}

void TestRestoreEdge::atomEdgeAndEndPointsComeBack()
{
    QFETCH(int, atom);
    QFETCH(int, edge);
    QFETCH(int, items);
    const QString file = tmp->filePath("edge.vmrd");
    QStringList first, texts;
    QList<double> values;
    QString keV;
    int chosen = 0;
    {
        auto mw = newWindow();
        mw->SelectTA->setCurrentIndex(atom);
        mw->NewSelA(atom);
        mw->SelectTE->setCurrentIndex(edge);
        mw->NewSelE(edge);
        QCOMPARE(mw->SelectedAtom, atom);
        QCOMPARE(mw->SelectedEdge, edge);
        QCOMPARE(mw->XafsEndPointCB->count(), items);
        chosen = items - 1;
        mw->XafsEndPointCB->setCurrentIndex(chosen);
        for (int i = 0; i < items; i++)
            texts << mw->XafsEndPointCB->itemText(i);
        values = mw->XafsEndPoints;
        keV = mw->ManTEkeV->text().simplified();
        mw->FullDump0(file);
        first = readLines(file);
    }
    QCOMPARE(first.filter(key("End Point of XAFS Measurement : Selection")).size(), items);
    auto mw = newWindow();
    QCOMPARE(mw->SelectedEdge, 0);
    for (int pass = 0; pass < 2; pass++) {
        QVERIFY(mw->FullRestore0(file));
        QCOMPARE(mw->SelectedAtom, atom);
        QCOMPARE(mw->SelectedEdge, edge);
        QCOMPARE(mw->SelectTA->currentIndex(), atom);
        QCOMPARE(mw->SelectTE->currentIndex(), edge);
        QCOMPARE(mw->ManTEkeV->text(), keV);
        QStringList got;
        for (int i = 0; i < mw->XafsEndPointCB->count(); i++)
            got << mw->XafsEndPointCB->itemText(i);
        QCOMPARE(got, texts);
        QCOMPARE(mw->XafsEndPoints, values);
        QCOMPARE(mw->XafsEndPointCB->currentIndex(), chosen);
    }
    // The standard set ends at the chosen end point, not at 0.
    mw->SetStdXAFSBLKs();
    QCOMPARE(mw->BLKAtom, atom);
    QCOMPARE(mw->BLKEdge, edge);
    mw->ReCalcBLKs();
    const QString again = tmp->filePath("edge2.vmrd");
    mw->FullDump0(again);
    const QStringList second = readLines(again);
    for (const QString &k : {key("Selected Target Atom"), key("Selected Target Edge"),
                             key("End Point of XAFS Measurement : Status"),
                             key("End Point of XAFS Measurement : Selection"),
                             key("End Point of XAFS Measurement")})
        QCOMPARE(second.filter(QRegularExpression("^" + QRegularExpression::escape(k))),
                 first.filter(QRegularExpression("^" + QRegularExpression::escape(k))));
    QCOMPARE(second.filter(key("Manually Selected Target Energy (keV)")),
             QStringList {key("Manually Selected Target Energy (keV)") + keV});
}

// Dark values that are no finite number come back as 0, each named once
// in the log; a good one stays as it was written.
void TestRestoreEdge::darksThatAreNoNumbers()
{
    auto mw = newWindow();
    QVERIFY(mw->ASensors.size() >= 4);
    const QString kd = key("Measured Dark of a Sensor"), kr = key("Measured Dark Value with Range");
    writeFile("dark.vmrd", {"# 2027/01/02 00:00:00", kd + "0 nan", kd + "1 inf", kd + "2 1e400",
                             kd + "3 0.125", kr + "0 0 3 -inf", kr + "1 0 4 2.5e-3", kr + "2 0 5 NaN"});
    mw->ASensors[3]->DarkValue = 7;
    mw->flushLogPage();
    const int before = mw->LogMsgs->toPlainText().split('\n').size();
    QVERIFY(mw->FullRestore0("dark.vmrd"));
    for (int i = 0; i < 3; i++) {
        QVERIFY(std::isfinite(mw->ASensors[i]->DarkValue));
        QCOMPARE(mw->ASensors[i]->DarkValue, 0.0);
    }
    QCOMPARE(mw->ASensors[3]->DarkValue, 0.125);
    QCOMPARE(mw->ASensors[0]->Darks.value("3"), QString("0"));
    QCOMPARE(mw->ASensors[1]->Darks.value("4"), QString("2.5e-3"));
    QCOMPARE(mw->ASensors[2]->Darks.value("5"), QString("0"));
    mw->flushLogPage();
    const QStringList log = mw->LogMsgs->toPlainText().split('\n').mid(before - 1);
    const QStringList bad = log.filter("is not a finite number; 0 is taken.");
    QCOMPARE(bad.size(), 5);
    for (const QString &v : {"[nan]", "[inf]", "[1e400]", "[-inf]", "[NaN]"})
        QCOMPARE(bad.filter(v).size(), 1);
    QCOMPARE(bad.filter("Measured Dark of a Sensor").size(), 3);
}

QTEST_MAIN(TestRestoreEdge)
#include "tst_restoreedge.moc"
