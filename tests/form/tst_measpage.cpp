// The Measurement page of the main window form: its widgets, their first
// states, the radio-button pairs and switches, the page's arrangement and
// the keyboard focus chain.
#include "form/MainWindowForm.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QSpinBox>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {
// Marks a column that a row does not check. It must differ from the empty string, because an empty
// expected text, style or tool tip is a real expectation: the widget's property must then be
// empty.
const QString Any = QStringLiteral("<any>");
// These style strings are compared with styleSheet() character by character, and styleSheet()
// returns the text just as it was set. Spacing therefore counts: Caption has no blank before 190,
// and adding one here would fail each row that uses it, although the colour would be the same.
const QString Frame = QStringLiteral("background-color: rgb(215, 225, 210);");
const QString Caption = QStringLiteral("background-color: rgb(255, 230,190);");
const QString Disp = QStringLiteral("background-color: rgb(250, 255, 240);");
const QString White = QStringLiteral("background-color: rgb(255, 255, 255);");
const QString Grey = QStringLiteral("background-color: rgb(235, 235, 235);");
const QString Yellow = QStringLiteral("background-color: rgb(255, 255, 221);");

// The keyboard focus chain of the whole window, in order.
const char *const FocusChain[] = {
    "SelectTA", "ShowPT", "SelectTE", "ManTEkeV", "ManTEdeg", "SelThEncorder", "SelThCalcPulse",
    "AddNewDTh1TPoint", "HideCTRLPanel", "HideGraphView", "MainTab", "SelBLKs", "SelBLKUnit",
    "BLKs01", "BLKstep01", "BLKpoints01", "BLKdwell01", "BLKs02", "BLKstep02", "BLKpoints02",
    "BLKdwell02", "BLKs03", "BLKstep03", "BLKpoints03", "BLKdwell03", "BLKs04", "BLKstep04",
    "BLKpoints04", "BLKdwell04", "BLKs05", "BLKstep05", "BLKpoints05", "BLKdwell05", "BLKs06",
    "BLKstep06", "BLKpoints06", "BLKdwell06", "BLKs07", "BLKstep07", "BLKpoints07", "BLKdwell07",
    "BLKs08", "BLKstep08", "BLKpoints08", "BLKdwell08", "BLKs09", "BLKstep09", "BLKpoints09",
    "BLKdwell09", "BLKs10", "BLKstep10", "BLKpoints10", "BLKdwell10", "BLKs11", "BLKstep11",
    "BLKpoints11", "BLKdwell11", "BLKs12", "BLKstep12", "BLKpoints12", "BLKdwell12", "BLKs13",
    "BLKstep13", "BLKpoints13", "BLKdwell13", "BLKs14", "BLKstep14", "BLKpoints14", "BLKdwell14",
    "BLKs15", "BLKstep15", "BLKpoints15", "BLKdwell15", "BLKs16", "QMaxSpeed", "QMinTime",
    "QMeasOnBackward", "QRefPoint", "QLimitedDisplay", "QLastLines", "QDispLinePeriod",
    "SaveQDataAsStepScan", "SelectI0", "I0Range", "UseI1", "SelectI1", "I1Range", "UseAux1",
    "ModeA1", "SelectAux1", "A1Range", "UseAux2", "ModeA2", "SelectAux2", "A2Range", "MeasBackTime",
    "ShowMeasuredBack", "MeasBackBeforeMeas", "UseMeasured", "MeasBackGround", "EditDFName",
    "SelDFName", "EditCMT", "AutoModeButton", "AutoMode", "QXafsMode", "OnFinishP", "SelRPT",
    "MeasStart", "MeasPause", "OtherOptions", "AfterShowType", "AfterSave", "GoMSpeedH",
    "GoMSpeedM", "GoMSpeedL", "GoUnit0", "GoPos1", "GoUnit1", "GoTo1", "GoPos2", "GoUnit2", "GoTo2",
    "GoPos3", "GoUnit3", "GoTo3", "GoPos4", "GoUnit4", "GoTo4", "SelectAutoRange", "SetRange",
    "GetAllRange", "GetRange", "SelSensToSetRange", "RangeSelect", "MonLinesBase", "MonLinesPop",
    "MonSel0", "MonDev0", "MonSel1", "MonDev1", "MonSel2", "MonDev2", "MonSel3", "MonDev3",
    "MonSel4", "MonDev4", "DwellT20", "SelectScale", "MovingAvr", "MStart", "MPause", "IsMonRec",
    "MonRecFile", "SelMonRecFile", "SaveMonData", "SPSMotorSelect", "GoMotorPosPuls",
    "GoMotorPosUnit", "GoMotorS", "SPSSelectD1", "SPSUnitSelect", "SPSMotorSpeed", "SPSNormalize",
    "SPSSelectD10", "SPSUseAdditionalSs", "SPSsP0", "SPSeP0", "SPSstep0", "SPSdwell0",
    "ScanRecFileName", "SelScanRecFile", "ScanRec", "SelectD3", "InputDark", "SetDark",
    "ChangerSelect", "ChangerToGoHolderSelect", "ChangerToGoFinePosition1",
    "ChangerToGoFinePosition2", "ChangerCurrentHolder", "SetChangerCenter", "DatumChanger",
    "SelectS2DSensor", "S2DUseChanger", "S2DChangerSelect", "S2DFileName0", "S2DFileSelect",
    "S2DFileSave", "S2DAx1", "S2DStartP1", "S2DEndP1", "S2DStep1", "S2DPoints1", "S2DAx2",
    "S2DStartP2", "S2DEndP2", "S2DStep2", "S2DPoints2", "S2DAx3", "S2DStartP3", "S2DEndP3",
    "S2DStep3", "S2DPoints3", "S2DTime1", "S2DUse3rdAxF", "S2DStepScan", "S2DQuasiContScan",
    "S2DRealContScan", "S2DScanBothDir", "S2DStart", "S2DPrintB", "Special", "S2DSaveMCAs",
    "LogFileName0", "LogFileSelect", "LogMsgs", "LogComment",
};

// The form built into a plain window, optionally in Japanese.
struct Form
{
    // Builds the whole window at once, so a Form is ready to be read as soon as it exists. The
    // window is not shown here; tests that need real geometry or keyboard focus show it
    // themselves.
    explicit Form(bool japanese = false)
    {
        if (japanese) {
            // The translator has to be installed before setupUi runs, since the texts are looked
            // up while the widgets are being set up.
            QVERIFY(translator.load(":VelmarMsg_ja_JP"));
            QCoreApplication::installTranslator(&translator);
        }
        // The widgets keep the language that is active during this call. A plain QMainWindow does
        // not set its texts again when the language changes, so taking the translator away
        // afterwards leaves a Japanese form Japanese. For an English form that removal finds
        // nothing installed and does nothing.
        ui.setupUi(&window);
        // The texts are set; later forms stay English.
        QCoreApplication::removeTranslator(&translator);
    }
    // Searches all levels below the window by object name and gives null when there is no such
    // widget. Only widgets are found; a layout such as SelBLKLayout has to be looked up through
    // gridHolding.
    QWidget *find(const QString &name) const { return window.findChild<QWidget *>(name); }

    // Members are destroyed in reverse order, so the window and its child widgets go before the
    // translator. The pointers inside ui refer to widgets owned by the window and are of no use
    // once the window is gone.
    QTranslator translator;
    QMainWindow window;
    Ui::MainWindow ui;
};

