#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include "deffile/BeamlineDef.h"
#include "xafs/XafsBlockSet.h"

#include <QMainWindow>
#include <QString>

class Conditions;
class DbgOut;
class ExecLog;
class QComboBox;
class QFileDialog;
class QLineEdit;
class QRadioButton;
class QTextEdit;
class QToolButton;
class Record;
class Stars;
class Units;

// The program's one window and the owner of every other object.
class MainWindow : public QMainWindow, public BeamlineDef
{
    Q_OBJECT

public:
    MainWindow(QString baseName, QString workDir, bool debug, QWidget *parent = nullptr);
    ~MainWindow() override;

    QString logFilePath() const;
    QString DefaultLogFileName() const;
    double latticeSpacing() const;

    bool DebugMode = false;
    DbgOut *dbgOut = nullptr;
    Stars *stars = nullptr;
    Conditions *conds = nullptr;
    ExecLog *execLog = nullptr;
    Record *S2DRecord = nullptr;
    Units *units = nullptr;
    QFileDialog *logFileDialog = nullptr;

    // The run's block definition and the name of the data file being written.
    XafsBlockSet xafsBlockSet;
    QString DataFileName;

    // Widgets of the Log page and of the Measurement page that the log
    // reads, named as on the form.
    QLineEdit *LogFileName0 = nullptr;
    QToolButton *LogFileSelect = nullptr;
    QLineEdit *LogFilePath0 = nullptr;
    QTextEdit *LogMsgs = nullptr;
    QLineEdit *LogComment = nullptr;
    QRadioButton *QXafsMode = nullptr;
    QLineEdit *EditCMT = nullptr;
    QComboBox *SelBLKUnit = nullptr;

public slots:
    void NewLogMsg(QString msg);
    void setLogFilePath(QString filePath);
    void setLogPath(QString path);
    void SelLFN();
    void AddLogComment();
    void logAXafsMeasurement();

    void ShowMessageOnSBar(QString msg, int time = 0);
    void SignalToStars(QString event);
    void dbgout0(QString msg, bool withSysMark);
    void dbgout0(QString msg);

protected:
    void defLogMsg(const QString &msg) override;
    void defFatal(const QString &title, const QString &text) override;
    void defConnectDetectorPanel(SetUpSFluo *panel) override;

private:
    void setupForm();
    void setupLogArea();
    void setupExecLog();
    void startExecLog();
    double toKeV(int unit, double x) const;

    bool logFileFailed = false;
};

#endif
