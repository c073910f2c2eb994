#ifndef CONDITIONS_H
#define CONDITIONS_H

#include "ui_Conditions.h"

#include <QFrame>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class ASensor;
class CheckRangeOutSensors;
class MoveWith;
class QButtonGroup;
class QFileDialog;
class LazyFileDialog;
class QTextStream;

// The settings page on its form. Every setting lives in its widget: a
// query reads the widget each time, a setter writes it. Beside the form
// the page keeps the data root, the I0-check sensor's uid, the range-out
// rows, the move-with window, its file dialogs and its button groups.
class Conditions : public QFrame, public Ui::Conditions
{
    Q_OBJECT

public:
    explicit Conditions(QWidget *parent = nullptr);
    ~Conditions() override;

    // Start-up, in the main window's order.
    void setSensors(const QVector<ASensor *> *list) { sensors = list; }
    void setVersionInfo(const QString &version, const QString &date, const QString &time);
    void setupI0CheckSensors();
    QString i0CheckSensorUid() const { return i0Uid; }
    void setPZAvailable(bool available);
    void setupDataRoot();

    static QString defaultStepScanLog();
    static QString defaultQuickScanLog();
    // The program's change history shown under the version line.
    static QString changeLog();

    // Data files and information files.
    bool isEncAsTh() const { return SelEncAsTh->isChecked(); }
    bool isAddInfos() const { return SelAddInfos->isChecked(); }
    bool isRecordEachMCASpectrum() const { return RecordEachMCASpectrum->isChecked(); }
    bool isRecordAllSSDChs() const { return RecordAllSSDChs->isChecked(); }
    bool isStepInDegree() const { return SelStepInDegree->isChecked(); }
    bool isNewFormatInfo() const { return NewFormatInfoB->isChecked(); }
    bool isOldFormatInfo() const { return OldFormatInfoB->isChecked(); }
    bool isOldStyleQXAFSData() const { return OldStyleQXAFSData->isChecked(); }
    QString extTimePattern() const { return ExtTimePuttern->text(); }
    // Count-up of the data-file number: asked and with a prefix.
    bool isIncrementNo() const { return IncrementNo->isChecked() && !IncrementNoPrefix->text().isEmpty(); }
    bool isIncrementNoOnEachRpt() const { return IncrementNoOnEachRpt->isChecked() && isIncrementNo(); }
    QString incrementNoPrefix() const { return IncrementNoPrefix->text(); }
    QString chkFileRoot() const { return ChkFileRoot->text(); }
    QString dataRoot() const { return dataRootPath; }
    QString stepScanLogTemplate() const { return StepScanLog->toPlainText(); }
    QString quickScanLogTemplate() const { return QuickScanLog->toPlainText(); }
    bool isRecordDark() const { return RecordDark->isChecked(); }
    QString darkRecordFile() const { return DarkRecordFile->text(); }

    // The kinds of the first and second differential curves of new graphs.
    int diffType1() const { return SelectDiffType1->currentIndex(); }
    int diffType2() const { return SelectDiffType2->currentIndex(); }

    // Tuning of each step, and the monochromator's companions.
    bool isTuneESbyPZ() const { return TuneESbyPZ->isChecked(); }
    bool isTuneESAbs() const { return TuneESAbs->isChecked(); }
    double tuneESStart() const;
    double tuneESEnd() const;
    int tuneESSteps() const;
    bool isQuickScanToGoMax() const { return QuickScanToGoMax->isChecked(); }
    double quickScanTimeToGoMax() const;
    bool isDTh1TuneOnAnyTime() const { return DTh1TuneOnAnyTime->isChecked(); }
    bool isDTh1TuneOnXAFSMeas() const { return DTh1TuneOnXAFSMeas->isChecked(); }
    bool isDTh1TuneOnPassive() const { return DTh1TuneOnPassive->isChecked(); }
    bool isMoveWithMainTh() const { return MoveWithMainThB->isChecked(); }
    // The motors that follow the monochromator: the table window that
    // MoveWithMainThB switches on.
    MoveWith *moveWith() const { return moveWithWindow; }

