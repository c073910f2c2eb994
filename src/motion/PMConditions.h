#ifndef PMCONDITIONS_H
#define PMCONDITIONS_H

#include <QFrame>

// The table of pulse-motor conditions; its rows come with the motor
// panels.
class PMConditions : public QFrame
{
    Q_OBJECT

public:
    PMConditions();
};

#endif
