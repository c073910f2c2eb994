#ifndef MODALCLOSER_H
#define MODALCLOSER_H

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

// Answers every modal box that comes up while it lives, so that start-up
// paths with boxes run headless. Message boxes get their escape or
// "no" or default button, other dialogs are rejected; the texts are kept.
class ModalCloser : public QObject
{
public:
    explicit ModalCloser(int intervalMs = 20)
    {
        connect(&timer, &QTimer::timeout, this, [this] { closeOne(); });
        timer.start(intervalMs);
    }

    QStringList texts;

private:
    void closeOne()
    {
        QWidget *w = QApplication::activeModalWidget();
        if (!w)
            return;
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            texts << box->text();
            QAbstractButton *b = box->escapeButton();
            for (QAbstractButton *c : box->buttons()) {
                const auto role = box->buttonRole(c);
                if (!b && (role == QMessageBox::RejectRole || role == QMessageBox::NoRole))
                    b = c;
            }
            if (!b)
                b = box->defaultButton();
            if (!b && !box->buttons().isEmpty())
                b = box->buttons().first();
            if (b)
                b->click();
            else
                box->done(0);
        } else if (auto *d = qobject_cast<QDialog *>(w)) {
            d->reject();
        } else {
            w->close();
        }
    }

    QTimer timer;
};

#endif
