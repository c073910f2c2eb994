// Anchor of the start-up figures: a bare Qt window of nine tabbed pages,
// shown and left to its first event loop, then closed. Prints wall and CPU.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <ctime>

static double cpuMs()
{
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

int main(int argc, char *argv[])
{
    QElapsedTimer wall;
    wall.start();
    QApplication app(argc, argv);
    QApplication::setStyle("Fusion");
    QMainWindow w;
    auto *tabs = new QTabWidget;
    for (int i = 0; i < 9; i++) {
        auto *page = new QWidget;
        auto *lay = new QVBoxLayout(page);
        lay->addWidget(new QLabel(QString("Page %1").arg(i + 1)));
        tabs->addTab(page, QString("Tab %1").arg(i + 1));
    }
    w.setCentralWidget(tabs);
    w.resize(1000, 700);
    w.show();
    QTimer::singleShot(0, &app, &QApplication::quit);
    app.exec();
    std::printf("bare window of nine tabs: %.1f ms wall, %.1f ms CPU\n", wall.nsecsElapsed() / 1e6, cpuMs());
    return 0;
}
