/*
 * Checks how PathNames.h adds, replaces and tags file suffixes, joins path parts and converts
 * slashes. These are comparisons of text: the files named in the rows are not created. Two tests
 * take their cases from tables filled by their _data partners, and the others list their cases in
 * place. Results that become absolute are compared with the current directory, which has to stay
 * the same between building the expected value and the call.
 */
#include "core/PathNames.h"

#include <QDir>
#include <QtTest>

class TestPathNames : public QObject
{
    Q_OBJECT

private slots:
    void addExtIfNeeded_data();
    void addExtIfNeeded();
    void changeExt_data();
    void changeExt();
    void setSuffixAndTag();
    void joinAndSlashes();
};

void TestPathNames::addExtIfNeeded_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QString>("result");
    QTest::newRow("has it, relative") << "data/a.dat"
                                      << "dat"
                                      << "data/a.dat";
    QTest::newRow("has it, absolute") << "/x/a.dat"
                                      << "dat"
                                      << "/x/a.dat";
    // Suffixes are compared with case, so dat does not count as DAT and the new one is appended.
    QTest::newRow("case differs") << "a.dat"
                                  << "DAT"
                                  << "a.dat.DAT";
    QTest::newRow("other suffix stays") << "a.txt"
                                        << "dat"
                                        << "a.txt.dat";
    QTest::newRow("no suffix") << "run1"
                               << "dat"
                               << "run1.dat";
    // The suffix asked for equals the one of the folder d.x, which shows that only the file name
    // part is searched for it.
    QTest::newRow("dot in the directory only") << "d.x/run1"
                                               << "x"
                                               << "d.x/run1.x";
    QTest::newRow("two suffixes") << "a.b.dat"
                                  << "dat"
                                  << "a.b.dat";
}

void TestPathNames::addExtIfNeeded()
{
    QFETCH(QString, name);
    QFETCH(QString, ext);
    QFETCH(QString, result);
    QCOMPARE(AddExtIfNeeded(name, ext), result);
}

void TestPathNames::changeExt_data()
{
    // Needed for the row where a relative name comes back absolute.
    const QString cwd = QDir::currentPath();
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QString>("result");
    QTest::newRow("matches, relative") << "sub/a.dat"
                                       << "dat"
                                       << "sub/a.dat";
    QTest::newRow("matches, absolute") << "/x/a.dat"
                                       << "dat"
                                       << "/x/a.dat";
    // Only the last suffix is replaced; the .b before it belongs to the name.
    QTest::newRow("other, absolute") << "/x/a.b.txt"
                                     << "dat"
                                     << "/x/a.b.dat";
    // A relative name whose suffix changes comes back absolute, while one that already matches is
    // returned as it was given.
    QTest::newRow("other, relative") << "sub/a.txt"
                                     << "dat" << cwd + "/sub/a.dat";
    QTest::newRow("none") << "/x/run"
                          << "prm"
                          << "/x/run.prm";
}

void TestPathNames::changeExt()
{
    QFETCH(QString, name);
    QFETCH(QString, ext);
    QFETCH(QString, result);
    QCOMPARE(ChangeExt(name, ext), result);
}

void TestPathNames::setSuffixAndTag()
{
    // With true an existing suffix is kept, with false it is replaced. A name without a suffix
    // gets the new one even with true.
    QCOMPARE(SetSuffix("/x/a.txt", "dat", true), QString("/x/a.txt"));
    QCOMPARE(SetSuffix("/x/a.txt", "dat", false), QString("/x/a.dat"));
    QCOMPARE(SetSuffix("/x/a", "dat", true), QString("/x/a.dat"));
    QCOMPARE(SetSuffix("rel/a", "dat", true), QDir::currentPath() + "/rel/a.dat");
    // The tag goes in front of the last suffix, after a.b.
    QCOMPARE(AddNameTag("/x/a.b.dat", "dtc"), QString("/x/a.b-dtc.dat"));
}

void TestPathNames::joinAndSlashes()
{
    // Slashes on both sides of the joint shrink to a single one.
    QCOMPARE(JoinPath("/data//", "//run.dat"), QString("/data/run.dat"));
    QCOMPARE(JoinPath("data", "run.dat"), QString("data/run.dat"));
    // The root folder must keep its only slash, or the result would turn into a relative path.
    QCOMPARE(JoinPath("/", "run.dat"), QString("/run.dat"));
    QCOMPARE(ToSlash("C:\\data\\run.dat"), QString("C:/data/run.dat"));
    QCOMPARE(ToBackslash("C:/data/run.dat"), QString("C:\\data\\run.dat"));
}

QTEST_APPLESS_MAIN(TestPathNames)
#include "tst_pathnames.moc"
