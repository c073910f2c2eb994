#ifndef SETUPSFLUO_H
#define SETUPSFLUO_H

#include "core/WaitGuard.h"
#include "ui_SetUpSFluo.h"

#include <QFileDialog>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QWidget>

class AMotor;
class AUnit0;
class AUnitSFluo;
class Conditions;
class ExecLog;
class PeriodicTable;
class Stars;
class FluoDBase;
struct MCAPeak;
class KeV2Pix;
class RoiSetup;
class MCAView;
class SMsg;
class QTextStream;
class QMessageBox;
class QRadioButton;
class QTimer;
class SelectCh;
class Slider;

// The set-up panel of one fluorescence detector (one SSD line), which
// creates and owns the detector's unit.
class SetUpSFluo : public QWidget, public Ui::SetUpSFluo
{
    Q_OBJECT

public:
    // parent: the place of the panel's page, if made before the panel.
    explicit SetUpSFluo(QWidget *mainWindow = nullptr, QWidget *parent = nullptr);
    ~SetUpSFluo() override;

    AUnitSFluo *SFluo() const { return sfluo; }

    // The detector set-up, once the message-server client is there: the
    // selectors, the spectrum buffer, the answers of the detector's
    // settings, the element chooser, the high voltage and the channel shown.
    void setupPanel(Stars *s, const QString (*tips)[2]);
    void setFDBase(FluoDBase *fb);
    // The panel's key in the execution log, "name:no".
    void setExecLog(ExecLog *log, int no, const QString &name);
    void setExecLogStat(int stat);
    QString execLogKey() const { return ExecLogKey; }
    int shownChannel() const { return shownCh; }
    bool isHVOn() const { return hvIsOn; }

    void setHVControllable(bool f);
    bool isHVControllable() const { return HVControllable; }
    // Copies the panel's display settings into a spectrum view.
    void setupMCAView(MCAView *v);

    // Settings of the definition file's SSD line.
    double MaxMCAEnergy = 20.0;
    QString DType;
    QString KeV2PixFile = "KeV2MCApix.txt";
    QString LowLimitFile = "SSDLowLimits.txt";
    QString PreAMPGainFile = "SSDPreAMPGains.txt";
    int SelectedCh = 0;

    QString RoiSetupFile;
    AUnitSFluo *HVUnit = nullptr;
    bool LeftSideIsUp = false;
    int DTCType = 0; // 1 to 4: CrType1 to CrType4; 0 as on the form
    // The dead-time model of a SEL_DTC_TYPE line: checks its button.
    void setDTCType(int type);
    // The element chooser, made at its first use (it has many buttons).
    PeriodicTable *elmChooser();
    // The stage slider's motor, steps and positions from the definition file.
    AMotor *SliderMotor = nullptr;
    QList<QPair<QString, double>> SliderSteps;
    QList<QPair<QString, double>> SliderPositions;
    QString SliderDefaultSpeed;

    void loadRoiSetupFile(const QString &fname);
    // The detector's pixel/energy calibration and its automatic ROI rules.
    KeV2Pix *k2p = nullptr;
    RoiSetup *roiSetup = nullptr;
    // Binds the unit only when the panel controls the high voltage.
    void setHVUnit(AUnitSFluo *unit);
    // Which side of the detector head faces up-stream, on both selectors.
    void setLeftSideIs(bool up);

    // Points the panel's file dialogs at a new data root.
    void setDataRoot(const QString &dir);

    // The channel shown in the channel selector.
    int currentMCACh() const { return SelectedCh; }
    Conditions *conds = nullptr;
    // The panel's ROI warning waits for the user's answer.
    bool roiCheckPending = false;
    // The whole-spectrum ROI of this set-up is made.
    bool roiLenDone = false;
    // The widest ROI the range check accepts (keV).
    double maxROIWidthKeV = 2.0;
    QMessageBox *roiRangeBox = nullptr;
    // The gain table was read (once in the panel's life).
    bool preAMPGainsDone = false;
    // Dead-time parameters (tp, ta) in seconds, one pair per channel read.
    QList<QPair<double, double>> dtParams;
    // The Auto Set All state a settings restore holds back.
    bool savedAutoROIsetAll = false;
    // The corrected counts of a channel by the checked dead-time model;
    // uncorrected where the model or its parameters cannot give a number.
    double DTCorrect(int ch, double icr, double counts, double time);
    // The panel's lines of the full-condition dump, and one line of it.
    void FullDump(int no, QTextStream &out);
    void FullRestore(int no, const QString &line);
    bool savedCheck1 = false;
    bool savedCheck2 = false;
    // The preset mode of the detector (SelRealTime, SelLiveTime): a run
    // saves the two boxes and restores them at its end.
    // The panel's detector takes part in the XAFS run.
    bool inXafsMeas = false;
    // The panel's MCA monitor run, its ROI lock and checks come with the
    // detector panel: no monitor runs, nothing is locked or warned.
    bool isMCARunning() const { return inMCAMeas; }
    // The XAFS start: the detector acknowledges frames as the box says.
    void applySendAck();
    void saveModeChecks();
    void restoreModeChecks();
    // The spectrum the view shows (counts per pixel, the unit's MCA length).
    quint32 *mcaBuf = nullptr;
    // The selectors' layout from the detector's type word, and the
    // spectrum buffer from the unit.
    void setupChannels();

