#ifndef STATUS_H
#define STATUS_H

#include "ui_ScrollWGrid.h"

#include <QList>
#include <QScrollArea>
#include <QString>
#include <QStringList>
#include <QVector>

class AMotor;
class ASensor;
class AUnit0;
class Alarm2s;
class AlarmConditions;
class Conditions;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;
class QTextStream;
class StarsSV2;

// The Stat/Config page: the server-address form, the watch table of the
// driver nodes (enabled, busy and waiting units, with buttons that clear a
// driver that stopped answering), the alarm table, the crystal selector,
// the encoder box, the Conditions page, the pulse-motor table and the
// record panel.
class Status : public QScrollArea, public Ui_ScrollWGrid
{
    Q_OBJECT

public:
    Status();
    ~Status() override;

    void setupStatArea(QVector<AMotor *> *motors, QVector<ASensor *> *sensors, StarsSV2 *ssv,
                       QWidget *selMC, Conditions *conds, QObject *pmConds, Alarm2s *alarm2s,
                       QWidget *showRecords);
    bool ssvActive() const { return active; }

    QFrame *WatchFrame = nullptr;
    QGridLayout *WatchGrid = nullptr;
    StarsSV2 *SSV = nullptr;
    QWidget *SelMC = nullptr;
    Conditions *Conds = nullptr;
    QList<AUnit0 *> AllUnits;
    QStringList Drivers;
    QList<QList<AUnit0 *>> DrvUnits;
    AlarmConditions *AlarmPanel = nullptr;
    bool WatchActive = false;
    QList<QLabel *> EnableLabels, BusyLabels, Busy2Labels;
    QList<QPushButton *> ClrEnableButtons, ClrBusyButtons;
    QList<QComboBox *> BusyUnitsBoxes, Busy2UnitsBoxes;
    QString OkStyle = "background-color: #aaffaa";
    QString NgStyle = "background-color: #ffaaaa";
    QLineEdit *EncValue = nullptr;
    QPushButton *EncSet = nullptr;
    QString EncOrig;

signals:
    void NeedListNodes();
    void setEncNewTh(QString Orig, QString newv);

public slots:
    void SetSSVStat(bool f);
    void SelStatWatch();
    void OnEnabled(QString Driver, bool flag);
    void OnChangedIsBusy1(QString Drv);
    void OnChangedIsBusy2(QString Drv);
    void OnClear1();
    void OnClear2();
    void newEncTh(QString th);
    void setEnc();
    void showOptionBox();
    void FullDump(QTextStream &out);
    void FullRestore(QString &l);

protected:
    void showEvent(QShowEvent *event) override;

private:
    int rowOf(const QString &driver) const;
    void showBusy(int row, bool second);
    // Rows whose busy lamp or list changed while the page was hidden, by
    // row and lamp (2 * row + second).
    QVector<bool> staleBusy;
    bool active = false;
};

#endif
