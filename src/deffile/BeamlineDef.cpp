/*
 * Reads the beamline's definition file into units, modes and settings. ReadDef resets the state
 * and runs readLoop over a stack of open files, where INCLUDE pushes a file and its end pops it.
 * Each logical line goes to readUnitLine or, through the keyword table, to a handler that is a
 * member function. Some settings are only collected as lines during the reading; afterReading
 * applies them once the stack is empty and then fills in defaults for keywords that never came.
 */
#include "deffile/BeamlineDef.h"

#include "beamline/Alarm2s.h"
#include "beamline/Alarms.h"
#include "beamline/CEYModes.h"
#include "beamline/Changer.h"
#include "beamline/MixedGas.h"
#include "beamline/SpecChanger.h"
#include "core/TextItems.h"
#include "mainwindow/MeasMode.h"
#include "settings/Conditions.h"
#include "units/AUnitRecords.h"
#include "deffile/DefFileText.h"
#include "sfluo/SetUpSFluo.h"
#include "units/AMotor.h"
#include "units/ASensor.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int PhysicalLineMax = 8192;
// INCLUDE nesting beyond this is refused.
constexpr int IncludeDepthMax = 16;

QString collapsed(const QString &s)
{
    return s.simplified();
}

} // namespace

struct BeamlineDef::OpenFile
{
    QFile file;
    QString canonical;
    bool ended = false;
    int line = 0; // physical lines read of this file
};

struct BeamlineDef::ReadState
{
    // The last entry is the file being read; those below it wait at the line after their INCLUDE.
    QList<OpenFile *> stack;
    bool anyLine = false; // a line that is neither blank nor a comment
    ~ReadState() { qDeleteAll(stack); }
};

namespace {

// Items of a unit line before the type-dependent ones: type, unit id,
// role, name, driver, channel, physical unit, then two more (motors: unit
// per pulse and INT/REAL; sensors: YES/NO and the group leader).
constexpr int UnitLineFields = 9;

// Takes the items off with TakeItem, the splitter readLoop uses for the key, instead of counting
// blanks.
int itemCount(QString rest)
{
    int n = 0;
    while (!rest.simplified().isEmpty()) {
        QString item;
        rest = TakeItem(rest, item);
        n++;
    }
    return n;
}

} // namespace

BeamlineDef::BeamlineDef()
    : alarms(new Alarms), alarm2s(new Alarm2s), ceyModes(new CEYModes),
      aUnitRecords(new AUnitRecords)
{
    KETLabel = QCoreApplication::translate("MainWindow", "KET: ");
    // Must run before ReadDef: with an empty table, keywords such as CRYSTAL would be logged as
    // undefined.
    setupKeywords();
}

// A unit with a parent is deleted by that parent, so only parentless ones go here; one listed
// twice would be deleted twice. The detector panels come last because the loops call parent() on
// each unit, and units owned by a panel would be dangling pointers if the panels went first.
BeamlineDef::~BeamlineDef()
{
    // Units that have no owning object are ours.
    for (AMotor *m : std::as_const(AMotors))
        if (!m->parent())
            delete m;
    for (AMotor *m : std::as_const(HiddenAMotors))
        if (!m->parent())
            delete m;
    for (ASensor *s : std::as_const(ASensors))
        if (!s->parent())
            delete s;
    for (ASensor *s : std::as_const(HiddenASensors))
        if (!s->parent())
            delete s;
    qDeleteAll(MeasModes);
    qDeleteAll(QMeasModes);
    for (MixedGas *g : std::as_const(MixedGases))
        if (!g->parent())
            delete g;
    qDeleteAll(SpecChangers);
    qDeleteAll(Changers);
    delete alarms;
    delete alarm2s;
    delete ceyModes;
    delete aUnitRecords;
    // Detector panels that no page took (their units go with them).
    for (SetUpSFluo *p : std::as_const(SetUpSFluos))
        if (!p->parent())
            delete p;
}

