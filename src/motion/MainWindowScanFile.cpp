// The scan data file as the set-up page saves it: the choice of the view,
// the refusals, the writing and the name/data state of its field.
#include "mainwindow/MainWindow.h"

#include "core/Constants.h"
#include "core/PathNames.h"
#include "core/WidgetHelpers.h"
#include "motion/ScanDataFile.h"
#include "views/ViewCTRL.h"
#include "views/XYView.h"

#include <QDateTime>
#include <QErrorMessage>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>

// Takes a measured scan from its view to its file and shows in the name field what is still
// unsaved. saveScanData() picks the view, checks name and data in turn, and then either writes at
// once or leaves view and name with a question that OkOverwriteScanData() answers. Both ways end
// in WriteScanDataFile(), which clears the new-data and new-name flags after a successful save.
// These flags index the style and tooltip tables, data first and name second, and the monitor's
// field uses the same tables.
void MainWindow::setupFNameStatTips()
{
    FNameStatTips[0][0] = tr("Both the name and the data is old.");
    FNameStatTips[0][1] = tr("The name is new, but the data is old.");
    FNameStatTips[1][0] = tr("The data is new, but the name is old.");
    FNameStatTips[1][1] = tr("The data and the name is new, but not saved.");
}

void MainWindow::ShowScanFNameStat()
{
    // New data under an old name gives d = 1 and n = 0, hence the tip in [1][0]. Reducing the
    // flags to 0 or 1 keeps the index within the four entries filled above.
    const int d = ScanDataNew ? 1 : 0, n = ScanNameNew ? 1 : 0;
    ScanRecFileName->setStyleSheet(FNameStatStyles[d][n]);
    ScanRecFileName->setToolTip(FNameStatTips[d][n]);
}

void MainWindow::setSelectedScanFName(QString fname)
{
    ScanRecFileName->setText(AddExtIfNeeded(fname, "dat"));
    ScanNameNew = 1;
    ShowScanFNameStat();
}

void MainWindow::setSelectedMonFName(QString fname)
{
    MonRecFile->setText(AddExtIfNeeded(fname, "dat"));
    MonNameNew = 1;
    ShowMonFNameStat();
}

void MainWindow::ShowMonFNameStat()
{
    const int d = MonDataNew ? 1 : 0, n = MonNameNew ? 1 : 0;
    MonRecFile->setStyleSheet(FNameStatStyles[d][n]);
    MonRecFile->setToolTip(FNameStatTips[d][n]);
}

void MainWindow::ClearScanView(XYView *view)
{
    if (!view)
        return;
    view->Clear();
    view->dataReady = true;
}

void MainWindow::saveScanData()
{
    // 1: the current tab's measured scan, else the newest one.
    XYView *view = nullptr;
    const int tab = ViewTab->currentIndex();
    // The index is tested first because a tab widget without tabs gives -1. A measured scan whose
    // widget is not an XYView casts to null and goes on to the search below.
    if (tab >= 0 && tab < views.size() && views[tab]->dType == D_SCAN
        && views[tab]->dOrig == ORIG_MEAS)
        view = qobject_cast<XYView *>(views[tab]->view);
    if (!view)
        view = qobject_cast<XYView *>(findAView(D_SCAN, ORIG_MEAS));
    // No measured scan to save says so, as a scan that did not run does.
    if (!view) {
        ShowMessageOnSBar(tr("Scan data is not valid"), 2000);
        return;
    }
    // 2, 3, 4
    const QString fname = fieldUnderDataRoot(ScanRecFileName);
    if (fname.isEmpty()) {
        ShowMessageOnSBar(tr("Save file name is not selected"), 2000);
        return;
    }
    const QChar bad = CheckFileNameChar(fname);
    if (!bad.isNull()) {
        const QString msg = tr("Invalid character [%1] is used for the file name").arg(bad);
        ErrMsgDialog->showMessage(msg);
        ShowMessageOnSBar(msg, 2000);
        return;
    }
    if (!view->si.valid) {
        ShowMessageOnSBar(tr("Scan data is not valid"), 2000);
        return;
    }
    // An existing file is replaced only when the user agrees.
    if (QFileInfo::exists(fname)) {
        // The box is made once and kept, so its Yes button has one connection however often the
        // question is asked; text, file and view are renewed each time.
        if (!ScanOverwriteBox) {
            ScanOverwriteBox = new QMessageBox(QMessageBox::Question, tr("Warning"), QString(),
                                               QMessageBox::Yes | QMessageBox::No, this);
            ScanOverwriteBox->setDefaultButton(QMessageBox::No);
            ScanOverwriteBox->setWindowModality(Qt::NonModal);
            connect(ScanOverwriteBox->button(QMessageBox::Yes), &QPushButton::clicked, this,
                    &MainWindow::OkOverwriteScanData);
        }
        ScanOverwriteBox->setText(tr("The file [%1] exists. Overwrite it?").arg(fname));
        // The box is not modal, so the name field and the current tab can change before the
        // answer. File and view are therefore stored with the question and not read again later.
        ScanOverwriteBox->setProperty("file", fname);
        ScanOverwriteView = view;
        ShowInFront(ScanOverwriteBox);
        return;
    }
    WriteScanDataFile(fname, view);
}

// The scan asked about, into the file asked about.
void MainWindow::OkOverwriteScanData()
{
    XYView *view = ScanOverwriteView.data();
    // The view can have gone, or its scan can have become invalid, while the question stood open,
    // so both are tested again.
    if (!view || !view->si.valid) {
        ShowMessageOnSBar(tr("Scan data is not valid"), 2000);
        return;
    }
    WriteScanDataFile(ScanOverwriteBox->property("file").toString(), view);
}

void MainWindow::WriteScanDataFile(const QString &fname, XYView *view)
{
    // 5 - 8: written whole; the state changes only once it is.
    const ScanInfo si = view->si;
    QString why;
    // On failure the reason goes to the log and both flags keep their values, so the field goes on
    // showing what is unsaved.
    if (!ScanDataFile::save(fname, si, *view, QDateTime::currentDateTime(), why)) {
        const QString msg = tr("The file [%1] can not open to record the data").arg(fname);
        ShowMessageOnSBar(msg, 2000);
        NewLogMsg(msg + " (" + why + ")");
        return;
    }
    ScanDataNew = 0;
    ScanNameNew = 0;
    ShowScanFNameStat();
}
