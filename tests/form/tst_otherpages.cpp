// The Stat/Config, Log / Record, 2D scan and Additional Functions pages of
// the main window form: widget kinds, texts and first states, the switches
// and exclusive groups, the layouts other code relies on and the Japanese
// texts.
#include "form/MainWindowForm.h"
#include "motion/RelAbs.h"
#include "scan2d/S2DB.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {
// A cell of the table that is not checked.
const QString Skip = QStringLiteral("<skip>");

const QString Group = "background-color: rgb(215, 225, 210);";
// The missing space before 190 belongs to the expected value. widgets() compares style sheets as
// plain strings, so a tidier spelling of the same colour would fail the test.
const QString Head = "background-color: rgb(255, 230,190);";
const QString Input = "background-color: rgb(255, 255, 255);";
const QString Combo = "background-color: rgb(235, 235, 235);";
const QString Disp = "background-color: rgb(250, 255, 240);";

// These four sentences are kept apart because the tool tips of the first and second axis use the
// same ones in a different order.
const QString AxFirst1 = "For the 1st axis, the measurement will be conducted while the axis is moving from a point to the next.";
const QString AxFirst2 = "So that, the number of the measurements will be the same as the 'periods'.";
const QString AxOther1 = "However, for the 2nd and 3rd axes, the measurement will conducted at each point.";
const QString AxOther2 = "So that, the number of the measurements will be 'periods + 1'.";
const QString FileTip = "When a file name is selected, measured 2D/3D map is automatically saved to the file on a "
                        "measurement.     Using the 'Save' button, the 2D/3D map can be saved after a measurement at any time.";

// Builds the rich text form in which the tool tips are expected, one paragraph for each entry. An
// empty entry becomes a paragraph holding just a line break. The entries are inserted as they are,
// without escaping.
QString html(const QStringList &paras)
{
    QString body;
    for (const QString &p : paras)
        body += p.isEmpty() ? QString("<p><br/></p>") : "<p>" + p + "</p>";
    return "<html><head/><body>" + body + "</body></html>";
}

// The window's own pages, each built once per language.
struct Form
{
    QMainWindow window;
    // Holds plain pointers into the widget tree under window, so they are usable only as long as
    // the Form lives.
    Ui::MainWindow ui;
};

// Returns null only if the Japanese texts cannot be loaded. The English form needs no translator,
// so callers may use that result directly.
std::unique_ptr<Form> makeForm(bool japanese)
{
    QTranslator tr;
    if (japanese) {
        if (!tr.load(":VelmarMsg_ja_JP"))
            return nullptr;
        // Must come before setupUi(), which looks the texts up while it fills the widgets. The
        // failed load above returns first, so no translator is left installed.
        QCoreApplication::installTranslator(&tr);
    }
    // The Form lives on the heap, so the addresses of window and ui stay the same when the
    // unique_ptr is handed on.
    auto f = std::make_unique<Form>();
    f->ui.setupUi(&f->window);
    if (japanese)
        QCoreApplication::removeTranslator(&tr);
    // The translator is already out of the application here, so forms built later are English
    // again. The finished window keeps its Japanese texts, because a plain QMainWindow does not
    // set them anew on a language change.
    return f;
}

// Every text the user can read on a page: texts, tool tips, tab texts.
QMap<QString, QString> pageTexts(QWidget *page)
{
    // Keys are the object name plus ".text", ".toolTip" or ".tab". QMap keeps them sorted, so the
    // key lists of two languages can be compared directly. Widgets sharing a name share a key, and
    // the last one visited wins.
    QMap<QString, QString> out;
    QList<QWidget *> all = page->findChildren<QWidget *>();
    // findChildren() returns descendants only, so the page is added by hand to have its own tool
    // tip counted.
    all.prepend(page);
    for (QWidget *w : all) {
        const QString n = w->objectName();
        // Only labels and buttons give a text entry. Line edits contribute no more than their tool
        // tips, so default values such as "-10" are not compared between languages.
        if (auto l = qobject_cast<QLabel *>(w))
            out[n + ".text"] = l->text();
        else if (auto b = qobject_cast<QAbstractButton *>(w))
            out[n + ".text"] = b->text();
        // An empty tool tip makes no entry. A tip present in just one language therefore shows up
        // as a difference in the keys.
        if (!w->toolTip().isEmpty())
            out[n + ".toolTip"] = w->toolTip();
        // The caption belongs to the tab widget and not to the page behind it, so it is stored
        // under the page's name. This reaches the sub-tabs inside a page; the captions of MainTab
        // lie outside the pages and japanese() checks them separately.
        if (auto t = qobject_cast<QTabWidget *>(w))
            for (int i = 0; i < t->count(); i++)
                out[t->widget(i)->objectName() + ".tab"] = t->tabText(i);
    }
    return out;
}
} // namespace

