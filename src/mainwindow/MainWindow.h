#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include "beamline/SeqScript.h"
#include "core/WaitGuard.h"
#include "datafiles/HeadPatches.h"
#include "deffile/BeamlineDef.h"
#include "motion/RelAbs.h"
#include "scan2d/S2DInfo.h"
#include "stars/SMsg.h"
#include "units/MUnits.h"
#include "views/ViewCTRL.h"
#include "sequences/QXafsBody.h"
#include "sequences/QXafsParams.h"
#include "xafs/AutoModeParam.h"
#include "xafs/BlockFile.h"
#include "xafs/SensSelection.h"
#include "xafs/XafsBlockSet.h"
#include "xafs/XafsMeasInfo.h"

#include "form/MainWindowForm.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QRadioButton>
#include <QString>
#include <QStringList>

class aMCAMap;
class aMCASet;
class Alarm2s;
class ShowRecords;
class AUnitSFluo;
class CheckUnits;
class SpecChanger;
class AUnitRemote;
class MeasMode;
class MeasTimeC;
class Alarms;
class CEYModes;
class Changer;
struct ChangerAxis;
class FluoDBase;
class RoiSetup;
class Conditions;
class LineColors;
class LineColorsEditor;
class DbgOut;
class ExecLog;
class QFile;
class QDialog;
class QElapsedTimer;
class QTextStream;
class QLabel;
class QLineEdit;
class QSpinBox;
class QErrorMessage;
class QFileDialog;
class LazyFileDialog;
class LazyTextPage;
class PMConditions;
class PeriodicTable;
class SelMC2;
class SetUpSFluo;
class TuningTable;
class PositionRecorder;
class QPrintDialog;
class QPrinter;
class QTimer;
class Record;
class S2DB;
class QComboBox;
class S2DView;
class SelectCh;
class Stars;
class StarsSV2;
class Status;
class Units;
class UsingUnits;
class XYView;
class TYView;
class MonLine;
struct DumpRow;
class MonInfo;
class ScanInfo;
class DarkTable;
class AUnit0;
class AMotor;
class ASensor;

extern QString DefFileName;
class MainWindow;
extern MainWindow *TheMainWindow;
extern const QStringList MeasModeNames;
// The monochromator's energy at a pulse position, for the graphs' marker.
double monoPulseToKeVCB(double x);

