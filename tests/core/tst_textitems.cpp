/*
 * Checks the helpers that cut a command line into items, strip comments, classify numbers and
 * detect continued lines. The central one is TakeItem, which hands back the first item through its
 * second argument and returns the rest of the line, so that callers can feed the rest in again
 * until the item is empty. Most slots are driven by a _data table, one run per row, and none
 * depends on another having run.
 */
#include "core/TextItems.h"

#include <QtTest>

class TestTextItems : public QObject
{
    Q_OBJECT

private slots:
    void takeItem_data();
    void takeItem();
    void takeItemSequence();
    void splitItems_data();
    void splitItems();
    void cutComment_data();
    void cutComment();
    void headIs_data();
    void headIs();
    void numberTests_data();
    void numberTests();
    void continuedLine_data();
    void continuedLine();
    void trimAndBlank();
};

void TestTextItems::takeItem_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("rest");
    // The separator stays at the front of the rest, so the next call has to skip leading white
    // space itself.
    QTest::newRow("word") << "  MOTOR PM"
                          << "MOTOR"
                          << " PM";
    QTest::newRow("last word") << " PM"
                               << "PM"
                               << "";
    QTest::newRow("nothing") << ""
                             << ""
                             << "";
    QTest::newRow("white space only") << " \t\r\n"
                                      << ""
                                      << "";
    QTest::newRow("quoted") << "\"a b\""
                            << "a b"
                            << "";
    // A closing quote ends the item even with no blank after it, and the rest then starts directly
    // with the next character.
    QTest::newRow("quoted, rest glued") << "\"a b\"c d"
                                        << "a b"
                                        << "c d";
    // An empty quoted item gives the same empty string as an exhausted line; only the rest tells
    // the two apart.
    QTest::newRow("empty quoted") << "\"\"x"
                                  << ""
                                  << "x";
    // Without a closing quote the item runs to the end of the line, blanks included.
    QTest::newRow("unclosed quote") << "  \"a b c"
                                    << "a b c"
                                    << "";
    // A quote opens a quoted item only at the item's start; further in, it is an ordinary
    // character.
    QTest::newRow("quote inside a word") << "a\"b c"
                                         << "a\"b"
                                         << " c";
    QTest::newRow("tab separates") << "a\tb"
                                   << "a"
                                   << "\tb";
    // QChar::isSpace counts the no-break space as white space, so replacing the separator test
    // with it would break this row.
    QTest::newRow("no-break space does not") << "a\u00a0b c"
                                             << "a\u00a0b"
                                             << " c";
    QTest::newRow("hash is ordinary") << "#x y"
                                      << "#x"
                                      << " y";
    QTest::newRow("tilde stays") << "~/data y"
                                 << "~/data"
                                 << " y";
    // The line is "a\" b" with its quotes. The quote after the backslash closes the item, which
    // keeps the backslash, and the last quote is left in the rest.
    QTest::newRow("backslash is no escape") << "\"a\\\" b\""
                                            << "a\\"
                                            << " b\"";
}

void TestTextItems::takeItem()
{
    QFETCH(QString, line);
    QFETCH(QString, item);
    QFETCH(QString, rest);
    // The old text shows that TakeItem overwrites the item even when it finds nothing, so no stale
    // word survives a blank line.
    QString got = "old";
    QCOMPARE(TakeItem(line, got), rest);
    QCOMPARE(got, item);
}

void TestTextItems::takeItemSequence()
{
    QString item;
    QString rest = TakeItem("  MOTOR PM", item);
    QCOMPARE(item, QString("MOTOR"));
    rest = TakeItem(rest, item);
    QCOMPARE(item, QString("PM"));
    QCOMPARE(rest, QString());
    // Taking from an exhausted rest gives an empty item and an empty rest again, which is how a
    // loop can notice the end.
    rest = TakeItem(rest, item);
    QCOMPARE(item, QString());
    QCOMPARE(rest, QString());
}

void TestTextItems::splitItems_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("words and quotes")
        << "SENSOR S1 \"I 0\" CNT  x" << QStringList {"SENSOR", "S1", "I 0", "CNT", "x"};
    // The list stops at the first empty item, so the b after the empty quotes is lost.
    QTest::newRow("empty quoted ends the list") << "a \"\" b" << QStringList {"a"};
    QTest::newRow("empty") << "   " << QStringList {};
}

void TestTextItems::splitItems()
{
    QFETCH(QString, line);
    QFETCH(QStringList, items);
    QCOMPARE(SplitItems(line), items);
}

void TestTextItems::cutComment_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("cut");
    QTest::newRow("none") << "a b"
                          << "a b";
    QTest::newRow("comment") << "a b # c # d"
                             << "a b ";
    // Quotes do not protect a hash. The cut leaves an unclosed quote, which TakeItem would then
    // read as the item a.
    QTest::newRow("inside quotes") << "\"a#b\" c"
                                   << "\"a";
    QTest::newRow("whole line") << "# x"
                                << "";
}

