// The settings page's form: every widget in its place with its look and
// initial state, in English and in Japanese.
#include "settings/Conditions.h"
#include "units/ASensor.h"
#include "xafs/CheckRangeOutSensors.h"

#include <QScrollArea>
#include <QTranslator>
#include <QtTest>

namespace {
// The styles are compared as exact strings with what styleSheet() returns, so blanks, the closing
// semicolon and the colour notation all count.
const QString ValueStyle = "background-color: rgb(255, 255, 255);";
const QString PathStyle = "background-color: rgb(250, 255, 240);";
// Written in hex and without a closing semicolon, as the form has it; the equal colour in rgb
// notation would fail the comparison.
const QString SectionStyle = "background-color: #eeffee";
const QString HeadStyle = "background-color: rgb(255, 232, 225);";

// The bare form on a plain frame, without the Conditions class around it, so tests see what
// setupUi alone produces. The widgets are children of page; ui merely points to them, so it is of
// use just as long as page lives.
struct Form
{
    QFrame page;
    Ui::Conditions ui;
    Form() { ui.setupUi(&page); }
};

// The nearest frame that holds the widget: a section or nested frame, or
// the page.
QString holderOf(QWidget *w, QWidget *page)
{
    // The class name is compared exactly because QLabel and QTextEdit derive from QFrame, and a
    // cast would accept them too. The search starts at the parent, so a frame is never its own
    // holder: frame_34 gives frame_32. The page ends the walk whatever its class.
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (p == page || qstrcmp(p->metaObject()->className(), "QFrame") == 0)
            return p->objectName();
    return QString();
}

// The widget's state as the table writes it.
QString initialOf(QWidget *w)
{
    if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        // Check boxes and radio buttons carry a state worth noting; a push button gives its text
        // alone, as Set for CalibDXMPMC against on:No for DTh1TuneNo.
        if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w))
            return QString(b->isChecked() ? "on:" : "off:") + b->text();
        return b->text();
    }
    if (auto *l = qobject_cast<QLineEdit *>(w))
        return l->text();
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    if (auto *c = qobject_cast<QComboBox *>(w)) {
        QStringList items;
        for (int i = 0; i < c->count(); i++)
            items << c->itemText(i);
        // An empty box has index -1 and writes nothing, while three items with the second selected
        // become Type 1|Type 2|Type 3#1.
        return items.join('|') + (c->currentIndex() >= 0 ? QString("#%1").arg(c->currentIndex()) : QString());
    }
    return QString();
}
} // namespace

// Checks the form in two ways. The first slots work on one shared Form: a table compares the
// initial look and place of its widgets, and later slots click on it or measure it. Slots run in
// the order they are declared, so the clicking ones hand the form back in the state they found it.
// The last three build forms or full pages of their own, since they need another language or the
// wiring of Conditions.
class TestConditionsForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void widgets_data();
    void widgets();
    void independentRadioButtons_data();
    void independentRadioButtons();
    void breakRow();
    void focusChainAndDifferentials();
    void emptyRowsTakeNoRoom();
    void japanese();
    void pageWiring();
    void shots();

private:
    // Shared by the slots before japanese and filled by initTestCase, which Qt Test runs ahead of
    // the others. A test that alters it has to put it back.
    Form *form = nullptr;
};

void TestConditionsForm::initTestCase()
{
    form = new Form;
    // A given size and a shown window make the layouts work out real geometry, which
    // emptyRowsTakeNoRoom relies on.
    form->page.resize(784, 2397);
    form->page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form->page));
}

