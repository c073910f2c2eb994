/*
 * Fills a map of spectra, one set per scan point, from per-point MCA files or a single map file,
 * shows it, writes it out again and integrates it over new energy windows. Loading first asks
 * outside for a view through a signal; the matching start method then sizes the map from a header.
 * Per-point files and the rows of an integration are worked off in short slices driven by timers,
 * so the window keeps answering. These slices share mcaMap, s2dInfo and the job record, and the
 * scan's grid in s2dInfo must be set before a map is made. New integrals are collected in the job
 * and reach the view together at the end.
 */
#include "scan2d/S2DB.h"

#include "core/Dialogs.h"
#include "core/KeyLine.h"
#include "settings/CheckKeyLine.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/KeV2Pix.h"
#include "sfluo/SelectCh.h"
#include "sfluo/SetUpSFluo.h"

#include <QDateTime>
#include <QDebug>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGridLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {
// FullDump writes these strings and FullRestore recognises lines by them, so a change here,
// padding included, also changes which stored lines are matched.
const QString KeyZMax = "Max Value of 2D Scan Color Bar              : ";
const QString KeyZMin = "Min Value of 2D Scan Color Bar              : ";
const QString KeyAuto = "Select Auto Scale for 2D Scan Color Bar     : ";

// Files read or written in one tick at most for this long: many small
// files per tick, and the window still answers between ticks.
constexpr int TickBudgetMs = 20;

// A re-integrated cell that has no value any more.
constexpr double Cleared = std::numeric_limits<double>::infinity();

// The dialog gets no parent, so its owner must delete it; S2DB does that in its destructor. An
// empty dir means the working folder.
QFileDialog *makeDialog(QFileDialog::FileMode mode, QFileDialog::AcceptMode accept, const QString &filter,
                        const QString &dir)
{
    auto *d = new QFileDialog;
    d->setFileMode(mode);
    d->setAcceptMode(accept);
    d->setNameFilter(filter);
    d->setDirectory(dir.isEmpty() ? QDir::currentPath() : dir);
    Dialogs::global()->addDialog(d);
    return d;
}
} // namespace

S2DB::S2DB(QWidget *parent)
    : QFrame(parent)
    , ui(new Ui::S2DB)
{
    ui->setupUi(this);
    // Held in a QPointer, which turns null if the dialog is destroyed elsewhere; that is why its
    // later users test it first.
    popUpDialog = new QDialog;
    popUpDialog->resize(600, 400);
    // Constructing the layout with the dialog as parent installs it there; PopUp later puts this
    // frame into it.
    new QGridLayout(popUpDialog);
    loadTimer = new QTimer;
    saveTimer = new QTimer;
    // The toggled signals connected below fire only on a change, so the buttons' initial states
    // are handed to the colour bar here.
    ui->CBar->setAutoScale(ui->AutoScaleB->isChecked());
    ui->CBar->setInvertCBar(ui->InvertCBarB->isChecked());
    ui->S2DV->cbar = ui->CBar;

    // Closing the pop-up by its frame or Esc emits finished, and PopUp then docks the browser
    // again. The hide() in PopUp does not emit it, so docking by the button does not toggle twice.
    connect(popUpDialog, &QDialog::finished, this, &S2DB::PopUp);
    connect(ui->PopB, &QPushButton::clicked, this, &S2DB::PopUp);
    // The form leaves the button blank; it says what it does.
    ui->PopB->setText(tr("Pop/Doc"));
    connect(ui->FullScreen, &QPushButton::clicked, this, &S2DB::fullScreen);
    // The dialogs are made at their first opening.
    connect(ui->LoadMCAsB, &QPushButton::clicked, this, [this] {
        if (!mcaDirDialog) {
            mcaDirDialog = makeDialog(QFileDialog::Directory, QFileDialog::AcceptOpen, "*", dialogDir);
            connect(mcaDirDialog, &QFileDialog::fileSelected, this, &S2DB::LoadMCAs);
        }
        mcaDirDialog->show();
    });
    connect(ui->LoadAMapB, &QPushButton::clicked, this, [this] {
        if (!mapFileDialog) {
            mapFileDialog = makeDialog(QFileDialog::ExistingFile, QFileDialog::AcceptOpen, "*", dialogDir);
            connect(mapFileDialog, &QFileDialog::fileSelected, this, &S2DB::LoadAMap);
        }
        mapFileDialog->show();
    });
    // Save2DData is a signal of this class, so the chosen name is only passed on; nothing is
    // written here.
    connect(ui->Save2DDataB, &QPushButton::clicked, this, [this] {
        if (!saveDialog) {
            saveDialog = makeDialog(QFileDialog::AnyFile, QFileDialog::AcceptSave, "*.dat", dialogDir);
            connect(saveDialog, &QFileDialog::fileSelected, this, &S2DB::Save2DData);
        }
        saveDialog->show();
    });
    connect(ui->AutoScaleB, &QRadioButton::toggled, ui->CBar, &cBar::setAutoScale);
    connect(ui->zmax, &QLineEdit::editingFinished, this, &S2DB::newInputZmax);
    connect(ui->zmin, &QLineEdit::editingFinished, this, &S2DB::newInputZmin);
    connect(ui->S2DV, &S2DView::newAutoZmax, ui->CBar, &cBar::newAutoZmax);
    connect(ui->S2DV, &S2DView::newAutoZmin, ui->CBar, &cBar::newAutoZmin);
    connect(ui->CBar, &cBar::newZZ, this, &S2DB::newZZ);
    connect(ui->CBar, &cBar::newScale, ui->S2DV, QOverload<>::of(&QWidget::update));
    connect(loadTimer, &QTimer::timeout, this, &S2DB::loadNextMap);
    connect(saveTimer, &QTimer::timeout, this, &S2DB::saveNextMap);
    connect(ui->SelCBarType, &QSpinBox::valueChanged, this, &S2DB::newCBar);
    connect(ui->InvertCBarB, &QRadioButton::toggled, ui->CBar, &cBar::setInvertCBar);
    connect(ui->InvertCBarB, &QRadioButton::toggled, this, [this] {
        ui->CBar->update();
        ui->S2DV->update();
    });
    connect(ui->GraphFile, &QPushButton::clicked, &outGen, &QWidget::show);
    connect(&outGen, &OutGen::selectedOutput, this, &S2DB::outPut);
}

