/*
 * Holds a folder and a file name until dialog() runs the factory, then hands them to the new
 * dialog and forwards its signals. The setters store their value and also pass it to an existing
 * dialog. The dialog is held by a guarded pointer, so if it is destroyed elsewhere the next use
 * makes another from the stored values.
 */
#include "core/LazyFileDialog.h"

#include "core/Dialogs.h"

#include <QDir>

LazyFileDialog::LazyFileDialog(Factory factory, QObject *parent)
    : QObject(parent)
    , factory(std::move(factory))
{
}

LazyFileDialog::~LazyFileDialog()
{
    // The dialog may have a parent that destroyed it earlier; the guarded pointer is then null and
    // the delete does nothing.
    delete dlg.data();
}

LazyFileDialog *LazyFileDialog::dataFileChooser(const QString &accept, QWidget *parent, QObject *owner)
{
    // The factory runs later, so it keeps its own copy of the text; parent is a plain pointer and
    // must still exist at that time.
    auto *lazy = new LazyFileDialog(
        [accept, parent] {
            auto *d = new QFileDialog(parent);
            d->setOption(QFileDialog::DontUseNativeDialog);
            d->setLabelText(QFileDialog::Accept, accept);
            d->setAcceptMode(QFileDialog::AcceptSave);
            d->setNameFilter("*.dat");
            Dialogs::global()->addDialog(d);
            return d;
        },
        owner);
    lazy->setDirectory(QDir::currentPath());
    return lazy;
}

QFileDialog *LazyFileDialog::dialog()
{
    if (dlg)
        return dlg;
    dlg = factory();
    // The folder goes first, because a bare file name is taken relative to the folder the dialog
    // shows.
    if (!dir.isEmpty())
        dlg->setDirectory(dir);
    if (!file.isEmpty())
        dlg->selectFile(file);
    // Connected after the stored values are applied, so signals caused by applying them are not
    // forwarded.
    connect(dlg, &QFileDialog::fileSelected, this, &LazyFileDialog::fileSelected);
    connect(dlg, &QFileDialog::filesSelected, this, &LazyFileDialog::filesSelected);
    connect(dlg, &QFileDialog::currentChanged, this, &LazyFileDialog::currentChanged);
    connect(dlg, &QFileDialog::directoryEntered, this, &LazyFileDialog::directoryEntered);
    // Sent last, so that receivers such as FDGroup get a dialog already in its folder.
    emit dialogMade(dlg);
    return dlg;
}

void LazyFileDialog::setDirectory(const QString &d)
{
    dir = d;
    if (dlg)
        dlg->setDirectory(d);
}

QString LazyFileDialog::directory() const
{
    if (dlg)
        return dlg->directory().absolutePath();
    return QDir(dir.isEmpty() ? QDir::currentPath() : dir).absolutePath();
}

void LazyFileDialog::selectFile(const QString &name)
{
    file = name;
    if (dlg)
        dlg->selectFile(name);
}

void LazyFileDialog::show()
{
    dialog()->show();
}
