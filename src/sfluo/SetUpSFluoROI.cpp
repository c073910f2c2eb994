// The detector panel's regions of interest. Each channel keeps its ROI as
// two pixel texts in the unit; anything that spans channels goes through
// keV with each channel's own calibration.
#include "sfluo/SetUpSFluo.h"

#include "core/Dialogs.h"
#include "core/SmallTextFile.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/FluoDBase.h"
#include "sfluo/KeV2Pix.h"
#include "sfluo/MCAView.h"
#include "sfluo/RoiSetup.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTextStream>
#include <QTimer>

#include <cmath>
#include <limits>

namespace {

// A pixel text as the readers take it: a number truncated toward zero,
// 0 when it is none (or out of range).
int pixOf(const QString &t)
{
    // "12.9" gives 12, "-3.7" gives -3 and "1e3" gives 1000.
    const double v = std::trunc(t.toDouble());
    if (!std::isfinite(v) || v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
        return 0;
    return int(v);
}

// Six significant digits with trailing zeros dropped: 12.345678 shows as 12.3457 and 6.4 as 6.4.
QString keVText(double keV)
{
    return QString::number(keV, 'g', 6);
}

} // namespace

// Refreshes all four fields from the unit's stored texts, so callers must store a new ROI before
// calling it. A channel without an entry shows as 0.
void SetUpSFluo::showChannelROI()
{
    const int c = MCACh->value();
    const QString start = sfluo->ROIStart.value(c, "0");
    const QString end = sfluo->ROIEnd.value(c, "0");
    ROIStartInput->setText(start);
    ROIEndInput->setText(end);
    ROIStartInKeV->setText(keVText(k2p->pix2keV(c, pixOf(start))));
    ROIEndInKeV->setText(keVText(k2p->pix2keV(c, pixOf(end))));
}

// Typing, dragging and Set All come in bursts: the fluorescence lines of
// the last run and the map are re-made once the burst pauses.
void SetUpSFluo::roiChanged()
{
    if (!roiRecalcTimer) {
        roiRecalcTimer = new QTimer(this);
        roiRecalcTimer->setSingleShot(true);
        roiRecalcTimer->setInterval(150);
        connect(roiRecalcTimer, &QTimer::timeout, this, [this] {
            emit ReCalcXAFSWithMCA();
            emit ReCalcS2DMap(this);
        });
    }
    // Starting a running timer begins its 150 ms anew: changes at 0, 100 and 200 ms lead to a
    // single recalculation at about 350 ms.
    roiRecalcTimer->start();
}

// A typed start or end, stored as typed.
void SetUpSFluo::typedROI(QStringList &texts, const QString &newv)
{
    // The argument texts is the unit's own start or end list, passed by reference, so the
    // assignment below changes the unit directly.
    const int c = MCACh->value();
    if (c >= 0 && c < texts.size())
        texts[c] = newv;
    // The keV fields show the typed ROI at once, running or not.
    ROIStartInKeV->setText(keVText(k2p->pix2keV(c, pixOf(ROIStartInput->text()))));
    ROIEndInKeV->setText(keVText(k2p->pix2keV(c, pixOf(ROIEndInput->text()))));
    emit askSetROI(ROIStartInput->text().toInt(), ROIEndInput->text().toInt());
    // Must follow the store above, because setAllROIs takes its source ROI from the unit's lists
    // and not from the input fields.
    if (AutoROIsetAll->isChecked())
        setAllROIs();
    // After setAllROIs this is a second call, which merely restarts the same timer.
    roiChanged();
}

void SetUpSFluo::newROIStart(const QString &newv)
{
    typedROI(sfluo->ROIStart, newv);
}

void SetUpSFluo::newROIEnd(const QString &newv)
{
    typedROI(sfluo->ROIEnd, newv);
}

// The view's drag, smaller pixel first; the view has the range already.
void SetUpSFluo::setNewROI(int s, int e)
{
    const int c = MCACh->value();
    if (c >= 0 && c < sfluo->ROIStart.size())
        sfluo->ROIStart[c] = QString::number(s);
    if (c >= 0 && c < sfluo->ROIEnd.size())
        sfluo->ROIEnd[c] = QString::number(e);
    // Reads the unit back into the fields, hence after both stores.
    showChannelROI();
    if (AutoROIsetAll->isChecked())
        setAllROIs();
    roiChanged();
}

void SetUpSFluo::setROIs()
{
    if (AutoROIsetAll->isChecked())
        setAllROIs();
}

// Spreads the shown channel's ROI over all channels by energy, not by pixel. If pixel 100 is 5 keV
// in the shown channel and another channel has 5 keV at pixel 104, that one gets "104".
void SetUpSFluo::setAllROIs()
{
    const int c = MCACh->value();
    // Both energies are taken before the loop, since the loop also rewrites the shown channel's
    // own entry, with the pixel that comes back from the keV value.
    const double es = k2p->pix2keV(c, pixOf(sfluo->ROIStart.value(c, "0")));
    const double ee = k2p->pix2keV(c, pixOf(sfluo->ROIEnd.value(c, "0")));
    for (int i = 0; i < sfluo->SSDChs; i++) {
        if (i < sfluo->ROIStart.size())
            sfluo->ROIStart[i] = QString::number(k2p->keV2pix(i, es));
        if (i < sfluo->ROIEnd.size())
            sfluo->ROIEnd[i] = QString::number(k2p->keV2pix(i, ee));
    }
    roiChanged();
}

// Gives every channel the whole spectrum as its first ROI. This happens once per panel: roiLenDone
// makes later calls return at once, so they do not wipe ROIs set in the meantime.
void SetUpSFluo::setROILen()
{
    if (roiLenDone)
        return;
    roiLenDone = true;
    // Pixels count from 0, so a length of 2048 gives "2047"; the result is kept from going below
    // 0.
    const QString last = QString::number(std::max<qint64>(0, sfluo->MCALength - 1));
    for (int i = 0; i < sfluo->SSDChs; i++) {
        if (i < sfluo->ROIStart.size())
            sfluo->ROIStart[i] = "0";
        if (i < sfluo->ROIEnd.size())
            sfluo->ROIEnd[i] = last;
    }
    showChannelROI();
    ReadLowerLimitSetting();
}

// Keeps the flag, the view and the button in step, so a lock should be changed through here. The
// button names what the next click does: it reads UnLock while the ROI is locked.
void SetUpSFluo::setROILock(bool f)
{
    ROILocked = f;
    if (mcaView)
        mcaView->setROILocked(f);
    LockUnlock->setText(f ? tr("UnLock") : tr("Lock"));
    LockUnlock->setStyleSheet(f ? "background-color: rgb(255, 192, 192);" : "");
}

void SetUpSFluo::changedROILock()
{
    // The user's own choice holds past the measurement's end.
    autoLocked = false;
    setROILock(!ROILocked);
}

void SetUpSFluo::setROIAutoLock(bool f)
{
    AutoLock->setChecked(f);
}

// Marks the lock as automatic only when it was open before. A lock the user has already set stays
// unmarked, and releaseAutoLock then leaves it closed.
void SetUpSFluo::setROILockedOnPolicy()
{
    if (AutoLock->isChecked() && !ROILocked) {
        setROILock(true);
        autoLocked = true;
    }
}

void SetUpSFluo::releaseAutoLock()
{
    if (autoLocked && ROILocked)
        setROILock(false);
    // Cleared even when nothing was unlocked, so an old mark cannot open a lock the user sets
    // later.
    autoLocked = false;
}

void SetUpSFluo::setMaxROIWidthKeV(double keV)
{
    maxROIWidthKeV = keV;
    MaxROIWidthKeV->setText(QString::number(keV, 'g', 6));
}

// A text that is no number becomes 0, and checkROIRange then reports each ROI whose ends differ in
// energy.
void SetUpSFluo::newMaxROIWidthKeV()
{
    maxROIWidthKeV = MaxROIWidthKeV->text().toDouble();
}

// Each channel's ROI against the widest accepted and the element's lines
// of the edge's series; findings hold the XAFS run in a non-modal box.
void SetUpSFluo::checkROIRange(int selectedAtom, int selectedEdge)
{
    QStringList tooWide, noLine;
    // Without fdBase the list stays empty, and every channel is reported as having no line. All
    // edges other than 0 pass the same value, so they are checked against the same set of lines.
    const QList<double> lines =
        fdBase ? fdBase->lineEnergiesOfAtom(selectedAtom, selectedEdge != 0) : QList<double>();
    for (int i = 0; i < sfluo->SSDChs; i++) {
        const double es = k2p->pix2keV(i, pixOf(sfluo->ROIStart.value(i, "0")));
        const double ee = k2p->pix2keV(i, pixOf(sfluo->ROIEnd.value(i, "0")));
        // The width ignores the order of the ends, while the line test below needs start <= line
        // <= end. With a limit of 0.5 keV, a ROI from 6.2 to 6.9 is too wide at 0.7 but still
        // contains a line at 6.4; with its ends swapped it would fail both tests.
        if (std::fabs(ee - es) > maxROIWidthKeV)
            tooWide << QString::number(i);
        bool inside = false;
        for (double l : lines)
            inside = inside || (es <= l && l <= ee);
        if (!inside)
            noLine << QString::number(i);
    }
    QStringList msgs;
    if (!tooWide.isEmpty())
        msgs << tr("%1 : ROI is too wide for CHs : %2").arg(sfluo->Name, tooWide.join(", "));
    if (!noLine.isEmpty())
        msgs << tr("%1 : No Fluo. lines of target element is in ROI of CHs : %2")
                    .arg(sfluo->Name, noLine.join(", "));
    // Lowered first, so that a check without findings also ends the wait left by an earlier one.
    roiCheckPending = false;
    if (msgs.isEmpty())
        return;
    // The box's show() returns at once, so this flag is what carries the open question until
    // okROIChecked lowers it.
    roiCheckPending = true;
    roiRangeBox->setText(msgs.join("\n"));
    roiRangeBox->show();
    roiRangeBox->raise();
}

void SetUpSFluo::okROIChecked()
{
    qDebug() << "ok ROI Checked";
    roiCheckPending = false;
}

// Works whether or not Auto Set All is checked: the element's range goes into the shown channel
// first, and setAllROIs then takes it from there to the others.
void SetUpSFluo::selectedNewAE(int atom, int edge)
{
    if (!ROIAutoSetOnNewAE->isChecked())
        return;
    const double es = roiSetup->roiStartKeV(atom, edge);
    const double ee = roiSetup->roiEndKeV(atom, edge);
    const int c = MCACh->value();
    if (c >= 0 && c < sfluo->ROIStart.size())
        sfluo->ROIStart[c] = QString::number(k2p->keV2pix(c, es));
    if (c >= 0 && c < sfluo->ROIEnd.size())
        sfluo->ROIEnd[c] = QString::number(k2p->keV2pix(c, ee));
    setAllROIs();
    showChannelROI();
    // Sends what the input fields hold, so showChannelROI has to run before it.
    emit askSetROI(ROIStartInput->text().toInt(), ROIEndInput->text().toInt());
}

bool SetUpSFluo::roiAutoSetOnNewAE() const
{
    return ROIAutoSetOnNewAE->isChecked();
}

void SetUpSFluo::setROIAutoSetOnNewAE(bool f)
{
    ROIAutoSetOnNewAE->setChecked(f);
}

void SetUpSFluo::sendROI()
{
    sfluo->SetROIs();
}

void SetUpSFluo::clearExROI()
{
    ExRoiSel->setValue(0);
    ExRoiSel->setMaximum(0);
    ExRoiSkeV->setEnabled(false);
    ExRoiEkeV->setEnabled(false);
}

void SetUpSFluo::saveROI(const QString &name)
{
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        qDebug().noquote() << QString("Can't open %1 to save ROI").arg(name);
        emit ShowMessage(tr("Cannot write the ROI file [%1]").arg(name), 4000);
        return;
    }
    QTextStream out(&f);
    out << QString("# File Type ID : %1").arg("# Velmar ROI Save Data") << "\n";
    sfluo->saveROI(out);
    // Both the stream and the file buffer their output, so a write error such as a full disk may
    // appear only when they are flushed. The stream goes first, as its flush is what hands the
    // text to the file.
    out.flush();
    if (out.status() != QTextStream::Ok || !f.flush()) {
        qDebug().noquote() << QString("Can't open %1 to save ROI").arg(name);
        emit ShowMessage(tr("Cannot write the ROI file [%1]").arg(name), 4000);
    }
}