S2DB::~S2DB()
{
    // A pending reCalcRows call then returns at its first test.
    job.running = false;
    loadTimer->stop();
    saveTimer->stop();
    delete mcaDirDialog;
    delete mapFileDialog;
    delete saveDialog;
    // The load and save timers have no parent and are deleted by hand, unlike reCalcTimer, which
    // is a child of this frame.
    delete loadTimer;
    delete saveTimer;
    // While popped up, this frame is a child of the dialog. Deleting the dialog directly would
    // destroy a parent from inside its child's destructor, so it is left to the event loop.
    if (popUpDialog)
        popUpDialog->deleteLater();
    delete ui;
}

void S2DB::setMainWindow(QObject *mw)
{
    mainWindow = mw;
    if (!mw)
        return;
    // Repeating the call with the same window adds no second connection, so no slot runs twice per
    // signal. The connections made by name are checked only at run time: their signatures must
    // match those of the window exactly.
    const auto U = Qt::UniqueConnection;
    connect(ui->S2DV, SIGNAL(AskMoveToPointedPosition(int, int)), mw, SLOT(S2DMoveToPointedPosition(int, int)), U);
    connect(ui->S2DV, &S2DView::PointerMovedToNewPosition, this, &S2DB::ShowInfoAtNewPosition, U);
    connect(ui->S2DV, &S2DView::PointerMovedOnIntMCA, this, &S2DB::ShowIntMCA, U);
    connect(this, SIGNAL(ShowMCASpectrum(S2DInfo *, aMCASet *, aMCASet *)), mw,
            SLOT(ShowMCASpectrum(S2DInfo *, aMCASet *, aMCASet *)), U);
    connect(mw, SIGNAL(ReCalcS2DMap0(QList<QString> *, QList<QString> *, SelectCh *)), this,
            SLOT(ReCalcMap(QList<QString> *, QList<QString> *, SelectCh *)), U);
    connect(this, SIGNAL(ShowMessage(QString, int)), mw, SLOT(ShowMessageOnSBar(QString, int)), U);
    connect(this, SIGNAL(LogMsg(QString)), mw, SLOT(NewLogMsg(QString)), U);
}

// Dialogs that exist already are moved to the new folder; the others pick up dialogDir when they
// are first opened. An empty dir leaves open dialogs where they are and sends later ones to the
// working folder.
void S2DB::setDialogDir(const QString &dir)
{
    dialogDir = dir;
    for (QFileDialog *d : {mcaDirDialog, mapFileDialog, saveDialog})
        if (d && !dir.isEmpty())
            d->setDirectory(dir);
}

