// The measurement log of the main window: time-stamped lines on the Log
// page, in the day's log file and in the debug output, and the summary of
// each XAFS repetition built from the settings page's templates.
#include "mainwindow/MainWindow.h"

#include "core/DbgOut.h"
#include "core/Dialogs.h"
#include "core/LazyFileDialog.h"
#include "core/LazyTextPage.h"
#include "settings/Conditions.h"
#include "units/Units.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>

QString MainWindow::DefaultLogFileName() const
{
    return QDate::currentDate().toString("Log-yyMMdd") + ".dat";
}

void MainWindow::setupLogArea()
{
    setLogFilePath(DefaultLogFileName());
    LogMsgs->setReadOnly(true);
    // A flood of lines must not make the page, or the memory, grow without
    // end: the page keeps the last lines, put on it a few times a second.
    LogMsgs->document()->setMaximumBlockCount(LogPageLines + 1);
    if (!logPageTimer) {
        logPageTimer = new QTimer(this);
        logPageTimer->setSingleShot(true);
        logPageTimer->setInterval(100);
        connect(logPageTimer, &QTimer::timeout, this, &MainWindow::flushLogPage);
        // The file's path is made anew only when one of its fields changes.
        const auto pathChanged = [this] { logPathCache = QString(); };
        connect(LogFileName0, &QLineEdit::textChanged, this, pathChanged);
        connect(LogFilePath0, &QLineEdit::textChanged, this, pathChanged);
    }
    // Hidden, the page keeps its lines without laying them out.
    if (!logPage) {
        logPage = new LazyTextPage(LogMsgs);
        connect(logPage, &LazyTextPage::shown, this, &MainWindow::flushLogPage);
    }

    if (!logFileDialog)
        logFileDialog = new LazyFileDialog([] {
            auto *d = new QFileDialog(nullptr, "", "", "");
            d->setAcceptMode(QFileDialog::AcceptSave);
            Dialogs::global()->addDialog(d);
            return d;
        });
    logFileDialog->setDirectory(QDir::currentPath());

    connect(LogFileSelect, &QToolButton::clicked, this, &MainWindow::SelLFN, Qt::UniqueConnection);
    connect(logFileDialog, &LazyFileDialog::fileSelected, this, &MainWindow::setLogFilePath,
            Qt::UniqueConnection);
    connect(LogComment, &QLineEdit::editingFinished, this, &MainWindow::AddLogComment,
            Qt::UniqueConnection);
}

void MainWindow::setLogFilePath(QString filePath)
{
    const QFileInfo fi(filePath);
    LogFileName0->setText(fi.fileName());
    LogFilePath0->setText(fi.absolutePath());
    logPathCache = QString();
    logFileFailed = false;
}

void MainWindow::setLogPath(QString path)
{
    LogFilePath0->setText(path);
    logPathCache = QString();
    logFileFailed = false;
}

QString MainWindow::logFilePath() const
{
    if (!logPathCache.isNull())
        return logPathCache;
    const QString dir = LogFilePath0->text();
    const QString name = LogFileName0->text();
    QString path = dir.isEmpty() ? name : dir.endsWith('/') ? dir + name : dir + "/" + name;
    if (path.isNull())
        path = QLatin1String("");
    logPathCache = path;
    return path;
}

void MainWindow::SelLFN()
{
    logFileDialog->selectFile(DefaultLogFileName());
    logFileDialog->show();
}

void MainWindow::AddLogComment()
{
    NewLogMsg(LogComment->text());
    LogComment->clear();
}

void MainWindow::NewLogMsg(QString msg)
{
    // A message of blanks only is no line.
    if (std::all_of(msg.cbegin(), msg.cend(), [](QChar c) { return c.isSpace(); }))
        return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QString line;
    line.reserve(LogStampSize + msg.size() + 1);
    appendLogStamp(line, now);
    line += msg;
    if (!line.endsWith(QLatin1Char('\n')))
        line += QLatin1Char('\n');

    if (dbgOut && dbgOut->isEnabled())
        dbgOut->out0(line.simplified(), false);

    if (routineLineKeptOffPage(line, now)) {
        writeLogFile(line, now);
        return;
    }
    pendingLogLines << line;
    if (pendingLogLines.size() > LogPageLines)
        pendingLogLines.removeFirst(); // it would leave the page at once
    if (logPageTimer && !logPageTimer->isActive()) {
        // A hidden page takes its lines seldom: it is brought up to date
        // as soon as it is shown.
        logPageTimer->setInterval(logPage && logPage->resting() ? LogPageHiddenMs : LogPageShownMs);
        logPageTimer->start();
    }

    writeLogFile(line, now);
}

