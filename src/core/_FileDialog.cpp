/*
 * Sets up a file dialog drawn by Qt instead of the platform, titled by the caller and left
 * non-modal.
 */
#include "core/_FileDialog.h"

namespace {
const QString DefaultDir;
}

_FileDialog::_FileDialog(QString title, QWidget *parent)
    : QFileDialog(parent, "", "", "")
{
    setOptions(options() | QFileDialog::DontUseNativeDialog);
    setWindowTitle(title);
    setDirectory(DefaultDir);
    setModal(false);
}

QString _FileDialog::defaultDirectory()
{
    return DefaultDir;
}
