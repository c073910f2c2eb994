// The range-out rows and automatic-range switches of the settings page on
// velmar-sim: rows and switches made from the definition file, remote
// requests that change every row holding the sensor named and reach its
// sensors, the values a row cannot take refused with their reason.
#include "mainwindow/MainWindow.h"
#include "settings/Conditions.h"
#include "stars/Stars.h"
#include "support/LiveWindow.h"
#include "support/SimProcess.h"
#include "support/TextFiles.h"
#include "units/ASensor.h"
#include "xafs/CheckRangeOutSensors.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <QtTest>

#include <memory>

namespace {
// After the built-in row "1 0 1e9 S000 S001": rows 1 and 2 share S001;
// the S999 line names no sensor and makes no row.
const QByteArray DefLines = "CHECK_RANGE_OUT_SENSORS 0 10 1e8 S001 S002\n"
                            "CHECK_RANGE_OUT_SENSORS 2 5 100 S999\n"
                            "CHECK_RANGE_OUT_SENSORS 1 1 2 S003\n"
                            "AUTO_RANGE_CONTROLLABLE_UNIT_TYPE CNT PAM PAM2\n"
                            "SET_AUTO_RANGE_ENABLE S001 0\n";

// The values init() types into a row's fields. The limits are texts because the fields are line
// edits, and they are written in the form that rowState() is expected to give back.
struct RowValues
{
    int action;
    QString min, max;
};
// In the order of RangeOutSets: the built-in row, then the two rows made from DefLines. The 1e8 of
// the definition appears as 1e+08, the form g6() gives.
const QList<RowValues> DefRows = {{1, "0", "1e+09"}, {0, "10", "1e+08"}, {1, "1", "2"}};

// The order of these uids is the order of sensorStates(), so the expected lists of the tests rely
// on it: index 1 is S001, which two rows share, and index 3 is S003.
const QStringList RangeOutUids = {"S000", "S001", "S002", "S003"};

// Six significant digits, so 0.000123456789 becomes 0.000123457 and 1e8 becomes 1e+08. Differences
// beyond the sixth digit do not show in a comparison of sensor states.
QString g6(double v)
{
    return QString::number(v, 'g', 6);
}

// "enabled action min max" of a sensor or of a row's fields.
QString sensorState(const ASensor *s)
{
    return QString("%1 %2 %3 %4")
        .arg(int(s->CheckRangeOut))
        .arg(s->ActionOnRangeOut)
        .arg(g6(s->RangeMin), g6(s->RangeMax));
}

QString rowState(const CheckRangeOutSensors *r)
{
    // The limits are the raw texts of the fields, not passed through g6(), so the comparison also
    // covers how a request writes a number into its field.
    return QString("%1 %2 %3 %4")
        .arg(int(r->Enable->isChecked()))
        .arg(r->Action->value())
        .arg(r->Min->text(), r->Max->text());
}

// After init(): every row enabled with its definition values, applied in
// row order (S001 holds row 2's).
const QStringList InitialRows = {"1 1 0 1e+09", "1 0 10 1e+08", "1 1 1 2"};
const QStringList InitialSensors = {"1 1 0 1e+09", "1 0 10 1e+08", "1 0 10 1e+08", "1 1 1 2"};
} // namespace

// One simulator, one window and one further client serve all the tests. A test sends a request
// through the client, then reads the rows, the sensors and the log straight from the window in
// this same process. init() brings back the rows and the page-wide check before each test and data
// row, but nothing else of the window.
class TestRangeOutRows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void rowsLaidOut();
    void requests_data();
    void requests();
    void refusals_data();
    void refusals();
    void boundOfAFieldThatIsNoNumber();
    void pageWideSwitch();
    void autoRangeSwitches();
    void noSwitchesWithoutSensors();

