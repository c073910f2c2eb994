/*
 * Checks the move-with table from its text down to the positions that motors receive. init()
 * builds four recording motors, window() hands them to a fresh MoveWith, setTable() turns the text
 * into one entry per known motor, and MoveMotors(keV) sends interpolated targets that the motors
 * keep for comparison. Text and entries are separate states: editing or loading text changes no
 * motion until the table is set again. The remaining tests cover files, motors held by other
 * processes, the lazily made dialogs and the Japanese texts.
 */
#include "core/LazyFileDialog.h"
#include "motion/MoveWith.h"
#include "motion/MoveWithMotor.h"
#include "units/AMotor.h"
#include "units/UsingUnits.h"

#include <QFileDialog>
#include <QTranslator>
#include <QtTest>

#include <memory>

// A motor that keeps every position it is sent to.
class SentMotor : public AMotor
{
public:
    // A table position in metric units reaches the motor as position / upp + center. The defaults
    // of 1 and 0 leave the number unchanged.
    SentMotor(const QString &uid, double upp = 1.0, double center = 0)
    {
        Uid = uid;
        Name = uid + "-name";
        UPP = upp;
        Center = center;
    }
    // Records the target in call order and changes nothing else, so a test sees repeated sends as
    // separate elements.
    void SetValue(double target) override { sent << target; }

    QList<double> sent;
};

// The move-with table: its start-up text, the lines it understands, the
// interpolation and the table files.
class TestMoveWith : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startupTable_data();
    void startupTable();
    void tableLines_data();
    void tableLines();
    void move_data();
    void move();
    void saveAndLoad();
    void heldMotorsSkipped();
    void dialogs();
    void japaneseTexts();

private:
    std::unique_ptr<MoveWith> window(const QString &text = QString());

    // Owns the motors. The pointers in motors refer to these objects, so both lists must be
    // emptied and filled together.
    std::vector<std::unique_ptr<SentMotor>> owned;
    QVector<AMotor *> motors;
};

// QtTest calls this before each data row, so sent starts empty for every row. The tests address
// motors by index, which makes the order here part of what they rely on.
void TestMoveWith::init()
{
    owned.clear();
    owned.push_back(std::make_unique<SentMotor>("M500"));
    owned.push_back(std::make_unique<SentMotor>("M501"));
    // At 0.001 mm a pulse and centre 100, 1.5 mm becomes 1.5 / 0.001 + 100 = 1600 pulses.
    owned.push_back(std::make_unique<SentMotor>("M502", 0.001, 100)); // mm
    owned.push_back(std::make_unique<SentMotor>("M500")); // never found: M500 comes first
    motors.clear();
    for (auto &m : owned)
        motors << m.get();
}

void TestMoveWith::cleanup()
{
    motors.clear();
    owned.clear();
}

// The window gets the address of the member list, not a list of its own, so it must be destroyed
// before cleanup() empties that list. The callers hold it in a local pointer, which ensures this.
std::unique_ptr<MoveWith> TestMoveWith::window(const QString &text)
{
    auto w = std::make_unique<MoveWith>(nullptr);
    w->motors = &motors;
    // Tests for null, not empty: the default argument keeps the start-up table, while an empty but
    // non-null string would replace it.
    if (!text.isNull())
        w->MWTable->setPlainText(text);
    return w;
}

void TestMoveWith::startupTable_data()
{
    QTest::addColumn<double>("keV");
    QTest::addColumn<double>("m500");
    QTest::addColumn<double>("m501");

    // Halfway between 6900 eV (-500) and 7000 eV (0) gives -250 for M500; M501 falls from 200 to 0
    // over the same range and gives 100.
    QTest::newRow("6950 eV") << 6.95 << -250.0 << 100.0;
    QTest::newRow("7050 eV") << 7.05 << 250.0 << -100.0;
    // Below the first point the first segment's slope goes on: 5 pulses per eV for M500, so 100 eV
    // under 6900 gives -500 - 500 = -1000. There is no clamping to the end point.
    QTest::newRow("first segment extended") << 6.8 << -1000.0 << 400.0;
    QTest::newRow("at the last point") << 7.1 << 500.0 << -200.0;
    QTest::newRow("last segment extended") << 7.2 << 1000.0 << -400.0;
}

