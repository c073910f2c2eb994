// The periodic table window: tool tips, picks, check states, colours.
#include "beamline/PeriodicTable.h"
#include "core/Victoreen.h"
#include "deffile/DefRecords.h"

#include <QGridLayout>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

namespace {

// Reads an extra line-energy file into tool tips cleared beforehand.
class LinesTable : public PeriodicTable
{
public:
    explicit LinesTable(const QString &file)
        : PeriodicTable(VictoreenTable)
    {
        // Wiping has to happen between base construction and addEmissionLines. The base
        // constructor has already written tips, and addEmissionLines appends to what it finds, so
        // built-in lines would otherwise mix with those of the test file.
        for (QPushButton *b : buttons())
            b->setToolTip(QString());
        addEmissionLines(file);
    }
    // The list counts from 0 while the object names count from 1, so element 26 is at bs[25]. A
    // name that is not found leaves a null entry rather than shifting the later ones.
    QList<QPushButton *> buttons() const
    {
        QList<QPushButton *> bs;
        // The atom number is padded with zeros to three digits to match the object names: 7 gives
        // "PB007", 112 gives "PB112".
        for (int z = 1; z <= 112; z++)
            bs << findChild<QPushButton *>(QString("PB%1").arg(z, 3, 10, QChar('0')));
        return bs;
    }
};

// Takes the atom number, not the index used by setAtomColor or isAtomChecked. The tests
// dereference the result without a null check, so z has to stay within 1 to 112.
QPushButton *button(const PeriodicTable &pt, int z)
{
    return pt.findChild<QPushButton *>(QString("PB%1").arg(z, 3, 10, QChar('0')));
}

// Every signal of the window, in emission order.
QStringList *record(PeriodicTable &pt)
{
    // The log lives on the heap and belongs to the window, not to the caller. Tests must not
    // delete it, nor read it after pt is gone.
    auto *log = new QStringList;
    // AtomSelected carries the atom number, counted from 1, whereas AtomToggled below carries an
    // index counted from 0. A click on Fe therefore logs "S26" and "T0,25".
    QObject::connect(&pt, &PeriodicTable::AtomSelected, &pt,
                     [log](int i) { *log << QString("S%1").arg(i); });
    // The state is written as 1 or 0 in front of the index, so "T1,0" means that the first atom
    // was checked.
    QObject::connect(&pt, &PeriodicTable::AtomToggled, &pt,
                     [log](bool f, int i) { *log << QString("T%1,%2").arg(int(f)).arg(i); });
    // The number is the last picked atom, or -1 if nothing was picked before the close.
    QObject::connect(&pt, &PeriodicTable::PTClosing, &pt,
                     [log](int i) { *log << QString("C%1").arg(i); });
    // QObject emits destroyed from its own destructor, after the destructor of PeriodicTable has
    // run, so the log is still valid for the other lambdas up to that point.
    QObject::connect(&pt, &QObject::destroyed, [log] { delete log; });
    return log;
}

} // namespace

// Qt Test runs the private slots in the order declared here, with initTestCase first. A slot
// ending in _data is not a test itself but fills the rows for the slot of the same name. The tests
// build their own windows, but they share the global Victoreen table.
class TestPeriodicTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void formLayout();
    void toolTips_data();
    void toolTips();
    void toolTipsWithoutAbsorptionTable();
    void lineEnergyFileRows();
    void lineEnergyFileMissing();
    void pickInMainWindowTable();
    void pickModes_data();
    void pickModes();
    void closeButton();
    void detectorTable();
    void setAtomChecked_data();
    void setAtomChecked();
    void setAGroup_data();
    void setAGroup();
    void findAtom_data();
    void findAtom();
    void enableAndColour();
    void japaneseTexts();
};

// Fills the global table once for the whole run. If the check fails here, Qt Test skips the
// remaining tests, which would otherwise report misleading tool tip errors; their expected texts
// reach up to atom 92.
void TestPeriodicTable::initTestCase()
{
    LoadVictoreen();
    QVERIFY(VictoreenCount > 92);
}

