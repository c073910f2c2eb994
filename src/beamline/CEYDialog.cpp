#include "beamline/CEYDialog.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QTimer>

CEYDialog::CEYDialog(QWidget *parent) : QMessageBox(parent), Tick(new QTimer)
{
    connect(Tick, &QTimer::timeout, this, &CEYDialog::countDown);
    // The buttons' roles tell the answer: the dialog codes of added buttons
    // are their places in the box, not Accepted or Rejected.
    connect(this, &QMessageBox::buttonClicked, this, &CEYDialog::clicked);
}

CEYDialog::~CEYDialog()
{
    delete Tick;
}

void CEYDialog::setup(int tickMs, const QString &title, const QString &text, const QString &info,
                      const QString &countTemplate, const QString &rejectText,
                      const QString &acceptText)
{
    Tick->setInterval(tickMs);
    setWindowTitle(title);
    setText(text);
    setInformativeText(info);
    setWindowModality(Qt::NonModal);
    setModal(false);
    CountTemplate = countTemplate;
    if (!rejectText.isEmpty())
        RejectB = addButton(rejectText, QMessageBox::RejectRole);
    if (!acceptText.isEmpty())
        AcceptB = addButton(acceptText, QMessageBox::AcceptRole);
    setDefaultButton(AcceptB ? AcceptB : RejectB);
    // Escape and the close button: the reject button, else the only one.
    setEscapeButton(RejectB ? RejectB : AcceptB);
}

void CEYDialog::startCount(int count)
{
    Count = count;
    Tick->start();
    show();
    raise();
    activateWindow();
}

bool CEYDialog::isCounting() const
{
    return Tick->isActive();
}

void CEYDialog::cancel()
{
    Tick->stop();
    hide();
}

void CEYDialog::countDown()
{
    setInformativeText(CountTemplate.arg(Count));
    if (Count-- <= 0) {
        Tick->stop();
        hide();
        emit accept();
    }
}

void CEYDialog::clicked(QAbstractButton *b)
{
    if (b && b == AcceptB)
        acceptedByB();
    else if (b && b == RejectB)
        rejectedByB();
}

// An answer counts once: a box that no longer counts has had its answer.
void CEYDialog::acceptedByB()
{
    if (!Tick->isActive())
        return;
    Tick->stop();
    hide();
    emit accept();
}

void CEYDialog::rejectedByB()
{
    if (!Tick->isActive())
        return;
    Tick->stop();
    hide();
    emit reject();
}

void CEYDialog::closeEvent(QCloseEvent *e)
{
    e->ignore();
    if (QAbstractButton *b = escapeButton())
        b->click();
    else
        hide();
}
