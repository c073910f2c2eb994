#include "beamline/AlarmConditions.h"

#include "beamline/Alarm2.h"
#include "beamline/Alarm2s.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>

AlarmConditions::AlarmConditions()
    : frame(new QFrame)
    , grid(new QGridLayout(frame))
{
    frame->setStyleSheet("background-color: rgb(255, 240, 220);");
    frame->setFrameShape(QFrame::Shape(6));
}

void AlarmConditions::setAlarm2s(Alarm2s *alarms)
{
    alarm2s = alarms;
    const QStringList heads = {tr("Level"), tr("Alarm Id"), tr("Alarm Dev"), tr("Alarm Name"),
                               tr("Alarm Signal")};
    for (int c = 0; c < heads.size(); c++)
        grid->addWidget(new QLabel(heads[c], frame), 0, c);
    if (!alarms)
        return;
    int row = 1;
    for (const Alarm2 *a : alarms->alarms()) {
        const QStringList cells = {"", a->id(), a->device() + "." + a->channel(), a->name(),
                                   ""};
        for (int c = 0; c < cells.size(); c++)
            grid->addWidget(new QLabel(cells[c], frame), row, c);
        row++;
    }
}
