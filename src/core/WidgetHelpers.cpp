/*
 * Shared helpers for widgets: they set texts and button states, build the warning box for a failed
 * unit and bring windows to the front.
 */
#include "core/WidgetHelpers.h"

#include "core/Dialogs.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>

void SetLineEditText(QLineEdit *edit, const QString &text, int pos)
{
    // setText moves the cursor to the end, so the position has to be set after it.
    edit->setText(text);
    edit->setCursorPosition(pos);
}

void SetStartStopButton(QAbstractButton *button, int state)
{
    switch (state) {
    case 0:
        button->setStyleSheet("background-color: rgb(96, 255, 181);");
        button->setText(QCoreApplication::translate("SetStartStopButton", "Start"));
        break;
    case 1:
        button->setStyleSheet("background-color: rgb(255, 255, 128);");
        button->setText(QCoreApplication::translate("SetStartStopButton", "Stop"));
        break;
    case 2:
        button->setStyleSheet("background-color: rgb(255, 220, 0);");
        button->setText(QCoreApplication::translate("SetStartStopButton", "Stopping"));
        break;
    // Any other state leaves the button's text and colour as they are.
    default:
        break;
    }
}

// The box is returned without being shown; the caller shows it and reacts to its accepted and
// rejected signals, which follow from the two button roles.
QMessageBox *NewFaultBox(const QString &title, const QString &stopText)
{
    auto *b = new QMessageBox(QMessageBox::Warning, title,
                              QCoreApplication::translate("FaultBox", "<h1><center>A unit failed</center></h1>"));
    b->setModal(false);
    Dialogs::global()->addDialog(b);
    b->addButton(QCoreApplication::translate("FaultBox", "Resume"), QMessageBox::AcceptRole);
    b->addButton(stopText, QMessageBox::RejectRole);
    return b;
}

void ShowInFront(QWidget *w)
{
    if (!w)
        return;
    w->show();
    w->raise();
    w->activateWindow();
}

// Compares the exact text, so the same style written with other spacing is set again.
void SetStyleIfChanged(QWidget *w, const QString &style)
{
    if (w && w->styleSheet() != style)
        w->setStyleSheet(style);
}
