#ifndef WINDOWSTATE_H
#define WINDOWSTATE_H

#include <QString>

class QWidget;

// Size, position, visibility and one caller's flag of a top-level window,
// kept in the settings store between runs, one group per window.
void SaveWindowState(QWidget *window, QString group, bool popUp);
void RestoreWindowState(QWidget *window, QString group, bool *popUp);

#endif
