#include "mainwindow/MainWindow.h"

#include "core/DbgOut.h"
#include "core/Dialogs.h"
#include "core/ExecLog.h"
#include "core/Record.h"
#include "settings/Conditions.h"
#include "sfluo/SetUpSFluo.h"
#include "stars/Stars.h"
#include "units/Units.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QStatusBar>
#include <QTextEdit>
#include <QTime>
#include <QToolButton>

MainWindow::MainWindow(QString baseName, QString workDir, bool debug, QWidget *parent)
    : QMainWindow(parent)
{
    setupForm();
    Dialogs::global()->newDialog0();
    DebugMode = debug;
    const QString startMsg = QTime::currentTime().toString("hh:mm:ss> ") + "Start Init";

    dbgOut = new DbgOut("VelmarDbg.dat");
    dbgOut->setEnabled(DebugMode);
    dbgOut->out0("init00");

    setupLogArea();
    setLogPath(workDir);
    NewLogMsg(startMsg);

    NodeName = KeyFileBase = WindowTitle = baseName;
    unitParent = this;
    panelParent = this;
    S2DRecord = new Record("record.dat", this);
    units = new Units(this);
    conds = new Conditions;

    setupExecLog();
    startExecLog();
}

MainWindow::~MainWindow()
{
    delete execLog;
    delete conds;
    delete logFileDialog;
    delete dbgOut;
}

// The widgets the logs use, until the form is built.
void MainWindow::setupForm()
{
    auto *page = new QWidget(this);
    auto *grid = new QGridLayout(page);
    grid->setSpacing(3);
    grid->setContentsMargins(6, 6, 6, 6);

    LogFileName0 = new QLineEdit(page);
    LogFileName0->setObjectName("LogFileName0");
    LogFileSelect = new QToolButton(page);
    LogFileSelect->setObjectName("LogFileSelect");
    LogFilePath0 = new QLineEdit(page);
    LogFilePath0->setObjectName("LogFilePath0");
    LogFilePath0->setReadOnly(true);
    LogMsgs = new QTextEdit(page);
    LogMsgs->setObjectName("LogMsgs");
    LogComment = new QLineEdit(page);
    LogComment->setObjectName("LogComment");
    QXafsMode = new QRadioButton(page);
    QXafsMode->setObjectName("QXafsMode");
    QXafsMode->setAutoExclusive(false);
    EditCMT = new QLineEdit(page);
    EditCMT->setObjectName("EditCMT");
    SelBLKUnit = new QComboBox(page);
    SelBLKUnit->setObjectName("SelBLKUnit");

    grid->addWidget(LogFileName0, 0, 0);
    grid->addWidget(LogFileSelect, 0, 1);
    grid->addWidget(LogFilePath0, 0, 2);
    grid->addWidget(LogMsgs, 1, 0, 1, 3);
    grid->addWidget(LogComment, 2, 0, 1, 3);
    grid->addWidget(QXafsMode, 3, 0);
    grid->addWidget(EditCMT, 3, 1);
    grid->addWidget(SelBLKUnit, 3, 2);
    setCentralWidget(page);
}

void MainWindow::setupExecLog()
{
    execLog = new ExecLog;
    connect(conds, &Conditions::ExecLogChanged, execLog, &ExecLog::newLogFile,
            Qt::UniqueConnection);
}

// Registers the process keys, reads how the previous run left them and
// marks them all idle; events go to the server only from then on.
void MainWindow::startExecLog()
{
    execLog->logStarting();
    const QStringList keys = {"Xafs_M.", "Monitor", "Scan_M.", "2D_SCAN"};
    for (const QString &key : keys)
        execLog->addKey(key);
    execLog->lastStat();
    for (const QString &key : keys)
        execLog->setStatus(key, 1);
    connect(execLog, &ExecLog::SignalToStars, this, &MainWindow::SignalToStars,
            Qt::UniqueConnection);
}

double MainWindow::latticeSpacing() const
{
    return units->d;
}

void MainWindow::ShowMessageOnSBar(QString msg, int time)
{
    statusBar()->showMessage(msg, time);
}

void MainWindow::SignalToStars(QString event)
{
    if (stars)
        stars->SendEvent(event);
}

void MainWindow::dbgout0(QString msg, bool withSysMark)
{
    if (dbgOut)
        dbgOut->out0(msg, withSysMark);
}

void MainWindow::dbgout0(QString msg)
{
    dbgout0(msg, true);
}

void MainWindow::defLogMsg(const QString &msg)
{
    NewLogMsg(msg);
}

// A definition file that cannot be used ends the program, with the reason
// shown and on standard error.
void MainWindow::defFatal(const QString &title, const QString &text)
{
    QMessageBox::warning(this, title, text, QMessageBox::Ok);
    BeamlineDef::defFatal(title, text);
}

void MainWindow::defConnectDetectorPanel(SetUpSFluo *panel)
{
    connect(panel, &SetUpSFluo::SignalToStars, this, &MainWindow::SignalToStars);
}