private:
    QString ask(const QString &cmd, const QString &args);
    QString logText();
    QStringList sensorStates() const;
    QStringList rowStates() const;

    QTemporaryDir config;
    QTemporaryDir work;
    QTemporaryDir keys;
    QString oldCwd;
    QProcess sim;
    std::unique_ptr<MainWindow> mw;
    // A second connection beside the window's own; its requests appear in the window's log as
    // coming from RClient.
    Stars client;
    QList<SMsg> received;
};

void TestRangeOutRows::initTestCase()
{
    quietFreshStart(config, work, oldCwd);
    writeFile(keys.filePath("VelmarRemote.key"), {"k1", "k2", "k3"});
    // The definition file has to exist before the simulator is started with its path and before
    // the window makes its rows.
    QVERIFY(writeBuiltInDefWith(DefLines));
    // Port 0 leaves the choice of a free port to the system; startSim() returns the one in use,
    // and 0 stands for a failed start.
    const quint16 port = startSim(sim, {"--port", "0", "--keys", keys.path(), "--def",
                                        work.filePath("VELMAR.def"), "--time-scale", "500"});
    QVERIFY(port != 0);
    mw = windowOn(port, keys.path(), work.path());
    mw->show();
    // The requests are answered by the window, so it has to be logged in before the other client
    // begins to ask.
    QTRY_COMPARE_WITH_TIMEOUT(mw->stars->state(), int(Stars::Connected), 10000);
    connect(&client, &Stars::AnyMsg, this, [this](const SMsg &m) { received << m; });
    QVERIFY(otherClientOn(client, port, keys.path()));
    // Three CHECK_RANGE_OUT_SENSORS lines follow the built-in row, and the one naming S999 makes
    // none: 1 + 3 - 1 = 3. The tests index the rows by number and depend on this.
    QCOMPARE(mw->conds->RangeOutSets.size(), 3);
    // sensorState() uses the pointer from sensorOf() without a test for null, so a missing sensor
    // has to show up here.
    for (const QString &uid : RangeOutUids)
        QVERIFY2(sensorOf(mw.get(), uid), qPrintable(uid));
}

void TestRangeOutRows::cleanupTestCase()
{
    client.deleteLater();
    closeWindowAndSim(mw, sim, oldCwd);
}

// Every row back to its definition values, applied to its sensors.
void TestRangeOutRows::init()
{
    if (!mw)
        return;
    for (int i = 0; i < DefRows.size() && i < mw->conds->RangeOutSets.size(); i++) {
        CheckRangeOutSensors *r = mw->conds->RangeOutSets[i];
        // The four fields are set first and conditionChanged() then applies the row as a whole.
        // The rows must go in ascending order: S001 is in rows 1 and 2 and keeps what was applied
        // last, action 0 with limits 10 and 1e+08.
        r->Enable->setChecked(true);
        r->Action->setValue(DefRows[i].action);
        r->Min->setText(DefRows[i].min);
        r->Max->setText(DefRows[i].max);
        r->conditionChanged();
    }
    // pageWideSwitch() turns this check on, so it is put back here and does not depend on how an
    // earlier test ended.
    mw->conds->setEnableRangeOutCheck(false);
}

// The reply text to a request, "<none>" when none came in time.
QString TestRangeOutRows::ask(const QString &cmd, const QString &args)
{
    received.clear();
    // The "t" is the part of the sender's name that the log shows after the dot, as in
    // [RClient.t].
    return replyTo(client, "t", "Velmar.REMOTE", cmd, args);
}

QString TestRangeOutRows::logText()
{
    // Log lines may still wait to be put on the page, so they are flushed before the text is read.
    // The tests keep the length from before a request and look at what was added after it;
    // otherwise a message from an earlier data row could satisfy the check.
    mw->flushLogPage();
    return mw->LogMsgs->toPlainText();
}

QStringList TestRangeOutRows::sensorStates() const
{
    QStringList out;
    for (const QString &uid : RangeOutUids)
        out << sensorState(sensorOf(mw.get(), uid));
    return out;
}

QStringList TestRangeOutRows::rowStates() const
{
    QStringList out;
    for (const CheckRangeOutSensors *r : mw->conds->RangeOutSets)
        out << rowState(r);
    return out;
}

