// Names under a root folder: climbing out by "..", by backslashes or by a
// link is refused, a link that stays inside is not; a sibling folder
// whose name begins like the root's is outside; a root not made yet.
#include "core/PathUnderRoot.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// All tests read one folder tree, which initTestCase() builds once before the first of them. They
// only ask about paths and change nothing in the tree, so they can run in any order.
class TestPathUnderRoot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void names_data();
    void names();
    void paths_data();
    void paths();
    void rootOfTheSetting();

private:
    // Owns the tree on disk and removes it when the test object is destroyed.
    QTemporaryDir top;
    // Canonical path of the root inside top, set by initTestCase().
    QString root;
};

// top/root with links: "out" to top/elsewhere, "in" to top/root/sub,
// "gone" to nothing.
void TestPathUnderRoot::initTestCase()
{
    QVERIFY(top.isValid());
    // The temporary folder may itself lie behind a link. Resolving it first keeps such a link from
    // mixing with the ones made below on purpose.
    root = QDir(top.path()).canonicalPath() + "/root";
    QVERIFY(QDir().mkpath(root + "/sub"));
    QVERIFY(QDir().mkpath(top.path() + "/elsewhere"));
    // This path starts with the same characters as the root, so comparing prefixes without a
    // separator would take it for inside.
    QVERIFY(QDir().mkpath(top.path() + "/root2"));
    QVERIFY(QFile::link(top.path() + "/elsewhere", root + "/out"));
    QVERIFY(QFile::link(root + "/sub", root + "/in"));
    // The target is never created, so this link stays dangling.
    QVERIFY(QFile::link(top.path() + "/nothing", root + "/gone"));
}

void TestPathUnderRoot::names_data()
{
    QTest::addColumn<QString>("name");
    // The enum value travels as int, which the test table can store without registering a type.
    QTest::addColumn<int>("problem");
    QTest::addColumn<QString>("path"); // relative to the root when inside
    QTest::newRow("plain") << "a.dat" << int(PathUnderRoot::Inside) << "a.dat";
    QTest::newRow("sub-folder by a backslash") << "cu\\s1" << int(PathUnderRoot::Inside) << "cu/s1";
    QTest::newRow("down and up again") << "a/../b" << int(PathUnderRoot::Inside) << "b";
    // The expected path is the root plus an empty name; cleanPath() in names() takes off the slash
    // left at the end.
    QTest::newRow("the root itself") << "." << int(PathUnderRoot::Inside) << "";
    QTest::newRow("above") << "../up" << int(PathUnderRoot::Outside) << "";
    QTest::newRow("into a sibling named like the root")
        << "../root2/a" << int(PathUnderRoot::Outside) << "";
    // Read with backslashes as separators this is a/../../up, which ends one level above the root.
    QTest::newRow("climbing by backslashes") << "a\\..\\..\\up" << int(PathUnderRoot::Outside) << "";
    QTest::newRow("absolute") << "/tmp/abs" << int(PathUnderRoot::Absolute) << "";
    QTest::newRow("through a link out") << "out/x" << int(PathUnderRoot::Outside) << "";
    // The path handed back still goes by the link name, in/x and not sub/x.
    QTest::newRow("through a link that stays inside")
        << "in/x" << int(PathUnderRoot::Inside) << "in/x";
    QTest::newRow("through a link to nothing") << "gone/x" << int(PathUnderRoot::Outside) << "";
    QTest::newRow("control character") << "a\nb" << int(PathUnderRoot::ControlCharacter) << "";
    // A part may have 255 characters; this row is one above that bound and the next one exactly on
    // it.
    QTest::newRow("a part too long") << QString(256, 'n') << int(PathUnderRoot::PartTooLong) << "";
    QTest::newRow("a part as long as may be")
        << QString(255, 'n') << int(PathUnderRoot::Inside) << QString(255, 'n');
}

void TestPathUnderRoot::names()
{
    QFETCH(QString, name);
    QFETCH(int, problem);
    QFETCH(QString, path);
    // Starting from a text that no row expects shows that check() sets the path on refusal too, to
    // an empty one.
    QString got = "unset";
    QCOMPARE(int(PathUnderRoot::check(root, name, &got)), problem);
    QCOMPARE(got, problem == PathUnderRoot::Inside ? QDir::cleanPath(root + "/" + path) : QString());
}

void TestPathUnderRoot::paths_data()
{
    QTest::addColumn<QString>("rootName"); // under top
    QTest::addColumn<QString>("path");     // under top
    QTest::addColumn<bool>("inside");
    QTest::newRow("a file in the root") << "root" << "root/a.dat" << true;
    QTest::newRow("a file not made yet in a new folder") << "root" << "root/new/a.dat" << true;
    QTest::newRow("the root") << "root" << "root" << true;
    QTest::newRow("a sibling named like the root") << "root" << "root2/a.dat" << false;
    QTest::newRow("the folder above") << "root" << "a.dat" << false;
    QTest::newRow("by dots") << "root" << "root/../a.dat" << false;
    QTest::newRow("through a link out") << "root" << "root/out/a.dat" << false;
    QTest::newRow("through a link inside") << "root" << "root/in/a.dat" << true;
    // The folder later is never created, so the answer has to come without a root on disk.
    QTest::newRow("a root not made yet") << "later" << "later/a.dat" << true;
    QTest::newRow("beside a root not made yet") << "later" << "root/a.dat" << false;
}

void TestPathUnderRoot::paths()
{
    QFETCH(QString, rootName);
    QFETCH(QString, path);
    QFETCH(bool, inside);
    // Both arguments start from the same resolved folder, so only the part below top decides the
    // result.
    const QString t = QDir(top.path()).canonicalPath();
    QCOMPARE(PathUnderRoot::contains(t + "/" + rootName, t + "/" + path), inside);
}

// Relative settings are the working folder's; none is the working folder.
void TestPathUnderRoot::rootOfTheSetting()
{
    const QString cwd = QDir::currentPath();
    QCOMPARE(PathUnderRoot::root(QString()), QDir::cleanPath(cwd));
    // The dots are worked out as text: x is entered and left again, which leaves data.
    QCOMPARE(PathUnderRoot::root("data/./x/.."), QDir::cleanPath(cwd + "/data"));
    QCOMPARE(PathUnderRoot::root("/abs/root/"), QString("/abs/root"));
}

QTEST_MAIN(TestPathUnderRoot)
#include "tst_pathunderroot.moc"
