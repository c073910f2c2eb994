// The reader of full-condition key lines.
#include "settings/CheckKeyLine.h"

#include <QtTest>

class TestCheckKeyLine : public QObject
{
    Q_OBJECT

private slots:
    void lines_data();
    void lines();
};

namespace {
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
    QTest::newRow("key alone, fields asked") << Gas << true << -1 << false << "" << QStringList{""};
    QTest::newRow("index 1 wanted") << Gas + "1 3" << true << 1 << true << "1 3"
                                    << QStringList{"1", "3"};
    QTest::newRow("index 0 wanted") << Gas + "1 3" << true << 0 << false << "1 3"
                                    << QStringList{"1", "3"};
    QTest::newRow("any index") << Gas + "1 3" << true << -1 << true << "1 3"
                               << QStringList{"1", "3"};
    QTest::newRow("no number counts as 0") << Gas + "x 3" << true << 0 << true << "x 3"
                                           << QStringList{"x", "3"};
    QTest::newRow("text with blanks kept whole") << Gas + "a b  c" << false << -1 << true
                                                 << "a b  c" << QStringList();
    QTest::newRow("leading blank: empty field 1") << Gas + " 2" << true << -1 << true << " 2"
                                                  << QStringList{"", "2"};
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
    QString r = "stale";
    QStringList f;
    QCOMPARE(CheckKeyLine(line, Gas, r, withFields ? &f : nullptr, index), match);
    QCOMPARE(r, rest);
    QCOMPARE(f, fields);
}

QTEST_MAIN(TestCheckKeyLine)
#include "tst_checkkeyline.moc"
