// The monochromator crystal selector: its file, confirmation and dump line.
#include "beamline/SelMC2.h"
#include "core/Dialogs.h"

#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

namespace {

// Some constants have more than six significant digits, so that rounding shows in the display and
// in the file. The last name contains blanks, which a line split at blanks would break apart.
QVector<MonoCrystal> crystals()
{
    return {{"Si(111)", 3.1355316}, {"Si(311)", 1.637418}, {"Ge(111)", 3.26627},
            {"Si (220) cut", 1.920156}};
}

QByteArray fileText(const QString &name = "SelectedMC.cfg")
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

// The relative name lands in the temporary folder that init() made current. A failing QVERIFY here
// leaves just this helper; the calling test goes on. The file is closed when f goes out of scope.
void writeFile(const QByteArray &text)
{
    QFile f("SelectedMC.cfg");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// Both signals, in emission order.
struct Recorder
{
    QStringList seen;
    // The lambdas keep the address of this Recorder, so it must neither be moved nor be gone while
    // s can still emit. Constants are logged with six significant digits, such as "d 3.26627".
    void watch(SelMC2 &s)
    {
        QObject::connect(&s, &SelMC2::NewLatticeConstant, &s,
                         [this](double d) { seen << QString("d %1").arg(d); });
        QObject::connect(&s, &SelMC2::NewLogMsg, &s, [this](const QString &m) { seen << m; });
    }
};

// Searching by role instead of by label works in any language. Returns null if no button has the
// role.
QPushButton *boxButton(QMessageBox *box, QMessageBox::ButtonRole role)
{
    for (QAbstractButton *b : box->buttons()) {
        if (box->buttonRole(b) == role)
            return qobject_cast<QPushButton *>(b);
    }
    return nullptr;
}

} // namespace

class TestSelMC2 : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void construction();
    void readSelectedMC_data();
    void readSelectedMC();
    void confirmAndChange();
    void fullDumpAndRestore_data();
    void fullDumpAndRestore();
    void unwritableFile();
    void noCrystals();
    void japaneseTexts();

private:
    QTemporaryDir *tmp = nullptr;
    QString oldDir;
};

// Runs before each test and each data row. The selector opens its file by a relative name, so a
// new current folder gives every run a clean start and protects a real file in the old one.
void TestSelMC2::init()
{
    oldDir = QDir::currentPath();
    tmp = new QTemporaryDir;
    QVERIFY(QDir::setCurrent(tmp->path()));
}

void TestSelMC2::cleanup()
{
    // The old folder has to be current again before tmp is deleted, as some platforms refuse to
    // remove the current folder.
    QDir::setCurrent(oldDir);
    delete tmp;
    tmp = nullptr;
}

void TestSelMC2::construction()
{
    SelMC2 s(crystals());
    QCOMPARE(s.selectedIndex(), 0);
    QCOMPARE(s.SelectMonoCry->count(), 4);
    QCOMPARE(s.SelectMonoCry->itemText(3), QString("Si (220) cut"));
    QVERIFY(!s.SelectMonoCry->isEnabled());
    QCOMPARE(s.ShowMCLC->text(), QString("3.13553 A"));
    QCOMPARE(s.label_42->text(), QString("Monochro Crystal"));
    QCOMPARE(fileText(), QByteArray("<none>")); // nothing read, nothing written
    QMessageBox *box = s.confirmationBox();
    QCOMPARE(box->windowTitle(), QString("Really Change?"));
    QCOMPARE(box->text(), QString("<h1><center>Do you really change it ?</center></h1>"));
    // The rejecting button is the default, so pressing Enter by habit does not confirm the change.
    QCOMPARE(box->defaultButton(), boxButton(box, QMessageBox::RejectRole));
    QVERIFY(Dialogs::global()->registered().contains(box));
}

