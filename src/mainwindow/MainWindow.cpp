/*
 * Builds the main window, joins the parts of the program by signals and takes them apart again at
 * the end. The constructor makes the objects the definition file writes to, reads that file, sets
 * up what depends on its units and crystals, and opens the server connection last. The def...
 * methods are the window's answers to the definition reader: messages, line colours, detector
 * pages and the debug switch. Some of them can run before the message client exists, so they test
 * for it.
 */
#include "mainwindow/MainWindow.h"

#include "motion/ScanInfo.h"
#include "sequences/DarkTable.h"

#include "beamline/Alarm2s.h"
#include "beamline/Alarms.h"
#include "beamline/CEYModes.h"
#include "beamline/PeriodicTable.h"
#include "beamline/ShowRecords.h"
#include "beamline/SelMC2.h"
#include "beamline/TuningTable.h"
#include "core/DbgOut.h"
#include "core/Dialogs.h"
#include "core/LazyFileDialog.h"
#include "core/ExecLog.h"
#include "core/Version.h"

#include <QFileInfo>
#include "core/Record.h"
#include "core/WindowState.h"
#include "motion/MoveWith.h"
#include "motion/PMConditions.h"
#include "motion/PositionRecorder.h"
#include "settings/Conditions.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/SetUpSFluo.h"
#include "stars/Stars.h"
#include "stars/StarsSV2.h"
#include "units/AMotor.h"
#include "units/ASensor.h"
#include "units/Status.h"
#include "units/Units.h"
#include "units/UsingUnits.h"
#include "mainwindow/PageScroll.h"
#include "mainwindow/WheelGuard.h"
#include "views/LineColors.h"
#include "sequences/MeasTimeC.h"
#include "sfluo/RoiSetup.h"
#include "sfluo/aMCAMap.h"
#include "views/LineColorsEditor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QErrorMessage>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTime>
#include <QTimer>

#include <cstdlib>

QString DefFileName = "VELMAR.def";
MainWindow *TheMainWindow = nullptr;
const QStringList MeasModeNames = {"Transmission", "Fluorescence", "Aux input", "Extra mode", "", "", ""};

