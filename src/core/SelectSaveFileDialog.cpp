/*
 * Sets up the base dialog for saving, where a name not yet on disk is accepted.
 */
#include "core/SelectSaveFileDialog.h"

SelectSaveFileDialog::SelectSaveFileDialog(QString title, QWidget *parent)
    : _FileDialog(title, parent)
{
    setFileMode(QFileDialog::AnyFile);
    setAcceptMode(QFileDialog::AcceptSave);
    setNameFilters({"Text Files (*.txt *.dat *)", "Any Files (* *.*)"});
}
