// Data-file naming, information files, log templates, file locations and
// housekeeping.
#include "core/Dialogs.h"
#include "core/PlainFile.h"
#include "deffile/BeamlineDef.h"
#include "deffile/DefFileText.h"
#include "settings/Conditions.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

// Takes the text after a keyword, reads its items in order and keeps them in members of
// BeamlineDef. Many handlers then pass the value on to Conditions, but only when defConditions()
// gives one, so the members are filled either way. Handlers for paths and dump names ignore an
// empty item, while others store it as it is. The two dump names left by kAutoFullDump are used
// later by copyAutoFullDump, which picks the pair to use and leaves the checks and the copying to
// CopyFileSafely.
void BeamlineDef::setInfoFileKind(int kind, const QString &rest)
{
    const bool on = DefFields(rest).nextFlag();
    // Three exclusive buttons: a line can only select its own.
    if (on)
        InfoFileKind = kind;
    // The button is told about an off flag too, while InfoFileKind then keeps the kind chosen by
    // an earlier line.
    if (Conditions *c = defConditions())
        c->setInfoFileButton(kind, on);
}

void BeamlineDef::kMakeNewInfoFile(const QString &rest)
{
    setInfoFileKind(0, rest);
}

void BeamlineDef::kMakeOldInfoFile(const QString &rest)
{
    setInfoFileKind(1, rest);
}

void BeamlineDef::kMakeNoInfoFile(const QString &rest)
{
    setInfoFileKind(2, rest);
}

void BeamlineDef::kAutoCountUp(const QString &rest)
{
    IncrementNo = DefFields(rest).nextFlag();
    if (Conditions *c = defConditions())
        c->setIncrementNo(IncrementNo);
}

void BeamlineDef::kAutoCountUpOnEachRpt(const QString &rest)
{
    IncrementNoOnEachRpt = DefFields(rest).nextFlag();
    if (Conditions *c = defConditions())
        c->setIncrementNoOnEachRpt(IncrementNoOnEachRpt);
}

void BeamlineDef::kAutoCountUpPrefix(const QString &rest)
{
    // An empty item is stored as well, so a line without a value clears the prefix.
    IncrementNoPrefix = DefFields(rest).next();
    if (Conditions *c = defConditions())
        c->setIncrementNoPrefix(IncrementNoPrefix);
}

void BeamlineDef::kTimePattern(const QString &rest)
{
    TimePattern = DefFields(rest).next();
    if (Conditions *c = defConditions())
        c->setTimePattern(TimePattern);
}

void BeamlineDef::kNXafsLog(const QString &rest)
{
    StepScanLog = QuotedItemsToLines(rest);
    // Records that the line was given, so that an empty template can be told from no template line
    // at all.
    StepScanLogSet = true;
    if (Conditions *c = defConditions())
        c->setStepScanLogTemplate(StepScanLog);
}

void BeamlineDef::kQXafsLog(const QString &rest)
{
    QuickScanLog = QuotedItemsToLines(rest);
    QuickScanLogSet = true;
    if (Conditions *c = defConditions())
        c->setQuickScanLogTemplate(QuickScanLog);
}

void BeamlineDef::kDataRoot(const QString &rest)
{
    const QString dir = DefFields(rest).next();
    // A line without a path keeps the root already in force, both here and in Conditions.
    if (dir.isEmpty())
        return;
    DataRoot = dir;
    if (Conditions *c = defConditions())
        c->setDataRoot(dir);
}

void BeamlineDef::kChkFileRoot(const QString &rest)
{
    const QString dir = DefFields(rest).next();
    if (dir.isEmpty())
        return;
    qDebug().noquote() << "ReadDef:: Key 'CHK_FILE_ROOT' : setting chk file root" << dir;
    ChkFileRoot = dir;
    if (Conditions *c = defConditions())
        c->setChkFileRoot(dir);
}

void BeamlineDef::kFullDump(const QString &rest)
{
    const QString name = DefFields(rest).next();
    if (name.isEmpty())
        return;
    FullDumpFile = name;
    if (Conditions *c = defConditions())
        c->setFullDumpFile(name);
}

// Reads the dump name and then the name of its copy; either may be missing. A missing dump name
// leaves the present one unchanged, but the copy name is set on every call.
void BeamlineDef::kAutoFullDump(const QString &rest)
{
    DefFields f(rest);
    const QString dump = f.next();
    const QString copy = f.next();
    Conditions *c = defConditions();
    if (!dump.isEmpty()) {
        AutoFullDumpFile = dump;
        if (c)
            c->setAutoFullDumpFile(dump);
    }
    // Without a second item the copy name falls back to the dump name, asked from Conditions when
    // there is one. With only "a.dmp" on the line and no Conditions, both names become "a.dmp",
    // and CopyFileSafely then refuses to copy.
    AutoFullDumpCopyFile = copy.isEmpty() ? (c ? c->autoFullDumpFile() : AutoFullDumpFile) : copy;
    if (c)
        c->setAutoFullDumpCopyFile(AutoFullDumpCopyFile);
}

