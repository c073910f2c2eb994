#include "motion/RelAbs.h"

RelAbs::RelAbs(QWidget *parent)
    : QFrame(parent)
{
}
