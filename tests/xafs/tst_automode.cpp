// The definition line of an automatic measurement: holders, ranges both
// ways and open ended, corrections per axis (relative and "$" absolute),
// star places, recorded positions, and every refusal with the entries
// made before it.
#include "xafs/AutoModeParam.h"

#include <QtTest>

namespace {
// An entry as text: "h3", "*", "A:text", with "[r,r|d,d]" for corrections.
QString show(const AutoModeParam &p)
{
    // The recorded position is looked at first because such an entry is shown by its text alone.
    // Its holder number and corrections are left out of the comparison.
    if (p.isRecordedPos)
        return "A:" + p.recordedPos;
    // A star entry also prints its holder number, so the expected text "*0" checks that a star is
    // stored with holder 0.
    QString s = p.normal ? QString("h%1").arg(p.holderNo) : QString("*%1").arg(p.holderNo);
    // Either list being filled opens the bracket, so an entry with corrections but no flags shows
    // as "[|1.5]" and cannot pass for one with relative flags, "[0|1.5]".
    if (!p.dx.isEmpty() || !p.relAbs.isEmpty()) {
        QStringList r, d;
        for (int v : p.relAbs)
            r << QString::number(v);
        for (double v : p.dx)
            d << QString::number(v);
        s += "[" + r.join(',') + "|" + d.join(',') + "]";
    }
    return s;
}
} // namespace

// Qt Test runs parse() once for each row that parse_data() adds, pairing the two by the "_data"
// suffix.
class TestAutoMode : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void constructorsAndLog();
};

void TestAutoMode::parse_data()
{
    // Names and types of the columns must match the QFETCH calls in parse(), and the values of a
    // row are streamed in this order.
    QTest::addColumn<QString>("line");
    // The number of correction values an entry keeps, whatever the group holds: with 2 axes
    // "(0.5)" is filled up to 0.5,0 and "(1 2 3)" is cut to 1,2.
    QTest::addColumn<int>("axes");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("entries");
    QTest::addColumn<QString>("error");
    QTest::newRow("holders") << "1 3-5 8" << 2 << true << "h1 h3 h4 h5 h8" << "";
    // A comma separates like a blank, and the empty place between two commas adds no entry.
    QTest::newRow("commas") << "1,3-5,,8" << 2 << true << "h1 h3 h4 h5 h8" << "";
    QTest::newRow("down") << "5-3" << 2 << true << "h5 h4 h3" << "";
    // A missing lower end counts as 1 and a missing upper end as 9, so "-" alone gives the nine
    // holders.
    QTest::newRow("from 1") << "-3" << 2 << true << "h1 h2 h3" << "";
    QTest::newRow("to 9") << "7-" << 2 << true << "h7 h8 h9" << "";
    QTest::newRow("all") << "-" << 2 << true << "h1 h2 h3 h4 h5 h6 h7 h8 h9" << "";
    // Equal ends give one entry; a loop that took both ends separately would give h4 twice.
    QTest::newRow("one") << "4-4" << 2 << true << "h4" << "";
    // The flag belongs to the single axis: 0.5 stays relative (0), while "$1.25" sets 1 and loses
    // its "$".
    QTest::newRow("correction") << "2(0.5 $1.25)" << 2 << true << "h2[0,1|0.5,1.25]" << "";
    // The group behind a range goes to every holder of that range, not just to the last one.
    QTest::newRow("range corrected") << "2-4(1,1)" << 2 << true
                                     << "h2[0,0|1,1] h3[0,0|1,1] h4[0,0|1,1]" << "";
    QTest::newRow("short group") << "2(0.5)" << 2 << true << "h2[0,0|0.5,0]" << "";
    QTest::newRow("long group") << "2(1 2 3)" << 2 << true << "h2[0,0|1,2]" << "";
    QTest::newRow("star") << "*(0 $3)" << 2 << true << "*0[0,1|0,3]" << "";
    QTest::newRow("recorded") << "A(M1:1.5, M2:200)" << 2 << true << "A:M1:1.5 M2:200" << "";
    QTest::newRow("groups in order") << "A(p) 3(1 2) A(q)" << 2 << true << "A:p h3[0,0|1,2] A:q" << "";
    // With no axes the group is still accepted, but its values are dropped.
    QTest::newRow("no changer") << "3(1 2)" << 0 << true << "h3" << "";
    QTest::newRow("no number") << "x" << 2 << true << "h0" << "";
    // An "A" must be followed directly by its group. The end of the line, another letter and a
    // holder number are refused with the same text.
    QTest::newRow("A alone") << "A" << 2 << false << ""
                             << "Recorded Position is not with 'A' indicated position";
    QTest::newRow("AB") << "AB" << 2 << false << ""
                        << "Recorded Position is not with 'A' indicated position";
    QTest::newRow("A then 3") << "A 3" << 2 << false << ""
                              << "Recorded Position is not with 'A' indicated position";
    QTest::newRow("group first") << "(1 2)3" << 2 << false << ""
                                 << "Position correction is not located at end of position designation.";
    QTest::newRow("mark") << "1@2" << 2 << false << ""
                          << "At Mark, '@', can not be used in audo meas definition line.";
    QTest::newRow("open") << "1 (2" << 2 << false << ""
                          << "Parenthesis '(' and ')' are not making pair in audo meas definition line.";
    // The counts of "(" and ")" agree here, so this row fails a check that counts without looking
    // at the order.
    QTest::newRow("reversed") << ") (" << 2 << false << ""
                              << "Parenthesis '(' and ')' are not making pair in audo meas definition line.";
    QTest::newRow("empty") << "" << 2 << false << "" << "Audo meas definition line is empty.";
    QTest::newRow("commas only") << ", ," << 2 << false << "" << "Audo meas definition line is empty.";
    // Holders 1 and 2 stand before the open parenthesis, yet no entry may remain. Compare "1 2 A
    // 4", where h1 and h2 stay in the list.
    QTest::newRow("open after holders") << "1 2 (3" << 2 << false << ""
                                        << "Parenthesis '(' and ')' are not making pair in audo meas definition line.";
    QTest::newRow("entries before A") << "1 2 A 4" << 2 << false << "h1 h2"
                                      << "Recorded Position is not with 'A' indicated position";
    // The range is refused as a whole: the list must come back empty, not filled up to some limit.
    QTest::newRow("huge range") << "1-100000000" << 2 << false << ""
                                << "The range of holders is too long in audo meas definition line.";
}