// Lists the form's widgets with what setupUi must give them. The row's name is the object name and
// at the same time the key by which the body finds the widget, so a renamed widget needs a renamed
// row. Nesting shows in the holder and layout columns; the order of rows is free, and frame_34
// even stands after its children.
void TestConditionsForm::widgets_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("holder");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QList<int>>("cell");
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("tip");
    // cell: row, column, row span, column span; a column of -1 is the
    // place in a vertical or horizontal row.
    auto add = [](const char *name, const char *cls, const char *holder, const char *layout, int r,
                  int c, int rs, int cs, const char *initial, const QString &style, bool tip) {
        QTest::newRow(name) << cls << holder << layout << QList<int>{r, c, rs, cs}
                            << QString::fromUtf8(initial) << style << tip;
    };
    // HeadStyle marks the headings, which stand at 0, 4, 23, 26, 28, 34 and 37 in
    // verticalLayout_3. A section inserted between them moves the position of all that follow, so
    // their rows here change with it.
    add("label_24", "QLabel", "Conditions", "verticalLayout_3", 0, -1, 1, 1, "Conditions Over Velmar", HeadStyle, false);
    // The last argument says whether there is a tool tip; its wording is not compared.
    add("frame_6", "QFrame", "Conditions", "verticalLayout_3", 1, -1, 1, 1, "", SectionStyle, true);
    add("CalibDXMPMC", "QPushButton", "frame_6", "gridLayout_5", 0, 0, 1, 1, "Set", "", false);
    add("label", "QLabel", "frame_6", "gridLayout_5", 0, 1, 1, 1, "Calibrate DXM controlling PMC", "", false);
    add("frame_13", "QFrame", "Conditions", "verticalLayout_3", 2, -1, 1, 1, "", SectionStyle, false);
    add("label_129", "QLabel", "frame_13", "gridLayout_56", 0, 0, 1, 1, "Data Root", "", false);
    // Empty in the bare form; the page class fills it when setupDataRoot runs.
    add("DataRoot", "QLineEdit", "frame_13", "gridLayout_56", 0, 1, 1, 1, "", PathStyle, false);
    add("SelDataRoot", "QPushButton", "frame_13", "gridLayout_56", 0, 2, 1, 1, "Select", "", false);
    add("label_46", "QLabel", "frame_13", "gridLayout_56", 1, 0, 1, 1, "Chk File Root: ", "", false);
    add("ChkFileRoot", "QLineEdit", "frame_13", "gridLayout_56", 1, 1, 1, 1, "", PathStyle, false);
    add("frame_24", "QFrame", "Conditions", "verticalLayout_3", 3, -1, 1, 1, "", SectionStyle, false);
    add("label_47", "QLabel", "frame_24", "gridLayout_24", 0, 0, 1, 1, "Position of Dialogs:  X", "", false);
    add("DialogPosX", "QLineEdit", "frame_24", "gridLayout_24", 0, 1, 1, 1, "800", ValueStyle, false);
    add("label_48", "QLabel", "frame_24", "gridLayout_24", 0, 2, 1, 1, "   Y", "", false);
    add("DialogPosY", "QLineEdit", "frame_24", "gridLayout_24", 0, 3, 1, 1, "500", ValueStyle, false);
    add("label_49", "QLabel", "frame_24", "gridLayout_24", 0, 4, 1, 1, "    Show Pilot Dialog", "", false);
    add("ShowPilotDialog", "QPushButton", "frame_24", "gridLayout_24", 0, 5, 1, 1, "Sow", "", false);
    add("label_25", "QLabel", "Conditions", "verticalLayout_3", 4, -1, 1, 1, "Conditions for XAFS Measurement", HeadStyle, false);
    add("frame_7", "QFrame", "Conditions", "verticalLayout_3", 5, -1, 1, 1, "", SectionStyle, false);
    add("label_2", "QLabel", "frame_7", "gridLayout_7", 0, 0, 1, 1, "Measurement will conduct at even interval : ", "", false);
    // The ampersand before a letter is Qt's mnemonic mark. text() returns it as it stands, so it
    // belongs in the expected caption.
    add("SelStepInSelectedUnit", "QRadioButton", "frame_7", "gridLayout_7", 0, 1, 1, 1, "on:&in selected unit for display", "", false);
    add("SelStepInDegree", "QRadioButton", "frame_7", "gridLayout_7", 0, 2, 1, 1, "off:in &degree", "", false);
    add("frame", "QFrame", "Conditions", "verticalLayout_3", 6, -1, 1, 1, "", SectionStyle, false);
    add("SelEncAsTh", "QRadioButton", "frame", "gridLayout", 0, 0, 1, 1, "on:E&ncorder is always used for Recorded Th", "", true);
    add("SelSelAsTh", "QRadioButton", "frame", "gridLayout", 0, 1, 1, 1, "off:Encorder or 'calc from PM' is used as selected", "", true);
    add("frame_21", "QFrame", "Conditions", "verticalLayout_3", 7, -1, 1, 1, "", SectionStyle, false);
    // A radio button alone in its frame that a second click must turn off again;
    // independentRadioButtons checks that.
    add("OldStyleQXAFSData", "QRadioButton", "frame_21", "gridLayout_20", 0, 0, 1, 1, "off:Old Style Data Record for Q-XAFS measurement (The recorded angle is shifted by 1/2 step of measurement)", "", false);
    add("frame_8", "QFrame", "Conditions", "verticalLayout_3", 8, -1, 1, 1, "", SectionStyle, false);
    add("label_59", "QLabel", "frame_8", "gridLayout_8", 0, 0, 1, 1, "Dth1 tuning table", "", false);
    // These three exclude one another, and the form starts on No; the check box beside them is
    // separate.
    add("DTh1TuneOnAnyTime", "QRadioButton", "frame_8", "gridLayout_8", 0, 1, 1, 1, "off:Any Time", "", false);
    add("DTh1TuneOnXAFSMeas", "QRadioButton", "frame_8", "gridLayout_8", 0, 2, 1, 1, "off:On XAFS Meas", "", false);
    add("DTh1TuneNo", "QRadioButton", "frame_8", "gridLayout_8", 0, 3, 1, 1, "on:No", "", false);
    add("DTh1TuneOnPassive", "QCheckBox", "frame_8", "gridLayout_8", 0, 4, 1, 1, "off:Tune On Passive Eng Change", "", false);
    add("ShowDTh1TTable", "QPushButton", "frame_8", "gridLayout_8", 0, 5, 1, 1, "Show Dth1 Tuning Table", "", true);
    add("SaveDTh1TTable", "QPushButton", "frame_8", "gridLayout_8", 0, 6, 1, 1, "Save Dth1 Tuning Table", "", true);
    add("LoadDTh1TTable", "QPushButton", "frame_8", "gridLayout_8", 0, 7, 1, 1, "Load Dth1 Tuning Table", "", false);
    add("frame_23", "QFrame", "Conditions", "verticalLayout_3", 9, -1, 1, 1, "", SectionStyle, false);
    add("MoveWithMainThB", "QCheckBox", "frame_23", "gridLayout_23", 0, 0, 1, 1, "off:Move With Main Th", "", false);
    add("EditMWMTTableB", "QPushButton", "frame_23", "gridLayout_23", 0, 1, 1, 1, "Edit Table", "", false);
    add("frame_11", "QFrame", "Conditions", "verticalLayout_3", 10, -1, 1, 1, "", SectionStyle, true);
    // Frames nest three deep here: frame_11 holds frame_32, which holds frame_34. The holder
    // column names the innermost one, so I0ThresholdInput belongs to frame_34 and not to the
    // section.
    add("CheckI0BeforeMove", "QRadioButton", "frame_32", "gridLayout_32", 0, 0, 1, 1, "on:&Check I0 intensity before move to the next step (Step XAFS) ", "", false);
    add("label_9", "QLabel", "frame_34", "gridLayout_34", 0, 0, 1, 1, "The Threshold I0 intensity if go on or not. : ", "", false);
    add("I0ThresholdInput", "QLineEdit", "frame_34", "gridLayout_34", 0, 1, 1, 1, "1000", ValueStyle, false);
    add("label_10", "QLabel", "frame_34", "gridLayout_34", 0, 2, 1, 1, "cps", "", false);
    add("frame_34", "QFrame", "frame_32", "gridLayout_32", 1, 0, 1, 1, "", "", false);
    add("frame_32", "QFrame", "frame_11", "gridLayout_11", 0, 0, 1, 1, "", "", true);
    add("CheckI0BeforeMeas", "QRadioButton", "frame_31", "gridLayout_31", 0, 0, 1, 1, "on:Check I0 intensity before a XAFS measurement", "", true);
    add("CheckI0LockXAFSMeasOnI0False", "QCheckBox", "frame_33", "gridLayout_33", 0, 0, 1, 1, "off:Lock XAFS Meas. on False", "", false);
    add("label_55", "QLabel", "frame_33", "gridLayout_33", 0, 1, 1, 1, "Threshold %", "", false);
    add("CheckI0BeforeMeasTh", "QLineEdit", "frame_33", "gridLayout_33", 0, 2, 1, 1, "80", ValueStyle, false);
    add("label_54", "QLabel", "frame_33", "gridLayout_33", 0, 3, 1, 1, "Std. Value", "", false);
    // The field holds a number for the page to use, so a translation must leave its text alone;
    // japanese checks that.
    add("CheckI0BeforeMeasStd", "QLineEdit", "frame_33", "gridLayout_33", 0, 4, 1, 1, "1000000", ValueStyle, false);
    add("SetCheckI0Std", "QPushButton", "frame_33", "gridLayout_33", 0, 5, 1, 1, "Set Std.", "", false);
    // Empty because the form knows no sensors; setupI0CheckSensors adds their names later.
    add("ASensorNames", "QComboBox", "frame_33", "gridLayout_33", 0, 6, 1, 1, "", "", false);
    add("frame_33", "QFrame", "frame_31", "gridLayout_31", 1, 0, 1, 1, "", "", false);
    add("frame_31", "QFrame", "frame_11", "gridLayout_11", 1, 0, 1, 1, "", "", false);
    add("EnableRangeOutCheck", "QCheckBox", "frame_36", "gridLayout_36", 0, 0, 1, 1, "off:Enable Range Out Check", "", false);
    add("frame_37", "QFrame", "frame_36", "gridLayout_36", 1, 0, 1, 2, "", "", false);
    add("frame_36", "QFrame", "frame_11", "gridLayout_11", 2, 0, 1, 1, "", "", true);
    add("frame_5", "QFrame", "Conditions", "verticalLayout_3", 11, -1, 1, 1, "", SectionStyle, false);
    add("label_45", "QLabel", "frame_5", "gridLayout_6", 0, 0, 1, 1, "Info File: ", "", false);
    add("NewFormatInfoB", "QRadioButton", "frame_5", "gridLayout_6", 0, 1, 1, 1, "on:New Format Info File", "", false);
    add("OldFormatInfoB", "QRadioButton", "frame_5", "gridLayout_6", 0, 2, 1, 1, "off:Old Format Info File", "", false);
    add("NoInfoB", "QRadioButton", "frame_5", "gridLayout_6", 0, 3, 1, 1, "off:No. Info File", "", false);
    add("frame_2", "QFrame", "Conditions", "verticalLayout_3", 12, -1, 1, 1, "", SectionStyle, false);
    add("SelAddInfos", "QRadioButton", "frame_2", "gridLayout_2", 0, 0, 1, 1, "off:&Record Addicional Informations in \".dat\" XAFS file", "", true);
    add("frame_17", "QFrame", "Conditions", "verticalLayout_3", 13, -1, 1, 1, "", SectionStyle, false);
    add("label_21", "QLabel", "frame_17", "gridLayout_16", 0, 0, 1, 1, "Count up file No. from ", "", false);
    add("InitFileNo", "QLineEdit", "frame_17", "gridLayout_16", 0, 1, 1, 1, "", ValueStyle, false);
    add("label_22", "QLabel", "frame_17", "gridLayout_16", 0, 2, 1, 1, "for  the XAFS meas.", "", false);
    add("frame_4", "QFrame", "Conditions", "verticalLayout_3", 14, -1, 1, 1, "", SectionStyle, false);
    add("label_32", "QLabel", "frame_4", "gridLayout_17", 0, 0, 1, 1, "Time Stump Pattern in Meas. File Name", "", false);
    add("ExtTimePuttern", "QLineEdit", "frame_4", "gridLayout_17", 0, 1, 1, 1, "yyMMdd-hhmmss_zzz", ValueStyle, false);
    add("ShowDefaultExtTimePattern", "QLabel", "frame_4", "gridLayout_17", 1, 0, 1, 2, "Default pattern \"yyMMdd-hhmmss_zzz\"", "", false);
    add("label_34", "QLabel", "frame_4", "gridLayout_17", 2, 0, 1, 3, "Year : yy, Month MM, Day : dd, Hour : hh, Minutes : mm, Seconds : ss, The rest : zzz", "", false);
    add("frame_15", "QFrame", "Conditions", "verticalLayout_3", 15, -1, 1, 1, "", SectionStyle, false);
    // This grid starts at row 1 and later leaves out row 3. The gaps are part of the form, and
    // emptyRowsTakeNoRoom checks that they take no height.
    add("label_15", "QLabel", "frame_15", "gridLayout_14", 1, 0, 1, 4, "When the mixed-gas system is available for Ion chambers", "", false);
    add("MixedGasRecommendTheBest", "QRadioButton", "frame_15", "gridLayout_14", 2, 0, 1, 1, "off:Recommend the best selection of &gases for selected Edge", "", false);
    add("MixedGasShowTransAsIs", "QRadioButton", "frame_15", "gridLayout_14", 4, 0, 1, 1, "on:Show &transmissions with given ratios of gases", "", false);
    add("label_16", "QLabel", "frame_15", "gridLayout_14", 5, 0, 1, 2, "    Alert when the differ of the calc. trans. is larger than ", "", false);
    add("MixedGasAlertLevel", "QLineEdit", "frame_15", "gridLayout_14", 5, 2, 1, 2, "", ValueStyle, false);
    add("label_17", "QLabel", "frame_15", "gridLayout_14", 5, 4, 1, 1, "%", "", false);
    add("label_29", "QLabel", "frame_15", "gridLayout_14", 6, 0, 1, 2, "When Use I2 chamber the Transmission of the I1 chamber should be : ", "", false);
    // The aim and its lower and upper bound sit one below the other in column 2, starting at 50,
    // 40 and 60.
    add("I1TransmissionToUseI2", "QLineEdit", "frame_15", "gridLayout_14", 6, 2, 1, 1, "50", ValueStyle, false);
    add("I1TransmissionToUseI2Min", "QLineEdit", "frame_15", "gridLayout_14", 7, 2, 1, 1, "40", ValueStyle, false);
    add("I1TransmissionToUseI2Max", "QLineEdit", "frame_15", "gridLayout_14", 8, 2, 1, 1, "60", ValueStyle, false);
    add("frame_10", "QFrame", "Conditions", "verticalLayout_3", 16, -1, 1, 1, "", SectionStyle, false);
    add("label_3", "QLabel", "frame_10", "gridLayout_10", 0, 0, 1, 1, "Tune at Each Step", "", false);
    // PM against piezo and absolute against relative are two separate choices in one frame, so
    // both pairs have a button on: here by PM and relative.
    add("TuneESbyPM", "QRadioButton", "frame_10", "gridLayout_10", 1, 0, 1, 1, "on:by &PM", "", false);
    add("TuneESbyPZ", "QRadioButton", "frame_10", "gridLayout_10", 1, 1, 1, 1, "off:&by Piezo", "", false);
    add("TuneESAbs", "QRadioButton", "frame_10", "gridLayout_10", 2, 0, 1, 1, "off:in an Absolute range", "", false);
    add("TuneESRel", "QRadioButton", "frame_10", "gridLayout_10", 2, 1, 1, 1, "on:in &an Relative range", "", false);
    add("label_6", "QLabel", "frame_10", "gridLayout_10", 3, 0, 1, 1, "Range Start / Width [V]", "", false);
    add("TuneESStart", "QLineEdit", "frame_10", "gridLayout_10", 3, 1, 1, 1, "2.0", ValueStyle, false);
    add("label_7", "QLabel", "frame_10", "gridLayout_10", 3, 2, 1, 1, "Range End / No Use [V]", "", false);
    add("TuneESEnd", "QLineEdit", "frame_10", "gridLayout_10", 3, 3, 1, 1, "6.0", ValueStyle, false);
    add("label_8", "QLabel", "frame_10", "gridLayout_10", 3, 4, 1, 1, "Steps / Steps", "", false);
    add("TuneESSteps", "QLineEdit", "frame_10", "gridLayout_10", 3, 5, 1, 1, "50", ValueStyle, false);
    // A separator line is itself a plain QFrame, so the class column cannot tell it from a
    // section. Rows 4, 5 and 7 of this grid stay free around it.
    add("line", "QFrame", "frame_10", "gridLayout_10", 6, 0, 1, 6, "", "", false);
    add("QuickScanToGoMax", "QRadioButton", "frame_10", "gridLayout_10", 8, 3, 1, 1, "off:&Quick Scan", "", false);
    add("label_11", "QLabel", "frame_10", "gridLayout_10", 8, 4, 1, 1, "Time [s]", "", false);
    add("QuickScanTimeToGoMax", "QLineEdit", "frame_10", "gridLayout_10", 8, 5, 1, 1, "0.2", ValueStyle, false);
    add("line_2", "QFrame", "frame_10", "gridLayout_10", 9, 0, 1, 6, "", "", false);
    // gridLayout_13 lies inside frame_10 without a frame of its own, so the holder stays frame_10
    // while cells count from 0 again.
    add("label_12", "QLabel", "frame_10", "gridLayout_13", 0, 0, 1, 4, "Fitting Conditions to find a peak for Scan", "", false);
    add("label_23", "QLabel", "frame_10", "gridLayout_13", 1, 0, 1, 1, "Max Loop", "color: rgb(160, 160, 160);", true);
    add("SPSFMaxLoop", "QLineEdit", "frame_10", "gridLayout_13", 1, 1, 1, 1, "1000", "background-color: rgb(230, 230, 230);", true);
    add("label_60", "QLabel", "frame_10", "gridLayout_13", 1, 2, 1, 1, "Damp. Fact.", "color: rgb(160, 160, 160);", true);
    add("SPSFDampFact", "QLineEdit", "frame_10", "gridLayout_13", 1, 3, 1, 1, "0.5", "background-color: rgb(230, 230, 230);", true);
    add("label_61", "QLabel", "frame_10", "gridLayout_13", 1, 4, 1, 1, "RF", "color: rgb(160, 160, 160);", true);
    add("SPSFPrec1", "QLineEdit", "frame_10", "gridLayout_13", 1, 5, 1, 1, "0.0002", "background-color: rgb(230, 230, 230);", true);
    add("label_63", "QLabel", "frame_10", "gridLayout_13", 1, 6, 1, 1, "RFCR", "color: rgb(160, 160, 160);", false);
    // The text is kept as 1e-6, not as 0.000001: the comparison is on characters, not on the
    // value.
    add("SPSFPrec2", "QLineEdit", "frame_10", "gridLayout_13", 1, 7, 1, 1, "1e-6", "background-color: rgb(230, 230, 230);", false);
    add("frame_19", "QFrame", "Conditions", "verticalLayout_3", 17, -1, 1, 1, "", SectionStyle, false);
    add("label_33", "QLabel", "frame_19", "gridLayout_18", 0, 0, 1, 1, "Log Message on Starting XAFS Measurement", "", false);
    add("label_35", "QLabel", "frame_19", "gridLayout_18", 1, 0, 1, 1, "Step Scan", "", false);
    add("label_36", "QLabel", "frame_19", "gridLayout_18", 1, 1, 1, 1, "Quick Scan", "", false);
    // The empty text is not compared here: widgets() skips text editors, and pageWiring checks the
    // log templates on the full page.
    add("StepScanLog", "QTextEdit", "frame_19", "gridLayout_18", 2, 0, 1, 1, "", "", false);
    add("QuickScanLog", "QTextEdit", "frame_19", "gridLayout_18", 2, 1, 1, 1, "", "", false);
    add("label_38", "QLabel", "frame_19", "gridLayout_18", 3, 0, 1, 1, "Special Key Words :", "", false);
    // One label with three lines; the words between percent signs have to match the form character
    // by character.
    add("label_37", "QLabel", "frame_19", "gridLayout_18", 4, 0, 1, 2, "%DATE% :: Date,    %TIME% :: Time,    %FNAME% :: File Name,    %COMMENT% :: Comment\n%UNIT% :: Unit of Block Parameters,    %BLOCK% :: Block Parameters,\n%QSTART%, %QEND%, %QSTEP%, %QPOINTS%, and %QDWELL% are also available for Q-XAFS Block parameters.", "", false);
    add("frame_18", "QFrame", "Conditions", "verticalLayout_3", 18, -1, 1, 1, "", SectionStyle, false);
    add("MeasBlockB", "QRadioButton", "frame_18", "gridLayout_19", 0, 0, 1, 1, "off:When checked, the &XAFS measurement is blocked waiting 'Start' signal via stars and Blocked again with 'Stop' signal.", "", true);
    add("frame_20", "QFrame", "Conditions", "verticalLayout_3", 19, -1, 1, 1, "", SectionStyle, false);
    add("RecordDark", "QRadioButton", "frame_20", "gridLayout_22", 0, 0, 1, 3, "off:Record Dar&k", "", false);
    add("label_41", "QLabel", "frame_20", "gridLayout_22", 1, 0, 1, 1, "Dark Record", "", false);
    add("DarkRecordFile", "QLineEdit", "frame_20", "gridLayout_22", 1, 1, 1, 1, "DarkRecord.dat", ValueStyle, false);
    add("frame_27", "QFrame", "Conditions", "verticalLayout_3", 20, -1, 1, 1, "", SectionStyle, false);
    add("IncrementNo", "QCheckBox", "frame_27", "gridLayout_27", 0, 0, 1, 1, "off:Auto Count Up File 'No' ", "", false);
    add("IncrementNoOnEachRpt", "QCheckBox", "frame_27", "gridLayout_27", 0, 1, 1, 1, "off:Auto Count Up on Each Rpt. and Auto Sample Change", "", false);
    add("line_3", "QFrame", "frame_27", "gridLayout_27", 0, 2, 1, 1, "", "", false);
    add("label_52", "QLabel", "frame_27", "gridLayout_27", 0, 3, 1, 1, "Prefix of Auto Count Up 'No'", "", false);
    add("IncrementNoPrefix", "QLineEdit", "frame_27", "gridLayout_27", 0, 4, 1, 1, "No", ValueStyle, false);
    add("frame_29", "QFrame", "Conditions", "verticalLayout_3", 21, -1, 1, 1, "", SectionStyle, false);
    add("label_53", "QLabel", "frame_29", "gridLayout_29", 0, 0, 1, 1, "Measurement Time Correction", "", false);
    add("MTCSelect", "QPushButton", "frame_29", "gridLayout_29", 0, 1, 1, 1, "Select", "", false);
    add("MTCName", "QLineEdit", "frame_29", "gridLayout_29", 0, 2, 1, 1, "mtc0.cfg", ValueStyle, false);
    add("MTCLoad", "QPushButton", "frame_29", "gridLayout_29", 0, 3, 1, 1, "Load", "", false);
    // The three sit in a frame nested in row 1 of frame_29, spanning the columns of the Select
    // button, the name and the Load button above. Clicking the middle one makes measTimeDisplay()
    // return 1.
    add("ShowTTime", "QRadioButton", "frame_30", "gridLayout_30", 0, 0, 1, 1, "off:Show TTime", "", false);
    add("ShowKETime", "QRadioButton", "frame_30", "gridLayout_30", 0, 1, 1, 1, "off:Show KETime", "", false);
    add("ShowBothTime", "QRadioButton", "frame_30", "gridLayout_30", 0, 2, 1, 1, "on:Show Both", "", false);
    add("frame_30", "QFrame", "frame_29", "gridLayout_29", 1, 1, 1, 3, "", "", false);
    add("frame_38", "QFrame", "Conditions", "verticalLayout_3", 22, -1, 1, 1, "", SectionStyle, false);
    add("label_57", "QLabel", "frame_38", "gridLayout_37", 0, 0, 1, 1, "Auto Range Controll", "", false);
    add("label_26", "QLabel", "Conditions", "verticalLayout_3", 23, -1, 1, 1, "Conditions for Graph Display", HeadStyle, false);
    add("frame_9", "QFrame", "Conditions", "verticalLayout_3", 24, -1, 1, 1, "", SectionStyle, false);
    add("label_4", "QLabel", "frame_9", "gridLayout_9", 0, 0, 1, 1, "Type of 1st order Differential", "", false);
    // The part after # is the current index, counted from 0, so #1 means that Type 2 is shown. The
    // page tests rely on this start: choosing 0 or 2 is a change because of it.
    add("SelectDiffType1", "QComboBox", "frame_9", "gridLayout_9", 0, 1, 1, 1, "Type 1|Type 2|Type 3#1", "", false);
    add("label_31", "QLabel", "frame_9", "gridLayout_9", 0, 2, 1, 1, "", "", false);
    add("label_5", "QLabel", "frame_9", "gridLayout_9", 0, 3, 1, 1, "Type of 2nd order Differential", "", false);
    add("SelectDiffType2", "QComboBox", "frame_9", "gridLayout_9", 0, 4, 1, 1, "Type 1|Type 2|Type 3#1", "", false);
    add("frame_39", "QFrame", "Conditions", "verticalLayout_3", 25, -1, 1, 1, "", SectionStyle, false);
    add("label_58", "QLabel", "frame_39", "gridLayout_39", 0, 0, 1, 1, "Edit Line Colors", "", false);
    add("EditLineColors", "QPushButton", "frame_39", "gridLayout_39", 0, 1, 1, 1, "Eidt LCs", "", false);
    add("label_27", "QLabel", "Conditions", "verticalLayout_3", 26, -1, 1, 1, "Conditions for Monitor", HeadStyle, false);
    add("frame_3", "QFrame", "Conditions", "verticalLayout_3", 27, -1, 1, 1, "", SectionStyle, false);
    add("RecordAllSSDChs", "QRadioButton", "frame_3", "gridLayout_4", 0, 0, 1, 1, "off:Record All SSD Chs in ssd.dat while Monitoring", "", false);
    add("label_30", "QLabel", "Conditions", "verticalLayout_3", 28, -1, 1, 1, "Conditions for SSD/SDD", HeadStyle, false);
    add("frame_22", "QFrame", "Conditions", "verticalLayout_3", 29, -1, 1, 1, "", SectionStyle, false);
    // Object names are lookup keys and must follow the form letter by letter.
    add("LimitMinimuMCAMeasCycle", "QCheckBox", "frame_22", "gridLayout_21", 0, 0, 1, 1, "off:Limit minimu MCA measurement cycle", "", false);
    add("label_40", "QLabel", "frame_22", "gridLayout_21", 0, 1, 1, 1, "Minimu Cycle", "", false);
    add("MinimumMCAMeasCycle", "QLineEdit", "frame_22", "gridLayout_21", 0, 2, 1, 1, "500", ValueStyle, false);
    add("label_42", "QLabel", "frame_22", "gridLayout_21", 0, 3, 1, 1, "[msec]", "", false);
    add("LimitMinimuMCACondDispCycle", "QCheckBox", "frame_22", "gridLayout_21", 1, 0, 1, 1, "off:Limit minimum MCA condition diplay cycle", "", false);
    add("label_43", "QLabel", "frame_22", "gridLayout_21", 1, 1, 1, 1, "Minimu Cycle", "", false);
    add("MinimumMCACondDispCycle", "QLineEdit", "frame_22", "gridLayout_21", 1, 2, 1, 1, "500", ValueStyle, false);
    add("label_44", "QLabel", "frame_22", "gridLayout_21", 1, 3, 1, 1, "[msec]", "", false);
    add("frame_12", "QFrame", "Conditions", "verticalLayout_3", 30, -1, 1, 1, "", SectionStyle, false);
    add("RecordEachMCASpectrum", "QCheckBox", "frame_12", "gridLayout_12", 0, 0, 1, 1, "off:Record Each MCA Spectrum when XAFS measurement", "", false);
    add("frame_25", "QFrame", "Conditions", "verticalLayout_3", 31, -1, 1, 1, "", SectionStyle, false);
    add("CheckDSPMeasNo", "QCheckBox", "frame_25", "gridLayout_25", 0, 0, 1, 1, "off:Check DSP Measurement No", "", false);
    add("CheckDSPMeasId", "QCheckBox", "frame_25", "gridLayout_25", 0, 1, 1, 1, "off:Check DSP Measurement ID", "", false);
    add("frame_26", "QFrame", "Conditions", "verticalLayout_3", 32, -1, 1, 1, "", SectionStyle, false);
    add("label_50", "QLabel", "frame_26", "gridLayout_26", 0, 0, 1, 1, "Data Wait Time  ", "", false);
    add("SFluoDataWaitTimeInSec", "QLineEdit", "frame_26", "gridLayout_26", 0, 1, 1, 1, "1.0", ValueStyle, false);
    add("label_51", "QLabel", "frame_26", "gridLayout_26", 0, 2, 1, 1, "[sec]", "", false);
    add("frame_28", "QFrame", "Conditions", "verticalLayout_3", 33, -1, 1, 1, "", SectionStyle, false);
    add("Label_001", "QLabel", "frame_28", "gridLayout_28", 0, 0, 1, 1, "ROI Setup", "", false);
    add("ROISetupSelect", "QPushButton", "frame_28", "gridLayout_28", 0, 1, 1, 1, "Select", "", false);
    add("ROISetupName", "QLineEdit", "frame_28", "gridLayout_28", 0, 2, 1, 1, "", ValueStyle, false);
    add("ROISetupLoad", "QPushButton", "frame_28", "gridLayout_28", 0, 3, 1, 1, "Load", "", false);
    add("label_28", "QLabel", "Conditions", "verticalLayout_3", 34, -1, 1, 1, "Conditions for 2D Scan", HeadStyle, false);
    add("frame_16", "QFrame", "Conditions", "verticalLayout_3", 35, -1, 1, 1, "", SectionStyle, false);
    add("label_18", "QLabel", "frame_16", "gridLayout_15", 0, 0, 1, 1, "Lower limit of D.T. of a point for R.Cnt.Scn. mode [sec]", "", false);
    // PathStyle stands for a colour, not a meaning: it also marks the two number fields of the 2D
    // section.
    add("S2DLowerLDT", "QLineEdit", "frame_16", "gridLayout_15", 0, 1, 1, 1, "0.25", PathStyle, false);
    add("label_20", "QLabel", "frame_16", "gridLayout_15", 0, 3, 1, 1, "", "", false);
    add("frame_35", "QFrame", "Conditions", "verticalLayout_3", 36, -1, 1, 1, "", SectionStyle, false);
    add("label_56", "QLabel", "frame_35", "gridLayout_35", 0, 0, 1, 1, "Correction Factor of Estimated Measurement Time", "", false);
    add("S2DEstimatedTimeCorrection", "QLineEdit", "frame_35", "gridLayout_35", 0, 1, 1, 1, "1.3", PathStyle, false);
    add("label_19", "QLabel", "Conditions", "verticalLayout_3", 37, -1, 1, 1, "Conditions of matter for beam line manager", HeadStyle, false);
    add("frame_14", "QFrame", "Conditions", "verticalLayout_3", 38, -1, 1, 1, "", SectionStyle, false);
    add("label_130", "QLabel", "frame_14", "gridLayout_57", 0, 0, 1, 1, "Full Dump", "", false);
    add("FullDumpF", "QLineEdit", "frame_14", "gridLayout_57", 0, 1, 1, 1, "", PathStyle, false);
    add("SelFullDumpF", "QPushButton", "frame_14", "gridLayout_57", 0, 2, 1, 1, "Select", "", false);
    // The label covers both automatic dump files; the second name follows in row 2 without a
    // label.
    add("label_13", "QLabel", "frame_14", "gridLayout_57", 1, 0, 1, 1, "Auto Full Dump", "", false);
    add("AutoFullDump", "QLineEdit", "frame_14", "gridLayout_57", 1, 1, 1, 1, "", PathStyle, false);
    add("AutoFullDump2", "QLineEdit", "frame_14", "gridLayout_57", 2, 1, 1, 1, "", PathStyle, false);
    // Rows 3 and 4 are left out, so the log stands in row 5.
    add("label_14", "QLabel", "frame_14", "gridLayout_57", 5, 0, 1, 1, "Exec. Log", "", false);
    add("ExecLog", "QLineEdit", "frame_14", "gridLayout_57", 5, 1, 1, 1, "", PathStyle, false);
    add("UsePrintBAsBreak", "QRadioButton", "frame_14", "gridLayout_57", 6, 0, 1, 4, "off:Use Print Button to break &Velmar", "", false);
    // In a horizontal row the first number is the place within the row and the column is -1.
    add("label_39", "QLabel", "frame_14", "horizontalLayout", 0, -1, 1, 1, "When breaked by Print Button Velmar will terminated: ", "", false);
    add("BreakByExit", "QRadioButton", "frame_14", "horizontalLayout", 1, -1, 1, 1, "on:by exit(&1)", "", false);
    add("BreakByException", "QRadioButton", "frame_14", "horizontalLayout", 2, -1, 1, 1, "off:b&y cause some exception", "", false);
    add("BreakByAllocateBig", "QRadioButton", "frame_14", "horizontalLayout", 3, -1, 1, 1, "off:by a&llocate big memory", "", false);
    // Lies in gridLayout_3 and not among the sections of verticalLayout_3. The form's Infos gives
    // way to the version line once the page class is built.
    add("VersionInfo", "QLabel", "Conditions", "gridLayout_3", 2, 0, 1, 2, "Infos", "background-color: rgb(255, 220, 200);", false);
    add("ShowGitLogs", "QTextEdit", "Conditions", "gridLayout_3", 3, 0, 1, 2, "", "background-color: rgb(245, 245, 210);", false);
}