// One header in grid row 0, then each row's widgets in rows 1, 2, 3.
void TestRangeOutRows::rowsLaidOut()
{
    QGridLayout *grid = mw->conds->CheckRangeOutSensorsLayout;
    const QStringList heads = {"", "Action", "Min", "Max", "List of Sensors"};
    for (int c = 0; c < heads.size(); c++) {
        QLayoutItem *item = grid->itemAtPosition(0, c);
        QVERIFY(item);
        auto *label = qobject_cast<QLabel *>(item->widget());
        QVERIFY(label);
        QCOMPARE(label->text(), heads[c]);
    }
    const QStringList lists = {"I0 [S000], I1 [S001]", "I1 [S001], Fluo Counter [S002]",
                               "I2 via PAM [S003]"};
    // Grid row 0 holds the header, so row i of the list stands in grid row i + 1, its widgets in
    // the order of the header's columns.
    for (int i = 0; i < mw->conds->RangeOutSets.size(); i++) {
        CheckRangeOutSensors *r = mw->conds->RangeOutSets[i];
        const QList<QWidget *> cells = {r->Enable, r->Action, r->Min, r->Max, r->List};
        for (int c = 0; c < cells.size(); c++) {
            QLayoutItem *item = grid->itemAtPosition(i + 1, c);
            QVERIFY(item);
            QCOMPARE(item->widget(), cells[c]);
            // Being in the layout is not enough: a widget has to be a child of the page as well to
            // be shown in it.
            QVERIFY(mw->conds->isAncestorOf(cells[c]));
        }
        QCOMPARE(r->List->text(), lists[i]);
    }
    QCOMPARE(grid->rowCount(), 4);
    // Five columns by one header and three rows make 20 items, so a stray or doubled widget fails
    // here even if the cells looked at above are right.
    QCOMPARE(grid->count(), 5 * 4);
}

void TestRangeOutRows::requests_data()
{
    QTest::addColumn<QString>("cmd");
    QTest::addColumn<QString>("args");
    // Row numbers as the log gives them, counted from 1. An empty text means that the request is
    // answered with Ok: but changes no row and logs no change.
    QTest::addColumn<QString>("rowsLogged");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("sensors");
    const QStringList R = InitialRows, S = InitialSensors;
    // A shared sensor changes both rows; each row reapplies all its sensors.
    QTest::newRow("disable shared")
        << "EnabledCheckRangeOut" << "0 S001" << "1, 2"
        << QStringList{"0 1 0 1e+09", "0 0 10 1e+08", R[2]}
        << QStringList{"0 1 0 1e+09", "0 0 10 1e+08", "0 0 10 1e+08", S[3]};
    // Row 1 goes first and gives S000 and S001 the limits 20 and 1e+09; row 2 follows and gives
    // S001 and S002 the limits 20 and 1e+08. S001 therefore ends with action 0 and the maximum of
    // row 2.
    QTest::newRow("min shared")
        << "SetMinForCheckRangeOut" << "20 S001" << "1, 2"
        << QStringList{"1 1 20 1e+09", "1 0 20 1e+08", R[2]}
        << QStringList{"1 1 20 1e+09", "1 0 20 1e+08", "1 0 20 1e+08", S[3]};
    // S001 then holds what its row 1 applied last.
    QTest::newRow("min 6 digits")
        << "SetMinForCheckRangeOut" << "0.000123456789 S000" << "1"
        << QStringList{"1 1 0.000123457 1e+09", R[1], R[2]}
        << QStringList{"1 1 0.000123457 1e+09", "1 1 0.000123457 1e+09", S[2], S[3]};
    // S002 is in row 2 alone, but the row is applied to both its sensors, so the maximum of S001
    // falls to 1e+07 too.
    QTest::newRow("max exponent")
        << "SetMaxForCheckRangeOut" << "1e7 S002" << "2"
        << QStringList{R[0], "1 0 10 1e+07", R[2]}
        << QStringList{S[0], "1 0 10 1e+07", "1 0 10 1e+07", S[3]};
    // Equal limits are accepted; a minimum is refused only when it is above the maximum.
    QTest::newRow("min equal to max")
        << "SetMinForCheckRangeOut" << "2 S003" << "3" << QStringList{R[0], R[1], "1 1 2 2"}
        << QStringList{S[0], S[1], S[2], "1 1 2 2"};
    QTest::newRow("action shared")
        << "SetActionOnRangeOut" << "2 S001" << "1, 2"
        << QStringList{"1 2 0 1e+09", "1 2 10 1e+08", R[2]}
        << QStringList{"1 2 0 1e+09", "1 2 10 1e+08", "1 2 10 1e+08", S[3]};
    // A uid that no row holds is no error, whether the sensor is unknown or simply in no row.
    QTest::newRow("unknown uid") << "SetMinForCheckRangeOut" << "0.5 S999" << "" << R << S;
    QTest::newRow("switch of an unknown uid") << "EnabledCheckRangeOut" << "0 S999" << "" << R << S;
    QTest::newRow("sensor of no row") << "EnabledCheckRangeOut" << "0 S020" << "" << R << S;
    // A limit without a uid has no page-wide meaning and changes nothing, unlike the switch
    // request, which then acts on the general check.
    QTest::newRow("limit without uid") << "SetMaxForCheckRangeOut" << "5" << "" << R << S;
}

