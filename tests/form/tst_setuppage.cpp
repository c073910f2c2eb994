/*
 * Checks one tab page of a main window built by Ui::MainWindow, without the rest of the program.
 * Most checks are table driven: a _data slot lists widgets by object name with the values wanted,
 * and the test slot of the same name looks each one up and compares. These row tests read two
 * shared windows, one built in English and one with the Japanese translator installed, so they
 * must leave them unchanged. Tests that click, resize or show widgets build a window of their own.
 * A last slot saves pictures of the page when an environment variable names a folder.
 */
#include <QtTest>
#include <QtWidgets>

#include <memory>

#include "form/MainWindowForm.h"
#include "motion/RelAbs.h"

// The "Set up Conditions" page of the main window form: its controls, their
// first states, where they sit, how its switches behave, and its Japanese.
class TestSetUpPage : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs private slots in the order declared here, with initTestCase first and
    // cleanupTestCase last. A slot named like another plus "_data" is not a test itself: it fills
    // the table, and the other slot then runs once for each row.
    void initTestCase();
    void cleanupTestCase();
    void page();
    void controls_data();
    void controls();
    void placement_data();
    void placement();
    void switches_data();
    void switches();
    void speedButtonsDoNotStayPressed();
    void monitorLines();
    void focusOrder();
    void japanese_data();
    void japanese();
    void shots();
};

namespace {

// Style sheets are compared as plain text, not as colours, so spacing counts: "230,190" without a
// space has to match the form letter for letter.
const QString LookGroup = "background-color: rgb(215, 225, 210);";
const QString LookCaption = "background-color: rgb(255, 230,190);";
const QString LookEntry = "background-color: rgb(255, 255, 255);";
const QString LookSelector = "background-color: rgb(235, 235, 235);";
const QString LookDisplay = "background-color: rgb(250, 255, 240);";
const QString LookChosen = "background-color: rgb(250, 250, 200);";
const QString LookOther = "background-color: rgb(200, 200,190);";
// Alignments are held as int because mismatch() casts what it reads to int. The vertical flag
// belongs to the value: AlignRight alone would not equal Right.
const int Right = int(Qt::AlignRight | Qt::AlignVCenter);
const int Left = int(Qt::AlignLeft | Qt::AlignVCenter);
// Qt's default maximum size, so expecting it means that no maximum was set on the widget.
const int NoLimit = QWIDGETSIZE_MAX;

// Wraps a text in the markup the form uses for its rich tool tips. The text goes in unescaped, so
// callers write entities such as &quot; themselves.
QString rich(const QString &s)
{
    return "<html><head/><body><p>" + s + "</p></body></html>";
}

// One complete main window with its Ui pointers. The widgets are children of w and die with it, so
// pointers taken from ui or find() must not outlive the Form.
struct Form
{
    QMainWindow w;
    Ui::MainWindow ui;
    Form() { ui.setupUi(&w); }
    // Searches the whole tree below the window by object name and gives null when there is none,
    // which is why callers verify the result before using it.
    QWidget *find(const QString &name) { return w.findChild<QWidget *>(name); }
};

// Read-only rows share one form of each language: building one takes long.
std::unique_ptr<Form> sharedEn, sharedJa;

// Compares the widget's properties with the expected ones. Keys that are not
// plain properties: "items" (combo box item texts), "hpolicy"/"vpolicy"
// (size policies), "shape"/"shadow" (frame), "align" (text alignment).
QString mismatch(QWidget *w, const QVariantMap &want)
{
    // Every difference is collected instead of stopping at the first, so one failing row reports
    // all wrong properties of its widget. An empty result means that everything matched.
    QStringList bad;
    for (auto it = want.cbegin(); it != want.cend(); ++it) {
        const QString &key = it.key();
        // Stays an invalid QVariant if no branch below sets it, for example for "align" on a
        // widget that is neither label, line edit nor spin box. Its text in the report is then
        // empty.
        QVariant got;
        if (key == "items") {
            auto *cb = qobject_cast<QComboBox *>(w);
            QStringList items;
            // The cb test in the loop condition leaves the list empty for a widget that is not a
            // combo box, instead of following a null pointer.
            for (int i = 0; cb && i < cb->count(); ++i)
                items << cb->itemText(i);
            got = items;
        } else if (key == "hpolicy") {
            // The policies are parts of one QSizePolicy value, not properties of their own, so
            // they need keys of their own here.
            got = int(w->sizePolicy().horizontalPolicy());
        } else if (key == "vpolicy") {
            got = int(w->sizePolicy().verticalPolicy());
        } else if (key == "shape" || key == "shadow") {
            auto *f = qobject_cast<QFrame *>(w);
            // -1 is no frame shape or shadow, so a widget that is not a QFrame differs even from
            // NoFrame, which is 0. Labels and scroll areas derive from QFrame and can be asked
            // too.
            got = !f ? -1 : key == "shape" ? int(f->frameShape()) : int(f->frameShadow());
        } else if (key == "align") {
            // The three classes have no common base that offers alignment(), so each is tried in
            // turn.
            if (auto *l = qobject_cast<QLabel *>(w))
                got = int(l->alignment());
            else if (auto *e = qobject_cast<QLineEdit *>(w))
                got = int(e->alignment());
            else if (auto *s = qobject_cast<QAbstractSpinBox *>(w))
                got = int(s->alignment());
        } else if (key == "sizeAdjustPolicy") {
            auto *cb = qobject_cast<QComboBox *>(w);
            // Read through the getter and cast, because the plain property would yield a value of
            // the enum type while the tables hold ints.
            got = cb ? int(cb->sizeAdjustPolicy()) : -1;
        } else {
            // Any other key is taken as a Qt property name. This covers inherited ones such as
            // maximumWidth and enabled, as well as "count" of a combo box.
            got = w->property(key.toLatin1());
        }
        // QVariant compares type and value, so the tables must hold what the branch above
        // produces: int for policies, frames and alignments, QSize for sizes, QStringList for
        // items.
        if (got != it.value())
            bad << QString("%1: got %2, want %3").arg(key, got.toString(), it.value().toString());
    }
    return bad.join("; ");
}

// Adds one row to the table of controls(). The object name doubles as the row's tag, so a failure
// names the widget and a single widget can be run by its name. Properties left out of props are
// not checked.
void addControl(const char *name, const char *cls, const QVariantMap &props)
{
    QTest::newRow(name) << QString(name) << QString(cls) << props;
}

} // namespace

