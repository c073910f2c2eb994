/*
 * Builds a scrolling status page with one row per driver, showing lamps for enable and the two
 * busy marks, the busy units and clear buttons, with further panels below. setupStatArea gathers
 * the units, reduces their drivers to a list without repeats and creates the rows; index i in
 * Drivers, DrvUnits and the widget lists means the same row. Signals from the units name a driver,
 * rowOf turns it into that index, and showBusy redraws from the units' own state. Busy changes on
 * a hidden page are noted in staleBusy and drawn by showEvent.
 */
#include "units/Status.h"

#include "beamline/AlarmConditions.h"
#include "core/KeyLine.h"
#include "core/WidgetHelpers.h"
#include "motion/PMConditions.h"
#include "settings/CheckKeyLine.h"
#include "settings/Conditions.h"
#include "stars/StarsSV2.h"
#include "units/AMotor.h"
#include "units/ASensor.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextStream>

#include <utility>

namespace {
const QString HeadStyle = "background-color: #eeffee";
const QString DriverStyle = "background-color: #f8f8e0";
const QString DevicesStyle = "background-color: #f0f0f0";
// clang-format off
const QString ButtonStyle = "background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 rgba(225, 235, 225, 255), stop:1 rgba(255, 255, 255, 255));";
// clang-format on
const QString EncoderKey = "Setting Encorder Value                      : ";

QLabel *framedLabel(const QString &text, const QString &style, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setStyleSheet(style);
    l->setFrameStyle(6);
    l->setAlignment(Qt::AlignCenter);
    return l;
}
} // namespace

Status::Status()
{
    setupUi(this);
}

Status::~Status()
{
    // The destructor body runs before the child widgets are destroyed, so the panel goes while its
    // parent AreaBase still exists.
    delete AlarmPanel;
}

