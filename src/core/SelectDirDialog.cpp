/*
 * Sets up the base dialog to pick a folder.
 */
#include "core/SelectDirDialog.h"

SelectDirDialog::SelectDirDialog(QString title, QWidget *parent)
    : _FileDialog(title, parent)
{
    setFileMode(QFileDialog::Directory);
    setAcceptMode(QFileDialog::AcceptOpen);
}