// The checked state of every button of a form, put back between rows that click.
class ButtonStates
{
public:
    // Takes the snapshot from all levels below top. Plain push buttons are left out because they
    // have no checked state to put back. The keys are raw pointers, so a snapshot belongs to one
    // window and must not be used after that window is destroyed.
    explicit ButtonStates(QWidget *top)
    {
        for (QAbstractButton *b : top->findChildren<QAbstractButton *>())
            if (b->isCheckable())
                checked_.insert(b, b->isChecked());
    }
    // Works in two passes, and their order matters. Switching on the buttons that were on makes Qt
    // switch off their exclusive partners: after a click on QMinTime, checking QMaxSpeed again is
    // enough to clear QMinTime. The second pass is for sets in which nothing was on at first.
    void restore() const
    {
        // Checking one of an exclusive set unchecks the rest; what is left
        // on is then unchecked outside its set.
        for (auto it = checked_.cbegin(); it != checked_.cend(); ++it)
            if (it.value())
                it.key()->setChecked(true);
        // TuneAtEachScan and XafsWaitAtEachStep need this pass. Both start off, so the first pass
        // checks neither of them, and the one a row has clicked is still on when this loop reaches
        // it.
        for (auto it = checked_.cbegin(); it != checked_.cend(); ++it) {
            QAbstractButton *b = it.key();
            if (!it.value() && b->isChecked()) {
                // Qt refuses to uncheck the checked button of an auto-exclusive set, so
                // setChecked(false) alone would change nothing there. Exclusivity is lifted for
                // the one call and then put back to its former value, because the button must
                // behave as before in the next row.
                const bool ex = b->autoExclusive();
                b->setAutoExclusive(false);
                b->setChecked(false);
                b->setAutoExclusive(ex);
            }
        }
    }
    // Takes a fresh snapshot of top and compares the two maps by button pointer and state. It can
    // be true only for the window the first snapshot came from, and it also turns false if a
    // checkable button has been added or removed since.
    bool same(QWidget *top) const { return ButtonStates(top).checked_ == checked_; }

private:
    QHash<QAbstractButton *, bool> checked_;
};

// Translates the policy names used in the "pol" entries. A name that is not in the table gives the
// zero value of the enumeration, which is Fixed, so a new policy name has to be added here before
// a row can use it.
QSizePolicy::Policy policyOf(const QString &s)
{
    static const QHash<QString, QSizePolicy::Policy> p = {
        {"Fixed", QSizePolicy::Fixed},         {"Minimum", QSizePolicy::Minimum},
        {"Maximum", QSizePolicy::Maximum},     {"Preferred", QSizePolicy::Preferred},
        {"Expanding", QSizePolicy::Expanding},
    };
    return p.value(s);
}

// "a=1;b=x" into a map.
QMap<QString, QString> states(const QString &s)
{
    // The map is sorted by key, so widgets() checks the entries in alphabetical order and not as
    // written. If a key occurs twice, the later value replaces the earlier one.
    QMap<QString, QString> m;
    // Empty parts are skipped, so an empty state string gives an empty map and no checks. The key
    // is what stands before the first equals sign and the value is all the rest, so a value may
    // hold blanks, commas, a line break or further equals signs, but no semicolon.
    for (const QString &kv : s.split(';', Qt::SkipEmptyParts))
        m.insert(kv.section('=', 0, 0), kv.section('=', 1));
    return m;
}

// The grid layout of the window that holds the widget or layout named.
QGridLayout *gridHolding(QWidget *top, const QString &name, int *index)
{
    // The search covers nested grids as well, because a layout added to another layout becomes its
    // child object. The first grid that directly holds an item of that name wins, so the names
    // looked up have to be unique in the window.
    for (QGridLayout *g : top->findChildren<QGridLayout *>()) {
        for (int i = 0; i < g->count(); ++i) {
            // An item can be a widget, a nested layout or a spacer. For a spacer both widget() and
            // layout() are null, hence the test of each pointer before its name is read.
            QLayoutItem *it = g->itemAt(i);
            if ((it->widget() && it->widget()->objectName() == name)
                || (it->layout() && it->layout()->objectName() == name)) {
                *index = i;
                // The index written just before is the item's number in this grid, as
                // getItemPosition expects it. When nothing is found the caller's index keeps its
                // old value, so the returned pointer has to be checked first.
                return g;
            }
        }
    }
    return nullptr;
}
} // namespace

// Qt Test calls initTestCase first, cleanupTestCase last, and the other slots in the order in
// which they are declared. A slot whose name ends in _data fills the table for the slot of the
// same name without that ending, which then runs once for each row. Renaming one of such a pair
// means renaming the other.
class TestMeasPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void widgets_data();
    void widgets();
    void placement_data();
    void placement();
    void pairsAndSwitches_data();
    void pairsAndSwitches();
    void columnStaysPacked();
    void smallestWindowKeepsRows();
    void focusChain();
    void japanese_data();
    void japanese();
    void shots();

private:
    // Read-only rows share one form of each language: building one takes long.
    std::unique_ptr<Form> en_, ja_;
    // Rows that click share one more, its buttons put back after each row.
    std::unique_ptr<Form> clicked_;
    // The states of clicked_ before any click. It points at buttons owned by clicked_, so it is
    // made after that form and dropped before it.
    std::unique_ptr<ButtonStates> first_;
};

void TestMeasPage::initTestCase()
{
    // Each Form constructor takes its translator out again before it returns, so the Japanese form
    // built between the two English ones does not affect clicked_, which comes after it.
    en_ = std::make_unique<Form>();
    ja_ = std::make_unique<Form>(true);
    clicked_ = std::make_unique<Form>();
    // Taken before any row has clicked, so that restore() leads back to the states the form sets
    // up by itself.
    first_ = std::make_unique<ButtonStates>(&clicked_->window);
}

void TestMeasPage::cleanupTestCase()
{
    // The snapshot goes before the form whose buttons it points at.
    first_.reset();
    clicked_.reset();
    ja_.reset();
    en_.reset();
}