void BeamlineDef::kExecLog(const QString &rest)
{
    const QString name = DefFields(rest).next();
    if (name.isEmpty())
        return;
    ExecLogFile = name;
    if (Conditions *c = defConditions())
        c->setExecLogFile(name);
}

void BeamlineDef::kLogDir(const QString &rest)
{
    LogDir = DefFields(rest).next();
    // Set even for an empty LogDir, since the line itself counts as given.
    LogDirSet = true;
    defSetLogPath(LogDir);
}

void BeamlineDef::kRWDXMCenterCfg(const QString &rest)
{
    DefFields f(rest);
    RWDXMCenter = f.nextFlag();
    DXMCenterFile = f.next();
}

void BeamlineDef::kDialogPos(const QString &rest)
{
    DefFields f(rest);
    DialogPosX = f.next();
    DialogPosY = f.next();
    DialogPosSet = true;
    if (Conditions *c = defConditions())
        c->setDialogPos(DialogPosX, DialogPosY);
    // The members and Conditions keep the position as text; only the shared Dialogs object needs
    // integers.
    Dialogs::global()->setXY(DefInt(DialogPosX), DefInt(DialogPosY));
}

void BeamlineDef::kLoadLineColors(const QString &rest)
{
    LineColorsFile = DefFields(rest).next();
    defLoadLineColors(LineColorsFile);
}

void BeamlineDef::kDbgOut(const QString &rest)
{
    const bool on = DefFields(rest).nextFlag();
    DbgOutSwitch = on ? 1 : 0;
    defSetDbgOut(on);
}

void BeamlineDef::kComment(const QString &rest)
{
    qDebug().noquote() << "ReadDef:: Key 'COMMENT' : ##Comment" << DefFields(rest).next();
}

// Returns true only when a complete copy was put in place. The names are fetched at the time of
// the call, and those in Conditions take precedence over the ones read from the definition file.
bool BeamlineDef::copyAutoFullDump()
{
    QString from = AutoFullDumpFile, to = AutoFullDumpCopyFile;
    if (Conditions *c = defConditions()) {
        from = c->autoFullDumpFile();
        to = c->autoFullDumpCopyFile();
    }
    return CopyFileSafely(from, to);
}

// Copies `from` to `to` through a temporary file renamed at the end, so a
// failed copy leaves the old copy. A file is never copied onto itself: that
// would empty the only dump there is.
bool BeamlineDef::CopyFileSafely(const QString &from, const QString &to)
{
    if (from.isEmpty() || to.isEmpty())
        return false;
    const QFileInfo src(from), dst(to);
    if (!src.exists())
        return false;
    // Comparing absolute paths catches one file spelled in two ways even before the target exists.
    // Canonical paths also resolve symbolic links, but are empty for a missing file, hence the
    // exists() test first.
    if (src.absoluteFilePath() == dst.absoluteFilePath()
        || (dst.exists() && src.canonicalFilePath() == dst.canonicalFilePath())) {
        qDebug().noquote()
            << QString("copyAutoFullDump: [%1] and [%2] are one file; not copied.").arg(from, to);
        return false;
    }
    // Plain files only: a FIFO or a device would hold the start.
    if (!src.isFile() || !PlainFile::writable(to)) {
        qDebug().noquote() << QString(
                                  "copyAutoFullDump: [%1] or [%2] is not a plain file; not copied.")
                                  .arg(from, to);
        return false;
    }
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) {
        qDebug().noquote() << QString("copyAutoFullDump: cannot open [%1].").arg(from);
        return false;
    }
    // QSaveFile writes to a temporary file beside the target; returning before commit() discards
    // it and leaves the target untouched.
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly)) {
        qDebug().noquote() << QString("copyAutoFullDump: cannot write [%1].").arg(to);
        return false;
    }
    // Copies in blocks of 65536 bytes, so memory use does not grow with the dump: 200000 bytes
    // take three full blocks and one of 3392. An empty source skips the loop and commits an empty
    // target.
    while (!in.atEnd()) {
        const QByteArray block = in.read(1 << 16);
        // An empty block before the end means a read error, and a smaller count from write() means
        // a failed write. Either one must stop the copy, or a truncated dump would replace the old
        // one.
        if (block.isEmpty() || out.write(block) != block.size()) {
            out.cancelWriting();
            break;
        }
    }
    // After cancelWriting() this returns false and does not rename, so the one return serves both
    // outcomes.
    return out.commit();
}
