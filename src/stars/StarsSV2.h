#ifndef STARSSV2_H
#define STARSSV2_H

#include <QFrame>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;

// The address and port of the message server, with the history of the
// ones used in "SSVHistory.dat" so that the last ones are current after a
// restart.
class StarsSV2 : public QFrame
{
    Q_OBJECT

public:
    StarsSV2();

    QString SSVAddress() const;
    QString SSVPort() const;

    QComboBox *StarsSVA;
    QComboBox *StarsSVP;
    QLabel *SSStat;
    QPushButton *ReConnect;

public slots:
    void RecordSSVHistory(const QString &IP, int port);

signals:
    void SSVNewAddress(const QString &newA);
    void SSVNewPort(const QString &newP);
    void AskReConnect();

private:
    void ReadSSVHistory();
};

#endif