void TestMoveWith::startupTable()
{
    QFETCH(double, keV);
    QFETCH(double, m500);
    QFETCH(double, m501);

    auto w = window();
    // The empty last element makes join() end the text with a line break.
    const QStringList lines {
        "# Move motors with X-ray energy",
        "",
        "# Def. of 1st Motor move with Energy",
        "# Motor [ID] [unit (ev/keV)] [unit (MetricUnit/pulse)]",
        "Motor M500 eV pulse",
        "",
        "# Move [Energy (in Selected Unit)] [Position (in Selected Unit)]",
        "Move 6900 -500",
        "Move 7000  0",
        "Move 7100 500",
        "",
        "# Def. of 2nd Motor move with Energy",
        "Motor M501 eV pulse",
        "Move 6900 200",
        "Move 7000 0",
        "Move 7100 -200",
        "",
    };
    QCOMPARE(w->MWTable->toPlainText(), lines.join('\n'));
    QCOMPARE(w->windowTitle(), QString("Move With"));

    // Nothing moves before "Set Table".
    w->MoveMotors(keV);
    QVERIFY(owned[0]->sent.isEmpty());

    w->SetTableB->click();
    QCOMPARE(w->table.size(), 2);
    // Attached after the first MoveMotors call, so the two lines counted below belong to the
    // second call, one for each motor that moved.
    QSignalSpy dbg(w.get(), &MoveWith::dbgout0);
    w->MoveMotors(keV);
    QCOMPARE(owned[0]->sent, QList<double> {m500});
    QCOMPARE(owned[1]->sent, QList<double> {m501});
    QVERIFY(owned[3]->sent.isEmpty());
    QCOMPARE(dbg.size(), 2);
    QCOMPARE(dbg.at(0).at(0).toString(),
             QString("M500-name eV pos %1 %2").arg(keV * 1000).arg(m500));
}

void TestMoveWith::tableLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("entries"); // uid of every entry
    QTest::addColumn<QList<double>>("energies"); // of the first entry
    QTest::addColumn<QList<double>>("positions");

    // Used where no entry results; tableLines() returns before it would compare these lists.
    const QList<double> none;
    QTest::newRow("keV") << "Motor M500 keV pulse\nMove 7.0 10" << QStringList {"M500"}
                         << QList<double> {7000} << QList<double> {10};
    // Both conversions end in the units the entry stores, eV and pulses, whatever units the Motor
    // line names.
    QTest::newRow("metric unit") << "Motor M502 eV mm\nMove 7000 1.5" << QStringList {"M502"}
                                 << QList<double> {7000} << QList<double> {1600};
    QTest::newRow("keV and metric")
        << "MOTOR M502 kev MM\nMOVE 7.1 -0.05" << QStringList {"M502"}
        << QList<double> {7100} << QList<double> {50};
    QTest::newRow("units in any case") << "motor M500 Ev PULSE\nmove 7000 5" << QStringList {"M500"}
                                       << QList<double> {7000} << QList<double> {5};
    // Points are stored sorted by energy, each position travelling with its own energy; the
    // interpolation can then walk neighbouring points.
    QTest::newRow("descending order")
        << "Motor M500 eV pulse\nMove 7100 500\nMove 6900 -500\nMove 7000 0" << QStringList {"M500"}
        << QList<double> {6900, 7000, 7100} << QList<double> {-500, 0, 500};
    QTest::newRow("quoted fields, tabs")
        << "Motor \"M500\"\teV  pulse\n  Move\t\"7000\"   3" << QStringList {"M500"}
        << QList<double> {7000} << QList<double> {3};
    QTest::newRow("move before any motor")
        << "Move 7000 1\nMotor M500 eV pulse\nMove 7100 2" << QStringList {"M500"}
        << QList<double> {7100} << QList<double> {2};
    // An unknown identifier also ends the previous motor's block. Otherwise "Move 2 2" would be
    // added to M500 and its energies would read 1, 2.
    QTest::newRow("unknown motor drops its moves")
        << "Motor M500 eV pulse\nMove 1 1\nMotor M999 eV pulse\nMove 2 2" << QStringList {"M500"}
        << QList<double> {1} << QList<double> {1};
    QTest::newRow("identifier case matters") << "Motor m500 eV pulse\nMove 1 1" << QStringList {}
                                             << none << none;
    // An unreadable number and a missing field both count as 0, and the point is still added
    // rather than dropped.
    QTest::newRow("not numbers") << "Motor M500 eV pulse\nMove abc" << QStringList {"M500"}
                                 << QList<double> {0} << QList<double> {0};
    // nan and inf are texts that a number parser may accept, so they need their own row: both must
    // be stored as 0 to keep the interpolation finite.
    QTest::newRow("nan and inf") << "Motor M500 eV pulse\nMove nan -inf" << QStringList {"M500"}
                                 << QList<double> {0} << QList<double> {0};
    // The keyword must match as a whole word, so "Motors" opens no entry, and a # after leading
    // blanks still marks a comment.
    QTest::newRow("comments and other lines")
        << "#Motor M501 eV pulse\n  # Motor M501 eV pulse\nMotors M501 eV pulse\nMotor M500 eV pulse\n"
           "#Move 1 1\nGo 2 2\nMove 3 3"
        << QStringList {"M500"} << QList<double> {3} << QList<double> {3};
    // A repeated motor gets a further entry instead of extending its first one, so the first keeps
    // its single point.
    QTest::newRow("same motor twice")
        << "Motor M500 eV pulse\nMove 1 1\nMotor M501 eV pulse\nMotor M500 keV pulse\nMove 2 2"
        << QStringList {"M500", "M501", "M500"} << QList<double> {1} << QList<double> {1};
}