void S2DB::setSFluos(const QList<SetUpSFluo *> &panels)
{
    // The former panels are let go before the list is replaced, otherwise they would go on
    // triggering askedSetMCACh. They must still exist at this point.
    if (sfluosConnected)
        for (SetUpSFluo *p : std::as_const(sfluos))
            disconnect(p, &SetUpSFluo::askSetMCACh, this, &S2DB::askedSetMCACh);
    sfluos = panels;
    for (SetUpSFluo *p : std::as_const(sfluos))
        connect(p, &SetUpSFluo::askSetMCACh, this, &S2DB::askedSetMCACh, Qt::UniqueConnection);
    sfluosConnected = true;
}

// The match is by object identity, not by name or Uid. A null result means that loadOne keeps the
// energies read from the files and that ReCalcMap does nothing.
SetUpSFluo *S2DB::sensorPanel() const
{
    for (SetUpSFluo *p : sfluos)
        if (p && s2dInfo.sensor && p->SFluo() == static_cast<AUnit0 *>(s2dInfo.sensor))
            return p;
    return nullptr;
}

// With points[0] = 10 this gives 10 columns in mode 0 and 11 otherwise, because a continuous cell
// is the difference between two neighbouring borders and 10 cells need 11 of them.
int S2DB::mapNx() const
{
    return s2dInfo.points[0] + (s2dInfo.scanMode != 0 ? 1 : 0);
}

// Rows run from 0 to points[1] inclusive, so points[1] = 4 gives 5 rows. pointFileBases and the
// integration job count rows the same way and must stay in step.
int S2DB::mapNy() const
{
    return s2dInfo.points[1] + 1;
}

void S2DB::askedSetMCACh(int)
{
    // sender() is set only while a signal is being delivered, so a direct call of this slot has no
    // effect. Panels of other detectors are ignored; for the map's own one the view reports its
    // pointer again, which brings up the spectrum anew.
    auto *p = qobject_cast<SetUpSFluo *>(sender());
    if (p && s2dInfo.sensor && p->SFluo() == static_cast<AUnit0 *>(s2dInfo.sensor))
        ui->S2DV->reEmitPointer();
}

void S2DB::newZZ(QString max, QString min)
{
    // setText does not emit editingFinished, so values coming from the colour bar are not sent
    // back to it as user input.
    ui->zmax->setText(max);
    ui->zmin->setText(min);
}

void S2DB::newInputZmax()
{
    ui->CBar->newInputZmax(ui->zmax->text().toDouble());
}

void S2DB::newInputZmin()
{
    ui->CBar->newInputZmin(ui->zmin->text().toDouble());
}

void S2DB::newCBar(int i)
{
    ui->CBar->SetCBarType(i);
    ui->CBar->update();
    ui->S2DV->update();
}

// Only points that hold spectra are shown; in the continuous modes the
// cell's two borders, the second the first again while it has none.
void S2DB::ShowInfoAtNewPosition(int ix, int iy)
{
    if (!mcaMap.isValidPoint(ix, iy))
        return;
    aMCASet *set1 = mcaMap.aPoint(ix, iy);
    aMCASet *set2 = nullptr;
    // The last cell of a row, such as ix = 9 of 10, finds its second border in the extra column 10
    // that mapNx adds.
    if (s2dInfo.scanMode != 0)
        set2 = mcaMap.isValidPoint(ix + 1, iy) ? mcaMap.aPoint(ix + 1, iy) : set1;
    emit ShowMCASpectrum(&s2dInfo, set1, set2);
}

void S2DB::ShowIntMCA()
{
    if (aMCASet *last = mcaMap.lastValidSet())
        emit ShowMCASpectrum(&s2dInfo, last, nullptr);
}

// ---- loading ----

void S2DB::LoadMCAs(QString fname)
{
    // Stored before the signal, since a directly connected receiver may call startLoadMCAs at
    // once, and that reads mcaDir.
    mcaDir = fname;
    emit askToGetNewMCAView(this, s2dInfo.sensor);
}

