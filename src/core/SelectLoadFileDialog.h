#ifndef SELECTLOADFILEDIALOG_H
#define SELECTLOADFILEDIALOG_H

#include "core/_FileDialog.h"

// Opens one or several existing text or other files.
class SelectLoadFileDialog : public _FileDialog
{
    Q_OBJECT

public:
    explicit SelectLoadFileDialog(QString title = "", QWidget *parent = nullptr);
};

#endif
