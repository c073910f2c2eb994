#include "core/Dialogs.h"

#include "core/Dialog0.h"

#include <QCoreApplication>

namespace {
QPointer<Dialogs> theDialogs;

void deleteGlobalDialogs()
{
    delete theDialogs.data();
}
} // namespace

Dialogs::Dialogs(QObject *parent)
    : QObject(parent)
{
}

Dialogs::~Dialogs()
{
    delete pilot.data();
}

Dialogs *Dialogs::global()
{
    if (!theDialogs) {
        theDialogs = new Dialogs;
        // Post routines run at the start of the application's destructor,
        // while widgets may still be deleted.
        qAddPostRoutine(deleteGlobalDialogs);
    }
    return theDialogs;
}

Dialog0 *Dialogs::pilotDialog() const
{
    return pilot.data();
}

QList<QWidget *> Dialogs::registered() const
{
    QList<QWidget *> list;
    for (const QPointer<QWidget> &d : dialogs) {
        if (d)
            list << d.data();
    }
    return list;
}

void Dialogs::addDialog(QWidget *dialog)
{
    if (!dialog)
        return;
    dialogs.removeAll(QPointer<QWidget>());
    dialogs << dialog;
    if (posSet)
        dialog->move(x, y);
}

void Dialogs::setXY(int x, int y)
{
    this->x = x;
    this->y = y;
    posSet = true;
    dialogs.removeAll(QPointer<QWidget>());
    // The pilot reports its position without the window frame; moving it
    // back there by its frame would make it creep with every report.
    const bool fromPilot = pilot && sender() == pilot.data();
    const QList<QPointer<QWidget>> list = dialogs;
    for (const QPointer<QWidget> &d : list) {
        if (!d || (fromPilot && d.data() == pilot.data()))
            continue;
        d->move(x, y);
    }
}

void Dialogs::newDialog0()
{
    if (pilot)
        return;
    pilot = new Dialog0;
    connect(pilot, &Dialog0::newPos, this, &Dialogs::setXY);
    connect(pilot, &Dialog0::newPos, this, &Dialogs::newPos);
    pilot->resize(10, 10);
    pilot->setWindowTitle(tr("pilot dialog"));
    pilot->setText(tr("Move this where dialogs should show !"));
    pilot->setModal(false);
    addDialog(pilot);
}

void Dialogs::show()
{
    if (pilot)
        pilot->show();
}