// The tests fall into two groups. Those that only read share the form in en, while those that
// click, type or show a window build a form of their own, so no test depends on what another one
// did.
class TestOtherPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void widgets_data();
    void widgets();
    void switches_data();
    void switches();
    void pages();
    void layouts();
    void japanese();
    void shots();

private:
    // Built once in initTestCase() and read by several tests. Nothing may change it, because
    // widgets() expects the first states.
    std::unique_ptr<Form> en;
    // A widget of these pages by name (names of other pages do not count).
    QWidget *find(const QString &name) const
    {
        for (QWidget *page : {en->ui.StatTab, en->ui.LogTab, en->ui.S2DTab, en->ui.tab}) {
            // findChild() does not consider the page itself, so rows such as "StatTab" or "LogTab"
            // are found by this comparison.
            if (page->objectName() == name)
                return page;
            if (QWidget *w = page->findChild<QWidget *>(name))
                return w;
        }
        return nullptr;
    }
};

void TestOtherPages::initTestCase()
{
    en = makeForm(false);
    // QtTest runs no further test function if this one fails, so the others can use en without a
    // check.
    QVERIFY(en);
}

void TestOtherPages::widgets_data()
{
    // The order of the columns must match the order in which the row helper streams its values,
    // and the names and types must match the QFETCH lines in widgets().
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("state");   // checked (buttons) or read-only (edits); -1 unchecked cell
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("maxWidth"); // -1 unchecked cell
    QTest::addColumn<QString>("toolTip");

    // The name serves both as row title in the test output and as object name to look up. An empty
    // string is a real expectation here: "" as style demands an empty style sheet, while Skip
    // leaves the style unchecked.
    auto row = [](const char *name, const char *cls, const QString &text, int state, const QString &style,
                  int maxW = -1, const QString &tip = Skip) {
        QTest::newRow(name) << QString(name) << QString(cls) << text << state << style << maxW << tip;
    };

    // Stat/Config and Log / Record
    row("StatTab", "QWidget", Skip, -1, "");
    row("LogTab", "QWidget", Skip, -1, Group);
    row("label_39", "QLabel", "Log File Name:", -1, Skip);
    row("LogFileName0", "QLineEdit", "", 0, Input);
    row("LogFileSelect", "QToolButton", "New", -1, "");
    row("label_80", "QLabel", "", -1, Skip);
    row("label_79", "QLabel", "Log File Folder", -1, Skip);
    // State 1 makes this edit read-only, unlike LogFileName0 with 0. pages() checks the same pair
    // by typing into them.
    row("LogFilePath0", "QLineEdit", "", 1, Input);
    row("LogMsgs", "QTextEdit", "", 0, Disp);
    row("label_40", "QLabel", "Add Log Comment:", -1, Skip);
    row("LogComment", "QLineEdit", "", 0, Input);

    // Additional Functions: Dead Time Correction
    row("frame", "QFrame", Skip, -1, Group);
    row("label_63", "QLabel", "Dead Time Correction", -1, Head);
    row("label_75", "QLabel", "When file names are selected, the correction will be done.     "
                              "The parameters and correction type should setup in SSD/SDD-setup tab.", -1, Skip);
    row("SelectDTCorrectionFilesB", "QPushButton", "Select Data DT Corrction Files", -1, Skip);
    row("SelectedDTCorrectionFiles", "QLineEdit", "", 1, Disp);
    // SSD Calibration
    row("frame_42", "QFrame", Skip, -1, Group);
    row("label_161", "QLabel", "Dead Time Calib.", -1, Skip);
    row("AttChSelect", "QComboBox", Skip, -1, Combo);
    row("AttenSelect", "QComboBox", Skip, -1, Combo);
    row("AttenMoveTo", "QPushButton", "GoThere", -1, "");
    row("DTAutoCalib", "QPushButton", "Auto Carib.", -1, "");
    // Trailing spaces in label texts count, since the comparison is exact. "mm  " of label_19 and
    // "mm" of label_20 are different expectations.
    row("label_14", "QLabel", "Center correct.  x: ", -1, Skip);
    row("AttDx", "QLineEdit", "0", 0, Input, 40);
    row("label_19", "QLabel", "mm  ", -1, Skip);
    row("label_38", "QLabel", "y: ", -1, Skip);
    row("AttDy", "QLineEdit", "0", 0, Input, 40);
    row("label_20", "QLabel", "mm", -1, Skip);
    row("label_162", "QLabel", "Energy Calib.", -1, Skip);
    row("EnergySelect", "QComboBox", Skip, -1, Combo);
    row("label_164", "QLabel", "keV", -1, Skip);
    row("EnergyMoveTo", "QPushButton", "GoThere", -1, "");
    row("SSDEngAutoCalib", "QPushButton", "Auto Carib.", -1, "");
    // Peak Search (obsolete)
    const QString sensTip = "<html><head/><body><p>Typically, it should be 0.5.</p></body></html>";
    row("frame_41", "QFrame", Skip, -1, Group);
    row("MCAPeakSearch", "QRadioButton", "Peak Search", 0, Skip);
    row("label_160", "QLabel", "Sensitivity: ", -1, Skip, -1, sensTip);
    row("PeakSearchSensitivity", "QLineEdit", "0.5", 0, Input, 50, sensTip);
    row("LimitPSEnergy", "QRadioButton", "Limit at I0 Eng.", 0, Skip);
    row("MCAPeakFit", "QPushButton", "Fitting", -1, "", 60);

    // 2D scan: detector, changer, file
    row("frame_29", "QFrame", Skip, -1, Group);
    row("SelectS2DSensor", "QComboBox", Skip, -1, Combo);
    row("S2DWithEng", "QCheckBox", "With Eng.", 0, Skip);
    row("S2DWithI0", "QCheckBox", "With I0", 0, Skip);
    row("SelectS2D2ndSensor", "QComboBox", Skip, -1, "");
    row("frame_31", "QFrame", Skip, -1, Group);
    // The ampersand marks the keyboard shortcut and is part of what text() returns, so it has to
    // be written out in the table.
    row("S2DUseChanger", "QRadioButton", "Use Ch&anger", 1, Skip);
    row("S2DChangerSelect", "QComboBox", Skip, -1, Combo);
    row("frame_30", "QFrame", Skip, -1, Group, -1, FileTip);
    row("S2DFileName0", "QLineEdit", "", 0, Disp);
    row("S2DFileSelect", "QToolButton", "Select", -1, "", 40, FileTip);
    row("S2DFileSave", "QPushButton", "Save", -1, "", 40, html({"Save current map which are shown."}));
    // axes
    const QString tip1 = html({AxFirst1, AxFirst2, AxOther1, AxOther2});
    // The second axis gets its own rule first and ends with an empty paragraph, which the empty
    // last entry produces.
    const QString tip2 = html({AxOther1, AxOther2, AxFirst1, AxFirst2, ""});
    row("frame_17", "QFrame", Skip, -1, Group);
    row("S2DAx1", "QComboBox", Skip, -1, Combo);
    row("S2DCurPos1", "QLabel", "0", -1, Disp);
    row("S2DUnit1", "QLabel", "mm", -1, Skip);
    row("S2DStartP1", "QLineEdit", "-10", 0, Input, -1, tip1);
    row("S2DEndP1", "QLineEdit", "10", 0, Input, -1, tip1);
    row("S2DStep1", "QLineEdit", "2", 0, Input, -1, tip1);
    // Agrees with the three fields above: from -10 to 10 in steps of 2 makes (10 + 10) / 2 = 10.
    // The field counts periods, so an axis measured at each point gets 11 measurements, as the
    // tool tip explains.
    row("S2DPoints1", "QLineEdit", "10", 0, Input, -1, tip1);
    row("S2DTime1", "QLineEdit", "1", 0, Input, -1,
        html({"On 'Step' and 'Quasi Continuous' scan, the dwell time is a time to measre each one point.",
              "On 'Real Continuous' scan, the dwell time is a time to scan 1 line along 1st axis."}));
    row("S2DRelAbs1", "RelAbs", Skip, -1, Skip);
    row("S2DAx2", "QComboBox", Skip, -1, Combo);
    row("S2DCurPos2", "QLabel", "0", -1, Disp);
    row("S2DUnit2", "QLabel", "mm", -1, Skip);
    row("S2DStartP2", "QLineEdit", "-10", 0, Input, -1, tip2);
    row("S2DEndP2", "QLineEdit", "10", 0, Input, -1, tip2);
    row("S2DStep2", "QLineEdit", "2", 0, Input, -1, tip2);
    row("S2DPoints2", "QLineEdit", "10", 0, Input, -1, tip2);
    row("S2DRelAbs2", "RelAbs", Skip, -1, Skip);
    row("S2DUse3rdAxF", "QRadioButton", "", 0, Skip);
    row("S2DAx3", "QComboBox", Skip, -1, Combo);
    row("S2DCurPos3", "QLabel", "0", -1, Disp);
    row("S2DUnit3", "QLabel", "mm", -1, Skip);
    // The third axis starts without values, while the first two have defaults. The empty tool tip
    // is demanded as well and not skipped.
    row("S2DStartP3", "QLineEdit", "", 0, Input, -1, "");
    row("S2DEndP3", "QLineEdit", "", 0, Input, -1, "");
    row("S2DStep3", "QLineEdit", "", 0, Input, -1, "");
    row("S2DPoints3", "QLineEdit", "", 0, Input, -1, "");
    row("S2DRelAbs3", "RelAbs", Skip, -1, Skip);
    // saved settings
    row("S2DSaveSetting", "QPushButton", "Save Setting", -1, "");
    row("S2DSavedSettings", "QComboBox", Skip, -1, "");
    row("S2DRecallSetting", "QPushButton", "Recall Scan Setting", -1, "");
    row("S2DRecallPosition", "QPushButton", "Recall Position", -1, "");
    row("S2DDeleteSavedSetting", "QPushButton", "Delete Saved Settings", -1, "");
    row("GenerateAMParam", "QPushButton", "Set A.M.", -1, "", 16777215,
        html({"Generate and set parameters of auto-sample-changer controll from the parameters set here."}));
    row("GenerateAMParamOfPoint", "QPushButton", "Set This Pos for A.M.", -1, "");
    // scan mode, start, print, MCA saving, map
    row("frame_32", "QFrame", Skip, -1, Group);
    row("S2DStepScan", "QRadioButton", "Ste&pScn.", 1, Skip);
    row("S2DQuasiContScan", "QRadioButton", "&Q. Cnt.Scn.", 0, Skip);
    row("S2DRealContScan", "QRadioButton", "R. Cnt. Scn.", 0, Skip);
    row("S2DScanBothDir", "QRadioButton", "&Both Dir.", 0, Skip);
    row("S2DStart", "QPushButton", "S2D Start", -1, "");
    row("EstimatedMeasTime", "QLineEdit", "", 1, Disp);
    row("S2DPrintB", "QPushButton", "Print", -1, "", 50);
    row("Special", "QPushButton", "Special", -1, "");
    row("frame_35", "QFrame", Skip, -1, Group);
    row("S2DSaveMCAsOnFile", "QRadioButton", "On Fi&le", 1, Skip);
    row("S2DSaveMCAs", "QPushButton", "Save MCAs", -1, "");
    row("S2DVFrame", "QFrame", Skip, -1, "");
    row("S2DBase", "S2DB", Skip, -1, "background-color: rgb(215, 225, 210);");
}

