// The server-address form the main window connects with: its history file
// chooses the server at start and is rewritten one line per entry.
#include "stars/StarsSV2.h"

#include <QComboBox>
#include <QDir>
#include <QSignalSpy>
#include <QMessageBox>
#include <QPushButton>
#include <QLineEdit>
#include <QTextStream>
#include <QtTest>

// Drives the StarsSV2 form through its widgets and reads the results from its signals and from
// SSVHistory.dat. Each test gets an empty temporary working directory, because the form opens its
// history by relative name. A test that needs a history must therefore write the file before it
// constructs the form.
class TestServerAddress : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void history_data();
    void history();
    void recording();
    void typedTextsWaitForReConnect();
    void questionWhileSomethingRuns();
    void dumpAndRestore();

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

// A file that can't be opened gives the same empty list as an empty one, and blank lines are
// dropped, so comparisons made through this helper can't see either difference.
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
    // Leaves the directory before the QTemporaryDir destructor removes it, since some platforms
    // refuse to delete a current directory.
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
    // The last A: and P: lines win, here host2 and 7000. The rewritten file lists the combo's
    // entries and then repeats the chosen one, so the next start picks it again: host2 and 7000
    // each appear twice.
    QTest::newRow("two servers")
        << QStringList{"A: host1", "P: 6057", "A: host2", "P: 7000"}
        << QStringList{"localhost", "host1", "host2"} << "host2" << "7000"
        << QStringList{"A: localhost", "A: host1", "A: host2", "A: host2", "P: 6057", "P: 7000", "P: 7000"};
    // "A:host" has no space after the colon and is skipped, while "A: host1 extra" still yields
    // host1, its first word. Host1 and host1 stay separate entries, and without a P: line the port
    // remains 6057.
    QTest::newRow("other forms ignored, case kept")
        << QStringList{"A:host", "A:", "", "A: Host1", "X: y", "A: host1 extra"}
        << QStringList{"localhost", "Host1", "host1"} << "host1" << "6057"
        << QStringList{"A: localhost", "A: Host1", "A: host1", "A: host1", "P: 6057", "P: 6057"};
}

void TestServerAddress::history()
{
    QFETCH(QStringList, file);
    if (!file.isEmpty()) {
        // The block's end closes f and flushes it to disk before the constructor below reads the
        // history.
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
    // localhost was already the combo's entry, so recording it adds no duplicate.
    QCOMPARE(ssv.StarsSVA->count(), 1);
    ssv.StarsSVA->setEditText("beamline");
    QCOMPARE(addr.count(), 0);
}

// Typing reaches the client only at ReConnect, and only the texts that
// changed.
void TestServerAddress::typedTextsWaitForReConnect()
{
    StarsSV2 ssv;
    QSignalSpy addr(&ssv, &StarsSV2::SSVNewAddress), port(&ssv, &StarsSV2::SSVNewPort),
        again(&ssv, &StarsSV2::AskReConnect);
    QTest::keyClicks(ssv.StarsSVA->lineEdit(), "x");
    ssv.StarsSVP->setEditText("7001");
    QCOMPARE(addr.count() + port.count() + again.count(), 0);
    ssv.ReConnect->click();
    // The address and port signals compare with what was last sent: the second click below adds
    // none, yet AskReConnect comes with each click.
    QCOMPARE(addr.count(), 1);
    QCOMPARE(addr[0][0].toString(), QString("localhostx"));
    QCOMPARE(port.count(), 1);
    QCOMPARE(port[0][0].toString(), QString("7001"));
    QCOMPARE(again.count(), 1);
    ssv.ReConnect->click();
    QCOMPARE(addr.count(), 1);
    QCOMPARE(port.count(), 1);
    QCOMPARE(again.count(), 2);
}

// While a process runs, ReConnect asks first (No by default).
void TestServerAddress::questionWhileSomethingRuns()
{
    StarsSV2 ssv;
    bool runs = true;
    // The lambda holds runs by reference, so setting it to false further down changes the answer
    // without a new check.
    ssv.setRunningCheck([&runs] { return runs; });
    QSignalSpy again(&ssv, &StarsSV2::AskReConnect), addr(&ssv, &StarsSV2::SSVNewAddress);
    ssv.StarsSVA->setEditText("other");
    ssv.ReConnect->click();
    // The click has returned with the box still open, so the box must not block; a nested exec()
    // would stall the test here.
    QVERIFY(ssv.ReConnectBox->isVisible());
    QCOMPARE(ssv.ReConnectBox->defaultButton(), ssv.ReConnectBox->button(QMessageBox::No));
    ssv.ReConnectBox->button(QMessageBox::No)->click();
    QCOMPARE(again.count() + addr.count(), 0);
    // The refused text "other" is still pending, so Yes now sends it once.
    ssv.ReConnect->click();
    ssv.ReConnectBox->button(QMessageBox::Yes)->click();
    QCOMPARE(addr.count(), 1);
    QCOMPARE(again.count(), 1);
    runs = false;
    ssv.ReConnect->click();
    QVERIFY(!ssv.ReConnectBox->isVisible());
    QCOMPARE(again.count(), 2);
}

// The two lines with their labels padded to 44 characters; restored, they
// set the combos and the log, and wait for ReConnect; a line of another
// padding is not theirs.
void TestServerAddress::dumpAndRestore()
{
    StarsSV2 ssv;
    ssv.StarsSVA->setEditText("bl-server");
    ssv.StarsSVP->setEditText("6100");
    QString text;
    QTextStream out(&text);
    ssv.FullDump(out);
    out.flush();
    QCOMPARE(text, QString("Stars Server Address                        : bl-server\n"
                           "Stars Server Port                           : 6100\n"));
    StarsSV2 back;
    QSignalSpy addr(&back, &StarsSV2::SSVNewAddress), log(&back, &StarsSV2::LogMsg);
    // The split leaves an empty string after the final newline, so FullRestore also gets a blank
    // line. The log count of 2 shows that neither it nor the wrongly padded line was taken.
    for (const QString &l : text.split('\n'))
        back.FullRestore(l);
    back.FullRestore("Stars Server Address : wrong-padding");
    QCOMPARE(back.SSVAddress(), QString("bl-server"));
    QCOMPARE(back.SSVPort(), QString("6100"));
    QCOMPARE(addr.count(), 0);
    QCOMPARE(log.count(), 2);
    QVERIFY(log[0][0].toString().contains("bl-server"));
    back.ReConnect->click();
    QCOMPARE(addr.count(), 1);
}

// The form is made of widgets, so the generated main must supply a QApplication. The moc include
// is needed because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(TestServerAddress)
#include "tst_serveraddress.moc"