void S2DB::startLoadMCAs(bool onFile, bool asMapFile, const QString &mapFile, aMCASet *header)
{
    QDir dir(mcaDir);
    mcaFiles = dir.entryInfoList(QDir::Files, QDir::Name);
    skippedFiles = 0;
    if (mcaFiles.isEmpty())
        return;
    // Declared outside the branch because head may point to it until mcaMap.New has returned.
    aMCASet first;
    aMCASet *head = header;
    if (!head) {
        // Without a header from the caller, the first file by name sets the length and channel
        // count for the whole map. It is read again later as an ordinary point.
        if (!first.load(mcaFiles.first().filePath())) {
            emit ShowMessage(first.lastError, 4000);
            emit LogMsg(first.lastError);
            // An empty list also ends an earlier load whose timer is still running, at its next
            // tick.
            mcaFiles.clear();
            return;
        }
        head = &first;
    }
    s2dInfo.mcaLength = head->length;
    s2dInfo.mcaChs = head->chs;
    // Stays false until loadOne has read a point; from then on the integration checks the energies
    // of each point.
    pointEnergies = false;
    if (!mcaMap.New(mapNx(), mapNy(), head->length, head->chs, onFile, asMapFile, mapFile, head)) {
        emit ShowMessage(mcaMap.lastError, 4000);
        emit LogMsg(mcaMap.lastError);
        mcaFiles.clear();
        return;
    }
    loadBusy = false;
    loadTimer->start(30);
}

// Takes the row from the last field but one and the column from the last: "scan-MCA-0003-0012"
// gives iy = 3 and ix = 12. Only the end counts, so dashes earlier in the name or in a folder do
// no harm, and saveOne can pass a full path.
bool S2DB::pointOfName(const QString &base, int &ix, int &iy)
{
    const QStringList parts = base.split('-');
    if (parts.size() < 2)
        return false;
    ix = parts.last().toInt();
    iy = parts.at(parts.size() - 2).toInt();
    return true;
}

bool S2DB::loadOne(const QFileInfo &f)
{
    int ix = 0, iy = 0;
    if (!pointOfName(f.completeBaseName(), ix, iy))
        return false;
    // A null set stands for a point outside the map, for example when the files come from a larger
    // scan than the present grid.
    aMCASet *set = mcaMap.aPoint(ix, iy);
    if (!set) {
        qDebug() << "null map";
        skippedFiles++;
        emit LogMsg(tr("The MCA file [%1] names no point of the %2 x %3 map: it is skipped.")
                        .arg(f.filePath())
                        .arg(mcaMap.nx)
                        .arg(mcaMap.ny));
        return false;
    }
    emit ShowMessage(tr("Reading MCA File : [%1]").arg(f.completeBaseName()), 500);
    if (!set->load(f.filePath())) {
        skippedFiles++;
        emit LogMsg(set->lastError);
        return false;
    }
    SetUpSFluo *p = sensorPanel();
    // With a matching panel, the panel's calibration replaces the energies that came with the
    // file; without one, the file's own stay in use.
    if (set->valid && p && s2dInfo.measFluo)
        set->reCalcEnergy(p->k2p);
    pointEnergies = true;
    return true;
}

void S2DB::loadNextMap()
{
    // Keeps a tick from starting inside another one, should a slot reached from loadOne's signals
    // run the event loop.
    if (loadBusy)
        return;
    // The end is noticed one tick after the last file, and the view is redrawn just once, then.
    if (mcaFiles.isEmpty()) {
        loadTimer->stop();
        ui->S2DV->update();
        return;
    }
    loadBusy = true;
    QElapsedTimer t;
    t.start();
    // The test comes after the work, so each tick takes at least one file and the load advances
    // even when a single file needs longer than the budget. A file that fails does not stop the
    // rest.
    do
        loadOne(mcaFiles.takeFirst());
    while (!mcaFiles.isEmpty() && t.elapsed() < TickBudgetMs);
    loadBusy = false;
}

void S2DB::LoadAMap(QString fname)
{
    qDebug() << "0" << QDateTime::currentDateTime().toString("yy/MM/dd hh:mm:ss");
    // Must be set before the signal, as startLoadAMap reads it and may be called from a directly
    // connected slot.
    mapFileName = fname;
    emit askToGetNewMCAView2(this, s2dInfo.sensor);
}

void S2DB::startLoadAMap()
{
    // The map file is as large as its points make it: only its header area
    // is read as text.
    aMCASet head;
    if (!head.loadMapHeader(mapFileName)) {
        emit ShowMessage(head.lastError, 4000);
        emit LogMsg(head.lastError);
        return;
    }
    s2dInfo.mcaLength = head.length;
    s2dInfo.mcaChs = head.chs;
    pointEnergies = false;
    // No timer is started: New receives the map file itself, so there is no list of point files to
    // work through.
    if (!mcaMap.New(mapNx(), mapNy(), head.length, head.chs, true, false, mapFileName, &head)) {
        emit ShowMessage(mcaMap.lastError, 4000);
        emit LogMsg(mcaMap.lastError);
    }
}

// ---- saving ----