// Construction runs in stages that depend on each other: the form and the log, the objects the
// definition fills, the definition itself, the pages and tools built from its units, the server
// connection, and finally the window places. Something moved ahead of ReadDef() sees no units yet;
// something the reader uses must stay in front of it.
MainWindow::MainWindow(QString baseName, QString workDir, bool debug, QWidget *parent)
    : QMainWindow(parent)
{
    // One guard for the application, before any widget is polished.
    static QPointer<WheelGuard> wheelGuard;
    // The pointer is static, so a further window finds the guard in place and does not filter the
    // events twice. QPointer turns null by itself when the guard is destroyed with the
    // application.
    if (!wheelGuard) {
        wheelGuard = new WheelGuard(qApp);
        qApp->installEventFilter(wheelGuard);
    }
    setupUi(this);
    settleMainTabPages();
    Dialogs::global()->newDialog0();
    KETLabel = tr("KET: ");
    DebugMode = debug;
    // The time is taken now, but the line can be logged only once the log area and the log path
    // are set.
    const QString startMsg = QTime::currentTime().toString("hh:mm:ss> ") + "Start Init";

    dbgOut = new DbgOut("VelmarDbg.dat");
    dbgOut->setEnabled(DebugMode);
    dbgOut->out0("init00");

    connect(statusBar(), &QStatusBar::messageChanged, this, &MainWindow::statusMessageChanged);
    MeasStyle = "background-color: rgb(255, 245, 210)";

    setupLogArea();
    setLogPath(workDir);
    NewLogMsg(startMsg);

    dbgOut->out0("init 0");
    FontSize = -1;
    MainTab->setCurrentIndex(0);
    // The two empty separator pages would show as tabs without a title.
    for (QWidget *spacer : {SpacerTab, SpacerTab2})
        for (int i = 0; i < MainTab->count(); i++)
            if (mainTabPage(i) == spacer)
                MainTab->setTabVisible(i, false);

    DXMCenterFile = "DXMCenter.cfg";
    QXafsPointLimit = 9990;
    NXafsPointLimit = 2000;
    QXafsShortestInterval = 2.0e-4;
    BeamlineName = "BL9Q4";

    AutoShutter->setChecked(false);
    AutoShutter->setEnabled(false);
    AutoShutter->hide();
    ShutterOC->setEnabled(false);
    ShutterOC->hide();
    NewLogMsg("Finish Setup valiables stage 1");

    RunTimer = new QElapsedTimer;
    RunTimer->start();

    // The first index tells whether the data is new, the second whether the name is new: [1][0] is
    // new data under an old name.
    FileNameStatTexts << QStringList{tr("Both the name and the data is old."),
                                     tr("The name is new, but the data is old.")}
                      << QStringList{tr("The data is new, but the name is old."),
                                     tr("The data and the name is new, but not saved.")};

    // The emission-line table comes with the detector panels (sfluo/).
    units = new Units(this);
    units->setD(3.13553);

    MMTimer = new QTimer(this);
    UUnits = new UsingUnits(this);
    ScanTimer = new QTimer(this);
    MonTimer = new QTimer(this);
    MeasTimer = new QTimer(this);
    MeasDarkTimer = new QTimer(this);
    I0RecTimer = new QTimer(this);
    XafsWaitTimer = new QTimer(this);
    // With an interval of 0 and a single shot, the timeout comes once, as soon as the event loop
    // has handled what is waiting.
    XafsWaitTimer->setInterval(0);
    XafsWaitTimer->setSingleShot(true);
    connect(XafsWaitTimer, &QTimer::timeout, this, &MainWindow::clearXafsWaitTimerBlock);

    statusPanel = new Status;
    gridLayout_36->addWidget(statusPanel, 0, 0);
    NodeName = KeyFileBase = WindowTitle = baseName;

    // The parts of the Stat/Config page are made on it: a move there
    // would style each of their widgets again.
    QWidget *statPage = statusPanel->AreaBase;
    SSVSelect = new StarsSV2(statPage);
    conds = new Conditions(statPage);
    // The address of the list is given, not its contents, so sensors that ReadDef() adds later are
    // found through it. The motor list below is passed in the same way.
    conds->setSensors(&ASensors);
    conds->setVersionInfo(VelmarVersion(), __DATE__, __TIME__);
    // A LOAD_LINE_COLORS line of the definition loads into these.
    lineColors = new LineColors;
    lineColorsEditor = new LineColorsEditor;
    lineColorsEditor->SetLineColors(lineColors);
    connect(lineColorsEditor, &LineColorsEditor::dbgout0, this, qOverload<QString>(&MainWindow::dbgout0));
    connect(conds, &Conditions::editLineColors, lineColorsEditor, &LineColorsEditor::show);
    connect(conds, &Conditions::NewDiff1, this, &MainWindow::NewDiff1, Qt::UniqueConnection);
    connect(conds, &Conditions::NewDiff2, this, &MainWindow::NewDiff2, Qt::UniqueConnection);
    conds->moveWith()->motors = &AMotors;
    conds->moveWith()->locks = UUnits;
    connect(conds->moveWith(), &MoveWith::showMessage, this, &MainWindow::ShowMessageOnSBar);
    connect(conds->moveWith(), &MoveWith::dbgout0, this, qOverload<QString>(&MainWindow::dbgout0));
    // CreateUnit() passes these on as parents, so they must be set before the definition is read.
    // The destructor also knows the units it has to delete by this parent.
    unitParent = this;
    panelParent = this;
    S2DRecord = new Record("record.dat", this);

    // The alarm lists and the CEY modes are the definition's.
    connect(alarm2s, &Alarm2s::alarm, this, &MainWindow::alarm, Qt::UniqueConnection);
    connect(alarms, &Alarms::alarmSwitched, this, &MainWindow::logAlarmSwitched, Qt::UniqueConnection);
    connect(alarm2s, &Alarm2s::levelChanged, this, &MainWindow::logAlarmLevel, Qt::UniqueConnection);
    execLog = new ExecLog;
    connect(execLog, &ExecLog::starting, this, &MainWindow::AutoFullDump, Qt::UniqueConnection);
    connect(conds, &Conditions::ExecLogChanged, execLog, &ExecLog::newLogFile, Qt::UniqueConnection);
    // A lambda cannot be given Qt::UniqueConnection, so these three connections would double if
    // this code ran twice on the same objects.
    connect(conds, &Conditions::changedCheckDSPMeasNo, this, [this] { changedCheckSFluoMeasNo(); });
    connect(conds, &Conditions::changedCheckDSPMeasId, this, [this] { changedCheckSFluoMeasId(); });
    connect(conds, &Conditions::changedDataWaitTimeInSec, this,
            [this](double sec) { setDataWaitTimes(sec); });
    connect(conds, &Conditions::NewLogMsg, this, &MainWindow::NewLogMsg, Qt::UniqueConnection);
    NewLogMsg("Finish Setup many instances");

    // From here on the unit lists are filled. While it reads, the def... methods may use MainTab,
    // lineColorsEditor and dbgOut, which therefore exist already.
    ReadDef(DefFileName);
    defSetDefaultS2DMode(); // as a DEFAULT_S2D_MODE line chose
    NewLogMsg("Finish Read Def");
    setupRemote();
    copyAutoFullDump();

    execLog->logStarting();
    QStringList keys = {"Xafs_M.", "Monitor", "Scan_M."};
    // Each panel is told its index and the common prefix before its key is asked for, so that the
    // key can be built from them.
    for (int i = 0; i < SetUpSFluos.size(); i++) {
        SetUpSFluos[i]->setExecLog(execLog, i, "MCA_M");
        keys << SetUpSFluos[i]->execLogKey();
    }
    keys << "2D_SCAN";
    for (const QString &key : keys)
        execLog->addKey(key);
    // This comes before the loop that sets each key to 1, the value the running check further down
    // takes as idle.
    execLog->lastStat();
    for (const QString &key : keys)
        execLog->setStatus(key, 1);
    // Connected only now, so the status changes made just above are not sent out as events.
    connect(execLog, &ExecLog::SignalToStars, this, &MainWindow::SignalToStars,
            Qt::UniqueConnection);
    NewLogMsg("Finish Setup Full Dump/Restore");

    // The list of crystals is complete once the definition has been read.
    selMC = new SelMC2(Crystals, statPage);
    connect(selMC, &SelMC2::NewLogMsg, this, &MainWindow::NewLogMsg);
    connect(selMC, &SelMC2::NewLatticeConstant, this, &MainWindow::newLatticeConstant);
    setWindowTitle(WindowTitle);

    stars = new Stars;
    // The key file and node names are used here, after the definition, and not where they were
    // first set from baseName.
    stars->ReadStarsKeys(KeyFileBase, NodeName);
    stars->SetNewSVAddress(SSVSelect->SSVAddress());
    stars->SetNewSVPort(SSVSelect->SSVPort());
    connect(stars, &Stars::EvAll, this, &MainWindow::RcvEvAll, Qt::UniqueConnection);
    connect(stars, &Stars::dbgout0, dbgOut, &DbgOut::out0);
    // A debug switch in the definition could not reach a client that was not made yet, so its
    // trace connection is settled here.
    followDbgOut();
    connect(stars, &Stars::NewLogMsg, this, &MainWindow::NewLogMsg);
    connect(stars, &Stars::EvAll, alarm2s, &Alarm2s::RcvEv, Qt::UniqueConnection);

    tuningTable = new TuningTable;
    connect(conds, &Conditions::AskToSaveDTh1TTable, tuningTable, &TuningTable::SaveTuneTable,
            Qt::UniqueConnection);
    connect(conds, &Conditions::AskToLoadDTh1TTable, tuningTable, &TuningTable::LoadTuneTable,
            Qt::UniqueConnection);
    connect(conds, &Conditions::AskToShowDTh1TTable, tuningTable, &TuningTable::ShowTuneTable,
            Qt::UniqueConnection);
    PMConds = new PMConditions(statPage);

    conds->setupI0CheckSensors();
    NewLogMsg("Before Initializing many parts");
    // Runs once here without a server, and again each time the client reports ConnectionIsReady,
    // which is connected further down.
    Initialize();
    NewLogMsg("Finish Initialize AUnits 1");

    setupView();
    NewLogMsg("Finish setupView");
    setupCommonArea();
    NewLogMsg("Finish setupCommonArea");
    setupFNameStatTips();
    setupSetupArea();
    NewLogMsg("Finish setupSetupArea");
    setupSFluo();
    NewLogMsg("Finish setupSFluo");
    setupChanger();
    NewLogMsg("Finish setupChanger");
    setupQXafs();
    NewLogMsg("Finish setupQXafs");
    setupMeasTab();
    NewLogMsg("Finish setupMeasTab");
    setupReadData();
    NewLogMsg("Finish setupReadData");
    setup2DScan();
    NewLogMsg("Finish setup2DScan");
    setupAutoSequence();
    NewLogMsg("Finish setupAutoSequence");
    setupDeadTimeCorrection();
    NewLogMsg("Finish setupDeadTimeCorrection");
    setupRoiSetup();
    NewLogMsg("Finish setupRoiSetup");
    setupMtc();
    NewLogMsg("Finish setupMtc");
    SetNewGosAndFluos();
    NewLogMsg("Finish set new Gos and Fluos");

    posRecorder = new PositionRecorder;
    posRecorder->setMotors(&AMotors);
    connect(ShowRecorder, &QPushButton::clicked, posRecorder, &PositionRecorder::show);
    connect(posRecorder, &PositionRecorder::recordedPositions, this, &MainWindow::setRecordedPositions);

    RangeOutNotice.setWindowTitle(tr("Range Out!!"));
    RangeOutNotice.setIcon(QMessageBox::Information);
    // Neither box is modal, so the program goes on while one is open. The answer to the second box
    // therefore comes through finished() and not as a return value.
    RangeOutNotice.setModal(false);
    RangeOutNotice.setText(tr("Notice\nRange Out!"));
    RangeOutNotice.setStandardButtons(QMessageBox::Ok);
    RangeOutNotice.setDefaultButton(QMessageBox::Ok);
    RangeOutLevel2Box.setWindowTitle(tr("Range Out!!"));
    RangeOutLevel2Box.setIcon(QMessageBox::Warning);
    RangeOutLevel2Box.setModal(false);
    RangeOutLevel2Box.setText(tr("Range Out!!"));
    RangeOutLevel2Box.setStandardButtons(QMessageBox::Retry | QMessageBox::Ignore);
    RangeOutLevel2Box.setDefaultButton(QMessageBox::Retry);
    connect(&RangeOutLevel2Box, &QMessageBox::finished, this, &MainWindow::reactOnRangeOutMsgLevel2,
            Qt::UniqueConnection);

    showRecords = new ShowRecords(statPage);
    showRecords->setRecords(aUnitRecords);
    // The panel receives the finished parts, so this has to follow the making of selMC, PMConds
    // and showRecords.
    statusPanel->setupStatArea(&AMotors, &ASensors, SSVSelect, selMC, conds, PMConds, alarm2s,
                               showRecords);
    connect(statusPanel, &Status::NeedListNodes, this, &MainWindow::SendListNodes,
            Qt::UniqueConnection);
    connect(conds, &Conditions::SetDXMPMC, this, &MainWindow::SetDXMPMC, Qt::UniqueConnection);
    conds->setupDataRoot();

    // No selected crystal, or an index outside the list, is logged as "---" instead of reading
    // past the list.
    if (selMC->selectedIndex() >= 0 && selMC->selectedIndex() < Crystals.size()) {
        const MonoCrystal &c = Crystals[selMC->selectedIndex()];
        NewLogMsg(tr("Mono: %1 (%2 A)").arg(c.name).arg(QString::number(c.d, 'g', QLocale::FloatingPointShortest)));
    } else {
        NewLogMsg(tr("Mono: %1 (%2 A)").arg("---").arg("---"));
    }

    connect(stars, &Stars::AskShowStat, this, &MainWindow::ShowMessageOnSBar, Qt::UniqueConnection);
    // A static slot: a unique connection would not be made at all.
    connect(action_Quit, &QAction::triggered, qApp, &QApplication::closeAllWindows);
    connect(SSVSelect, &StarsSV2::SSVNewAddress, stars, &Stars::SetNewSVAddress, Qt::UniqueConnection);
    connect(SSVSelect, &StarsSV2::SSVNewPort, stars, &Stars::SetNewSVPort, Qt::UniqueConnection);
    connect(stars, &Stars::RecordSSVHistory, SSVSelect, &StarsSV2::RecordSSVHistory,
            Qt::UniqueConnection);
    connect(SSVSelect, &StarsSV2::AskReConnect, stars, &Stars::ReConnect, Qt::UniqueConnection);
    connect(SSVSelect, &StarsSV2::LogMsg, this, &MainWindow::NewLogMsg, Qt::UniqueConnection);
    // The check is called later, whenever a server change is asked for, so it looks at the
    // statuses of that moment. One key with a value other than 1 is enough to answer true; with no
    // log the answer is false.
    SSVSelect->setRunningCheck([this] {
        if (!execLog)
            return false;
        const QMap<QString, int> st = execLog->status();
        return std::any_of(st.cbegin(), st.cend(), [](int v) { return v != 1; });
    });
    connect(stars, &Stars::ReConnected, this, &MainWindow::InitializeUnitsAgain, Qt::UniqueConnection);
    connect(stars, &Stars::ConnectionIsReady, this, &MainWindow::Initialize, Qt::UniqueConnection);
    connect(stars, &Stars::AnsListNodes, this, &MainWindow::RcvListNodes, Qt::UniqueConnection);
    connect(stars, &Stars::EvConnected, this, &MainWindow::SomeDrvIsConnected, Qt::UniqueConnection);
    connect(stars, &Stars::EvDisconnected, this, &MainWindow::SomeDrvIsDisconnected,
            Qt::UniqueConnection);
    connect(stars, &Stars::ConnectionLost, this, &MainWindow::ServerLost, Qt::UniqueConnection);

    // The mode is unchecked as well as disabled, because the state of QXafsMode decides below
    // which box of measurement modes is seen.
    if (!QXafsAvailable) {
        QXafsMode->setChecked(false);
        QXafsMode->setEnabled(false);
    }

    connect(MMTimer, &QTimer::timeout, this, &MainWindow::MotorMove, Qt::UniqueConnection);
    connect(ScanTimer, &QTimer::timeout, this, &MainWindow::ScanSequence, Qt::UniqueConnection);
    connect(MonTimer, &QTimer::timeout, this, &MainWindow::MonSequence, Qt::UniqueConnection);
    connect(MeasTimer, &QTimer::timeout, this, &MainWindow::MeasSequence, Qt::UniqueConnection);
    connect(MeasDarkTimer, &QTimer::timeout, this, &MainWindow::MeasDarkSequence,
            Qt::UniqueConnection);

    connect(stars, &Stars::SSisActive, statusPanel, &Status::SetSSVStat, Qt::UniqueConnection);
    connect(AddNewDTh1TPoint, &QPushButton::clicked, this, &MainWindow::AddNewDTh1TunePoint,
            Qt::UniqueConnection);
    connect(Special, &QPushButton::clicked, this, &MainWindow::SpecialMove);
    connect(FullDumpB, &QPushButton::clicked, this, &MainWindow::FullDump);
    connect(FullRestoreB, &QPushButton::clicked, this, &MainWindow::FullRestore);
    connect(FullRestore2B, &QPushButton::clicked, this, &MainWindow::FullRestore2);
    connect(this, &MainWindow::AskSecondFullRestore, this, &MainWindow::SecondFullRestore,
            Qt::UniqueConnection);
    connect(ShutterOC, &QPushButton::clicked, this, &MainWindow::toggleShutter);

    setupMeasModes();
    // The two boxes take the opposite state of one switch, so exactly one of them is set visible.
    QMeasModesBox->setVisible(QXafsMode->isChecked());
    NMeasModesBox->setVisible(!QXafsMode->isChecked());
    // A negative index means that no mode is selected, and then the box stays hidden.
    CEYSetupBox->setVisible(ceyModes->selected() >= 0);
    setupCEYControl();

    // The dump is restored only if the log says the last run did not end normally. It comes this
    // late because the units and the pages it fills must exist.
    if (!execLog->lastEndedNormally()) {
        // A first start has no automatic dump yet: nothing to restore.
        const QString copy = conds->autoFullDumpCopyFile();
        // The execution log records a restore only when one ran.
        if (!QFileInfo::exists(copy))
            NewLogMsg(tr("There is no automatic dump [%1] to restore.").arg(copy));
        else if (FullRestore0(copy))
            execLog->logRestore();
    }

    stars->AskStatus();
    dbgOut->out0("before Make Connection ---------------------------------------------");
    // The connection is opened after the client's signals have been connected, so that its first
    // answers and events find their receivers.
    stars->MakeConnection();
    dbgOut->out0("after Make Connection ---------------------------------------------");

    NewLogMsg("End of constructing MainWindow");

    bool mainPopUp = true;
    // Asked before the places are restored, since a first start takes another way below: the
    // screen corner, and an arrangement before anything is shown.
    FirstStart = !HasWindowState("MainWindow");
    // The result says whether the window is to be shown. It is kept until the place is settled, so
    // that the window does not appear first and jump afterwards.
    const bool shown = RestoreWindowGeometry(this, "MainWindow", &mainPopUp);
    RestoreWindowGeometry(popDocBase, "GPopDocBase", &popUp);
    // A first start begins at the screen's corner; a saved place off the
    // present screen is brought back onto it.
    if (FirstStart && screen())
        move(screen()->availableGeometry().topLeft());
    // This works on the restored place, so it must follow both the restoring and the move of a
    // first start.
    KeepOnScreen(this);
    KeepOnScreen(popDocBase);
    // The graph as it was left: in its own window, or docked with no
    // empty window over it. A first start has the windows arranged for
    // the screen before either is shown, so that a graph window with no
    // room docks before it is shown and the window is not painted twice.
    if (popUp)
        popDocBase->layout()->addWidget(GraphBase);
    if (FirstStart && popUp) {
        // The two flags mark the passes made before the windows are shown and are taken back right
        // after them. The first pass may dock the graph and clear popUp, which is why popUp is
        // tested again before the second.
        ArrangePending = GraphWindowDue = true;
        fitToScreen();
        if (popUp)
            fitToScreen(); // the graph window at its place, its chrome as it is there
        ArrangePending = GraphWindowDue = false;
    }
    setVisible(shown);
    // popUp is used as the arranging left it, so a graph that was docked meanwhile opens no window
    // of its own.
    popDocBase->setVisible(popUp);
    fitToScreen();
    // A graph window's layout settles once it is shown: fitted again then.
    if (popUp)
        fitToScreenLater();
}

