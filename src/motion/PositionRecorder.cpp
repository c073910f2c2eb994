/*
 * Keeps a list of picked motors and, at each Record, takes all their positions as one set. The set
 * goes both to recordedSets and, as a line of text, to Recorded. Sending builds its items from
 * recordedSets and never reads the text box, so the two must be filled and cleared together.
 */
#include "motion/PositionRecorder.h"

#include "core/NumberText.h"
#include "units/AMotor.h"

#include <QButtonGroup>
#include <QTextCursor>

PositionRecorder::PositionRecorder(QWidget *parent)
    : QFrame(parent)
{
    setupUi(this);
    units = new QButtonGroup;
    units->addButton(InMetricUnit);
    units->addButton(InPulse);
    units->setExclusive(true);
    InMetricUnit->setChecked(true);
    connect(Select, &QPushButton::clicked, this, &PositionRecorder::selectAMotor);
    connect(Delete, &QPushButton::clicked, this, &PositionRecorder::deleteAMotor);
    connect(Record, &QPushButton::clicked, this, &PositionRecorder::recordPositions);
    connect(Clear, &QPushButton::clicked, this, &PositionRecorder::clear);
    connect(Set, &QPushButton::clicked, this, &PositionRecorder::set);
}

PositionRecorder::~PositionRecorder()
{
    // The group was made without a parent, so no other object deletes it; it does not own its
    // buttons.
    delete units;
}

static QString entryOf(const AMotor *m)
{
    return QString("%1(%2)").arg(m->Name, m->Uid);
}

// Keeps the pointer and not a copy, and the combo items carry the motor pointers themselves, so
// list and motors must outlive their use here.
void PositionRecorder::setMotors(QVector<AMotor *> *list)
{
    motors = list;
    if (!list)
        return;
    for (AMotor *m : *list)
        AllMotors->addItem(entryOf(m), QVariant::fromValue(m));
}

void PositionRecorder::selectAMotor()
{
    if (!motors || AllMotors->currentIndex() < 0)
        return;
    AMotor *m = AllMotors->currentData().value<AMotor *>();
    if (!m)
        return;
    // A motor is picked at most once, compared by pointer and not by its label.
    for (int i = 0; i < SelectedMotors->count(); i++)
        if (SelectedMotors->itemData(i).value<AMotor *>() == m)
            return;
    SelectedMotors->addItem(entryOf(m), QVariant::fromValue(m));
    SelectedMotors->setCurrentIndex(SelectedMotors->count() - 1);
}

void PositionRecorder::deleteAMotor()
{
    if (!motors)
        return;
    const int i = SelectedMotors->currentIndex();
    if (i < 0)
        return;
    // The selection steps back before the last entry goes. With a single entry the index becomes
    // -1, which a combo box takes as no selection.
    if (i == SelectedMotors->count() - 1)
        SelectedMotors->setCurrentIndex(i - 1);
    SelectedMotors->removeItem(i);
}

// For uid m1, pulse 1500 and metric 1, Full gives m1:1500:1u, Pulse m1:1500 and Metric m1:1u. The
// trailing u is what tells a metric value from pulses.
QString PositionRecorder::setText(const QList<PositionRecord> &set, Form form)
{
    QStringList items;
    for (const PositionRecord &r : set) {
        // The metric value as the shortest text that reads back as it.
        const QString metric = ExactNumberText(r.metric);
        switch (form) {
        case Full: items << QString("%1:%2:%3u").arg(r.uid, r.pulse, metric); break;
        case Pulse: items << QString("%1:%2").arg(r.uid, r.pulse); break;
        case Metric: items << QString("%1:%2u").arg(r.uid, metric); break;
        }
    }
    return items.join(' ');
}

void PositionRecorder::recordPositions()
{
    QList<PositionRecord> set;
    for (int i = 0; i < SelectedMotors->count(); i++) {
        const AMotor *m = SelectedMotors->itemData(i).value<AMotor *>();
        if (!m)
            continue;
        set << PositionRecord{m->Uid, m->Value, (m->Value.toDouble() - m->Center) * m->UPP};
    }
    recordedSets << set;
    QTextCursor c = Recorded->textCursor();
    c.insertText(setText(set, Full) + "\n");
    Recorded->setTextCursor(c);
}

void PositionRecorder::clear()
{
    Recorded->clear();
    recordedSets.clear();
}

// Two sets of one motor in metric form give "A(m1:1u) A(m1:2u)". With nothing recorded, an empty
// string is still emitted.
void PositionRecorder::set()
{
    const Form form = InMetricUnit->isChecked() ? Metric : Pulse;
    QStringList items;
    for (const QList<PositionRecord> &s : std::as_const(recordedSets))
        items << QString("A(%1)").arg(setText(s, form));
    emit recordedPositions(items.join(' '));
}
