// The detector panel's form: every named widget with its class, holding
// frame, first state or text, style sheet and tool tip; the free radio
// buttons and the dead-time models; the definition presets in the widgets;
// the Japanese texts; pictures by hand.
#include "sfluo/AUnitSFluo.h"
#include "sfluo/SelectCh.h"
#include "sfluo/SetUpSFluo.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

namespace {
// These strings are compared with styleSheet() character by character, so blanks count: TitleStyle
// has none before 190, and adding one would fail each title row.
const QString Box = "background-color: rgb(215, 225, 210);";
const QString TitleStyle = "background-color: rgb(255, 230,190);";
const QString Input = "background-color: rgb(255, 255, 255);";
const QString Shown = "background-color: rgb(250, 255, 240);";
const QString Detector = "background-color: rgb(230, 230, 230);";
const QString Grey = "color: rgb(160, 160, 160);";

// Climbs from the parent of w and gives the name of the nearest ancestor that is the panel, a
// plain QFrame or a splitter. QLabel and other QFrame subclasses are passed over by the exact
// class name, and so are plain QWidget containers. QSplitter also derives from QFrame but reports
// its own class name, hence its separate cast.
QString holderOf(QWidget *w, QWidget *panel)
{
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (p == panel || qobject_cast<QFrame *>(p) || qobject_cast<QSplitter *>(p))
            if (p == panel || QByteArray(p->metaObject()->className()) == "QFrame"
                || qobject_cast<QSplitter *>(p))
                return p->objectName();
    // Reached when the parents run out before the panel, so w does not lie below it. Each row of
    // the table names a holder, so the empty name fails the comparison.
    return QString();
}

// The panel's own widget of that name, not one inside a selector or the
// slider, whose forms use the same names.
QWidget *panelWidget(QWidget *panel, const QString &name)
{
    // findChildren() searches all levels, so the same name can turn up several times; the first
    // match that is not inside a selector or slider wins.
    for (QWidget *w : panel->findChildren<QWidget *>(name)) {
        bool inner = false;
        // The walk starts at the parent, not at w itself, so SELBs1, SELBs2 and StageSlider are
        // still found by their own names while the widgets inside them are rejected.
        for (QWidget *p = w->parentWidget(); p && p != panel; p = p->parentWidget())
            inner = inner || qobject_cast<SelectCh *>(p) || QByteArray(p->metaObject()->className()) == "Slider";
        if (!inner)
            return w;
    }
    // The caller has to test for null before using the result, as widgets() does with QVERIFY.
    return nullptr;
}

// Reduces a widget to one string for the state column: check boxes and radio buttons as "on:" or
// "off:" plus the text, other buttons, line edits and labels as the bare text. Mnemonic ampersands
// stay in, so the Real button reads "off:&Real".
QString stateOf(QWidget *w)
{
    // This has to come before the general button branch: both classes are QAbstractButtons, and
    // there the on or off part would be lost.
    if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
        auto *b = static_cast<QAbstractButton *>(w);
        return QString(b->isChecked() ? "on:" : "off:") + b->text();
    }
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return b->text();
    if (auto *l = qobject_cast<QLineEdit *>(w))
        return l->text();
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    // Spin boxes, combo boxes and the splitter end here, so their rows carry an empty state and
    // their values are not compared.
    return QString();
}
} // namespace

// widgets() and japanese() only read the shared panel, which therefore stays in its first state
// for every row. A test that clicks or sets something builds a panel of its own; keep to that,
// because the data rows would otherwise depend on the order of the tests.
class TestPanelForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void widgets_data();
    void widgets();
    void buttonsAndRanges();
    void presetsLandInTheWidgets();
    void fileDialogsStartInTheDataRoot();
    void japanese();
    void conversion();
    void shots();

private:
    // Made in initTestCase() and owned by the test object. QTEST_MAIN destroys that object before
    // the application, so the widget does not outlive its QApplication.
    std::unique_ptr<SetUpSFluo> panel;
};

void TestPanelForm::initTestCase()
{
    panel = std::make_unique<SetUpSFluo>();
}