bool MainWindow::routineLineKeptOffPage(const QString &msg, qint64 now)
{
    // "<stamp>Receiving a message [from>to _ReportX values] from [from]"
    static const QLatin1String head("Receiving a message [");
    const qsizetype at = msg.indexOf(head);
    if (at < 0)
        return false;
    const qsizetype from = at + head.size();
    const qsizetype blank = msg.indexOf(' ', from);
    if (blank < 0 || !QStringView(msg).mid(blank + 1).startsWith(QLatin1String("_Report")))
        return false;
    const qsizetype wordEnd = msg.indexOf(' ', blank + 1);
    const QString sender = msg.mid(from, msg.indexOf('>', from) - from);
    const QString key = sender + ' ' + msg.mid(blank + 1, (wordEnd < 0 ? msg.size() : wordEnd) - blank - 1);
    const auto shown = routineLineShownAt.constFind(key);
    if (shown != routineLineShownAt.constEnd() && now - *shown < RoutineLinePageMs)
        return true;
    routineLineShownAt[key] = now;
    return false;
}

// "yy/MM/dd hh:mm:ss.zzz> " of now at the end of `to`; the local date and
// time are formatted once a second, which a flood of lines would otherwise
// pay for each.
void MainWindow::appendLogStamp(QString &to, qint64 now)
{
    const qint64 second = now / 1000;
    if (second != logStampSecond) {
        logStampSecond = second;
        logStampHead = QDateTime::fromMSecsSinceEpoch(second * 1000).toString("yy/MM/dd hh:mm:ss.");
    }
    const int ms = int(now - second * 1000);
    to += logStampHead;
    to += QChar(u'0' + ms / 100);
    to += QChar(u'0' + ms / 10 % 10);
    to += QChar(u'0' + ms % 10);
    to += QLatin1String("> ");
}

void MainWindow::flushLogPage()
{
    if (pendingLogLines.isEmpty() || !logPage)
        return;
    if (logPageTimer)
        logPageTimer->stop();
    const QString text = pendingLogLines.join(QString());
    pendingLogLines.clear();
    logPage->append(text);
}

void MainWindow::writeLogFile(const QString &line, qint64 now)
{
    const QString path = logFilePath();
    // Another path, or the file was moved away (looked for once a second):
    // open it anew.
    const qint64 second = now / 1000;
    const bool look = second != logFileCheckedSecond;
    if (logFile && (logFileOpenPath != path || (look && !QFileInfo::exists(path)))) {
        delete logFile;
        logFile = nullptr;
    }
    if (look)
        logFileCheckedSecond = second;
    if (!logFile) {
        auto *f = new QFile(path);
        // Unbuffered: each line goes to the file in one write of its own.
        if (!f->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
            delete f;
            // Shown once until the file can be written again.
            if (!logFileFailed)
                ShowMessageOnSBar(tr("Cannot open Log File [%1]\n").arg(path), 0);
            logFileFailed = true;
            return;
        }
        logFile = f;
        logFileOpenPath = path;
    }
    logFileFailed = false;
    // Every line reaches the file at once, as if it were opened for it.
    const QByteArray bytes = line.toUtf8();
    if (logFile->write(bytes) != bytes.size() || !logFile->flush()) {
        delete logFile;
        logFile = nullptr;
        if (!logFileFailed)
            ShowMessageOnSBar(tr("Cannot open Log File [%1]\n").arg(path), 0);
        logFileFailed = true;
    }
}

// A value in block unit u (0 eV, 1 keV, 2 Angstrom, 3 deg) in keV.
double MainWindow::toKeV(int unit, double x) const
{
    return units->toKeV(unit, x);
}

void MainWindow::logAXafsMeasurement()
{
    const bool quick = QXafsMode->isChecked();
    QString buf = quick ? conds->quickScanLogTemplate() : conds->stepScanLogTemplate();
    const XafsBlockSet &b = xafsBlockSet;
    const QDateTime now = QDateTime::currentDateTime();
    auto g6 = [](double v) { return QString::number(v, 'g', 6); };

    buf.replace("%DATE%", now.toString("yy/MM/dd"));
    buf.replace("%TIME%", now.toString("hh:mm:ss.zzz"));
    buf.replace("%FNAME%", DFName);
    buf.replace("%COMMENT%", EditCMT->text());
    if (quick) {
        buf.replace("%QSTART%", QString::number(toKeV(b.unit, b.start[0]), 'f', 5));
        buf.replace("%QEND%", QString::number(toKeV(b.unit, b.start[1]), 'f', 5));
        buf.replace("%QSTEP%", QString::number(toKeV(b.unit, b.step[0]), 'f', 5));
        buf.replace("%QPOINTS%", g6(b.points[0]));
        buf.replace("%QDWELL%", g6(b.dwell[0]));
    }
    buf.replace("%UNIT%", SelBLKUnit->itemText(b.unit));

    QString blocks;
    const int n = qBound(0, b.blocks, XafsBlockSet::Slots - 1);
    for (int i = 0; i < n; i++) {
        blocks += QString("  %1 - %2, %3, %4, %5\n")
                      .arg(g6(b.start[i]), g6(b.start[i + 1]), g6(b.step[i]),
                           QString::number(b.points[i]), g6(b.dwell[i]));
    }
    blocks.chop(1);
    buf.replace("%BLOCK%", blocks);
    buf.replace("%MODE%", quick ? "Quick XAFS" : "Step XAFS");

    NewLogMsg(buf);
}