void TestOtherPages::widgets()
{
    QFETCH(QString, name);
    QFETCH(QString, cls);
    QFETCH(QString, text);
    QFETCH(int, state);
    QFETCH(QString, style);
    QFETCH(int, maxWidth);
    QFETCH(QString, toolTip);

    QWidget *w = find(name);
    QVERIFY2(w, qPrintable(name));
    // className() names the nearest class that has Q_OBJECT. The "RelAbs" and "S2DB" rows
    // therefore also prove that the form holds these classes and not just their base class.
    QCOMPARE(QString(w->metaObject()->className()), cls);
    QVERIFY(w->isEnabled());
    // isHidden() is asked instead of isVisible(), because the shared window is never shown and
    // nothing in it would count as visible.
    if (!qobject_cast<QStackedWidget *>(w->parentWidget())) // pages hide behind their tabs
        QVERIFY(!w->isHidden());

    // A text given for a kind of widget not listed here is compared with an empty string, so such
    // a row passes only if it expects "".
    if (text != Skip) {
        QString shown;
        if (auto l = qobject_cast<QLabel *>(w))
            shown = l->text();
        else if (auto b = qobject_cast<QAbstractButton *>(w))
            shown = b->text();
        else if (auto e = qobject_cast<QLineEdit *>(w))
            shown = e->text();
        else if (auto t = qobject_cast<QTextEdit *>(w))
            shown = t->toPlainText();
        QCOMPARE(shown, text);
    }
    // Applies to every combo box row without a column of its own: the form alone must not bring
    // any entries.
    if (auto c = qobject_cast<QComboBox *>(w))
        QCOMPARE(c->count(), 0);
    // The meaning of the number depends on the widget. S2DUseChanger with 1 must be checked,
    // LogFilePath0 with 1 must be read-only. A state given for a label or a frame fails the row
    // instead of being ignored.
    if (state >= 0) {
        if (auto b = qobject_cast<QAbstractButton *>(w))
            QCOMPARE(b->isChecked(), state == 1);
        else if (auto e = qobject_cast<QLineEdit *>(w))
            QCOMPARE(e->isReadOnly(), state == 1);
        else if (auto t = qobject_cast<QTextEdit *>(w))
            QCOMPARE(t->isReadOnly(), state == 1);
        else
            QFAIL("state given for a widget without one");
    }
    // styleSheet() returns only what is set on the widget itself, not what it inherits from its
    // parents.
    if (style != Skip)
        QCOMPARE(w->styleSheet(), style);
    if (maxWidth >= 0)
        QCOMPARE(w->maximumWidth(), maxWidth);
    if (toolTip != Skip)
        QCOMPARE(w->toolTip(), toolTip);
}