// One row per widget. The row's name is the object name that widgets() looks up, so renaming a
// widget in the form means renaming its row.
void TestPanelForm::widgets_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("holder");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("style");
    // Whether there is a tool tip at all; its wording is not compared.
    QTest::addColumn<bool>("tip");
    auto add = [](const char *name, const char *cls, const char *holder, const char *state,
                  const QString &style, bool tip) {
        QTest::newRow(name) << cls << holder << QString::fromUtf8(state) << style << tip;
    };
    // For the selector and slider rows only class and holder count, because widgets() returns
    // before it reaches the state, style and tool tip columns.
    add("SELBs1", "SelectCh", "frame_6", "", Box, false);
    add("SELBs2", "SelectCh", "frame_6", "", Box, false);
    add("StageSlider", "Slider", "frame_6", "", "", false);
    // Rows of class QFrame skip the state comparison but still check holder, style and tool tip.
    // The holder SetUpSFluo is the panel itself, under its default object name.
    add("frame_6", "QFrame", "SetUpSFluo", "", "", false);
    add("MainTitle", "QLabel", "frame_36", "Set Up a SSD Channel", TitleStyle, false);
    // The panel greys the button until its high-voltage unit reports.
    add("HVOn", "QPushButton", "frame_36", "HV-Off", "background-color: rgb( 190, 190, 190 )", false);
    add("label_155", "QLabel", "frame_40", "SSD No.", "", false);
    add("MCACh", "QSpinBox", "frame_40", "", Input, false);
    // The ampersand and the two trailing blanks belong to the text and have to match.
    add("SetDisplayLog", "QRadioButton", "frame_40", "off:Lo&g  ", "", false);
    add("MCAStart", "QPushButton", "frame_40", "SSD Start", "", false);
    add("MCAClear", "QPushButton", "frame_40", "Clear", "", false);
    add("LockUnlock", "QPushButton", "frame_40", "Lock", "", false);
    add("MCAKeep", "QPushButton", "frame_40", "Keep", "", false);
    add("MCAClearKeeped", "QPushButton", "frame_40", "Clear kpd.", "", false);
    add("frame_40", "QFrame", "frame_36", "", "", false);
    add("label_153", "QLabel", "frame_16", "Parameters", TitleStyle, false);
    add("DispExtParams", "QCheckBox", "frame_16", "off:Disp Ext. Params.", "", false);
    add("ReCalcOnTimeB", "QRadioButton", "frame_7", "on:ReCalc On Time", "", false);
    add("ReCalcB", "QPushButton", "frame_7", "Re Calc", "", false);
    add("frame_7", "QFrame", "frame_16", "", "", false);
    add("frame_16", "QFrame", "frame_39", "", "", false);
    add("label_141", "QLabel", "ExtParamFrame", "Peak. T.", "", false);
    add("PeakingTimeInput", "QLineEdit", "ExtParamFrame", "0", Detector, false);
    add("label_142", "QLabel", "ExtParamFrame", "u-sec", "", false);
    add("label_143", "QLabel", "ExtParamFrame", "Thresh.", "", false);
    add("ThresholdInput", "QLineEdit", "ExtParamFrame", "0", Detector, false);
    add("label_144", "QLabel", "ExtParamFrame", "eV       Calib.", "", false);
    add("CalibrationInput", "QLineEdit", "ExtParamFrame", "0", Detector, false);
    add("label_145", "QLabel", "ExtParamFrame", "eV", "", false);
    add("label_146", "QLabel", "ExtParamFrame", "Dyn. Range", "", false);
    add("DynamicRangeInput", "QLineEdit", "ExtParamFrame", "0", Detector, false);
    add("label_147", "QLabel", "ExtParamFrame", "eV        Gain", "", false);
    add("GainInput", "QLineEdit", "ExtParamFrame", "0", Input, false);
    add("label_148", "QLabel", "ExtParamFrame", "mV/keV", "", false);
    add("ExtParamFrame", "QFrame", "frame_39", "", "", false);
    add("label_149", "QLabel", "frame_13", "ROI  Start", "", false);
    add("ROIStartInput", "QLineEdit", "frame_13", "0", Input, false);
    add("label_150", "QLabel", "frame_13", "      ROI end", "", false);
    add("ROIEndInput", "QLineEdit", "frame_13", "0", Input, false);
    add("label_4", "QLabel", "frame_13", "[keV]", "", false);
    add("ROIStartInKeV", "QLineEdit", "frame_13", "0", Shown, false);
    add("labellabel", "QLabel", "frame_13", "[keV]", "", false);
    add("ROIEndInKeV", "QLineEdit", "frame_13", "0", Shown, false);
    // Only the nearest holder is given; the nesting follows from the chain of rows: frame_13 in
    // frame_8, that in frame_39, that in frame_36.
    add("frame_13", "QFrame", "frame_8", "", "", false);
    add("label_151", "QLabel", "frame_14", "At Cursor", "", false);
    add("ValAtCurDisp", "QLineEdit", "frame_14", "0", Shown, false);
    add("label_152", "QLabel", "frame_14", "         In ROI", "", false);
    add("ValInROIDisp", "QLineEdit", "frame_14", "0", Shown, false);
    add("frame_14", "QFrame", "frame_8", "", "", false);
    add("SaveROI", "QPushButton", "frame_10", "Save", "", false);
    add("LoadROI", "QPushButton", "frame_10", "Load", "", false);
    // japanese() compares this tool tip between the languages, so it must not be empty here.
    add("SendROI", "QPushButton", "frame_10", "Send ROI", "", true);
    add("frame_10", "QFrame", "frame_9", "", "", false);
    add("label_5", "QLabel", "frame_11", "Ex ROI", "", false);
    add("ExRoiSel", "QSpinBox", "frame_11", "", Input, false);
    add("ExRoiAdd", "QPushButton", "frame_11", "Add", "", false);
    add("ExRoiDel", "QPushButton", "frame_11", "Del", "", false);
    add("ExRoiSkeV", "QLineEdit", "frame_11", "0", Input, false);
    add("ExRoiEkeV", "QLineEdit", "frame_11", "0", Input, false);
    add("label_6", "QLabel", "frame_11", "[keV]", "", false);
    add("frame_11", "QFrame", "frame_9", "", "", false);
    add("ROIsetAll", "QPushButton", "frame_12", "Set All", "", false);
    add("AutoROIsetAll", "QCheckBox", "frame_12", "on:Auto Set All", "", false);
    add("AutoLock", "QCheckBox", "frame_12", "on:Auto Lock", "", false);
    add("ROIAutoSetOnNewAE", "QCheckBox", "frame_12", "off:Auto Set on New Abs. Edge", "", false);
    add("frame_12", "QFrame", "frame_9", "", "", false);
    add("frame_9", "QFrame", "frame_8", "", "", false);
    add("frame_8", "QFrame", "frame_39", "", "", false);
    add("ShowTotalCount", "QCheckBox", "frame_5", "off:Show", "", false);
    add("label_7", "QLabel", "frame_5", "Total", "", false);
    add("TotalCount", "QLineEdit", "frame_5", "0", Shown, false);
    add("label_8", "QLabel", "frame_5", "[cnt]", "", false);
    add("TotalCPS", "QLineEdit", "frame_5", "0", Shown, false);
    add("label_9", "QLabel", "frame_5", "[cps]", "", false);
    add("frame_5", "QFrame", "frame_39", "", "", false);
    add("frame_39", "QFrame", "frame_36", "", "", false);
    add("label_139", "QLabel", "frame_37", "Integration", TitleStyle, false);
    add("label_91", "QLabel", "frame_37", "  Preset:", "", false);
    // Real and Live both start off, which a group of exclusive radio buttons would allow only
    // until the first click; buttonsAndRanges() shows that they are independent.
    add("SelRealTime", "QRadioButton", "frame_37", "off:&Real", "", false);
    add("SelLiveTime", "QRadioButton", "frame_37", "off:&Live", "", false);
    // Neither Real nor Live at first: the field says the run has no preset.
    add("PresetTime", "QLineEdit", "frame_37", "120", Input, true);
    add("label_138", "QLabel", "frame_37", "sec", "", false);
    add("frame_37", "QFrame", "frame_36", "", "", false);
    add("label_140", "QLabel", "frame_38", "Disp. Elm.", TitleStyle, false);
    add("DispElmNames", "QRadioButton", "frame_38", "on:&Disp. Elm. Names", "", false);
    add("SelectElmNames", "QPushButton", "frame_38", "Select Elms.", "", false);
    add("ShowAlwaysSelElm", "QRadioButton", "frame_38", "off:Show Alwa&ys", "", false);
    add("ShowElmEnergy", "QRadioButton", "frame_38", "off:Show E&nergy", "", false);
    add("frame_38", "QFrame", "frame_36", "", "", false);
    // This holder is a splitter, the case for which holderOf() has its extra cast.
    add("label_154", "QLabel", "splitter_3", "Save:", "", false);
    add("MCARecFile", "QLineEdit", "splitter_3", "mcaTest.dat", Shown, false);
    add("SelMCARecFile", "QToolButton", "splitter_3", "Select", "", false);
    add("MCARec", "QPushButton", "splitter_3", "Save", "", false);
    add("splitter_3", "QSplitter", "frame_36", "", "", false);
    add("frame_36", "QFrame", "SetUpSFluo", "", Box, false);
    add("MCAReFit", "QPushButton", "frame_24", "ReFit", "", false);
    add("label_156", "QLabel", "frame_24", "  Peak List: ", "", false);
    add("MCAPeakList", "QComboBox", "frame_24", "", "background-color: rgb(235, 235, 235);", false);
    add("ClearMCAPeaks", "QPushButton", "frame_24", "Clr. Peaks", "", false);
    add("label_157", "QLabel", "frame_24", "Calibrate as: ", "", false);
    add("PeakCalibrate", "QLineEdit", "frame_24", "", Input, false);
    add("label_158", "QLabel", "frame_24", "[keV] ", "", true);
    add("frame_24", "QFrame", "frame_22", "", "", false);
    // Show Smoothed and Fit to raw are both on inside the same frame, which works only because
    // these radio buttons are not exclusive.
    add("ShowSmoothed", "QRadioButton", "frame_25", "on:Show S&moothed", "", false);
    add("ShowDiff", "QRadioButton", "frame_25", "off:Show Diff.", "", true);
    add("FitToRaw", "QRadioButton", "frame_25", "on:F&it to raw", "", false);
    add("pushButton", "QPushButton", "frame_25", "Find Max", "", false);
    add("frame_25", "QFrame", "frame_22", "", "", false);
    add("ShowFittingStat", "QLabel", "frame_22", "", "background-color: rgb(255, 255, 221);", false);
    add("label_23", "QLabel", "frame_22", "Max Loop", Grey, true);
    add("MaxLoop", "QLineEdit", "frame_22", "1000", Detector, true);
    add("label_60", "QLabel", "frame_22", "Damp. Fact.", Grey, true);
    add("DampFact", "QLineEdit", "frame_22", "0.5", Detector, true);
    add("label_61", "QLabel", "frame_22", "RF", Grey, true);
    add("Prec1", "QLineEdit", "frame_22", "0.05", Detector, true);
    add("label_63", "QLabel", "frame_22", "RFCR", Grey, false);
    // Compared as text: a field showing 0.000001 would fail although the number is equal.
    add("Prec2", "QLineEdit", "frame_22", "1e-6", Detector, false);
    add("frame_22", "QFrame", "SetUpSFluo", "", Box, true);
    add("label_47", "QLabel", "frame_21", "Max MCA Energy ", "", false);
    add("MaxMCAEnergyInput", "QLineEdit", "frame_21", "", Input, false);
    add("label_54", "QLabel", "frame_21", "keV", "", false);
    add("SendAck", "QCheckBox", "frame_21", "on:SendAck", "", false);
    add("EmuDLinkTrouble", "QCheckBox", "frame_21", "off:Emu DLink Trouble", "", false);
    add("dLinkStat", "QLabel", "frame_21", "DLink Stat", "", false);
    add("frame_21", "QFrame", "SetUpSFluo", "", Box, false);
    add("label_2", "QLabel", "frame", "D.T. Param", "", false);
    add("DTParamFileSelectB", "QPushButton", "frame", "Select DTP File", "", false);
    add("DTParamFile", "QLineEdit", "frame", "", Shown, false);
    add("ShowDTParams", "QComboBox", "frame", "", "", false);
    add("CrType1", "QRadioButton", "frame", "off:&Cr Type 1", "", true);
    // Type 2 is the model chosen at the start; the click on type 3 in buttonsAndRanges() relies on
    // it.
    add("CrType2", "QRadioButton", "frame", "on:Cr &Type 2", "", true);
    add("CrType3", "QRadioButton", "frame", "off:Cr Type &3", "", true);
    add("CrType4", "QRadioButton", "frame", "off:Cr Type4", "", false);
    add("line", "QFrame", "frame", "", "", false);
    add("label", "QLabel", "frame", "Convert Energys recorded in MCA files", "", false);
    add("SelMCAFilesToConvertEnergy", "QPushButton", "frame", "Select Files", "", false);
    add("line_2", "QFrame", "frame", "", "", false);
    add("label_3", "QLabel", "frame", "Max ROI Width [keV]", "", false);
    add("MaxROIWidthKeV", "QLineEdit", "frame", "2", Input, false);
    add("frame", "QFrame", "SetUpSFluo", "", Box, true);
}