void TestPeriodicTable::formLayout()
{
    PeriodicTable pt(VictoreenTable);
    QVERIFY(!pt.isVisible());
    // isVisibleTo asks whether the buttons would appear once pt is shown. Plain isVisible would be
    // false here in any case, because the window itself is still hidden.
    QVERIFY(!pt.AllNoneBs->isVisibleTo(&pt));
    QCOMPARE(pt.windowTitle(), QString("Periodic Table"));
    // Rows and columns count from 0. With fBlock set they refer to gridLayout_2, whose rows start
    // at 0 again, so atom 89 is at row 1 there and not at row 6.
    struct Cell { int z; int row; int col; bool fBlock; };
    const Cell cells[] = {{1, 0, 0, false},   {2, 0, 17, false},  {5, 1, 12, false},
                          {18, 2, 17, false}, {19, 3, 0, false},  {54, 4, 17, false},
                          {56, 5, 1, false},  {72, 5, 3, false},  {86, 5, 17, false},
                          {104, 6, 3, false}, {112, 6, 11, false}, {57, 0, 1, true},
                          {71, 0, 15, true},  {89, 1, 1, true},   {103, 1, 15, true}};
    for (const Cell &c : cells) {
        QGridLayout *g = c.fBlock ? pt.gridLayout_2 : pt.gridLayout;
        // indexOf gives -1 for a widget held by another layout, so this also checks that the
        // button sits in the right one of the two grids. getItemPosition below needs a valid
        // index.
        const int at = g->indexOf(button(pt, c.z));
        QVERIFY2(at >= 0, qPrintable(QString::number(c.z)));
        int row, col, rs, cs;
        g->getItemPosition(at, &row, &col, &rs, &cs);
        // Packing column and row into one point, as x and y, lets a single failure message show
        // both.
        QCOMPARE(QPoint(col, row), QPoint(c.col, c.row));
    }
    QCOMPARE(button(pt, 26)->text(), QString("Fe"));
    QCOMPARE(button(pt, 112)->text(), QString("Cn"));
    // Styles are compared as literal text, so blanks and the closing semicolon count. Colours set
    // later through setAtomColor have no semicolon.
    QCOMPARE(button(pt, 30)->styleSheet(), QString("background-color: rgb(255, 255, 127);"));
    QCOMPARE(button(pt, 60)->styleSheet(), QString("background-color: rgb(255, 170, 255);"));
    QCOMPARE(button(pt, 93)->styleSheet(), QString());
    QVERIFY(!pt.pushButton_60->isEnabled());
    QVERIFY(!pt.pushButton_79->isEnabled());
}

// Expected tips are complete texts, so the order of the lines, their indents and the missing
// newline at the end are all fixed by these rows.
void TestPeriodicTable::toolTips_data()
{
    QTest::addColumn<int>("z");
    QTest::addColumn<QString>("tip");
    QTest::newRow("H: atom number only") << 1 << "Atom No. : 1";
    // Energies appear with the full digits of the double, not rounded to six, hence
    // 0.054299999999999994. A change of number format or of the arithmetic behind it shows up
    // here.
    QTest::newRow("Li: no edges, one line")
        << 3 << "Atom No. : 3\n   Ka2 : 0.054299999999999994 keV";
    QTest::newRow("Zn: edges and K lines")
        << 30
        << "Atom No. : 30\n K-edge : 9.6586 keV\n LI-edge : 1.1936 keV\n LII-edge : 1.0428 keV"
           "\n LIII-edge : 1.0197 keV\n   Ka2 : 8.6158 keV\n   Ka1 : 8.6389 keV\n   Kb : 9.572 keV";
    QTest::newRow("U: K and L lines")
        << 92
        << "Atom No. : 92\n K-edge : 115.009 keV\n LI-edge : 21.762 keV\n LII-edge : 20.946 keV"
           "\n LIII-edge : 17.158 keV\n   Ka2 : 94.665 keV\n   Ka1 : 98.439 keV"
           "\n   Kb : 111.3 keV\n   La2 : 13.438799999999999 keV\n   La1 : 13.614700000000001 keV"
           "\n   Lb1 : 17.22 keV\n   Lb2 : 16.4283 keV";
    // Beyond the tabulated atoms even the "Atom No." line is missing, so the tip is empty rather
    // than a bare heading.
    QTest::newRow("Np: no rows") << 93 << "";
    QTest::newRow("Cn: no rows") << 112 << "";
}