void TestMeasPage::widgets_data()
{
    // The columns must match the types and names fetched in widgets(), and the row helper below
    // must stream its values in this same order. Qt Test stops the program when the two do not
    // agree.
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("tip");

    // The row name doubles as the object name: widgets() looks the widget up by its data tag, so
    // each tag must be spelled exactly as in the form. With the defaults, a row checks the class,
    // the text and that the widget lies on the page.
    auto row = [](const char *name, const char *cls, const QString &text, const QString &state = {},
                  const QString &style = Any, const QString &tip = Any) {
        QTest::newRow(name) << cls << text << state << style << tip;
    };
    const QString frame = "shape=StyledPanel;shadow=Raised";
    // Used for radio buttons that act as independent switches. Qt makes radio buttons
    // auto-exclusive by default, so autoEx=0 states that the form has turned this off, and
    // clicking one of them does not clear its neighbours.
    const QString indep = "checked=0;autoEx=0";

    // Page frames and progress fields.
    row("frame_7", "QFrame", Any, frame + ";pol=Maximum,Maximum", Frame);
    row("frame_19", "QFrame", Any, frame + ";pol=Expanding,Preferred", Frame);
    row("frame_20", "QFrame", Any, frame + ";pol=Preferred,Preferred", Frame);
    row("StartTimeDisp", "QLabel", "", "shape=StyledPanel;shadow=Sunken", Disp);
    row("NowTimeDisp", "QLabel", "", "shape=StyledPanel;shadow=Sunken", Disp);
    // The hidden state is the widget's own flag, not whether it can be seen on screen. That is why
    // hidden=0 can hold on the shared form, which is never shown; a test of isVisible() would fail
    // there.
    row("EndTimeLabel", "QLabel", "End Time", "pol=Maximum,Preferred;hidden=0");
    row("EndTimeDisp", "QLabel", "", "hidden=0", Disp);
    row("KEEndTimeLabel", "QLabel", "KE E.Time", "pol=Preferred,Preferred;hidden=0");
    row("KEEndTimeDisp", "QLabel", "", "hidden=0", Disp);
    row("CurrentRpt", "QLabel", "", "shadow=Raised;align=r", Disp);
    row("CurrentPnt", "QLabel", "", "shadow=Raised;align=r", Disp);
    // The line break belongs to the "What's This" text and is compared too, whereas the tool tip
    // with the same words has none.
    row("TPoints", "QLabel", "Points:", "whats=Total points which will be measured\n", Disp,
        "Total points which will be measured");
    row("TTime", "QLabel", "Time:", "", Disp, "Total measurement time");
    row("KETime", "QLabel", "KET:", "hidden=0", Disp);

    // Run controls.
    row("MeasStarting", "QFrame", Any, frame, Frame);
    row("QXafsMode", "QRadioButton", "&Q-XAFS mode", indep, Any, "Changing to Q-XAFS mode.");
    row("OnFinishP", "QComboBox", Any, "count=0", Grey);
    row("SelRPT", "QSpinBox", Any, "min=1;max=99;value=1", White,
        "The change of the repitation No. is available, even after starting measurement.\n"
        "Though, other parameters are fixed at the value on starting.");
    row("SelFileExtType", "QComboBox", Any, "count=0", Grey);
    row("MeasStart", "QPushButton", "Start", "pol=Preferred,Preferred;enabled=1;hidden=0", "");
    row("MeasPause", "QPushButton", "Pause", "pol=Preferred,Preferred;enabled=1;hidden=0", "");

    // Background.
    row("frame_15", "QFrame", Any, frame, Frame);
    row("MeasBackTime", "QLineEdit", "10", "pol=Preferred,Fixed;maxw=80;align=r;ro=0", White);
    row("ShowMeasuredBack", "QPushButton", "Show BGs", "pol=Preferred,Preferred", "");
    row("ShutterOC", "QPushButton", "Shutter Opened");
    row("AutoShutter", "QRadioButton", "&AutoShutter", indep + ";pol=Preferred,Fixed", Any,
        "Automatically shut I0 by strongly detuning of PEZ.");
    // autoEx=1 on this button and on UseMeasured makes them a pair in which exactly one starts on.
    // pairsAndSwitches clicks through that pair.
    row("MeasBackBeforeMeas", "QRadioButton", "&Meas. Everytime", "checked=0;autoEx=1;pol=Preferred,Fixed");
    row("UseMeasured", "QRadioButton", "&Use Measured", "checked=1;autoEx=1;pol=Preferred,Fixed");
    row("MeasBackGround", "QPushButton", "Meas. Background", "pol=Preferred,Preferred", "",
        "When it is displayed as \"Shutter Close!\", check the shutter is closed and push the button.\n"
        "When it is displayed as \"Shutter Open!, check the shutter is opend and push the button.");

    // Data file.
    row("frame_8", "QFrame", Any, frame, Frame);
    row("EditDFName", "QLineEdit", "", "ro=0;pol=Expanding,Preferred", White);
    row("SelDFName", "QToolButton", "...", "pol=Preferred,Preferred", "");
    row("EditCMT", "QLineEdit", "", "ro=0;pol=Expanding,Preferred", White);

    // Automatic mode.
    row("ChangerBox", "QFrame", Any, frame + ";maxh=32", Frame);
    row("AutoModeButton", "QRadioButton", "A.M. Enable", "checked=0;autoEx=1;pol=Preferred,Fixed");
    row("ChangerSelect2", "QComboBox", Any, "count=0");
    row("AutoMode", "QLineEdit", "", "ro=0;pol=Expanding,Preferred", White,
        "Please put the numder to be scanned (eg. 1,2,3 or 3-6) <img src=\":/Changer.png\"/>");
    row("ItemsForAutoMode", "QLabel", "", "minw=30;shape=StyledPanel;align=r", Yellow,
        "Number of items which will be measured.");

    // Display and after-measurement strip.
    row("SaveAfterBox", "QFrame", Any, frame, Frame);
    row("AlarmLevel", "QLabel", "A.L. 0");
    row("ShowXANES", "QRadioButton", "Show XANES", "checked=0;autoEx=1");
    row("vline00", "QFrame", Any, "shape=VLine;shadow=Sunken");
    row("OtherOptions", "QPushButton", "Other Options", "pol=Preferred,Preferred", "",
        "<p>Advanced options cntrolling the XAFS measurement.</p>"
        "<p>Ordinaly, the options found here do not have to be changed.</p><p><br/></p>");
    row("AfterShowType", "QComboBox", Any,
        "count=2;index=0;item0=Show each scan;item1=Show sum up of scans;maxw=160;pol=Preferred,Preferred",
        Grey, "<p>When 'in one file...' is selected, one spectrum made by summing up all the spectra is saved in one file.</p>");
    row("AfterSave", "QPushButton", "After Save", "pol=Preferred,Preferred", "",
        "Only for spectra measured with 19 ch SSD");

    // Sensor selection.
    row("frame_6", "QFrame", Any, frame + ";pol=Maximum,Maximum", Frame);
    row("SelectI0", "QComboBox", Any, "count=0;pol=Preferred,Preferred", Grey);
    row("I0Range", "QSpinBox", Any, "min=0;max=99;value=0;maxw=40", White,
        "Range of the device selected to measure I0.");
    row("I0RangeSet", "QPushButton", "Set", "maxw=40");
    // The ampersand and the run of blanks are part of the text and are compared exactly. The UseI1
    // row in japanese_data holds the same English string and has to change together with this one.
    row("UseI1", "QRadioButton", "&I                 ", indep + ";pol=Minimum,Preferred");
    row("SelectI1", "QComboBox", Any, "count=0;pol=Preferred,Preferred", Grey);
    row("I1Range", "QSpinBox", Any, "min=0;max=99;value=0;maxw=40", White,
        "Range of the device selected to measure I1.");
    row("I1RangeSet", "QPushButton", "Set", "maxw=40");
    row("UseAux1", "QRadioButton", "Au&x. 1", indep + ";pol=Minimum,Preferred");
    row("ModeA1", "QComboBox", Any, "count=0;maxw=120;pol=Preferred,Preferred", Grey);
    row("SelectAux1", "QComboBox", Any, "count=0;pol=Preferred,Preferred", Grey);
    row("A1Range", "QSpinBox", Any, "min=0;max=99;value=0;maxw=40", White,
        "Range of the device selected to measure A1.");
    row("A1RangeSet", "QPushButton", "Set", "maxw=40");
    row("UseAux2", "QRadioButton", "Aux. &2", indep + ";pol=Minimum,Preferred");
    row("ModeA2", "QComboBox", Any, "count=0;maxw=120;pol=Preferred,Preferred", Grey);
    row("SelectAux2", "QComboBox", Any, "count=0;pol=Preferred,Preferred", Grey);
    row("A2Range", "QSpinBox", Any, "min=0;max=99;value=0;maxw=40", White,
        "Range of the device selected to measure A2.");
    row("A2RangeSet", "QPushButton", "Set", "maxw=40");
    row("UseSFluo0", "QRadioButton", "&19ch SSD", indep + ";pol=Minimum,Preferred;maxw=80");
    row("UseSFluo1", "QRadioButton", "SFluo1", indep);
    row("UseSFluo2", "QRadioButton", "SFluo2", indep);
    row("UseSFluo3", "QRadioButton", "SFluo&3", indep);
    row("UseSFluo4", "QRadioButton", "SFluo&4", indep);
    // Starts on and stands apart from the sensor switches, so the rows that click sensors expect
    // it to stay on unless they click it themselves.
    row("AutoDTCorrectB", "QRadioButton", "Auto &DT Correct", "checked=1;autoEx=0");
    row("UseExtraSensors", "QRadioButton", "Use Extra Sensors", indep);
    row("SetupExtraSensors", "QWidget", Any, "enabled=1");
    row("SelExtraSensor", "QComboBox", Any, "count=0");
    row("AddExtraSensor", "QPushButton", "Add", "maxw=60");
    row("ExtraSensorsList", "QComboBox", Any, "count=0");
    row("DelExtraSensor", "QPushButton", "Remove", "maxw=60");
    row("Hide2DDSetUp", "QCheckBox", "Hide 2DD Set up", "checked=1");
    row("TwoDSetUpFrame", "QWidget", Any, "hidden=0;minw=0");

    // Gas and electron-yield rows.
    row("CalcGasForUseI2", "QRadioButton", "UseI2", "checked=0;autoEx=1");
    row("SetTheBestGas", "QPushButton", "Set The Best", "pol=Maximum,Fixed");
    row("ICGasRecommend", "QWidget", Any, "minw=60");
    row("I0ChSelect", "QComboBox", Any, "count=0", "",
        "Select an ion-chamber for I0.   The recommended gas is displayed in the following field.");
    row("I0Recommend", "QComboBox", Any, "count=0", "", "<p>Recommended gas for I0 chamber.</p>");
    row("I1ChSelect", "QComboBox", Any, "count=0", "",
        "Select an ion-chamber for I1.   The recommended gas is displayed in the following field.");
    row("I1Recommend", "QComboBox", Any, "count=0", "", "<p>Recommended gas for I1 chamber.</p>");
    row("MixedGasSelect", "QWidget", Any);
    row("GasComp00", "QLabel", "I0 N2 100", "shape=NoFrame", Yellow);
    row("GasCB00", "QPushButton", "Change", "pol=Maximum,Fixed;maxw=50");
    row("CEYSetupBox", "QFrame", Any, frame, "");
    row("CEYUseTheControl", "QRadioButton", "Use", "checked=1;autoEx=0");
    row("CEYHV", "QLineEdit", "400", "pol=Preferred,Fixed;align=r;ro=0", White);
    row("CEYHeFlow", "QLineEdit", "300", "pol=Preferred,Fixed;align=r;ro=0", White);
    row("CEYHeWait", "QLineEdit", "15", "pol=Preferred,Fixed;align=r;ro=0", White);
    row("CEYAskOnAction", "QRadioButton", "As&k On Action", "checked=1;autoEx=0");

    // Left area: mode boxes and block table.
    row("frame_37", "QFrame", Any, frame, Frame);
    row("frame_5", "QFrame", Any, "shape=NoFrame;pol=Preferred,Maximum");
    row("label_136", "QLabel", "Meas. Modes", "shape=StyledPanel;shadow=Raised;pol=Maximum,Maximum", Caption);
    // The form gives these two boxes no layout of their own. QWidget::setLayout does not replace a
    // layout that is already there, so a box has to be without one for a layout to be installed
    // into it later.
    row("NMeasModesBox", "QWidget", Any, "pol=Expanding,Preferred;nolayout=1");
    row("QMeasModesBox", "QWidget", Any, "pol=Expanding,Preferred;nolayout=1");
    row("line_3", "QFrame", Any, "shape=HLine;shadow=Sunken");
    // The largest number of blocks is 15, which agrees with the table below: fifteen full rows and
    // a sixteenth that has only a label and a start field.
    row("SelBLKs", "QSpinBox", Any, "min=1;max=15;value=4;align=r;pol=Minimum,Maximum", White);
    row("SelBLKUnit", "QComboBox", Any, "count=0;pol=Preferred,Maximum", Grey);
    row("LStartPoint", "QLabel", "StartP", "maxh=14");
    row("LStepOrEndPoint", "QLabel", "Step", "maxh=14");
    row("LSteps", "QLabel", "Steps", "maxh=14");
    row("LDwellOrMeasureTime", "QLabel", "Dwell [s]", "", Any,
        "<p>Normally the dwell-inputs indicate dwell-times for each measurement step,</p>"
        "<p>but in the Q-XAFS mode, it indicates total measurement time.</p>");
    // Makes the rows for the block table. For n = 3 the names are BLKL03, BLKs03, BLKstep03,
    // BLKpoints03 and BLKdwell03; the two-digit number comes from the %02d format.
    for (int n = 1; n <= 16; ++n) {
        const QString nn = QString::asprintf("%02d", n);
        // newRow copies the tag, so the byte arrays behind the names need to last only for the
        // call. This one is kept in a variable because each of the three branches below uses it.
        const QByteArray l = ("BLKL" + nn).toLatin1();
        // The labels differ in three ranges: 1 to 9 are right-aligned and at most their preferred
        // height, 10 to 15 have no alignment check and may grow in height, and 16 shows no number
        // at all.
        if (n < 10)
            row(l, "QLabel", QString::number(n), "align=r;pol=Preferred,Maximum");
        else if (n < 16)
            row(l, "QLabel", QString::number(n), "pol=Preferred,Preferred");
        else
            row(l, "QLabel", "", "align=r;pol=Preferred,Maximum");
        row(("BLKs" + nn).toLatin1(), "QLineEdit", "", "align=l;pol=Expanding,Maximum;enabled=1", White);
        // Row 16 has no step, points or dwell field, so the loop ends before asking for BLKstep16
        // and its like, which would fail as not found.
        if (n == 16)
            break;
        for (const char *base : {"BLKstep", "BLKpoints", "BLKdwell"})
            row((base + nn).toLatin1(), "QLineEdit", "", "align=r;pol=Expanding,Maximum;enabled=1", White);
    }
    row("BLKLAll", "QLabel", "All: ", "align=r;pol=Preferred,Maximum");
    row("DwellAll", "QLineEdit", "", "align=r;pol=Expanding,Maximum", White, "Set all dwell times at once");

    // Maximum k and equal step in k.
    row("frame_22", "QFrame", Any, "shape=NoFrame");
    row("MaxK", "QLineEdit", "16", "maxw=70;align=r;pol=Preferred,Fixed", White);
    row("label_99", "QLabel", "", "pol=Maximum,Preferred");
    row("CurrentMaxK", "QLabel", "(0)");
    row("EqInKE0keV", "QLineEdit", "0", "maxw=90;align=r;pol=Preferred,Fixed", White);
    row("EqInK", "QCheckBox", "Eq in K", "checked=0", Any,
        "With any  block definition, measurement step is equal in k (wave number) after the given Edge.");
    row("EqInKFrame", "QFrame", Any, "shape=NoFrame");
    row("EqInKStep", "QLineEdit", "0.1", "maxw=70;align=r;ro=0;pol=Preferred,Fixed", White);
    row("EqInKFromEkeV", "QLineEdit", "0", "align=r;ro=0;pol=Preferred,Fixed", White);
    row("EqInKFromK", "QLineEdit", "0", "align=r;ro=0;pol=Preferred,Fixed", White);
    // This field and the next two are read-only and yellow, in contrast to the white fields above,
    // which take input. The ro entry tells the two kinds apart even if the colours change.
    row("EqInKTotalPoints", "QLineEdit", "0", "align=r;ro=1", Yellow);
    row("EqInKCurrentK", "QLineEdit", "0", "align=r;ro=1", Yellow);
    row("EqInKCount", "QLineEdit", "0", "align=r;ro=1", Yellow);

    // Presets, save and load, end point.
    row("frame_26", "QFrame", Any, "shape=NoFrame");
    row("StdXAFS", "QPushButton", "Std. XAFS", "pol=Minimum,Fixed", "",
        "Both EXAFS and XAFNES regions are measured precisely at once.");
    // The figure after the colon is the horizontal stretch. StdEXAFS and StdXANES have 2 and the
    // Save and Load buttons 1, while StdXAFS has no figure and so must have a stretch of 0.
    row("StdEXAFS", "QPushButton", "Std. EXAFS", "pol=Minimum:2,Fixed", "",
        "<p>To measure focusing on the 'EXAFS' region. </p>");
    row("StdXANES", "QPushButton", "Std. XANES", "pol=Minimum:2,Fixed", "",
        "To measure near edge region precisely.");
    row("SaveBLKs", "QPushButton", "Save", "pol=Minimum:1,Fixed;maxw=40", "", "Save the block definitions.");
    row("LoadBLKs", "QPushButton", "Load", "pol=Minimum:1,Fixed;maxw=40", "", "Load the saved block definitions.");
    row("XafsEndPointCB", "QComboBox", Any, "count=0", Grey);

    // Repetition intervals and QXAFS conditions.
    row("NConditionBox", "QFrame", Any, "shape=NoFrame");
    row("NIntervalCycleSec", "QLineEdit", "0", "align=r;pol=Preferred,Fixed", White);
    row("QConditionBox", "QFrame", Any, "shape=NoFrame");
    row("QIntervalCycleFSec", "QLineEdit", "0", "align=r;pol=Preferred,Fixed", White);
    row("QIntervalCycleBSec", "QLineEdit", "0", "align=r;pol=Preferred,Fixed", White);
    // The speed pair starts with Max Speed on. Several rows of pairsAndSwitches list QMaxSpeed as
    // on without clicking it, and they rely on this first state.
    row("QMaxSpeed", "QRadioButton", "Max S&peed", "checked=1;autoEx=1", Any,
        "<p>Allow maximum speed, in the measurement region.</p>"
        "<p>In some case, it takes longer time for the total scan process,</p>"
        "<p>as it spend longer time to reach the top speed.</p>");
    row("QMinTime", "QRadioButton", "Min Time", "checked=0;autoEx=1", Any,
        "<p>Optimize the total time including the time to run up to the top speed.</p>");
    row("DispQSpeedInPPS", "QLabel", "0000", "shape=StyledPanel", Yellow);
    row("DispQSpeedInDPS", "QLabel", "0000", "shape=StyledPanel;align=r", Yellow);
    row("QMeasOnBackward", "QRadioButton", "Measure on &Backward", "checked=0;autoEx=1");
    row("QRefPoint", "QLineEdit", "", "maxw=60;pol=Minimum,Fixed;align=l", White);
    row("QDeltaAtRefPoint", "QLabel", "", "shape=StyledPanel", Yellow);
    row("QLimitedDisplayFrame", "QFrame", Any, "shape=NoFrame", Any,
        "Last X [Lines] will be displayed, and for the lines older than the 'X', lines measured at every Y [periods] will be displayed. ");
    row("QLimitedDisplay", "QRadioButton", "&Limited Display", indep + ";pol=Maximum,Fixed");
    row("QLastLines", "QSpinBox", Any, "min=1;max=100;value=1", White);
    row("QDispLinePeriod", "QLineEdit", "", "pol=Preferred:1,Fixed", White);
    row("line_10", "QFrame", Any, "shape=HLine;shadow=Sunken");
    row("SaveQDataAsStepScan", "QRadioButton", "Save data also as step scan", indep + ";checkable=1", Any,
        "saved with an altanative file name.");
    row("frame_24", "QFrame", Any, "shape=NoFrame");
    row("TuneAtEachStep", "QRadioButton", "&Tune at Each Stp.", indep + ";pol=Minimum,Fixed;minh=20", Any,
        "<p>When Raz64 is working continuous tuning mode, this function conflict with it.</p>");
    // This button and XafsWaitAtEachStep are exclusive with each other, yet both start off. Once
    // one of them has been clicked, no further click can bring that state back, which is what the
    // second pass of ButtonStates::restore is for.
    row("TuneAtEachScan", "QRadioButton", "Tune at Each Scan", "checked=0;autoEx=1");
    row("XafsWaitAtEachStep", "QRadioButton", "Wait at Each Stp.", "checked=0;autoEx=1");
    row("XafsWaitSecAtEachStep", "QLineEdit", "0", "align=r", White);
}