void TestPanelForm::widgets()
{
    QFETCH(QString, cls);
    QFETCH(QString, holder);
    QFETCH(QString, state);
    QFETCH(QString, style);
    QFETCH(bool, tip);
    // The tag of the current row is the widget's object name.
    QWidget *w = panelWidget(panel.get(), QTest::currentDataTag());
    // QVERIFY leaves the function on failure, so the lines below never work on a null pointer.
    QVERIFY(w);
    // className() gives the run-time class, so a subclass with its own Q_OBJECT fails even though
    // a cast to the expected class would succeed.
    QCOMPARE(QString(w->metaObject()->className()), cls);
    QCOMPARE(holderOf(w, panel.get()), holder);
    // The selectors and the slider bring their own forms.
    if (cls == "SelectCh" || cls == "Slider")
        return;
    if (cls != "QFrame")
        QCOMPARE(stateOf(w), state);
    QCOMPARE(w->styleSheet(), style);
    QCOMPARE(!w->toolTip().isEmpty(), tip);
}

// Free radio buttons turn off by themselves; the four dead-time models are
// one group; the channel box's range; the name kept or given.
void TestPanelForm::buttonsAndRanges()
{
    // A panel of its own, because the clicks below change its state.
    SetUpSFluo p;
    QCOMPARE(p.objectName(), QString("SetUpSFluo"));
    // The button starts on. An exclusive radio button would ignore a click while it is on, so
    // going off proves that it is free.
    p.ShowSmoothed->click();
    QVERIFY(!p.ShowSmoothed->isChecked());
    // The neighbours in the same frame keep their first states, on and off.
    QVERIFY(p.FitToRaw->isChecked() && !p.ShowDiff->isChecked());
    // Both start off, and the second click must not take back the first.
    p.SelRealTime->click();
    p.SelLiveTime->click();
    QVERIFY(p.SelRealTime->isChecked() && p.SelLiveTime->isChecked());
    // The opposite case: type 2 was on and has to go off when type 3 is clicked.
    p.CrType3->click();
    QVERIFY(p.CrType3->isChecked() && !p.CrType2->isChecked());
    QCOMPARE(p.MCACh->minimum(), -10);
    QCOMPARE(p.MCACh->maximum(), 19);
    // The two selectors: one shows a channel, the other sums them.
    QVERIFY(p.SELBs1->singleSelection);
    QVERIFY(!p.SELBs2->singleSelection);
    QCOMPARE(p.SELBs1->Title->text(), QString("Select a SSD channel (MCA spectrum)"));
    // 19 channels is the state before a detector type is set; compare the 7 below.
    QCOMPARE(p.SELBs2->channels(), 19);
    // The type has to be set before setupChannels(), which then brings both selectors from 19 to 7
    // channels.
    p.DType = "DType7Ch";
    p.setupChannels();
    QCOMPARE(p.SELBs1->channels(), 7);
    QCOMPARE(p.SELBs2->channels(), 7);
    p.setLeftSideIs(true);
    QCOMPARE(p.SELBs1->LeftSideIs->text(), QString("Up"));
    QCOMPARE(p.SELBs2->LeftSideIs->text(), QString("Up"));
    // The data-link switches reach the detector unit.
    QSignalSpy acks(p.SFluo(), &AUnitSFluo::dLinkAck);
    // SendAck starts on and EmuDLinkTrouble off, so both calls are real changes. The spy already
    // listens, and flipping the switches alone must not emit an acknowledge.
    p.SendAck->setChecked(false);
    p.EmuDLinkTrouble->setChecked(true);
    QVERIFY(acks.isEmpty());
}