void TestRangeOutRows::requests()
{
    QFETCH(QString, cmd);
    QFETCH(QString, args);
    QFETCH(QString, rowsLogged);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, sensors);
    const QString before = logText();
    // Waiting for the reply comes first; the rows and sensors are read only once the request has
    // been handled.
    QCOMPARE(ask(cmd, args), QString("Ok:"));
    QCOMPARE(rowStates(), rows);
    QCOMPARE(sensorStates(), sensors);
    const QString added = logText().mid(before.size());
    if (rowsLogged.isEmpty())
        QVERIFY2(!added.contains("range-out rows"), qPrintable(added));
    else
        QVERIFY2(added.contains(QString("Remote request [%1 %2] from [RClient.t]: range-out rows "
                                        "%3 changed.")
                                    .arg(cmd, args, rowsLogged)),
                 qPrintable(added));
}

// A refused request leaves the rows and sensors at their initial values, so a data row gives just
// the answer. 1e999 is among the words that are not finite because it exceeds the range of a
// double.
void TestRangeOutRows::refusals_data()
{
    QTest::addColumn<QString>("cmd");
    QTest::addColumn<QString>("args");
    QTest::addColumn<QString>("answer");
    const QString min = "SetMinForCheckRangeOut", max = "SetMaxForCheckRangeOut";
    const QString action = "SetActionOnRangeOut";
    // A word that reads as no number at all is refused as well.
    for (const char *word : {"nan", "inf", "-inf", "1e999", "abc"})
        QTest::newRow(qPrintable(QString("min %1").arg(word)))
            << min << QString("%1 S000").arg(word)
            << QString("Er: The limit [%1] is not a finite number.").arg(word);
    QTest::newRow("max nan") << max << "nan S001" << "Er: The limit [nan] is not a finite number.";
    QTest::newRow("max abc") << max << "abc S003" << "Er: The limit [abc] is not a finite number.";
    // The number is checked before the uid is looked up: 0.5 for S999 gets Ok:, nan for S999 is
    // refused.
    QTest::newRow("no number, unknown uid")
        << min << "nan S999" << "Er: The limit [nan] is not a finite number.";
    QTest::newRow("min above max")
        << min << "2e9 S000" << "Er: The minimum 2e+09 is above the maximum 1e+09 of range-out row 1.";
    // Row 1 could take it, row 2 cannot: neither changes.
    QTest::newRow("min above the other row's max")
        << min << "5e8 S001" << "Er: The minimum 5e+08 is above the maximum 1e+08 of range-out row 2.";
    QTest::newRow("max below min")
        << max << "-1 S000" << "Er: The maximum -1 is below the minimum 0 of range-out row 1.";
    // Row 1 could take 5, as its minimum is 0, but row 2 has 10. The answer names the row that
    // stands in the way, not the first one holding the sensor.
    QTest::newRow("max below the other row's min")
        << max << "5 S001" << "Er: The maximum 5 is below the minimum 10 of range-out row 2.";
    // Both rows of S001 would refuse 3, and the answer names the first.
    QTest::newRow("action above")
        << action << "3 S001" << "Er: The action 3 is outside 0 to 2 of range-out row 1.";
    QTest::newRow("action below")
        << action << "-1 S003" << "Er: The action -1 is outside 0 to 2 of range-out row 3.";
    // A word that is no integer is not read as 0.
    QTest::newRow("action no integer") << action << "abc S003" << "Er: The action [abc] is not an integer.";
    // A fraction is refused and not cut down to 1, which would be a valid action.
    QTest::newRow("action 1.5") << action << "1.5 S001" << "Er: The action [1.5] is not an integer.";
    const QString flag = "EnabledCheckRangeOut";
    QTest::newRow("flag no integer") << flag << "x S001" << "Er: The flag [x] is not an integer.";
    QTest::newRow("flag no integer, unknown uid") << flag << "on S999" << "Er: The flag [on] is not an integer.";
    QTest::newRow("page-wide flag no integer") << flag << "x" << "Er: The flag [x] is not an integer.";
}