void TestPeriodicTable::toolTips()
{
    QFETCH(int, z);
    QFETCH(QString, tip);
    PeriodicTable pt(VictoreenTable);
    QCOMPARE(button(pt, z)->toolTip(), tip);
}

void TestPeriodicTable::toolTipsWithoutAbsorptionTable()
{
    const int count = VictoreenCount;
    // The window reads the count while it is being constructed. The old value goes back before the
    // first check, because a failing check returns from the function at once and would leave the
    // later tests with an empty table.
    VictoreenCount = 0;
    PeriodicTable pt(VictoreenTable);
    VictoreenCount = count;
    QCOMPARE(button(pt, 1)->toolTip(), QString());
    // Each entry starts with its own newline, so without the heading from the absorption table the
    // tip begins with one.
    QVERIFY(button(pt, 26)->toolTip().startsWith("\n   Ka2 : 6.3908000000000005 keV\n"));
}

void TestPeriodicTable::lineEnergyFileRows()
{
    QTemporaryDir tmp;
    QFile f(tmp.filePath("lines.txt"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The second field is the atom number. The Xx rows fail on it in four ways: not a number, not
    // whole, below 1 and above 112. Energies follow in the order of the header line, in eV, and
    // become keV in the tip. In the first Fe row 1000 gives Ka2 and 4000 gives La1; x, -5 and the
    // zeros are skipped, and 7000 is the eighth value, past the last line.
    f.write("#  Ka2 Ka1 Kb La2 La1 Lb1 Lb2 K LIII LII LI\n"
            "\n"
            "   \t \n"
            "Xx  abc 1000\n"
            "Xx  2.5 1000\n"
            "Xx  0   1000\n"
            "Xx  113 1000\n"
            "Cn  112 2000\n"
            "Fe  26  1000 x -5 0 4000 0 0 7000 0 0 0\n"
            "Fe  26  3000\n"
            "H\t1 1 2 3 4 5 6 7 8 9\n"
            "He 2\n");
    // Closing flushes the rows to disk before the window opens the file by its name.
    f.close();
    LinesTable pt(f.fileName());
    const QList<QPushButton *> bs = pt.buttons();
    // A second row for the same atom is appended, not merged, so Ka2 appears twice: 1 from the
    // first Fe row, then 3 from the second.
    QCOMPARE(bs[25]->toolTip(), QString("\n   Ka2 : 1 keV\n   La1 : 4 keV\n   Ka2 : 3 keV"));
    QCOMPARE(bs[111]->toolTip(), QString("\n   Ka2 : 2 keV"));
    // Fields past the seven lines are not lines.
    QCOMPARE(bs[0]->toolTip().count('\n'), 7);
    // The tab after H separates like a blank. The seventh energy, 7 eV, gives 0.007 keV for Lb2,
    // while 8 and 9 are dropped.
    QVERIFY(bs[0]->toolTip().endsWith("   Lb2 : 0.007 keV"));
    // A valid atom number without energies adds nothing.
    QCOMPARE(bs[1]->toolTip(), QString());
    // Index 25 has lines, and 0, 1 and 111 are checked above. The rest must be empty, which shows
    // that no rejected row ended up on some other button.
    for (int i = 2; i < 111; i++) {
        if (i != 25)
            QVERIFY2(bs[i]->toolTip().isEmpty(), qPrintable(QString::number(i)));
    }
}

void TestPeriodicTable::lineEnergyFileMissing()
{
    QTemporaryDir tmp;
    // Has to be announced before the window is built, since the message comes during construction.
    // The test also fails if the message does not come.
    QTest::ignoreMessage(QtDebugMsg, "Cannot open [xray-KLIII.txt]");
    LinesTable pt(tmp.filePath("none.txt"));
    QCOMPARE(pt.buttons()[25]->toolTip(), QString());
}

void TestPeriodicTable::pickInMainWindowTable()
{
    PeriodicTable pt(VictoreenTable);
    // Mode 2 keeps the window open after a pick, so it can still be checked afterwards.
    pt.pickMode = 2;
    pt.closeMode = 0;
    QStringList *log = record(pt);
    pt.show();
    QTest::mouseClick(button(pt, 26), Qt::LeftButton);
    // A click reports the selection first and the toggle second; setAtomChecked does it the other
    // way round. The buttons are not checkable here, so the toggle state is 0.
    QCOMPARE(*log, QStringList({"S26", "T0,25"}));
    QVERIFY(pt.isVisible());
    // Not checkable: All and None do nothing.
    pt.setAll();
    pt.setNone();
    QCOMPARE(log->size(), 2);
    QVERIFY(!pt.isAtomChecked(25));
}

// A closed and a hidden window both report isVisible as false, so modes 0 and 1 expect the same
// result.
void TestPeriodicTable::pickModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("visible");
    QTest::newRow("0 closes") << 0 << false;
    QTest::newRow("1 hides") << 1 << false;
    QTest::newRow("2 stays") << 2 << true;
}

void TestPeriodicTable::pickModes()
{
    QFETCH(int, mode);
    QFETCH(bool, visible);
    PeriodicTable pt(VictoreenTable);
    pt.pickMode = mode;
    pt.show();
    QTest::mouseClick(button(pt, 1), Qt::LeftButton);
    QCOMPARE(pt.isVisible(), visible);
}

void TestPeriodicTable::closeButton()
{
    PeriodicTable pt(VictoreenTable);
    pt.pickMode = 2;
    pt.closeMode = 0;
    QStringList *log = record(pt);
    pt.show();
    QTest::mouseClick(pt.Close, Qt::LeftButton);
    // Nothing has been picked yet, hence -1.
    QCOMPARE(*log, QStringList({"C-1"}));
    QVERIFY(!pt.isVisible());

    // Shown again it keeps its state; the last pick goes with the close.
    pt.show();
    QTest::mouseClick(button(pt, 79), Qt::LeftButton);
    // Drops the entries of the pick on atom 79, leaving just what the close emits.
    log->clear();
    pt.closeMode = 1;
    QTest::mouseClick(pt.Close, Qt::LeftButton);
    QCOMPARE(*log, QStringList({"C79"}));
    QVERIFY(!pt.isVisible());
}

void TestPeriodicTable::detectorTable()
{
    PeriodicTable pt(VictoreenTable);
    pt.pickMode = 2;
    pt.closeMode = 0;
    pt.setCheckable(true);
    pt.ShowAllNoneBs(true);
    // setAtomColor counts from 0, so the loop covers atoms 1 to 112.
    for (int i = 0; i < 112; i++)
        pt.setAtomColor(i, "#ccccaa");
    QStringList *log = record(pt);
    pt.show();
    QVERIFY(pt.AllNoneBs->isVisible());
    QVERIFY(log->isEmpty()); // making buttons checkable emits nothing

    QTest::mouseClick(pt.SetAll, Qt::LeftButton);
    // 112 atoms with two signals each, a toggle followed by a selection, make 224 entries.
    QCOMPARE(log->size(), 224);
    QCOMPARE(log->mid(0, 4), QStringList({"T1,0", "S1", "T1,1", "S2"}));
    QCOMPARE(log->last(), QString("S112"));
    QCOMPARE(pt.checkedAtoms().size(), 112);
    QCOMPARE(pt.checkedAtoms().at(25), QString("Fe"));

    log->clear();
    QTest::mouseClick(button(pt, 26), Qt::LeftButton);
    // Fe was checked by the step above, so this click unchecks it, yet AtomSelected is still
    // emitted. Unchecking through setAtomChecked emits the toggle alone.
    QCOMPARE(*log, QStringList({"S26", "T0,25"}));
    QVERIFY(!pt.isAtomChecked(25));
    QVERIFY(pt.isAtomChecked(24));
    QVERIFY(!pt.checkedAtoms().contains("Fe"));
    // Unchecking leaves the colour given by setAtomColor in place.
    QCOMPARE(button(pt, 26)->styleSheet(), QString("background-color: #ccccaa"));

    log->clear();
    QTest::mouseClick(pt.SetNone, Qt::LeftButton);
    // Fe was already off after the click, but it is reported again: setNone emits a toggle for all
    // 112 atoms, not just for those that change.
    QCOMPARE(log->size(), 112);
    QCOMPARE(log->first(), QString("T0,0"));
    // Selection entries are the ones that contain an S, so its absence proves that clearing
    // selects nothing.
    QVERIFY(!log->join(' ').contains('S'));
    QVERIFY(pt.checkedAtoms().isEmpty());
}

void TestPeriodicTable::setAtomChecked_data()
{
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QStringList>("signalsSeen");
    QTest::addColumn<bool>("checked");
    // A new window has nothing checked, so this row also shows that the toggle is emitted when the
    // state stays the same.
    QTest::newRow("uncheck") << true << 25 << false << QStringList({"T0,25"}) << false;
    QTest::newRow("check") << true << 25 << true << QStringList({"T1,25", "S26"}) << true;
    QTest::newRow("last") << true << 111 << true << QStringList({"T1,111", "S112"}) << true;
    // -1 and 112 are the nearest indexes outside 0 to 111. They must be ignored without a signal,
    // and isAtomChecked is asked with the same values and has to answer false.
    QTest::newRow("below range") << true << -1 << true << QStringList() << false;
    QTest::newRow("above range") << true << 112 << true << QStringList() << false;
    QTest::newRow("not checkable") << false << 25 << true << QStringList() << false;
}

void TestPeriodicTable::setAtomChecked()
{
    QFETCH(bool, checkable);
    QFETCH(int, index);
    QFETCH(bool, on);
    QFETCH(QStringList, signalsSeen);
    QFETCH(bool, checked);
    PeriodicTable pt(VictoreenTable);
    pt.setCheckable(checkable);
    QStringList *log = record(pt);
    pt.setAtomChecked(index, on);
    QCOMPARE(*log, signalsSeen);
    QCOMPARE(pt.isAtomChecked(index), checked);
}

void TestPeriodicTable::setAGroup_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<int>("from"); // atom numbers coloured, -1 for none
    QTest::addColumn<int>("to");
    QTest::newRow("V to Mo") << "V" << "Mo" << 23 << 42;
    QTest::newRow("blanks around") << " V " << "Mo  " << 23 << 42;
    QTest::newRow("one element") << "Fe" << "Fe" << 26 << 26;
    // The ends are treated differently: an unknown first symbol colours nothing, while an unknown
    // last one lets the group run on to atom 112.
    QTest::newRow("unknown first") << "Xx" << "Mo" << -1 << -1;
    QTest::newRow("unknown last") << "Rn" << "Xx" << 86 << 112;
    QTest::newRow("last before first") << "Mo" << "V" << -1 << -1;
    QTest::newRow("case matters") << "fe" << "Fe" << -1 << -1;
}