void TestAutoMode::parse()
{
    QFETCH(QString, line);
    QFETCH(int, axes);
    QFETCH(bool, ok);
    QFETCH(QString, entries);
    QFETCH(QString, error);
    // The list starts with a stale entry, h99. It would show up in the joined text if parse() did
    // not clear the list, also on a refused line.
    QList<AutoModeParam> out = {AutoModeParam(true, 99, 1, 1)};
    QString why;
    QCOMPARE(AutoModeParser::parse(line, axes, out, why), ok);
    QStringList got;
    for (const AutoModeParam &p : out)
        got << show(p);
    QCOMPARE(got.join(' '), entries);
    // On success the reason must still be empty, as the accepted rows expect "".
    QCOMPARE(why, error);
}

void TestAutoMode::constructorsAndLog()
{
    const AutoModeParam two(true, 3, 0.5, -1);
    // The constructor with two numbers fills in two relative flags; the one taking a list, below,
    // leaves the flags empty.
    QCOMPARE(two.relAbs, QList<int>({0, 0}));
    QCOMPARE(two.logText(), QString("AutoMode :: Normal : 1, Folder No. : 3, R/A(0) : 0  R/A(1) : 0  "
                                    "dX(0) : 0.5  dX(1) : -1 "));
    const AutoModeParam list(false, 0, QList<double>{1.23456789});
    QVERIFY(list.relAbs.isEmpty());
    // Without flags the R/A part is missing altogether, and the value is written with six
    // significant digits: 1.23456789 becomes 1.23457.
    QCOMPARE(list.logText(), QString("AutoMode :: Normal : 0, Folder No. : 0, dX(0) : 1.23457 "));
    AutoModeParam rec;
    rec.set(true, "M1:1", false, 0, {}, {});
    QCOMPARE(rec.logText(), QString("AutoMode :: recorded pos :: M1:1"));
    // A valid meta type is what lets Qt carry an entry in a QVariant or through a queued signal.
    QVERIFY(QMetaType::fromType<AutoModeParam>().isValid());
}

QTEST_MAIN(TestAutoMode)
#include "tst_automode.moc"