// Builds both shared windows. If the translation cannot be loaded, QVERIFY leaves this slot as
// failed and Qt Test runs none of the test slots, so they need not check the shared pointers.
void TestSetUpPage::initTestCase()
{
    // Built before the translator is installed, so its texts are the English ones.
    sharedEn = std::make_unique<Form>();
    QTranslator ja;
    QVERIFY(ja.load(":VelmarMsg_ja_JP"));
    // Has to come before the second window is built, since texts are looked up while the form is
    // set up.
    QCoreApplication::installTranslator(&ja);
    sharedJa = std::make_unique<Form>();
    // The translator is local to this slot and must not affect windows built later by other tests.
    // The finished window keeps its Japanese texts: a plain QMainWindow does not translate its
    // children again when the language changes.
    QCoreApplication::removeTranslator(&ja);
}

// The shared pointers have static lifetime and would otherwise be destroyed after main() has
// ended, when the QApplication is gone; widgets must go before it. reset() also works on a pointer
// that was never filled.
void TestSetUpPage::cleanupTestCase()
{
    sharedJa.reset();
    sharedEn.reset();
}

void TestSetUpPage::page()
{
    Form f;
    QTabWidget *tabs = f.ui.MainTab;
    // Tab indexes count from 0, so the page is the second tab, while the current index of 0 below
    // means that the window opens on the first.
    QCOMPARE(tabs->indexOf(f.ui.SetUpTabScroll), 1);
    QCOMPARE(tabs->tabText(1), QString("Set up Conditions"));
    QCOMPARE(tabs->currentIndex(), 0);
    // Compares the exact class name, so a subclass of QWidget with its own Q_OBJECT would fail
    // here.
    QCOMPARE(f.ui.SetUpTab->metaObject()->className(), "QWidget");

    auto *grid = qobject_cast<QGridLayout *>(f.ui.SetUpTab->layout());
    QVERIFY(grid);
    // QGridLayout::spacing() returns -1 when horizontal and vertical spacing differ, so this one
    // line checks both.
    QCOMPARE(grid->spacing(), 3);
    QCOMPARE(grid->contentsMargins(), QMargins(3, 3, 3, 3));
}

