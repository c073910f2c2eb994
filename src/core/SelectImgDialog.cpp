/*
 * Sets up the base dialog to open existing files, with image and 2D data types offered first.
 */
#include "core/SelectImgDialog.h"

SelectImgDialog::SelectImgDialog(QString title, QWidget *parent)
    : _FileDialog(title, parent)
{
    setFileMode(QFileDialog::ExistingFile);
    setFileMode(QFileDialog::ExistingFiles);
    setAcceptMode(QFileDialog::AcceptOpen);
    setNameFilters(
        {"Image and 2D Data Files (*.dat *.img *.tif *.tiff *.2dp)", "Any Files (* *.*)"});
}