// "applied" tells whether some line was accepted, even if its index was replaced by 0. It decides
// whether the file is rewritten and signals are sent.
void TestSelMC2::readSelectedMC_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("applied");
    // The index alone counts: the name "x" and the constant 1 in the second line are ignored in
    // favour of the values in the crystal list.
    QTest::newRow("last line wins")
        << QByteArray("MCSet 1 Si(311) 1.63742\nMCSet 3 x 1\n") << 3 << true;
    QTest::newRow("CRLF and extra blanks") << QByteArray("MCSet   2\t Ge(111)\r\n") << 2 << true;
    QTest::newRow("longer first word") << QByteArray("MCSetting 2\n") << 2 << true;
    // A word that is not a number reads as index 0 and counts as applied, whereas a line with no
    // second field is skipped.
    QTest::newRow("no number") << QByteArray("MCSet two\n") << 0 << true;
    QTest::newRow("MCSet alone") << QByteArray("MCSet\n") << 0 << false;
    QTest::newRow("alone after a good line") << QByteArray("MCSet 2\nMCSet \n") << 2 << true;
    QTest::newRow("indented") << QByteArray(" MCSet 2\n") << 0 << false;
    QTest::newRow("lower case") << QByteArray("mcset 2\n") << 0 << false;
    QTest::newRow("empty file") << QByteArray() << 0 << false;
    // Indexes outside the list fall back to 0 and are still applied, so the file is rewritten with
    // the first crystal.
    QTest::newRow("index past the list") << QByteArray("MCSet 9 Xx 1\n") << 0 << true;
    QTest::newRow("negative index") << QByteArray("MCSet -1 Xx 1\n") << 0 << true;
}

void TestSelMC2::readSelectedMC()
{
    QFETCH(QByteArray, file);
    QFETCH(int, index);
    QFETCH(bool, applied);
    const QVector<MonoCrystal> list = crystals();
    // The file must exist before the selector is built, because the constructor reads it.
    writeFile(file);
    SelMC2 s(list);
    QCOMPARE(s.selectedIndex(), index);
    QCOMPARE(s.SelectMonoCry->currentIndex(), index);
    QVERIFY(!s.SelectMonoCry->isEnabled());
    QCOMPARE(s.ShowMCLC->text(), QString::number(list[index].d, 'g', 6) + " A");
    // For index 3 this gives "MCSet 3 Si (220) cut 1.92016", with 1.920156 rounded to six digits.
    const QByteArray line = "MCSet " + QByteArray::number(index) + " " + list[index].name.toUtf8()
        + " " + QByteArray::number(list[index].d, 'g', 6) + "\n";
    // A read that applied an index rewrites the file as one line at once.
    QCOMPARE(fileText(), applied ? line : file);

    // Read again, now heard.
    Recorder r;
    // During construction nobody could be connected yet, so the signals of that first read went
    // unheard.
    r.watch(s);
    s.ReadSelectedMC();
    if (applied) {
        QCOMPARE(r.seen.size(), 2);
        QCOMPARE(r.seen[0], QString("d %1").arg(list[index].d));
        QCOMPARE(r.seen[1], QString("Mono: Cnaged to %1 (%2 A)")
                                .arg(list[index].name, QString::number(list[index].d, 'g', 6)));
    } else {
        QVERIFY(r.seen.isEmpty());
    }
}

void TestSelMC2::confirmAndChange()
{
    SelMC2 s(crystals());
    Recorder r;
    r.watch(s);
    s.show();
    QMessageBox *box = s.confirmationBox();

    // The click returns while the box is still open, so the box does not block and its buttons can
    // be clicked from here.
    QTest::mouseClick(s.ChgMonoCry, Qt::LeftButton);
    QVERIFY(box->isVisible());
    QTest::mouseClick(boxButton(box, QMessageBox::RejectRole), Qt::LeftButton);
    QVERIFY(!box->isVisible());
    QVERIFY(!s.SelectMonoCry->isEnabled());
    QCOMPARE(s.selectedIndex(), 0);
    QVERIFY(r.seen.isEmpty());

    QTest::mouseClick(s.ChgMonoCry, Qt::LeftButton);
    QTest::mouseClick(boxButton(box, QMessageBox::AcceptRole), Qt::LeftButton);
    // Confirming just unlocks the list. Nothing is reported or written until a crystal is picked.
    QVERIFY(s.SelectMonoCry->isEnabled());
    QVERIFY(r.seen.isEmpty());

    // The user's pick.
    s.SelectMonoCry->setCurrentIndex(2);
    // Qt emits activated for a choice by the user, not for setCurrentIndex, so the test has to
    // send it itself.
    emit s.SelectMonoCry->activated(2);
    QCOMPARE(r.seen, QStringList({"d 3.26627", "Mono: Cnaged to Ge(111) (3.26627 A)"}));
    QCOMPARE(s.selectedIndex(), 2);
    QVERIFY(!s.SelectMonoCry->isEnabled());
    QCOMPARE(s.ShowMCLC->text(), QString("3.26627 A"));
    QCOMPARE(fileText(), QByteArray("MCSet 2 Ge(111) 3.26627\n"));

    // A later run starts with it.
    SelMC2 next(crystals());
    QCOMPARE(next.selectedIndex(), 2);
}

