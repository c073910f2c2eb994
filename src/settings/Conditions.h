#ifndef CONDITIONS_H
#define CONDITIONS_H

#include "ui_Conditions.h"

#include <QFrame>
#include <QList>
#include <QString>
#include <QVector>

class ASensor;
class CheckRangeOutSensors;
class MoveWith;

// The settings page on its form. The members below that bear a widget's
// name hold that setting until the page reads its widgets; the widget is
// then Ui_Conditions::<name>.
class Conditions : public QFrame, public Ui::Conditions
{
    Q_OBJECT

public:
    Conditions();
    ~Conditions() override;

    QString chkFileRoot() const;
    QString stepScanLogTemplate() const;
    QString quickScanLogTemplate() const;
    // The kinds of the first and second differential curves of new graphs.
    int diffType1() const;
    int diffType2() const;

    static QString defaultStepScanLog();
    static QString defaultQuickScanLog();

    // The motors that follow the monochromator: the table window that
    // MoveWithMainThB switches on.
    MoveWith *moveWith;
    // The fitting conditions of the scan's peak fit (0 for no number).
    int scanFitMaxLoop() const;
    double scanFitDampFact() const;
    double scanFitPrec1() const;
    double scanFitPrec2() const;
    bool isRecordAllSSDChs() const;
    bool isOldStyleQXAFSData() const;
    // The range-out sets of the definition file, one row each under a
    // header; the page keeps them for the whole run.
    void addCheckRangeOutSensors(CheckRangeOutSensors *set);
    QList<CheckRangeOutSensors *> RangeOutSets;
    // One switch per sensor of the given driver types, types in list order.
    void setupAutoRangeControl(const QStringList &types);

    // Settings of fields the page does not show yet; the definition file
    // presets them through the setters below.
    QString DataRoot;
    QString FullDumpF;
    QString AutoFullDump;
    QString AutoFullDump2;
    bool EnableRangeOutCheck = false;
    int DTh1TuneMode = 0; // 0 DTh1TuneNo, 1 DTh1TuneOnAnyTime, 2 DTh1TuneOnXAFSMeas
    bool DTh1TuneOnPassive = false;
    bool LimitMinimuMCAMeasCycle = false;
    QString MinimumMCAMeasCycle;
    bool LimitMinimuMCACondDispCycle = false;
    QString MinimumMCACondDispCycle;
    bool RecordEachMCASpectrum = false;
    bool CheckDSPMeasNo = false;
    bool CheckDSPMeasId = false;
    double SFluoDataWaitTimeInSec = 1.0;
    QString I0CheckSensorUid;
    bool CheckI0BeforeMeas = false;
    double CheckI0BeforeMeasTh = 0;
    double CheckI0BeforeMeasStd = 0;
    bool CheckI0LockXAFSMeasOnI0False = false;
    QString MTCName;
    int MeasTimeDisplay = 2; // 0 ShowTTime, 1 ShowKETime, 2 ShowBothTime
    bool RecordDark = false;
    QString DarkRecordFile;
    int InfoFileKind = 0; // 0 NewFormatInfoB, 1 OldFormatInfoB, 2 NoInfoB
    bool IncrementNo = false;
    bool IncrementNoOnEachRpt = false;
    QString IncrementNoPrefix = "No";
    QString ExtTimePuttern = "yyMMdd-hhmmss_zzz";
    // The recorded angle always from the encoder; additional information
    // in the XAFS data file.
    bool EncAsTh = true;
    bool AddInfos = false;
    QString ShowDefaultExtTimePattern;
    QString I1TransmissionToUseI2;
    QString I1TransmissionToUseI2Min;
    QString I1TransmissionToUseI2Max;
    // Per-step tuning of the energy: by the piezo (TuneESbyPZ) or by the
    // pulse motor (TuneESbyPM); the piezo only while it exists.
    bool PZAvailable = true;
    bool TuneESbyPZ = false;
    // Per-step tuning ranges, the step of the scans in degrees and the
    // quick scan to the maximum; the page's fields set them.
    bool StepInDegree = false;
    // A point whose I0 lies below the threshold is measured again; runs
    // wait at each repetition while MeasBlockB is on.
    bool CheckI0BeforeMove = false;
    double I0ThresholdValue = 0;
    bool MeasBlockB = false;
    bool TuneESAbs = false;
    double TuneESStart = 0;
    double TuneESEnd = 0;
    int TuneESSteps = 1;
    bool QuickScanToGoMax = false;
    double QuickScanTimeToGoMax = 0;

