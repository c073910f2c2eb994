// The dead-time corrected copies of stored SSD data files: chosen by hand
// on the Read Data page, or made after a run.
#include "mainwindow/MainWindow.h"

#include "core/Dialogs.h"
#include "core/LazyFileDialog.h"
#include "core/SmallTextFile.h"
#include "datafiles/DTCopy.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/SetUpSFluo.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QTextStream>

#include <cerrno>
#include <cstring>

namespace {
QString typeDigit(const SetUpSFluo *p)
{
    if (p->CrType1->isChecked())
        return "1";
    if (p->CrType2->isChecked())
        return "2";
    if (p->CrType3->isChecked())
        return "3";
    if (p->CrType4->isChecked())
        return "4";
    return "0";
}
} // namespace

void MainWindow::setupDeadTimeCorrection()
{
    if (!DTCorrectionFileDialog)
        DTCorrectionFileDialog = new LazyFileDialog([] {
            auto *d = new QFileDialog(nullptr, "", "", "");
            d->setFileMode(QFileDialog::ExistingFiles);
            Dialogs::global()->addDialog(d);
            return d;
        });
    connect(SelectDTCorrectionFilesB, &QPushButton::clicked, DTCorrectionFileDialog,
            &LazyFileDialog::show, Qt::UniqueConnection);
    connect(DTCorrectionFileDialog, &LazyFileDialog::filesSelected, this,
            &MainWindow::DTCorrectionFilesSelected, Qt::UniqueConnection);
}

void MainWindow::DTCorrectionFilesSelected(QStringList files)
{
    DTCorrectionFiles = files;
    SelectedDTCorrectionFiles->setText(files.join(", "));
    for (const QString &f : std::as_const(files))
        DTCorrectAFile(f, true);
}

void MainWindow::ExecDTCorrection()
{
    for (const QString &f : std::as_const(DTCorrectionFiles))
        DTCorrectAFile(f, true);
}

// The panels of the present set-up correct the copy, not those the file
// was measured with: the one panel, or those selected for measurement.
void MainWindow::DTCorrectAFile(const QString &fname, bool noOverwrite)
{
    QList<SetUpSFluo *> taken;
    if (SetUpSFluos.size() == 1)
        taken << SetUpSFluos[0];
    else
        for (int i = 0; i < SetUpSFluos.size(); i++)
            if (i < SFluoUseButtons.size() && SFluoUseButtons[i]->isChecked())
                taken << SetUpSFluos[i];
    QList<int> offsets{0};
    QString digits;
    QStringList used;
    for (SetUpSFluo *p : std::as_const(taken)) {
        offsets << offsets.last() + (p->SFluo() ? int(p->SFluo()->SSDChs) : 0);
        digits += typeDigit(p);
        used << tr("%1 (type %2)").arg(p->SFluo() ? p->SFluo()->Name : QString(), typeDigit(p));
    }

    const QString outName = DTCopy::outputName(fname, digits);
    const QString inBase = QFileInfo(fname).fileName(), outBase = QFileInfo(outName).fileName();
    if (noOverwrite && QFileInfo::exists(outName)) {
        NewLogMsg(tr("The output file [%1] for dead-time-correction already exists.")
                      .arg(QFileInfo(outName).baseName()));
        return;
    }
    // A detector without its parameters would give a copy that only looks corrected.
    for (SetUpSFluo *p : std::as_const(taken))
        if (p->dtParams.isEmpty()) {
            dtRefused(tr("[%1] is not corrected for dead time: %2 has no dead-time parameters; nothing is "
                         "written.")
                          .arg(inBase, p->SFluo() ? p->SFluo()->Name : QString()));
            return;
        }
    // Only a plain file is read: a pipe or a device would never end.
    QFile in(fname);
    if (!SmallTextFile::check(fname, -1) || !in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        NewLogMsg(tr("Can't open input file [%1] for dead-time-correction.").arg(QFileInfo(fname).baseName()));
        return;
    }
    // Written aside and put in place whole: a copy that fails leaves the earlier one.
    QSaveFile out(outName);
    // Unbuffered: a failed write is told with its own reason.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Unbuffered)) {
        NewLogMsg(tr("Can't open output file [%1] for dead-time-correction.").arg(QFileInfo(outName).baseName()));
        return;
    }
    QTextStream is(&in), os(&out);
    errno = 0;
    const DTCopy::Result r = DTCopy::copy(is, os, [&](int c, double icr, double p, double t, double &q) {
        if (c >= offsets.last())
            return false;
        int k = 0;
        while (offsets[k + 1] <= c)
            k++;
        SetUpSFluo *panel = taken[k];
        if (typeDigit(panel) == "0")
            return false;
        q = panel->DTCorrect(c - offsets[k], icr, p, t);
        return true;
    });
    os.flush();
    // The stream keeps no reason of its own: the system's, of the last write.
    const int writeErrno = errno;
    if (r.icrColumns == 0) {
        out.cancelWriting();
        dtRefused(tr("[%1] has no detector columns to correct for dead time; nothing is written.").arg(inBase));
        return;
    }
    const bool readOk = in.error() == QFileDevice::NoError;
    const bool written = os.status() == QTextStream::Ok;
    if (!readOk || !written || !out.commit()) {
        const QString why = !readOk                   ? in.errorString()
            : !written && writeErrno != 0 ? QString::fromLocal8Bit(std::strerror(writeErrno))
                                          : out.errorString();
        dtRefused(tr("The dead-time corrected copy [%1] of [%2] could not be written (%3); an earlier copy is "
                     "kept as it was.")
                      .arg(outName, inBase, why));
        return;
    }
    const QString by = used.isEmpty() ? tr("no detector panel") : used.join(", ");
    if (r.uncorrected > 0)
        NewLogMsg(tr("Dead-time correction of [%1] into [%2] by %3: no correction was done for %4 of %5 "
                     "count values.")
                      .arg(inBase, outBase, by)
                      .arg(r.uncorrected)
                      .arg(r.countValues));
    else
        NewLogMsg(tr("Dead-time correction of [%1] into [%2] by %3: %4 count values corrected.")
                      .arg(inBase, outBase, by)
                      .arg(r.countValues));
}

// A copy not made: told on the status bar, which writes it to the log too.
void MainWindow::dtRefused(const QString &msg)
{
    ShowMessageOnSBar(msg);
}