// Compares one widget with its row: class, holder, cell, text, style and the presence of a tool
// tip. The steps go from finding to comparing, so a missing widget or layout stops the row before
// a null pointer is used.
void TestConditionsForm::widgets()
{
    QFETCH(QString, cls);
    QFETCH(QString, holder);
    QFETCH(QString, layout);
    QFETCH(QList<int>, cell);
    QFETCH(QString, initial);
    QFETCH(QString, style);
    QFETCH(bool, tip);
    QWidget *page = &form->page;
    auto *w = page->findChild<QWidget *>(QTest::currentDataTag());
    QVERIFY(w);
    QCOMPARE(QString(w->metaObject()->className()), cls);
    QCOMPARE(holderOf(w, page), holder);
    auto *l = page->findChild<QLayout *>(layout);
    QVERIFY(l);
    // indexOf looks at the layout's own items alone and gives -1 for a widget placed in a nested
    // or foreign layout, so this also checks the layout column.
    const int index = l->indexOf(w);
    QVERIFY(index >= 0);
    QList<int> at;
    // A grid hands back row, column and spans; a box layout knows just a position, written as
    // index, -1, 1, 1 to fit the same four numbers. SelDataRoot gives 0, 2, 1, 1 and label_24
    // gives 0, -1, 1, 1.
    if (auto *g = qobject_cast<QGridLayout *>(l)) {
        int r, c, rs, cs;
        g->getItemPosition(index, &r, &c, &rs, &cs);
        at = {r, c, rs, cs};
    } else {
        at = {index, -1, 1, 1};
    }
    QCOMPARE(at, cell);
    if (!qobject_cast<QTextEdit *>(w))
        QCOMPARE(initialOf(w), initial);
    QCOMPARE(w->styleSheet(), style);
    QCOMPARE(!w->toolTip().isEmpty(), tip);
}

