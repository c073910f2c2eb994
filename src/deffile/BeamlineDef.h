#ifndef BEAMLINEDEF_H
#define BEAMLINEDEF_H

#include "deffile/DefRecords.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

class AMotor;
class ASensor;
class AUnit0;
class AUnitSFluo;
class QObject;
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
    virtual void defFatal(const QString &title, const QString &text);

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

    QHash<QString, KeyHandler> keywords;
    bool ignoreMotor = false, hideMotor = false, ignoreSensor = false, hideSensor = false;
    int detectorTabs = 0;
    int lineCounter = 0; // physical lines read, in all files
    QStringList unionLines;
    // Keywords whose line was read, for the defaults of missing ones.
    QStringList seenKeys;
};

#endif