void TestSetUpPage::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QVariantMap>("props");

    // Copied into ints so that the maps below store int values, the type mismatch() reads back. An
    // enum value put in directly could end up as another type and never compare equal.
    const int Fixed = QSizePolicy::Fixed, Expanding = QSizePolicy::Expanding;
    const int Preferred = QSizePolicy::Preferred, Maximum = QSizePolicy::Maximum;
    const int StyledPanel = QFrame::StyledPanel, Raised = QFrame::Raised, Plain = QFrame::Plain;

    // LookGroup frames.
    addControl("frame_2", "QFrame", {{"styleSheet", LookGroup}, {"shape", StyledPanel}, {"shadow", Raised},
        {"toolTip", "Move the monochromator where you want."}});
    addControl("frame_13", "QFrame", {{"styleSheet", LookGroup}, {"shape", StyledPanel}, {"shadow", Raised},
        {"toolTip", rich("Select measurement renge of the sensor.")}});
    addControl("frame_10", "QFrame", {{"styleSheet", LookGroup}, {"shape", StyledPanel}, {"shadow", Raised},
        {"toolTip", QString()}});
    addControl("frame_9", "QFrame", {{"styleSheet", LookGroup}, {"shape", StyledPanel}, {"shadow", Raised},
        {"toolTip", "Move a motor or scan by moving a motor while monitoring a sensor."}});
    addControl("frame_16", "QFrame", {{"styleSheet", LookGroup}, {"shape", StyledPanel}, {"shadow", Raised},
        {"toolTip", QString()}, {"hpolicy", Expanding}, {"vpolicy", Preferred}});
    addControl("frame_27", "QFrame", {{"styleSheet", LookGroup}, {"shape", StyledPanel}, {"shadow", Raised},
        {"toolTip", QString()}});

    // Monochromator go-to panel.
    for (auto [n, t, ss] : {std::tuple{"GoMSpeedH", "H", LookOther}, {"GoMSpeedM", "M", LookChosen},
                            {"GoMSpeedL", "L", LookOther}})
        addControl(n, "QPushButton", {{"text", t}, {"styleSheet", ss}, {"checkable", false},
            {"checked", false}, {"autoExclusive", true}, {"hpolicy", Fixed}, {"vpolicy", Fixed},
            {"minimumSize", QSize(10, 10)}, {"maximumSize", QSize(21, 23)}, {"toolTip", QString()}});
    // A count of 0 says that the form itself puts no items into the box.
    addControl("GoUnit0", "QComboBox", {{"count", 0}, {"toolTip", "Select an unit for all."},
        {"maximumWidth", 70}, {"styleSheet", LookSelector}});
    // Only this field of the four has a minimum width. They stand in the same grid column, as
    // placement_data() lists, so one minimum is enough to hold the whole column at 80 pixels or
    // more.
    addControl("GoPos1", "QLineEdit", {{"text", QString()}, {"readOnly", false}, {"styleSheet", LookEntry},
        {"align", Left}, {"minimumWidth", 80}});
    for (const char *n : {"GoPos2", "GoPos3", "GoPos4"})
        addControl(n, "QLineEdit", {{"text", QString()}, {"readOnly", false}, {"styleSheet", LookEntry},
            {"align", Left}, {"minimumWidth", 0}});
    for (const char *n : {"GoUnit1", "GoUnit2", "GoUnit3", "GoUnit4"})
        addControl(n, "QComboBox", {{"count", 0}, {"maximumWidth", 70}, {"styleSheet", LookSelector}});
    for (const char *n : {"GoTo1", "GoTo2", "GoTo3", "GoTo4"})
        addControl(n, "QPushButton", {{"text", "Go"}, {"enabled", true}, {"maximumWidth", 50}});
    // The first caption is limited in height and the fourth is not; NoLimit in the next row states
    // that difference outright instead of leaving it unchecked.
    addControl("suGoToCaption1", "QLabel", {{"text", "Move To (1)"}, {"styleSheet", LookCaption},
        {"maximumHeight", 18}});
    addControl("suGoToCaption4", "QLabel", {{"text", "Move To (4)"}, {"styleSheet", LookCaption},
        {"maximumHeight", NoLimit}});
    addControl("suGoCaption", "QLabel", {{"text", "Move Monochromator"}, {"styleSheet", LookCaption},
        {"shape", StyledPanel}, {"shadow", Raised}});
    addControl("suGoSpeedLabel", "QLabel", {{"text", " Speed "}, {"align", Right}});

    // Motor move and scan panel.
    addControl("splitter", "QSplitter", {{"orientation", QVariant::fromValue(Qt::Horizontal)}});
    addControl("suMotorCaption", "QLabel", {{"text", "Scan/Move a Motor"}, {"styleSheet", LookCaption},
        {"maximumWidth", 130}, {"hpolicy", Preferred}, {"vpolicy", Preferred}});
    addControl("SPSMotorSelect", "QComboBox", {{"count", 0}, {"hpolicy", Expanding}, {"vpolicy", Fixed},
        {"styleSheet", LookSelector}});
    // The styleSheet property returns the widget's own sheet, not what it takes over from a
    // parent, so the colour of the surrounding group does not show up here.
    addControl("MCurPosPulsF", "QFrame", {{"shape", StyledPanel}, {"shadow", Raised}, {"styleSheet", QString()}});
    addControl("MCurPosUnitF", "QFrame", {{"shape", StyledPanel}, {"shadow", Raised}, {"styleSheet", QString()}});
    addControl("MCurPosPuls", "QLabel", {{"text", "0"}, {"styleSheet", LookDisplay}, {"align", Right},
        {"minimumHeight", 19}});
    addControl("MCurPosUnit", "QLabel", {{"text", "0"}, {"styleSheet", LookDisplay}, {"align", Right}});
    for (const char *n : {"GoMotorPosPuls", "GoMotorPosUnit"})
        addControl(n, "QLineEdit", {{"text", QString()}, {"readOnly", false}, {"styleSheet", LookEntry},
            {"align", Right}});
    addControl("GoMotorUnit", "QLabel", {{"text", "unit"}, {"styleSheet", QString()}});
    addControl("GoMotorS", "QComboBox", {{"count", 0}, {"styleSheet", LookSelector}});
    addControl("GoMotorB", "QPushButton", {{"text", "Go"}, {"enabled", true}, {"maximumWidth", 80}});
    // The class name comes from the meta object, so RelAbs needs its own Q_OBJECT; without it the
    // name of a base class would be reported. The shape check also requires it to be a QFrame.
    for (const char *n : {"MMRelAbs", "SPSRelAbsSelect"})
        addControl(n, "RelAbs", {{"shape", int(QFrame::NoFrame)}, {"shadow", Raised}});
    addControl("SPSSelectD1", "QComboBox", {{"count", 0}, {"styleSheet", LookSelector}});
    addControl("SPSUnitSelect", "QComboBox", {{"count", 0}, {"styleSheet", LookSelector},
        {"minimumContentsLength", 0}});
    addControl("SPSMotorSpeed", "QComboBox", {{"count", 0}, {"styleSheet", LookSelector},
        {"minimumContentsLength", 0}, {"maximumWidth", 80}});
    // The & marks the keyboard mnemonic and is part of the text property, so it must be in the
    // expected value. Radio buttons are auto-exclusive by default, so false here is a setting the
    // form makes itself.
    addControl("SPSNormalize", "QRadioButton", {{"text", "Norma&lize"}, {"checked", false},
        {"autoExclusive", false}, {"styleSheet", QString()},
        {"toolTip", rich("When the 'Normalize' is checked, the value of the detector selected as 'Monitor' "
                         "is normalized by the value of the detecter selected in the following selection-box.")}});
    addControl("SPSSelectD10", "QComboBox", {{"count", 0}, {"hpolicy", Expanding}, {"vpolicy", Fixed},
        {"styleSheet", LookSelector},
        {"toolTip", rich("The value of the selected detecter is always (with or without check the 'Normalize') "
                         "recorded with the value of the detecter selected as 'Monitor' for the scan.")}});
    addControl("SPSUseAdditionalSs", "QRadioButton", {{"text", "A&dditional"}, {"checked", false},
        {"autoExclusive", false},
        {"toolTip", rich("Use sensors selected at &quot;Monitor Sensors&quot; additional monitoring sensors "
                         "while the scan.")}});
    // Stays auto-exclusive, unlike the two buttons before it. It can still be switched on and off
    // because it has no auto-exclusive neighbour; see switches().
    addControl("SPSContScan", "QRadioButton", {{"text", "Cont. S."}, {"checked", false},
        {"autoExclusive", true},
        {"toolTip", rich("Do scan by measureing values continuously without stopping the motor.")}});
    // Lists of items are compared in order, and index 0 then fixes which of them is shown first.
    addControl("SPSSelFitType", "QComboBox", {{"items", QStringList{"No Fit", "Gaussian"}},
        {"currentIndex", 0}, {"styleSheet", QString()}});
    // The line breaks in the tool tip are real newlines in plain text, so it is not wrapped by
    // rich().
    addControl("ActionAfterScan", "QComboBox", {{"items", QStringList{"Orig.", "Max", "Fitted", "Stop At"}},
        {"currentIndex", 0}, {"styleSheet", QString()},
        {"toolTip", "Select the actio after the scan.\n"
                    "Orig. : Go back to the point before the scan\n"
                    "Max. : Go to the point which gave max value\n"
                    "Fitted : Go to the fitted peak\n"
                    "Stop : Stop at the finished point"}});
    addControl("SPSsP0", "QLineEdit", {{"text", "-100"}, {"styleSheet", LookEntry}, {"align", Right}});
    addControl("SPSeP0", "QLineEdit", {{"text", "100"}, {"styleSheet", LookEntry}, {"align", Right}});
    addControl("SPSstep0", "QLineEdit", {{"text", "10"}, {"styleSheet", LookEntry}, {"align", Right},
        {"hpolicy", Expanding}, {"vpolicy", Fixed}});
    addControl("SPSdwell0", "QLineEdit", {{"text", "1"}, {"styleSheet", LookEntry}, {"align", Right}});
    addControl("SPSScanB", "QPushButton", {{"text", "Scan Start"}, {"enabled", true}, {"maximumWidth", 120}});
    addControl("ScanRecFileName", "QLineEdit", {{"text", QString()}, {"enabled", true}, {"readOnly", false},
        {"styleSheet", LookDisplay}});
    addControl("SelScanRecFile", "QToolButton", {{"text", "Select"}, {"hpolicy", Preferred},
        {"vpolicy", Preferred}, {"maximumWidth", 40}});
    addControl("ScanRec", "QPushButton", {{"text", "Save"}, {"enabled", true}, {"hpolicy", Preferred},
        {"vpolicy", Preferred}, {"maximumWidth", 40}});
    addControl("suScanDwellCaption", "QLabel", {{"text", " Dwell [s]:"}, {"align", Right}});
    addControl("suMotorPosCaption", "QLabel", {{"text", "Position"}, {"align", Left}});
    addControl("suMotorLine1", "QFrame", {{"shape", int(QFrame::HLine)}, {"shadow", int(QFrame::Sunken)}});

    // Sensor monitor panel.
    addControl("suMonCaption", "QLabel", {{"text", "Monitor Sensors"}, {"styleSheet", LookCaption},
        {"maximumHeight", 24}});
    addControl("MonLinesFrame", "QFrame", {{"shape", StyledPanel}, {"shadow", Raised}, {"styleSheet", QString()}});
    // monitorLines() checks on a visible window that this minimum height is really kept.
    addControl("MonLinesBase", "QScrollArea", {{"widgetResizable", true}, {"minimumHeight", 120}});
    // The empty map checks no properties, yet the row still proves that the widget exists, lies on
    // the page and has this exact class.
    addControl("MonLinesGrid", "QWidget", {});
    addControl("MonLinesPop", "QCheckBox", {{"text", "&Pop"}, {"checked", false}, {"autoExclusive", false}});
    addControl("suMonValueCaption", "QLabel", {{"text", "Value"}, {"maximumHeight", 16}});
    // The monitor lines differ by index: 0 and 1 start switched on with raised value labels, 2 to
    // 4 start off with plain ones. For n = 1 the rows are MonSel1, MonDev1 and MonV1, the label at
    // least 80 wide; for n = 3 the label has no minimum.
    for (int n = 0; n < 5; ++n) {
        // The names are kept in variables so that the character pointers stay valid during the
        // calls; addControl() and Qt Test copy them, so they may go away after each pass.
        const QByteArray sel = "MonSel" + QByteArray::number(n);
        const QByteArray dev = "MonDev" + QByteArray::number(n);
        const QByteArray val = "MonV" + QByteArray::number(n);
        addControl(sel.constData(), "QRadioButton", {{"text", QString()}, {"checked", n < 2},
            {"autoExclusive", false}});
        addControl(dev.constData(), "QComboBox", {{"count", 0}, {"styleSheet", LookSelector},
            {"hpolicy", n == 1 ? Expanding : Preferred}});
        addControl(val.constData(), "QLabel", {{"text", "0.000"}, {"styleSheet", LookDisplay},
            {"shape", StyledPanel}, {"shadow", n < 2 ? Raised : Plain}, {"align", Right},
            {"minimumSize", n == 0 ? QSize(0, 24) : n == 1 ? QSize(80, 0) : QSize(0, 0)}});
    }
    for (auto [n, t] : {std::pair{"DwellT20", "0.1"}, {"MonIntT", "0"}, {"MovingAvr", "1"}})
        addControl(n, "QLineEdit", {{"text", t}, {"styleSheet", LookEntry}, {"align", Right},
            {"hpolicy", Maximum}, {"vpolicy", Fixed}});
    // Ten characters are reserved here, whereas SPSUnitSelect and SPSMotorSpeed expect the default
    // of 0.
    addControl("SelectScale", "QComboBox", {{"count", 0}, {"styleSheet", LookSelector},
        {"minimumContentsLength", 10}, {"hpolicy", Maximum}, {"vpolicy", Fixed}});
    addControl("MStart", "QPushButton", {{"text", "Mon. Start"}, {"enabled", true}, {"hpolicy", Maximum},
        {"vpolicy", Preferred}});
    addControl("MPause", "QPushButton", {{"text", "Pause"}, {"enabled", true}, {"hpolicy", Maximum},
        {"vpolicy", Preferred}});
    addControl("IsMonRec", "QRadioButton", {{"text", "Record"}, {"checked", false}, {"autoExclusive", true},
        {"toolTip", "Record the data during the monitor."}});
    addControl("MonRecFile", "QLineEdit", {{"text", QString()}, {"enabled", true}, {"readOnly", false},
        {"styleSheet", LookDisplay}});
    addControl("SelMonRecFile", "QToolButton", {{"text", "Select"}, {"hpolicy", Maximum},
        {"vpolicy", Preferred}});
    addControl("SaveMonData", "QPushButton", {{"text", "Save"}, {"enabled", true}, {"maximumWidth", 50},
        {"hpolicy", Maximum}, {"vpolicy", Preferred},
        {"toolTip", "Save the monitored data after the monitoring."}});

    // Sensor range and dark offset panels.
    addControl("suRangeCaption", "QLabel", {{"text", "Select Range"}, {"styleSheet", LookCaption},
        {"maximumWidth", 90}});
    addControl("SelectAutoRange", "QRadioButton", {{"text", "&Auto Range"}, {"checked", false},
        {"enabled", true}, {"autoExclusive", true},
        {"toolTip", "When the sensor can be used in auto-range mode, the check button is active."}});
    // A label without text whose Expanding policy lets it take up spare width in its row.
    addControl("suRangeGap", "QLabel", {{"text", QString()}, {"hpolicy", Expanding}, {"vpolicy", Preferred}});
    addControl("SetRange", "QPushButton", {{"text", "Set Range"}, {"enabled", true}, {"toolTip", QString()}});
    addControl("GetAllRange", "QPushButton", {{"text", "Get All Range"}, {"enabled", true},
        {"toolTip", rich("Get the selected ranges of all of the sensors.")}});
    addControl("GetRange", "QPushButton", {{"text", "Get Range"}, {"enabled", true},
        {"toolTip", rich("Get the selected range of the selected sensor.")}});
    // The policy makes the box follow its contents, so its width changes once items are added.
    addControl("SelSensToSetRange", "QComboBox", {{"count", 0}, {"styleSheet", LookSelector},
        {"sizeAdjustPolicy", int(QComboBox::AdjustToContents)}});
    addControl("RangeSelect", "QSpinBox", {{"value", 0}, {"minimum", 0}, {"maximum", 99},
        {"styleSheet", LookEntry}, {"align", Right}, {"maximumWidth", 50}});
    addControl("RangeSelectSet", "QPushButton", {{"text", "Set"}, {"enabled", true}, {"maximumWidth", 40}});
    addControl("suDarkCaption", "QLabel", {{"text", "Check/Set Offset(Dark)"}, {"styleSheet", LookCaption},
        {"maximumWidth", 300}});
    addControl("SetDark", "QPushButton", {{"text", "Set Offset"}, {"enabled", true}, {"toolTip", QString()},
        {"hpolicy", Preferred}, {"vpolicy", Fixed}});
    addControl("SelectD3", "QComboBox", {{"count", 0}, {"styleSheet", LookSelector}, {"hpolicy", Expanding},
        {"vpolicy", Fixed}});
    addControl("InputDark", "QLineEdit", {{"text", QString()}, {"readOnly", false}, {"styleSheet", LookEntry},
        {"align", Right}, {"hpolicy", Preferred}, {"vpolicy", Fixed}});

    // Sample changer panel.
    addControl("suChangerCaption", "QLabel", {{"text", "Sample Changer"}, {"styleSheet", LookCaption},
        {"maximumWidth", 300}, {"hpolicy", Maximum}, {"vpolicy", Preferred}});
    addControl("ChangerSelect", "QComboBox", {{"count", 0}, {"styleSheet", LookSelector}, {"hpolicy", Expanding},
        {"vpolicy", Fixed}});
    addControl("ChangerGo", "QPushButton", {{"text", "MoveTo"}, {"enabled", true}, {"styleSheet", QString()}});
    addControl("suChangerHolderCaption", "QLabel", {{"text", "  Holder No."}});
    addControl("suChangerFineCaption", "QLabel", {{"text", "  Fine Pos."}});
    addControl("suChangerExtraCaption", "QLabel", {{"text", "  Extra"}});
    addControl("ChangerToGoHolderSelect", "QSpinBox", {{"value", 0}, {"minimum", 0}, {"maximum", 99},
        {"styleSheet", LookEntry}, {"align", Right}});
    for (const char *n : {"ChangerToGoFinePosition1", "ChangerToGoFinePosition2"})
        addControl(n, "QLineEdit", {{"text", "0"}, {"readOnly", false}, {"styleSheet", LookEntry}, {"align", Right},
            {"maximumWidth", 60}, {"hpolicy", Preferred}, {"vpolicy", Fixed}});
    for (const char *n : {"ChangerUnit1", "ChangerUnit2"})
        addControl(n, "QLabel", {{"text", "mm"}, {"hpolicy", Maximum}, {"vpolicy", Preferred}});
    // Two positions separated by a space, while the matching units in the next row are separated
    // by a comma: "0 0" goes with "mm,mm".
    addControl("ChangerToGoFinePositions", "QLineEdit", {{"text", "0 0"}, {"styleSheet", LookEntry},
        {"align", Right}, {"hpolicy", Preferred}, {"vpolicy", Fixed},
        {"toolTip", rich("List of fine positions for extra axes should be denoted as space separated numbers.")}});
    addControl("ChangerUnits", "QLabel", {{"text", "mm,mm"}, {"styleSheet", QString()}});
    addControl("ShowRecorder", "QPushButton", {{"text", "Recorder"}, {"enabled", true}, {"styleSheet", QString()}});
    addControl("suChangerCentreCaption", "QLabel", {{"text", "ReDef. Center:  Current Holder "}, {"align", Right}});
    // Holders count from 1 here, while ChangerToGoHolderSelect starts at 0. A spin box cannot hold
    // less than its minimum, so the first value is 1 as well.
    addControl("ChangerCurrentHolder", "QSpinBox", {{"value", 1}, {"minimum", 1}, {"maximum", 9},
        {"styleSheet", LookEntry}, {"align", Right},
        {"toolTip", rich("Select a sample holder of which center is at the beam position.")}});
    addControl("SetChangerCenter", "QPushButton", {{"text", "Set C.C."}, {"enabled", true},
        {"hpolicy", Preferred}, {"vpolicy", Fixed},
        {"toolTip", rich("Let the center of the selected No. of the sample holder is at the beam position.")}});
    addControl("DatumChanger", "QPushButton", {{"text", "Datum"}, {"enabled", true}, {"styleSheet", QString()}});
}

