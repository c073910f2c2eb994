#ifndef BEAMLINEDEF_H
#define BEAMLINEDEF_H

#include "core/ICGas.h"
#include "core/ICLength.h"
#include "deffile/DefRecords.h"

#include <QMap>

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

class AMotor;
class ASensor;
class AUnit0;
class AUnitRecords;
class AUnitSFluo;
class Alarm2s;
class Alarms;
class CEYModes;
class Changer;
class Conditions;
class MeasMode;
class MixedGas;
class QObject;
class SpecChanger;
class QWidget;
class SetUpSFluo;

// What the definition file tells of the beamline, and its reader. The main
// window derives from it; tests read definition files with it alone.
class BeamlineDef
{
public:
    BeamlineDef();
    virtual ~BeamlineDef();

    // Reads the definition file (the built-in one when it does not exist)
    // and everything it includes, then links the units.
    void ReadDef(QString fileName);

    AUnit0 *CreateUnit(QString type);
    AMotor *findAMotor(const QString &uid) const;
    ASensor *findASensor(const QString &uid) const;
    AUnit0 *findAUnit(const QString &uid) const;
    static int findAUnitIndex(const QString &uid, const QList<AUnit0 *> &units);
    static QString TranslateDefNames(QString name);

    void CheckDuplicateUIDs();
    static QString DupUIDMessage(AUnit0 *a, AUnit0 *b);
    void SetParentUnits();
    void SetupUnions(const QStringList &lines);

    // Identity (XAFSName, XAFSKey, XAFSTitle).
    QString NodeName;
    QString KeyFileBase;
    QString WindowTitle;

    // Units in line order; the hidden ones are initialised but not offered.
    QVector<AMotor *> AMotors;
    QVector<AMotor *> HiddenAMotors;
    QVector<ASensor *> ASensors;
    QVector<ASensor *> HiddenASensors;
    QVector<ASensor *> TwoDDetectors;
    QVector<AUnitSFluo *> SFluos;
    QVector<SetUpSFluo *> SetUpSFluos;
    int SFluoLineCount = 0;

    QVector<MonoCrystal> Crystals;
    QVector<AtomGroup> AtomGroups;

    // Monochromator range (eV), the first unit of its controls, QXAFS.
    double MinEnergy = 0;
    double MaxEnergy = 0;
    int DefaultUnit = 0;
    bool QXafsAvailable = false;
    int QXafsStdPPS = 0;
    int QXafsHighPPS = 0;
    int QXafsLowPPS = 0;
    double QXafsRunUpRate = 0;
    QStringList QXafsOkTypes;
    QStringList NormalOkTypes;
    QStringList ContOkTypes;
    QVector<MCAGain> MCAGains;

    QStringList AutoRangeTypes;
    double DataWaitTime = 0;

    // Ion-chamber gases, lengths and the mixed-gas panels (owned here).
    QVector<ICGas> ICGases;
    QVector<ICLength> ICLengths;
    QVector<MixedGas *> MixedGases;
    // ALTER_MIXED_GAS: I1 transmission settings for using I1 as I2.
    QString I1TransmissionToUseI2, I1TransmissionToUseI2Min, I1TransmissionToUseI2Max;

    // Sample changers and special changers (owned here).
    QVector<Changer *> Changers;
    QVector<SpecChanger *> SpecChangers;

    // Alarms and the alarm levels that refuse or question a measurement.
    Alarms *alarms;
    Alarm2s *alarm2s;
    QMap<QString, int> MeasDenyLevels;
    QMap<QString, int> MeasWarnLevels;

    // Measurement modes (owned here) and the electron-yield modes.
    QVector<MeasMode *> MeasModes;
    QVector<MeasMode *> QMeasModes;
    bool CheckBeforeChangeMeasMode = false;
    CEYModes *ceyModes;
    // CEY_MODE_PARAM switches, for CEYUseTheControl and CEYAskOnAction.
    bool CEYUseTheControlOn = false;
    bool CEYAskOnActionOn = false;
    void BindCEYUnits();

    // Sensor ranges: the range-out rows of the Conditions page.
    bool EnableRangeOutCheck = false;
    QVector<RangeOutCheck> RangeOutChecks;
    void ApplyMaxValues(const QStringList &lines);
    void ApplyRangeSelectable(const QStringList &lines);
    void ApplyRangeOutChecks(const QStringList &lines);
    void ApplyRangeOutCheckLine(const QString &line);