void BeamlineDef::defLogMsg(const QString &msg)
{
    qDebug().noquote() << msg;
}

void BeamlineDef::printFatal(const QString &title, const QString &text)
{
    QTextStream err(stderr);
    err << title << "\n" << text;
    err.flush();
}

// Ends the process with exit code 2. std::exit unwinds no stack, so destructors of the callers'
// locals do not run.
void BeamlineDef::defFatal(const QString &title, const QString &text)
{
    printFatal(title, text);
    std::exit(2);
}

void BeamlineDef::addKeyword(const QString &key, KeyHandler h)
{
    keywords.insert(key, h);
}

void BeamlineDef::setupKeywords()
{
    addKeyword("IGNORE_MOTOR", &BeamlineDef::kIgnoreMotor);
    addKeyword("HIDE_MOTOR", &BeamlineDef::kHideMotor);
    addKeyword("IGNORE_SENSOR", &BeamlineDef::kIgnoreSensor);
    addKeyword("HIDE_SENSOR", &BeamlineDef::kHideSensor);
    addKeyword("XAFSName", &BeamlineDef::kXafsName);
    addKeyword("XAFSKey", &BeamlineDef::kXafsKey);
    addKeyword("XAFSTitle", &BeamlineDef::kXafsTitle);
    addKeyword("CRYSTAL", &BeamlineDef::kCrystal);
    addKeyword("AGROUP", &BeamlineDef::kAGroup);
    addKeyword("AGROUP_EDGE", &BeamlineDef::kAGroupEdge);
    addKeyword("ENERGYRANGE", &BeamlineDef::kEnergyRange);
    addKeyword("DEFAULTUNIT", &BeamlineDef::kDefaultUnit);
    addKeyword("QXAFSMODE", &BeamlineDef::kQXafsMode);
    addKeyword("QXAFSOK", &BeamlineDef::kQXafsOk);
    addKeyword("NORMALOK", &BeamlineDef::kNormalOk);
    addKeyword("CONTOK", &BeamlineDef::kContOk);
    addKeyword("MCAGAIN", &BeamlineDef::kMCAGain);
    addKeyword("UNION", &BeamlineDef::kUnion);
    setupMoreKeywords();
}

void BeamlineDef::ReadDef(QString fileName)
{
    // An empty name means VELMAR.def in the current directory. A file that does not exist is
    // replaced by the definitions built in as a Qt resource, whereas one that exists but cannot be
    // opened ends the call below.
    if (fileName.isEmpty())
        fileName = "VELMAR.def";
    if (!QFileInfo::exists(fileName)) {
        qDebug().noquote()
            << QString("ReadDef:: The file [%1] is not. Use default parameters.").arg(fileName);
        fileName = ":/VELMAR0.def";
    }

    ReadState st;
    auto *top = new OpenFile;
    top->file.setFileName(fileName);
    if (!top->file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug().noquote() << QString("ReadDef:: Error cannot open [%1].").arg(fileName);
        delete top;
        return;
    }
    top->canonical = QFileInfo(fileName).canonicalFilePath();
    // canonicalFilePath can come back empty; the plain name then serves for the comparison in
    // include.
    if (top->canonical.isEmpty())
        top->canonical = fileName;
    st.stack << top;

    // The reset starts only after the file is open, so a failed open leaves the earlier settings
    // as they were. The line lists and seenKeys must be emptied, or a second reading would apply
    // the first one's lines again and miss its own defaults.
    SFluoLineCount = 0;
    if (Conditions *c = defConditions())
        DataWaitTime = c->dataWaitTimeInSec();
    DataWaitTime = defDataWaitTime();
    AutoRangeTypes = QStringList{"PAM"};
    DefaultS2DMode = 2;
    defSetDefaultS2DMode();
    ignoreMotor = hideMotor = ignoreSensor = hideSensor = false;
    detectorTabs = 0;
    lineCounter = 0;
    unionLines.clear();
    maxValueLines.clear();
    rangeSelectableLines.clear();
    rangeOutLines.clear();
    dtcTypeLines.clear();
    seenKeys.clear();

    readLoop(st);
    if (!st.anyLine) {
        defFatal(QCoreApplication::translate("MainWindow", "Errors in VELMAR.def"),
                 QCoreApplication::translate(
                     "MainWindow", "The definition file [%1] is empty: it names no unit and no setting.\n")
                     .arg(fileName));
        return;
    }
    qDebug().noquote() << "Number of SSDs" << SFluos.size();
    afterReading(st);
}