void S2DB::startSaveMCAs(QString fname)
{
    emit ShowMessage(QString("S2Di.valid, isSFluo %1 %2").arg(s2dInfo.valid ? 1 : 0).arg(s2dInfo.measFluo ? 1 : 0),
                     1000);
    if (!s2dInfo.valid || !s2dInfo.measFluo) {
        emit ShowMessage(tr("Can not save MCA spectra for 2D scan."), 2000);
        return;
    }
    // A name made of blanks alone counts as empty too.
    if (fname.simplified().isEmpty()) {
        emit ShowMessage(tr("No file name was selected"), 2000);
        return;
    }
    const QString folder = mcaSaveFolder(fname);
    if (!QDir().mkpath(folder)) {
        emit ShowMessage(tr("Cannot make the folder [%1]").arg(folder), 4000);
        emit LogMsg(tr("Cannot make the folder [%1]").arg(folder));
        return;
    }
    // For "/d/scan.dat" the folder is "/d/scan" and the files are "/d/scan/scan-MCA-0000-0000.dat"
    // and so on.
    saveBase = folder + "/" + QFileInfo(fname).completeBaseName();
    // Names are listed for the whole grid; saveOne passes over the points that hold no spectra.
    saveNames = pointFileBases(saveBase);
    failedWrites = 0;
    saveBusy = false;
    saveTimer->start(30);
}

// Only the last suffix is dropped, so "run.1.dat" gives the folder "run.1" beside it.
QString S2DB::mcaSaveFolder(const QString &fname)
{
    const QFileInfo fi(fname);
    return fi.absoluteDir().filePath(fi.completeBaseName());
}

// The per-point names of the map, row by row, without their ".dat".
QStringList S2DB::pointFileBases(const QString &base) const
{
    QStringList names;
    // Row before column is the order pointOfName relies on to find the point again when saving and
    // loading. The zero padding also makes the files sort by row, then column, as long as the
    // numbers keep to four digits.
    for (int iy = 0; iy <= s2dInfo.points[1]; iy++)
        for (int ix = 0; ix < mapNx(); ix++)
            names << QString("%1-MCA-%2-%3")
                         .arg(base)
                         .arg(iy, 4, 10, QChar('0'))
                         .arg(ix, 4, 10, QChar('0'));
    return names;
}

// Builds the names exactly as startSaveMCAs does, so the result shows what a save to fname could
// overwrite. It may include files of points that hold no spectra now and would not be written.
QStringList S2DB::existingMCAFiles(const QString &fname) const
{
    QStringList found;
    const QString folder = mcaSaveFolder(fname);
    if (!QFileInfo(folder).isDir())
        return found;
    for (const QString &b : pointFileBases(folder + "/" + QFileInfo(fname).completeBaseName()))
        if (QFileInfo::exists(b + ".dat"))
            found << b + ".dat";
    return found;
}

void S2DB::saveOne(const QString &name)
{
    int ix = 0, iy = 0;
    if (!pointOfName(name, ix, iy) || !mcaMap.isValidPoint(ix, iy))
        return;
    aMCASet *set = mcaMap.aPoint(ix, iy);
    emit ShowMessage(tr("Wriging MCA File : [%1]").arg(name + ".dat"), 500);
    const QString id = s2dInfo.sensor ? s2dInfo.sensor->Uid : QString();
    // The place the point was counted at goes into the head's comment.
    const QPointF at = ui->S2DV->cellPlace(ix, iy);
    const QString comment = QString("measured by 2D Scan at %1 %2")
                                .arg(QString::number(at.x(), 'g', 8), QString::number(at.y(), 'g', 8));
    if (!set->save(name + ".dat", comment, id, true)) {
        // Told once per save, with the first file that failed.
        if (failedWrites++ == 0) {
            emit ShowMessage(set->lastError, 4000);
            emit LogMsg(set->lastError);
        }
    }
}

// Works like loadNextMap: one tick at a time, at least one name per tick, and the timer stops on
// the first tick that finds the list empty.
void S2DB::saveNextMap()
{
    if (saveBusy)
        return;
    if (saveNames.isEmpty()) {
        saveTimer->stop();
        return;
    }
    saveBusy = true;
    QElapsedTimer t;
    t.start();
    do
        saveOne(saveNames.takeFirst());
    while (!saveNames.isEmpty() && t.elapsed() < TickBudgetMs);
    saveBusy = false;
}

// ---- integration over new ROIs ----

