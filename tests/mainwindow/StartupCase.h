// The fixture of the main window's start-up tests: a settings folder of its
// own, a fresh working folder per case, a simulator a case may start.
#ifndef STARTUPCASE_H
#define STARTUPCASE_H

#include "ModalCloser.h"

#include "core/ExecLog.h"
#include "core/LazyFileDialog.h"
#include "motion/PositionRecorder.h"
#include "mainwindow/MainWindow.h"
#include "settings/Conditions.h"
#include "mainwindow/PageScroll.h"
#include "stars/Stars.h"
#include "stars/StarsSV2.h"
#include "units/Status.h"

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QProcess>
#include <QSettings>
#include "support/TextFiles.h"
#include "support/WindowWorkDir.h"

#include <QTextEdit>
#include <QScrollBar>
#include <QWheelEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include <memory>

inline QStringList fileLines(const QString &name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

// The message part of the measurement log's lines.
inline QStringList logMessages(MainWindow *mw)
{
    QStringList msgs;
    for (const QString &l : fileLines(mw->logFilePath()))
        msgs << l.section("> ", 1);
    return msgs;
}

class StartupCase : public QObject
{
protected:
    void startCases()
    {
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        config = new QTemporaryDir;
        qputenv("XDG_CONFIG_HOME", config->path().toLocal8Bit());
        QSettings("KivraSR Qorn", "Velmar").clear();
    }
    void endCases() { delete config; }

    void fresh()
    {
        // Nothing listens at the server address of the history.
        tmp = std::make_unique<WindowWorkDir>();
        QVERIFY(tmp->isValid());
    }

    void clean()
    {
        tmp.reset();
        if (sim) {
            sim->kill();
            sim->waitForFinished(5000);
            delete sim;
            sim = nullptr;
        }
    }

    std::unique_ptr<WindowWorkDir> tmp;
    QTemporaryDir *config = nullptr;
    QProcess *sim = nullptr;
    quint16 simPort = 0;
};

#endif
