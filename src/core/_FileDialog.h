#ifndef FILEDIALOGBASE_H
#define FILEDIALOGBASE_H

#include <QFileDialog>

// Base of the program's file dialogs: the toolkit's own dialog, non-modal.
class _FileDialog : public QFileDialog
{
    Q_OBJECT

public:
    explicit _FileDialog(QString title = "", QWidget *parent = nullptr);

    // The directory every dialog of the family starts in.
    static QString defaultDirectory();
};

#endif
