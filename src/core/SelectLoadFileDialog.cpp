/*
 * Sets up the base dialog to open existing files, with text types offered as the first filter.
 */
#include "core/SelectLoadFileDialog.h"

SelectLoadFileDialog::SelectLoadFileDialog(QString title, QWidget *parent)
    : _FileDialog(title, parent)
{
    setFileMode(QFileDialog::ExistingFile);
    setFileMode(QFileDialog::ExistingFiles);
    setAcceptMode(QFileDialog::AcceptOpen);
    setNameFilters({"Text Files (*.txt *.dat *)", "Any Files (* *.*)"});
}
