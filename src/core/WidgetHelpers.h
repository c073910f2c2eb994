#ifndef WIDGETHELPERS_H
#define WIDGETHELPERS_H

#include <QString>

class QAbstractButton;
class QLineEdit;
class QMessageBox;
class QWidget;

void SetLineEditText(QLineEdit *edit, const QString &text, int pos);
// state 0 "Start", 1 "Stop", 2 "Stopping", each with its colour.
void SetStartStopButton(QAbstractButton *button, int state);

// A non-modal warning that a process paused on a failed unit, with a
// button to resume (accepted) and one to stop (rejected).
QMessageBox *NewFaultBox(const QString &title, const QString &stopText);

// Shows a box or dialog on top of the others, with the keyboard focus.
void ShowInFront(QWidget *w);

// A style sheet set again re-polishes the widget and its children even
// when it is the same text: these set only what changes.
void SetStyleIfChanged(QWidget *w, const QString &style);
template <class W>
void SetTextIfChanged(W *w, const QString &text)
{
    if (w->text() != text)
        w->setText(text);
}

#endif