    // I0 checks.
    bool isCheckI0BeforeMove() const { return CheckI0BeforeMove->isChecked(); }
    double I0Threshold() const;
    bool isCheckI0BeforeMeas() const { return CheckI0BeforeMeas->isChecked(); }
    // The sensor chosen for the check before a measurement; null without
    // sensors.
    ASensor *I0CheckSensor() const;
    // The standard I0, and the threshold in percent of it.
    double checkI0BeforeMeasStd() const;
    double checkI0BeforeMeasTh() const;
    bool isCheckI0LockXAFSMeasOnI0False() const { return CheckI0LockXAFSMeasOnI0False->isChecked(); }

    // Runs and their files.
    bool isMeasBlock() const { return MeasBlockB->isChecked(); }
    QString mtcFileName() const { return MTCName->text(); }
    QString roiSetupFileName() const { return ROISetupName->text(); }
    bool isMixedGasRecommendTheBest() const { return MixedGasRecommendTheBest->isChecked(); }
    double I1TransToUseI2() const;
    double i1TransmissionToUseI2Min() const;
    double i1TransmissionToUseI2Max() const;

    // The detector.
    bool isCheckDSPMeasNo() const { return CheckDSPMeasNo->isChecked(); }
    bool isCheckDSPMeasId() const { return CheckDSPMeasId->isChecked(); }
    // The shortest spacing (ms) of the MCA monitor's requests and of its
    // status displays; 0 when not limited.
    double minimumMCAMeasCycle() const;
    double minimumMCACondDispCycle() const;
    double dataWaitTimeInSec() const;

    // The 2D scan: the lowest dwell of a point in the real continuous mode
    // (s) and the estimate's correction factor.
    double s2DLowerLDT() const;
    double s2DEstimatedTimeCorrection() const;

    // The fitting conditions of the scan's peak fit (0 for no number).
    int scanFitMaxLoop() const;
    double scanFitDampFact() const;
    double scanFitPrec1() const;
    double scanFitPrec2() const;

    // The Print button's debug break.
    bool isUsePrintBAsBreak() const { return UsePrintBAsBreak->isChecked(); }
    bool isBreakByExit() const { return BreakByExit->isChecked(); }

    // The full-condition files.
    QString fullDumpFile() const { return FullDumpF->text(); }
    QString autoFullDumpFile() const { return AutoFullDump->text(); }
    QString autoFullDumpCopyFile() const { return AutoFullDump2->text(); }

    // The measuring-time display: 0 TTime, 1 KETime, 2 both.
    int measTimeDisplay() const;

    // The page's own lines of the full-condition file.
    void FullDump(QTextStream &out) const;
    // True when the line was one of the page's.
    bool FullRestore(const QString &line);

