#ifndef WIDGETHELPERS_H
#define WIDGETHELPERS_H

#include <QString>

class QAbstractButton;
class QLineEdit;

void SetLineEditText(QLineEdit *edit, const QString &text, int pos);
// state 0 "Start", 1 "Stop", 2 "Stopping", each with its colour.
void SetStartStopButton(QAbstractButton *button, int state);

#endif