// False means that the file on top of the stack is finished, by its end or by DEF_END. Blank lines
// and comments return true with an empty line, so the caller must not take an empty line for the
// end.
bool BeamlineDef::readLogicalLine(ReadState &st, QString &line)
{
    OpenFile *f = st.stack.last();
    if (f->ended || f->file.atEnd())
        return false;

    line = QString::fromUtf8(f->file.readLine(PhysicalLineMax + 1));
    line = TrimLineEnd(line);
    lineCounter++;
    f->line++;
    if (collapsed(line).isEmpty() || line.startsWith('#')) {
        line.clear();
        return true;
    }
    // A line ending in a backslash is joined with the next: "AGROUP a \" and "b" become "AGROUP a
    // b". Blanks after the backslash do not matter. The comment test has been made already, so a
    // comment does not continue, and a # line inside a continuation is joined as text.
    while (collapsed(line).endsWith('\\') && !f->file.atEnd()) {
        const QString next = QString::fromUtf8(f->file.readLine(PhysicalLineMax + 1));
        f->line++;
        line = line.left(line.lastIndexOf('\\')) + next;
    }
    return true;
}

void BeamlineDef::readLoop(ReadState &st)
{
    // The top of the stack is looked up anew in each turn, so after an INCLUDE the next line comes
    // from the new file without recursion.
    while (!st.stack.isEmpty()) {
        QString line;
        if (!readLogicalLine(st, line)) {
            // This file is finished; go on in the one that included it.
            delete st.stack.takeLast();
            if (!st.stack.isEmpty())
                st.stack.last()->ended = false;
            continue;
        }
        if (line.isEmpty())
            continue;
        st.anyLine = true;

        QString key;
        const QString rest = TakeItem(line, key);
        if (key == "MOTOR" || key == "SENSOR") {
            const int fields = itemCount(rest);
            // The key is not counted. A line with 8 items after MOTOR is logged with its file and
            // line and skipped, and the reading goes on.
            if (fields < UnitLineFields) {
                // No unit from it: it would send commands without an address.
                const OpenFile *f = st.stack.last();
                const QString msg = QCoreApplication::translate(
                                        "MainWindow", "ReadDef:: [%1] line %2: a %3 line needs at least %4 "
                                                      "fields, this one has %5; no unit is made from it: [%6]")
                                        .arg(f->file.fileName())
                                        .arg(f->line)
                                        .arg(key)
                                        .arg(UnitLineFields)
                                        .arg(fields)
                                        .arg(collapsed(line));
                qDebug().noquote() << msg;
                defLogMsg(msg);
                continue;
            }
            readUnitLine(key, rest);
        } else if (key == "#") {
            // readLogicalLine drops only lines whose very first character is #; this catches a #
            // that is taken as the key.
            continue;
        } else if (key == "DEF_END") {
            // Ends this file only. The next readLogicalLine returns false, the file is popped, and
            // the one that included it goes on.
            st.stack.last()->ended = true;
        } else if (key == "INCLUDE") {
            include(st, rest);
        } else if (KeyHandler h = keywords.value(key)) {
            const OpenFile *f = st.stack.last();
            // The line is checked before its handler runs, so a handler does not see a line that
            // was refused.
            const QString why = keywordProblem(key, rest);
            if (!why.isEmpty()) {
                reportDefLine(f->file.fileName(), f->line, why, line);
                continue;
            }
            noteUnitIds(key, rest, f->file.fileName(), f->line);
            // Noted for accepted lines only. A refused ENERGYRANGE line leaves the key unseen, and
            // applyDefaults still sets 4000 - 40000 eV.
            seenKeys << key;
            (this->*h)(rest);
        } else {
            qDebug().noquote() << QString("ReadDef:: Key 'INCLUDE' Undefined Key word [%1]").arg(key);
        }
    }
}