void TestMeasPage::widgets()
{
    QFETCH(QString, cls);
    QFETCH(QString, text);
    QFETCH(QString, state);
    QFETCH(QString, style);
    QFETCH(QString, tip);

    // Works on the shared form, so nothing in this test may change a widget: the rows after it,
    // and those of placement and japanese, read the same one.
    const Form &f = *en_;
    QWidget *w = f.find(QTest::currentDataTag());
    QVERIFY2(w, QTest::currentDataTag());
    // className() names the actual class, so the match is exact. A widget replaced by a subclass
    // of its own name would fail here, even though the casts further down would still work.
    QCOMPARE(QString(w->metaObject()->className()), cls);
    // The search covers the whole window, so this confirms that the widget sits on the Measurement
    // page, at whatever depth.
    QVERIFY(f.ui.MeasTab->isAncestorOf(w));
    // Reading the text as a property serves labels, buttons and line edits alike. Combo boxes,
    // spin boxes and frames have no property called text and use Any in this column.
    if (text != Any)
        QCOMPARE(w->property("text").toString(), text);
    if (style != Any)
        QCOMPARE(w->styleSheet(), style);
    if (tip != Any) {
        const QString t = w->toolTip();
        // Tips stored as a complete HTML document carry a head and style wrapping around the
        // words. For those it is enough that the expected part occurs in them; a plain tip has to
        // match in full.
        if (t.startsWith("<html>"))
            QVERIFY2(t.contains(tip), qPrintable(t));
        else
            QCOMPARE(t, tip);
    }

    // A key may be used only on rows whose class suits its cast: checked, autoEx and checkable on
    // buttons, min, max and value on spin boxes, count, index and item on combo boxes, ro on line
    // edits. The first mismatch ends the row, so later entries are then not checked.
    const auto st = states(state);
    for (auto it = st.cbegin(); it != st.cend(); ++it) {
        const QString &k = it.key();
        const QString &v = it.value();
        if (k == "checked") {
            QCOMPARE(qobject_cast<QAbstractButton *>(w)->isChecked(), v == "1");
        } else if (k == "autoEx") {
            QCOMPARE(qobject_cast<QAbstractButton *>(w)->autoExclusive(), v == "1");
        } else if (k == "checkable") {
            QCOMPARE(qobject_cast<QAbstractButton *>(w)->isCheckable(), v == "1");
        } else if (k == "min") {
            QCOMPARE(qobject_cast<QSpinBox *>(w)->minimum(), v.toInt());
        } else if (k == "max") {
            QCOMPARE(qobject_cast<QSpinBox *>(w)->maximum(), v.toInt());
        } else if (k == "value") {
            QCOMPARE(qobject_cast<QSpinBox *>(w)->value(), v.toInt());
        } else if (k == "count") {
            QCOMPARE(qobject_cast<QComboBox *>(w)->count(), v.toInt());
        } else if (k == "index") {
            QCOMPARE(qobject_cast<QComboBox *>(w)->currentIndex(), v.toInt());
        } else if (k.startsWith("item")) {
            // The digits after the four letters of "item" give the position: "item1" leads to
            // itemText(1).
            QCOMPARE(qobject_cast<QComboBox *>(w)->itemText(k.mid(4).toInt()), v);
        } else if (k == "maxw") {
            QCOMPARE(w->maximumWidth(), v.toInt());
        } else if (k == "maxh") {
            QCOMPARE(w->maximumHeight(), v.toInt());
        } else if (k == "minw") {
            QCOMPARE(w->minimumWidth(), v.toInt());
        } else if (k == "minh") {
            QCOMPARE(w->minimumHeight(), v.toInt());
        } else if (k == "ro") {
            QCOMPARE(qobject_cast<QLineEdit *>(w)->isReadOnly(), v == "1");
        } else if (k == "enabled") {
            // isEnabled() also takes the parents into account, so enabled=1 fails if a frame
            // around the widget is disabled.
            QCOMPARE(w->isEnabled(), v == "1");
        } else if (k == "hidden") {
            QCOMPARE(w->isHidden(), v == "1");
        } else if (k == "nolayout") {
            QVERIFY(!w->layout());
        } else if (k == "whats") {
            QCOMPARE(w->whatsThis(), v);
        } else if (k == "align") {
            // Labels, line edits and spin boxes each have their own alignment() and no common base
            // class that offers it. The last branch assumes a spin box, so the align key is for
            // these three classes only.
            Qt::Alignment a = qobject_cast<QLabel *>(w) ? qobject_cast<QLabel *>(w)->alignment()
                : qobject_cast<QLineEdit *>(w) ? qobject_cast<QLineEdit *>(w)->alignment()
                                               : qobject_cast<QSpinBox *>(w)->alignment();
            const Qt::Alignment want = v == "r" ? Qt::AlignRight : v == "c" ? Qt::AlignHCenter : Qt::AlignLeft;
            // Leaves only the horizontal direction. The mask drops the vertical flags and the
            // second term drops AlignAbsolute, which lies inside that mask. A label set to
            // AlignRight with AlignVCenter is thus reduced to AlignRight and satisfies align=r.
            QCOMPARE(a & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute, want);
        } else if (k == "pol") {
            const QSizePolicy p = w->sizePolicy();
            // Splits "horizontal:stretch,vertical". "Minimum:2,Fixed" gives Minimum with stretch 2
            // across and Fixed down. Without a colon the stretch part is empty and toInt() gives
            // 0, so "Preferred,Fixed" also demands that no horizontal stretch is set.
            const QString h = v.section(',', 0, 0), vv = v.section(',', 1);
            QCOMPARE(p.horizontalPolicy(), policyOf(h.section(':', 0, 0)));
            QCOMPARE(p.horizontalStretch(), h.section(':', 1).toInt());
            QCOMPARE(p.verticalPolicy(), policyOf(vv));
        } else if (k == "shape") {
            // QLabel derives from QFrame, so shape and shadow can be used on label rows as well as
            // on frames. A shape missing from this table would be compared as NoFrame, the zero
            // value.
            static const QHash<QString, QFrame::Shape> s = {
                {"StyledPanel", QFrame::StyledPanel}, {"NoFrame", QFrame::NoFrame},
                {"HLine", QFrame::HLine},             {"VLine", QFrame::VLine},
            };
            QCOMPARE(qobject_cast<QFrame *>(w)->frameShape(), s.value(v));
        } else if (k == "shadow") {
            QCOMPARE(qobject_cast<QFrame *>(w)->frameShadow(),
                     v == "Raised" ? QFrame::Raised : v == "Sunken" ? QFrame::Sunken : QFrame::Plain);
        } else {
            // Without this branch a misspelled key would be passed over and its row would succeed
            // without checking anything.
            QFAIL(qPrintable("unknown state " + k));
        }
    }
}