// Radio buttons that must not act as members of a group. By default Qt lets one button per parent
// be on and refuses to uncheck it by a click; QuickScanToGoMax and UsePrintBAsBreak even share a
// frame with real groups, so the form has to take them out.
void TestConditionsForm::independentRadioButtons_data()
{
    QTest::addColumn<bool>("on");
    for (const char *name : {"OldStyleQXAFSData", "SelAddInfos", "MeasBlockB", "RecordDark",
                             "RecordAllSSDChs", "UsePrintBAsBreak", "QuickScanToGoMax"})
        QTest::newRow(name) << false;
    // These two start on, so their first click goes the other way.
    for (const char *name : {"CheckI0BeforeMove", "CheckI0BeforeMeas"})
        QTest::newRow(name) << true;
}

// Two clicks turn an independent button over and back, each on its own
// (click() takes the path of a mouse click; the page is taller than the
// offscreen screen).
void TestConditionsForm::independentRadioButtons()
{
    QFETCH(bool, on);
    auto *b = form->page.findChild<QRadioButton *>(QTest::currentDataTag());
    QVERIFY(b);
    // The row says how the button starts, and the shared form must still be in that state.
    QCOMPARE(b->isChecked(), on);
    b->click();
    QCOMPARE(b->isChecked(), !on);
    // In an exclusive group one of the two clicks would change nothing, as a checked member stays
    // on. Here the second click also puts the shared form back.
    b->click();
    QCOMPARE(b->isChecked(), on);
}