void BeamlineDef::include(ReadState &st, const QString &rest)
{
    QString name;
    TakeItem(rest, name);
    // A relative name is resolved against the current directory of the process, not against the
    // directory of the including file.
    if (!QFileInfo::exists(name)) {
        qDebug().noquote()
            << QString("ReadDef:: Key 'INCLUDE' : The Include file [%1] is not.").arg(name);
        return;
    }
    const QString canonical = QFileInfo(name).canonicalFilePath();
    for (const OpenFile *f : std::as_const(st.stack)) {
        // Canonical paths show the same file behind links or different spellings. Only files still
        // open on the stack are compared, which stops a loop but lets a file be included again
        // after it has ended.
        if (f->canonical == canonical) {
            qDebug().noquote()
                << QString("ReadDef:: Key 'INCLUDE' : The Include file [%1] is being read "
                           "already; skipped.")
                       .arg(name);
            return;
        }
    }
    // The size includes the top file, so 15 included files can be open below it at once.
    if (st.stack.size() >= IncludeDepthMax) {
        qDebug().noquote() << QString("ReadDef:: Key 'INCLUDE' : The Include file [%1] is nested "
                                      "deeper than %2 files; skipped.")
                                  .arg(name)
                                  .arg(IncludeDepthMax);
        return;
    }
    auto *f = new OpenFile;
    f->file.setFileName(name);
    if (!f->file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug().noquote()
            << QString("ReadDef:: Key 'INCLUDE' : The Include file [%1] can not open.").arg(name);
        delete f;
        return;
    }
    f->canonical = canonical;
    st.stack << f;
}

void BeamlineDef::afterReading(ReadState &)
{
    // The collected lines are applied only now, when the units of all files exist, so a line may
    // name a unit that is defined further down or in another file.
    checkUnitIds();
    CheckDuplicateUIDs();
    SetParentUnits();
    SetupUnions(unionLines);
    ApplyMaxValues(maxValueLines);
    ApplyRangeSelectable(rangeSelectableLines);
    ApplyRangeOutChecks(rangeOutLines);
    BindCEYUnits();
    changedCheckSFluoMeasNo();
    changedCheckSFluoMeasId();
    setDataWaitTimes(DataWaitTime);
    if (Conditions *c = defConditions())
        c->setupAutoRangeControl(AutoRangeTypes);
    ApplyDTCTypes(dtcTypeLines);
    applyDefaults();
}

void BeamlineDef::applyDefaults()
{
    // Asks whether the keyword was accepted, not what the value is, so a range given in the file
    // is kept whatever its numbers are.
    if (!seenKeys.contains("ENERGYRANGE")) {
        MinEnergy = 4000;
        MaxEnergy = 40000;
        defLogMsg("The definition file has no ENERGYRANGE line: the monochromator range is "
                  "4000 - 40000 eV.");
    }
    if (!seenKeys.contains("DEFAULTUNIT")) {
        DefaultUnit = 0;
        defLogMsg("The definition file has no DEFAULTUNIT line: the default unit is eV.");
    }
    if (!seenKeys.contains("QXAFSMODE")) {
        QXafsAvailable = false;
        QXafsStdPPS = 1000;
        QXafsHighPPS = 5000;
        QXafsLowPPS = 100;
        QXafsRunUpRate = 0;
        defLogMsg("The definition file has no QXAFSMODE line: QXAFS is not available.");
    }
    // Goes by the list of crystals itself, not by seenKeys, and sets nothing; it only logs that
    // the spacing stays.
    if (Crystals.isEmpty())
        defLogMsg("The definition file has no CRYSTAL line: the lattice spacing stays 3.13553.");
}