void TestTextItems::cutComment()
{
    QFETCH(QString, line);
    QFETCH(QString, cut);
    QCOMPARE(CutComment(line), cut);
}

void TestTextItems::headIs_data()
{
    QTest::addColumn<QString>("s");
    QTest::addColumn<QString>("head");
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<bool>("result");
    QTest::newRow("match") << "MOTOR PM"
                           << "MOTOR" << false << true;
    QTest::newRow("case differs") << "motor PM"
                                  << "MOTOR" << false << false;
    QTest::newRow("case ignored") << "motor PM"
                                  << "MoToR" << true << true;
    QTest::newRow("shorter text") << "MOT"
                                  << "MOTOR" << false << false;
    // An empty head matches any text, the empty one included, so a caller looking for a real
    // keyword must not pass one.
    QTest::newRow("empty head") << "anything"
                                << "" << false << true;
    QTest::newRow("empty head, empty text") << ""
                                            << "" << true << true;
}

void TestTextItems::headIs()
{
    QFETCH(QString, s);
    QFETCH(QString, head);
    QFETCH(bool, ignoreCase);
    QFETCH(bool, result);
    QCOMPARE(HeadIs(s, head, ignoreCase), result);
}

void TestTextItems::numberTests_data()
{
    QTest::addColumn<QString>("s");
    QTest::addColumn<bool>("digits");
    QTest::addColumn<bool>("number");
    QTest::addColumn<bool>("integer");
    // Blanks around the number are ignored, but a blank inside it fails all three tests.
    QTest::newRow("12 padded") << " 12 " << true << true << true;
    QTest::newRow("blanks") << "   " << false << false << false;
    QTest::newRow("empty") << "" << false << false << false;
    QTest::newRow("inner blank") << "1 2" << false << false << false;
    QTest::newRow("negative") << "-12" << false << true << true;
    QTest::newRow("plus") << "+7" << false << true << true;
    QTest::newRow("decimal") << "3.25" << false << true << false;
    QTest::newRow("leading dot") << ".5" << false << true << false;
    QTest::newRow("two dots") << "1.2.3" << false << false << false;
    QTest::newRow("leading dot and another") << ".5." << false << false << false;
    // These tests look at the shape only: a sign needs no digit after it, and a lone dot passes as
    // a number. Passing them does not promise that a conversion will succeed.
    QTest::newRow("lone sign") << "-" << false << true << true;
    QTest::newRow("lone dot") << "." << false << true << false;
    QTest::newRow("exponent") << "1e5" << false << false << false;
    // Digits of other scripts count too, so a true result does not mean the text is plain ASCII.
    QTest::newRow("arabic-indic digits") << "\u0661\u0662" << true << true << true;
    QTest::newRow("letters") << "12a" << false << false << false;
}

void TestTextItems::numberTests()
{
    QFETCH(QString, s);
    QFETCH(bool, digits);
    QFETCH(bool, number);
    QFETCH(bool, integer);
    QCOMPARE(IsDigits(s), digits);
    QCOMPARE(IsNumber(s), number);
    QCOMPARE(IsInteger(s), integer);
}

void TestTextItems::continuedLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("continued");
    QTest::addColumn<QString>("after");
    QTest::newRow("backslash") << "MOTOR PM \\" << true << "MOTOR PM ";
    // Blanks after the backslash do not hide it; they are removed together with it, while blanks
    // before it stay, as the row above shows.
    QTest::newRow("backslash and blanks") << "a b\\  \t" << true << "a b";
    QTest::newRow("none") << "a b" << false << "a b";
    QTest::newRow("inner backslash") << "a \\ b" << false << "a \\ b";
    QTest::newRow("empty") << "" << false << "";
}

void TestTextItems::continuedLine()
{
    QFETCH(QString, line);
    QFETCH(bool, continued);
    QFETCH(QString, after);
    // The call changes its argument: on a continued line it cuts off the backslash and what
    // follows. The line can therefore be compared only after this call, and must be left untouched
    // when the result is false.
    QCOMPARE(IsContinuedLine(line), continued);
    QCOMPARE(line, after);
}

void TestTextItems::trimAndBlank()
{
    QCOMPARE(TrimLeft("  \tab c "), QString("ab c "));
    // Text made only of blanks is returned whole, not as an empty string, so an empty result
    // cannot serve as the test for a blank line.
    QCOMPARE(TrimLeft("   "), QString("   "));
    QCOMPARE(TrimLeft(""), QString(""));
    // A line holding just a comment counts as blank, but text before the hash makes it a real
    // line.
    QVERIFY(IsBlankLine("   # only a comment"));
    QVERIFY(IsBlankLine(""));
    QVERIFY(IsBlankLine(" \t "));
    QVERIFY(!IsBlankLine(" x # y"));
}

QTEST_APPLESS_MAIN(TestTextItems)
#include "tst_textitems.moc"
