// Full-condition key lines: the reader, and lines of the writer read back.
#include "core/KeyLine.h"
#include "settings/CheckKeyLine.h"

#include <QtTest>

// Holds the reader and the writer of key lines to one format. The first table feeds hand-made
// lines straight to CheckKeyLine, while writtenLinesReadBack lets WriteKeyLine produce the line
// and hands that same text back to the reader, so a change on one side alone fails here. Qt Test
// runs a slot ending in _data before its namesake and repeats the body once per row. The last slot
// covers what has no table: the dated head line, the number format and texts that IsDumpKey must
// refuse.
class TestCheckKeyLine : public QObject
{
    Q_OBJECT

private slots:
    void lines_data();
    void lines();
    void writtenLinesReadBack_data();
    void writtenLinesReadBack();
    void head();
};

namespace {
// The label is padded to 44 characters and followed by a colon and a blank, 46 in all, so the
// value starts at position 46 counted from 0.
const QString Gas = "Selected Mixed Gas                          : ";
}

void TestCheckKeyLine::lines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("withFields");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("match");
    QTest::addColumn<QString>("rest");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("key alone, no fields") << Gas << false << -1 << true << "" << QStringList();
    // Asking for fields demands at least two of them: an empty rest splits into one empty field,
    // so the same line that matches above is refused here.
    QTest::newRow("key alone, fields asked") << Gas << true << -1 << false << "" << QStringList{""};
    QTest::newRow("index 1 wanted") << Gas + "1 3" << true << 1 << true << "1 3"
                                    << QStringList{"1", "3"};
    // A refused index still fills rest and fields, so callers have to go by the returned value.
    QTest::newRow("index 0 wanted") << Gas + "1 3" << true << 0 << false << "1 3"
                                    << QStringList{"1", "3"};
    QTest::newRow("any index") << Gas + "1 3" << true << -1 << true << "1 3"
                               << QStringList{"1", "3"};
    // A first field that is no number reads as 0 and so matches a wanted index of 0.
    QTest::newRow("no number counts as 0") << Gas + "x 3" << true << 0 << true << "x 3"
                                           << QStringList{"x", "3"};
    QTest::newRow("text with blanks kept whole") << Gas + "a b  c" << false << -1 << true
                                                 << "a b  c" << QStringList();
    // Splitting happens at each single blank and keeps empty parts, so a leading blank already
    // makes two fields.
    QTest::newRow("leading blank: empty field 1") << Gas + " 2" << true << -1 << true << " 2"
                                                  << QStringList{"", "2"};
    QTest::newRow("trailing blank: empty last field") << Gas + "2 " << true << 2 << true << "2 "
                                                      << QStringList{"2", ""};
    // 4294967296 is 2 to the 32nd, one more than 32 bits can hold, and falls under the same rule
    // as x.
    QTest::newRow("index beyond 32 bits counts as 0") << Gas + "4294967296 3" << true << 0 << true
                                                      << "4294967296 3"
                                                      << QStringList{"4294967296", "3"};
    QTest::newRow("first line") << "# 2026/12/31 10:00:00" << true << -1 << false << ""
                                << QStringList();
    QTest::newRow("shorter than the key") << Gas.left(20) << false << -1 << false << ""
                                          << QStringList();
}

void TestCheckKeyLine::lines()
{
    QFETCH(QString, line);
    QFETCH(bool, withFields);
    QFETCH(int, index);
    QFETCH(bool, match);
    QFETCH(QString, rest);
    QFETCH(QStringList, fields);
    // The stale text shows that a refused line clears the rest: rows expecting an empty string
    // would fail if it were left untouched.
    QString r = "stale";
    QStringList f;
    QCOMPARE(CheckKeyLine(line, Gas, r, withFields ? &f : nullptr, index), match);
    QCOMPARE(r, rest);
    QCOMPARE(f, fields);
}

void TestCheckKeyLine::writtenLinesReadBack_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("rest");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<bool>("matchWithFields");
    const QString tab = "Selected Current Main Tab                   : ";
    const QString comment = "Comment                                     : ";
    // A lone value makes one field, so the plain read matches and the read with fields does not.
    QTest::newRow("plain integer") << tab << "3" << -1 << "3" << QStringList{"3"} << false;
    QTest::newRow("indexed") << Gas << "1 3" << 1 << "1 3" << QStringList{"1", "3"} << true;
    QTest::newRow("indexed, two texts") << Gas << "2 He N2" << 2 << "2 He N2"
                                        << QStringList{"2", "He", "N2"} << true;
    QTest::newRow("empty value") << comment << "" << -1 << "" << QStringList{""} << false;
    QTest::newRow("words") << comment << "a  b c" << -1 << "a  b c"
                           << QStringList{"a", "b", "c"} << true;
    QTest::newRow("label fills the field") << QString(44, 'L') + ": " << "x" << -1 << "x"
                                           << QStringList{"x"} << false;
    QTest::newRow("the 45-character key") << CEYControlKey << "1" << -1 << "1"
                                          << QStringList{"1"} << false;
}

void TestCheckKeyLine::writtenLinesReadBack()
{
    QFETCH(QString, key);
    QFETCH(QString, written);
    QFETCH(int, index);
    QFETCH(QString, rest);
    QFETCH(QStringList, fields);
    QFETCH(bool, matchWithFields);
    QVERIFY(IsDumpKey(key));
    QString text;
    QTextStream out(&text);
    WriteKeyLine(out, key, written);
    out.flush();
    QCOMPARE(text, key + written + "\n");
    const QString line = text.chopped(1);
    QString r;
    QVERIFY(CheckKeyLine(line, key, r));
    QCOMPARE(r, rest);
    QStringList f;
    QCOMPARE(CheckKeyLine(line, key, r, &f, index), matchWithFields);
    QCOMPARE(f, fields);
    // Another key of the file never takes the line.
    QVERIFY(!CheckKeyLine(line, "Selected Current Holder of a Changer        : ", r));
    if (key != CEYControlKey)
        QVERIFY(!CheckKeyLine(line, CEYControlKey, r));
}

// Numbers as the stream writes them, one blank apart; the dated head line;
// texts that are no keys.
void TestCheckKeyLine::head()
{
    const QString tune = "Delta Theta 1 Tuning Table                  : ";
    QString text;
    QTextStream out(&text);
    WriteDumpHead(out, QDateTime(QDate(2027, 1, 2), QTime(3, 4, 5)));
    // The stream's default of six significant digits shapes the text: 123456789.0 becomes
    // 1.23457e+08 and -1e-7 becomes -1e-07.
    WriteKeyLine(out, tune, 0, 8.98436, -1e-7, 123456789.0);
    out.flush();
    QCOMPARE(text, QString("# 2027/01/02 03:04:05\n" + tune + "0 8.98436 -1e-07 1.23457e+08\n"));
    QString r;
    QVERIFY(!CheckKeyLine(text.section('\n', 0, 0), tune, r));
    QVERIFY(!IsDumpKey(QString(45, 'L') + ": "));
    // 43 letters plus colon and blank are 45 characters, as long as CEYControlKey, so length alone
    // does not make a key.
    QVERIFY(!IsDumpKey(QString(43, 'L') + ": "));
    QVERIFY(!IsDumpKey(QString(44, 'L') + ":  "));
}

QTEST_MAIN(TestCheckKeyLine)
#include "tst_checkkeyline.moc"