void TestMoveWith::tableLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, entries);
    QFETCH(QList<double>, energies);
    QFETCH(QList<double>, positions);

    // A different motor is set first, so an entry left over from the earlier table would show up
    // in the uid list.
    auto w = window("Motor M501 eV pulse\nMove 1 1\n");
    w->setTable();
    QCOMPARE(w->table.size(), 1);

    // Set again with the new text: the old entries are gone.
    w->MWTable->setPlainText(text);
    w->setTable();
    QStringList uids;
    for (const MoveWithMotor *m : std::as_const(w->table))
        uids << m->motor->Uid;
    QCOMPARE(uids, entries);
    // With no entries, table[0] below would be out of range.
    if (entries.isEmpty())
        return;
    QVERIFY(w->table[0]->motor != motors[3]); // the first motor of that identifier
    // The sizes are compared before the loop because a failed QCOMPARE leaves the function, which
    // keeps the indexing within both lists.
    QCOMPARE(w->table[0]->energies.size(), energies.size());
    QCOMPARE(w->table[0]->positions.size(), positions.size());
    for (int i = 0; i < energies.size(); i++) {
        QCOMPARE(w->table[0]->energies[i], energies[i]);
        QCOMPARE(w->table[0]->positions[i], positions[i]);
    }
}

void TestMoveWith::move_data()
{
    QTest::addColumn<QString>("moves");
    QTest::addColumn<double>("keV");
    QTest::addColumn<QList<double>>("sent");

    QTest::newRow("no point") << "" << 7.0 << QList<double> {};
    QTest::newRow("one point, below") << "Move 7000 12.5" << 1.0 << QList<double> {12.5};
    QTest::newRow("one point, above") << "Move 7000 12.5" << 20.0 << QList<double> {12.5};
    // The target is not rounded to whole pulses: 7001 eV lies a third of the way from 7000 to
    // 7003, so 1/3 is sent.
    QTest::newRow("fraction of a pulse") << "Move 7000 0\nMove 7003 1" << 7.001
                                         << QList<double> {1.0 / 3};
    // Two points at one energy: the later point of the zero-width segment.
    QTest::newRow("equal first energies, below")
        << "Move 7000 10\nMove 7000 20\nMove 8000 30" << 6.5 << QList<double> {20};
    // The energy lies past the doubled point, so the segment runs from its later position: halfway
    // from 20 to 30 is 25.
    QTest::newRow("equal first energies, after them")
        << "Move 7000 10\nMove 7000 20\nMove 8000 30" << 7.5 << QList<double> {25};
    QTest::newRow("equal last energies, at them")
        << "Move 7000 10\nMove 8000 20\nMove 8000 30" << 8.0 << QList<double> {30};
    QTest::newRow("equal last energies, above")
        << "Move 7000 10\nMove 8000 20\nMove 8000 30" << 9.0 << QList<double> {30};
    // The only segment has no width, so there is no slope to use and the later position is sent.
    QTest::newRow("all at one energy") << "Move 7000 10\nMove 7000 20" << 7.0 << QList<double> {20};
}

