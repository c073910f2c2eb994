#ifndef CONDITIONS_H
#define CONDITIONS_H

#include <QFrame>
#include <QString>

class QLineEdit;
class QPushButton;
class QTextEdit;

// The settings page. For now it holds only the fields that the logs and
// the dialog position keeper use.
class Conditions : public QFrame
{
    Q_OBJECT

public:
    Conditions();

    QString chkFileRoot() const;
    QString stepScanLogTemplate() const;
    QString quickScanLogTemplate() const;

    static QString defaultStepScanLog();
    static QString defaultQuickScanLog();

    // Fields of the page, named as on its form.
    QLineEdit *ChkFileRoot;
    QLineEdit *DialogPosX;
    QLineEdit *DialogPosY;
    QPushButton *ShowPilotDialog;
    QLineEdit *ExecLog;
    QTextEdit *StepScanLog;
    QTextEdit *QuickScanLog;

public slots:
    void setChkFileRoot(QString dir);
    void setExecLogFile(QString fname);
    void setDialogPos(QString x, QString y);
    void setStepScanLogTemplate(QString text);
    void setQuickScanLogTemplate(QString text);
    void newDialogPos(int x, int y);
    void updatedDialogPos();

signals:
    void ExecLogChanged(QString text);
};

#endif