// Runs once per row of controls_data(). The checks go from existence to place to class to
// properties, and the first that fails ends the row, so w is never used while null.
void TestSetUpPage::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, cls);
    QFETCH(QVariantMap, props);

    // All rows use the same window, so anything changed here would leak into later rows and into
    // placement().
    Form &f = *sharedEn;
    QWidget *w = f.find(name);
    QVERIFY2(w, qPrintable(name));
    // True at any depth below the page. A widget of the right name on another tab fails here.
    QVERIFY(f.ui.SetUpTab->isAncestorOf(w));
    QCOMPARE(QString(w->metaObject()->className()), cls);
    const QString bad = mismatch(w, props);
    QVERIFY2(bad.isEmpty(), qPrintable(bad));
}

void TestSetUpPage::placement_data()
{
    // Widget, layout holding it, row, column, row span, column span; a
    // negative row span marks a box layout, whose index is the column.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QList<int>>("cell");

    // addRow() takes a printf format, so the name is passed as an argument to "%s" and not as the
    // format itself.
    auto row = [](const char *name, const char *layout, QList<int> cell) {
        QTest::addRow("%s", name) << QString(name) << QString(layout) << cell;
    };
    row("frame_2", "suLeftColumn", {0, 0, 1, 1});
    row("frame_13", "suLeftColumn", {1, 0, 1, 1});
    row("frame_10", "suLeftColumn", {2, 0, 1, 1});
    row("frame_9", "suRightColumn", {0, 0, 1, 1});
    row("frame_16", "suRightColumn", {1, 0, 1, 1});
    row("frame_27", "suRightColumn", {2, 0, 1, 1});

    row("suGoHeader", "suGoGrid", {0, 0, 1, 4});
    row("GoMSpeedH", "suGoSpeedsGrid", {0, 0, 1, 1});
    row("GoMSpeedM", "suGoSpeedsGrid", {0, 1, 1, 1});
    row("GoMSpeedL", "suGoSpeedsGrid", {0, 2, 1, 1});
    row("GoUnit0", "suGoSpeedsGrid", {0, 4, 1, 1});
    // Target n stands in grid row n + 1, below the header in row 0. GoTo3, for example, is
    // expected at row 4, column 3.
    for (int n = 1; n <= 4; ++n) {
        QTest::addRow("GoPos%d", n) << QString("GoPos%1").arg(n) << QString("suGoGrid") << QList<int>{n + 1, 1, 1, 1};
        QTest::addRow("GoUnit%d", n) << QString("GoUnit%1").arg(n) << QString("suGoGrid") << QList<int>{n + 1, 2, 1, 1};
        QTest::addRow("GoTo%d", n) << QString("GoTo%1").arg(n) << QString("suGoGrid") << QList<int>{n + 1, 3, 1, 1};
    }

    row("SelectAutoRange", "suRangeGrid", {0, 1, 1, 1});
    row("SetRange", "suRangeGrid", {0, 3, 1, 1});
    row("GetAllRange", "suRangeGrid", {0, 4, 1, 1});
    // Spans columns 5 to 7, so its right edge lines up with RangeSelectSet in column 7 of the next
    // row.
    row("GetRange", "suRangeGrid", {0, 5, 1, 3});
    row("SelSensToSetRange", "suRangeGrid", {1, 0, 1, 6});
    row("RangeSelect", "suRangeGrid", {1, 6, 1, 1});
    row("RangeSelectSet", "suRangeGrid", {1, 7, 1, 1});

    row("suMonCaption", "suMonGrid", {0, 0, 1, 1});
    row("MonLinesFrame", "suMonGrid", {1, 0, 1, 1});
    row("MonLinesBase", "suMonLinesFrameGrid", {0, 0, 1, 1});
    row("MonLinesPop", "suMonLinesLayout", {0, 1, 1, 1});
    // Row 0 belongs to MonLinesPop, so line n is in row n + 1: MonV4 is expected at row 5, column
    // 2.
    for (int n = 0; n < 5; ++n) {
        QTest::addRow("MonSel%d", n) << QString("MonSel%1").arg(n) << QString("suMonLinesLayout") << QList<int>{n + 1, 0, 1, 1};
        QTest::addRow("MonDev%d", n) << QString("MonDev%1").arg(n) << QString("suMonLinesLayout") << QList<int>{n + 1, 1, 1, 1};
        QTest::addRow("MonV%d", n) << QString("MonV%1").arg(n) << QString("suMonLinesLayout") << QList<int>{n + 1, 2, 1, 1};
    }
    // In a box layout the index counts every item, including captions, spacers and nested layouts.
    // DwellT20 at 1 means exactly one item stands before it, so adding an item to the box shifts
    // all indexes after it. The last number of a box row is not used.
    row("DwellT20", "suMonSideBox", {0, 1, -1, 0});
    row("MonIntT", "suMonSideBox", {0, 3, -1, 0});
    row("SelectScale", "suMonSideBox", {0, 4, -1, 0});
    row("MovingAvr", "suMonSideBox", {0, 6, -1, 0});
    row("MStart", "suMonSideBox", {0, 8, -1, 0});
    row("MPause", "suMonSideBox", {0, 9, -1, 0});
    row("IsMonRec", "suMonRecBox", {0, 1, -1, 0});
    row("MonRecFile", "suMonRecBox", {0, 2, -1, 0});
    row("SelMonRecFile", "suMonRecBox", {0, 3, -1, 0});
    row("SaveMonData", "suMonRecBox", {0, 4, -1, 0});

    // The motor grid is 12 columns wide, 0 to 11, and full-width rows span all of them. A start
    // and a span show where a widget ends: GoMotorB from 7 over 3 ends at 9, just before MMRelAbs
    // at 10.
    row("splitter", "suMotorGrid", {0, 0, 1, 12});
    row("MCurPosPulsF", "suMotorGrid", {4, 0, 1, 3});
    row("GoMotorPosPuls", "suMotorGrid", {4, 3, 1, 2});
    row("GoMotorS", "suMotorGrid", {4, 10, 1, 2});
    row("MCurPosUnitF", "suMotorGrid", {5, 0, 1, 3});
    row("GoMotorPosUnit", "suMotorGrid", {5, 3, 1, 2});
    row("GoMotorUnit", "suMotorGrid", {5, 6, 1, 1});
    row("GoMotorB", "suMotorGrid", {5, 7, 1, 3});
    row("MMRelAbs", "suMotorGrid", {5, 10, 1, 2});
    row("suMotorLine1", "suMotorGrid", {7, 0, 1, 12});
    row("SPSSelectD1", "suMotorGrid", {8, 2, 1, 7});
    row("SPSUnitSelect", "suMotorGrid", {8, 9, 1, 1});
    row("SPSMotorSpeed", "suMotorGrid", {8, 10, 1, 2});
    // These stand in a box of their own, so their order is checked by index and not by the columns
    // of suMotorGrid.
    row("SPSNormalize", "suScanOptionsBox", {0, 0, -1, 0});
    row("SPSSelectD10", "suScanOptionsBox", {0, 1, -1, 0});
    row("SPSUseAdditionalSs", "suScanOptionsBox", {0, 2, -1, 0});
    row("SPSContScan", "suScanOptionsBox", {0, 3, -1, 0});
    row("SPSSelFitType", "suScanOptionsBox", {0, 4, -1, 0});
    row("ActionAfterScan", "suScanOptionsBox", {0, 5, -1, 0});
    row("SPSsP0", "suMotorGrid", {10, 2, 1, 2});
    row("SPSeP0", "suMotorGrid", {10, 5, 1, 5});
    row("SPSRelAbsSelect", "suMotorGrid", {10, 10, 1, 2});
    row("SPSstep0", "suMotorGrid", {11, 2, 1, 2});
    row("SPSdwell0", "suMotorGrid", {11, 5, 1, 5});
    row("SPSScanB", "suMotorGrid", {11, 10, 1, 2});
    row("suMotorLine2", "suMotorGrid", {12, 0, 1, 12});
    row("ScanRecFileName", "suMotorGrid", {13, 2, 1, 8});
    row("SelScanRecFile", "suMotorGrid", {13, 10, 1, 1});
    row("ScanRec", "suMotorGrid", {13, 11, 1, 1});

    row("SetDark", "suDarkGrid", {0, 3, 1, 1});
    row("SelectD3", "suDarkGrid", {2, 0, 1, 2});
    row("InputDark", "suDarkGrid", {2, 2, 1, 2});

    row("suChangerCaption", "suChangerGrid", {0, 0, 1, 2});
    row("ChangerSelect", "suChangerGrid", {0, 3, 1, 4});
    row("ChangerGo", "suChangerGrid", {0, 7, 1, 1});
    row("ChangerToGoHolderSelect", "suChangerGrid", {1, 1, 1, 2});
    row("suChangerLine", "suChangerGrid", {2, 0, 1, 6});
    // The fine position fields have a nested grid, so their rows and columns start again at 0 and
    // do not refer to suChangerGrid.
    row("ChangerToGoFinePosition1", "suChangerFineGrid", {0, 0, 1, 1});
    row("ChangerUnit1", "suChangerFineGrid", {0, 1, 1, 1});
    row("ChangerToGoFinePosition2", "suChangerFineGrid", {0, 2, 1, 1});
    row("ChangerUnit2", "suChangerFineGrid", {0, 3, 1, 1});
    row("ChangerToGoFinePositions", "suChangerFineGrid", {0, 5, 1, 1});
    row("ChangerUnits", "suChangerFineGrid", {0, 6, 1, 1});
    row("ShowRecorder", "suChangerCentreGrid", {0, 0, 1, 1});
    row("ChangerCurrentHolder", "suChangerCentreGrid", {0, 3, 1, 1});
    row("SetChangerCenter", "suChangerCentreGrid", {0, 4, 1, 1});
    row("DatumChanger", "suChangerCentreGrid", {0, 5, 1, 1});
}

