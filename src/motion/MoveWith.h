#ifndef MOVEWITH_H
#define MOVEWITH_H

#include "ui_MoveWith.h"

#include <QFrame>
#include <QList>
#include <QString>
#include <QVector>

class AMotor;
class MoveWithMotor;
class LazyFileDialog;
class UsingUnits;

// The window with the table of motors that follow the monochromator: a
// text of Motor and Move lines, saved and loaded as ".mwt" files, and
// made into motions by "Set Table".
class MoveWith : public QFrame, public Ui_MoveWith
{
    Q_OBJECT

public:
    explicit MoveWith(QWidget *parent = nullptr);
    ~MoveWith() override;

    // Sends every motor of the table to its position for keV, but for the
    // motors another process holds (told once per move).
    void MoveMotors(double keV);
    AMotor *findMotor(QString uid) const;

    QList<MoveWithMotor *> table; // owned
    QVector<AMotor *> *motors = nullptr;
    const UsingUnits *locks = nullptr;
    LazyFileDialog *saveDialog = nullptr;
    LazyFileDialog *loadDialog = nullptr;

signals:
    void dbgout0(QString msg);
    void showMessage(QString msg, int time);

public slots:
    void setTable();
    void save(QString filePath);
    void load(QString filePath);
};

#endif