// Two rules meet in frame_14: one of the three BreakBy buttons is on at a time, while
// UsePrintBAsBreak goes on and off without touching them.
void TestConditionsForm::breakRow()
{
    const Ui::Conditions &ui = form->ui;
    QVERIFY(ui.BreakByExit->isChecked());
    QVERIFY(!ui.UsePrintBAsBreak->isChecked());
    ui.BreakByAllocateBig->click();
    QVERIFY(ui.BreakByAllocateBig->isChecked());
    QVERIFY(!ui.BreakByExit->isChecked());
    QVERIFY(!ui.BreakByException->isChecked());
    ui.UsePrintBAsBreak->click();
    QVERIFY(ui.UsePrintBAsBreak->isChecked());
    QVERIFY(ui.BreakByAllocateBig->isChecked());
    // A second click on the chosen member leaves it on, which sets a true group apart from the
    // independent buttons.
    ui.BreakByAllocateBig->click();
    QVERIFY(ui.BreakByAllocateBig->isChecked());
    // Back to the initial state for the tests that follow on the same form.
    ui.BreakByExit->click();
    ui.UsePrintBAsBreak->click();
    QVERIFY(ui.BreakByExit->isChecked());
    QVERIFY(!ui.UsePrintBAsBreak->isChecked());
}

