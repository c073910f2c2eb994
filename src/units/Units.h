#ifndef UNITS_H
#define UNITS_H

#include <QObject>

// The lattice spacing of the monochromator crystal in use.
class Units : public QObject
{
    Q_OBJECT

public:
    explicit Units(QObject *parent = nullptr);

    double d = 3.13553; // angstrom

public slots:
    void setD(double d);
};

#endif
