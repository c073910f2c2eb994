/*
 * Checks how SMsg splits a line of the message protocol into its parts and how MsgCodes turns a
 * command word into its number. Where a test has a _data partner, Qt Test calls the partner first
 * and then runs the test once per row; QFETCH and QTEST read the row's values by column name, so a
 * row must stream them in the order of the addColumn calls. The tests share no state, and those
 * that parse build their own SMsg. The word table is checked as a whole in table() and by samples
 * in codes().
 */
#include "stars/MsgCodes.h"
#include "stars/SMsg.h"

#include <QtTest>

class TestSMsg : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void freshValueAfterReuse();
    void normalisesCallersText();
    void isOk_data();
    void isOk();
    void table();
    void codes_data();
    void codes();
};

void TestSMsg::parse_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("fromNode");
    QTest::addColumn<QString>("fromSub");
    QTest::addColumn<QString>("fromN");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("toSub");
    QTest::addColumn<QString>("cmd");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("val");
    QTest::addColumn<QStringList>("vals");
    QTest::addColumn<QString>("cmdVal");

    // Type 0 stands for a line with a receiver and a word that is not an event, 1 for a word
    // beginning with "_", and 2 for a line that could not be split into those parts.
    QTest::newRow("answer with words")
        << "System>Node @listnodes a b c" << 0 << "System" << "System" << "" << "System" << "Node"
        << "" << "@listnodes" << 0 << "a b c" << QStringList{"a", "b", "c"}
        << "@listnodes a b c";
    QTest::newRow("event with sub-names")
        << "drv.ch0>Node.Unit1 _ChangedValue 123" << 1 << "drv.ch0" << "drv" << "ch0" << "drv.ch0"
        << "Node.Unit1" << "Unit1" << "_ChangedValue" << 153 << "123" << QStringList{"123"}
        << "_ChangedValue 123";
    // Only the last dot parts node from sub-name: "a.b.c" gives node "a.b" and sub-name "c".
    QTest::newRow("sender split at last dot")
        << "a.b.c>x @GetValue 1" << 0 << "a.b.c" << "a.b" << "c" << "a.b.c" << "x" << ""
        << "@GetValue" << 1 << "1" << QStringList{"1"} << "@GetValue 1";
    // With nothing after the dot, From keeps the text as sent, "a.", while FromN drops the dot and
    // becomes "a".
    QTest::newRow("sender with empty sub")
        << "a.>x @GetValue" << 0 << "a." << "a" << "" << "a" << "x" << "" << "@GetValue" << 1 << ""
        << QStringList{} << "@GetValue";
    // Without ">" there is no sender or word to find, so the whole text lands in Val, Vals stays
    // empty and the code is 161, the same as for an unknown word.
    QTest::newRow("no >") << "hello world" << 2 << "" << "" << "" << "" << "" << "" << "" << 161
                          << "hello world" << QStringList{} << "";
    QTest::newRow("empty") << "" << 2 << "" << "" << "" << "" << "" << "" << "" << 161 << ""
                           << QStringList{} << "";
    // The sender is already known when the split fails, so From stays "a"; what follows the ">"
    // goes to Val and not to To.
    QTest::newRow("no blank after >") << "a>b" << 2 << "a" << "a" << "" << "a" << "" << "" << ""
                                      << 161 << "b" << QStringList{} << "";
    QTest::newRow("runs of blanks")
        << "  x>y   @Stop  " << 0 << "x" << "x" << "" << "x" << "y" << "" << "@Stop" << 19 << ""
        << QStringList{} << "@Stop";
    // Tabs count as blanks, and a NUL is removed without leaving a gap: "1.5", NUL, "0 2" joins up
    // to "1.50 2", which makes two values and not three.
    QTest::newRow("tabs and NULs")
        << QString("x>y\t@GetValue\t 1.5") + QChar(0) + "0 2" << 0 << "x" << "x" << "" << "x"
        << "y" << "" << "@GetValue" << 1 << "1.50 2" << QStringList{"1.50", "2"}
        << "@GetValue 1.50 2";
    // An unknown word does not spoil the line: the type stays 0 and all parts are filled, only the
    // code becomes 161.
    QTest::newRow("unknown word") << "x>y @NoSuchWord 1" << 0 << "x" << "x" << "" << "x" << "y"
                                  << "" << "@NoSuchWord" << 161 << "1" << QStringList{"1"}
                                  << "@NoSuchWord 1";
    QTest::newRow("case matters") << "x>y stop" << 0 << "x" << "x" << "" << "x" << "y" << ""
                                  << "stop" << 161 << "" << QStringList{} << "stop";
    QTest::newRow("request") << "client>Velmar.REMOTE Start" << 0 << "client" << "client" << ""
                             << "client" << "Velmar.REMOTE" << "REMOTE" << "Start" << 105 << ""
                             << QStringList{} << "Start";
}

