#include "scan2d/S2DB.h"

S2DB::S2DB(QWidget *parent)
    : QFrame(parent)
{
}
