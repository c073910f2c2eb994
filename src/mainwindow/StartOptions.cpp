/*
 * Turns the command line into a StartOptions value, splits the Qt version into three numbers and
 * puts up the splash image of a date. parse starts from the date it is given, which -m can
 * replace, and SplashImageFor takes a date in that same form.
 */
#include "mainwindow/StartOptions.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPixmap>
#include <QSplashScreen>
#include <QtGlobal>

int QtVersionMajor = 0, QtVersionMinor = 0, QtVersionPatch = 0;

void GetQtVersion()
{
    // qVersion names the library in use at run time: "5.15.2" gives 5, 15 and 2. A missing part
    // gives 0.
    const QStringList parts = QString(qVersion()).split('.');
    int *nums[3] = {&QtVersionMajor, &QtVersionMinor, &QtVersionPatch};
    for (int i = 0; i < 3; i++)
        *nums[i] = i < parts.size() ? parts[i].toInt() : 0;
}

// A value option takes the next word, and that word is compared with the
// options too.
StartOptions StartOptions::parse(const QStringList &args, const QString &cwd, int month, int day)
{
    StartOptions o;
    o.month = month;
    o.day = day;
    o.workDir = cwd;
    const QString prog = args.value(0);
    o.baseName = QFileInfo(prog).completeBaseName();
    // Later options override earlier ones. "-d -e" names the definition file "-e" and also selects
    // English.
    for (int i = 1; i < args.size(); i++) {
        const QString &a = args[i];
        const bool hasNext = i + 1 < args.size();
        if (a == "-j")
            o.japanese = true;
        if (a == "-e")
            o.japanese = false;
        if (a == "-d" && hasNext)
            o.defFile = args[i + 1];
        if (a == "-m" && hasNext) {
            bool ok = false;
            // 1225 gives month 12 and day 1225 - 1200 = 25. A word that is not a number gives 0
            // for both.
            const int md = args[i + 1].toInt(&ok);
            o.month = ok ? md / 100 : 0;
            o.day = ok ? md - 100 * o.month : 0;
        }
        if (a == "-dbg")
            o.debug = true;
        // As the last word, -fs gives 0, not the default of -1.
        if (a == "-fs")
            o.fontSize = hasNext ? args[i + 1].toDouble() : 0;
        if (a == "-fn")
            o.fontFamily = hasNext ? args[i + 1] : QString();
        if (a == "-ld" && hasNext)
            o.workDir = args[i + 1];
    }
    o.englishForced = prog.contains("Velmare");
    return o;
}

// Dates outside the cases keep the default image, as 16 January does.
QString SplashImageFor(int month, int day)
{
    QString img = ":Velmar.png";
    switch (month) {
    case 1:
        if (day <= 15)
            img = ":Monthly/Month01.gif";
        break;
    case 2:
        if (day <= 3)
            img = ":Monthly/Month02_03.gif";
        break;
    case 3:
        img = day <= 3 ? ":Monthly/Month03_03.gif" : ":Monthly/KivraSR-Birthday.png";
        break;
    case 4:
        if (day <= 15)
            img = ":Monthly/Month04.png";
        break;
    case 5:
        if (day <= 5)
            img = ":Monthly/Month05.png";
        break;
    case 9:
        if (day == 10)
            img = ":Monthly/Month09_10.png";
        break;
    case 12:
        if (day <= 25)
            img = ":Monthly/Month12_01.png";
        break;
    }
    return img;
}

QSplashScreen *MakeSplash(int month, int day)
{
    auto *splash = new QSplashScreen(QPixmap(SplashImageFor(month, day)));
    splash->show();
    splash->showMessage(QObject::tr("Starting Velmar..."), Qt::AlignCenter, QColor(0, 0, 255));
    // Lets the splash be painted now, without waiting for the event loop. The caller owns the
    // returned splash.
    QCoreApplication::processEvents();
    return splash;
}