    // Motors, scans and views.
    QStringList RealUnitMotors;
    bool MStabOk = false;
    QString MStabDrv;
    QString MStabUid;
    bool AutoShutterOn = false;
    QVector<ScanRange> ScanRanges;
    QList<bool> MonitorDevChecks;
    int DefaultS2DMode = 2; // 0 step, 1 quasi-continuous, 2 real continuous
    double S2DTimeCorrection = 0; // 0: not given
    bool popUp = true;
    int DTh1TuneMode = 0; // 0 none, 1 at any time, 2 in XAFS measurements
    bool DTh1TuneOnPassive = false;

    // Detector display, ROI and MCA.
    QStringList CalibEnergies;
    bool MCACanSaveAll = false;
    // The nodes allowed to control the program remotely (none named: every
    // logged-in node).
    QStringList RemoteAllowedNodes;
    bool LimitMinimumMCAMeasCycle = false;
    QString MinimumMCAMeasCycle;
    bool LimitMinimumMCACondDispCycle = false;
    QString MinimumMCACondDispCycle;
    bool RecordEachMCASpectrum = false;

    // Detector data checks, dead time.
    bool CheckSFluoMeasNo = false;
    bool CheckSFluoMeasId = false;
    QMap<QString, QString> DTParamFiles;
    bool AutoDTCorrect = false;
    void ApplyDTCTypes(const QStringList &lines);
    // What the Conditions page's check boxes and wait time say now.
    void changedCheckSFluoMeasNo();
    void changedCheckSFluoMeasId();
    void setDataWaitTimes(double sec);

    // Measurement limits and run options.
    double QXafsShortestInterval = 2.0e-4;
    int QXafsPointLimit = 9990;
    int NXafsPointLimit = 2000;
    QString BeamlineName = "BL9Q4";
    bool CheckDifferentBlockParams = false;
    QString I0CheckSensor;
    bool CheckI0BeforeMeas = false;
    double CheckI0Th = 0;
    double CheckI0Std = 0;
    bool CheckI0Lock = false;
    QString MTCFile;
    int MeasTimeDisplay = 2; // 0 T, 1 KE, 2 both
    QString KETLabel;
    QString KEETLabel; // empty: as on the form
    bool RecordDark = false;
    QString DarkRecordFile;

    // Data-file naming, information files, log templates.
    int InfoFileKind = 0; // 0 new format, 1 old format, 2 none
    bool IncrementNo = false;
    bool IncrementNoOnEachRpt = false;
    QString IncrementNoPrefix;
    QString TimePattern;
    QString StepScanLog; // empty: not given
    QString QuickScanLog;
    bool StepScanLogSet = false;
    bool QuickScanLogSet = false;

    // File locations and housekeeping.
    QString DataRoot;
    QString ChkFileRoot;
    QString FullDumpFile;
    QString AutoFullDumpFile;
    QString AutoFullDumpCopyFile;
    QString ExecLogFile;
    bool LogDirSet = false;
    QString LogDir;
    bool RWDXMCenter = false;
    QString DXMCenterFile = "DXMCenter.cfg";
    bool DialogPosSet = false;
    QString DialogPosX, DialogPosY;
    QString LineColorsFile;
    int DbgOutSwitch = -1; // -1 not given, else 0 / 1
    // Copies the automatic dump to its copy file; never onto itself.
    bool copyAutoFullDump();
    static bool CopyFileSafely(const QString &from, const QString &to);

    // Record units (owned by the list) and the remote start/stop mode.
    AUnitRecords *aUnitRecords;
    bool RemoteStartStopAsBlocking = false;

protected:
    // The object that owns the sensors (the main window); null in tests.
    QObject *unitParent = nullptr;
    QWidget *panelParent = nullptr;