// Checks that the widget is held directly by the named layout and sits in the expected cell or at
// the expected index.
void TestSetUpPage::placement()
{
    QFETCH(QString, name);
    QFETCH(QString, layout);
    QFETCH(QList<int>, cell);

    Form &f = *sharedEn;
    QWidget *w = f.find(name);
    QVERIFY2(w, qPrintable(name));
    // Layouts are QObjects, and nested ones are children of the layout above them, so the search
    // by name reaches them at any depth.
    auto *l = f.ui.SetUpTab->findChild<QLayout *>(layout);
    QVERIFY2(l, qPrintable(layout));
    // indexOf() sees only the layout's own items and returns -1 for a widget held by a nested
    // layout, so a row has to name the innermost one.
    const int index = l->indexOf(w);
    QVERIFY2(index >= 0, qPrintable(name + " is not in " + layout));
    // The negative row span from the table: a box has no cells, so the index is compared and the
    // grid check below is left out.
    if (cell[2] < 0) {
        QVERIFY(qobject_cast<QBoxLayout *>(l));
        QCOMPARE(index, cell[1]);
        return;
    }
    auto *grid = qobject_cast<QGridLayout *>(l);
    QVERIFY(grid);
    int r, c, rs, cs;
    // Needs a valid index, which the check above has ensured; otherwise the four variables would
    // stay unset.
    grid->getItemPosition(index, &r, &c, &rs, &cs);
    // The extra parentheses keep the commas inside the braces from being read as further arguments
    // of the macro.
    QCOMPARE((QList<int>{r, c, rs, cs}), cell);
}