void TestSelMC2::fullDumpAndRestore_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("index"); // -1: the line is not ours
    // The key is padded to 44 characters before the colon. The "short key" row has the same words
    // without the padding and must not be recognized.
    const QString key = QString("Selected Monochromator Crystal").leftJustified(44) + ": ";
    QTest::newRow("other crystal") << key + "3" << 3;
    QTest::newRow("the one in use") << key + "1" << 1;
    QTest::newRow("no number") << key + "x" << 0;
    QTest::newRow("empty value") << key << 0;
    // With four crystals, 4 is the first index outside the list.
    QTest::newRow("past the list") << key + "4" << 0;
    QTest::newRow("short key") << "Selected Monochromator Crystal : 3" << -1;
    QTest::newRow("other key") << "Selected CEY Mode No.                       : 3" << -1;
}

void TestSelMC2::fullDumpAndRestore()
{
    QFETCH(QString, line);
    QFETCH(int, index);
    // Starting at 1 keeps the cases apart: 0 after a restore means the fallback, while 1 after a
    // foreign line means untouched.
    writeFile("MCSet 1\n");
    SelMC2 s(crystals());
    QString dump;
    QTextStream out(&dump);
    s.FullDump(out);
    out.flush();
    QCOMPARE(dump, QString("Selected Monochromator Crystal              : 1\n"));

    // With the file removed, finding it again later proves that FullRestore wrote it, and its
    // absence proves that a foreign line was ignored.
    QFile::remove("SelectedMC.cfg");
    Recorder r;
    r.watch(s);
    s.FullRestore(line);
    if (index < 0) {
        QVERIFY(r.seen.isEmpty());
        QCOMPARE(s.selectedIndex(), 1);
        QCOMPARE(fileText(), QByteArray("<none>"));
        return;
    }
    // Reported and written even when nothing changes.
    QCOMPARE(r.seen.size(), 2);
    QCOMPARE(s.selectedIndex(), index);
    QVERIFY(!s.SelectMonoCry->isEnabled());
    QVERIFY(fileText().startsWith("MCSet " + QByteArray::number(index) + " "));
    // The stream still writes to this string, so clearing it leaves just the new line to compare.
    dump.clear();
    s.FullDump(out);
    out.flush();
    QCOMPARE(dump, QString("Selected Monochromator Crystal              : %1\n").arg(index));
}

void TestSelMC2::unwritableFile()
{
    QVERIFY(QDir().mkdir("SelectedMC.cfg")); // a folder: cannot be opened for writing
    SelMC2 s(crystals());
    Recorder r;
    r.watch(s);
    // The selection and both signals must come through although the file cannot be written.
    s.HaveChgMC(3);
    QCOMPARE(s.selectedIndex(), 3);
    QCOMPARE(r.seen.size(), 2);
}

void TestSelMC2::noCrystals()
{
    writeFile("MCSet 2\n");
    // With an empty list index 2 has no crystal to refer to. The calls below must neither emit
    // anything nor touch the file, whose line stays as written above.
    SelMC2 s({});
    Recorder r;
    r.watch(s);
    QCOMPARE(s.ShowMCLC->text(), QString("--- A"));
    s.HaveChgMC(0);
    s.FullRestore("Selected Monochromator Crystal              : 0");
    s.WriteSelectedMC();
    QVERIFY(r.seen.isEmpty());
    QCOMPARE(s.selectedIndex(), 0);
    QCOMPARE(fileText(), QByteArray("MCSet 2\n"));
}

void TestSelMC2::japaneseTexts()
{
    QTranslator ja;
    QVERIFY(ja.load(":/VelmarMsg_ja_JP.qm"));
    QCoreApplication::installTranslator(&ja);
    SelMC2 s(crystals());
    QStringList seen;
    connect(&s, &SelMC2::NewLogMsg, this, [&seen](const QString &m) { seen << m; });
    // The translator stays installed through this call, because the log message sent here is
    // expected in Japanese too.
    s.HaveChgMC(1);
    QCoreApplication::removeTranslator(&ja);
    QCOMPARE(s.label_42->text(), QString("分光結晶"));
    QCOMPARE(s.ChgMonoCry->text(), QString("変更"));
    QCOMPARE(s.confirmationBox()->windowTitle(), QString("本当に変更しますか?"));
    QCOMPARE(s.confirmationBox()->text(), QString("<h1><center>本当に変更しますか?</center></h1>"));
    QCOMPARE(seen, QStringList({"分光結晶: 変更 Si(311) (1.63742 A)"}));
}

QTEST_MAIN(TestSelMC2)
#include "tst_selmc2.moc"