// Whether the channel's stored energies at and beside the window's ends
// are those of the present calibration: 1 they are, 0 not, -1 they could
// not be read.
int S2DB::energiesMatch(aCH &ch, const Window &w)
{
    // A split or empty window, or one reaching past this channel's end, has no usable pixel run; 0
    // sends channelSum to the pixel-by-pixel comparison.
    if (!w.run || w.j1 < w.j0 || w.j1 >= ch.length)
        return 0;
    // For j0 = 100 and j1 = 150 in a channel of 2048, a is 99, both counts are 2 and span is 53,
    // so one read suffices: near[0] and near[1] are pixels 99 and 100, near[51] and near[52] are
    // 150 and 151. With j1 = 200 the span is 103 and two short reads are made instead. At either
    // end of the channel there is no neighbour and the count drops to 1.
    const int a = std::max(0, w.j0 - 1), b = w.j1;
    const int na = w.j0 > 0 ? 2 : 1, nb = w.j1 + 1 < ch.length ? 2 : 1;
    // The energies at and beside both ends: one read when they lie close.
    constexpr int Near = 64;
    double near[Near];
    double lo[2] = {0, 0}, hi[2] = {0, 0};
    const int span = b + nb - a;
    if (span <= Near) {
        if (!ch.readRange(a, span, near, nullptr))
            return -1;
        std::copy(near, near + na, lo);
        std::copy(near + (b - a), near + (b - a) + nb, hi);
    } else if (!ch.readRange(a, na, lo, nullptr) || !ch.readRange(b, nb, hi, nullptr)) {
        return -1;
    }
    // The comparison is exact on purpose of speed alone: a tiny rounding difference only leads to
    // the slower full comparison, not to a wrong sum. With j0 = 0 there is no pixel before, so
    // lo[0] is the window's own first energy.
    return (w.j0 > 0 ? lo[0] == w.before && lo[1] == w.e0 : lo[0] == w.e0) && hi[0] == w.e1
            && (nb == 1 || hi[1] == w.after)
        ? 1
        : 0;
}

// The counts of one channel inside its window. When the stored energies
// match the calibration (looked at once per map when its points share one
// scale, else for each point), only the window's counts are read, in one
// read; otherwise every pixel's energy is compared.
double S2DB::channelSum(aCH &ch, const Window &w, signed char *same)
{
    // Without a cache the energies are looked at for every point. A failed look is cached as -1,
    // the same as "not looked at yet", so the next point tries again.
    int match = same ? *same : -1;
    if (match < 0) {
        match = energiesMatch(ch, w);
        if (same)
            *same = static_cast<signed char>(match);
    }
    // The length is tested again because a cached match was found on another point's channel.
    if (match == 1 && w.j1 < ch.length) {
        const int n = w.j1 - w.j0 + 1;
        constexpr int Small = 1024;
        quint32 small[Small];
        // The heap is used only for windows of more than 1024 pixels; for the others the vector
        // stays empty and the stack buffer serves.
        std::vector<quint32> large(n > Small ? size_t(n) : 0);
        quint32 *c = n > Small ? large.data() : small;
        if (!ch.readRange(w.j0, n, nullptr, c))
            return 0;
        double sum = 0;
        for (int i = 0; i < n; i++)
            sum += c[i];
        return sum;
    }
    // The slow path needs the whole channel in memory. One kept on file is loaded here and
    // released after the sum; one already in memory is left as it is. Both window ends are
    // inclusive.
    if (ch.onFile && !ch.load())
        return 0;
    double sum = 0;
    if (ch.energy && ch.counts)
        for (int j = 0; j < ch.length; j++)
            if (w.s <= ch.energy[j] && ch.energy[j] <= w.e)
                sum += ch.counts[j];
    if (ch.onFile)
        ch.release();
    return sum;
}

// Adds up the windows of all selected channels. The result 0 also stands for a point without
// spectra, so reCalcRows tests validity itself where that difference matters.
double S2DB::integral(int ix, int iy)
{
    if (!s2dInfo.measFluo || !mcaMap.isValidPoint(ix, iy))
        return 0;
    aMCASet *set = mcaMap.aPoint(ix, iy);
    double sum = 0;
    for (int k = 0; k < job.windows.size(); k++) {
        const Window &w = job.windows.at(k);
        // Windows and sameEnergies share the index k and must have the same size. A window for a
        // channel this set does not have adds nothing.
        if (w.ch < set->chs)
            sum += channelSum(set->channel(w.ch), w, pointEnergies ? nullptr : &job.sameEnergies[k]);
    }
    set->releaseChannels();
    return sum;
}

