#ifndef MIXEDGAS_H
#define MIXEDGAS_H

#include "stars/SMsg.h"
#include "ui_MixedGas.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class QTextStream;
class QTimer;
class Stars;

// The panel of one ion chamber whose gas a gas-flow controller mixes: the
// pair of neighbouring gases and the ratio that give the transmission
// aimed at, the flows and the purge sent to the controller.
class MixedGas : public QWidget, public Ui_MixedGas
{
    Q_OBJECT

public:
    explicit MixedGas(QObject *mainWindow, QWidget *parent = nullptr);

    void setStars(Stars *s);
    void addGas(const QString &gas);
    const QStringList &gases() const { return Gases; }
    void setupGasSelect();
    // Shows the stored total flow in TotalFlow.
    void showTotalFlow();
    void setDefaultTotalFlow(double f);

    QString chamberId() const;
    void setChamberId(const QString &id);
    // Where the commands go: the node, or node.channel.
    QString devCh() const;
    // The sub-name the panel sends from: "MixedGas" and its identifier.
    QString subName() const { return "MixedGas" + chamberId(); }
    bool isPurging() const;
    // Commands sent to the controller whose answers have not come.
    const QStringList &unanswered() const { return Unanswered; }
    // The longest purge the end timer can count (min).
    static double maxPurgeMin();

    void FullDump(int index, QTextStream &out) const;
    void FullRestore(int index, const QString &line);

    QString node;
    QString channel;
    double effectiveLength = 0;
    double idealTransmissionDef = 0;
    // The transmission aimed at (fraction).
    double idealTransmission = 0;
    double lowerAlert = 0;
    double upperAlert = 0;
    double purgeFactor = 1.0;
    double defaultTotalFlow = 0;
    double totalFlow = 0;

    // The working energy (keV) the panel was told last.
    double energy = 10.0;

    // Using I2 after I1: the transmission aimed at and its limits.
    bool useI2 = false;
    double i2Trans = 0;
    double i2TransMin = 0;
    double i2TransMax = 0;

signals:
    void SignalToStars(QString event);
    // A line for the status bar and the log.
    void ShowMessage(QString msg, int ms);

public slots:
    void reCalcWRatios();
    void calcTransAsIs();
    void newRatio();
    void newTrans();
    void checkTrans();
    void setNewGas();
    void starsConnectionIsReady();
    void AnsListNodes(SMsg msg);
    void AnsSetNewGas(SMsg msg);
    void EvConnected(SMsg msg);
    void EvDisconnected(SMsg msg);
    void PWatch();
    void PEnd();
    void setUseI2(bool f);
    void setI2Trans(double t) { i2Trans = t; }
    void setI2TransMin(double t) { i2TransMin = t; }
    void setI2TransMax(double t) { i2TransMax = t; }
    void calcTransForNewEnergy(QString keV);
    void calcRatioForNewEnergy(QString keV, bool useTrans0 = false);

private:
    double muOf(int i) const;
    void send(const QString &cmd);
    void answerCame(const SMsg &msg);
    void serverLost(const QString &why);
    void controllerFailed(const QString &msg);
    void answerOverdue();

    QObject *mw;
    Stars *stars = nullptr;
    QTimer *purgeTimer;    // every 10 s while purging: the rest shown
    QTimer *purgeEndTimer; // the end of the purge
    QStringList Gases;
    // Commands sent whose answers have not come, and how long they may take.
    QStringList Unanswered;
    QTimer *answerTimer;
    // The purge's end is sent: it is told once the controller took it.
    bool EndingPurge = false;
};

#endif
