/*
 * Keeps file dialogs in step through their signals: a highlighted file or an entered folder leads
 * to follow, which moves the other dialogs there. Lazy dialogs wait in a second list and only have
 * their folder set; once one makes its dialog, that joins the first list. Both lists hold guarded
 * pointers, so destroyed dialogs read as null and are passed over.
 */
#include "core/FDGroup.h"

#include "core/LazyFileDialog.h"

#include <QDir>
#include <QFileInfo>

FDGroup::FDGroup(QObject *parent)
    : QObject(parent)
{
}

QList<QFileDialog *> FDGroup::members() const
{
    QList<QFileDialog *> list;
    for (const QPointer<QFileDialog> &d : dialogs) {
        if (d)
            list << d.data();
    }
    return list;
}

void FDGroup::addADialog(QFileDialog *dialog)
{
    if (!dialog || dialogs.contains(dialog))
        return;
    dialogs << dialog;
    connect(dialog, &QFileDialog::currentChanged, this, &FDGroup::currentChanged);
    connect(dialog, &QFileDialog::directoryEntered, this, &FDGroup::directoryEntered);
}

void FDGroup::addADialog(LazyFileDialog *lazy)
{
    if (!lazy || lazies.contains(lazy))
        return;
    lazies << lazy;
    if (lazy->made())
        addADialog(lazy->made());
    else
        connect(lazy, &LazyFileDialog::dialogMade, this, qOverload<QFileDialog *>(&FDGroup::addADialog));
}

void FDGroup::currentChanged(QString path)
{
    // Highlighting /data/run/a.dat gives /data/run; a path that does not exist gives an empty
    // string, which follow ignores.
    follow(QFileInfo(path).canonicalPath());
}

void FDGroup::directoryEntered(QString dir)
{
    follow(dir);
}

void FDGroup::follow(const QString &target)
{
    if (target.isEmpty())
        return;
    const QString abs = QDir(target).absolutePath();
    QObject *from = sender();
    // Looping over a copy keeps the iteration valid if a dialog joins during setDirectory.
    const QList<QPointer<QFileDialog>> list = dialogs;
    for (const QPointer<QFileDialog> &d : list) {
        if (!d || d.data() == from)
            continue;
        if (QDir(d->directory()).absolutePath() != abs)
            d->setDirectory(abs);
    }
    for (const QPointer<LazyFileDialog> &l : std::as_const(lazies))
        if (l && !l->made())
            l->setDirectory(abs);
}