// Meant to run once per page: the unit, driver and widget lists are appended to without being
// emptied first. Null is accepted for motors, sensors, ssv, selMC, conds, pmConds and showRecords,
// and the part concerned is then left out.
void Status::setupStatArea(QVector<AMotor *> *motors, QVector<ASensor *> *sensors, StarsSV2 *ssv,
                           QWidget *selMC, Conditions *conds, QObject *pmConds, Alarm2s *alarm2s,
                           QWidget *showRecords)
{
    SSV = ssv;
    SelMC = selMC;
    Conds = conds;
    if (motors)
        for (AMotor *m : *motors)
            AllUnits << m;
    if (sensors)
        for (ASensor *s : *sensors)
            AllUnits << s;
    // A unit present twice in AllUnits is still connected once, so its signals do not run the
    // slots twice.
    const auto U = Qt::UniqueConnection;
    for (AUnit0 *u : std::as_const(AllUnits)) {
        Drivers << u->Driver;
        connect(u, &AUnit0::Enabled, this, &Status::OnEnabled, U);
        connect(u, &AUnit0::ChangedIsBusy1, this, &Status::OnChangedIsBusy1, U);
        connect(u, &AUnit0::ChangedIsBusy2, this, &Status::OnChangedIsBusy2, U);
    }
    // Must come before the rows are built, as each remaining entry becomes one row. The order of
    // first appearance is kept.
    Drivers.removeDuplicates();

    if (ssv)
        MainGrid->addWidget(ssv, 0, 0, 1, 7);
    WatchFrame = new QFrame(AreaBase);
    WatchFrame->setFrameShape(QFrame::StyledPanel);
    WatchGrid = new QGridLayout(WatchFrame);
    WatchGrid->setContentsMargins(3, 3, 3, 3);
    WatchGrid->setHorizontalSpacing(3);
    WatchGrid->setVerticalSpacing(1);
    MainGrid->addWidget(WatchFrame, 1, 0, 1, 8);

    auto *watch = new QRadioButton(tr(": Drivers status watch active"), WatchFrame);
    watch->setObjectName("StatWatch");
    watch->setCheckable(true);
    watch->setChecked(true);
    // Has to be set before the rows are made: the OnChangedIsBusy calls at the end of the loop
    // return early while the watch is off.
    WatchActive = true;
    WatchGrid->addWidget(watch, 0, 0, 1, 2);
    connect(watch, &QRadioButton::clicked, this, &Status::SelStatWatch);

    const QStringList heads = {tr("Drivers"), tr("Devices"),  tr("Enable"),
                               tr("Clr. Enable"), tr("IsBusy"), tr("Busy Units"),
                               tr("IsBusy2"), tr("Busy2 Units"), tr("Clr. Busys")};
    for (int c = 0; c < heads.size(); c++)
        WatchGrid->addWidget(framedLabel(heads[c], HeadStyle, WatchFrame), 1, c);

    auto lamp = [this] {
        auto *l = new QLabel(WatchFrame);
        l->setFrameStyle(0x21);
        l->setLineWidth(1);
        l->setMidLineWidth(2);
        l->setMinimumWidth(20);
        return l;
    };
    for (int i = 0; i < Drivers.size(); i++) {
        const QString &d = Drivers[i];
        QList<AUnit0 *> units;
        // A unit with a second device is listed under its own driver and also under the second
        // one, since it can be waiting for either.
        for (AUnit0 *u : std::as_const(AllUnits)) {
            if (u->Driver == d)
                units << u;
            if (u->HasDev2 && u->Driver2 == d)
                units << u;
        }
        DrvUnits << units;
        // Grid rows 0 and 1 hold the radio button and the headings, so driver 0 is in row 2.
        const int r = i + 2;
        WatchGrid->addWidget(framedLabel(d, DriverStyle, WatchFrame), r, 0);
        auto *devices = new QComboBox(WatchFrame);
        devices->setObjectName("Devices");
        devices->setStyleSheet(DevicesStyle);
        for (const AUnit0 *u : std::as_const(units))
            devices->addItem(u->Name);
        WatchGrid->addWidget(devices, r, 1);
        // Each pass appends exactly one widget to every list. This keeps the lists in step with
        // Drivers, and OnClear1 and OnClear2 rely on it to find the row from a button's position.
        EnableLabels << lamp();
        BusyLabels << lamp();
        Busy2Labels << lamp();
        WatchGrid->addWidget(EnableLabels.last(), r, 2, Qt::AlignHCenter);
        WatchGrid->addWidget(BusyLabels.last(), r, 4, Qt::AlignHCenter);
        WatchGrid->addWidget(Busy2Labels.last(), r, 6, Qt::AlignHCenter);
        for (QList<QPushButton *> *list : {&ClrEnableButtons, &ClrBusyButtons}) {
            auto *b = new QPushButton(tr("Clear"), WatchFrame);
            b->setStyleSheet(ButtonStyle);
            *list << b;
        }
        WatchGrid->addWidget(ClrEnableButtons.last(), r, 3);
        WatchGrid->addWidget(ClrBusyButtons.last(), r, 8);
        connect(ClrEnableButtons.last(), &QPushButton::clicked, this, &Status::OnClear1);
        connect(ClrBusyButtons.last(), &QPushButton::clicked, this, &Status::OnClear2);
        BusyUnitsBoxes << new QComboBox(WatchFrame);
        Busy2UnitsBoxes << new QComboBox(WatchFrame);
        WatchGrid->addWidget(BusyUnitsBoxes.last(), r, 5);
        WatchGrid->addWidget(Busy2UnitsBoxes.last(), r, 7);
        // Gives the row its first state, which needs its boxes and lamps to be in the lists
        // already. On a page not yet shown this only marks the row for showEvent.
        OnChangedIsBusy1(d);
        OnChangedIsBusy2(d);
    }

    AlarmPanel = new AlarmConditions(AreaBase);
    AlarmPanel->setAlarm2s(alarm2s);
    MainGrid->addWidget(AlarmPanel->frame, 2, 0, 1, 6);

    if (selMC)
        MainGrid->addWidget(selMC, 3, 0, 1, 4);
    auto *enc = new QFrame(AreaBase);
    enc->setFrameShape(QFrame::StyledPanel);
    enc->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *encGrid = new QGridLayout(enc);
    encGrid->setContentsMargins(3, 3, 3, 3);
    encGrid->setHorizontalSpacing(3);
    encGrid->setVerticalSpacing(1);
    encGrid->addWidget(framedLabel(tr("Encorder"), HeadStyle, enc), 0, 0);
    EncValue = new QLineEdit("   ", enc);
    EncValue->setObjectName("EncValue");
    EncValue->setStyleSheet("background-color: #ffffff");
    encGrid->addWidget(EncValue, 0, 1);
    EncSet = new QPushButton(tr("Set"), enc);
    EncSet->setObjectName("EncSet");
    EncSet->setStyleSheet(ButtonStyle);
    EncSet->setMaximumWidth(40);
    encGrid->addWidget(EncSet, 0, 2);
    connect(EncSet, &QPushButton::clicked, this, &Status::setEnc);
    MainGrid->addWidget(enc, 3, 4, 1, 3);

    if (conds)
        MainGrid->addWidget(conds, 4, 0, 1, 8);
    // The cast gives null both for a null pointer and for an object of another class; the panel is
    // then skipped.
    if (auto *pmc = qobject_cast<PMConditions *>(pmConds)) {
        if (motors)
            pmc->setMotors(*motors);
        MainGrid->addWidget(pmc->frame, 5, 0, 1, 6);
    }
    if (showRecords)
        MainGrid->addWidget(showRecords, 6, 0, 1, 6);
    // This empty label and the next one expand to take up spare width and height, which keeps the
    // panels together at the top left.
    auto *hs = new QLabel(AreaBase);
    hs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    MainGrid->addWidget(hs, 0, 9);
    auto *vs = new QLabel(AreaBase);
    vs->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    MainGrid->addWidget(vs, 7, 0);
    // Shows the connection state held in active. SetSSVStat stores the flag even without SSV, so a
    // state reported before this set-up is not lost.
    SetSSVStat(active);
}

