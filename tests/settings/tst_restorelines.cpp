// The restore of single lines of a full-condition dump onto the main
// window: each kind of line, and lines whose values lie past what the
// window holds.
#include "beamline/TuningTable.h"
#include "core/ExecLog.h"
#include "mainwindow/MainWindow.h"
#include "motion/ScanInfo.h"
#include "settings/Conditions.h"
#include "settings/DumpFiles.h"
#include "sfluo/SetUpSFluo.h"
#include "units/ASensor.h"
#include "support/TextFiles.h"
#include "support/WindowWorkDir.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QtTest>

#include <memory>

// Each data row writes a few dump lines to a file, restores them onto a new window and looks at
// one widget, found by its object name. A row holds the lines, that name and the expected value as
// text; restoreLines() picks the property to compare from the widget's type. A new case thus needs
// only a row, unless its widget is of a type not handled there.
class TestRestoreLines : public QObject, private DumpWindows
{
    Q_OBJECT

private slots:
    void init() { begin(); }
    void cleanup() { end(); }

    void restoreLines_data();
    void restoreLines();
};

// One line, and what it leaves.
void TestRestoreLines::restoreLines_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("expected");
    // Index 5 must not end up on button 4, which stays unchecked.
    QTest::newRow("ssd button out of range") << QStringList {key("Selected Use SSD") + "5 1"}
                                             << "UseSFluo4" << "0";
    QTest::newRow("ssd button 2") << QStringList {key("Selected Use SSD") + "2 1"} << "UseSFluo2" << "1";
    QTest::newRow("text keeps its blanks") << QStringList {key("XAFS File Name") + " a  b "} << "EditDFName"
                                           << " a  b ";
    // The first word is the index and the last the unit, and what lies between is the position.
    // Index 3 goes to GoPos4, as the widget names count from 1.
    QTest::newRow("indexed text keeps its blanks")
        << QStringList {key("Selected Go Monochro Position") + "3 a b 1"} << "GoPos4" << "a b";
    // The two blanks enclose an empty position. Were they merged, the unit 2 would be read as the
    // position.
    QTest::newRow("go-to with an empty position")
        << QStringList {key("Selected Go Monochro Position") + "1  2"} << "GoUnit2" << "2";
    QTest::newRow("go-to position") << QStringList {key("Selected Go Monochro Position") + "2 7.25 1"}
                                    << "GoPos3" << "7.25";
    // Both lines have the same label, so only their order tells them apart: the first fills
    // QIntervalCycleFSec, the second QIntervalCycleBSec.
    QTest::newRow("two cycle lines")
        << QStringList {key("Interval Time for a F-Cycle of QXAFS") + " 3 ",
                        key("Interval Time for a F-Cycle of QXAFS") + "4"}
        << "QIntervalCycleBSec" << "4";
    QTest::newRow("first cycle line")
        << QStringList {key("Interval Time for a F-Cycle of QXAFS") + "3",
                        key("Interval Time for a F-Cycle of QXAFS") + "4"}
        << "QIntervalCycleFSec" << "3";
    // The number does not fit in a 32-bit int.
    QTest::newRow("huge block count") << QStringList {key("Selected Number of Blocks") + "99999999999"}
                                      << "SelBLKs" << "1";
    // The word "unchanged" is not compared: for a tab widget the test takes the index read before
    // the restore.
    QTest::newRow("huge tab") << QStringList {key("Selected Current Main Tab") + "2147483647"} << "MainTab"
                              << "unchanged";
    // The first line sets a known 1, so the 99 shows as ignored if the 1 is still there.
    QTest::newRow("combo index past the items")
        << QStringList {key("Selected Go Monochro Unit for All") + "1", key("Selected Go Monochro Unit for All") + "99"}
        << "GoUnit0" << "1";
    QTest::newRow("go-to unit past the items")
        << QStringList {key("Selected Go Monochro Position") + "0 7 1", key("Selected Go Monochro Position") + "0 7 -5"}
        << "GoUnit1" << "1";
    // The third line is an index into the two items before it: 1 selects "c".
    QTest::newRow("end points rebuilt")
        << QStringList {key("End Point of XAFS Measurement : Selection") + "a b",
                        key("End Point of XAFS Measurement : Selection") + "c",
                        key("End Point of XAFS Measurement") + "1"}
        << "XafsEndPointCB" << "c";
}

void TestRestoreLines::restoreLines()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, object);
    QFETCH(QString, expected);
    auto mw = newWindow();
    writeLines("l.vmrd", QStringList {"# 2027/01/02 00:00:00"} + lines);
    // Read before the restore, as the reference for the "huge tab" row.
    const int tab = mw->MainTab->currentIndex();
    mw->FullRestore0("l.vmrd");
    QObject *o = mw->findChild<QObject *>(object);
    QVERIFY(o);
    if (auto *b = qobject_cast<QAbstractButton *>(o))
        QCOMPARE(b->isChecked() ? QString("1") : QString("0"), expected);
    else if (auto *e = qobject_cast<QLineEdit *>(o))
        QCOMPARE(e->text(), expected);
    else if (auto *s = qobject_cast<QSpinBox *>(o))
        QCOMPARE(QString::number(s->value()), expected);
    else if (auto *t = qobject_cast<QTabWidget *>(o))
        QCOMPARE(t->currentIndex(), tab);
    else if (auto *c = qobject_cast<QComboBox *>(o)) {
        // The count of 2 shows that the dumped items replace those the window had, not add to
        // them.
        if (object == "XafsEndPointCB") {
            QCOMPARE(c->count(), 2);
            QCOMPARE(c->itemText(0), QString("a b"));
            QCOMPARE(c->currentText(), expected);
        } else {
            QCOMPARE(QString::number(c->currentIndex()), expected);
        }
    } else
        QFAIL("unknown widget");
}

QTEST_MAIN(TestRestoreLines)
#include "tst_restorelines.moc"