// Where a widget or nested layout sits in the grid that holds it.
void TestMeasPage::placement_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("rowSpan");
    QTest::addColumn<int>("colSpan");
    // The row name is again the object name, here of a widget or of a nested layout. Spans left
    // out count as 1 by 1.
    auto at = [](const char *name, const char *grid, int r, int c, int rs = 1, int cs = 1) {
        QTest::newRow(name) << QString(grid) << r << c << rs << cs;
    };
    // Taken together, the first five rows describe the page: frame_37 covers rows 0 and 1 of
    // columns 0 to 2, three frames stand next to each other below it in row 2, and the right-hand
    // layout fills column 3 over all three rows.
    at("frame_37", "gridLayout_MeasTab", 0, 0, 2, 3);
    at("gridLayout_MeasRight", "gridLayout_MeasTab", 0, 3, 3, 1);
    at("frame_19", "gridLayout_MeasTab", 2, 0);
    at("frame_20", "gridLayout_MeasTab", 2, 1);
    at("frame_7", "gridLayout_MeasTab", 2, 2);
    at("frame_6", "gridLayout_MeasRight", 0, 0);
    at("frame_15", "gridLayout_MeasRight", 1, 0);
    at("frame_8", "gridLayout_MeasRight", 2, 0);
    at("ChangerBox", "gridLayout_MeasRight", 3, 0);
    at("MeasStarting", "gridLayout_MeasRight", 4, 0);
    at("SaveAfterBox", "gridLayout_MeasRight", 5, 0);
    at("frame_5", "gridLayout_8", 0, 0);
    at("SelBLKLayout", "gridLayout_8", 1, 0);
    at("frame_26", "gridLayout_8", 2, 0);
    at("NConditionBox", "gridLayout_8", 3, 0);
    at("QConditionBox", "gridLayout_8", 4, 0);
    at("frame_24", "gridLayout_8", 6, 0);
    at("line_3", "SelBLKLayout", 0, 1, 1, 4);
    at("SelBLKs", "SelBLKLayout", 1, 3);
    at("SelBLKUnit", "SelBLKLayout", 1, 4);
    at("LStartPoint", "SelBLKLayout", 2, 1);
    at("LDwellOrMeasureTime", "SelBLKLayout", 2, 4);
    // Block n sits in grid row n + 2, under the line, the selectors and the headings. So block 1
    // is in row 3, BLKdwell15 in row 17 and block 16 in row 18. Inserting a row above the table
    // shifts all of these.
    at("BLKL01", "SelBLKLayout", 3, 0);
    at("BLKs01", "SelBLKLayout", 3, 1);
    at("BLKstep01", "SelBLKLayout", 3, 2);
    at("BLKpoints01", "SelBLKLayout", 3, 3);
    at("BLKdwell15", "SelBLKLayout", 17, 4);
    at("BLKL16", "SelBLKLayout", 18, 0);
    at("BLKs16", "SelBLKLayout", 18, 1);
    at("BLKLAll", "SelBLKLayout", 19, 3);
    at("DwellAll", "SelBLKLayout", 19, 4);
    at("frame_22", "SelBLKLayout", 20, 0, 1, 5);
    at("EqInKFrame", "gridLayout_51", 1, 0, 1, 8);
    at("EqInKStep", "gridLayout_63", 0, 1);
    at("EqInKCount", "gridLayout_63", 1, 7);
    at("QMinMaxBox", "gridLayout_52", 1, 0);
    at("frame_23", "gridLayout_52", 2, 0);
    at("QLimitedDisplayFrame", "gridLayout_52", 3, 0);
    at("QLastLines", "gridLayout_55", 0, 3);
    at("line_10", "gridLayout_55", 1, 0, 1, 7);
    at("SaveQDataAsStepScan", "gridLayout_55", 2, 0, 1, 2);
    at("XafsWaitSecAtEachStep", "gridLayout_61", 0, 4);
    at("SelectI0", "", 2, 1, 1, 3);
    at("I0RangeSet", "", 2, 5);
    at("UseI1", "", 3, 0);
    at("A1Range", "", 6, 4);
    at("ModeA2", "", 8, 1);
    at("SelectAux2", "", 8, 2, 1, 2);
    at("CEYSetupBox", "", 11, 0, 1, 6);
    at("CEYUseTheControl", "", 0, 1);
    at("CEYHeWait", "", 0, 11);
    at("CEYAskOnAction", "", 0, 14);
    at("AutoMode", "", 0, 3);
    at("ItemsForAutoMode", "", 0, 5);
    at("AlarmLevel", "", 1, 0);
    at("AfterShowType", "", 1, 8);
    at("AfterSave", "", 1, 11);
    at("SelExtraSensor", "", 0, 1);
    at("DelExtraSensor", "", 0, 4);
}

