// The sequence-script language without devices: lines into tokens, "$"
// references, and the statements on variables, labels and jumps run as
// the engine runs them, one per step, to their end.
#include "beamline/SeqScript.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// Each test slot with a _data twin runs once per row of that twin, and the row name shows up in a
// failure. No state passes between rows: every test builds its own SeqScript or calls static
// functions.
class TestSeqScript : public QObject
{
    Q_OBJECT

private slots:
    void lexLine_data();
    void lexLine();
    void substitute_data();
    void substitute();
    void statements_data();
    void statements();
    void fileLine_data();
    void fileLine();
    void fileNames_data();
    void fileNames();
    void unopenableFileKeepsLines();
};

void TestSeqScript::lexLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("tokens");
    QTest::newRow("blanks and tabs")
        << "  FILE\tAPPEND   a.dat  x " << QStringList {"FILE", "APPEND", "a.dat", "x"};
    QTest::newRow("comment line") << "# all of it" << QStringList {};
    QTest::newRow("blank line") << " \t " << QStringList {};
    QTest::newRow("comment after tokens") << "INC I # count" << QStringList {"INC", "I"};
    // A blank inside quotes is held as "~", so a token never contains a blank, and a "#" inside
    // quotes does not start a comment. fileLine() turns the "~" back into a blank.
    QTest::newRow("quoted blanks and a quoted #")
        << "FILE APPEND f \"# a  b\" @DATE"
        << QStringList {"FILE", "APPEND", "f", "#~a~~b", "@DATE"};
    QTest::newRow("quotes inside a token") << "$X ab\"c d\"e" << QStringList {"$X", "abc~de"};
    QTest::newRow("unclosed quote runs to the end")
        << "SHOW \"a # b" << QStringList {"SHOW", "a~#~b"};
}

void TestSeqScript::lexLine()
{
    QFETCH(QString, line);
    QFETCH(QStringList, tokens);
    QCOMPARE(SeqScript::lexLine(line), tokens);
}

void TestSeqScript::substitute_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<bool>("first");
    QTest::addColumn<QString>("result");
    QTest::newRow("plain text") << "abc" << false << "abc";
    QTest::newRow("a variable") << "$I" << false << "3";
    QTest::newRow("text in front stays") << "x-$I" << false << "x-3";
    // A name runs to the end of the token, so this looks up "I.dat", which is undefined, and not
    // "I" followed by ".dat". Scripts add such an ending with SADD.
    QTest::newRow("text behind is part of the name") << "$I.dat" << false << "";
    // The last "$" is resolved first: "$A:$I" becomes "$A:3", whose value is "three". In the same
    // way "$$P" becomes "$I" and then "3".
    QTest::newRow("an array element") << "$A:$I" << false << "three";
    QTest::newRow("two in a row: the name held by a variable") << "$$P" << false << "3";
    QTest::newRow("undefined is empty") << "$NONE" << false << "";
    QTest::newRow("a lone $") << "$" << false << "";
    // The first token of an assignment names its target, so the "$" in front must survive while
    // the index behind it is still filled in.
    QTest::newRow("first token keeps its $") << "$A:$I" << true << "$A:3";
    QTest::newRow("first token without a $ in front") << "X$I" << true << "X3";
    // "$I" gives "3", then "$3" is undefined and empty, and each "$" still left is a lone one. The
    // row shows that a long chain comes to an end.
    QTest::newRow("many $ end") << QString(5000, '$') + "I" << false << "";
}

void TestSeqScript::substitute()
{
    QFETCH(QString, token);
    QFETCH(bool, first);
    QFETCH(QString, result);
    SeqScript s;
    s.setValue("I", "3");
    s.setValue("A:3", "three");
    s.setValue("P", "I");
    QCOMPARE(s.substitute(token, first), result);
}

// A script run step by step as the engine does, with the variables it
// leaves and the number of steps until it ends (device lines are skipped).
void TestSeqScript::statements_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("expected"); // name=value
    QTest::addColumn<int>("steps");
    QTest::newRow("assignment, with and without a value") << "$A hello\n$B\n"
                                                          << QStringList {"A=hello", "B="} << 2;
    // L:3 lies past the last element. An undefined variable reads as empty, so the row shows that
    // no fourth value was stored.
    QTest::newRow("array") << "ARRAY L x y z\n"
                           << QStringList {"L:0=x", "L:1=y", "L:2=z", "L:3="} << 1;
    QTest::newRow("INC of undefined and non-numeric") << "INC U\n$N abc\nINC N\n"
                                                      << QStringList {"U=1", "N=1"} << 3;
    QTest::newRow("INC wraps") << "$N 2147483647\nINC N\n" << QStringList {"N=-2147483648"} << 2;
    // 2147483647 + 2 wraps round to -2147483647. Text that is no number adds 0, which still
    // defines Z as 0.
    QTest::newRow("ADD and its wrap") << "$N 5\nADD N -7\n$M 2147483647\nADD M 2\nADD Z x\n"
                                      << QStringList {"N=-2", "M=-2147483647", "Z=0"} << 5;
    QTest::newRow("ADD of a number beyond int") << "$N 1\nADD N 99999999999\n"
                                                << QStringList {"N=1"} << 2;
    QTest::newRow("SADD") << "$S ab\nSADD S cd\nSADD T x\n" << QStringList {"S=abcd", "T=x"} << 3;
    // The assignment and LABEL take 2 steps, 14 rounds of INC, IFNEQ and GOTO take 42, and the
    // last INC, IFNEQ and $D take 3: 47 in all. GOTO lands behind the label, so LABEL is not
    // counted again.
    QTest::newRow("loop until 15") << "$I 0\nLABEL Loop\nINC I\nIFNEQ $I 15\nGOTO Loop\n$D done\n"
                                   << QStringList {"I=15", "D=done"} << 47;
    // A line skipped by a failed IFEQ takes no step, hence 4 steps for 5 lines. "10" and "10.0"
    // differ because they are compared as text.
    QTest::newRow("IFEQ skips on a difference; texts compare exactly")
        << "$X 10\nIFEQ $X 10.0\n$A skipped\nIFEQ $X 10\n$B taken\n"
        << QStringList {"A=", "B=taken"} << 4;
    // The first pass takes 4 steps and leaves C at 2. Rounds of 3 steps from the second line bring
    // it to 4 after 10 steps, then INC, IFEQ and END make 13.
    QTest::newRow("GOTO an undefined label goes to the second line")
        << "INC C\nINC C\nIFEQ $C 5\nEND\nGOTO Nowhere\n"
        << QStringList {"C=5"} << 13;
    // GOTO reaches a label that no step has run yet, so labels are known before the first
    // statement runs.
    QTest::newRow("a later LABEL of the same name wins")
        << "GOTO L\nLABEL L\n$A first\nEND\nLABEL L\n$B second\n"
        << QStringList {"A=", "B=second"} << 2;
    QTest::newRow("END stops") << "$A 1\nEND\n$A 2\n" << QStringList {"A=1"} << 2;
    QTest::newRow("device lines and unknown commands go on") << "MONOCH ENERGY 10\nNOSUCH x\n$A 1\n"
                                                             << QStringList {"A=1"} << 3;
    // The index is filled in on both sides: "$F:$I" assigns F:1, and "$N:$I" reads N:1, which is
    // "b".
    QTest::newRow("names built from variables")
        << "ARRAY N a b\n$I 1\n$F:$I pre-\nSADD F:$I $N:$I\nSADD F:$I .dat\n"
        << QStringList {"F:1=pre-b.dat"} << 5;
}