// Pins a stretch of the tab order. nextInFocusChain steps to the next widget whether or not it
// takes the focus, so the thirteen names must follow one another without a gap: a widget slipped
// in between fails the test even if Tab would pass over it.
void TestConditionsForm::focusChainAndDifferentials()
{
    const QStringList chain = {"SelEncAsTh", "SelAddInfos", "TuneESAbs", "TuneESRel",
                               "TuneESStart", "RecordAllSSDChs", "CalibDXMPMC", "ShowDTh1TTable",
                               "SaveDTh1TTable", "SelectDiffType1", "DataRoot", "SelDataRoot",
                               "ShowGitLogs"};
    QWidget *w = form->ui.SelEncAsTh;
    QStringList seen = {w->objectName()};
    while (seen.size() < chain.size()) {
        w = w->nextInFocusChain();
        seen << w->objectName();
    }
    QCOMPARE(seen, chain);
    for (QComboBox *c : {form->ui.SelectDiffType1, form->ui.SelectDiffType2})
        QCOMPARE(c->currentText(), QString("Type 2"));
}

void TestConditionsForm::emptyRowsTakeNoRoom()
{
    // Rows that the table of widgets leaves unused, in the grids of frame_15, frame_10 and
    // frame_14. An empty row has no height as long as it gets neither a minimum height nor a
    // spacer.
    const QList<QPair<QGridLayout *, QList<int>>> empty = {
        {form->ui.gridLayout_14, {0, 3}},
        {form->ui.gridLayout_10, {4, 5, 7}},
        {form->ui.gridLayout_57, {3, 4}}};
    for (const auto &e : empty) {
        // Brings the layout's geometry up to date before it is read. The last check, on a filled
        // row, guards the others: a layout without geometry answers cellRect with an empty
        // rectangle for any row, and the checks on empty rows would pass for nothing.
        e.first->activate();
        for (int r : e.second)
            QVERIFY2(e.first->cellRect(r, 0).height() <= 0,
                     qPrintable(QString("%1 row %2").arg(e.first->objectName()).arg(r)));
    }
    // A row that holds something does take room.
    QVERIFY(form->ui.gridLayout_14->cellRect(1, 0).height() > 0);
}