// The program's one window and the owner of every other object.
class MainWindow : public QMainWindow, public Ui::MainWindow, public BeamlineDef
{
    Q_OBJECT

public:
    MainWindow(QString baseName, QString workDir, bool debug, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The full-condition rows (settings/MainWindowFullDump.cpp).
    QList<DumpRow> fullDumpRows();
    QList<DumpRow> scanInfoRows();
    QStringList restoredPaths() const;
    QStringList RestoreNExtraUids, RestoreQExtraUids;
    int RestoreQCycleLines = 0;
    bool RestoreEndPointsTaken = false;
    QString RestoredFile;
    QHash<QString, double> RestoreEndPointValues;
    bool restoredReal(const QString &key, const QString &text, double &v);
    void restoreEndPointItem(const QString &item);

    QString logFilePath() const;
    QString DefaultLogFileName() const;
    double latticeSpacing() const;

    QWidget *findAView(D_TYPE dType, D_ORIG dOrig) const;
    int SetUpNewView(VIEW_TYPE vType, D_TYPE dType, D_ORIG dOrig, QWidget *view = nullptr,
                     bool force = false, bool showTab = false);
    void ShowButtonsForATab(int i);
    void ShowButtonsForCurrentTab();
    void ShrinkToContents();
    // The pages of MainTab sit in scroll areas; these give the page itself.
    QWidget *mainTabPage(int i) const;
    void setCurrentMainTabPage(QWidget *page);
    // Caps the pages' height so that the window fits its screen.
    void fitToScreen();
    // After the widgets moved in or out of the window have been shown.
    void fitToScreenLater();
    quint64 FitsAsked = 0;
    // Beside the main window or below it, not over it.
    void placeGraphWindow();
    bool graphDocked() const;
    int controlsHeight();
    void setupGraphCorner();
    bool placeLineButtons();
    int ViewTabMinHeight = 400;
    // No saved window state: the windows are arranged for the screen
    // (ArrangePending) when the program shows them at its start.
    bool FirstStart = false;
    bool ArrangePending = false;
    // The graph window is to be shown with the main window: the first
    // start's arrangement counts it as shown.
    bool GraphWindowDue = false;
    double currentE0keV() const;
    void ShowCurrentK(double k);
    void MeasRepeatEndHook() {}
    void MeasFinishedHook() {}

    int FontSize = -1;
    bool DebugMode = false;
    DbgOut *dbgOut = nullptr;
    QElapsedTimer *RunTimer = nullptr;
    Status *statusPanel = nullptr;
    QList<ViewCTRL *> views;
    // The line colours of the graphs and their editor window.
    LineColors *lineColors = nullptr;
    LineColorsEditor *lineColorsEditor = nullptr;
    int viewCount = 0;
    double EqInKParams[4] = {0.1, 9.03436, 8.98436, 16.0};
    StarsSV2 *SSVSelect = nullptr;
    Conditions *conds = nullptr;
    Units *units = nullptr;
    // The lock table: every process holds the units it drives under its name.
    UsingUnits *UUnits = nullptr;
    Record *S2DRecord = nullptr;
    QTimer *MMTimer = nullptr;
    QTimer *ScanTimer = nullptr;
    QTimer *MonTimer = nullptr;
    QTimer *MeasTimer = nullptr;
    QTimer *MeasDarkTimer = nullptr;
    QTimer *I0RecTimer = nullptr;
    QTimer *XafsWaitTimer = nullptr;
    Stars *stars = nullptr;
    double LastShownDeg = -100.0;
    QList<QStringList> FileNameStatTexts;
    QList<QPushButton *> GSBs;
    bool gsbRow1Shown = false;
    int gsbRowsFitted = 0;
    bool gsbRow2Shown = false;
    int currentViewTab = 0;
    ExecLog *execLog = nullptr;
    QDialog *popDocBase = nullptr;
    bool fullScreen = false;
    QString MeasStyle;
    QMessageBox RangeOutNotice;
    QMessageBox RangeOutLevel2Box;
    QPrintDialog *printDialog = nullptr;
    PMConditions *PMConds = nullptr;
    TuningTable *tuningTable = nullptr;
    SelMC2 *selMC = nullptr;
    PeriodicTable *periodicTable = nullptr;
    PositionRecorder *posRecorder = nullptr;
    LazyFileDialog *logFileDialog = nullptr;
    // The units the window itself drives or shows; picked anew by every
    // Initialize(), each possibly null.
    AMotor *MMainTh = nullptr;
    AMotor *MDTh1 = nullptr;
    AMotor *MShutter = nullptr;
    AMotor *MStab = nullptr;
    ASensor *I0Unit = nullptr;
    ASensor *I1Unit = nullptr;
    ASensor *RingCurrentSensor = nullptr;
    ASensor *EncMainTh = nullptr;
    ASensor *EncMainTh2 = nullptr;
    // The remote-control unit.
    AUnitRemote *remote = nullptr;
    bool ConnectedSelTh = false;
    bool ConnectedEncNewTh = false;
    int LastDTh1 = 0;
    bool inMeas = false;
    // The sensors each detector box of the Measurement page offers, in the
    // order of its items; the page's set-up fills them.
    QVector<ASensor *> I0Sensors;
    QVector<ASensor *> I1Sensors;
    QVector<ASensor *> A1Sensors;
    QVector<ASensor *> A2Sensors;
    bool FillingSensorCombos = false;

    double SelectedCurPosDeg(int source);
    bool MoveCurThPosKeV(double keV);
    void TuneDTh1ByTable(double keV);
    void ResetGoMButton();
    static QChar CheckFileNameChar(const QString &path);
    bool fileNameOk(const QString &path);
    QErrorMessage *ErrMsgDialog = nullptr;
    // Tool tips of a data-file name field, indexed [data new][name new].
    QString FNameStatTips[2][2];
    // The name/data state of the scan and monitor file fields (0 or 1).
    int ScanDataNew = 0, ScanNameNew = 0;
    int MonDataNew = 0, MonNameNew = 0;
    void ShowScanFNameStat();
    // The set-up page's scan area and monitor lines.
    QList<MonLine *> MonLines;
    QDialog *MonLinesDialog = nullptr;
    QList<ScanInfo *> ScanInfos;
    int ScanMotorIndex = 0;
    LazyFileDialog *ScanFileDialog = nullptr;
    LazyFileDialog *MonFileDialog = nullptr;
    int ReadScanArea(ScanInfo *si, AMotor *am = nullptr);
    bool ShowScanArea(ScanInfo *si);
    bool isDefUReal(AMotor *am) const;
    int CScanSpeed(ScanInfo *si) const;
    double CScanInterval(ScanInfo *si) const;
    void setupScanArea();
    void connectSetupArea();
    void sendSetupAreaRequests();
    void setupMonitorLines();
    void setupFNameStatTips();
    void ClearScanView(XYView *view);
    void SetGoMButtonStop();
    // The go-to buttons of the go-to energies, and the motor panel's state.
    QList<QPushButton *> GoTos;
    bool lastEditedPuls = true;
    bool initGoPos = true;
    // The one-axis scan: running, its stage, the view it draws into and
    // the relative display the view reported last.
    bool inScan = false;
    bool ScanDispRel = false;
    int ScanStage = 0;
    XYView *ScanView = nullptr;
    ViewCTRL *ScanViewC = nullptr;
    QTimer *CScanTimer = nullptr;
    // The scan's sensors, its point (pulses) and that point's number, the
    // values read there; started by the per-step tuning of a run.
    MUnits ScanUnits;
    int ScanPoint = 0;
    int ScanPointNo = 0;
    QVector<double> ScanVals = QVector<double>(100);
    QVector<double> ScanCPSs = QVector<double>(100);
    bool TuningScan = false;
    // The continuous scan: the next point's index, the previous reading.
    int CScanIndex = -1;
    double CScanLastValue = 0;
    double CScanLastTime = 0;
    QMetaObject::Connection CScanValueConnection;
    void SScanSequence();
    void CScanSequence();
    // The scan's waits on its units, a stop that does not wait for them,
    // and a step scan paused by a failed unit.
    WaitGuard ScanGuard;
    WaitGuard CScanPointsGuard;
    bool ScanStopAsked = false;
    bool ScanFaultPaused = false;
    int ScanResumeStage = 0;
    QMessageBox *ScanFaultBox = nullptr;
    bool scanUnitsWait(AMotor *am, bool unitsBusy);
    QStringList releaseScanWaits(AMotor *am);
    void ScanFault(const UnitFault &f);
    void scanEndedUnanswered(const UnitFault &f);
    void armForMoveBack(AMotor *am);
    void SetScanViewRange();
    void SelectActionAfterScan();
    void FinishScanButtons();
    // The time monitor: running, paused, recording, and its view.
    bool inMonitor = false;
    bool inMonPause = false;
    bool MonRecording = false;
    TYView *MonitorView = nullptr;
    ViewCTRL *MonitorViewC = nullptr;
    MUnits MonUnits;
    int MonStage = 0;
    QElapsedTimer *MonElapsed = nullptr;
    QFile *MonFile = nullptr;
    QTextStream *MonStream = nullptr;
    QVector<double> MonVals = QVector<double>(100);
    QVector<double> MonCPSs = QVector<double>(100);
    int lastETime = -1;
    // The first write failure of a run has been told.
    bool MonWriteFailTold = false;
    QMessageBox *MonOverwriteBox = nullptr;
    // The scan file's question, and the scan view it asks about.
    QMessageBox *ScanOverwriteBox = nullptr;
    QPointer<XYView> ScanOverwriteView;
    void WriteScanDataFile(const QString &fname, XYView *view);
    void StartMonitor();
    void StopMonitor();
    // The monitor's waits on its sensors, and where it goes on after a
    // pause (a failed sample sets its sensors up again).
    WaitGuard MonGuard;
    int MonResumeStage = 3;
    bool monUnitsWait();
    void MonitorFault(const UnitFault &f);
    void RefuseMonitor(const QString &msg, int time, bool log);
    void MonitorSample();
    void WriteMonRecordRow(int t);
    void WriteSSDMonitorLines();
    void TellMonWriteFailure(const QString &file);
    void WriteMonDataFile(const QString &fname, TYView *view);
    bool RefuseRecordFileSave(const QString &fname);
    void ShowMonFNameStat();
    // Set while GotNowRange writes ranges into the spin boxes.
    bool inGotNowRange = false;
    double GoToPulse = 0;
    AMotor *SpecialStage = nullptr;
    int SpecialStep = 0;
    QTimer *SpecialTimer = nullptr;

    // The target element (its row of AtomList) and edge (0 K ... 3 LIII).
    int SelectedAtom = 29;
    int SelectedEdge = 0;
    int BLKAtom = 0;
    int BLKEdge = 5;
    QList<double> XafsEndPoints;
    // The go-to energies of the set-up page (keV) and their rows.
    double GoPosKeV[4] = {0, 0, 0, 0};
    QList<QComboBox *> GoUnits;
    QList<QLineEdit *> GoPoss;
    int GoMSpeed = 1;
    void ShowGo(int i);
    void SetNewGos();
    void ShowDeltaAtRefPoint();
    double edgeDeg(double keV) const;
    void ShowSelectedEdge();
    void SetXafsEndPoints(int atom, int edge);
    double edgeKeV(int atom, int edge) const;
    bool edgeInRange(int atom, int edge) const;
    void SetEnableByDriver(const QString &driver, bool enable);
    void ReadDXMCenter();

    // The run's description and block definition, read from the page at its
    // start, and the name of the data file being written.
    XafsMeasInfo xafsMeasInfo;
    // The run's measuring-unit set.
    MUnits XafsMUnits;
    XafsBlockSet xafsBlockSet;

    // The data files of a run: the base name (directory and name without
    // extension), the sample suffix of an automatic series, the date stamp
    // and the name of the current repetition's file, fixed when the file is
    // made; the naming mode; the info file made last.
    QString DFBaseName;
    QString SampleNoExt;
    QString DateStamp;
    QString DFName;
    int FileExtType = 0;
    QString XafsInfoFileName;
    // What the start records for the files: the energy before the run, the
    // source of the recorded angle (0 encoder, 1 pulse motor), the file's
    // measurement type (2 transmission, 3 fluorescence) and single-channel
    // mode, the columns and their display modes and signs.
    double InitialKeV = 0;
    int MeasAngleSource = 0;
    int MeasFileMode = 2;
    int MeasSingleMode = 5;
    int MeasColumns = 0;
    int MeasChMode[100] = {};
    int MeasChSign[100] = {};
    QXafsParams qxafsParams;
    // QXAFS: the QXAFSMODE line's speeds (pulses/s) and run-up rate (ms per
    // pulse/s), the sweep of the page and of the run, the tables and SSD
    // buttons of the mode not shown, the two minimum-interval timers.
    int QSpeed0 = 0;
    int QMaxSpeedPPS = 0;
    int QLowSpeed = 0;
    double QRunUpRate = 0;
    int QSpeed = 1;
    int QInterval = 1;
    int QPoints = 0;
    double QTimePerPoint = 0;
    double QMeasTime = 0;
    int QStartPls = 0, QEndPls = 0, QRunUpStartPls = 0, QOverrunEndPls = 0;
    double QRunUpTime = 0;
    double QSweepTime = 0;
    double QCycleTime = 0;
    struct BlockTableTexts
    {
        int count = 1;
        int unit = 0;
        QString start[16];
        QString step[15];
        QString points[15];
        QString dwell[15];
    };
    BlockTableTexts NBlockTable;
    bool NBlockTableSaved = false;
    BlockTableTexts QBlockTable;
    QList<bool> SavedSSDUse;
    QTimer *QIntervalTimer1 = nullptr;
    QTimer *QIntervalTimer2 = nullptr;
    bool QIntervalWait1 = false;
    bool QIntervalWait2 = false;
    void ShowQXafsTimes(double sweepTime, double pulses);
    void SetupQXafsRange();
    void QXafsFileName(int cycle, int direction, const QString &stamp, int kind);
    void saveBlockTable(BlockTableTexts &t) const;
    void loadBlockTable(const BlockTableTexts &t);
    // The point being measured: repetition, points recorded, its energy and
    // dwell time, the values and rates of the members of the run's set.
    int MeasR = 0;
    int MeasP = 0;
    double GoToKeV = 0;
    double NowDwell = 0;
    QVector<double> MeasVals;
    QVector<double> MeasCPSs;
    QMessageBox *DataWriteErrBox = nullptr;
    QString DataWriteErrFile;

    bool setDataFileBaseName(const QString &name);
    // A data-file name as the pages take it: a relative one lies under the
    // data root (the working folder without one), as a dialog's pick does.
    QString underDataRoot(const QString &name) const;
    // The field's name taken so, written back into the field.
    QString fieldUnderDataRoot(QLineEdit *field);
    void MakeDataFileName(int rpt, int rptCount, const QString &stamp, const QString &extra);
    QString IncrementFNameSerial(const QString &name) const;
    static QString FixWidth(const QString &text, int n);
    void SetDateStamp();
    void TouchDataFile();
    bool CreateDataFiles(int rpt);
    bool WriteHeader9809(bool measBlocks);
    void WriteSSDHeader(QTextStream &out, double i0Dark);
    // False when the row could not be written (the run is then paused).
    bool RecordData();
    bool FinishDataFile(int rpt);
    bool PatchHeaderOnEnd(int points);
    bool MakeInfoFile();
    void WriteInfoFile(QTextStream &out);
    bool WriteFinalSSDChannels();
    void WriteXafsInfoFile(const QString &dataFile);
    void AppendInfoOnEnd(int points);
    // False when a file-backed set's spectra did not reach its file (told
    // here unless tell is false).
    bool SaveMCADataOnMem(aMCASet *set, SetUpSFluo *panel, bool tell = true);
    // The members of the run's set that are data columns, and the used SSDs.
    QList<int> dataColumnMembers() const;
    QList<int> usedSSDIndexes() const;
    void reportDataWriteFailure(const QString &file);

    // The Measurement page: the block table and its totals.
    QVector<QLineEdit *> BLKstart;
    QVector<QLineEdit *> BLKstep;
    QVector<QLineEdit *> BLKdwell;
    QVector<QLineEdit *> BLKpoints;
    QVector<QLabel *> BLKlabel;
    int BlockUnit = 0;
    int BlockCount = 0;
    int BLKTotalPoints = 0;
    double BLKTotalTime = 0;
    int BLKTotalTimeSec = 0;
    double KETotalTime = 0;
    double EqInKTotalTime = 0;
    // Each row's step as last computed and the text it was shown as: while
    // the text is unchanged the exact step is used, so that the printed
    // digits do not make the points drift.
    double BLKexactStep[15] = {};
    QString BLKstepShown[15];
    double blockStep(int row) const;
    // The most points a block may have in the mode shown, and why the
    // table's blocks in use could not be measured (empty when they can).
    int blockPointLimit() const;
    QString blockTableProblem(bool english) const;
    void showBlockStep(int row, double step);
    void ReCalcBLKs();
    void ShowTotal();
    QStringList SelectedSensorIds() const;
    void HighlightMeasBlock(int blk);
    void ShowBLKRows(int n);
    double blkValue(const QLineEdit *e) const;
    QString blkText(double v) const;
    void applyBlockTableText(const BlockTableText &t);

    void setEqInKFromEkeV(double v) { EqInKFromEkeV->setText(QString::asprintf("% 8.5f", v)); }
    void setEqInKE0keV(double v) { EqInKE0keV->setText(QString::asprintf("% 8.5f", v)); }
    double eqInKFromEkeV() const { return EqInKFromEkeV->text().toDouble(); }
    void setEqInKFromK(double v)
    {
        EqInKFromK->setText(v > 0 ? QString::asprintf("% 8.5f", v) : QString("---"));
    }
    double eqInKFromK() const { return EqInKFromK->text().toDouble(); }
    double eqInKStep() const { return EqInKStep->text().toDouble(); }
    double maxK() const { return MaxK->text().toDouble(); }
    void setEqInKTotalPoints(qint64 n) { EqInKTotalPoints->setText(QString::number(n)); }
    int eqInKTotalPoints() const { return EqInKTotalPoints->text().toInt(); }
    void ShowEqInKCount(int n);

    // The run description and the checks of a start.
    void ReadBLKsForMeas();
    void SetXafsMeasInfo(XafsMeasInfo &info);
    bool CheckBlockRange();
    bool CheckBlockDwellTimes();
    bool isUsableInCurrentMode(AUnit0 *unit) const;
    static bool isTypeInList(AUnit0 *unit, const QStringList &types);

    // Detectors of the page: the sensors offered per role (index-parallel
    // to the combo boxes) and the SSD use buttons.
    QVector<ASensor *> ExtraSensorCandidates;
    QVector<ASensor *> NExtraSensors;
    QVector<ASensor *> QExtraSensors;
    QVector<ASensor *> RangeSensors;
    QList<QRadioButton *> SFluoUseButtons;
    QList<aMCAMap *> MeasMCAMaps;
    SensSelection NSensSelection;
    SensSelection QSensSelection;
    void FillXafsSensorCombos();
    void setDefaultSensSelections();
    bool isAnySFluoUsed() const;
    bool isSFluoUnit(AUnit0 *unit) const;
    int indexOfSFluoUnit(AUnit0 *unit) const;
    int countUsedSSDChannels() const;
    void SaveNSensSelection();
    void RestoreNSensSelection();
    void SaveQSensSelection();
    void RestoreQSensSelection();
    void saveSensSelection(SensSelection &s) const;
    void restoreSensSelection(const SensSelection &s);

    // The page's dialogs and questions.
    LazyFileDialog *DataFileDialog = nullptr;
    LazyFileDialog *SaveBlockDialog = nullptr;
    LazyFileDialog *LoadBlockDialog = nullptr;
    QMessageBox *StopMsgBox = nullptr;
    QMessageBox *ResumeMsgBox = nullptr;
    QMessageBox *OverwriteMsgBox = nullptr;
    QMessageBox *BlockCheckMsgBox = nullptr;
    QMessageBox *XafsWarningMsgBox = nullptr;
    QMessageBox *NoDarkMsgBox = nullptr;
    QMessageBox *I0CheckErrMsgBox = nullptr;
    QString DefaultDataFileName;
    QString SelectedDataFileName;
    bool FirstOfSeries = true;
    bool AllDarkMeasured = false;
    bool inPause = false;
    int MeasStage = 0;
    void ShowDFNameStat(const QString &name);

    // The step-scan run: where it stands, the start's open questions and
    // the graph it draws into.
    bool inPauseBeforeStopAsk = false;
    int MeasB = 0;
    int MeasS = 0;
    int MeasSerial = 0;
    bool OnePointMeas = false;
    bool inMeasDark = false;
    bool StartStopByRemote = false;
    bool AskingXafsWarning = false;
    bool AskingOverwrite = false;
    bool AskingDifferentBlock = false;
    bool AskingNoDark = false;
    double MeasStartKeV = 0;
    XYView *XafsView = nullptr;
    ViewCTRL *XafsViewC = nullptr;
    // Per SSD use button the line of the SSD's total, -1 when not used.
    QList<int> XafsSSDLines;
    // The point just read fell below the I0 threshold or could not be
    // written: the step is measured again.
    bool MeasPointRejected = false;
    // The finishing work runs for a stop.
    bool MeasStopped = false;
    // The run's waits on its units: their time, the stage that measures
    // again after a failure, the box that tells it.
    WaitGuard MeasGuard;
    int MeasResumeStage = 0;
    QMessageBox *MeasFaultBox = nullptr;
    // The repetition's data file is made and not yet finished; the
    // direction of the sweep whose file is (-1: none).
    bool MeasFileOpen = false;
    int QSweepFileDir = -1;
    // Why the last data file could not be made or written.
    bool DataFileWriteFailed = false;
    QString DataFileError;
    // Ends of data files that could not be written, kept until the file
    // can be written: tried every few seconds and before each new file.
    HeadPatches PendingHeadPatches;
    QTimer *HeadPatchTimer = nullptr;
    void keepHeadPatch(const HeadPatches::Patch &p);
    void retryHeadPatches();
    // The files of the run that could not be finished ("[file] (reason)"),
    // told as the run's end.
    QStringList RunFileErrors;
    void runFileFailed(const QString &file, const QString &why, const QString &shown);
    bool tellRunFileErrors();
    // A file that cannot be opened: the box and the log.
    void fileOpenError(const QString &file, const QString &why);
    // A pause of the run for a failure: log, status bar and the remote
    // client's event, the same for every cause.
    void tellRunPaused(const QString &shown, const QString &english);
    void beginXafsRunWatch();
    UnitFault xafsRunFault() const;
    bool xafsUnitsWait();
    void XafsRunFault(const UnitFault &f);
    int xafsResumeStage();
    bool holdAfterFault();
    QStringList releaseXafsWaits();
    void StopXafsRun(const QString &shown, const QString &english);
    void StopXafsRunForFile(const QString &file);
    void showMeasPaused();
    void finishOpenDataFile();
    void askNextStartQuestion();
    bool startQuestionsPending() const;
    void clearStartQuestions();
    bool showStartedRun();
    // What the run's graph is made with once the start's questions are answered.
    QString StartViewTitle;
    QList<aGSB> StartViewButtons;
    bool StartViewPending = false;
    // The run's questions after the start's own, one at a time: the I0
    // check's warning, the dark question, then the He and the HV.
    bool runQuestionsHold();
    bool CEYOnPending = false;
    // A new data file the check folder learns of once the start's
    // questions are answered.
    QString StartCheckFile;
    void MeasStages();
    void ChooseNextMeasStep();
    void FinishXafsRun();
    bool isMonoBusy() const;
    void ReleaseXafsUnits();
    void keepI0ForRecalc();
    void SetXafsViewLines();
    void PlotXafsPoint();
    bool RptRangeToShow(int &first, int &end);
    void InitXafsView(XYView *view);
    bool CheckSelectedDetectors();
    double monoPulseToKeV(double x);
    bool checkI0Sequence();
    bool DoTuneES();
    void DTCorrectAFile(const QString &fname, bool noOverwrite);
    void dtRefused(const QString &msg);
    // Dead-time corrected copies chosen by hand on the Read Data page.
    LazyFileDialog *DTCorrectionFileDialog = nullptr;
    QStringList DTCorrectionFiles;
    void DTCorrectionFilesSelected(QStringList files);
    void ExecDTCorrection();
    // The attenuator changers and the calibration energies of the
    // detector panels' page; the axes an attenuator move waits on.
    QList<AUnit0 *> ChangerWatchUnits;
    WaitGuard AttenGuard;
    QTimer *AttenWatch = nullptr;
    void setupAttenAndCalibEnergy();
    void NewAttenCh(int i);
    void NewAttenPos();
    void SChangerReached(QString drv);
    void AttenWatchTick();
    void AttenMoveEnded(const QString &fault);
    bool attenOffsetOf(const QString &text, const ChangerAxis *a, int index, double &v, QString &why);
    void MoveToNewCaribEnergy();
    void ShowQXafsProgress();
    void QXafsMeasSequence();
    void QXafsMeasFinished();
    void PlotQXafsSweep(int group);
    UnitFault qxafsShortReadings() const;
    // The range-out notice of a sweep just written; the forward sweep's
    // form sends the QXAFS events too. True when a sensor went out.
    bool QXafsRangeOut(bool forward);
    void showRangeOutBox(int action);
    // The monochromator back at its own high speed and without timing
    // output.
    void restoreMonoAfterSweeps();
    QXafsPlotRun qxafsPlotRun() const;
    // The sweep files: the old-format base file of a run, the start, rows
    // and end of one sweep's files (direction 0 forward, 1 backward).
    bool WriteQXafsBaseFile();
    bool StartQXafsFile(int cycle, int direction);
    int WriteQXafsSweepData(int cycle, int direction);
    void FinishQXafsFile(int cycle, int direction, int rows);
    int WriteQXafsBody(int direction);
    void WriteQXafsStepForm(int direction);
    // The readings of the sweep just run, as the row writers take them.
    QXafsSweepData qxafsSweepData(int direction) const;
    // The sensor members of the run: every member but the counting encoder.
    QList<ASensor *> qxafsSensorMembers() const;
    void buildStepFormBlockSet();
    // The angle and count of the encoders before a cycle's forward sweep.
    QString QEncAngleAtStart;
    QString QEnc2CountAtStart;
    XafsBlockSet StepFormBlockSet;
    // The sweep speed or timing output of a run is still set on the
    // monochromator.
    bool QMonoSweepSet = false;
    void ReCalcS2DMap(SetUpSFluo *panel);
    // The description of the 2D scan that runs or ran last.
    S2DInfo S2DI;
    // The 2D-scan page: its widgets by axis, the units it offers, the
    // motor of each axis, its dialogs and the map file's state.
    QList<QComboBox *> S2DAxs;
    QList<QLabel *> S2DCurPos, S2DUnits;
    QList<QLineEdit *> S2DStartP, S2DEndP, S2DStep, S2DPoints;
    QList<RelAbs *> S2DRelAbs;
    QVector<ASensor *> S2DSensors;
    QVector<AMotor *> S2DMotors;
    QList<AMotor *> S2DAxisMotors;
    LazyFileDialog *S2DFileDialog = nullptr;
    QMessageBox *S2DAskOverWrite = nullptr;
    QMessageBox *S2DAskOverWrite2 = nullptr;
    // Asked before the per-point spectra files of a map replace others.
    QMessageBox *S2DAskOverWriteMCAs = nullptr;
    QPrintDialog *S2DPrintDialog = nullptr;
    S2DView *S2DMapView = nullptr;
    int S2DDataNew = 0;
    int S2DNameNew = 0;
    bool inS2D = false;
    bool S2DOkToGo = false;
    QTimer *S2DTimer = nullptr;
    QTimer *S2DTimer2 = nullptr;
    void S2DSetAxisMotor(int axis, int index);
    void showS2DFileState();
    // The map file's lines of a running scan: a row's end, and the end.
    // False when the file did not take them whole.
    bool S2DWriteRowEnd();
    void S2DWriteEndLines();
    bool S2DAppend(const QString &text);
    // A map file write failed: pauses the map while cells are measured.
    void S2DFileFault(const QString &file, const QString &why);
    // The map file last told to be unwritable, once a scan.
    QString S2DWriteFailedFile;

    // The run state of a 2D scan.
    int S2DStage = 0;
    MUnits S2DMUnits;
    QVector<double> S2DVals, S2DCPSs, S2DLastVals;
    bool S2DFirstMCAPoint = false;
    int S2DBackward = 0;
    bool S2DRecordOn = false;
    // The detector panel of the map sensor, -1 when it is none.
    int S2DFluoPanel = -1;
    // The spectra map is made once the over-write question is answered,
    // with the file and the choice of keeping it on file of the start.
    bool S2DMCAMapPending = false;
    QString S2DMCAMapName;
    bool S2DMCAMapOnFile = false;
    // The map file's head was written: the end lines follow it.
    bool S2DHeadWritten = false;
    // A unit that failed pauses the scan; its cell is measured again.
    WaitGuard S2DGuard;
    bool S2DFaultPaused = false;
    int S2DResumeStage = 0;
    QMessageBox *S2DFaultBox = nullptr;
    // Continuous modes: the point lines of the line being measured (a
    // line goes to the file whole), the answers of the present reading,
    // the reading asked and not complete, its guard, the timer ticks that
    // found it so, and the energies of the map's channels.
    QString S2DLineText;
    QVector<bool> S2DGotVal;
    bool S2DReadPending = false;
    WaitGuard S2DReadGuard;
    int S2DSkippedReads = 0;
    QVector<QVector<double>> S2DEnergies;
    const AUnitSFluo *S2DEnergiesOf = nullptr;
    // The two continuous sequences' shared steps.
    // Each member's reading less the one before, a counter that ran over
    // taken back by its maximum.
    QVector<double> S2DDifferences() const;
    double S2DMoveToLineStart(bool fastest);
    int S2DNextLine();
    // The end: the map file's end lines, the axes back.
    void S2DGoHome();
    void S2DResumeLine();
    void S2DBeginValueWatch(bool on);
    // A continuous sequence steps as soon as a unit it waits on changes,
    // not only at the next tick: one step queued at a time.
    bool S2DStepQueued = false;
    void S2DWatchUnits(bool on);
    void S2DStepSoon();
    bool S2DReadingsOverdue();
    void S2DReportSkipped();
    // The pointed moves and recalled positions: refused during a scan or
    // while an axis is held, confirmed by the user, held until stopped.
    QMessageBox *S2DMoveAsk = nullptr;
    QList<QPair<AMotor *, double>> S2DMoveTargets;
    QTimer *S2DMoveWatch = nullptr;
    QList<AMotor *> S2DMovingAxes;
    WaitGuard S2DMoveGuard;
    void S2DAskToMove(const QList<QPair<AMotor *, double>> &targets);
    void S2DDoAskedMove();
    void S2DMoveWatchTick();
    void S2DReadPage(S2DInfo &d);
    void S2DReadAxes(S2DInfo &d);
    void S2DShowGrid(const S2DInfo &d, const QString &valueName);
    void showS2DPreview();
    void S2DStop();
    void S2DCheckOverWrite();
    QString S2DMCAMapFileName();
    bool S2DMakeMCAMap();
    void S2DScanEnd();
    bool S2DWriteHead();
    // A point line at the cell's position; -1: the cell of curIdx.
    bool S2DWritePoint(double value, double value2, int cellX = -1, bool rowEnds = false);
    bool S2DStoreMCAsOfPoint(int ix, int iy);
    // With answersOnly the set is waited on only for its answers (its
    // counters count freely along a continuous line).
    bool s2dUnitsWait(bool answersOnly = false);
    void S2DFault(const UnitFault &f);
    // The map paused, told in the log, the status bar, a box and an event.
    void S2DPause(const QString &shown, const QString &english);
    // Every used axis to (start, or the cell's position).
    double S2DMoveAxes(bool toCell, bool fastest, int axes);
    double S2DTarget(int axis, double pos) const;
    // Where a step scan counts cell ix of the first axis.
    double S2DStepCellCentre(int ix) const;
    QString measPositionLine(const QString &format);

    // The start: a refusal's text as shown and in English (for the
    // event), and whether it goes to the log too.
    struct StartRefusal
    {
        QString shown;
        QString english;
        bool log = false;
        bool refused() const { return !english.isEmpty(); }
    };
    StartRefusal SetUpDetectorSet(QList<aGSB> &buttons);
    void RefuseStart(const StartRefusal &r);
    bool QPlotStarted = false;
    int TuneStage = 0;
    // A tuning started by the run is under way.
    bool inTuneES = false;
    bool SetUpDTh1TuneScan();
    // The QXAFS run saved also as a step scan, and whether its step blocks
    // were set; they come with QXAFS.
    bool StepBlocksValid = false;
    bool SaveQAsStepScan = false;
    // The one-sensor set of the I0 check, and its wait on it.
    MUnits I0CheckUnits;
    WaitGuard I0CheckGuard;

    // The dark measurement: its own unit set, its stage, who moves the
    // shutter and the confirmations it waits for; the table of darks.
    MUnits MeasDarkUnits;
    int DarkStage = 0;
    bool DarkAutoShutter = false;
    bool AskingShutterClose = false;
    bool AskingShutterOpen = false;
    DarkTable *darkTable = nullptr;
    // The dark measurement's waits on its units, paused by a failed one.
    WaitGuard DarkGuard;
    bool DarkFaultPaused = false;
    // Started by a remote request: a remote stop ends it.
    bool DarkByRemote = false;
    // Why the last start of a dark measurement was refused, in English.
    QString DarkRefusal;
    bool refuseDark(const QString &shown, const QString &english, bool logged);
    QMessageBox *DarkFaultBox = nullptr;

    // A close while runs go on: the question, and the wait for their end.
    QMessageBox *QuitRunBox = nullptr;
    QTimer *QuitTimer = nullptr;
    int QuitWaitTicks = 0;
    bool QuitWhenStopped = false;
    bool QuitAnyway = false;
    bool darkUnitsWait();
    void DarkFault(const UnitFault &f);
    // A failed HV or He change pauses the run or the dark measurement it holds.
    void setupCEYControl();
    void CEYFault(const UnitFault &f);
    void setupDarkTable();
    void UpdateDarkTable();
    void UpdateDarkTableFor(ASensor *s);
    void setupDarkControls();
    void HideMeasDialogs();
    void AfterQXafsMeas();

    // The places of an automatic series, parsed from "AutoMode".
    QList<AutoModeParam> AutoModeParams;
    // The automatic series: started, its item, the changer axes moving.
    bool AutoMeasStarted = false;
    int AutoMeasIndex = 0;
    bool ChangerMoving = false;
    QList<AMotor *> ChangerMovingUnits;
    QList<double> ChangerTargets;
    // The automatic run over the changer and the changer's own moves
    // (beamline/MainWindowAutoMode.cpp, beamline/MainWindowChanger.cpp):
    // the run's changer, the axes' places before it, the targets of the
    // last changer move and its time at the slowest speed, the waits on
    // the changer and on the monochromator between items, what the wait
    // timer waits for, and the watch of a move from the panel.
    int AutoChangerIndex = -1;
    QList<AMotor *> AutoSavedMotors;
    QList<double> AutoSavedPositions;
    double LastChangerMoveSec = 0;
    WaitGuard AutoChangerGuard;
    WaitGuard AutoMonoGuard;
    WaitGuard AutoReturnGuard;
    WaitGuard ManualChangerGuard;
    enum AutoWaitPhase { AutoWaitNone, AutoWaitMono, AutoWaitReturn };
    AutoWaitPhase AutoPhase = AutoWaitNone;
    QTimer *AutoWaitTimer = nullptr;
    QTimer *ChangerWatchTimer = nullptr;
    bool autoChangerWait();
    void autoChangerFault(const UnitFault &f);
    void autoAwaitMonoReturn();
    void autoWaitTick();
    void autoReturnWait();
    void endAutoMeasurement(bool stopped, const UnitFault &why = UnitFault());
    void returnAutoAxes();
    QList<AMotor *> autoRunMotors(const Changer *c) const;
    QStringList autoRunSamples() const;
    QString changerMoveRefusal(const Changer *c, const QString &offsets, QString &english) const;
    QString changerNoMotor(const Changer *c) const;
    // The first item of the series that names no holder of the changer
    // or no place; empty when all do.
    QString autoItemRefused(const Changer *c) const;
    QString changerAxesHeld(const QList<AMotor *> &motors, const QString &self,
                            QString &english) const;
    // The changer panel: the changer its position display follows, and
    // the motors of its last move.
    int ConnectingChangerIndex = -1;
    // Calibration tables already told to be unreadable.
    QStringList CalibrationFailsTold;
    // The ROI rules of the Conditions page's set-up file.
    RoiSetup *roiSetup = nullptr;
    // The fluorescence-line table every detector panel's view shows.
    FluoDBase *fluoDBase = nullptr;
    // The I0 reading a detector panel asks for as it starts integrating.
    MUnits I0RecUnits;
    int I0RecStage = 0;
    WaitGuard I0RecGuard;
    bool ChangerConnected = false;
    QList<AMotor *> ManualMovingUnits;

    // The measurement-time correction of the time estimates.
    MeasTimeC *mtcObj = nullptr;

    // Measurement modes: the one applied last, and the answers the
    // sequences wait for.
    MeasMode *CurrentMeasMode = nullptr;
    bool RangeOutRetry = false;
    bool RangeOutBlock = false;
    bool XafsWaitBlock = false;
    void ShowNQMeasModesBoxes();
    static int findAUnitIndex(const QVector<ASensor *> &list, const QString &uid);
    void ShowCEYParams();
    void setupGases();
    void applyRange(QSpinBox *box, const QVector<ASensor *> &list, QComboBox *select, bool log);
    void SaveCEYParams();

public slots:
    void askedStart();
    void askedStop();
    void askedCurrentEnergy();
    void askedSetCurrentEnergy(QString energy);
    void askedCurrentCrystal();
    void askedThetaInfo();
    void askedGetLatticeConstant(const SMsg &msg);
    void askedSetXafsFinishMode(const SMsg &msg);
    int askedGetXafsFinishMode(const SMsg &msg);
    void askedSetBlockNum(const SMsg &msg);
    int askedGetBlockNum(const SMsg &msg);
    void askedSetBlockUnit(const SMsg &msg);
    void askedSetBlock(const SMsg &msg);
    void askedSetBlocks(const SMsg &msg);
    void askedSetXafsFileName(const SMsg &msg);
    void askedSetXafsMeasComment(const SMsg &msg);
    void askedSetXafsFileFolder(const SMsg &msg);
    void askedSetXafsMode(const SMsg &msg);
    void askedSetXafsRpt(const SMsg &msg);
    void askedSetMeasTime(const SMsg &msg);
    void askedSetMeasDarkTime(const SMsg &msg);
    void askedMeasDark(const SMsg &msg);
    void askedSetMeasDarkMode(const SMsg &msg);
    void askedSetAutoShutter(const SMsg &msg);
    void askedShutterOpen(const SMsg &msg);
    void askedSetXafsSensor(const SMsg &msg);
    void askedLoadXafsPrm(const SMsg &msg);
    void askedSetAutoModeEnable(const SMsg &msg);
    void askedSelectChanger(const SMsg &msg);
    void askedSetAutoModeParams(const SMsg &msg);
    void askedSelectAtom(const SMsg &msg);
    void askedSelectEdge(const SMsg &msg);
    void askedSelectXafsMeasMode(const SMsg &msg);
    void askedSelectXafsMeasType(const SMsg &msg);
    void askedMoveSHolderTo(const SMsg &msg);
    void askedEnabledCheckRangeOut(const SMsg &msg);
    void askedSetMinForCheckRangeOut(const SMsg &msg);
    void askedSetMaxForCheckRangeOut(const SMsg &msg);
    void askedSetActionOnRangeOut(const SMsg &msg);

public slots:
    // The sample-changer panel.
    void NewChangerSelected(int i);
    void ShowChangerPosition(QString);
    void SetNewChangerCenter();
    void ChangerGoToNewPosition();
    void StartDatumChanger();
    void ChangerReached(QString);
    void moveToTarget(Changer *changer, AutoModeParam item, bool inAutomaticSequence = false);

public slots:
    void NewLogMsg(QString msg);
    void setLogFilePath(QString filePath);
    void setLogPath(QString path);
    void SelLFN();
    void AddLogComment();
    void logAXafsMeasurement();

    void ShowMessageOnSBar(QString msg, int time = 0);
    void statusMessageChanged(const QString &msg);
    void SignalToStars(QString event);
    void dbgout0(QString msg, bool withSysMark);
    void dbgout0(QString msg);

    void Initialize();
    void InitializeUnitsAgain();
    void SendListNodes();
    void RcvListNodes(const SMsg &msg);
    void SomeDrvIsConnected(const SMsg &msg);
    void SomeDrvIsDisconnected(const SMsg &msg);
    void ServerLost(QString why);
    void RcvEvAll(const SMsg &msg);
    void alarm();
    void logAlarmSwitched(const QString &message, int level, bool on);
    void logAlarmLevel(int i, int from);
    void ShowNewRingCurrent(QString Val, QStringList Vals);
    void NewSelA(int i);
    void SelectAtomAndEdge(int atom, int edge);
    void OpenPT();
    void ManSelTEdeg();
    void ManSelTEkeV();
    void changedMainThIsBusy(QString drv);
    void SpecialMoveCore();
    void StopSpecialMove();
    void NewSelE(int i);
    double currentDeg();
    void ShowCurThPos();
    void ShowCurDTh1();
    void setEncNewTh(QString orig, QString newv);

    void AutoFullDump();
    void FullDump();
    void FullRestore();
    void FullRestore2();
    void SecondFullRestore();
    void FullDump0(QString fname);
    bool FullRestore0(QString fname);

    void MotorMove();
    void ScanSequence();
    void MonSequence();
    void MeasSequence();
    void MeasDarkSequence();
    void clearXafsWaitTimerBlock();
    void onMeasFinishWorks();
    void AutoXAFSSequence();
    void MoveInMeasView(int ix, double x);

    // The Measurement page.
    void CheckNewMeasFileName();
    void ShowOtherOptions();
    void SelectedNDFN(const QString &fname);
    void SelectedWBFN(const QString &fname);
    void SelectedRBFN(const QString &fname);
    BLOCK_FILE_TYPE checkBlockFileType(const QString &fname);
    void readBlockFromBlockFile(const QString &fname);
    void readBlockFromXAFS9809(const QString &fname);
    void newSensSelectedForI0(int index);
    void newSensSelectedForI1(int index);
    void newSensSelectedForA1(int index);
    void newSensSelectedForA2(int index);
    void addExtraSensor();
    void delExtraSensor();
    void newI0Range0();
    void newI1Range0();
    void newA1Range0();
    void newA2Range0();
    void newI0Range2();
    void newI1Range2();
    void newA1Range2();
    void newA2Range2();
    void showDarkTable();
    void ChangeBLKs(int n);
    void ChangeBLKUnit(int u);
    void ChangeBLKparams();
    void ChangeBLKstep();
    void ChangeBLKpoints();
    void SetDwells();
    void selectedNewMaxK();
    void NewRpt();
    void measTimeDisplaySelected(int mode);
    void SetStdXAFSBLKs();
    void SetStdEXAFSBLKs();
    void SetStdXANESBLKs();
    void newEqInKFromEkeV();
    void newEqInKFromK();
    void newEqInK(double fromEkeV, double e0keV);
    void changedEqInK(bool f);
    void calcEqInKTotalPoints();
    void AutoMeasurement();
    void StartMeasurement();
    void saveScanData();
    void NewMotor();
    // The set-up page's slots; the go-to energies and the motor panel.
    void SetAllGoUnits(int i);
    void ShowAllGos();
    void GetNewGos();
    void GoToPosKeV();
    void SetGoMSpeedH();
    void SetGoMSpeedM();
    void SetGoMSpeedL();
    void ToggleGoToButtons(QString);
    void ShowCurMotorPos(const SMsg &msg);
    void NewMMRelAbs(RELABS stat);
    void GoMAtP();
    void NewGoMotorPosPuls(QString val);
    void NewGoMotorPosUnit(QString val);
    void GoMAtPuls(double target);
    void GoMStop();
    void GetNewGo(int i);
    void setGoMSpeed(int speed);
    // The Measurement page's range spin boxes whose role shows the sensor.
    QList<QSpinBox *> rangeBoxesShowing(const ASensor *s) const;
    // The one-axis scan and the time monitor.
    void ScanStart(bool riseUp = true);
    void resumeScan();
    void CScanMeas();
    void CScanNewScanValue(QString v);
    void SelectedAPointInScanArea(double x, double y);
    void changedDispRelInScanArea(bool f);
    void newVs(QString v);
    void TYVUpScale();
    void TYVDownScale();
    void setLastETime(int let);
    void OkOverwriteMonData();
    void OkOverwriteScanData();
    void Monitor();
    void PauseMonitor();
    void saveMonData();
    void newMovingAvr();
    void PopDownMonLines();
    void PopChangeMonLines(bool f);
    // The sensor range panel.
    void newSensSelected(int index);
    void SetAutoRangeMode(int i);
    void SelAutoRange(bool Auto);
    void newRangeSelected();
    void askNowRange();
    void askNowRanges();
    void askSetRange();
    void GotNowRange(int r);
    void SaveMonInfo(MonInfo *set);
    void newDataRoot(QString dataroot);
    void setSelectedScanFName(QString fname);
    void setSelectedMonFName(QString fname);
    void PauseMeasurement();
    void resumeAfterFault();
    void SurelyStop();
    void GoingOn();
    void OkOverWrite();
    void OkDifferentBlock();
    void OkXafsWarning();
    void OkHaveNotMeasDark();
    void RangeSelOK();
    bool MeasureDark();
    void AbandonDarkMeasurement();
    void ShowNewDark(double dark);
    void NewDarkChSelected(int i);
    void AskedToSetDark();
    void changedShowXANES(bool f);
    void ReCalcXAFSWithMCA();
    void AfterSaveXafs();
    void newSSDChSelection(int ch, bool f);
    void ToggleQXafsMode(bool on);
    void CheckQXafsParams();
    void SetNewRPTLimit();
    void QIntervalTimeout1();
    void QIntervalTimeout2();
    void ShowItemsForAutoMode();
    // The items of the line into AutoModeParams (kept while a series runs);
    // false with the refusal's reason.
    bool ParseAutoMode(QString *why = nullptr);
    void noticeNewEnergyToMixedGasSystem(const QString &keV);
    void setTheBestGas();
    void SetNewGases();
    void checkMeasModes();
    void changeMeasMode();
    void changeMeasMode(MeasMode *m);
    void reactOnRangeOutMsgLevel2(int action);

    void setupView();
    void addAView();
    void onViewTabClosed(int i);
    void moveToATab(int tab);
    void NoticeSelectedStats(int tab);
    void setupReadData();
    void TryToNoticeCurrentView();
    void TryToGiveNewView(D_TYPE dType, QString dir, QString uid = QString());

    void saveGSBs(int ch);
    void loadGSBs(int ch);
    void clearGSBs();
    void SetGSBFlags(QList<bool> flgs);
    void SetGSBLabels(QStringList lbls);
    void SelectAGB(bool f);
    void HideT(bool f);
    void HideB(bool f);
    void gPopDoc();
    void gGoBack();
    void gPopDocTab();
    void showOnesMCAView(SetUpSFluo *panel, bool riseUp);
    // A map browser asks for a detector's view before it loads spectra.
    void ansToGetNewMCAView(S2DB *s2db, AUnit0 *as);
    void ansToGetNewMCAView2(S2DB *s2db, AUnit0 *as);
    void ForceToReCalcS2DMap(SetUpSFluo *panel);
    // The 2D-scan page's fields.
    void newAx(int index);
    void showS2DNewAxValue(QString val);
    void newS2DSteps();
    void newS2DSteps0(int idx);
    void newS2DPoints();
    void CheckS2DDwellTime();
    void S2DNewChangerSelected(int i);
    void S2DSetUseChangers(bool f);
    void newS2DFileSelected(QString fname);
    void SaveS2DResult0();
    void S2DOkOverWrite2();
    void SaveS2DResult();
    void ShowMCASpectrum(S2DInfo *s2di, aMCASet *set1, aMCASet *set2);
    void S2DMoveToPointedPosition(int ix, int iy);
    void S2DScanStart();
    void S2DOkOverWrite();
    void S2DScanNotStart();
    void S2DStepScanSequence();
    void S2DQuasiContinuousScanSequence();
    void S2DRealContinuousScanSequence();
    void S2DRContScanMeas();
    void S2DNewScanValue(QString v);
    void SaveS2DMCAs();
    void S2DOkOverWriteMCAs();
    void generateAMParam();
    void generateAMParamOfPoint();
    void saveS2DSetting();
    void recallS2DSetting();
    void recallS2DPosition();
    void deleteS2DSavedSetting();
    void resumeS2D();
    void gFullScreen();
    void Print(QPrinter *p);
    void Break();

    void setRecordedPositions(QString poss);
    void newLatticeConstant(double d);
    void AddNewDTh1TunePoint();
    void SpecialMove();
    void toggleShutter();
    void ShowShutter();
    void shutterOpenClose(bool f);
    void SetDXMPMC();

signals:
    void finishing();
    // New ROIs of a detector: every map browser integrates its map again.
    void ReCalcS2DMap0(QList<QString> *RS, QList<QString> *RE, SelectCh *selCh);
    void NewDiff1(int d);
    void NewDiff2(int d);
    void AskSecondFullRestore();
    void NewEnergy(double keV);
    void ChangerNext();

protected:
    void closeEvent(QCloseEvent *e) override;

    void defLogMsg(const QString &msg) override;
    void defFatal(const QString &title, const QString &text) override;
    void defSetDefaultS2DMode() override;
    Conditions *defConditions() const override { return conds; }
    void defSetLogPath(const QString &path) override { setLogPath(path); }
    void defSetDbgOut(bool on) override;
    void followDbgOut();
    void defLoadLineColors(const QString &fname) override;
    void defConnectDetectorPanel(SetUpSFluo *panel) override;
    void defInsertDetectorPage(SetUpSFluo *panel, int k, const QString &title) override;
    QWidget *defDetectorPagePlace() override;
    void defDropDetectorPagePlace(SetUpSFluo *panel) override;

private:
    // Remote requests refused with their reason (logged, and the reply).
    QStringList runningProcesses() const;
    QString runningProcess() const;
    // The window's close while a run goes on: asked, then every run stopped.
    QStringList processesToStop() const;
    void askToStopAndQuit(const QStringList &running);
    void stopRunsAndQuit();
    void stopEveryRun();
    void quitOnceStopped();
    void refuseRemote(const SMsg &msg, const QString &shown, const QString &english);
    bool refusedWhileRunning(const SMsg &msg);
    bool refusedAsHeld(const SMsg &msg, AUnit0 *unit);
    void settleMainTabPages();
    void setupLogArea();
    void setupRemote();
    // Remote control: the names of its handlers under the data root.
    QString remotePathUnderDataRoot(const QString &word, const QString &what);
    void setupCommonArea();
    void setupAtomAndEdge();
    void showAtomChooser();
    void setupSetupArea();
    void setupSFluo();
    void addAnUsingUnit(QString id, AUnit0 *unit);
    void saveMCAData(SetUpSFluo *panel, QString fname);
    void removeUsingUnits(QString id, AUnit0 *unit);
    void recordI0atMeasSFluo();
    void recordI0Sequence();
    void stopI0Record(const UnitFault &f);
    void setupChanger();
    Changer *selectedChanger() const;
    void setupQXafs();
    void setupMeasTab();
    void setup2DScan();
    void setupAutoSequence();
    void setupDeadTimeCorrection();
    void setupRoiSetup();
    void setupMtc();
    void SetNewGosAndFluos();
    void setupMeasModes();
    double toKeV(int unit, double x) const;
    QList<AUnit0 *> allUnits() const;
    void InitializeUnitList(const QVector<AMotor *> &list);
    void InitializeUnitList(const QVector<ASensor *> &list);
    void PickMainMotors(const QVector<AMotor *> &list);
    void PickMainSensors(const QVector<ASensor *> &list);

    bool logFileFailed = false;
    // The log file stays open while its path stays the same.
    QFile *logFile = nullptr;
    // The path logFile was opened at.
    QString logFileOpenPath;
    qint64 logFileCheckedSecond = -1;
    qint64 logStampSecond = -1;
    QString logStampHead;
    // "yy/MM/dd hh:mm:ss.zzz> " of the time now (ms since the epoch).
    void appendLogStamp(QString &to, qint64 now);
    // "yy/MM/dd hh:mm:ss.zzz> "
    static constexpr int LogStampSize = 23;
    // Lines on their way to the Log page, which shows the last
    // LogPageLines of them; the file keeps every line.
    QStringList pendingLogLines;
    QTimer *logPageTimer = nullptr;
    LazyTextPage *logPage = nullptr;
    void writeLogFile(const QString &line, qint64 now);
    // The log file's path from its two fields, made when they change.
    mutable QString logPathCache;
    // How often lines are put on the Log page while it is shown and hidden.
    static constexpr int LogPageShownMs = 100;
    static constexpr int LogPageHiddenMs = 1000;
    // A device's periodic report ("_Report..." events, such as the ring
    // current's every second) reaches the page once a minute per device and
    // event; the file keeps them all.
    static constexpr qint64 RoutineLinePageMs = 60000;
    QHash<QString, qint64> routineLineShownAt;
    bool routineLineKeptOffPage(const QString &msg, qint64 now);

public:
    // The record-unit panel on the Stat/Config page.
    ShowRecords *showRecords = nullptr;
    // The record units' wait at an XAFS start; a fault pauses the run, and
    // resuming asks them again.
    bool xafsRecordsWait();
    bool RecordsAskAgain = false;

    static constexpr int LogPageLines = 2000;
    // Puts the lines on their way onto the Log page now.
    void flushLogPage();

    // Sequence scripts (beamline/MainWindowAutoSequence.cpp).
public:
    bool isAutoSequenceRunning() const { return AutoSequenceRunning; }
    bool StartAutoSequence(const QString &fileName);
    void StopAutoSequence();
    SeqScript autoSeq;
    QTimer *AutoSequenceTimer = nullptr;
    CheckUnits *SeqWatch = nullptr;
    QList<AUnit0 *> SeqWatched;
    MUnits SeqUnits;
    int SeqStage = 0;
    SpecChanger *SeqSpecChanger = nullptr;
    double SeqDx = 0;
    double SeqDy = 0;
    double SeqDwell = 0;
    QVector<double> SeqValues;
    QVector<double> SeqCPS;
    bool AutoSequenceRunning = false;
    bool DTAutoCalibRunning = false;
    bool SSDEngAutoCalibRunning = false;
    WaitGuard SeqGuard;
    int SeqWaitLine = 0;
    bool SeqFaultPaused = false;
    QMessageBox *SeqFaultBox = nullptr;
    // A file a script would replace: asked first, once per name or for all.
    QMessageBox *SeqReplaceBox = nullptr;
    QStringList SeqReplaceOK;
    bool SeqReplaceAll = false;
    bool SeqAsking = false;
    // The detectors that sent a frame to this script, and the I0 it read
    // last (-1: none); a reading asked for and not yet taken.
    QSet<const AUnitSFluo *> SeqSpectra;
    double SeqI0 = -1;
    bool SeqI0Pending = false;
public slots:
    void AutoSequence0();
    void DTAutoCalibStart();
    void SSDEngAutoCalibStart();
    void DTAutoCalibFinished();
    void SSDEngAutoCalibFinished();
signals:
    void AutoSequenceFinished();

private:
    bool autoSeqRefused();
    bool startBuiltInScript(const QString &file, QPushButton *button, bool *own,
                            void (MainWindow::*finished)());
    void seqWatch(AUnit0 *u);
    bool seqHold(AUnit0 *u);
    bool seqUnitsWait();
    void AutoSequenceFault(const UnitFault &f);
    void seqStatementFault(const QStringList &t, const QString &why, const QString &english);
    void seqFileFault(const QStringList &t, const QString &name, const QString &why);
    void seqPause(const QString &what, const QString &english, const QString &heading);
    void seqRecord(const QStringList &t);
    bool seqNameInside(const QString &name);
    bool deadTimeScriptFits(QString *why) const;
    void seqResume();
    bool seqDevice(const QStringList &t);
    bool seqMeasure(const QStringList &t);
    bool seqMeasSSD(const QStringList &t);
    void seqFile(const QStringList &t);
    void seqChangerMove(const QString &shortName);
    bool seqMayReplace(const QString &name);
    QMetaObject::Connection SeqFinishedConn;
};

#endif