    // Hooks for the window's pages; without a window they do nothing.
    virtual void defLogMsg(const QString &msg);
    virtual double defDataWaitTime() const { return DataWaitTime; }
    virtual void defSetDefaultS2DMode() {}
    virtual void defConnectDetectorPanel(SetUpSFluo *) {}
    virtual void defInsertDetectorPage(SetUpSFluo *, int, const QString &) {}
    // The widget a detector panel is made in: the place of the page it
    // may become, so that its widgets are styled once where they stay.
    // A panel that gets no page is taken out of it by the second hook.
    virtual QWidget *defDetectorPagePlace() { return nullptr; }
    virtual void defDropDetectorPagePlace(SetUpSFluo *) {}
    virtual void defFatal(const QString &title, const QString &text);
    // The title and text of a fatal error on standard error.
    static void printFatal(const QString &title, const QString &text);
    // The Conditions page the reader fills; none in tests of the reader.
    virtual Conditions *defConditions() const { return nullptr; }
    // A MEAS_MODE button wants the window's changeMeasMode().
    virtual void defConnectMeasMode(MeasMode *) {}
    virtual void defSetLogPath(const QString &) {}
    virtual void defSetDbgOut(bool) {}
    virtual void defLoadLineColors(const QString &) {}

    using KeyHandler = void (BeamlineDef::*)(const QString &rest);
    void addKeyword(const QString &key, KeyHandler h);

private:
    struct OpenFile;
    struct ReadState;

    void setupKeywords();
    void readLoop(ReadState &st);
    bool readLogicalLine(ReadState &st, QString &line);
    void include(ReadState &st, const QString &rest);
    void afterReading(ReadState &st);
    void applyDefaults();

    // Keyword lines that cannot be taken: numbers, folders and files read
    // at once, unit ids once every unit is known.
    struct PendingUnitIds
    {
        QString key, file, text;
        int line = 0;
        QStringList uids;
    };
    QList<PendingUnitIds> pendingUnitIds;
    void reportDefLine(const QString &file, int line, const QString &why, const QString &text);
    QString keywordProblem(const QString &key, const QString &rest) const;
    void noteUnitIds(const QString &key, const QString &rest, const QString &file, int line);
    void checkUnitIds();

    void readUnitLine(const QString &keyword, const QString &rest);
    void readMotorFields(AMotor *m, QString rest);
    void readSensorFields(ASensor *s, QString rest);
    void readSSDFields(SetUpSFluo *panel, QString rest);

