// Device events for the alarm list and the file-name check.
#include "mainwindow/MainWindow.h"

#include "beamline/Alarms.h"
#include "units/ASensor.h"

#include <QErrorMessage>
#include <QFileInfo>

void MainWindow::RcvEvAll(SMsg msg)
{
    if (!alarms)
        return;
    for (ASensor *s : ASensors)
        if (s->DevCh == msg.From)
            alarms->chkAlarm(s->Uid, QString("%1 %2").arg(msg.Cmd, msg.Val));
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
    if (errorMessage)
        errorMessage->showMessage(tr("Invalid character [%1] is used for the file name").arg(c));
    return false;
}
