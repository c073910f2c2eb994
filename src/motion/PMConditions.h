#ifndef PMCONDITIONS_H
#define PMCONDITIONS_H

#include <QList>
#include <QObject>
#include <QVector>

class AMotor;
class PMLine;
class QFrame;
class QLineEdit;
class QWidget;

// The table of pulse-motor conditions: one row per pulse motor, its speeds
// read from and sent to the driver.
class PMConditions : public QObject
{
    Q_OBJECT

public:
    // The frame is made under framesParent, the page that will hold it.
    explicit PMConditions(QWidget *framesParent = nullptr);
    ~PMConditions() override;

    void setMotors(const QVector<AMotor *> &motors);

    QList<PMLine *> lines;
    QFrame *frame;

public slots:
    void Initialize();
    void recHighS(int s);
    void recMiddleS(int s);
    void recLowS(int s);
    void newOrigin();
    void newHSpeed();
    void newMSpeed();
    void newLSpeed();

private:
    enum Which { High, Middle, Low };
    void recSpeed(Which w, int s);
    void newSpeed(Which w);
    QLineEdit *speedEdit(PMLine *l, Which w) const;
};

#endif