// The order matters: signals to the window are cut first, then the units go while the lists and
// pages still exist, then views, dialogs and tools. The message client goes near the end and the
// debug output last, because the others may still write to it.
MainWindow::~MainWindow()
{
    // The form's widgets outlive the window's own members; their last
    // signals (a line edit losing the focus as the window goes) must not
    // reach it.
    for (QObject *o : findChildren<QObject *>())
        disconnect(o, nullptr, this, nullptr);
    // The saved 2D-scan settings live as long as their entries.
    if (S2DSavedSettings)
        for (int i = 0; i < S2DSavedSettings->count(); i++)
            delete S2DSavedSettings->itemData(i).value<S2DInfo *>();
    // The units go while the window is whole.
    QList<AUnit0 *> owned;
    // Only units whose parent is this window are collected. A detector unit belongs to its panel
    // and goes with that.
    for (AUnit0 *u : allUnits())
        if (u->parent() == this)
            owned << u;
    // The lists are cleaned before the units are deleted, so that nothing walking them later meets
    // a freed unit. The lambda compares addresses and does not touch the units.
    for (QVector<AMotor *> *l : {&AMotors, &HiddenAMotors})
        l->removeIf([&owned](AMotor *m) { return owned.contains(m); });
    for (QVector<ASensor *> *l : {&ASensors, &HiddenASensors})
        l->removeIf([&owned](ASensor *s) { return owned.contains(s); });
    qDeleteAll(owned);
    // The holders go before their pages: a detector's spectrum view leaves
    // unharmed, the others with their holders.
    qDeleteAll(views);
    // qDeleteAll() leaves the old addresses in the container, so it is emptied at once; the same
    // is done for the maps below.
    views.clear();
    qDeleteAll(MeasMCAMaps);
    MeasMCAMaps.clear();
    // Deleting a null pointer does nothing, so boxes and dialogs that were not made need no test.
    for (QObject *o : std::initializer_list<QObject *>{
             StopMsgBox, ResumeMsgBox, OverwriteMsgBox, BlockCheckMsgBox, XafsWarningMsgBox,
             NoDarkMsgBox, I0CheckErrMsgBox, MeasFaultBox, ScanFaultBox, DarkFaultBox, DataWriteErrBox, DataFileDialog, SaveBlockDialog,
             LoadBlockDialog, mtcObj})
        delete o;
    // The graph area and the status panel belong to the window's tree.
    if (popDocBase && popDocBase->isAncestorOf(GraphBase))
        GraphBase0->layout()->addWidget(GraphBase);
    // GraphBase has been moved back by now; still inside, it would be deleted here as a child.
    delete popDocBase;
    delete darkTable;
    delete roiSetup;
    delete logFile;
    qDeleteAll(ScanInfos);
    delete MonLinesDialog;
    delete ScanFileDialog;
    delete DTCorrectionFileDialog;
    delete CScanTimer;
    delete MonStream;
    delete MonFile;
    delete MonElapsed;
    delete MonOverwriteBox;
    delete MonFileDialog;
    delete execLog;
    delete posRecorder;
    delete PMConds;
    delete tuningTable;
    delete periodicTable;
    // With a parent the selector is left to that parent; without one it has to be deleted here.
    if (selMC && !selMC->parent())
        delete selMC;
    delete ErrMsgDialog;
    // The editor goes before the colours, because it was given a pointer to them.
    delete lineColorsEditor;
    delete lineColors;
    delete conds;
    delete stars;
    delete logFileDialog;
    delete RunTimer;
    // Signals of the client, the conditions and the editor lead to this object, so it outlives
    // them.
    delete dbgOut;
}

