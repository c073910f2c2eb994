#ifndef LAZYFILEDIALOG_H
#define LAZYFILEDIALOG_H

#include <QFileDialog>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

// A file dialog that is only its folder and file until it is first used.
// A dialog's model reads and watches its folder: one never opened need not
// pay for it at start, nor at every file a run writes there. The factory
// makes the dialog with its modes and filters; the folder and file set
// before are given to it then. Its choices come out of this object's
// signals, so connections need no dialog yet.
class LazyFileDialog : public QObject
{
    Q_OBJECT

public:
    using Factory = std::function<QFileDialog *()>;
    explicit LazyFileDialog(Factory factory, QObject *parent = nullptr);
    ~LazyFileDialog() override;

    // A chooser of a "*.dat" file to write, under the accept button's text
    // given, as the pages' data-file fields have; the dialog is parent's
    // child (the keeper places it), this object owner's.
    static LazyFileDialog *dataFileChooser(const QString &accept, QWidget *parent = nullptr,
                                           QObject *owner = nullptr);

    // The dialog, made now if it is not yet.
    QFileDialog *dialog();
    // The dialog once made, else nullptr.
    QFileDialog *made() const { return dlg.data(); }

    void setDirectory(const QString &dir);
    // The dialog's folder once made, else the one it will open in.
    QString directory() const;
    void selectFile(const QString &name);

public slots:
    void show();

signals:
    void fileSelected(const QString &file);
    void filesSelected(const QStringList &files);
    void currentChanged(const QString &path);
    void directoryEntered(const QString &dir);
    void dialogMade(QFileDialog *dialog);

private:
    Factory factory;
    QPointer<QFileDialog> dlg;
    QString dir;
    QString file;
};

#endif
