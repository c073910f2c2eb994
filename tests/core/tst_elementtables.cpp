/*
 * Checks the edge and line name tables and the searches that turn a name into its index. The
 * searches match exactly, including case and blanks, and report a miss with NoAtom, NoEdge or
 * NoLine. Since the index is the result, the order of the tables matters as much as their content.
 * No application object is needed.
 */
#include "core/ElementTables.h"

#include <QtTest>

class TestElementTables : public QObject
{
    Q_OBJECT

private slots:
    void names();
    void findAtomNo_data();
    void findAtomNo();
    void findEdgeNo_data();
    void findEdgeNo();
    void findLineNo_data();
    void findLineNo();
};

void TestElementTables::names()
{
    // Copying the whole range compares number, order and spelling in one step.
    QCOMPARE(QStringList(EdgeNames, EdgeNames + EdgeNameCount),
             QStringList({"K", "LI", "LII", "LIII"}));
    QCOMPARE(QStringList(LineNames, LineNames + LineNameCount),
             QStringList({"Ka2", "Ka1", "Kb", "La2", "La1", "Lb1", "Lb2", ""}));
}

void TestElementTables::findAtomNo_data()
{
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<int>("Z");
    QTest::newRow("Fe") << "Fe" << 26;
    QTest::newRow("H") << "H" << 1;
    QTest::newRow("Mt") << "Mt" << 109;
    QTest::newRow("Md") << "Md" << 101;
    QTest::newRow("D") << "D" << 110;
    // A single blank is the symbol of row 0 and is found there, while the empty string further
    // down is a miss.
    QTest::newRow("blank") << " " << 0;
    QTest::newRow("lower case") << "fe" << NoAtom;
    QTest::newRow("upper case") << "FE" << NoAtom;
    // The name is not trimmed before the search.
    QTest::newRow("padded") << "Fe " << NoAtom;
    QTest::newRow("empty") << "" << NoAtom;
    QTest::newRow("no element") << "Xx" << NoAtom;
}

void TestElementTables::findAtomNo()
{
    QFETCH(QString, symbol);
    QFETCH(int, Z);
    QCOMPARE(FindAtomNo(symbol), Z);
}

void TestElementTables::findEdgeNo_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::newRow("K") << "K" << 0;
    QTest::newRow("LI") << "LI" << 1;
    QTest::newRow("LII") << "LII" << 2;
    QTest::newRow("LIII") << "LIII" << 3;
    QTest::newRow("lower case") << "k" << NoEdge;
    QTest::newRow("M1") << "M1" << NoEdge;
    // No edge has an empty name. The line table has one, so the same search there finds index 7.
    QTest::newRow("empty") << "" << NoEdge;
}

void TestElementTables::findEdgeNo()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    QCOMPARE(FindEdgeNo(name), index);
}

void TestElementTables::findLineNo_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::newRow("Ka2") << "Ka2" << 0;
    QTest::newRow("Kb") << "Kb" << 2;
    QTest::newRow("Lb2") << "Lb2" << 6;
    QTest::newRow("empty") << "" << 7;
    // Differs from "Kb" at index 2 by case only and is not found.
    QTest::newRow("KB") << "KB" << NoLine;
    QTest::newRow("Lg1") << "Lg1" << NoLine;
}

void TestElementTables::findLineNo()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    QCOMPARE(FindLineNo(name), index);
}

QTEST_APPLESS_MAIN(TestElementTables)
#include "tst_elementtables.moc"