// Reads the value at the moment of the call. It starts at the 3.13553 set in the constructor and
// may change later, so it should not be kept.
double MainWindow::latticeSpacing() const
{
    return units->d;
}

// Shows the text for the given time in milliseconds, where 0 keeps it until the next message, and
// copies it to the log. NewLogMsg() may call back into this method, which is why the copying is
// guarded.
void MainWindow::ShowMessageOnSBar(QString msg, int time)
{
    statusBar()->showMessage(msg, time);
    // The log reports its own failures here; they do not go back into it.
    static bool logging = false;
    // A nested call is shown but not logged, which ends the loop at once. The second test compares
    // whole translated texts, so it works only while this wording is the same as the one the log
    // uses for its failure.
    if (logging || msg == tr("Cannot open Log File [%1]\n").arg(logFilePath()))
        return;
    logging = true;
    NewLogMsg(msg);
    logging = false;
}

void MainWindow::statusMessageChanged(const QString &) {}

void MainWindow::SignalToStars(QString event)
{
    // Panels are connected to this slot while the definition is read, before the client is made;
    // an event from that time is dropped.
    if (stars)
        stars->SendEvent(event);
}

void MainWindow::dbgout0(QString msg, bool withSysMark)
{
    if (dbgOut)
        dbgOut->out0(msg, withSysMark);
}