void TestRangeOutRows::refusals()
{
    QFETCH(QString, cmd);
    QFETCH(QString, args);
    QFETCH(QString, answer);
    const QString before = logText();
    QCOMPARE(ask(cmd, args), answer);
    QCOMPARE(rowStates(), InitialRows);
    QCOMPARE(sensorStates(), InitialSensors);
    const QString added = logText().mid(before.size());
    // The log gives the same reason as the reply, without the four characters of its "Er: "
    // prefix.
    QVERIFY2(added.contains(QString("Remote request [%1 %2] refused: %3")
                                .arg(cmd, args, answer.mid(QString("Er: ").size()))),
             qPrintable(added));
    QVERIFY(!added.contains("range-out rows"));
}

// A field typed as no number keeps the limit last applied, and that is
// the bound a remote limit is checked against.
void TestRangeOutRows::boundOfAFieldThatIsNoNumber()
{
    CheckRangeOutSensors *r = mw->conds->RangeOutSets[2];
    // The field now reads xyz while S003 keeps its maximum of 2. So a minimum of 3 is refused
    // against that 2 and 1.5 is accepted, although the field itself offers no bound.
    r->Max->setText("xyz");
    r->conditionChanged();
    QCOMPARE(ask("SetMinForCheckRangeOut", "3 S003"),
             QString("Er: The minimum 3 is above the maximum 2 of range-out row 3."));
    QCOMPARE(r->Min->text(), QString("1"));
    QCOMPARE(ask("SetMinForCheckRangeOut", "1.5 S003"), QString("Ok:"));
    // The accepted request applies the row again, and the maximum is still 2 with xyz in its
    // field.
    QCOMPARE(sensorState(sensorOf(mw.get(), "S003")), QString("1 1 1.5 2"));
}

// Without a uid the request switches the page's general check, no row.
void TestRangeOutRows::pageWideSwitch()
{
    QCheckBox *box = mw->conds->EnableRangeOutCheck;
    QCOMPARE(ask("EnabledCheckRangeOut", "1"), QString("Ok:"));
    QVERIFY(box->isChecked());
    // A flag that is no integer does not switch the check off.
    QCOMPARE(ask("EnabledCheckRangeOut", "x"), QString("Er: The flag [x] is not an integer."));
    QVERIFY(box->isChecked());
    QVERIFY(logText().contains(
        "Remote request [EnabledCheckRangeOut 1] from [RClient.t]: the range-out check is turned on."));
    QCOMPARE(ask("EnabledCheckRangeOut", "0"), QString("Ok:"));
    QVERIFY(!box->isChecked());
    QVERIFY(logText().contains(
        "Remote request [EnabledCheckRangeOut 0] from [RClient.t]: the range-out check is turned off."));
    // The general check and the Enable boxes of the rows are separate: switching one leaves the
    // others alone.
    QCOMPARE(rowStates(), InitialRows);
    QCOMPARE(sensorStates(), InitialSensors);
}

