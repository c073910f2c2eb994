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
    explicit SetUpSFluo(QWidget *mainWindow = nullptr);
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
    int SelectedAtom = 0;
    int SelectedEdge = 0;

    QString RoiSetupFile;
    AUnitSFluo *HVUnit = nullptr;
    bool LeftSideIsUp = false;
    int DTCType = 0; // 1 to 4: CrType1 to CrType4; 0 as on the form
    // The stage slider's motor, steps and positions from the definition file.
    AMotor *SliderMotor = nullptr;
    QList<QPair<QString, double>> SliderSteps;
    QList<QPair<QString, double>> SliderPositions;
    QString SliderDefaultSpeed;

    void setMaxROIWidthKeV(double w);
    void loadRoiSetupFile(const QString &fname);
    // The detector's pixel/energy calibration and its automatic ROI rules.
    KeV2Pix *k2p = nullptr;
    RoiSetup *roiSetup = nullptr;
    // Binds the unit only when the panel controls the high voltage.
    void setHVUnit(AUnitSFluo *unit);
    // Which side of the detector head faces up-stream, on both selectors.
    void setLeftSideIs(bool up);
    void selectedDTParamFile(const QString &fname);

    // Points the panel's file dialogs at a new data root.
    void setDataRoot(const QString &dir);

    // The channel shown in the channel selector.
    int currentMCACh() const { return SelectedCh; }
    Conditions *conds = nullptr;
    // The panel's ROI warning waits for the user's answer.
    bool roiCheckPending = false;
    bool savedCheck1 = false;
    bool savedCheck2 = false;
    // The preset mode of the detector (SelRealTime, SelLiveTime): a run
    // saves the two boxes and restores them at its end.
    // The panel's detector takes part in the XAFS run.
    bool inXafsMeas = false;
    // The panel's MCA monitor run, its ROI lock and checks come with the
    // detector panel: no monitor runs, nothing is locked or warned.
    bool isMCARunning() const { return inMCAMeas; }
    void setROILockedOnPolicy() {}
    void checkROIRange(int, int) {}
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
    void openMCARecFileDialog();
    void openConvFilesDialog();
    void openDTParamFileDialog();
    void GetMCASettings(int ch);
    // The atom and edge of the measurement, for the automatic regions.
    void selectedNewAE(int atom, int edge);
    // Whether the detector acknowledges each data frame, and the debug
    // switch that throws the data link's bytes away.
    void sendAckToggled(bool f);
    void emuDLinkTroubleToggled(bool f);
    // Starts the MCA monitor run, or stops the one going on.
    void StartMCA();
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
    void setNewROI(int s, int e);
    void gotNewPeakList(QList<MCAPeak> *peaks);
    void setROIs();
    void nowFitStat(const QString &stat);
    // The ROI lock of the panel and its views.
    void setROILock(bool f);
    void toggleROILock() { setROILock(!ROILocked); }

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
    // Last values the view reported.
    bool ROILocked = false;
    int cursorCount = 0;
    int roiCount = 0;
    int roiStartPix = 0;
    int roiEndPix = 0;
    QList<MCAPeak> *lastPeaks = nullptr;
    QString lastFitStat;
};

#endif