// This overload with a single argument fits the signals that carry one QString, and the
// connections in the constructor pick it with qOverload. It writes with the system mark on.
void MainWindow::dbgout0(QString msg)
{
    dbgout0(msg, true);
}

void MainWindow::defLogMsg(const QString &msg)
{
    NewLogMsg(msg);
}

// A definition file that cannot be used ends the program, with the reason
// on standard error first (a box may wait for a user who is not there),
// then shown.
void MainWindow::defFatal(const QString &title, const QString &text)
{
    BeamlineDef::printFatal(title, text);
    QMessageBox::warning(this, title, text, QMessageBox::Ok);
    // The program ends here with status 2. Since std::exit() does not unwind the stack, the
    // definition reader that called this does not continue.
    std::exit(2);
}

void MainWindow::defLoadLineColors(const QString &fname)
{
    // The editor was given the window's LineColors in the constructor, so loading through it
    // changes the colours the window holds.
    if (lineColorsEditor)
        lineColorsEditor->load(fname);
}

void MainWindow::defConnectDetectorPanel(SetUpSFluo *panel)
{
    connect(panel, &SetUpSFluo::SignalToStars, this, &MainWindow::SignalToStars);
}

// A detector panel's page is made first, in the tab widget's own stack, so
// that neither the panel nor its page moves when the page joins the tabs.
QWidget *MainWindow::defDetectorPagePlace()
{
    // QTabWidget keeps its pages in a stack that is its direct child. The search stays on that
    // level, so a stacked widget inside one of the pages is not taken by mistake.
    auto *stack = MainTab->findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly);
    auto *scroll = new PageScroll(stack);
    // An explicit hide is needed: a child without it would appear with its parent, before it has
    // become a tab.
    scroll->hide();
    // The panel is made on the viewport, so the page is two steps above it. detectorPageOf()
    // relies on exactly this nesting.
    return scroll->viewport();
}

