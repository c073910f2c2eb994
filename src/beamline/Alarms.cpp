/*
 * Switches simple alarms on and off by the start of event texts and shows the messages of those
 * that are on in one non-modal box. chkAlarm() first updates all alarms, then emits the switches
 * and the level, and last rebuilds the box text from the whole list.
 */
#include "beamline/Alarms.h"

#include "core/Dialogs.h"

#include <QApplication>
#include <QDebug>
#include <QMessageBox>

bool Alarm::match(const QString &u, const QString &msg)
{
    if (u != uid)
        return false;
    const bool on = msg.startsWith(onPattern);
    if (on)
        active = true;
    // Tested after the on pattern, so a text that begins with both leaves the alarm off.
    const bool off = !offPattern.isEmpty() && msg.startsWith(offPattern);
    if (off)
        active = false;
    return on || off;
}

Alarms::Alarms()
{
    box();
}

QMessageBox *Alarms::box()
{
    // A widget needs a QApplication; without one this stays null and is tried again on the next
    // call.
    if (!Box && qobject_cast<QApplication *>(QCoreApplication::instance())) {
        Box = new QMessageBox;
        Box->setWindowTitle(tr("Alarm!"));
        Box->setIcon(QMessageBox::Warning);
        Box->setModal(false);
        Box->setWindowModality(Qt::NonModal);
        Dialogs::global()->addDialog(Box);
    }
    return Box;
}

Alarms::~Alarms()
{
    delete Box;
}

void Alarms::addAlarm(const QString &uid, const QString &on, const QString &off,
                      const QString &msg, const QString &level)
{
    Alarm a;
    a.uid = uid;
    a.onPattern = on;
    a.offPattern = off;
    a.message = msg;
    bool ok = false;
    const int l = level.toInt(&ok);
    a.level = ok ? l : 0;
    a.active = false;
    list << a;
}

void Alarms::chkAlarm(const QString &uid, const QString &aMsg)
{
    if (list.isEmpty())
        return;
    int newLevel = 0;
    bool matched = false;
    // These point into the list, so no alarm may be added until the signals below have gone out.
    QList<const Alarm *> switched;
    for (Alarm &a : list) {
        const bool was = a.active;
        if (a.match(uid, aMsg)) {
            matched = true;
            newLevel = qMax(newLevel, a.level);
        }
        if (a.active != was)
            switched << &a;
    }
    // An event that hits no alarm leaves the level and the box as they are.
    if (!matched)
        return;
    for (const Alarm *a : std::as_const(switched))
        emit alarmSwitched(a->message, a->level, a->active);
    qDebug().noquote() << QString("Alarm level: new %1, current %2").arg(newLevel).arg(Level);
    if (newLevel != Level) {
        Level = newLevel;
        emit alarm(Level);
    }
    QString text;
    for (const Alarm &a : std::as_const(list))
        if (a.active)
            text += a.message + "\n";
    QMessageBox *b = box();
    if (!b)
        return;
    if (!text.isEmpty()) {
        b->setText(text);
        b->show();
    } else {
        b->hide();
    }
}