    // The main window's sensors, for the I0-check sensor.
    void setSensors(const QVector<ASensor *> *list) { sensors = list; }
    ASensor *I0CheckSensor() const;
    bool isStepInDegree() const { return StepInDegree; }
    bool isCheckI0BeforeMove() const { return CheckI0BeforeMove; }
    // The I0 check before a measurement: the standard I0, the threshold in
    // percent of it, and whether an NG result holds the measurement.
    double checkI0BeforeMeasStd() const { return CheckI0BeforeMeasStd; }
    bool isTuneESbyPZ() const { return TuneESbyPZ && PZAvailable; }
    double checkI0BeforeMeasTh() const { return CheckI0BeforeMeasTh; }
    bool isCheckI0Lock() const { return CheckI0LockXAFSMeasOnI0False; }
    double I0Threshold() const { return I0ThresholdValue; }
    bool isTuneESAbs() const { return TuneESAbs; }
    double tuneESStart() const { return TuneESStart; }
    double tuneESEnd() const { return TuneESEnd; }
    int tuneESSteps() const { return TuneESSteps; }
    bool isQuickScanToGoMax() const { return QuickScanToGoMax; }
    double quickScanTimeToGoMax() const { return QuickScanTimeToGoMax; }
    double I1TransToUseI2() const { return I1TransmissionToUseI2.toDouble(); }
    double I1TransToUseI2Min() const { return I1TransmissionToUseI2Min.toDouble(); }
    double I1TransToUseI2Max() const { return I1TransmissionToUseI2Max.toDouble(); }
    bool isEncAsTh() const { return EncAsTh; }
    bool isAddInfos() const { return AddInfos; }
    bool isRecordEachMCASpectrum() const { return RecordEachMCASpectrum; }
    bool isNewFormatInfo() const { return InfoFileKind == 0; }
    bool isOldFormatInfo() const { return InfoFileKind == 1; }
    QString incrementNoPrefix() const { return IncrementNoPrefix; }
    bool isIncrementNoOnEachRpt() const { return IncrementNoOnEachRpt && isIncrementNo(); }
    // Count-up of the data-file number: asked and with a prefix.
    bool isIncrementNo() const { return IncrementNo && !IncrementNoPrefix.isEmpty(); }

public slots:
    void setChkFileRoot(QString dir);
    void setExecLogFile(QString fname);
    void setDialogPos(QString x, QString y);
    void setStepScanLogTemplate(QString text);
    void setQuickScanLogTemplate(QString text);
    void newDialogPos(int x, int y);
    void updatedDialogPos();

    // A new data root is stored and told; the same one again is not.
    void setDataRoot(QString path);
    void setFullDumpFile(QString fname);
    void setAutoFullDumpFile(QString fname);
    void setAutoFullDumpCopyFile(QString fname);
    QString autoFullDumpFile() const { return AutoFullDump; }
    QString autoFullDumpCopyFile() const { return AutoFullDump2; }
    void setEnableRangeOutCheck(bool f);
    // Remote control: the measurement block, and every range-out row that
    // holds the sensor of this unit id, each row applying its settings anew.
    void setMBBChecked(bool f);
    void setEnabledCheckRangeOut(bool f, const QString &uid);
    void setMinForCheckRangeOut(double v, const QString &uid);
    void setMaxForCheckRangeOut(double v, const QString &uid);
    void setActionOnRangeOut(int v, const QString &uid);
    void setS2DEstimatedTimeCorrection(double f);
    // The 2D scan's page values: the lowest dwell of a point in the real
    // continuous mode (s) and the estimate's correction factor; 0 when
    // the field holds no number.
    double s2DLowerLDT() const;
    double s2DEstimatedTimeCorrection() const;
    void setDTh1TuneMode(int mode);
    void setDTh1TuneOnPassive(bool f);
    void setLimitMinimumMCAMeasCycle(bool f, QString time);
    void setLimitMinimumMCACondDispCycle(bool f, QString time);
    void setRecordEachMCASpectrum(bool f);
    void setCheckDSPMeasNo(bool f);
    void setCheckDSPMeasId(bool f);
    void setDataWaitTimeInSec(double sec);
    double dataWaitTimeInSec() const { return SFluoDataWaitTimeInSec; }
    // The shortest spacing (ms) of the MCA monitor's requests and of its
    // status displays; 0 when not limited.
    double minimumMCAMeasCycle() const
    {
        return LimitMinimuMCAMeasCycle ? MinimumMCAMeasCycle.toDouble() : 0;
    }
    double minimumMCACondDispCycle() const
    {
        return LimitMinimuMCACondDispCycle ? MinimumMCACondDispCycle.toDouble() : 0;
    }
    void setI0CheckSensor(QString uid);
    void setCheckI0BeforeMeas(bool f);
    void setCheckI0Th(double th);
    void setCheckI0Std(double std);
    void setCheckI0Lock(bool f);
    void mtcFileSelected(QString fname);
    void roiSetupFileSelected(const QString &name);
    void roiSetupFileLoad();
    void setMeasTimeDisplay(int n);
    void setRecordDark(bool f);
    void setDarkRecordFile(QString base);
    void setInfoFileButton(int kind, bool f);
    void setIncrementNo(bool f);
    void setIncrementNoOnEachRpt(bool f);
    void setIncrementNoPrefix(QString prefix);
    void setTimePattern(QString pattern);
    void setDefaultTimePattern(QString pattern);
    void setDialogPosTexts(QString x, QString y);
    void setI1TransmissionToUseI2(QString ideal, QString min, QString max);
    void setPZAvailable(bool f);

signals:
    // The data root changed.
    void newDataRoot(QString name);
    void ExecLogChanged(QString text);
    void newMeasTimeDisplaySelected(int mode);
    void AskToSaveDTh1TTable();
    void AskToLoadDTh1TTable();
    void AskToShowDTh1TTable();
    void editLineColors();
    void loadMtcFile(const QString &fname);
    void loadRoiSetupFile(const QString &name);
    void newI2Ratio(double r);
    void newI2RatioMin(double r);
    void newI2RatioMax(double r);
    void NewDiff1(int i);
    void NewDiff2(int i);

private:
    QList<CheckRangeOutSensors *> rangeOutRowsOf(const QString &uid) const;
    const QVector<ASensor *> *sensors = nullptr;
};

#endif
