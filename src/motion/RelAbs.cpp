/*
 * Either button stores its state in stat and goes through ShowStat, which restyles both buttons
 * and emits statChanged, even when the state was already the chosen one.
 */
#include "motion/RelAbs.h"

#include "core/Constants.h"

RelAbs::RelAbs(QWidget *parent)
    : QFrame(parent)
{
    setupUi(this);
    qRegisterMetaType<RELABS>("RELABS");
    connect(Rel, &QPushButton::clicked, this, &RelAbs::ToRel);
    connect(Abs, &QPushButton::clicked, this, &RelAbs::ToAbs);
    ShowStat();
}

void RelAbs::ToRel()
{
    stat = REL;
    ShowStat();
}

void RelAbs::ToAbs()
{
    stat = ABS;
    ShowStat();
}

void RelAbs::ShowStat()
{
    Rel->setStyleSheet(stat == REL ? SelectedB : UnselectedB);
    Abs->setStyleSheet(stat == ABS ? SelectedB : UnselectedB);
    emit statChanged(stat);
}