// The windows are taken now; the map is integrated between ticks and put
// into the view at once, so it never shows old and new ROIs together. A
// new request starts again.
void S2DB::ReCalcMap(QList<QString> *RS, QList<QString> *RE, SelectCh *SelChs)
{
    SetUpSFluo *p = sensorPanel();
    if (!s2dInfo.valid || !RS || !RE || !p)
        return;
    // Drops an unfinished integration together with its row counter and cached matches. Requests
    // turned away above leave a running one untouched.
    job = ReCalcJob();
    const KeV2Pix *k2p = p->k2p;
    const int chs = p->SFluo()->SSDChs;
    const int len = int(std::max<qint64>(0, p->SFluo()->MCALength));
    for (int c = 0; c < chs; c++) {
        // A null selection means all channels.
        if (SelChs && !SelChs->isSelected(c))
            continue;
        Window w;
        w.ch = c;
        // The ROI ends arrive as pixel numbers in text: "120.7" is cut to pixel 120 and then
        // turned into keV. A missing entry reads as 0.
        w.s = k2p->pix2keV(c, int(std::trunc(RS->value(c).toDouble())));
        w.e = k2p->pix2keV(c, int(std::trunc(RE->value(c).toDouble())));
        // The window's pixels on the calibration, when they form one run.
        int first = -1, last = -1, runs = 0;
        bool in = false;
        // All pixels are tried because the calibration is not assumed to rise steadily. If pixels
        // 100 to 150 alone lie inside, runs is 1, j0 = 100 and j1 = 150. With two separate
        // stretches runs is 2, and j0 and j1 keep their empty defaults 0 and -1.
        for (int j = 0; j < len; j++) {
            const double e = k2p->pix2keV(c, j);
            const bool inside = w.s <= e && e <= w.e;
            if (inside && !in) {
                runs++;
                if (first < 0)
                    first = j;
            }
            if (inside)
                last = j;
            in = inside;
        }
        w.run = runs <= 1;
        if (runs == 1) {
            w.j0 = first;
            w.j1 = last;
            w.e0 = k2p->pix2keV(c, first);
            w.e1 = k2p->pix2keV(c, last);
            w.before = first > 0 ? k2p->pix2keV(c, first - 1) : 0;
            w.after = last + 1 < len ? k2p->pix2keV(c, last + 1) : 0;
        }
        job.windows << w;
    }
    job.sameEnergies = QVector<signed char>(job.windows.size(), -1);
    job.nx = s2dInfo.points[0];
    job.ny = s2dInfo.points[1] + 1;
    // NaN marks a cell as untouched; whatever still holds it at the end is left alone in the view.
    // The grid here is in cells, without the extra border column.
    job.values = QVector<double>(std::max(0, job.nx * job.ny), std::nan(""));
    job.running = true;
    if (!reCalcTimer) {
        reCalcTimer = new QTimer(this);
        reCalcTimer->setSingleShot(true);
        // An interval of 0 lets pending events run before the next slice.
        reCalcTimer->setInterval(0);
        connect(reCalcTimer, &QTimer::timeout, this, &S2DB::reCalcRows);
    }
    // The first slice runs within this call, so a small map may be finished, and reCalcDone
    // emitted, before ReCalcMap returns.
    reCalcRows();
}