void TestMoveWith::move()
{
    QFETCH(QString, moves);
    QFETCH(double, keV);
    QFETCH(QList<double>, sent);

    // With empty moves the motor still gets an entry, but one without points, and nothing is sent
    // to it.
    auto w = window("Motor M500 eV pulse\n" + moves);
    w->setTable();
    w->MoveMotors(keV);
    QCOMPARE(owned[0]->sent.size(), sent.size());
    for (int i = 0; i < sent.size(); i++) {
        // Dividing by the width of a segment between equal energies would give inf or nan; this
        // check catches that before the values are compared.
        QVERIFY(qIsFinite(owned[0]->sent[i]));
        QCOMPARE(owned[0]->sent[i], sent[i]);
    }
}

void TestMoveWith::saveAndLoad()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto w = window("Motor M500 eV pulse\nMove 7000 5\n");
    w->setTable();
    QSignalSpy dbg(w.get(), &MoveWith::dbgout0);

    const QString path = dir.filePath("t.mwt");
    w->save(path);
    QFile f(path);
    // Opened without the Text flag, so the comparison sees the bytes as written, line endings
    // included.
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("Motor M500 eV pulse\nMove 7000 5\n"));
    f.close();

    // A CRLF file replaces the text but not the motions.
    w->load(VELMAR_TEST_DIR "/movewith/crlf.mwt");
    QCOMPARE(w->MWTable->toPlainText(),
             QString("# from a Windows editor\nMotor M500 keV pulse\nMove 7.1 30\nMove 6.9 10\n"));
    // The loaded text is not set yet, so the old single point still answers with 5.
    w->MoveMotors(7.0);
    QCOMPARE(owned[0]->sent, QList<double> {5});
    w->setTable();
    w->MoveMotors(7.0);
    // After setTable() the points are 6.9 keV at 10 and 7.1 keV at 30, so 7.0 keV gives 20,
    // appended to the earlier 5.
    QCOMPARE(owned[0]->sent, (QList<double> {5, 20}));

    // Files that cannot be opened: a debug line and a status-bar message,
    // the text stays.
    QSignalSpy shown(w.get(), &MoveWith::showMessage);
    // The two moves above also wrote debug lines, which would upset the counts below.
    dbg.clear();
    const QString missing = dir.filePath("missing.mwt");
    w->load(missing);
    QCOMPARE(dbg.size(), 1);
    QCOMPARE(dbg.at(0).at(0).toString(),
             QString("MoveWith::load:: Can't open Move-With-Table [%1] file to load.").arg(missing));
    QVERIFY(w->MWTable->toPlainText().startsWith("# from a Windows editor\n"));
    // A directory cannot be opened for writing, which makes the save fail without depending on
    // file permissions.
    w->save(dir.path());
    QCOMPARE(dbg.size(), 2);
    QCOMPARE(dbg.at(1).at(0).toString(),
             QString("MoveWith::save:: Can't open Move-With-Table [%1] file to save.").arg(dir.path()));
    QCOMPARE(shown.size(), 2);
    QVERIFY(shown[0][0].toString().contains(missing));
    QVERIFY(shown[1][0].toString().contains(dir.path()));
}