int Status::rowOf(const QString &driver) const
{
    // Gives -1 for a driver without a row, which the callers must test before using it as an
    // index.
    return int(Drivers.indexOf(driver));
}

void Status::showBusy(int i, bool second)
{
    // A hidden page is not restyled: the row is brought up to date when
    // the page is shown.
    if (!isVisible()) {
        // Each row has two marks, 2i for IsBusy and 2i + 1 for IsBusy2: the second mark of row 3
        // is element 7. showEvent undoes this with k / 2 and k % 2.
        const int k = 2 * i + (second ? 1 : 0);
        if (staleBusy.size() <= k)
            staleBusy.resize(k + 1, false);
        staleBusy[k] = true;
        return;
    }
    QComboBox *box = second ? Busy2UnitsBoxes[i] : BusyUnitsBoxes[i];
    QStringList items;
    for (const AUnit0 *u : std::as_const(DrvUnits[i])) {
        if (second ? u->IsBusy2 : u->IsBusy)
            items << u->Name + ":" + (second ? u->Busy2Reason : u->BusyReason);
    }
    // Refilled only when the list changes.
    bool same = box->count() == items.size();
    // The counts are compared first, so the loop does not run when they differ. Leaving an equal
    // list alone also keeps the entry the user has selected in the box.
    for (int k = 0; same && k < items.size(); k++)
        same = box->itemText(k) == items.at(k);
    if (!same) {
        box->clear();
        box->addItems(items);
    }
    SetStyleIfChanged(second ? Busy2Labels[i] : BusyLabels[i], items.isEmpty() ? OkStyle : NgStyle);
}

void Status::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    // The marks are taken out before drawing starts, so that one set during the redraw is kept for
    // the next time the page is shown.
    const QVector<bool> stale = std::exchange(staleBusy, {});
    for (int k = 0; k < stale.size(); k++)
        if (stale[k] && k / 2 < Drivers.size())
            showBusy(k / 2, k % 2 == 1);
}

