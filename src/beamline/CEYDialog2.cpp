#include "beamline/CEYDialog2.h"

#include "beamline/CEYDialog.h"

CEYDialog2::CEYDialog2(QObject *parent) : QObject(parent), Main(new CEYDialog), Sub(new CEYDialog) {}

CEYDialog2::~CEYDialog2()
{
    delete Main;
    delete Sub;
}

void CEYDialog2::setup(int tickMs, const QString &title, const QString &text, const QString &info,
                       const QString &countTemplate, const QString &rejectText,
                       const QString &acceptText, const QString &wTitle, const QString &wText,
                       const QString &wInfo, const QString &wCountTemplate,
                       const QString &wAcceptText)
{
    Main->setup(tickMs, title, text, info, countTemplate, rejectText, acceptText);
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
    Sub->cancel();
    Main->startCount(MainCount);
}

void CEYDialog2::cancel()
{
    Main->cancel();
    Sub->cancel();
}

bool CEYDialog2::isShown() const
{
    return Main->isCounting() || Sub->isCounting();
}

void CEYDialog2::mainAccepted()
{
    emit mainAccept();
    if (SubCount <= 0)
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