void TestSetUpPage::switches_data()
{
    // Every radio button of the page is an on/off switch: either not
    // auto-exclusive or the only auto-exclusive button of its group frame.
    QTest::addColumn<QStringList>("names");
    QTest::newRow("scan options") << QStringList{"SPSNormalize", "SPSUseAdditionalSs", "SPSContScan"};
    QTest::newRow("monitor lines") << QStringList{"MonSel0", "MonSel1", "MonSel2", "MonSel3", "MonSel4"};
    QTest::newRow("monitor record") << QStringList{"IsMonRec", "MonLinesPop"};
    QTest::newRow("auto range") << QStringList{"SelectAutoRange"};
}

// Clicks the named buttons of one group all on and then all off. Two auto-exclusive buttons under
// one parent would fail: switching one on clears the other, and the checked one cannot be clicked
// off again. A lone auto-exclusive button can.
void TestSetUpPage::switches()
{
    QFETCH(QStringList, names);
    // The clicks change state, so each row gets a fresh window rather than the shared one.
    Form f;
    QList<QAbstractButton *> buttons;
    for (const QString &n : names) {
        auto *b = f.w.findChild<QAbstractButton *>(n);
        QVERIFY2(b, qPrintable(n));
        buttons << b;
    }
    // Turn every one on, then every one off: none takes another along.
    for (bool on : {true, false}) {
        // click() toggles, so a button already in the wanted state is left alone. MonSel0 and
        // MonSel1 start checked and would be switched off by the first pass otherwise.
        for (QAbstractButton *b : buttons) {
            if (b->isChecked() != on)
                b->click();
            QVERIFY2(b->isChecked() == on, qPrintable(b->objectName()));
        }
        // Looks at all buttons again after the last click. The check in the loop above cannot
        // notice that a later click changed a button handled earlier.
        for (QAbstractButton *b : buttons)
            QVERIFY2(b->isChecked() == on, qPrintable(b->objectName()));
    }
}

