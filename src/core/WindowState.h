#ifndef WINDOWSTATE_H
#define WINDOWSTATE_H

#include <QString>

class QWidget;

// Size, position, visibility and one caller's flag of a top-level window,
// kept in the settings store between runs, one group per window.
void SaveWindowState(QWidget *window, QString group, bool popUp);
void RestoreWindowState(QWidget *window, QString group, bool *popUp);
// The same without showing or hiding the window: whether it was shown.
bool RestoreWindowGeometry(QWidget *window, QString group, bool *popUp);
// Whether a state was ever saved for the group.
bool HasWindowState(QString group);

// A window whose frame does not lie within the available area of a screen
// is moved, and shrunk if need be, onto the screen it mostly covers (the
// primary one when it covers none).
void KeepOnScreen(QWidget *window);

#endif