    // The detector's own spectrum view; a graph tab may hold it, and the
    // window's teardown may take it first.
    QPointer<MCAView> mcaView;

public slots:
    void setName(QString name);
    void showHVStat(int stat);
    void clickedHVOn();
    void newDLinkStat(int stat);
    // The channel the view shows; a number outside the channels wraps.
    void MCAChSelected(int i);
    void showExtParamFrame();
    void clickedReCalc();
    void openElmSelector();
    void mcaSizeChanged();
    // The unit's channel selection follows SELBs2.
    void mirrorSelection();
    void openMCARecFileDialog();
    void openConvFilesDialog();
    void openDTParamFileDialog();
    void GetMCASettings(int ch);

    // Regions of interest: typed, dragged, copied to every channel through
    // keV, the whole spectrum at set-up, the lock, the range check against
    // the element's lines, the automatic ROI of a new atom and edge, the
    // detector's own windows and the ROI files.
    void newROIStart(const QString &newv);
    void newROIEnd(const QString &newv);
    void setNewROI(int s, int e);
    void setROIs();
    void setAllROIs();
    void setROILen();
    void setROILock(bool f);
    void changedROILock();
    void setROIAutoLock(bool f);
    void setROILockedOnPolicy();
    // Ends a lock that a measurement's start took by Auto Lock; a lock
    // the user set stays.
    void releaseAutoLock();
    void setMaxROIWidthKeV(double keV);
    void newMaxROIWidthKeV();
    void checkROIRange(int selectedAtom, int selectedEdge);
    void okROIChecked();
    // The atom and edge of the measurement, for the automatic regions.
    void selectedNewAE(int atom, int edge);
    bool roiAutoSetOnNewAE() const;
    void setROIAutoSetOnNewAE(bool f);
    void sendROI();
    void saveROI(const QString &name);
    void loadROI(const QString &name);
    void clearExROI();

    // Calibration, gains, lower limits, peaks and dead time.
    void ReadLowerLimitSetting();
    void setPreAMPGains();
    void newMaxMCAEnergy();
    void newMaxLoop();
    void newDampFact();
    void newPrec1();
    void newPrec2();
    void SelectedLimitPSEnergy(bool f);
    void showPeakingTime(const SMsg &msg);
    void showThreshold(const SMsg &msg);
    void showCalibration(const SMsg &msg);
    void showDynamicRange(const SMsg &msg);
    void showPreAMPGain(const SMsg &msg);
    void newGain();
    void newCalibration();
    void selectedDTParamFile(const QString &fname);
    void readDTParamFile(const QString &fname);
    // Whether the detector acknowledges each data frame, and the debug
    // switch that throws the data link's bytes away.
    void sendAckToggled(bool f);
    void emuDLinkTroubleToggled(bool f);
    // Starts the MCA monitor run, or stops the one going on.
    void StartMCA();
    // The run stopped for the program's end, its spectra kept in the record
    // file unless that would replace a file nobody agreed to replace.
    void stopToQuit();
    void okOverWrite();
    void noOverWrite();
    void MCASequence();
    void ShowNewMCAStat(char *MCAs);
    void ShowNewMCARealTime(int ch);
    void ShowNewMCALiveTime(int ch);
    void ShowNewMCAICR(int ch);
    void checkTimeUp();
    void showTotalCount();
    void showDeadTimeByColor();
    void clearMCA();
    // The preset field shows whether Real or Live bounds the run.
    void showPresetState();
    void RealTimeIsSelected();
    void LiveTimeIsSelected();
    void saveMCAData();
    // The main window's answer to askToSaveMCAData.
    void mcaDataSaved(bool ok);
    void setSelectedMCAFName(const QString &fname);
    void MCAFNamesSelected(const QStringList &files);
    void ConvertMCAFiles();
    void ConvertAMCAFile(const QString &fname);