// Under the Japanese translation the line edits start with the same values;
// the differential types add their smoothing strength.
void TestConditionsForm::japanese()
{
    QTranslator tr;
    // A translation missing from the resources fails here rather than giving two English forms.
    QVERIFY(tr.load(":VelmarMsg_ja_JP"));
    // Texts are translated while setupUi runs, so the translator is installed just for building ja
    // and removed before en is built. The plain frame does not retranslate itself, so ja keeps its
    // Japanese texts after the removal.
    QCoreApplication::installTranslator(&tr);
    Form ja;
    QCoreApplication::removeTranslator(&tr);
    Form en;
    int edits = 0;
    // Both forms are built by the same code, so the object name pairs the fields. A translated
    // start value might no longer be read as a number or a file name.
    for (QLineEdit *e : en.page.findChildren<QLineEdit *>()) {
        auto *j = ja.page.findChild<QLineEdit *>(e->objectName());
        QVERIFY(j);
        QCOMPARE(j->text(), e->text());
        edits++;
    }
    QVERIFY(edits > 0);
    QCOMPARE(ja.ui.CheckI0BeforeMeasStd->text(), QString("1000000"));
    QCOMPARE(ja.ui.MTCName->text(), QString("mtc0.cfg"));
    QCOMPARE(ja.ui.IncrementNoPrefix->text(), QString("No"));
    // Proof that the translation took hold; two English forms would pass the comparisons of the
    // line edits.
    QVERIFY(ja.ui.DTh1TuneNo->text() != en.ui.DTh1TuneNo->text());
    // The signs for weak, medium and strong, in the order of Type 1 to Type 3.
    const QStringList strength = {QString::fromUtf8("弱"), QString::fromUtf8("中"), QString::fromUtf8("強")};
    for (QComboBox *c : {ja.ui.SelectDiffType1, ja.ui.SelectDiffType2}) {
        QCOMPARE(c->count(), 3);
        QCOMPARE(c->currentIndex(), 1);
        // Item i carries the number i + 1 and the sign at place i of the list, so a swapped order
        // in the translation fails.
        for (int i = 0; i < 3; i++) {
            QVERIFY(c->itemText(i).contains(QString::number(i + 1)));
            QVERIFY(c->itemText(i).contains(strength[i]));
        }
    }
    QVERIFY(ja.ui.label_31->text().isEmpty());
    QVERIFY(ja.ui.label_20->text().isEmpty());
    QVERIFY(ja.ui.label_24->text() != en.ui.label_24->text());
}

