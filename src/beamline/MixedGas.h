#ifndef MIXEDGAS_H
#define MIXEDGAS_H

#include "ui_MixedGas.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class QTimer;
class Stars;

// The panel of one ion chamber whose gas a gas-flow controller mixes.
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

    QString node;
    QString channel;
    double effectiveLength = 0;
    double idealTransmissionDef = 0;
    double idealTransmission = 0;
    double lowerAlert = 0;
    double upperAlert = 0;
    double purgeFactor = 0;
    double defaultTotalFlow = 0;
    double totalFlow = 0;

    // The working energy (keV) the panel was told last.
    double energy = 10.0;

    // Using I2 after I1: the transmission aimed at and its limits.
    bool useI2 = false;
    double i2Trans = 0;
    double i2TransMin = 0;
    double i2TransMax = 0;

public slots:
    void setUseI2(bool f) { useI2 = f; }
    // A new working energy: the best mixing ratio for it (useTrans0: from
    // the definition's target again), or only the present mixture's
    // transmission; the mixing itself comes with the gas-flow control.
    void calcRatioForNewEnergy(QString keV, bool useTrans0);
    void calcTransForNewEnergy(QString keV);
    void setI2Trans(double t) { i2Trans = t; }
    void setI2TransMin(double t) { i2TransMin = t; }
    void setI2TransMax(double t) { i2TransMax = t; }

private:
    QObject *mw;
    Stars *stars = nullptr;
    QTimer *purgeTimer;
    QStringList Gases;
};

#endif
