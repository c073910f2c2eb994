#include "beamline/MixedGas.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

MixedGas::MixedGas(QObject *mainWindow, QWidget *parent) : QWidget(parent), mw(mainWindow)
{
    setupUi(this);
    purgeTimer = new QTimer(this);
    MixedGasBox->setEnabled(false);
}

void MixedGas::calcRatioForNewEnergy(QString keV, bool)
{
    energy = keV.toDouble();
}

void MixedGas::calcTransForNewEnergy(QString keV)
{
    energy = keV.toDouble();
}

void MixedGas::setStars(Stars *s)
{
    stars = s;
}

void MixedGas::addGas(const QString &gas)
{
    Gases << gas;
}

void MixedGas::setupGasSelect()
{
    GasSelect->clear();
    if (Gases.size() == 1) {
        GasSelect->addItem(Gases[0]);
        return;
    }
    for (int i = 0; i + 1 < Gases.size(); i++)
        GasSelect->addItem(QString("%1 : %2").arg(Gases[i], Gases[i + 1]));
}

void MixedGas::showTotalFlow()
{
    TotalFlow->setText(QString::number(totalFlow, 'g', 6));
}

void MixedGas::setDefaultTotalFlow(double f)
{
    defaultTotalFlow = f;
    totalFlow = f;
    showTotalFlow();
}

QString MixedGas::chamberId() const
{
    return Name->text();
}

void MixedGas::setChamberId(const QString &id)
{
    Name->setText(id);
}