void TestSMsg::parse()
{
    QFETCH(QString, line);
    SMsg m;
    // The return value and the Type field must agree, so both are compared with the same column.
    const int kind = m.ParseMsg(line);
    QTEST(kind, "type");
    QTEST(m.Type, "type");
    QTEST(m.From, "from");
    QTEST(m.FromNode, "fromNode");
    QTEST(m.FromSub, "fromSub");
    QTEST(m.FromN, "fromN");
    QTEST(m.To, "to");
    QTEST(m.ToSub, "toSub");
    QTEST(m.Cmd, "cmd");
    QTEST(m.Code, "code");
    QTEST(m.Val, "val");
    QTEST(m.Vals, "vals");
    QTEST(m.CmdVal, "cmdVal");
    // ParseMsg takes the text by reference and tidies it in place, so by now line holds the
    // normalised text, and Raw must equal that and not the text of the row.
    QCOMPARE(m.Raw, line);
}

// One SMsg parses three lines in turn, each with fewer parts than the one before. A field that
// ParseMsg did not reset would still show the earlier line, such as the sub-names "ch" and "U" or
// the three values.
void TestSMsg::freshValueAfterReuse()
{
    SMsg m;
    QString a = "drv.ch>Node.U @GetValue 1 2 3";
    m.ParseMsg(a);
    QCOMPARE(m.Vals.size(), 3);
    QString b = "x>y @Stop";
    m.ParseMsg(b);
    QVERIFY(m.Vals.isEmpty());
    QVERIFY(m.Val.isEmpty());
    QVERIFY(m.FromSub.isEmpty());
    QVERIFY(m.ToSub.isEmpty());
    QString c = "garbage";
    m.ParseMsg(c);
    QVERIFY(m.From.isEmpty());
    QVERIFY(m.Cmd.isEmpty());
    QCOMPARE(m.Code, 161);
}

void TestSMsg::normalisesCallersText()
{
    // Outer blanks and the line end go, and inner runs of blanks shrink to one. The argument must
    // be a named QString because the caller's own text is changed.
    QString line = "  a.b>c.d   @GetValue   7 \r\n";
    SMsg m;
    m.ParseMsg(line);
    QCOMPARE(line, QString("a.b>c.d @GetValue 7"));
    QCOMPARE(m.ToN, QString("c.d"));
    QCOMPARE(m.ToNode, QString("c"));
}

void TestSMsg::isOk_data()
{
    QTest::addColumn<QString>("val");
    QTest::addColumn<bool>("ok");
    // The check looks at the start of the value and minds the case: "Ok:" needs its colon, "OK"
    // followed by a value passes, and "ok:" does not.
    QTest::newRow("Ok:") << "Ok:" << true;
    QTest::newRow("Ok: done") << "Ok: done" << true;
    QTest::newRow("OK 1") << "OK 1" << true;
    QTest::newRow("ok:") << "ok:" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("Ok without colon") << "Ok" << false;
}