void TestSeqScript::statements()
{
    QFETCH(QString, script);
    QFETCH(QStringList, expected);
    QFETCH(int, steps);
    SeqScript s;
    s.setLines(SeqScript::lex(script));
    s.start();
    int n = 0;
    // The bound turns a script that never ends into a failed step count instead of a hanging test.
    while (!s.atEnd() && n < 10000) {
        // Counted before the statement runs, so that END, which leaves the loop, is a step too.
        n++;
        const SeqScript::Result r = s.runPlain(s.current(), nullptr);
        if (r == SeqScript::Ended)
            break;
        // runPlain() moves the index for the statements it handles. For NotPlain that is left to
        // the caller, and without it the same line would come up until the bound.
        if (r == SeqScript::NotPlain)
            s.index++;
    }
    // The name is put back in front of the value, so a failure prints the variable concerned.
    for (const QString &e : expected)
        QCOMPARE(e.section('=', 0, 0) + "=" + s.value(e.section('=', 0, 0)), e);
    QCOMPARE(n, steps);
}

void TestSeqScript::fileLine_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("line");
    QTest::newRow("quoted text then the date, no separator")
        << QStringList {"a~b", "@DATE"} << "a b2027/01/02";
    QTest::newRow("time and ring") << QStringList {"@TIME", "~mA:", "@RING"} << "04:05:06 mA:301.5";
    QTest::newRow("measured values with tabs, 6 digits")
        << QStringList {"@MEASURED", "~:~", "Al000"} << "1.23457e+06\t0.333333\t : Al000";
    QTest::newRow("no items") << QStringList {} << "";
}

void TestSeqScript::fileLine()
{
    QFETCH(QStringList, items);
    QFETCH(QString, line);
    SeqScript::FileValues v;
    v.now = QDateTime(QDate(2027, 1, 2), QTime(4, 5, 6));
    v.ring = "301.5";
    v.measured = {1234567.0, 1.0 / 3, 9};
    // Three values are given but only two count: the 9 must not appear in the line.
    v.members = 2;
    QCOMPARE(SeqScript::fileLine(items, v), line);
}

void TestSeqScript::fileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("taken");
    QTest::newRow("plain name") << "DTCorrectI0.dat" << true;
    QTest::newRow("sub-folder") << "sub/x.dat" << true;
    QTest::newRow("a ~ stays a name") << "a~b.dat" << true;
    QTest::newRow("absolute") << "/tmp/x.dat" << false;
    QTest::newRow("up and out") << "../x.dat" << false;
    // The path enters "sub" and then climbs two levels, which ends one above the root.
    QTest::newRow("out through a sub-folder") << "sub/../../x.dat" << false;
    QTest::newRow("empty") << "" << false;
}

void TestSeqScript::fileNames()
{
    QFETCH(QString, name);
    QFETCH(bool, taken);
    QTemporaryDir root;
    QDir(root.path()).mkdir("sub");
    QCOMPARE(SeqScript::nameInside(root.path(), name), taken);
}

// A file that cannot be opened leaves the script that was loaded.
void TestSeqScript::unopenableFileKeepsLines()
{
    QTemporaryDir dir;
    const QString f = dir.filePath("a.seq");
    QFile out(f);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("# head\n\n$A 1 # one\nEND\n");
    // Closed before load() opens the same file, so that all bytes have been written.
    out.close();
    SeqScript s;
    QVERIFY(s.load(f));
    // Comment and blank lines are dropped on loading, so a line index counts only lines that hold
    // tokens.
    QCOMPARE(s.lines, (QList<QStringList> {{"$A", "1"}, {"END"}}));
    QVERIFY(!s.load(dir.filePath("missing.seq")));
    QCOMPARE(s.lines.size(), 2);
}

QTEST_APPLESS_MAIN(TestSeqScript)
#include "tst_seqscript.moc"