// Each row clicks `button` `clicks` times and then expects the listed
// buttons in the listed states (one letter each: 1 checked, 0 not).
void TestOtherPages::switches_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QStringList>("watched");
    QTest::addColumn<QString>("states");

    // The digits in the rows below follow this order, so "0100" means that S2DQuasiContScan alone
    // is checked.
    const QStringList modes = {"S2DStepScan", "S2DQuasiContScan", "S2DRealContScan", "S2DScanBothDir"};
    QTest::newRow("quasi-continuous takes the mode") << "S2DQuasiContScan" << 1 << modes << "0100";
    QTest::newRow("real continuous takes the mode") << "S2DRealContScan" << 1 << modes << "0010";
    // Clicking the checked button of an exclusive group does not clear it, so some mode is
    // selected at any time.
    QTest::newRow("checked mode stays on") << "S2DStepScan" << 1 << modes << "1000";
    // The first digit stays 1: the direction switch is combined with a mode and does not replace
    // it.
    QTest::newRow("both directions on its own") << "S2DScanBothDir" << 1 << modes << "1001";
    QTest::newRow("both directions off again") << "S2DScanBothDir" << 2 << modes << "1000";
    // layouts() expects this button to be auto-exclusive, and still one click clears it. Qt lets
    // such a button toggle freely as long as it has no other auto-exclusive button beside it under
    // the same parent. Adding one there would break this row.
    QTest::newRow("changer switch unchecks")
        << "S2DUseChanger" << 1 << QStringList{"S2DUseChanger", "S2DUse3rdAxF"} << "00";
    QTest::newRow("third axis on") << "S2DUse3rdAxF" << 1 << QStringList{"S2DUse3rdAxF", "S2DUseChanger"} << "11";
    QTest::newRow("third axis off again") << "S2DUse3rdAxF" << 2 << QStringList{"S2DUse3rdAxF"} << "0";
    // S2DStepScan is watched too, to show that this switch leaves the scan mode alone.
    QTest::newRow("MCAs on file off") << "S2DSaveMCAsOnFile" << 1
                                      << QStringList{"S2DSaveMCAsOnFile", "S2DStepScan"} << "01";
    QTest::newRow("MCAs on file on again") << "S2DSaveMCAsOnFile" << 2 << QStringList{"S2DSaveMCAsOnFile"} << "1";
    QTest::newRow("peak search on") << "MCAPeakSearch" << 1 << QStringList{"MCAPeakSearch", "LimitPSEnergy"} << "10";
    QTest::newRow("peak search off again") << "MCAPeakSearch" << 2 << QStringList{"MCAPeakSearch"} << "0";
    QTest::newRow("energy limit on") << "LimitPSEnergy" << 1 << QStringList{"LimitPSEnergy", "MCAPeakSearch"} << "10";
    QTest::newRow("energy limit off again") << "LimitPSEnergy" << 2 << QStringList{"LimitPSEnergy"} << "0";
    QTest::newRow("with energy") << "S2DWithEng" << 1 << QStringList{"S2DWithEng", "S2DWithI0"} << "10";
}