// Goes from the panel to the viewport and on to the page. The result is null for a panel without a
// parent, or with one that is not inside a PageScroll, so callers must test it.
static PageScroll *detectorPageOf(SetUpSFluo *panel)
{
    QWidget *place = panel->parentWidget();
    return place ? qobject_cast<PageScroll *>(place->parentWidget()) : nullptr;
}

void MainWindow::defDropDetectorPagePlace(SetUpSFluo *panel)
{
    if (PageScroll *scroll = detectorPageOf(panel)) {
        // The panel must leave first, or deleting the page would delete it as well. Afterwards it
        // has no parent and the caller is responsible for it; readUnitLine() deletes it, while
        // readSSDFields() hides it.
        panel->setParent(nullptr);
        delete scroll;
    }
}

void MainWindow::defInsertDetectorPage(SetUpSFluo *panel, int k, const QString &title)
{
    PageScroll *scroll = detectorPageOf(panel);
    // A panel made without a prepared page still gets one here.
    if (!scroll)
        scroll = new PageScroll;
    scroll->setPage(panel);
    MainTab->insertTab(k, scroll, title);
}

void MainWindow::defSetDefaultS2DMode()
{
    QRadioButton *modes[3] = {S2DStepScan, S2DQuasiContScan, S2DRealContScan};
    // The number is limited to the three buttons: -1 picks the first and 5 the last.
    QRadioButton *b = modes[qBound(0, DefaultS2DMode, 2)];
    if (b)
        b->setChecked(true);
}

void MainWindow::defSetDbgOut(bool on)
{
    if (dbgOut)
        dbgOut->setEnabled(on);
    // The state of the output has just changed, so the trace connection has to be matched to it.
    followDbgOut();
}

// The message client's trace goes to the debug output while that writes;
// else the client does not make it.
void MainWindow::followDbgOut()
{
    if (!stars || !dbgOut)
        return;
    // The old connection is cut first in either case. Repeated calls thus leave one connection
    // while the output is on and none while it is off. The client's dbgout0 signal is connected
    // separately and stays.
    disconnect(stars, &Stars::AskRecord, dbgOut, &DbgOut::out0);
    if (dbgOut->isEnabled())
        connect(stars, &Stars::AskRecord, dbgOut, &DbgOut::out0, Qt::UniqueConnection);
}