    // What the spectrum view reports: the counts at the cursor and in the
    // ROI, a new ROI (pixels, or keV done), the peaks found or fitted, and
    // the fit's progress (also appended to "MCAPeakFitStat.dat").
    void showCurrentValues(int atCur, int inROI);
    void gotNewPeakList(QList<MCAPeak> *peaks);
    void nowFitStat(const QString &stat);

signals:
    void ForceToReCalcS2DMap(SetUpSFluo *panel);
    void askToSaveMCAData(SetUpSFluo *panel, QString fname);
    void ShowMessage(QString msg, int time);
    void addAnUsingUnit(QString id, AUnit0 *unit);
    void removeUsingUnits(QString id, AUnit0 *unit);
    void showMyMCAView(SetUpSFluo *panel, bool riseUp);
    void askToRecordI0();
    void SignalToStars(QString event);
    void ReCalcXAFSWithMCA();
    void ReCalcS2DMap(SetUpSFluo *panel);
    void showMsg(const QString &msg);
    void LogMsg(QString msg);

    // Settings of the spectrum view.
    void SignalMCAViewSetDisplayLog(bool f);
    void SignalMCAViewSetShowElements(bool f);
    void SignalMCAViewShowAlwaysSelElm(bool f);
    void SignalMCAViewShowElmEnergy(bool f);
    void askSetFDBase(FluoDBase *fdbase);
    void askSetMaxMCAEnergy(double e);
    void askSetMaxLoop(int n);
    void askSetDampFact(double f);
    void askSetPrec1(double p);
    void askSetPrec2(double p);
    void askSetLimitPSEnergy(bool f);
    void askSetShowDiff(bool f);
    void askSetPeakSearch(bool f);
    void askSetShowSmoothed(bool f);
    void askSetFitToRaw(bool f);
    void askDoPeakFitWCPoints();
    void askClearMCAPeaks();
    void askSetROI(int s, int e);
    void askSetMCACh(int ch);

public:
    // The monitor run's state, read by tests and the main window.
    bool inMCAMeas = false;
    int mcaStage = 0;
    int overWriteAsks = 0;
    bool saveAtEnd = false;
    QMessageBox *overWriteBox = nullptr;
    // The question of a save ("Rec", or the end of a run) onto a file
    // that exists.
    QMessageBox *recOverWriteBox = nullptr;
    QTimer *mcaTimer = nullptr;
    QTimer *convTimer = nullptr;
    int dataIsNew = 0;
    int nameIsNew = 0;
    double viewRealTime = 0;
    double viewLiveTime = 0;
    double viewICR = 0;

private:
    QFileDialog *panelDialog(QFileDialog *&d, QFileDialog::AcceptMode mode, QFileDialog::FileMode files,
                             const QString &filter);
    void remakeBuffers();
    void showFileState();
    void setDeadTimeColors();
    void showViewTimes();
    void logState(int stat);
    void stopForFault();
    void saveMCADataTo(const QString &fname);
    void writeMCAData(const QString &fname);
    // The file of the monitor run, and whether its start was told to
    // replace it.
    QString runFile;
    bool runFileAgreed = false;
    void showChannelROI();
    // One re-calculation per burst of ROI changes.
    void roiChanged();
    void typedROI(QStringList &texts, const QString &newv);
    bool acceptsSetting(const SMsg &msg) const;
    // A table file, else its built-in stand-in ":<base>0.txt".
    static QString tableOrBuiltIn(const QString &name);
    QString recFileUnderRoot();
    QFileDialog *roiDialog(QFileDialog *&d, QFileDialog::AcceptMode mode);
    void openROISaveDialog();
    void openROILoadDialog();

    bool restartMCA = false;
    // How long the run has waited on the detector.
    WaitGuard mcaGuard;
    bool savedMeasIdCheck = false;
    QDateTime lastMCAReq;
    QDateTime lastMCADisp;
    QStringList convFiles;
    int convIndex = 0;
    QString dataRoot;
    QFileDialog *mcaRecFileDialog = nullptr;
    QFileDialog *convFilesDialog = nullptr;
    QFileDialog *dtParamFileDialog = nullptr;
    QFileDialog *roiSaveDialog = nullptr;
    QFileDialog *roiLoadDialog = nullptr;
    QTimer *roiRecalcTimer = nullptr;
    // Dead-time warnings already given, by parameter file.
    bool dtWarned = false;

    QWidget *mainW;
    AUnitSFluo *sfluo;
    Stars *stars = nullptr;
    FluoDBase *fdBase = nullptr;
    PeriodicTable *elmSelector = nullptr;
    const QString (*fileStatTips)[2] = nullptr;
    ExecLog *execLog = nullptr;
    int execLogNo = -1;
    QString ExecLogKey;
    bool hvIsOn = false;
    // The HV unit a SET_HV_UNIT line bound; the set-up keeps it.
    bool hvUnitFromDef = false;
    int shownCh = -1;
    QString elmButtonColor = "#ccccaa";
    int bufLength = -1;
    bool HVControllable = true;
    bool fitStatFailTold = false;

public:
    bool ROILocked = false;
    bool autoLocked = false;
    // The view's latest peak list.
    QList<MCAPeak> *peakList = nullptr;
};

#endif