void TestPeriodicTable::setAGroup()
{
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(int, from);
    QFETCH(int, to);
    PeriodicTable pt(VictoreenTable);
    // A marker style on the buttons makes untouched ones recognizable, whatever colour the form
    // gave them.
    for (int z = 1; z <= 112; z++)
        button(pt, z)->setStyleSheet("none");
    AtomGroup g;
    g.first = first;
    g.last = last;
    g.color = "rgb(255,170,255)";
    pt.setAGroup(&g);
    for (int z = 1; z <= 112; z++) {
        const bool in = (from > 0 && z >= from && z <= to);
        QCOMPARE(button(pt, z)->styleSheet(),
                 in ? QString("background-color: rgb(255,170,255)") : QString("none"));
    }
    // A null group must be accepted. Nothing is compared afterwards; returning normally is the
    // whole check.
    pt.setAGroup(nullptr);
}

// The result counts from 0, with -1 for no match. Blanks around the symbol are dropped, but the
// case must agree.
void TestPeriodicTable::findAtom_data()
{
    QTest::addColumn<QString>("sym");
    QTest::addColumn<int>("index");
    QTest::newRow("H") << "H" << 0;
    QTest::newRow("Fe with blanks") << " Fe " << 25;
    QTest::newRow("Cn") << "Cn" << 111;
    QTest::newRow("lower case") << "fe" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("marker") << "*1" << -1;
}

