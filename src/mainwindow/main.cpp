#include "stars/Stars.h"

#include <QApplication>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTime>
#include <QTranslator>

// Until the main window exists the program logs in to the message server
// as "Velmar" and shows its log.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    bool english = QCoreApplication::applicationName().contains("Velmare");
    const QStringList args = app.arguments();
    if (args.contains("-e"))
        english = true;
    if (args.contains("-j"))
        english = false;
    QTranslator translator;
    if (!english && translator.load(":/i18n/velmar_ja.qm"))
        app.installTranslator(&translator);

    QPlainTextEdit log;
    log.setReadOnly(true);
    log.setWindowTitle("Velmar");
    log.resize(800, 400);

    Stars stars;
    stars.ReadStarsKeys("", "Velmar");
    QObject::connect(&stars, &Stars::NewLogMsg, &log, [&log](QString msg) {
        log.appendPlainText(QTime::currentTime().toString("hh:mm:ss.zzz> ") + msg);
    });
    QObject::connect(&stars, &Stars::ConnectionIsReady, &stars,
                     [&stars] { stars.SendCMD("Initialize", "System", "listnodes"); });
    QObject::connect(&stars, &Stars::ReConnected, &stars, &Stars::MakeConnection);

    log.show();
    stars.AskStatus();
    stars.MakeConnection();
    return app.exec();
}
