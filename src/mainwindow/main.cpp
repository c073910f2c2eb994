/*
 * Starts the program: the command line becomes a set of options, the application object gets its
 * style and font, the tables are filled, and the main window is built and shown before the event
 * loop runs. The options are parsed first because the font, the splash, the translator and the
 * window's arguments come from them.
 */
#include "core/IconCacheStyle.h"
#include "core/Victoreen.h"
#include "datafiles/DataTypeTables.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/StartOptions.h"

#include <QApplication>
#include <QDate>
#include <QDebug>
#include <QDir>
#include <QFont>
#include <QSplashScreen>
#include <QTimer>
#include <QTranslator>

int main(int argc, char *argv[])
{
    // Read once, so month and day belong to the same date even around midnight.
    const QDate today = QDate::currentDate();
    GetQtVersion();

    QStringList args;
    for (int i = 0; i < argc; i++)
        args << QString::fromLocal8Bit(argv[i]);
    const StartOptions opt = StartOptions::parse(args, QDir::currentPath(), today.month(), today.day());
    DefFileName = opt.defFile;

    QApplication app(argc, argv);
    IconCacheStyle::install();
    if (opt.fontSize > 0 || !opt.fontFamily.isEmpty()) {
        QFont font = QApplication::font();
        if (opt.fontSize > 0)
            font.setPointSize(int(opt.fontSize));
        if (!opt.fontFamily.isEmpty())
            font.setFamily(opt.fontFamily);
        QApplication::setFont(font);
    }
    qDebug() << "font subst:" << QFont::substitutions();

    QSplashScreen *splash = MakeSplash(opt.month, opt.day);

    // Qt does not take ownership of an installed translator, so it lives in main() until exec()
    // returns. It is installed before the window is built, so that tr() texts made in the
    // constructor are translated.
    QTranslator translator;
    if (!opt.english()) {
        if (translator.load(":VelmarMsg_ja_JP"))
            app.installTranslator(&translator);
    }

    SetupDataTypeTables();
    LoadVictoreen();

    auto *w = new MainWindow(opt.baseName, opt.workDir, opt.debug);
    QObject::connect(w, &MainWindow::finishing, &app, &QApplication::closeAllWindows);
    w->show();
    w->FontSize = int(opt.fontSize);
    w->ShrinkToContents();
    TheMainWindow = w;
    // The splash goes on the main loop's first turn: finish() ran a loop of
    // its own until the window was exposed, holding the log-in back.
    QTimer::singleShot(0, splash, [splash] {
        splash->close();
        splash->deleteLater();
    });
    return app.exec();
}
