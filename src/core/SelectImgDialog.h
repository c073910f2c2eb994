#ifndef SELECTIMGDIALOG_H
#define SELECTIMGDIALOG_H

#include "core/_FileDialog.h"

// Opens one or several existing image or 2D data files.
class SelectImgDialog : public _FileDialog
{
    Q_OBJECT

public:
    explicit SelectImgDialog(QString title = "", QWidget *parent = nullptr);
};

#endif