// A motor another process holds is skipped, told once per move; the
// others move.
void TestMoveWith::heldMotorsSkipped()
{
    // Declared before the window, so it is destroyed after it and the pointer given to the window
    // stays valid throughout.
    UsingUnits locks;
    auto w = window("Motor M500 eV pulse\nMove 7000 5\nMotor M501 eV pulse\nMove 7000 8\n"
                    "Motor M502 eV pulse\nMove 7000 9\n");
    w->locks = &locks;
    w->setTable();
    owned[1]->Name = "Stage Y";
    locks.addAnUnit("Scan", owned[1].get());
    locks.addAnUnit("Monitor", owned[2].get());
    QSignalSpy shown(w.get(), &MoveWith::showMessage);
    w->MoveMotors(7.0);
    QCOMPARE(owned[0]->sent, QList<double>{5});
    QVERIFY(owned[1]->sent.isEmpty() && owned[2]->sent.isEmpty());
    // Two motors are held, yet a single message names both with their holders.
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0][0].toString().contains("Stage Y (Scan)"));
    QVERIFY(shown[0][0].toString().contains("(Monitor)"));
    locks.removeAnUnit("Scan", owned[1].get());
    w->MoveMotors(7.0);
    // The list holds one 8, not two: the skipped move was not kept back and sent once the motor
    // became free.
    QCOMPARE(owned[1]->sent, QList<double>{8});
    // M502 is still held by Monitor, so the second move reports again.
    QCOMPARE(shown.size(), 2);
}

void TestMoveWith::dialogs()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto w = window("Move With Table text\n");
    // Made when first opened.
    QVERIFY(!w->saveDialog->made() && !w->loadDialog->made());
    w->SaveB->click();
    w->LoadB->click();
    QFileDialog *save = w->saveDialog->made(), *load = w->loadDialog->made();
    // Both dialogs are visible here, so neither click waited for its dialog to close.
    QVERIFY(save && save->isVisible() && load && load->isVisible());
    save->hide();
    load->hide();
    QCOMPARE(save->acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(save->labelText(QFileDialog::Accept), QString("Select"));
    QVERIFY(save->testOption(QFileDialog::DontUseNativeDialog));
    QCOMPARE(save->nameFilters(),
             (QStringList {"Move With Table (*.mwt)", "Any Files (*.*, *)"}));
    QCOMPARE(load->acceptMode(), QFileDialog::AcceptOpen);
    QCOMPARE(load->fileMode(), QFileDialog::ExistingFile);
    QCOMPARE(load->nameFilters(),
             (QStringList {"Move With Table (*.mwt)", "Any Files : (*.*, *)"}));

    const QString path = dir.filePath("chosen.mwt");
    // Emitted on the lazy wrapper rather than the QFileDialog, this stands for the user's choice
    // and must lead to save().
    emit w->saveDialog->fileSelected(path);
    QVERIFY(QFile::exists(path));
    // With the editor emptied, the text compared at the end can come only from the file.
    w->MWTable->clear();
    emit w->loadDialog->fileSelected(path);
    QCOMPARE(w->MWTable->toPlainText(), QString("Move With Table text\n"));
}

void TestMoveWith::japaneseTexts()
{
    // The start-up table keeps its lines, so it still sets the same motions.
    const QString english = window()->MWTable->toPlainText();
    QTranslator ja;
    QVERIFY(ja.load(":/VelmarMsg_ja_JP.qm"));
    QCoreApplication::installTranslator(&ja);
    auto w = window();
    // The dialog is made on demand, so it has to be created while the translator is installed to
    // get Japanese labels.
    QFileDialog *save = w->saveDialog->dialog();
    // The comparisons below read texts that were set while the translation was installed; removing
    // it does not turn them back.
    QCoreApplication::removeTranslator(&ja);
    QCOMPARE(w->windowTitle(), QString("連動移動"));
    QCOMPARE(w->SetTableB->text(), QString("表を設定"));
    QCOMPARE(save->labelText(QFileDialog::Accept), QString("選択"));
    QCOMPARE(w->MWTable->toPlainText(), english);
}

// The generated moc file has to be included after this because the Q_OBJECT class is defined in a
// source file, not a header.
QTEST_MAIN(TestMoveWith)
#include "tst_movewith.moc"
