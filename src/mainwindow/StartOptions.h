#ifndef STARTOPTIONS_H
#define STARTOPTIONS_H

#include <QString>
#include <QStringList>

class QSplashScreen;

// What the command line asks of the program's start.
struct StartOptions
{
    bool japanese = true;
    bool englishForced = false; // the program path contains "Velmare"
    bool debug = false;
    double fontSize = -1.0;
    QString fontFamily;
    QString workDir;
    QString defFile = "VELMAR.def";
    int month = 0;
    int day = 0;
    QString baseName;

    // args[0] is the program path; month and day are today's.
    static StartOptions parse(const QStringList &args, const QString &cwd, int month, int day);
    bool english() const { return englishForced || !japanese; }
};

extern int QtVersionMajor, QtVersionMinor, QtVersionPatch;
void GetQtVersion();

// The resource name of the splash image of a date.
QString SplashImageFor(int month, int day);
QSplashScreen *MakeSplash(int month, int day);

#endif
