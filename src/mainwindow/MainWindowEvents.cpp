// Device events for the alarm lists, the alarm-level display and the
// file-name check.
#include "mainwindow/MainWindow.h"

#include "beamline/Alarm2.h"
#include "beamline/Alarm2s.h"
#include "beamline/Alarms.h"
#include "core/Constants.h"
#include "units/ASensor.h"

#include <QComboBox>
#include <QErrorMessage>
#include <QFileInfo>

void MainWindow::RcvEvAll(const SMsg &msg)
{
    if (!alarms)
        return;
    for (ASensor *s : ASensors)
        if (s->DevCh == msg.From)
            alarms->chkAlarm(s->Uid, QString("%1 %2").arg(msg.Cmd, msg.Val));
}

// One line in the measurement log for each alarm that goes on or off.
void MainWindow::logAlarmSwitched(const QString &message, int level, bool on)
{
    NewLogMsg((on ? tr("Alarm on: %1 (level %2)") : tr("Alarm off: %1 (level %2)")).arg(message).arg(level));
}

// A level alarm is on above level 0; the first state a device reports is
// logged only when it is on.
void MainWindow::logAlarmLevel(int i, int from)
{
    const Alarm2 *a = alarm2s ? alarm2s->alarms().value(i) : nullptr;
    if (!a || (a->level() <= 0 && from <= 0))
        return;
    logAlarmSwitched(QString("%1 [%2]").arg(a->name(), a->lastText()), a->level(), a->level() > 0);
}

namespace {
// The device-channel name of the sensor chosen in a detector box.
QString chosenDevCh(const QComboBox *box, const QVector<ASensor *> &list)
{
    const int i = box->currentIndex();
    return (i >= 0 && i < list.size()) ? list[i]->DevCh : QString();
}
} // namespace

// The highest level of the level alarms that concern the detectors in use
// (or are flagged to count always) shows beside the measurement controls
// and tints the graph area.
void MainWindow::alarm()
{
    if (FillingSensorCombos || !alarm2s)
        return;
    QStringList inUse{chosenDevCh(SelectI0, I0Sensors)};
    if (UseI1->isChecked())
        inUse << chosenDevCh(SelectI1, I1Sensors);
    if (UseAux1->isChecked())
        inUse << chosenDevCh(SelectAux1, A1Sensors);
    if (UseAux2->isChecked())
        inUse << chosenDevCh(SelectAux2, A2Sensors);
    inUse.removeAll(QString());
    int level = 0;
    for (const Alarm2 *a : alarm2s->alarms())
        if (a->flag() != 0 || inUse.contains(a->senderKey()))
            level = qMax(level, a->level());
    AlarmLevel->setText(tr("A.L. %1").arg(level));
    // Set again, a sheet restyles every view of the tabs and leaves new
    // pixmaps behind: only a new level changes it.
    const QString sheet = level <= 0 ? NormalB
        : level == 1                 ? QString("background-color: rgb(255, 245, 210)")
                                     : QString("background-color: rgb(255, 210, 210)");
    if (ViewTab->styleSheet() != sheet)
        ViewTab->setStyleSheet(sheet);
}

// The first character of the file name that file systems refuse, or the
// null character.
QChar MainWindow::CheckFileNameChar(const QString &path)
{
    static const QString refused = "\\/:*?\"<>|";
    for (const QChar c : QFileInfo(path).fileName())
        if (refused.contains(c))
            return c;
    return QChar();
}

// For the starts and savers: a refused character is shown and the name is
// not taken.
bool MainWindow::fileNameOk(const QString &path)
{
    const QChar c = CheckFileNameChar(path);
    if (c.isNull())
        return true;
    if (ErrMsgDialog)
        ErrMsgDialog->showMessage(tr("Invalid character [%1] is used for the file name").arg(c));
    return false;
}
