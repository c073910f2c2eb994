#ifndef CEYDIALOG2_H
#define CEYDIALOG2_H

#include "beamline/CEYDialog.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// A question and, once it is accepted, a box that counts the time the
// change needs (a box the user may end early).
class CEYDialog2 : public QObject
{
    Q_OBJECT

public:
    // The boxes stand in front of `boxParent` (top-level without one).
    explicit CEYDialog2(QObject *parent = nullptr, QWidget *boxParent = nullptr);
    ~CEYDialog2() override;

    void setup(int tickMs, const QString &title, const QString &text, const QString &info,
               const QString &countTemplate, const QString &rejectText, const QString &acceptText,
               const QString &wTitle, const QString &wText, const QString &wInfo,
               const QString &wCountTemplate, const QString &wAcceptText);
    void startCount(int mainCount, int subCount);
    // Both boxes hidden, no answer told.
    void cancel();
    bool isShown() const;
    void setBoxParent(QWidget *w);
    CEYDialog *question() const { return Main; }
    CEYDialog *waiting() const { return Sub; }

signals:
    void mainAccept();
    void mainReject();
    void finalAccept();
    void finalReject();

public slots:
    void mainAccepted();
    void mainRejected();
    void subAccepted();

private:
    // The window that holds the boxes may go first.
    QPointer<CEYDialog> Main;
    QPointer<CEYDialog> Sub;
    int MainCount = 0;
    int SubCount = 0;
};

#endif