void TestOtherPages::switches()
{
    QFETCH(QString, button);
    QFETCH(int, clicks);
    QFETCH(QStringList, watched);
    QFETCH(QString, states);

    auto f = makeForm(false); // a fresh form: every row starts from the first states
    // Searches the whole window, unlike find(), so the button names in the table must be unique
    // across all pages.
    auto b = f->window.findChild<QAbstractButton *>(button);
    QVERIFY(b);
    // click() acts like a click by the user, with toggling and exclusive groups applied. Setting
    // the state directly would not test that.
    for (int i = 0; i < clicks; i++)
        b->click();
    for (int i = 0; i < watched.size(); i++) {
        auto w = f->window.findChild<QAbstractButton *>(watched[i]);
        QVERIFY(w);
        // The digit at position i belongs to the button at position i, so states needs at least as
        // many digits as watched has names. The message names the button that differs.
        QVERIFY2(w->isChecked() == (states[i] == '1'), qPrintable(watched[i]));
    }
}

void TestOtherPages::pages()
{
    const Ui::MainWindow &ui = en->ui;
    // The caption starts with the full-width digit two and not the ASCII "2". The character is
    // given by its code because the two look alike. If the page were not in MainTab, indexOf()
    // would give -1 and the empty caption would fail the comparison.
    QCOMPARE(ui.MainTab->tabText(ui.MainTab->indexOf(ui.S2DTabScroll)), QString(QChar(0xFF12)) + "D scan");
    QCOMPARE(ui.MainTab->tabText(ui.MainTab->indexOf(ui.StatTabScroll)), QString("Stat/Config"));
    QCOMPARE(ui.MainTab->tabText(ui.MainTab->indexOf(ui.LogTabScroll)), QString("Log / Record"));
    QCOMPARE(ui.MainTab->tabText(ui.MainTab->indexOf(ui.tabScroll)), QString("Additional Functions"));

    // The sub-tabs, opening on "SSD Calibration".
    QCOMPARE(ui.tabWidget->count(), 3);
    // The object names do not follow the positions: tab_4 stands in the middle and tab_3 last.
    // japanese() relies on this order when it asks for captions 0 and 2.
    const QList<QWidget *> subs = {ui.tab_2, ui.tab_4, ui.tab_3};
    const QStringList texts = {"Dead Time Correction", "SSD Calibration", "Peak Search (obsolete)"};
    for (int i = 0; i < 3; i++) {
        QCOMPARE(ui.tabWidget->widget(i), subs[i]);
        QCOMPARE(ui.tabWidget->tabText(i), texts[i]);
    }
    QCOMPARE(ui.tabWidget->currentWidget(), ui.tab_4);
    QVERIFY(!ui.tabWidget->tabBar()->isMovable());
    QVERIFY(!ui.tabWidget->tabsClosable());

    // The read-only fields refuse typing, the editable ones take it.
    auto f = makeForm(false);
    f->window.show();
    // The focus and page changes below need a window that is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&f->window));
    struct Typed { QLineEdit *edit; bool takes; };
    // Brings the page to the front first, since a field on a hidden page cannot take the focus.
    f->ui.MainTab->setCurrentWidget(f->ui.LogTabScroll);
    for (Typed t : {Typed{f->ui.LogFilePath0, false}, Typed{f->ui.LogFileName0, true}}) {
        t.edit->setFocus();
        QTest::keyClicks(t.edit, "abc");
        // Both fields start empty, so the result is exactly "abc" or nothing.
        QCOMPARE(t.edit->text(), t.takes ? QString("abc") : QString());
    }
    f->ui.MainTab->setCurrentWidget(f->ui.tabScroll);
    // A second switch is needed here, because the inner tabs open on tab_4.
    f->ui.tabWidget->setCurrentWidget(f->ui.tab_2);
    f->ui.SelectedDTCorrectionFiles->setFocus();
    QTest::keyClicks(f->ui.SelectedDTCorrectionFiles, "abc");
    QVERIFY(f->ui.SelectedDTCorrectionFiles->text().isEmpty());
}

