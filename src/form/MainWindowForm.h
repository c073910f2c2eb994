#ifndef MAINWINDOWFORM_H
#define MAINWINDOWFORM_H

// The generated form of the main window (Ui::MainWindow).
#include "ui_MainWindow.h"

#endif