void S2DB::reCalcRows()
{
    if (!job.running)
        return;
    S2DView *v = ui->S2DV;
    const int nx = job.nx, ny = job.ny;
    // A new grid since the start: this integration is of no use.
    if (nx != s2dInfo.points[0] || ny != s2dInfo.points[1] + 1) {
        // The job ends without touching the view and without reCalcDone.
        job.running = false;
        return;
    }
    const auto cell = [&](int ix, int iy) -> double & { return job.values[iy * nx + ix]; };
    QElapsedTimer t;
    t.start();
    // The clock is read between rows only, so a row once begun is finished, however long it takes.
    while (job.row < ny && t.elapsed() < TickBudgetMs) {
        const int iy = job.row++;
        if (s2dInfo.scanMode == 0) {
            // Every measured cell gets its new sum, 0 included; one whose
            // spectra are not in the map has no value for these ROIs.
            for (int ix = 0; ix < nx; ix++) {
                if (!v->isValid(ix, iy))
                    continue;
                cell(ix, iy) = mcaMap.isValidPoint(ix, iy) ? integral(ix, iy) : Cleared;
            }
        } else if (s2dInfo.bothDir && iy % 2 == 1) {
            // Odd rows are walked from the right border to the left, so a cell is its left border
            // minus its right one. With nx = 3 and sums 0, 5, 9, 15 at borders 3, 2, 1, 0, cells
            // 2, 1, 0 become 5, 4, 6.
            double prev = mcaMap.isValidPoint(nx, iy) ? integral(nx, iy) : 0;
            for (int ix = nx - 1; ix >= 0; ix--) {
                const double cur = mcaMap.isValidPoint(ix, iy) ? integral(ix, iy) : prev;
                if (v->isValid(ix, iy))
                    cell(ix, iy) = cur - prev;
                prev = cur;
            }
        } else {
            // A cell is its right border minus its left one. A border without spectra repeats the
            // previous sum: 2, 7, missing, 12 gives the cells 5, 0, 5, so the counts gained over
            // the gap land in the next cell.
            double prev = mcaMap.isValidPoint(0, iy) ? integral(0, iy) : 0;
            for (int ix = 0; ix < nx; ix++) {
                const double cur = mcaMap.isValidPoint(ix + 1, iy) ? integral(ix + 1, iy) : prev;
                if (v->isValid(ix, iy))
                    cell(ix, iy) = cur - prev;
                // Carried on for cells that are not measured as well, so the next difference
                // starts from the right border.
                prev = cur;
            }
        }
    }
    if (job.row < ny) {
        reCalcTimer->start();
        return;
    }
    for (int iy = 0; iy < ny; iy++)
        for (int ix = 0; ix < nx; ix++) {
            const double val = cell(ix, iy);
            // Infinity takes the old value out of the view, while NaN fails both tests and changes
            // nothing.
            if (std::isinf(val))
                v->clearData(ix, iy);
            else if (!std::isnan(val))
                v->setData(ix, iy, val);
        }
    // Cleared before the signal, so a receiver sees reCalcRunning() as false and may start a new
    // integration that is not stopped afterwards.
    job.running = false;
    v->update();
    emit reCalcDone();
}

// ---- windows and output ----

void S2DB::PopUp()
{
    if (!popUpDialog)
        return;
    if (!isPoppedUp) {
        // Without a home layout there would be no place to return to, so the frame is not moved at
        // all.
        if (!homeLayout)
            return;
        // addWidget makes the dialog the frame's new parent and so takes it out of its home; the
        // call on homeLayout below does the reverse.
        popUpDialog->layout()->addWidget(this);
        popUpDialog->show();
        isPoppedUp = true;
    } else {
        if (!homeLayout)
            return;
        homeLayout->addWidget(this);
        popUpDialog->hide();
        isPoppedUp = false;
    }
}

void S2DB::fullScreen()
{
    // Full screen applies to the pop-up only; a docked browser ignores the button.
    if (!popUpDialog || popUpDialog->isHidden())
        return;
    if (!isFullScreen) {
        isFullScreen = true;
        popUpDialog->showFullScreen();
        popUpDialog->showMaximized();
    } else {
        popUpDialog->showNormal();
        isFullScreen = false;
    }
}

void S2DB::outPut(QPaintDevice *p, QList<bool> flags, int width, int height)
{
    if (!p)
        return;
    QPainter painter(p);
    // The view gets the address of the local flags copy, which lives only until this call returns.
    ui->S2DV->Draw(&painter, &flags, width, height);
}

void S2DB::print(QPrinter *p)
{
    ui->S2DV->print(p);
}

// The index goes into each line, so that FullRestore, given the same index, picks out the lines of
// this browser.
void S2DB::FullDump(int index, QTextStream *out)
{
    WriteKeyLine(*out, KeyZMax, index, ui->zmax->text());
    WriteKeyLine(*out, KeyZMin, index, ui->zmin->text());
    WriteKeyLine(*out, KeyAuto, index, ui->AutoScaleB->isChecked() ? 1 : 0);
    ui->S2DV->FullDump(index, out);
}

void S2DB::FullRestore(int index, const QString &line)
{
    QString rest;
    QStringList v;
    if (CheckKeyLine(line, KeyZMax, rest, &v, index))
        ui->zmax->setText(v[1]);
    if (CheckKeyLine(line, KeyZMin, rest, &v, index))
        ui->zmin->setText(v[1]);
    // setChecked emits toggled when the state changes, so the colour bar follows the restored
    // setting.
    if (CheckKeyLine(line, KeyAuto, rest, &v, index))
        ui->AutoScaleB->setChecked(v[1].toInt() == 1);
    // Each line goes on to the view whether or not a key matched above, since the view wrote lines
    // of its own in FullDump.
    ui->S2DV->FullRestore(index, line);
}