    // The range-out sets of the definition file, one row each under a
    // header; the page keeps them for the whole run.
    void addCheckRangeOutSensors(CheckRangeOutSensors *set);
    QList<CheckRangeOutSensors *> RangeOutSets;
    // One switch per sensor of the given driver types, types in list order.
    void setupAutoRangeControl(const QStringList &types);

public slots:
    // Setters of the definition reader.
    void setDataRoot(QString path);
    void setChkFileRoot(QString dir);
    void setFullDumpFile(QString fname);
    void setAutoFullDumpFile(QString fname);
    void setAutoFullDumpCopyFile(QString fname);
    void setExecLogFile(QString fname);
    void setLimitMinimumMCAMeasCycle(bool f, QString time);
    void setLimitMinimumMCACondDispCycle(bool f, QString time);
    void setRecordEachMCASpectrum(bool f);
    void setS2DEstimatedTimeCorrection(double f);
    void setEnableRangeOutCheck(bool f);
    // The file names' time stamp, shown as the default pattern too.
    void setTimePattern(QString pattern);
    void setDefaultExtTimePattern(QString pattern);
    void setStepScanLogTemplate(QString text);
    void setQuickScanLogTemplate(QString text);
    void setRecordDark(bool f);
    void setDarkRecordFile(QString base);
    void setCheckDSPMeasNo(bool f);
    void setCheckDSPMeasId(bool f);
    // One of the three information-file buttons (0 new, 1 old, 2 none):
    // only checking one changes the choice.
    void setInfoFileButton(int kind, bool f);
    void setDialogPos(QString x, QString y);
    void setIncrementNo(bool f);
    void setIncrementNoOnEachRpt(bool f);
    void setIncrementNoPrefix(QString prefix);
    void setDataWaitTimeInSec(double sec);
    void mtcFileSelected(QString fname);
    void setMeasTimeDisplay(int n);
    // The uid of the I0-check sensor to preselect.
    void setI0CheckSensor(QString uid);
    void setCheckI0BeforeMeas(bool f);
    void setCheckI0Lock(bool f);
    void setCheckI0Th(double th);
    void setCheckI0Std(double std);
    // 1 any time, 2 on XAFS measurements, anything else no tuning.
    void setDTh1TuneMode(int mode);
    void setDTh1TuneOnPassive(bool f);
    void setI1TransmissionToUseI2(QString ideal, QString min, QString max);

    // Remote control: the measurement block, and every range-out row that
    // holds the sensor of this unit id, each row applying its settings anew.
    void setMBBChecked(bool f);
    void setEnabledCheckRangeOut(bool f, const QString &uid);
    void setMinForCheckRangeOut(double v, const QString &uid);
    void setMaxForCheckRangeOut(double v, const QString &uid);
    void setActionOnRangeOut(int v, const QString &uid);

    void newDialogPos(int x, int y);
    void updatedDialogPos();
    void newMixedGasPolicy(bool f);
    void newI1TransmissionToUseI2();
    void newI1TransmissionToUseI2Min();
    void newI1TransmissionToUseI2Max();
    void newDataWaitTimeInSec();
    void roiSetupFileSelected(const QString &name);
    void roiSetupFileLoad();
    void mtcFileLoad();
    void selectedNewMeasTimeDisplay();
    void setCheckingI0BeforeMeasStd();

signals:
    void SetDXMPMC();
    void AskToSaveDTh1TTable();
    void AskToLoadDTh1TTable();
    void AskToShowDTh1TTable();
    void NewDiff1(int i);
    void NewDiff2(int i);
    void newDataRoot(QString name);
    void ExecLogChanged(QString text);
    void newI2Ratio(double r);
    void newI2RatioMin(double r);
    void newI2RatioMax(double r);
    void changedCheckDSPMeasNo();
    void changedCheckDSPMeasId();
    void changedDataWaitTimeInSec(double sec);
    void loadRoiSetupFile(const QString &name);
    void loadMtcFile(const QString &fname);
    void newMeasTimeDisplaySelected(int mode);
    void editLineColors();
    // What a restore did to a path, for the measurement log.
    void NewLogMsg(const QString &msg);

private slots:
    // The root follows a directory only when the dialog accepts it.
    void dataRootAccepted(const QString &dir);

private:
    QList<CheckRangeOutSensors *> rangeOutRowsOf(const QString &uid) const;
    // A file dialog of the page: made without a parent, deleted with it.
    LazyFileDialog *newFileDialog(const QString &caption, const std::function<void(QFileDialog *)> &setup);

    QString dataRootPath;
    QString i0Uid;
    const QVector<ASensor *> *sensors = nullptr;
    MoveWith *moveWithWindow = nullptr;
    LazyFileDialog *fullDumpDialog = nullptr;
    LazyFileDialog *dataRootDialog = nullptr;
    LazyFileDialog *roiSetupDialog = nullptr;
    LazyFileDialog *mtcDialog = nullptr;
    // A restored "On Any Time" line of 0, waiting for its neighbour.
    bool restoredAnyTimeOff = false;
};

#endif
