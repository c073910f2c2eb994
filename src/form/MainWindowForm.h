#ifndef MAINWINDOWFORM_H
#define MAINWINDOWFORM_H

// The generated form of the main window (Ui::MainWindow): uic's code of
// MainWindow.ui with each page made in its place (AttachPages.cmake).
#include "form_MainWindow.h"

#endif
