// The server-address form the main window connects with: its history file
// chooses the server at start and is rewritten one line per entry.
#include "stars/StarsSV2.h"

#include <QComboBox>
#include <QDir>
#include <QSignalSpy>
#include <QtTest>

class TestServerAddress : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void history_data();
    void history();
    void recording();

private:
    QTemporaryDir *tmp = nullptr;
    QString oldCwd;
};

namespace {
QStringList items(QComboBox *c)
{
    QStringList l;
    for (int i = 0; i < c->count(); i++)
        l << c->itemText(i);
    return l;
}

QStringList lines(const QString &name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}
} // namespace

void TestServerAddress::init()
{
    oldCwd = QDir::currentPath();
    tmp = new QTemporaryDir;
    QDir::setCurrent(tmp->path());
}

void TestServerAddress::cleanup()
{
    QDir::setCurrent(oldCwd);
    delete tmp;
}

void TestServerAddress::history_data()
{
    QTest::addColumn<QStringList>("file");
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QStringList>("rewritten");
    QTest::newRow("no file") << QStringList() << QStringList{"localhost"} << "localhost" << "6057"
                             << QStringList();
    QTest::newRow("two servers")
        << QStringList{"A: host1", "P: 6057", "A: host2", "P: 7000"}
        << QStringList{"localhost", "host1", "host2"} << "host2" << "7000"
        << QStringList{"A: localhost", "A: host1", "A: host2", "A: host2", "P: 6057", "P: 7000", "P: 7000"};
    QTest::newRow("other forms ignored, case kept")
        << QStringList{"A:host", "A:", "", "A: Host1", "X: y", "A: host1 extra"}
        << QStringList{"localhost", "Host1", "host1"} << "host1" << "6057"
        << QStringList{"A: localhost", "A: Host1", "A: host1", "A: host1", "P: 6057", "P: 6057"};
}

void TestServerAddress::history()
{
    QFETCH(QStringList, file);
    if (!file.isEmpty()) {
        QFile f("SSVHistory.dat");
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Text));
        f.write((file.join('\n') + '\n').toUtf8());
    }
    StarsSV2 ssv;
    QTEST(items(ssv.StarsSVA), "addresses");
    QTEST(ssv.SSVAddress(), "address");
    QTEST(ssv.SSVPort(), "port");
    QTEST(lines("SSVHistory.dat"), "rewritten");
}

void TestServerAddress::recording()
{
    StarsSV2 ssv;
    QSignalSpy addr(&ssv, &StarsSV2::SSVNewAddress);
    ssv.RecordSSVHistory("localhost", 6057);
    QCOMPARE(lines("SSVHistory.dat"), (QStringList{"A: localhost", "P: 6057"}));
    QCOMPARE(ssv.StarsSVA->count(), 1);
    ssv.StarsSVA->setEditText("beamline");
    QCOMPARE(addr.count(), 1);
    QCOMPARE(addr.first().first().toString(), QString("beamline"));
}

QTEST_MAIN(TestServerAddress)
#include "tst_serveraddress.moc"
