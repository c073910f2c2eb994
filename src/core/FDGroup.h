#ifndef FDGROUP_H
#define FDGROUP_H

#include <QFileDialog>
#include <QList>
#include <QObject>
#include <QPointer>

// File dialogs that stay in one directory: when one of them moves, the
// others follow. The group does not own its dialogs.
class FDGroup : public QObject
{
    Q_OBJECT

public:
    explicit FDGroup(QObject *parent = nullptr);

    void addADialog(QFileDialog *dialog);
    QList<QFileDialog *> members() const;

public slots:
    void currentChanged(QString path);
    void directoryEntered(QString dir);

private:
    void follow(const QString &target);

    QList<QPointer<QFileDialog>> dialogs;
};

#endif