    // Keyword handlers.
    void kIgnoreMotor(const QString &rest);
    void kHideMotor(const QString &rest);
    void kIgnoreSensor(const QString &rest);
    void kHideSensor(const QString &rest);
    void kXafsName(const QString &rest);
    void kXafsKey(const QString &rest);
    void kXafsTitle(const QString &rest);
    void kCrystal(const QString &rest);
    void kAGroup(const QString &rest);
    void kAGroupEdge(const QString &rest);
    void kEnergyRange(const QString &rest);
    void kDefaultUnit(const QString &rest);
    void kQXafsMode(const QString &rest);
    void kQXafsOk(const QString &rest);
    void kNormalOk(const QString &rest);
    void kContOk(const QString &rest);
    void kMCAGain(const QString &rest);
    void kUnion(const QString &rest);
    // Gases.
    void kGas(const QString &rest);
    void kICLength(const QString &rest);
    void kMixedGas(const QString &rest);
    void kMixedGasFlow(const QString &rest);
    void kAlterMixedGas(const QString &rest);
    // Changers.
    void kChanger(const QString &rest);
    void kMChanger(const QString &rest);
    void kSpecChg(const QString &rest);
    void kPosName(const QString &rest);
    // Alarms.
    void kAlarm(const QString &rest);
    void kAlarm2(const QString &rest);
    void kAlarm2Signal(const QString &rest);
    void kXafsMeasDeny(const QString &rest);
    void kXafsMeasWarn(const QString &rest);
    void readMeasLevel(const QString &rest, bool deny);
    // Measurement and CEY modes.
    void kMeasMode(const QString &rest);
    void kQMeasMode(const QString &rest);
    MeasMode *readMeasMode(const QString &rest);
    void kCEYMode(const QString &rest);
    void kCEYModeParam(const QString &rest);
    void kCheckBeforeChangeMeasMode(const QString &rest);
    // Sensor ranges.
    void kMaxValue(const QString &rest);
    void kRangeSelectable(const QString &rest);
    void kEnableRangeOutCheck(const QString &rest);
    void kCheckRangeOutSensors(const QString &rest);
    void kSetAutoRangeEnable(const QString &rest);
    void kAutoRangeTypes(const QString &rest);
    // Motors, scans, views.
    void kSpeeds(const QString &rest);
    void kDefUReal(const QString &rest);
    void kMStab(const QString &rest);
    void kAutoShutter(const QString &rest);
    void kScanRange(const QString &rest);
    void kMonitorDevCheck(const QString &rest);
    void kDefaultS2DMode(const QString &rest);
    void kS2DCorrection(const QString &rest);
    void kPopUpGView(const QString &rest);
    void kExecDTh1Tune(const QString &rest);
    void kExecDTh1TunePassive(const QString &rest);
    // Detector display, ROI, MCA.
    void kCalibEngs(const QString &rest);
    void kDefaultCh(const QString &rest);
    void kDispTotalCount(const QString &rest);
    void kDispExtParams(const QString &rest);
    void kMCACanSaveAll(const QString &rest);
    void kRemoteAllow(const QString &rest);
    void kLimitMCAMeasCycle(const QString &rest);
    void kLimitMCACondDispCycle(const QString &rest);
    void kSaveEachMCASpectrum(const QString &rest);
    void kSetROIAutoLock(const QString &rest);
    void kSetROIMaxKeV(const QString &rest);
    void kAutoROISetUp(const QString &rest);
    void kROISetUp(const QString &rest);
    QList<SetUpSFluo *> panelsOf(const QString &uid) const;
    SetUpSFluo *lastPanelOf(const QString &uid) const;
    // Detector data checks, dead time, HV, stage.
    void kCheckSFluoMeasNo(const QString &rest);
    void kCheckSFluoMeasId(const QString &rest);
    void kSetDataWaitTime(const QString &rest);
    void kDTParamFile(const QString &rest);
    void kAutoDTCorrect(const QString &rest);
    void kSelDTCType(const QString &rest);
    void kSetHVUnit(const QString &rest);
    void kSetSliderUnit(const QString &rest);
    void kSetSliderStep(const QString &rest);
    void kSetSliderPos(const QString &rest);
    void kSetSliderDefSpeed(const QString &rest);
    void kSetLeftSideIs(const QString &rest);
    // Limits and run options.
    void kQXafsMinInterval(const QString &rest);
    void kQXafsMaxPoints(const QString &rest);
    void kNXafsMaxPoints(const QString &rest);
    void kBLName(const QString &rest);
    void kCheckDifferentBlockP(const QString &rest);
    void kCheckI0BeforeMeas(const QString &rest);
    void kMeasTimeCorrect(const QString &rest);
    void kMeasTimeDisplay(const QString &rest);
    void kSetKETName(const QString &rest);
    void kSetKEETName(const QString &rest);
    void kRecordDark(const QString &rest);
    void kDarkRecordFile(const QString &rest);
    // Data-file naming and log templates.
    void kMakeNewInfoFile(const QString &rest);
    void kMakeOldInfoFile(const QString &rest);
    void kMakeNoInfoFile(const QString &rest);
    void setInfoFileKind(int kind, const QString &rest);
    void kAutoCountUp(const QString &rest);
    void kAutoCountUpOnEachRpt(const QString &rest);
    void kAutoCountUpPrefix(const QString &rest);
    void kTimePattern(const QString &rest);
    void kNXafsLog(const QString &rest);
    void kQXafsLog(const QString &rest);
    // File locations and housekeeping.
    void kDataRoot(const QString &rest);
    void kChkFileRoot(const QString &rest);
    void kFullDump(const QString &rest);
    void kAutoFullDump(const QString &rest);
    void kExecLog(const QString &rest);
    void kLogDir(const QString &rest);
    void kRWDXMCenterCfg(const QString &rest);
    void kDialogPos(const QString &rest);
    void kLoadLineColors(const QString &rest);
    void kDbgOut(const QString &rest);
    void kComment(const QString &rest);
    // Record units and remote control.
    void kRecord(const QString &rest);
    void kRemoteStartStopAsBlocking(const QString &rest);

    void setupMoreKeywords();

    QHash<QString, KeyHandler> keywords;
    bool ignoreMotor = false, hideMotor = false, ignoreSensor = false, hideSensor = false;
    int detectorTabs = 0;
    int lineCounter = 0; // physical lines read, in all files
    QStringList unionLines;
    // Lines applied after reading, when every unit exists.
    QStringList maxValueLines, rangeSelectableLines, rangeOutLines, dtcTypeLines;
    // Keywords whose line was read, for the defaults of missing ones.
    QStringList seenKeys;
};

#endif
