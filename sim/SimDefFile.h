#ifndef SIMDEFFILE_H
#define SIMDEFFILE_H

#include "SimUnitDef.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the simulator takes from a beamline definition file: the program's
// node name, the crystal in use, every MOTOR and SENSOR line, the devices
// of the ALARM2 and RECORD lines and the gas-flow controller of every
// MIXED_GAS line.
class SimDefFile
{
public:
    bool read(const QString &fileName);

    QString programNode = "Velmar";
    double latticeSpacing = 3.13553;
    QList<SimUnitDef> units;
    QStringList errors;

private:
    bool readFile(const QString &fileName, int depth, QStringList &open);
    void unitLine(const QString &keyword, QString rest);
    void applyMaxValues();
    QStringList maxValueLines;
    bool haveCrystal = false;
    bool ignoreMotor = false;
    bool ignoreSensor = false;
};

#endif
