#ifndef DATA_H
#define DATA_H

#include "units/AMotor.h"
#include "units/ASensor.h"
#include "views/ViewCTRL.h"

#include <QFrame>
#include <QVector>

// One stored-data viewer frame of the Read Data page. The file choice and
// the loaders come with the data viewer; until then it is an empty frame.
class Data : public QFrame
{
    Q_OBJECT

public:
    explicit Data(QWidget *parent = nullptr);

    // Points the file dialog at a new data root.
    void setDataRoot(const QString &dir);

public slots:
    void GotCurrentView(QWidget *view);
    void GotNewView(ViewCTRL *viewC, QVector<AMotor *> motors, QVector<ASensor *> sensors);

signals:
    void AskToGetNewView(D_TYPE dType, QString dir, QString uid);
    void showMessage(QString msg, int time);
    void GiveMeCurrentView();
};

#endif
