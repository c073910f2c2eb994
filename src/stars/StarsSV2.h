#ifndef STARSSV2_H
#define STARSSV2_H

#include "ui_StarsSV2.h"

#include <QFrame>
#include <QString>

#include <functional>

class QMessageBox;
class QTextStream;

// The address and port of the message server, with the history of the
// ones used in "SSVHistory.dat" so that the last ones are current after a
// restart. Typed or restored texts reach the client only when ReConnect is
// pressed, after a question while something runs.
class StarsSV2 : public QFrame, public Ui_StarsSV2
{
    Q_OBJECT

public:
    explicit StarsSV2(QWidget *parent = nullptr);
    ~StarsSV2() override;

    QString SSVAddress() const;
    QString SSVPort() const;

    void FullDump(QTextStream &out);
    void FullRestore(const QString &line);
    // True while a measurement, scan or monitor runs.
    void setRunningCheck(std::function<bool()> f) { running = std::move(f); }

    // The question before a reconnection that would cut a running process.
    QMessageBox *ReConnectBox = nullptr;

public slots:
    void RecordSSVHistory(const QString &IP, int port);
    void askReConnect();

signals:
    void SSVNewAddress(const QString &newA);
    void SSVNewPort(const QString &newP);
    void AskReConnect();
    void LogMsg(QString msg);

private:
    void ReadSSVHistory();
    void applyAndReConnect();

    QString appliedAddress;
    QString appliedPort;
    std::function<bool()> running;
};

#endif
