/*
 * Declares a folder-picking dialog that can be built without a title or parent.
 */
#ifndef SELECTDIRDIALOG_H
#define SELECTDIRDIALOG_H

#include "core/_FileDialog.h"

// Chooses a directory.
class SelectDirDialog : public _FileDialog
{
    Q_OBJECT

public:
    explicit SelectDirDialog(QString title = "", QWidget *parent = nullptr);
};

#endif
