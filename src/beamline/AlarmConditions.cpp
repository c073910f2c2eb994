/*
 * Builds a grid with one row of labels per level alarm and repaints a row when its alarm reports a
 * hit. The link between the two is the index: Alarm2s emits an alarm's place in its list, and
 * updateRow() uses that number both for the alarm and for its row. Texts and colours are read from
 * the alarm at that moment, not carried by the signal.
 */
#include "beamline/AlarmConditions.h"

#include "beamline/Alarm2.h"
#include "beamline/Alarm2s.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>

AlarmConditions::AlarmConditions(QWidget *framesParent)
    : frame(new QFrame(framesParent))
    , grid(nullptr)
{
    frame->setStyleSheet("background-color: rgb(255, 240, 220);");
    frame->setFrameShape(QFrame::StyledPanel);
}

AlarmConditions::~AlarmConditions()
{
    // The frame belongs to the page once placed there.
    if (!frame->parent())
        delete frame;
}

void AlarmConditions::setAlarm2s(Alarm2s *alarms)
{
    alarm2s = alarms;
    // The frame can hold just one layout, so a later call reuses the grid.
    if (!grid)
        grid = new QGridLayout(frame);
    const QStringList heads
        = {tr("Level"), tr("Alarm Id"), tr("Alarm Dev"), tr("Alarm Name"), tr("Alarm Signal")};
    for (int c = 0; c < heads.size(); c++)
        grid->addWidget(new QLabel(heads[c], frame), 0, c);
    if (!alarms)
        return;
    connect(alarms, &Alarm2s::alarm2, this, &AlarmConditions::rcvAlarm, Qt::UniqueConnection);
    const QList<Alarm2 *> &list = alarms->alarms();
    for (int i = 0; i < list.size(); i++) {
        const Alarm2 *a = list[i];
        AlarmRow r;
        auto cell = [this](const QString &text) {
            auto *l = new QLabel(text, frame);
            l->setFrameShape(QFrame::StyledPanel);
            l->setStyleSheet("background-color: rgb(255, 255, 221);");
            return l;
        };
        r.id = cell(a->id());
        r.sender = cell(a->senderKey());
        r.name = cell(a->name());
        r.signal = cell(QString());
        r.level = new QLabel(frame);
        r.level->setFrameStyle(QFrame::Box | QFrame::Raised);
        r.level->setLineWidth(1);
        r.level->setMidLineWidth(2);
        r.level->setMinimumWidth(40);
        r.level->setMaximumWidth(40);
        r.level->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        r.level->setStyleSheet("background-color: rgb(255, 255, 255);");
        grid->addWidget(r.level, i + 1, 0);
        grid->addWidget(r.id, i + 1, 1);
        grid->addWidget(r.sender, i + 1, 2);
        grid->addWidget(r.name, i + 1, 3);
        grid->addWidget(r.signal, i + 1, 4);
        // The row must be in the list before updateRow(), which ignores an index beyond its end.
        rows << r;
        updateRow(i);
    }
}

QColor AlarmConditions::levelColor(int level, int maxLevel)
{
    const int max = maxLevel > 0 ? maxLevel : 1;
    // A level below 0, such as the -10 before any event, gets the colour of 0, though the cell
    // still shows -10.
    const int l = qBound(0, level, max);
    const double d = double(l) / max;
    // e is a parabola that is 0 at both ends and 1 in the middle. With a maximum of 4, level 0
    // gives (180, 255, 180), level 2 gives e = 1 and (255, 255, 180), and level 4 gives (255, 180,
    // 180).
    const double e = (d - 0.5) * (d - 0.5) * (-4) + 1;
    const double s = d * (1 - e) + (1 - d) * (1 - e) + e;
    const int red = int(((e + d * (1 - e)) / s) * 75 + 180);
    const int green = int(((e + (1 - d) * (1 - e)) / s) * 75 + 180);
    return QColor(red, green, 180);
}

void AlarmConditions::rcvAlarm(int aNo)
{
    updateRow(aNo);
}

void AlarmConditions::updateRow(int i)
{
    if (!alarm2s || i < 0 || i >= rows.size() || i >= alarm2s->count())
        return;
    const Alarm2 *a = alarm2s->alarms()[i];
    AlarmRow &r = rows[i];
    r.signal->setText(a->lastText());
    const QColor c = levelColor(a->level(), a->maxLevel());
    r.level->setStyleSheet(
        QString("background-color: rgb(%1, %2, %3);").arg(c.red()).arg(c.green()).arg(c.blue()));
    r.level->setText(QString::number(a->level()));
}