// The speed buttons are auto-exclusive but not checkable, so a click sends its signal and leaves
// no checked state behind. The chosen speed shows in the style sheet alone.
void TestSetUpPage::speedButtonsDoNotStayPressed()
{
    Form f;
    for (QPushButton *b : {f.ui.GoMSpeedH, f.ui.GoMSpeedM, f.ui.GoMSpeedL}) {
        QSignalSpy clicked(b, &QPushButton::clicked);
        b->click();
        QCOMPARE(clicked.count(), 1);
        QVERIFY(!b->isChecked());
        QVERIFY(!b->isDown());
    }
    // M was not the last one clicked, yet it still has the chosen colour: clicking by itself does
    // not move the mark, so that is left to code outside the form.
    QCOMPARE(f.ui.GoMSpeedM->styleSheet(), LookChosen);
}

void TestSetUpPage::monitorLines()
{
    Form f;
    // LookOther code moves the scroll area out of its frame and back and adds
    // lines to the grid: both layouts must be there to be reached.
    QCOMPARE(f.ui.MonLinesBase->widget(), f.ui.MonLinesGrid);
    // The cast gives null both for a missing layout and for one of another kind, so this one check
    // covers both.
    QVERIFY(qobject_cast<QGridLayout *>(f.ui.MonLinesGrid->layout()));
    QVERIFY(qobject_cast<QGridLayout *>(f.ui.MonLinesFrame->layout()));
    QCOMPARE(f.ui.MonLinesFrame->layout()->indexOf(f.ui.MonLinesBase), 0);

    // However small the window, the scroll area keeps its 120 pixels.
    f.w.resize(200, 200);
    // A page that is not current stays hidden and its layout is not brought up to date, so the tab
    // is switched before the heights are looked at.
    f.ui.MainTab->setCurrentWidget(f.ui.SetUpTabScroll);
    f.w.show();
    // The height is meaningful only once the window is on screen and laid out. In an environment
    // where no window can be exposed, the test fails here.
    QVERIFY(QTest::qWaitForWindowExposed(&f.w));
    QVERIFY(f.ui.MonLinesBase->height() >= 120);
}

// Collects the names of the page's tab stops by walking the focus chain once, then checks that the
// expected names occur in that order. The chain exists without showing the window.
void TestSetUpPage::focusOrder()
{
    // The page's stretch of the window's focus chain, in this order; the
    // page's other focusable controls may stand between them.
    const QStringList stretch{
        "GoMSpeedH", "GoMSpeedM", "GoMSpeedL", "GoUnit0", "GoPos1", "GoUnit1", "GoTo1", "GoPos2",
        "GoUnit2", "GoTo2", "GoPos3", "GoUnit3", "GoTo3", "GoPos4", "GoUnit4", "GoTo4",
        "SelectAutoRange", "SetRange", "GetAllRange", "GetRange", "SelSensToSetRange", "RangeSelect",
        "MonLinesBase", "MonLinesPop", "MonSel0", "MonDev0", "MonSel1", "MonDev1", "MonSel2", "MonDev2",
        "MonSel3", "MonDev3", "MonSel4", "MonDev4", "DwellT20", "SelectScale", "MovingAvr", "MStart",
        "MPause", "IsMonRec", "MonRecFile", "SelMonRecFile", "SaveMonData",
        "SPSMotorSelect", "GoMotorPosPuls", "GoMotorPosUnit", "GoMotorS", "SPSSelectD1", "SPSUnitSelect",
        "SPSMotorSpeed", "SPSNormalize", "SPSSelectD10", "SPSUseAdditionalSs", "SPSsP0", "SPSeP0",
        "SPSstep0", "SPSdwell0", "ScanRecFileName", "SelScanRecFile", "ScanRec",
        "SelectD3", "InputDark", "SetDark",
        "ChangerSelect", "ChangerToGoHolderSelect", "ChangerToGoFinePosition1", "ChangerToGoFinePosition2",
        "ChangerCurrentHolder", "SetChangerCenter", "DatumChanger"};
    Form f;
    QStringList chain;
    QWidget *w = f.ui.GoMSpeedH;
    // The chain is a ring through the whole window, so the walk ends when it is back at its start.
    // The test comes after the body because the first widget is also the end mark; a plain while
    // loop would stop at once.
    do {
        // The ring also runs through other tabs, labels and containers. Only widgets of this page
        // that accept the Tab key are kept.
        if (f.ui.SetUpTab->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus))
            chain << w->objectName();
        w = w->nextInFocusChain();
    } while (w != f.ui.GoMSpeedH);
    // Each search starts just after the last hit, so others may stand between but no name may go
    // back. With the chain A X B and the stretch A B, A is found at 0, the search goes on from 1
    // and finds B at 2; the stretch B A would fail at A.
    int at = 0;
    for (const QString &name : stretch) {
        const int i = chain.indexOf(name, at);
        QVERIFY2(i >= 0, qPrintable(name + " out of order in " + chain.join(' ')));
        at = i + 1;
    }
}

