/*
 * Keeps a table of motors that follow an energy, edited as text and saved or loaded as a file. The
 * text and the motions are separate: setTable parses the text into MoveWithMotor objects, and
 * MoveMotors works from those objects alone. An edit or a loaded file therefore has no effect on
 * motion until setTable runs. The motors list must be set before that, since findMotor finds
 * nothing without it.
 */
#include "motion/MoveWith.h"

#include "core/LazyFileDialog.h"
#include "core/TextItems.h"
#include "motion/MoveWithMotor.h"
#include "units/AMotor.h"
#include "units/UsingUnits.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTextStream>

#include <cmath>

// A field as a real: 0 when it is no number ("nan" and "inf" included).
static double realOf(const QString &field)
{
    const double v = field.toDouble();
    return std::isfinite(v) ? v : 0;
}

MoveWith::MoveWith(QWidget *parent)
    : QFrame(parent)
{
    setupUi(this);

    saveDialog = new LazyFileDialog(
        [this] {
            auto *d = new QFileDialog(this);
            d->setOption(QFileDialog::DontUseNativeDialog);
            d->setLabelText(QFileDialog::Accept, tr("Select"));
            d->setAcceptMode(QFileDialog::AcceptSave);
            d->setNameFilters({tr("Move With Table (*.mwt)"), tr("Any Files (*.*, *)")});
            return d;
        },
        this);
    loadDialog = new LazyFileDialog(
        [this] {
            auto *d = new QFileDialog(this);
            d->setAcceptMode(QFileDialog::AcceptOpen);
            d->setFileMode(QFileDialog::ExistingFile);
            d->setNameFilters({"Move With Table (*.mwt)", "Any Files : (*.*, *)"});
            return d;
        },
        this);
    saveDialog->setDirectory(QDir::currentPath());
    loadDialog->setDirectory(QDir::currentPath());

    connect(SetTableB, &QPushButton::clicked, this, &MoveWith::setTable);
    connect(SaveB, &QPushButton::clicked, saveDialog, &LazyFileDialog::show);
    connect(LoadB, &QPushButton::clicked, loadDialog, &LazyFileDialog::show);
    connect(saveDialog, &LazyFileDialog::fileSelected, this, &MoveWith::save);
    connect(loadDialog, &LazyFileDialog::fileSelected, this, &MoveWith::load);
}

MoveWith::~MoveWith()
{
    qDeleteAll(table);
}

AMotor *MoveWith::findMotor(QString uid) const
{
    if (!motors)
        return nullptr;
    for (AMotor *m : *motors) {
        if (m && m->Uid == uid)
            return m;
    }
    return nullptr;
}

void MoveWith::setTable()
{
    // The table is rebuilt from nothing, so pointers to its earlier entries are invalid after this
    // call.
    qDeleteAll(table);
    table.clear();

    const auto dbg = [this](const QString &msg) { emit dbgout0(msg); };
    MoveWithMotor *current = nullptr;
    const QStringList lines = MWTable->toPlainText().split('\n');
    for (const QString &line : lines) {
        // Only a # in the very first column marks a comment. Lines starting with a word other than
        // Motor or Move, in either case of letters, are passed over as well.
        if (line.startsWith('#'))
            continue;
        QString kind;
        QString rest = TakeItem(line, kind);
        kind = kind.toUpper();
        if (kind == "MOTOR") {
            QString uid, eUnit, pUnit;
            rest = TakeItem(rest, uid);
            rest = TakeItem(rest, eUnit);
            TakeItem(rest, pUnit);
            // Cleared before the lookup, so that the Move lines after an unknown Uid are dropped
            // at the check below instead of being added to the previous motor.
            current = nullptr;
            if (AMotor *m = findMotor(uid)) {
                // Only "eV" and "pulse" are recognised, in any case; another word or an empty
                // field means keV and the motor's own unit.
                current = new MoveWithMotor(m, eUnit.toUpper() == "EV",
                                            pUnit.toUpper() == "PULSE", dbg);
                table << current;
            }
        } else if (kind == "MOVE") {
            if (!current)
                continue;
            QString energy, position;
            rest = TakeItem(rest, energy);
            TakeItem(rest, position);
            current->addPoint(realOf(energy), realOf(position));
        }
    }
}

void MoveWith::MoveMotors(double keV)
{
    QStringList held;
    for (MoveWithMotor *m : std::as_const(table)) {
        // A non-empty owner means the motor is held. It is skipped while the others still move,
        // and its name is gathered for one message after the loop. Without locks set, no motor is
        // checked.
        if (locks && m->motor && !locks->ownerOf(m->motor).isEmpty()) {
            held << QString("%1 (%2)").arg(m->motor->Name, locks->ownerOf(m->motor));
            continue;
        }
        m->Move(keV);
    }
    if (!held.isEmpty())
        emit showMessage(tr("Move with the monochromator: held by another process, not moved: %1")
                             .arg(held.join(", ")),
                         2000);
}

void MoveWith::save(QString filePath)
{
    QFile f(filePath);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        emit dbgout0(QString("MoveWith::save:: Can't open Move-With-Table [%1] file to save.")
                         .arg(filePath));
        emit showMessage(tr("Cannot save the move-with table [%1].").arg(filePath), 2000);
        return;
    }
    // The raw text is written, not the parsed table, so comments and lines that setTable ignores
    // survive a save and a load.
    QTextStream out(&f);
    out << MWTable->toPlainText();
    out.flush();
    f.close();
}

void MoveWith::load(QString filePath)
{
    QFile f(filePath);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        emit dbgout0(QString("MoveWith::load:: Can't open Move-With-Table [%1] file to load.")
                         .arg(filePath));
        emit showMessage(tr("Cannot load the move-with table [%1].").arg(filePath), 2000);
        return;
    }
    // Clearing puts the cursor at the start, and each insert leaves it behind the new text, so the
    // lines keep their order. The old text is kept when the file cannot be opened, because that
    // case returned earlier.
    MWTable->clear();
    QTextStream in(&f);
    while (!in.atEnd())
        MWTable->insertPlainText(in.readLine() + "\n");
    f.close();
}
