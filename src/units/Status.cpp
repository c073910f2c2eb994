#include "units/Status.h"

#include "motion/PMConditions.h"
#include "stars/StarsSV2.h"

#include <QLabel>
#include <QVBoxLayout>

Status::Status()
    : box(new QWidget)
    , lay(new QVBoxLayout(box))
    , ssvStat(new QLabel(box))
{
    setWidgetResizable(true);
    lay->addWidget(ssvStat);
    lay->addStretch(1);
    setWidget(box);
    SetSSVStat(false);
}

void Status::setupStatArea(QVector<AMotor *> *motors, QVector<ASensor *> *, StarsSV2 *ssv,
                           QObject *selMC, Conditions *, QObject *pmConds, Alarm2s *, QObject *)
{
    ssvForm = ssv;
    if (ssv)
        lay->insertWidget(0, ssv);
    if (auto *mc = qobject_cast<QWidget *>(selMC))
        lay->insertWidget(ssv ? 1 : 0, mc);
    if (auto *pmc = qobject_cast<PMConditions *>(pmConds)) {
        if (motors)
            pmc->setMotors(*motors);
        lay->insertWidget(lay->count() - 1, pmc->frame);
    }
    SetSSVStat(active);
}

void Status::showOptionBox()
{
    ensureVisible(0, 0);
}

void Status::SetSSVStat(bool f)
{
    active = f;
    const QString text = f ? tr("Connected to the Stars server") : tr("Not connected to the Stars server");
    ssvStat->setText(text);
    if (ssvForm)
        ssvForm->SSStat->setText(f ? tr("Connected") : tr("Not connected"));
}

void Status::newEncTh(QString) {}
