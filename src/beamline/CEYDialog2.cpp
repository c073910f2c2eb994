/*
 * Chains two countdown boxes: accepting the first emits mainAccept and then either starts the
 * second or, with no time to wait, emits finalAccept at once. Each run that is answered ends in
 * one finalAccept or finalReject, while cancel() ends it with neither.
 */
#include "beamline/CEYDialog2.h"

#include "beamline/CEYDialog.h"

CEYDialog2::CEYDialog2(QObject *parent, QWidget *boxParent)
    : QObject(parent), Main(new CEYDialog(boxParent)), Sub(new CEYDialog(boxParent))
{
}

CEYDialog2::~CEYDialog2()
{
    delete Main.data();
    delete Sub.data();
}

void CEYDialog2::setBoxParent(QWidget *w)
{
    // setParent() with flags replaces the window flags, so the old ones are passed on, with
    // Qt::Dialog keeping the box a window of its own.
    for (CEYDialog *d : {Main.data(), Sub.data()})
        if (d && d->parentWidget() != w)
            d->setParent(w, d->windowFlags() | Qt::Dialog);
}

void CEYDialog2::setup(int tickMs, const QString &title, const QString &text, const QString &info,
                       const QString &countTemplate, const QString &rejectText,
                       const QString &acceptText, const QString &wTitle, const QString &wText,
                       const QString &wInfo, const QString &wCountTemplate,
                       const QString &wAcceptText)
{
    Main->setup(tickMs, title, text, info, countTemplate, rejectText, acceptText);
    // The empty reject text leaves this box a single button, so Escape and closing also count as
    // accepting.
    Sub->setup(tickMs, wTitle, wText, wInfo, wCountTemplate, QString(), wAcceptText);
    connect(Main, &CEYDialog::accept, this, &CEYDialog2::mainAccepted, Qt::UniqueConnection);
    connect(Main, &CEYDialog::reject, this, &CEYDialog2::mainRejected, Qt::UniqueConnection);
    connect(Sub, &CEYDialog::accept, this, &CEYDialog2::subAccepted, Qt::UniqueConnection);
    connect(Sub, &CEYDialog::reject, this, &CEYDialog2::subAccepted, Qt::UniqueConnection);
}

void CEYDialog2::startCount(int mainCount, int subCount)
{
    MainCount = mainCount;
    SubCount = subCount;
    if (!Main || !Sub)
        return;
    Sub->cancel();
    Main->startCount(MainCount);
}

void CEYDialog2::cancel()
{
    if (Main)
        Main->cancel();
    if (Sub)
        Sub->cancel();
}

bool CEYDialog2::isShown() const
{
    return (Main && Main->isCounting()) || (Sub && Sub->isCounting());
}

void CEYDialog2::mainAccepted()
{
    // Listeners act on the acceptance before the wait starts counting.
    emit mainAccept();
    if (SubCount <= 0 || !Sub)
        emit finalAccept();
    else
        Sub->startCount(SubCount);
}

void CEYDialog2::mainRejected()
{
    emit mainReject();
    emit finalReject();
}

void CEYDialog2::subAccepted()
{
    emit finalAccept();
}
