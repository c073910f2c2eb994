#ifndef SELECTSAVEFILEDIALOG_H
#define SELECTSAVEFILEDIALOG_H

#include "core/_FileDialog.h"

// Chooses a file to save, existing or not.
class SelectSaveFileDialog : public _FileDialog
{
    Q_OBJECT

public:
    explicit SelectSaveFileDialog(QString title = "", QWidget *parent = nullptr);
};

#endif
