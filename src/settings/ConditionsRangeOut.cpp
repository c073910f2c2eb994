/*
 * Lays out the range-out rows and the auto-range switches in two grids of the page, and lets
 * remote control reach a row through a sensor's uid. RangeOutSets gives each row its grid
 * position. The four setters that take a uid look their rows up there on each call, so a uid that
 * no row holds changes nothing.
 */
#include "settings/Conditions.h"

#include "units/ASensor.h"
#include "xafs/CheckRangeOutSensors.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>

// The range-out check rows and the automatic-range switches of the page.

void Conditions::addCheckRangeOutSensors(CheckRangeOutSensors *set)
{
    QGridLayout *grid = CheckRangeOutSensorsLayout;
    if (RangeOutSets.isEmpty()) {
        const QStringList heads = {"", tr("Action"), tr("Min"), tr("Max"), tr("List of Sensors")};
        for (int c = 0; c < heads.size(); c++)
            grid->addWidget(new QLabel(heads[c], frame_37), 0, c);
    }
    // Appending first makes the new size the grid row: the first set gets row 1, just under the
    // header in row 0.
    RangeOutSets << set;
    const int row = int(RangeOutSets.size());
    const QList<QWidget *> cells = {set->Enable, set->Action, set->Min, set->Max, set->List};
    for (int c = 0; c < cells.size(); c++)
        grid->addWidget(cells[c], row, c);
}

QList<CheckRangeOutSensors *> Conditions::rangeOutRowsOf(const QString &uid) const
{
    QList<CheckRangeOutSensors *> rows;
    if (uid.isEmpty())
        return rows;
    for (CheckRangeOutSensors *r : RangeOutSets)
        for (const ASensor *s : r->sensors())
            if (s->Uid == uid) {
                rows << r;
                // One match is enough, so a row that holds the sensor twice is still listed once.
                break;
            }
    return rows;
}

void Conditions::setEnabledCheckRangeOut(bool f, const QString &uid)
{
    for (CheckRangeOutSensors *r : rangeOutRowsOf(uid)) {
        r->Enable->setChecked(f);
        // Runs after the box is written, even when f equals the state it already had.
        r->conditionChanged();
    }
}

void Conditions::setMinForCheckRangeOut(double v, const QString &uid)
{
    for (CheckRangeOutSensors *r : rangeOutRowsOf(uid))
        r->setMin(v);
}

void Conditions::setMaxForCheckRangeOut(double v, const QString &uid)
{
    for (CheckRangeOutSensors *r : rangeOutRowsOf(uid))
        r->setMax(v);
}

void Conditions::setActionOnRangeOut(int v, const QString &uid)
{
    for (CheckRangeOutSensors *r : rangeOutRowsOf(uid)) {
        r->Action->setValue(v);
        r->conditionChanged();
    }
}

void Conditions::setEnableRangeOutCheck(bool f)
{
    EnableRangeOutCheck->setChecked(f);
}

// One switch per sensor of the types, by type in list order, then by the
// sensor list; the flag is read once, here.
void Conditions::setupAutoRangeControl(const QStringList &types)
{
    // The list comes from setSensors, which must run earlier; otherwise no switch is made.
    if (!sensors)
        return;
    QGridLayout *grid = AutoRangeControllLayout;
    QWidget *page = this;
    int col = 0;
    for (const QString &type : types) {
        for (ASensor *s : *sensors) {
            if (!s || s->Type != type)
                continue;
            grid->addWidget(new QLabel(QString("%1[%2]: ").arg(s->Name, s->Uid), page), 0, col);
            auto *box = new QCheckBox(page);
            box->setChecked(s->AutoRangeEnable);
            grid->addWidget(box, 0, col + 1);
            grid->addWidget(new QLabel("   ", page), 0, col + 2);
            // Connected after setChecked, so that setting the start state does not write back to
            // the sensor.
            connect(box, &QCheckBox::toggled, s, &ASensor::setAutoRangeEnable);
            // Label, box and gap take three columns: two sensors fill 0 to 5 and the spacer lands
            // in 6.
            col += 3;
        }
    }
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, col);
}