// Only the section of this panel's unit is applied; rows past its
// channels are skipped, later rows win.
void SetUpSFluo::loadROI(const QString &name)
{
    qDebug() << "load roi";
    // Off during the load, so that no ROI edit can set off setAllROIs and overwrite the rows just
    // read. The user's choice is put back on both ways out.
    const bool autoAll = AutoROIsetAll->isChecked();
    AutoROIsetAll->setChecked(false);
    const int n = sfluo->SSDChs;
    QString start, startKeV, end, endKeV;
    QStringList lines;
    QString why;
    if (!SmallTextFile::read(name, lines, &why)) {
        qDebug().noquote() << QString("Can't open %1 to load ROI").arg(name);
        emit ShowMessage(tr("Cannot read the ROI file [%1]: %2").arg(name, why), 4000);
        AutoROIsetAll->setChecked(autoAll);
        return;
    }
    static const QRegularExpression blanks("\\s+");
    static const QString idHead = "# Device Id : ";
    bool mine = false;
    bool applied = false;
    for (const QString &line : std::as_const(lines)) {
        if (line.startsWith(idHead)) {
            // The first word after the head decides: "# Device Id : abc 19" opens the section of
            // the unit whose Uid is abc. Rows before any such line belong to no unit and are
            // skipped.
            mine = line.mid(idHead.size()).split(blanks).value(0) == sfluo->Uid;
            continue;
        }
        if (line.isEmpty() || line.startsWith("#") || !mine)
            continue;
        const QStringList v = line.simplified().split(' ');
        // A row needs channel, start and end: "3 120 180" gives channel 3 the ROI 120 to 180.
        // Further columns are ignored.
        if (v.size() <= 2)
            continue;
        const int k = v[0].toInt();
        if (k < 0 || k >= n)
            continue;
        if (k < sfluo->ROIStart.size())
            sfluo->ROIStart[k] = v[1];
        if (k < sfluo->ROIEnd.size())
            sfluo->ROIEnd[k] = v[2];
        applied = true;
        // Only the row of the channel on display feeds the fields. If the section has none, the
        // fields and the view stay as they are, although other channels may have changed.
        if (k == shownCh) {
            start = v[1];
            startKeV = keVText(k2p->pix2keV(k, pixOf(v[1])));
            end = v[2];
            endKeV = keVText(k2p->pix2keV(k, pixOf(v[2])));
        }
    }
    if (!start.isEmpty() && !end.isEmpty()) {
        ROIStartInput->setText(start);
        ROIStartInKeV->setText(startKeV);
        ROIEndInput->setText(end);
        ROIEndInKeV->setText(endKeV);
        emit askSetROI(ROIStartInput->text().toInt(), ROIEndInput->text().toInt());
    }
    AutoROIsetAll->setChecked(autoAll);
    // A loaded ROI re-makes the lines and the map as a typed one does.
    if (applied)
        roiChanged();
}

// The caller's member pointer is passed by reference, so the dialog is built on the first call and
// reused afterwards. Its signal is therefore connected once, and one choice of a file means one
// save or load. The starting directory is the one current at that first call.
QFileDialog *SetUpSFluo::roiDialog(QFileDialog *&d, QFileDialog::AcceptMode mode)
{
    if (!d) {
        d = new QFileDialog;
        d->setAcceptMode(mode);
        d->setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        d->setDirectory(QDir::currentPath());
        d->setNameFilters({"ROI file : (*.roi)", "Any file : (*)"});
        // A name typed without a suffix is saved as a ROI file.
        d->setDefaultSuffix("roi");
        Dialogs::global()->addDialog(d);
        if (mode == QFileDialog::AcceptSave)
            connect(d, &QFileDialog::fileSelected, this, &SetUpSFluo::saveROI);
        else
            connect(d, &QFileDialog::fileSelected, this, &SetUpSFluo::loadROI);
    }
    return d;
}

void SetUpSFluo::openROISaveDialog()
{
    roiDialog(roiSaveDialog, QFileDialog::AcceptSave)->show();
}

void SetUpSFluo::openROILoadDialog()
{
    roiDialog(roiLoadDialog, QFileDialog::AcceptOpen)->show();
}
