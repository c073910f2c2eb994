/*
 * Shows a row of position, origin, speed and driver fields for each motor of type "PM" and carries
 * edits back to the motor. setMotors builds the rows and connects both directions: motor signals
 * go to the rec slots or the line itself, finished edits to the new slots. Those slots serve all
 * rows and find theirs by comparing sender() with the row's motor or field. Initialize asks for
 * the speeds, so it belongs after setMotors.
 */
#include "motion/PMConditions.h"

#include "motion/PMLine.h"
#include "units/AMotor.h"
#include "units/AUnitPM.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

PMConditions::PMConditions(QWidget *framesParent)
{
    frame = new QFrame(framesParent);
    frame->setStyleSheet("background-color: rgb(255, 240, 220);");
    frame->setFrameShape(QFrame::StyledPanel);
}

PMConditions::~PMConditions()
{
    // The frame may live in a layout of another window; it is deleted
    // with that window, else here.
    if (!frame->parent())
        delete frame;
    qDeleteAll(lines);
}

void PMConditions::setMotors(const QVector<AMotor *> &motors)
{
    // Meant to run once per object: a widget keeps its first layout and refuses a second, and
    // lines only grows. Adding the labels and cells to this layout makes the frame their parent.
    auto *grid = new QGridLayout;
    frame->setLayout(grid);
    const QStringList heads{tr("Pos (pps)"), tr("Pos (unit)"), tr("Origin(pulse)"),
                            tr("H(pps)"),    tr("M(pps)"),     tr("L(pps)"),
                            tr("AccRate (ms/1000pps)"), tr("Driver"), tr("Ch")};
    // Columns 0 and 1, the Uid and the name, have no heading, so heading i stands over cell i + 2.
    // A change to heads or cells must keep that offset.
    for (int i = 0; i < heads.size(); i++)
        grid->addWidget(new QLabel(heads[i]), 0, i + 2);

    for (AMotor *m : motors) {
        if (m->Type != "PM")
            continue;
        auto *l = new PMLine;
        lines << l;
        l->motor = m;
        connect(m, &AUnit0::NewValue, l, &PMLine::newValue);
        connect(l->OriginE, &QLineEdit::editingFinished, this, &PMConditions::newOrigin);
        connect(l->HSpeedE, &QLineEdit::editingFinished, this, &PMConditions::newHSpeed);
        connect(l->MSpeedE, &QLineEdit::editingFinished, this, &PMConditions::newMSpeed);
        connect(l->LSpeedE, &QLineEdit::editingFinished, this, &PMConditions::newLSpeed);
        if (auto *pm = qobject_cast<AUnitPM *>(m)) {
            connect(pm, &AUnitPM::newAccRate, l, &PMLine::newAccRate);
            connect(pm, &AUnitPM::newHighS, this, &PMConditions::recHighS);
            connect(pm, &AUnitPM::newMiddleS, this, &PMConditions::recMiddleS);
            connect(pm, &AUnitPM::newLowS, this, &PMConditions::recLowS);
        }
        // Asked only after the connections above, so that an answer arriving at once is not
        // missed.
        m->AskAccRate();

        // The line is already in the list, so the first motor gets row 1, below the headings in
        // row 0. Skipped motors leave no gap.
        const int row = lines.size();
        const QList<QWidget *> cells{l->UidL,    l->NameL,   l->PosPE,   l->PosUE,
                                     l->OriginE, l->HSpeedE, l->MSpeedE, l->LSpeedE,
                                     l->AccRateE, l->DriverE, l->ChE,    l->Filler};
        for (int c = 0; c < cells.size(); c++)
            grid->addWidget(cells[c], row, c);

        l->UidL->setText(m->Uid);
        l->NameL->setText(m->Name);
        l->PosPE->setText(QString("%1").arg(m->Value));
        // The reverse of the conversion in MoveWithMotor::addPoint: value 120 with Center 100 and
        // UPP 0.5 shows as 10.
        l->PosUE->setText(QString("%1[%2]")
                              .arg((m->Value.toDouble() - m->Center) * m->UPP, 0, 'g', 6)
                              .arg(m->Unit));
        l->OriginE->setText(QString::number(m->Center, 'g', 6));
        l->HSpeedE->setText(QString::number(m->HSpeed));
        l->MSpeedE->setText(QString::number(m->MSpeed));
        l->LSpeedE->setText(QString::number(m->LSpeed));
        l->AccRateE->setText(QString::number(m->accRate(), 'g', 6));
        l->DriverE->setText(m->Driver);
        l->ChE->setText(m->Ch);
    }
}

// Writes no field itself; the speeds are shown when the motor's signals reach recHighS, recMiddleS
// and recLowS.
void PMConditions::Initialize()
{
    for (PMLine *l : std::as_const(lines)) {
        if (!l->motor)
            continue;
        l->motor->GetHighSpeed();
        l->motor->GetMiddleSpeed();
        l->motor->GetLowSpeed();
    }
}

QLineEdit *PMConditions::speedEdit(PMLine *l, Which w) const
{
    return w == High ? l->HSpeedE : w == Middle ? l->MSpeedE : l->LSpeedE;
}

void PMConditions::recSpeed(Which w, int s)
{
    // sender() still names the motor here because the slot calls this function directly; called
    // outside a signal it is null and no row matches. setText does not emit editingFinished, so a
    // speed shown here is not sent back to the motor.
    for (PMLine *l : std::as_const(lines))
        if (l->motor && l->motor == sender())
            speedEdit(l, w)->setText(QString::number(s));
}

void PMConditions::recHighS(int s) { recSpeed(High, s); }
void PMConditions::recMiddleS(int s) { recSpeed(Middle, s); }
void PMConditions::recLowS(int s) { recSpeed(Low, s); }

// A text that is no positive whole number is not sent (a speed of 0 would
// leave the motor unable to move); the field shows the stored speed again.
void PMConditions::newSpeed(Which w)
{
    for (PMLine *l : std::as_const(lines)) {
        QLineEdit *e = speedEdit(l, w);
        if (e != sender() || !l->motor)
            continue;
        AMotor *m = l->motor;
        bool ok = false;
        // Spaces around the number are accepted, but "12.5", "abc" and an empty field fail to
        // convert and are refused along with 0 and negatives.
        const int s = e->text().trimmed().toInt(&ok);
        if (!ok || s <= 0) {
            e->setText(QString::number(w == High ? m->HSpeed : w == Middle ? m->MSpeed : m->LSpeed));
            continue;
        }
        switch (w) {
        case High:
            m->SetHighSpeed(s);
            // Only the high speed is also recorded in the motor as HSpeedOrig, with its flag set;
            // the other two are just passed on.
            m->HSpeedOrig = s;
            m->HSpeedOrigSet = true;
            break;
        case Middle: m->SetMiddleSpeed(s); break;
        case Low: m->SetLowSpeed(s); break;
        }
    }
}

void PMConditions::newHSpeed() { newSpeed(High); }
void PMConditions::newMSpeed() { newSpeed(Middle); }
void PMConditions::newLSpeed() { newSpeed(Low); }

void PMConditions::newOrigin()
{
    // Center is in pulses and is the zero of the motor's unit, so the new value applies to later
    // conversions such as the position text in setMotors.
    for (PMLine *l : std::as_const(lines))
        if (l->OriginE == sender() && l->motor)
            l->motor->Center = l->OriginE->text().toDouble();
}