void TestMeasPage::placement()
{
    QFETCH(QString, grid);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(int, rowSpan);
    QFETCH(int, colSpan);
    int index = -1;
    // The grid is found from the item's name, not from the grid column. The column is only
    // compared afterwards, so a widget moved to another grid shows up as a wrong grid name and not
    // as a missing widget.
    QGridLayout *g = gridHolding(&en_->window, QTest::currentDataTag(), &index);
    QVERIFY2(g, QTest::currentDataTag());
    // A row can leave out the grid name; then only the position inside the grid that was found is
    // checked.
    if (!grid.isEmpty())
        QCOMPARE(g->objectName(), grid);
    int r, c, rs, cs;
    g->getItemPosition(index, &r, &c, &rs, &cs);
    // Comparing the four numbers as lists checks row, column and both spans at once.
    QCOMPARE(QList<int>({r, c, rs, cs}), QList<int>({row, col, rowSpan, colSpan}));
}

// Buttons clicked in turn, and which ones are then on and off.
void TestMeasPage::pairsAndSwitches_data()
{
    // Each row starts from the form's first states, whatever the row before it did. Buttons listed
    // as on or off without being clicked show that a click leaves them alone, or rely on their
    // first state.
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("on");
    QTest::addColumn<QStringList>("off");
    QTest::newRow("background pair")
        << QStringList{"MeasBackBeforeMeas"} << QStringList{"MeasBackBeforeMeas"}
        << QStringList{"UseMeasured", "AutoShutter"};
    QTest::newRow("background pair back")
        << QStringList{"MeasBackBeforeMeas", "UseMeasured"} << QStringList{"UseMeasured"}
        << QStringList{"MeasBackBeforeMeas"};
    // Clicking the button that is already on must not leave the pair with none chosen; Qt ignores
    // such a click in an exclusive set.
    QTest::newRow("checked of a pair stays") << QStringList{"UseMeasured"} << QStringList{"UseMeasured"}
                                             << QStringList{"MeasBackBeforeMeas"};
    QTest::newRow("auto shutter on its own")
        << QStringList{"AutoShutter"} << QStringList{"AutoShutter", "UseMeasured"} << QStringList{"MeasBackBeforeMeas"};
    // Most of these are auto-exclusive, yet have no partner among the widgets next to them. Qt
    // does not treat a single button as a set, so a second click turns it off again. Placing
    // another auto-exclusive radio button beside one of them would make this row fail.
    QTest::newRow("lone buttons toggle off")
        << QStringList{"AutoShutter", "AutoShutter", "AutoModeButton", "AutoModeButton", "ShowXANES", "ShowXANES",
                       "CalcGasForUseI2", "CalcGasForUseI2", "QMeasOnBackward", "QMeasOnBackward",
                       "QXafsMode", "QXafsMode"}
        << QStringList{"UseMeasured", "QMaxSpeed"}
        << QStringList{"AutoShutter", "AutoModeButton", "ShowXANES", "CalcGasForUseI2", "QMeasOnBackward", "QXafsMode"};
    QTest::newRow("lone buttons on")
        << QStringList{"AutoModeButton", "ShowXANES", "CalcGasForUseI2", "QMeasOnBackward", "QXafsMode"}
        << QStringList{"AutoModeButton", "ShowXANES", "CalcGasForUseI2", "QMeasOnBackward", "QXafsMode",
                       "UseMeasured", "QMaxSpeed"}
        << QStringList{};
    const QStringList sensors = {"UseI1", "UseAux1", "UseAux2", "UseSFluo0", "UseSFluo1", "UseSFluo2",
                                 "UseSFluo3", "UseSFluo4", "UseExtraSensors"};
    // AutoDTCorrectB is expected on without a click because it starts on. The nine switches all
    // have to stay on together, which fails as soon as two of them become exclusive.
    QTest::newRow("sensor switches together")
        << sensors << (sensors + QStringList{"AutoDTCorrectB"}) << QStringList{"CalcGasForUseI2"};
    // Each sensor is clicked twice, on and then off. AutoDTCorrectB needs only one click, since it
    // starts on.
    QTest::newRow("sensor switches off")
        << (sensors + sensors + QStringList{"AutoDTCorrectB"}) << QStringList{}
        << (sensors + QStringList{"AutoDTCorrectB"});
    // Both CEY switches start on, so one click turns off the one clicked and must leave the other
    // as it was.
    QTest::newRow("cey switches") << QStringList{"CEYUseTheControl"} << QStringList{"CEYAskOnAction"}
                                  << QStringList{"CEYUseTheControl"};
    QTest::newRow("cey switches both off") << QStringList{"CEYAskOnAction", "CEYUseTheControl"} << QStringList{}
                                           << QStringList{"CEYUseTheControl", "CEYAskOnAction"};
    QTest::newRow("speed pair") << QStringList{"QMinTime"} << QStringList{"QMinTime"} << QStringList{"QMaxSpeed"};
    QTest::newRow("checked speed stays") << QStringList{"QMaxSpeed"} << QStringList{"QMaxSpeed"}
                                         << QStringList{"QMinTime"};
    // The first and third clicks switch the limited display on and off again. The click between
    // them must stay in force, which shows that the two switches do not affect each other.
    QTest::newRow("limited display and step-scan save")
        << QStringList{"QLimitedDisplay", "SaveQDataAsStepScan", "QLimitedDisplay"}
        << QStringList{"SaveQDataAsStepScan", "QMaxSpeed"} << QStringList{"QLimitedDisplay", "QMeasOnBackward"};
    // TuneAtEachStep goes on first, then TuneAtEachScan, then XafsWaitAtEachStep, which clears the
    // second but not the first. Only the last two form a pair; TuneAtEachStep is not
    // auto-exclusive.
    QTest::newRow("wait unchecks tune at scan")
        << QStringList{"TuneAtEachStep", "TuneAtEachScan", "XafsWaitAtEachStep"}
        << QStringList{"TuneAtEachStep", "XafsWaitAtEachStep"} << QStringList{"TuneAtEachScan"};
    QTest::newRow("tune at scan unchecks wait")
        << QStringList{"XafsWaitAtEachStep", "TuneAtEachScan"} << QStringList{"TuneAtEachScan"}
        << QStringList{"XafsWaitAtEachStep", "TuneAtEachStep"};
    QTest::newRow("tune at each step toggles") << QStringList{"TuneAtEachStep", "TuneAtEachStep"} << QStringList{}
                                               << QStringList{"TuneAtEachStep", "TuneAtEachScan"};
}