// The page class on its form: the tuning-table buttons ask through its
// signals, the differential boxes tell their new types, and the log
// templates are plain text.
void TestConditionsForm::pageWiring()
{
    // The full page, since the bare form has no connections to these signals. The spies are set up
    // before the first click, as they record just what comes after.
    Conditions page;
    QSignalSpy show(&page, &Conditions::AskToShowDTh1TTable);
    QSignalSpy save(&page, &Conditions::AskToSaveDTh1TTable);
    QSignalSpy load(&page, &Conditions::AskToLoadDTh1TTable);
    QSignalSpy diff1(&page, &Conditions::NewDiff1);
    page.ShowDTh1TTable->click();
    page.SaveDTh1TTable->click();
    page.LoadDTh1TTable->click();
    // Checked after all three clicks, so a button that also set off another's signal would show as
    // a count of 2.
    QCOMPARE(show.count(), 1);
    QCOMPARE(save.count(), 1);
    QCOMPARE(load.count(), 1);
    // The box starts at 1, so 2 is a real change and gives a signal.
    page.SelectDiffType1->setCurrentIndex(2);
    QCOMPARE(diff1.count(), 1);
    QCOMPARE(page.diffType1(), 2);
    // A text editor can hold rich text; the page has to return the template without added markup,
    // equal to the default.
    QCOMPARE(page.stepScanLogTemplate(), Conditions::defaultStepScanLog());
    QCOMPARE(page.quickScanLogTemplate(), Conditions::defaultQuickScanLog());
}

// Pictures of the whole page in both languages, to be looked at by hand:
//   VELMAR_FORM_SHOTS=/tmp/shots QT_QPA_PLATFORM=xcb xvfb-run -a \
//       build/tests/settings/settings_tst_conditionsform shots
void TestConditionsForm::shots()
{
    // Skips unless the variable names a folder, so ordinary runs write no pictures.
    const QString dir = qEnvironmentVariable("VELMAR_FORM_SHOTS");
    if (dir.isEmpty())
        QSKIP("VELMAR_FORM_SHOTS names no folder");
    QVERIFY(QDir().mkpath(dir));
    for (const QString lang : {"en", "ja"}) {
        QTranslator tr;
        // The translator must be in place before the page is built below, as the page takes its
        // texts while being built. English needs none, the source texts being English.
        if (lang == "ja") {
            QVERIFY(tr.load(":VelmarMsg_ja_JP"));
            QCoreApplication::installTranslator(&tr);
        }
        QScrollArea area;
        // Made with new because setWidget hands it to the scroll area, which deletes it; a page on
        // the stack would be deleted twice.
        auto *page = new Conditions;
        // Filled as at start-up: the version line, two range-out rows and
        // the automatic-range switches of three sensors.
        ASensor i0, i1, pam;
        i0.Uid = "S000", i0.Name = "I0", i0.Type = "CNT";
        i1.Uid = "S001", i1.Name = "I1", i1.Type = "CNT";
        // Of the three sensors just this one has its automatic range switched on, so the picture
        // can show both states of the switch.
        pam.Uid = "S006", pam.Name = "I2 range", pam.Type = "PAM", pam.AutoRangeEnable = true;
        const QVector<ASensor *> sensors = {&i0, &i1, &pam};
        // The list comes before the set-up calls: setupI0CheckSensors, for one, adds nothing
        // without it.
        page->setSensors(&sensors);
        page->setVersionInfo("2.1 : 2D scan is ready", "Jan  2 2027", "04:00:00");
        page->addCheckRangeOutSensors(new CheckRangeOutSensors(true, 1, 0, 1e9, {&i0, &i1}));
        page->addCheckRangeOutSensors(new CheckRangeOutSensors(true, 2, 10, 5e8, {&i1}));
        page->setupAutoRangeControl({"PAM", "CNT"});
        page->setupI0CheckSensors();
        area.setWidget(page);
        // As the status panel's grid lays it out: at least its minimum size.
        page->resize(page->minimumSizeHint().expandedTo(QSize(784, 0)).width(),
                     page->sizeHint().height());
        // The area may be smaller than the page, yet grab() draws the whole page and not just the
        // visible part.
        area.resize(820, 900);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        // Lets pending layout and paint events finish before the picture is taken.
        QCoreApplication::processEvents();
        // The suffix picks the format; with the folder /tmp/shots the results are
        // conditions-en.png and conditions-ja.png.
        QVERIFY(page->grab().save(dir + "/conditions-" + lang + ".png"));
        // Does nothing in the English round, where no translator was installed.
        QCoreApplication::removeTranslator(&tr);
    }
}

// QTEST_MAIN creates the QApplication that widgets need; the moc file below supplies the
// meta-object of a class declared in a source file.
QTEST_MAIN(TestConditionsForm)
#include "tst_conditionsform.moc"