void TestSMsg::isOk()
{
    QFETCH(QString, val);
    // For the empty row the line ends in a blank, which parsing trims, so Val is empty and must
    // not count as Ok.
    QString line = "d>n @Run " + val;
    SMsg m;
    m.ParseMsg(line);
    QTEST(m.IsOk(), "ok");
}

void TestSMsg::table()
{
    const MsgCode *t = MsgCodes::table();
    // The 162 codes 0 to 161 plus the second spelling of code 22 make 163 entries. The last one,
    // at index 162, has an empty name and code 161 and ends the table.
    QCOMPARE(MsgCodes::count(), 163);
    QCOMPARE(QString(t[162].name), QString());
    QCOMPARE(t[162].code, 161);

    // Every code 0..161 belongs to exactly one name, 22 to two.
    QMap<int, int> uses;
    QSet<QString> names;
    int requests = 0;
    for (int i = 0; i < MsgCodes::count(); ++i) {
        uses[t[i].code]++;
        QVERIFY2(!names.contains(t[i].name), t[i].name);
        names.insert(t[i].name);
        if (t[i].flag == 1) {
            ++requests;
            // With the count of 46 below, this range check pins the flagged entries to exactly the
            // unbroken block 104 to 149. Index and code do not run in step there: MoveSHolderTo is
            // at index 149 but has code 146.
            QVERIFY(i >= 104 && i <= 149);
            QVERIFY(t[i].code >= 105 && t[i].code <= 150);
        }
    }
    QCOMPARE(requests, 46);
    // A code that is absent from the table reads as 0 from the map, so gaps fail here as well as
    // duplicates.
    for (int c = 0; c <= 161; ++c)
        QCOMPARE(uses.value(c), c == 22 ? 2 : 1);
    QCOMPARE(QString(t[103].name), QString("Help"));
    QCOMPARE(t[103].flag, 0);
    QCOMPARE(QString(t[104].name), QString("Start"));
    QCOMPARE(QString(t[149].name), QString("MoveSHolderTo"));
}

void TestSMsg::codes_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("code");
    // Both spellings must give the same code.
    QTest::newRow("@Standby") << "@Standby" << 22;
    QTest::newRow("@StandBy") << "@StandBy" << 22;
    QTest::newRow("@HVStat2") << "@HVStat2" << 72;
    // These two words share a beginning but have codes of their own, 70 and 89, so the lookup has
    // to compare whole words; the "@Get" row at the end checks the same from the other side.
    QTest::newRow("@GetDataLinkCh") << "@GetDataLinkCh" << 70;
    QTest::newRow("@GetData") << "@GetData" << 89;
    QTest::newRow("_Purging") << "_Purging" << 98;
    QTest::newRow("@GetNowGas") << "@GetNowGas" << 99;
    QTest::newRow("SetBlocks") << "SetBlocks" << 141;
    QTest::newRow("GetBlockNum") << "GetBlockNum" << 115;
    QTest::newRow("LoadXafsPrm") << "LoadXafsPrm" << 142;
    QTest::newRow("SelectAtom") << "SelectAtom" << 131;
    QTest::newRow("EnabledCheckRangeOut") << "EnabledCheckRangeOut" << 147;
    QTest::newRow("MoveSHolderTo") << "MoveSHolderTo" << 146;
    QTest::newRow("_EvRangeMax") << "_EvRangeMax" << 95;
    QTest::newRow("_ReportCurrent") << "_ReportCurrent" << 155;
    QTest::newRow("_DiscardDataLink") << "_DiscardDataLink" << 160;
    QTest::newRow("empty word") << "" << 161;
    QTest::newRow("prefix only") << "@Get" << 161;
}

void TestSMsg::codes()
{
    QFETCH(QString, word);
    QTEST(MsgCodes::find(word), "code");
}

// Supplies main() with a QCoreApplication, so no display is needed. The moc include must follow,
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestSMsg)
#include "tst_smsg.moc"