void TestMeasPage::pairsAndSwitches()
{
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, on);
    QFETCH(QStringList, off);
    Form &f = *clicked_;
    // The states are put back before a row and not after it, because a failing check leaves the
    // function at once and would skip any tidying at the end.
    first_->restore();
    // Confirms that the restore really worked, so that a wrong result below comes from this row's
    // clicks and not from an earlier row.
    QVERIFY(first_->same(&f.window));
    for (const QString &n : clicks) {
        auto *b = qobject_cast<QAbstractButton *>(f.find(n));
        QVERIFY2(b, qPrintable(n));
        // click() follows the rules of a real click, including those for exclusive sets, and does
        // nothing on a disabled button. setChecked would not test the same behaviour.
        b->click();
    }
    for (const QString &n : on)
        QVERIFY2(qobject_cast<QAbstractButton *>(f.find(n))->isChecked(), qPrintable(n + " is off"));
    for (const QString &n : off)
        QVERIFY2(!qobject_cast<QAbstractButton *>(f.find(n))->isChecked(), qPrintable(n + " is on"));
}

// A taller window leaves the right-hand frames packed at the top of their column.
void TestMeasPage::columnStaysPacked()
{
    // Uses a form of its own, since resizing and showing would change a shared one for the other
    // tests.
    Form f;
    f.window.resize(1175, 1698);
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    // The page has to be the current tab, because widgets on a tab that is not showing need not
    // have been laid out yet.
    f.ui.MainTab->setCurrentWidget(f.ui.MeasTabScroll);
    // Listed from top to bottom, in rows 0 to 5 of gridLayout_MeasRight as placement_data gives
    // them. gaps() subtracts neighbours, so the order counts.
    const QList<QWidget *> column = {f.ui.frame_6, f.ui.frame_15, f.ui.frame_8, f.ui.ChangerBox,
                                     f.ui.MeasStarting, f.ui.SaveAfterBox};
    auto gaps = [&] {
        QList<int> g;
        // bottom() is the last pixel row inside a widget, y + height - 1, hence the further 1 to
        // subtract. A frame at y = 3 with height 100 has its bottom at 102; a next frame at 104
        // gives 104 - 102 - 1 = 1.
        for (int i = 1; i < column.size(); ++i)
            g << column[i]->y() - column[i - 1]->geometry().bottom() - 1;
        return g;
    };
    // One pixel between neighbours, so five values of 1 for the six frames.
    const QList<int> packed(column.size() - 1, 1);
    QCOMPARE(gaps(), packed);
    QCOMPARE(f.ui.frame_6->y(), 3);
    QVERIFY(f.ui.ChangerBox->height() <= 32);
    // A frame taller than its size hint would have taken a share of the spare height, which should
    // lie below the column. The width check on frame_7 does the same for the sideways direction.
    QVERIFY(f.ui.frame_6->height() <= f.ui.frame_6->sizeHint().height());
    QVERIFY(f.ui.frame_7->width() <= f.ui.frame_7->sizeHint().width());

    // The page itself gets taller: the column's spacer takes the height.
    f.ui.MeasTab->layout()->setGeometry(QRect(0, 0, f.ui.MeasTab->width(), f.ui.MeasTab->height() + 400));
    // Setting the layout's geometry places the items at once, without resizing MeasTab itself, so
    // the positions can be read straight away. The 400 extra pixels must not show up in the gaps
    // or push the first frame down.
    QCOMPARE(gaps(), packed);
    QCOMPARE(f.ui.frame_6->y(), 3);
}