void Status::OnChangedIsBusy1(QString Drv)
{
    // The signal may carry a device address instead of a driver, as AUnitSTD sends its DevCh when
    // a count starts. The part before the first dot is used: "cnt.ch1" finds the row of "cnt".
    const int i = rowOf(Drv.section('.', 0, 0));
    // Changes that arrive while the watch is off are dropped, not marked as stale; SelStatWatch
    // brings the rows up to date from the units.
    if (i < 0 || !WatchActive)
        return;
    showBusy(i, false);
}

void Status::OnChangedIsBusy2(QString Drv)
{
    const int i = rowOf(Drv);
    if (i < 0 || !WatchActive)
        return;
    showBusy(i, true);
}

void Status::OnEnabled(QString Driver, bool flag)
{
    const int i = rowOf(Driver);
    if (i < 0 || !WatchActive)
        return;
    // The lamp follows the unit that reported last, whereas a refresh through SelStatWatch takes
    // the state of the row's first unit.
    SetStyleIfChanged(EnableLabels[i], flag ? OkStyle : NgStyle);
}

// The radio button stays checked; a click while it is checked refreshes
// every row.
void Status::SelStatWatch()
{
    // When called directly and not through the button's signal, there is no sender: WatchActive
    // stays as it is, and the rows are refreshed if it is on.
    auto *b = qobject_cast<QRadioButton *>(sender());
    if (b) {
        if (!b->isChecked())
            b->setChecked(true);
        WatchActive = b->isChecked();
    }
    if (!WatchActive)
        return;
    for (int i = 0; i < Drivers.size(); i++) {
        // first() below requires a list that is not empty.
        if (DrvUnits[i].isEmpty())
            continue;
        EnableLabels[i]->setStyleSheet(DrvUnits[i].first()->Enable ? OkStyle : NgStyle);
        showBusy(i, false);
        showBusy(i, true);
    }
}

void Status::OnClear1()
{
    // The button's position in the list is the row. A call from anything but one of these buttons
    // gives -1 and does nothing.
    const int i = int(ClrEnableButtons.indexOf(qobject_cast<QPushButton *>(sender())));
    if (i < 0)
        return;
    // Applies to all units of the row, including those listed there for their second driver.
    for (AUnit0 *u : std::as_const(DrvUnits[i]))
        u->setEnable(true);
}

void Status::OnClear2()
{
    const int i = int(ClrBusyButtons.indexOf(qobject_cast<QPushButton *>(sender())));
    if (i < 0)
        return;
    // Both marks are cleared for each unit of the row, whichever of the two busy lists it was
    // shown in.
    for (AUnit0 *u : std::as_const(DrvUnits[i])) {
        u->SetIsBusy(false);
        u->SetIsBusy2(false);
    }
}

void Status::SetSSVStat(bool f)
{
    // Stored before the test for SSV, so that setupStatArea can show it later.
    active = f;
    if (!SSV)
        return;
    SSV->SSStat->setText(f ? tr("Connected") : tr("not Connected"));
    SSV->SSStat->setStyleSheet(f ? OkStyle : NgStyle);
}

void Status::newEncTh(QString th)
{
    // EncOrig keeps the value as received while the user edits the field; setEnc then sends both,
    // the received one first.
    EncOrig = th;
    if (EncValue)
        EncValue->setText(th);
}

void Status::setEnc()
{
    emit setEncNewTh(EncOrig, EncValue ? EncValue->text() : QString());
}

void Status::showOptionBox()
{
    // y() is the panel's position inside the scrolled area, so it serves directly as the scroll
    // value, and the bar limits it to its own range.
    if (Conds)
        verticalScrollBar()->setValue(Conds->y());
}

void Status::FullDump(QTextStream &out)
{
    // The key must stay the same as the one FullRestore checks, character for character, or values
    // saved earlier would no longer be found.
    WriteKeyLine(out, EncoderKey, EncValue ? EncValue->text() : QString());
}

void Status::FullRestore(QString &l)
{
    QString rest;
    // A line with another key changes nothing here.
    if (!CheckKeyLine(l, EncoderKey, rest))
        return;
    // Both are set, as in newEncTh, so a following setEnc gives the restored value as the original
    // one.
    EncOrig = rest;
    if (EncValue)
        EncValue->setText(rest);
}