// Same properties as in controls_data(), but a selection of widgets, and with a tag of its own
// that tells what the row is about.
void TestSetUpPage::japanese_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariantMap>("props");
    auto row = [](const char *tag, const char *name, const QVariantMap &props) {
        QTest::newRow(tag) << QString(name) << props;
    };
    // The expected texts are narrow literals that QString decodes as UTF-8, so this source has to
    // be saved and compiled as UTF-8.
    row("go-to panel", "frame_2", {{"toolTip", "分光器の角度設定"}});
    row("go-to caption", "suGoCaption", {{"text", "分光器回転"}});
    row("go-to target", "suGoToCaption1", {{"text", "移動先 (1)"}});
    row("go", "GoTo1", {{"text", "移動"}});
    row("speed", "suGoSpeedLabel", {{"text", "スピード"}});
    // This row, and others tagged "stays", expect the same text as in the English form, so a
    // translation entry that changed them would be noticed. SPSsP0, for instance, is "-100" in
    // both tables.
    row("speed H stays", "GoMSpeedH", {{"text", "H"}});
    row("unit for all", "GoUnit0", {{"toolTip", "全部の単位を一度に設定します。"}});
    row("motor panel", "frame_9", {{"toolTip", "駆動軸を動かす、もしくは軸を動かしながらスキャンを行う。"}});
    row("motor caption", "suMotorCaption", {{"text", "移動/スキャン"}});
    // The translated text has no & and so no mnemonic, unlike the English "Norma&lize".
    row("normalize", "SPSNormalize", {{"text", "規格化"}});
    row("continuous", "SPSContScan", {{"text", "連続"}});
    row("fit type", "SPSSelFitType", {{"currentText", "無し"}});
    // Checks the translated items in their order and also that the first of them is the one shown.
    row("after scan", "ActionAfterScan", {{"currentText", "復帰"}, {"items", QStringList{"復帰", "最大", "フィット", "停止"}}});
    row("scan start", "SPSScanB", {{"text", "スキャン開始"}});
    row("start point stays", "SPSsP0", {{"text", "-100"}});
    row("number fields", "SPSeP0", {{"text", "100"}});
    row("puls stays", "suMotorPulsCaption", {{"text", "puls"}});
    row("monitor caption", "suMonCaption", {{"text", "検出器モニタ"}});
    row("pop", "MonLinesPop", {{"text", "独立"}});
    row("monitor start", "MStart", {{"text", "モニタ開始"}});
    row("record tip", "IsMonRec", {{"toolTip", "モニータ時のデータを記録します。(モニタ開始前にチェック)"}});
    row("dwell", "DwellT20", {{"text", "0.1"}});
    row("value label", "MonV3", {{"text", "0.000"}});
    row("range caption", "suRangeCaption", {{"text", "レンジ選択"}});
    row("get range tip", "GetRange", {{"text", "レンジ取得"}, {"toolTip", "指定した計測器の現在のレンジ取得"}});
    row("set", "RangeSelectSet", {{"text", "設定"}});
    row("dark caption", "suDarkCaption", {{"text", "バックグラウンド確認／設定"}});
    row("set offset", "SetDark", {{"text", "設定"}});
    row("changer caption", "suChangerCaption", {{"text", "試料交換 "}});
    // Leading and trailing spaces are part of the translation and are compared as well.
    row("holder", "suChangerHolderCaption", {{"text", "  ホルダ No. "}});
    row("move to", "ChangerGo", {{"text", "移動"}});
    row("fine positions stay", "ChangerToGoFinePositions", {{"text", "0 0"}});
    row("fine position stays", "ChangerToGoFinePosition1", {{"text", "0"}});
    row("unit stays", "ChangerUnit1", {{"text", "mm"}});
    row("unit list stays", "ChangerUnits", {{"text", "mm,mm"}});
    row("set centre", "SetChangerCenter", {{"text", "現位置セット"}});
    row("datum", "DatumChanger", {{"text", "データム"}});
}

void TestSetUpPage::japanese()
{
    QFETCH(QString, name);
    QFETCH(QVariantMap, props);

    // Built in initTestCase() with the translator installed and shared by all rows, so it may only
    // be read.
    Form &f = *sharedJa;

    // The title belongs to the tab widget and not to the page, so it cannot be a property in the
    // table and is checked along with every row.
    QCOMPARE(f.ui.MainTab->tabText(f.ui.MainTab->indexOf(f.ui.SetUpTabScroll)), QString("条件設定"));
    QWidget *w = f.find(name);
    QVERIFY2(w, qPrintable(name));
    const QString bad = mismatch(w, props);
    QVERIFY2(bad.isEmpty(), qPrintable(bad));
}

// Saves one picture of the page per language, for people to look at; it compares nothing. Without
// the environment variable it is skipped, so an ordinary run writes no files.
void TestSetUpPage::shots()
{
    const QString dir = qEnvironmentVariable("VELMAR_FORM_SHOTS");
    if (dir.isEmpty())
        QSKIP("VELMAR_FORM_SHOTS names no folder");
    // mkpath() creates missing parent folders too and succeeds if the folder already exists.
    QVERIFY(QDir().mkpath(dir));
    for (const QString lang : {"en", "ja"}) {
        // A new translator for each pass. In the English pass it is neither loaded nor installed,
        // and removing it at the end then does nothing.
        QTranslator ja;
        if (lang == "ja") {
            QVERIFY(ja.load(":VelmarMsg_ja_JP"));
            QCoreApplication::installTranslator(&ja);
        }
        {
            // The inner block destroys the window before the translator is removed. The window
            // must be built after the translator is installed, or the picture would show English
            // texts.
            Form f;
            f.w.resize(1175, 1698);
            f.w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f.w));
            f.ui.MainTab->setCurrentWidget(f.ui.SetUpTabScroll);
            // Runs the event loop for a while so that pending layout and paint work after the tab
            // switch is done before the picture is taken.
            QTest::qWait(200);
            // Writes SetUpTab-en.png and SetUpTab-ja.png, replacing older ones. save() returns
            // false when the file cannot be written, which fails the test.
            QVERIFY(f.w.grab().save(dir + "/SetUpTab-" + lang + ".png"));
        }
        QCoreApplication::removeTranslator(&ja);
    }
}

// Supplies main(), which creates the application object before any test slot runs; widgets cannot
// be built without it. The moc file is included after it because the Q_OBJECT class is declared in
// this source and not in a header.
QTEST_MAIN(TestSetUpPage)
#include "tst_setuppage.moc"