// Tab from SelectTA visits the chain's widgets in the chain's order.
void TestMeasPage::focusChain()
{
    QStringList chain;
    for (const char *n : FocusChain)
        chain << n;
    // Guards the table itself. Two neighbouring string literals with a lost comma between them are
    // joined by the compiler into one name, and further down an unknown name is simply skipped.
    // The count would then be one short. Adding or removing an entry means changing this figure
    // too.
    QCOMPARE(chain.size(), 218);

    Form f;
    // Every widget of this page in the chain exists.
    const int first = chain.indexOf("SelBLKs"), last = chain.indexOf("AfterSave");
    for (int i = first; i <= last; ++i) {
        QWidget *w = f.find(chain[i]);
        QVERIFY2(w, qPrintable(chain[i]));
        QVERIFY2(f.ui.MeasTab->isAncestorOf(w), qPrintable(chain[i]));
    }

    // Numbers the widgets in focus order, with SelectTA as 0. The focus chain is a ring, so the
    // walk ends when it reaches a widget that already has a number.
    QHash<QWidget *, int> pos;
    QWidget *w = f.ui.SelectTA;
    for (int n = 0; !pos.contains(w); w = w->nextInFocusChain())
        pos.insert(w, n++);

    QString prev;
    int prevPos = -1;
    for (const QString &name : chain) {
        QWidget *cw = f.find(name);
        // Names for which the form has no widget are passed over. Those of the Measurement page
        // cannot slip through this way, since the loop above has already demanded each of them.
        if (!cw)
            continue;
        QVERIFY2(pos.contains(cw), qPrintable(name + " is outside the focus chain"));
        // Positions only have to rise, not to be consecutive: other widgets, such as labels and
        // frames, also take part in Qt's chain and may lie between two entries.
        QVERIFY2(pos[cw] > prevPos, qPrintable(name + " comes before " + prev));
        prev = name;
        prevPos = pos[cw];
    }

    // A few hops of Tab itself, across the page.
    f.window.show();
    f.window.activateWindow();
    // Some platforms never give a test window the focus. Only the key presses are skipped then;
    // the order checks above have already been made.
    if (!QTest::qWaitForWindowActive(&f.window))
        QSKIP("the window cannot take the keyboard focus here");
    // Each pair consists of direct neighbours in FocusChain, mostly where the focus passes from
    // one frame to another. When the chain changes at one of these places, the pair has to change
    // with it.
    const QList<QPair<QWidget *, QWidget *>> hops = {
        {f.ui.SelBLKUnit, f.ui.BLKs01},          {f.ui.BLKdwell15, f.ui.BLKs16},
        {f.ui.BLKs16, f.ui.QMaxSpeed},           {f.ui.SaveQDataAsStepScan, f.ui.SelectI0},
        {f.ui.A2Range, f.ui.MeasBackTime},       {f.ui.EditCMT, f.ui.AutoModeButton},
        {f.ui.AutoMode, f.ui.QXafsMode},         {f.ui.MeasPause, f.ui.OtherOptions},
    };
    for (const auto &h : hops) {
        h.first->setFocus(Qt::TabFocusReason);
        // Focus may arrive only after events have been processed, so the check is repeated for a
        // while before it counts as failed.
        QTRY_VERIFY(h.first->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Focus may also rest on a widget inside the target, so that counts as having arrived.
        QVERIFY2(h.second->hasFocus() || h.second->isAncestorOf(QApplication::focusWidget()),
                 qPrintable(h.first->objectName() + " -> " + QApplication::focusWidget()->objectName()));
    }
}

void TestMeasPage::japanese_data()
{
    QTest::addColumn<QString>("prop");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("japanese");
    // As in the other tables, the row name is the object name. The prop column names the Qt
    // property to read, which here is text or toolTip.
    auto row = [](const char *name, const char *prop, const QString &en, const QString &ja) {
        QTest::newRow(name) << QString(prop) << en << ja;
    };
    row("MeasStart", "text", "Start", "開始");
    row("MeasPause", "text", "Pause", "一時停止");
    row("QXafsMode", "text", "&Q-XAFS mode", "&Q-XAFS モード");
    row("UseMeasured", "text", "&Use Measured", "計測済の値を使用");
    row("AfterSave", "text", "After Save", "事後セーブ");
    row("OtherOptions", "text", "Other Options", "詳細設定");
    row("AlarmLevel", "text", "A.L. 0", "警報レベル : 0");
    row("KETime", "text", "KET:", "新予想: ");
    row("UseI1", "text", "&I                 ", "I1");
    row("UseAux1", "text", "Au&x. 1", "その他 1");
    row("AutoDTCorrectB", "text", "Auto &DT Correct", "自動数え落し補正");
    row("Hide2DDSetUp", "text", "Hide 2DD Set up", "2次元検出器の設定を隠す");
    row("I0Range", "toolTip", "Range of the device selected to measure I0.", "I0 を測定する検出器のレンジ");
    row("CalcGasForUseI2", "text", "UseI2", "I2を使用");
    row("SetTheBestGas", "text", "Set The Best", "最適ガス");
    row("CEYAskOnAction", "text", "As&k On Action", "確認有");
    // Equal strings in both columns are intended: they pin down texts that must read the same in
    // either language, as the rows for numbers and default values near the end also do.
    row("GasComp00", "text", "I0 N2 100", "I0 N2 100");
    row("label_136", "text", "Meas. Modes", "測定モード");
    row("LStartPoint", "text", "StartP", "始点");
    row("LStepOrEndPoint", "text", "Step", "間隔");
    row("LSteps", "text", "Steps", "刻数");
    row("LDwellOrMeasureTime", "text", "Dwell [s]", "計測時間[秒]");
    row("BLKLAll", "text", "All: ", "時間一括 : ");
    row("StdXAFS", "text", "Std. XAFS", "標準XAFS");
    row("EqInK", "text", "Eq in K", "k空間で等間隔");
    row("QMaxSpeed", "text", "Max S&peed", "最大速度");
    row("TuneAtEachStep", "text", "&Tune at Each Stp.", "毎ステップチューニング");
    row("CurrentMaxK", "text", "(0)", "(0)");
    row("BLKL01", "text", "1", "1");
    row("BLKL15", "text", "15", "15");
    row("BLKL16", "text", "", "");
    row("CEYHV", "text", "400", "400");
}

void TestMeasPage::japanese()
{
    QFETCH(QString, prop);
    QFETCH(QString, english);
    QFETCH(QString, japanese);
    // QObject::property takes a plain C string, so the bytes are kept in a variable for both
    // lookups.
    const QByteArray p = prop.toLatin1();
    const Form &en = *en_, &ja = *ja_;
    QCOMPARE(en.find(QTest::currentDataTag())->property(p).toString(), english);
    // The tab title belongs to the page but is not a widget of its own, so it is checked here
    // beside each row. The English form was built before the Japanese one, and this also shows
    // that its texts were not changed by that.
    QCOMPARE(en.ui.MainTab->tabText(en.ui.MainTab->indexOf(en.ui.MeasTabScroll)), QString("Measurement"));
    QCOMPARE(ja.find(QTest::currentDataTag())->property(p).toString(), japanese);
    QCOMPARE(ja.ui.MainTab->tabText(ja.ui.MainTab->indexOf(ja.ui.MeasTabScroll)), QString("XAFS測定"));
}

// Captures of the page in both languages for a look by eye.
// The main window shrinks to its smallest size at every initialisation:
// no frame of the page may then get less height than its rows need.
void TestMeasPage::smallestWindowKeepsRows()
{
    Form f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    f.ui.MainTab->setCurrentWidget(f.ui.MeasTabScroll);
    // Qt does not go below the window's minimum size, so asking for 1 by 1 gives the smallest size
    // the window accepts.
    f.window.resize(1, 1);
    // Gives the event loop time to carry out the resize and the layout changes it causes before
    // anything is measured.
    QTest::qWait(50);
    for (QWidget *w : f.ui.MeasTab->findChildren<QWidget *>()) {
        // Hidden widgets may hold outdated sizes, and a widget without a layout has no rows whose
        // needs could be worked out.
        if (!w->isVisible() || !w->layout())
            continue;
        // The least size at which the layout can still give each of its items its own minimum. A
        // frame smaller than this would squeeze or cut off its contents.
        const QSize need = w->layout()->minimumSize();
        QVERIFY2(w->height() >= need.height() && w->width() >= need.width(),
                 qPrintable(QString("%1 %2x%3 needs %4x%5")
                                .arg(w->objectName())
                                .arg(w->width())
                                .arg(w->height())
                                .arg(need.width())
                                .arg(need.height())));
    }
}

void TestMeasPage::shots()
{
    const QString dir = qEnvironmentVariable("VELMAR_FORM_SHOTS");
    // Captures are made only on request, through the environment variable; an ordinary test run
    // reports this test as skipped.
    if (dir.isEmpty())
        QSKIP("VELMAR_FORM_SHOTS names no folder");
    QDir().mkpath(dir);
    for (const bool ja : {false, true}) {
        Form f(ja);
        // The same size as in columnStaysPacked, and the same for both languages, so that the two
        // pictures can be laid side by side.
        f.window.resize(1175, 1698);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        f.ui.MainTab->setCurrentWidget(f.ui.MeasTabScroll);
        QTest::qWait(200);
        // The file ending selects the PNG format. save() returns false when the file cannot be
        // written, and the test then fails instead of ending without a picture.
        QVERIFY(f.window.grab().save(dir + (ja ? "/MeasTab-ja.png" : "/MeasTab-en.png")));
    }
}

// Supplies main() together with the application object that widgets need. The moc file has to be
// included after it because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(TestMeasPage)
#include "tst_measpage.moc"