// By type ("PAM" first, then the definition's order), within a type by the
// sensor list; each switch drives its own sensor's flag only.
void TestRangeOutRows::autoRangeSwitches()
{
    QGridLayout *grid = mw->conds->AutoRangeControllLayout;
    // The definition lists CNT, PAM, PAM2. With PAM moved to the front and not repeated, its
    // sensor S006 leads, the three counters follow and S007 is last.
    const QStringList uids = {"S006", "S000", "S001", "S002", "S007"};
    QList<QCheckBox *> boxes;
    for (int i = 0; i < uids.size(); i++) {
        const ASensor *s = sensorOf(mw.get(), uids[i]);
        QVERIFY(s);
        // An empty cell gives a null pointer, which qobject_cast passes on, so a missing widget
        // ends in the QVERIFY below and not in a crash.
        auto cell = [grid](int c) {
            QLayoutItem *item = grid->itemAtPosition(0, c);
            return item ? item->widget() : nullptr;
        };
        // Each sensor takes three columns of the single grid row, for its name, box and gap: S001,
        // at i = 2, has columns 6, 7 and 8.
        auto *name = qobject_cast<QLabel *>(cell(3 * i));
        auto *box = qobject_cast<QCheckBox *>(cell(3 * i + 1));
        auto *gap = qobject_cast<QLabel *>(cell(3 * i + 2));
        QVERIFY(name && box && gap);
        QCOMPARE(name->text(), QString("%1[%2]: ").arg(s->Name, s->Uid));
        QCOMPARE(box->text(), QString());
        QCOMPARE(gap->text(), QString("   "));
        // S001 is off from the start through the SET_AUTO_RANGE_ENABLE line of the definition.
        QCOMPARE(box->isChecked(), uids[i] != "S001");
        boxes << box;
    }
    // Five sensors fill columns 0 to 14, so the stretching spacer is in column 15 and the grid
    // holds 16 items.
    QLayoutItem *end = grid->itemAtPosition(0, 3 * int(uids.size()));
    QVERIFY(end && end->spacerItem());
    QCOMPARE(end->sizeHint(), QSize(40, 20));
    QVERIFY(end->expandingDirections() & Qt::Horizontal);
    QCOMPARE(grid->count(), 3 * int(uids.size()) + 1);

    // Reads the flags from the sensors and not from the boxes, so a box that is not connected to
    // its sensor is noticed.
    auto flags = [&] {
        QList<bool> f;
        for (const QString &uid : uids)
            f << sensorOf(mw.get(), uid)->AutoRangeEnable;
        return f;
    };
    for (int i = 0; i < boxes.size(); i++) {
        // The expected flags are taken anew before each click, since earlier flips stay in force:
        // init() does not reset them, and a test added after this one would find them flipped.
        QList<bool> expected = flags();
        expected[i] = !expected[i];
        // click() emits both clicked and toggled, as a user's click does, while setChecked() would
        // emit toggled alone.
        boxes[i]->click();
        QCOMPARE(flags(), expected);
    }
}

void TestRangeOutRows::noSwitchesWithoutSensors()
{
    // A page on its own, with no sensors given to it: the types match nothing, and not even the
    // closing spacer may be added.
    Conditions page;
    page.setupAutoRangeControl({"PAM", "CNT"});
    QCOMPARE(page.AutoRangeControllLayout->count(), 0);
}

QTEST_MAIN(TestRangeOutRows)
#include "tst_rangeout.moc"