void TestPanelForm::presetsLandInTheWidgets()
{
    SetUpSFluo p;
    // The field starts at "2", so "1.5" can only come from this call, and it shows no trailing
    // zeros.
    p.setMaxROIWidthKeV(1.5);
    QCOMPARE(p.MaxROIWidthKeV->text(), QString("1.5"));
    // The field shows the name exactly as given, without turning it into an absolute path.
    p.selectedDTParamFile("dt2.txt");
    QCOMPARE(p.DTParamFile->text(), QString("dt2.txt"));
}

// The save-file dialog is made when first opened, in the data root, and
// its choice becomes the file name, a new name.
void TestPanelForm::fileDialogsStartInTheDataRoot()
{
    // Declared before the panel, so the folder is removed only after the panel is gone.
    QTemporaryDir dir;
    SetUpSFluo p;
    // Of the four texts the test expects "name new", row 0 and column 1, once a new name is
    // chosen.
    const QString tips[2][2] = {{"old", "name new"}, {"data new", "both new"}};
    p.setupPanel(nullptr, tips);
    // This has to come before the click: the dialog takes its folder when it is made.
    p.setDataRoot(dir.path());
    p.SelMCARecFile->click();
    QFileDialog *d = nullptr;
    // The dialog is not reached through the panel but found among the application's windows; the
    // visibility test passes over dialogs that were made but not opened.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<QFileDialog *>(w); f && f->isVisible())
            d = f;
    QVERIFY(d);
    // Canonical paths on both sides, because the temporary folder may be reached through a
    // symbolic link.
    QCOMPARE(QDir(d->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
    // Emitting the signal replaces the user's choice. The name has no suffix, and the panel adds
    // ".dat": spectra becomes spectra.dat.
    emit d->fileSelected(dir.filePath("spectra"));
    QCOMPARE(p.MCARecFile->text(), dir.filePath("spectra.dat"));
    QCOMPARE(p.MCARecFile->toolTip(), QString("name new"));
    d->close();
}

// The Japanese texts, the line edits' first values unchanged.
void TestPanelForm::japanese()
{
    QTranslator tr;
    QVERIFY(tr.load(":VelmarMsg_ja_JP"));
    // Installed only while the second panel is built. That panel keeps its Japanese texts after
    // the translator is removed, and the shared one was built without it.
    QCoreApplication::installTranslator(&tr);
    SetUpSFluo ja;
    QCoreApplication::removeTranslator(&tr);
    // Only a difference is asked for, so the translation can be reworded without touching the
    // test.
    QVERIFY(ja.MainTitle->text() != panel->MainTitle->text());
    QVERIFY(ja.SendROI->toolTip() != panel->SendROI->toolTip());
    // This list also holds line edits inside the selectors and the spin boxes, some of them with
    // equal names.
    for (QLineEdit *e : panel->findChildren<QLineEdit *>()) {
        auto *j = qobject_cast<QLineEdit *>(panelWidget(&ja, e->objectName()));
        // Of edits that share a name, only the one panelWidget() picks is compared. For the
        // skipped ones j may be null, which is why it is verified after this test.
        if (panelWidget(panel.get(), e->objectName()) != e)
            continue;
        QVERIFY(j);
        QCOMPARE(j->text(), e->text());
    }
    QCOMPARE(ja.PresetTime->text(), QString("120"));
}

// Stored MCA files take the energies of the current calibration; their
// counts, header lines and other lines stay; an unreadable file is told
// and the next one converted.
void TestPanelForm::conversion()
{
    QTemporaryDir dir;
    // The missing file stands in the middle, so Conv_b.dat proves that the run goes on after a
    // failure.
    const QStringList inputs = {dir.filePath("a.dat"), dir.filePath("missing.dat"), dir.filePath("b.dat")};
    for (const QString &f : {inputs[0], inputs[2]}) {
        QFile out(f);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // One data line with tabs, one with blanks and a surplus field, and one line that is no
        // data at all.
        out.write("# Velmar MCA Ver. 1 x\n# MCA Length   : 3\n\n"
                  "0\t9.9\t5\t9.9\t6\n"
                  "1 8.8 7 8.8 8 extra\n"
                  "two words\n");
    }
    SetUpSFluo p;
    QStringList told;
    connect(&p, &SetUpSFluo::ShowMessage, this, [&](const QString &m) { told << m; });
    QSignalSpy logged(&p, &SetUpSFluo::LogMsg);
    p.MCAFNamesSelected(inputs);
    // Waits in the event loop until the closing message arrives, so the conversion may finish
    // after the call has returned.
    QTRY_VERIFY(told.contains("Finish Converting"));
    QCOMPARE(logged.count(), 1);
    QVERIFY(!QFile::exists(dir.filePath("Conv_missing.dat")));
    // Each result lies beside its source, with "Conv_" before the file name.
    for (const QString &name : {"Conv_a.dat", "Conv_b.dat"}) {
        QFile in(dir.filePath(name));
        QVERIFY(in.open(QIODevice::ReadOnly));
        // Both energy columns are replaced: 9.9 becomes 0 for pixel 0 and 8.8 becomes 0.01 for
        // pixel 1, which is 100 pixels per keV. The counts 5, 6, 7 and 8 stay, blanks become tabs
        // and the surplus field is dropped.
        QCOMPARE(QString::fromUtf8(in.readAll()),
                 QString("# Velmar MCA Ver. 1 x\n# MCA Length   : 3\n\n"
                         "0\t0\t5\t0\t6\n"
                         "1\t0.01\t7\t0.01\t8\n"
                         "two words\n"));
    }
    // The source keeps its old energies; the conversion must not write over it.
    QFile a(inputs[0]);
    QVERIFY(a.open(QIODevice::ReadOnly));
    QVERIFY(a.readAll().contains("9.9"));
}

// Pictures of a panel in both languages and of the 7-channel layout:
//   VELMAR_FORM_SHOTS=/tmp/shots QT_QPA_PLATFORM=xcb xvfb-run -a \
//       build/tests/sfluo/sfluo_tst_panelform shots
void TestPanelForm::shots()
{
    const QString dir = qEnvironmentVariable("VELMAR_FORM_SHOTS");
    // Without the variable the test is skipped, not failed, so ordinary runs write no pictures.
    if (dir.isEmpty())
        QSKIP("VELMAR_FORM_SHOTS names no folder");
    QVERIFY(QDir().mkpath(dir));
    for (const QString lang : {"en", "ja", "7ch"}) {
        QTranslator tr;
        // Only this round installs a translator, and it has to happen before the panel is built,
        // as the texts are set then.
        if (lang == "ja") {
            QVERIFY(tr.load(":VelmarMsg_ja_JP"));
            QCoreApplication::installTranslator(&tr);
        }
        SetUpSFluo p;
        if (lang == "7ch") {
            p.DType = "DType7Ch";
            p.setupChannels();
        }
        p.show();
        // Grabbing waits until the window is exposed, and the events after it let pending layout
        // and paint work finish.
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QCoreApplication::processEvents();
        QVERIFY(p.grab().save(dir + "/panel-" + lang + ".png"));
        // In the rounds that installed nothing this call has no effect, so it needs no condition.
        QCoreApplication::removeTranslator(&tr);
    }
}

// The widgets need the QApplication this macro creates. The moc file is included below because the
// Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestPanelForm)
#include "tst_panelform.moc"