void TestOtherPages::layouts()
{
    const Ui::MainWindow &ui = en->ui;
    // The constructor puts the status panel into the Stat/Config grid.
    QCOMPARE(ui.StatTab->layout(), static_cast<QLayout *>(ui.gridLayout_36));
    // The grid is still empty at this point because only setupUi() has run.
    QCOMPARE(ui.gridLayout_36->count(), 0);
    QCOMPARE(ui.gridLayout_36->spacing(), 3);
    QCOMPARE(ui.gridLayout_36->contentsMargins(), QMargins(6, 6, 6, 6));

    // Log page: file row on top, the log text and the comment row below it.
    QCOMPARE(ui.LogTab->layout(), static_cast<QLayout *>(ui.gridLayout_19));
    QCOMPARE(ui.gridLayout_19->contentsMargins(), QMargins(6, 6, 6, 6));
    QCOMPARE(ui.verticalLayout_5->indexOf(ui.LogMsgs), 0);
    QCOMPARE(ui.horizontalLayout_6->indexOf(ui.LogComment), 1);
    // Only the relative order matters, so other items may be put between the two.
    QVERIFY(ui.horizontalLayout_7->indexOf(ui.LogFilePath0) > ui.horizontalLayout_7->indexOf(ui.LogFileSelect));
    for (QWidget *w : ui.LogTab->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        QCOMPARE(w->parentWidget(), ui.LogTab);

    // 2D scan: the map browser, the axis grid and the selectors in it.
    QCOMPARE(ui.S2DBase->parentWidget(), ui.S2DVFrame);
    QCOMPARE(ui.S2DBase->frameShape(), QFrame::StyledPanel);
    QCOMPARE(ui.S2DBase->frameShadow(), QFrame::Raised);
    int row, col, rs, cs;
    ui.gridLayout_37->getItemPosition(ui.gridLayout_37->indexOf(ui.S2DVFrame), &row, &col, &rs, &cs);
    QCOMPARE(QList<int>({row, col, cs}), QList<int>({1, 1, 3}));
    // The span itself is left open, but the frame must reach the last row. In a grid of four rows,
    // starting at row 1, it has to span 3. A row added below the map would fail here.
    QCOMPARE(row + rs, ui.gridLayout_37->rowCount());
    const QList<RelAbs *> ra = {ui.S2DRelAbs1, ui.S2DRelAbs2, ui.S2DRelAbs3};
    for (int i = 0; i < 3; i++) {
        QCOMPARE(ra[i]->parentWidget(), ui.frame_17);
        QCOMPARE(ra[i]->frameShape(), QFrame::NoFrame);
        ui.gridLayout_64->getItemPosition(ui.gridLayout_64->indexOf(ra[i]), &row, &col, &rs, &cs);
        // Axis 1 sits in row 1 and axis 3 in row 3, all in the same column.
        QCOMPARE(row, i + 1);
        QCOMPARE(col, 9);
    }
    QCOMPARE(ui.S2DRelAbs1->sizePolicy().horizontalStretch(), 1);
    QCOMPARE(ui.S2DStartP1->sizePolicy().horizontalStretch(), 2);
    QCOMPARE(ui.S2DStartP2->sizePolicy().horizontalStretch(), 0);
    QCOMPARE(ui.S2DAx1->sizePolicy().horizontalStretch(), 5);
    QCOMPARE(ui.S2DFileName0->minimumWidth(), 200);
    // Mode buttons share their own frame; the other switches stand apart.
    for (QWidget *w : {static_cast<QWidget *>(ui.S2DStepScan), static_cast<QWidget *>(ui.S2DQuasiContScan),
                       static_cast<QWidget *>(ui.S2DRealContScan)})
        QCOMPARE(w->parentWidget(), ui.frame_33);
    // With this flag on, a click could no longer be taken back beside other exclusive buttons, and
    // the "off again" row of switches() depends on that.
    QVERIFY(!ui.S2DScanBothDir->autoExclusive());
    QVERIFY(!ui.S2DSaveMCAsOnFile->autoExclusive());
    QVERIFY(ui.S2DUseChanger->autoExclusive());
    // An exclusive button takes no notice of a sibling without the flag. The two can therefore be
    // switched independently, as the rows in switches() expect.
    QVERIFY(!ui.MCAPeakSearch->autoExclusive());
    QVERIFY(ui.LimitPSEnergy->autoExclusive());
}

void TestOtherPages::japanese()
{
    auto ja = makeForm(true);
    // Null here means that the translation resource could not be loaded.
    QVERIFY(ja);
    const Ui::MainWindow &ui = ja->ui;
    QCOMPARE(ui.MainTab->tabText(ui.MainTab->indexOf(ui.S2DTabScroll)), QString("2次元スキャン"));
    QCOMPARE(ui.MainTab->tabText(ui.MainTab->indexOf(ui.StatTabScroll)), QString("状態/設定"));
    QCOMPARE(ui.MainTab->tabText(ui.MainTab->indexOf(ui.LogTabScroll)), QString("ログ/記録"));
    QCOMPARE(ui.MainTab->tabText(ui.MainTab->indexOf(ui.tabScroll)), QString("その他"));
    QCOMPARE(ui.tabWidget->tabText(0), QString("数え落し補正"));
    QCOMPARE(ui.tabWidget->tabText(2), QString("ピークサーチ(非推奨)"));
    QCOMPARE(ui.S2DStart->text(), QString("2次元スキャン開始"));
    QCOMPARE(ui.S2DScanBothDir->text(), QString("往復測定(&B)"));
    QCOMPARE(ui.LogFileSelect->text(), QString("選択"));
    QCOMPARE(ui.MCAPeakFit->text(), QString("フィッティング"));
    // In English these two tips differ in the order of their paragraphs, while the Japanese form
    // uses one text for both.
    QCOMPARE(ui.S2DStartP1->toolTip(), ui.S2DStartP2->toolTip());

    // Every text of these pages has a rendering; only units and the like
    // read the same in both languages.
    const QSet<QString> same = {"", "mm", "mm  ", "keV", "y: ", "0"};
    for (QWidget *page : {en->ui.StatTab, en->ui.LogTab, en->ui.S2DTab, en->ui.tab}) {
        const QMap<QString, QString> e = pageTexts(page);
        // The same page is found in the other window by its object name.
        const QMap<QString, QString> j = pageTexts(ja->window.findChild<QWidget *>(page->objectName()));
        // Must come before the loop. A key missing in j would read as an empty string there, which
        // differs from the English text and would pass as a translation.
        QCOMPARE(j.keys(), e.keys());
        for (auto it = e.cbegin(); it != e.cend(); ++it)
            if (!same.contains(it.value()))
                QVERIFY2(j[it.key()] != it.value(), qPrintable(it.key() + ": " + it.value()));
    }
}

void TestOtherPages::shots()
{
    const QString dir = qEnvironmentVariable("VELMAR_FORM_SHOTS");
    // The pictures are made only on request, so a normal run reports this test as skipped.
    if (dir.isEmpty())
        QSKIP("VELMAR_FORM_SHOTS names no folder");
    // Creates missing parent folders as well and also succeeds if the folder already exists.
    QVERIFY(QDir().mkpath(dir));
    for (const QString lang : {"en", "ja"}) {
        auto f = makeForm(lang == "ja");
        QVERIFY(f);
        // A fixed size gives the pictures the same dimensions in both languages.
        f->window.resize(1175, 1698);
        f->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f->window));
        // QVERIFY inside the lambda returns from the lambda only. A picture that cannot be saved
        // marks the test as failed, but the remaining ones are still attempted.
        auto save = [&](const QString &name) {
            // Lets the pending layout and paint work of the page change finish before the window
            // is grabbed.
            QCoreApplication::processEvents();
            QVERIFY(f->window.grab().save(dir + "/" + name + "-" + lang + ".png"));
        };
        for (QWidget *page : {f->ui.StatTabScroll, f->ui.LogTabScroll, f->ui.S2DTabScroll}) {
            f->ui.MainTab->setCurrentWidget(page);
            // Cuts the six letters of "Scroll", so StatTabScroll is saved as StatTab-en.png or
            // StatTab-ja.png.
            save(page->objectName().chopped(6));
        }
        // This page gets a picture for each of its three sub-tabs, such as tab-tab_4-en.png. With
        // the three pages above that makes six pictures for each language.
        f->ui.MainTab->setCurrentWidget(f->ui.tabScroll);
        for (QWidget *sub : {f->ui.tab_2, f->ui.tab_4, f->ui.tab_3}) {
            f->ui.tabWidget->setCurrentWidget(sub);
            save("tab-" + sub->objectName());
        }
    }
}

// Creates the QApplication that widgets need before any test runs. The moc output is included
// below because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TestOtherPages)
#include "tst_otherpages.moc"
