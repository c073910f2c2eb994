#include "datafiles/Data.h"

Data::Data(QWidget *parent)
    : QFrame(parent)
{
    setMinimumSize(300, 24);
}

void Data::setDataRoot(const QString &) {}
void Data::GotCurrentView(QWidget *) {}

void Data::GotNewView(ViewCTRL *, QVector<AMotor *>, QVector<ASensor *>) {}
