#ifndef FDGROUP_H
#define FDGROUP_H

#include <QFileDialog>
#include <QList>
#include <QObject>
#include <QPointer>

class LazyFileDialog;

// File dialogs that stay in one directory: when one of them moves, the
// others follow. The group does not own its dialogs.
class FDGroup : public QObject
{
    Q_OBJECT

public:
    explicit FDGroup(QObject *parent = nullptr);

    void addADialog(QFileDialog *dialog);
    // One made on first use: it joins once made, in the group's folder.
    void addADialog(LazyFileDialog *dialog);
    QList<QFileDialog *> members() const;

public slots:
    void currentChanged(QString path);
    void directoryEntered(QString dir);

private:
    void follow(const QString &target);

    QList<QPointer<QFileDialog>> dialogs;
    QList<QPointer<LazyFileDialog>> lazies;
};

#endif