void TestPeriodicTable::findAtom()
{
    QFETCH(QString, sym);
    QFETCH(int, index);
    PeriodicTable pt(VictoreenTable);
    QCOMPARE(pt.findAtom(sym), index);
}

void TestPeriodicTable::enableAndColour()
{
    PeriodicTable pt(VictoreenTable);
    // Atom numbers, with both ends included: 23, 24 and 25 are disabled, while 22 and 26 stay
    // enabled.
    pt.setAtomsEnabled(23, 25, 0);
    for (int z = 22; z <= 26; z++)
        QCOMPARE(button(pt, z)->isEnabled(), z < 23 || z > 25);
    pt.setAtomsEnabled(25, 23, 1); // from > to: nothing
    QVERIFY(!button(pt, 24)->isEnabled());
    pt.setAtomEnabled(24, 1);
    QVERIFY(button(pt, 24)->isEnabled());
    // Both ranges lie wholly outside 1 to 112, one on either side, and must leave the buttons
    // alone.
    pt.setAtomsEnabled(-3, 0, 0);
    pt.setAtomsEnabled(113, 200, 0);
    QVERIFY(button(pt, 1)->isEnabled());

    pt.setAtomColor(-1, "red");
    pt.setAtomColor(112, "red");
    // Index 0 is atom 1. An empty colour is not skipped but written into the style as it is.
    pt.setAtomColor(0, "");
    QCOMPARE(button(pt, 1)->styleSheet(), QString("background-color: "));
}

void TestPeriodicTable::japaneseTexts()
{
    QTranslator ja;
    QVERIFY(ja.load(":/VelmarMsg_ja_JP.qm"));
    // The window takes its texts while it is constructed, so the translator is needed just around
    // that step. Removing it before the first check keeps the later code in the source language
    // even if a check fails.
    QCoreApplication::installTranslator(&ja);
    PeriodicTable pt(VictoreenTable);
    QCoreApplication::removeTranslator(&ja);
    QCOMPARE(pt.windowTitle(), QString("周期表"));
    QCOMPARE(pt.SetAll->text(), QString("全選択"));
    QCOMPARE(pt.SetNone->text(), QString("全解除"));
    QCOMPARE(pt.Close->text(), QString("閉じる"));
    QCOMPARE(button(pt, 1)->toolTip(), QString("原子番号: 1"));
    // The heading is translated, but the edge names stay as they are.
    QVERIFY(button(pt, 26)->toolTip().contains("\n K-edge : 7.112 keV\n"));
}

// Supplies a main function with a QApplication, which widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestPeriodicTable)
#include "tst_periodictable.moc"
