/*
 * Takes a data file chosen by the user, works out its kind from the first line and loads it into a
 * view. ShowFName classifies the file and emits AskToGetNewView; GotNewView then receives the
 * view's holder, opens the file again and gives the stream to the reader for its kind. The file
 * name and kind are kept in fname and dType between these two steps. The readers also keep
 * pointers to their views, which later serve to recolour scan lines, switch MCA channels and save
 * maps.
 */
#include "datafiles/Data.h"

#include "core/Dialogs.h"
#include "core/LazyFileDialog.h"
#include "core/SmallTextFile.h"
#include "datafiles/MonInfo.h"
#include "motion/ScanInfo.h"
#include "scan2d/S2DB.h"
#include "scan2d/S2DView.h"
#include "sfluo/MCAText.h"
#include "sfluo/MCAView.h"
#include "sfluo/SetUpSFluo.h"
#include "views/CColors.h"
#include "views/LineColor.h"
#include "views/LineColors.h"
#include "views/TYView.h"
#include "views/XYView.h"

#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>

namespace {

// MCAText::isBlank takes a char, so code units from 128 up are tested by QChar instead.
bool isBlank(char16_t c)
{
    return c < 128 ? MCAText::isBlank(char(c)) : QChar::isSpace(c);
}

// The blank-separated fields of a row as numbers, each read as
// QString::toDouble reads it (0 for a field that is no number), without a
// string per field: ASCII fields by the plain parser, others by Qt.
void numbersOf(QStringView row, QVarLengthArray<double, 32> &out)
{
    out.clear();
    const char16_t *p = row.utf16(), *end = p + row.size();
    char field[48];
    while (p < end) {
        while (p < end && isBlank(*p))
            p++;
        const char16_t *start = p;
        bool ascii = true;
        while (p < end && !isBlank(*p))
            ascii = ascii && *p++ < 128;
        const qsizetype n = p - start;
        // Blanks at the end of a row lead here with nothing left; stopping avoids an extra 0 in
        // the list.
        if (n == 0)
            break;
        if (ascii && n <= qsizetype(sizeof field)) {
            for (qsizetype i = 0; i < n; i++)
                field[i] = char(start[i]);
            out.append(MCAText::toDouble(QByteArrayView(field, n)));
        } else {
            out.append(QStringView(start, n).toDouble());
        }
    }
}

} // namespace

Data::Data(QWidget *parent)
    : QFrame(parent)
{
    setupUi(this);
    DataNote->hide();
    fileDialog = new LazyFileDialog([] {
        auto *d = new QFileDialog;
        Dialogs::global()->addDialog(d);
        d->setNameFilters({"*.dat", "*.*", "*"});
        d->setAcceptMode(QFileDialog::AcceptOpen);
        d->setFileMode(QFileDialog::ExistingFile);
        return d;
    });
    fileDialog->setDirectory(QDir::currentPath());
    // The buttons are found by name, DColor01 to DColor30, so setupUi must have run before. The
    // list index is the number less one, and the other methods use it as the line's offset.
    for (int i = 1; i <= 30; i++)
        colorButtons << findChild<QPushButton *>(QString("DColor%1").arg(i, 2, 10, QChar('0')));
    const auto U = Qt::UniqueConnection;
    connect(FileSelect, &QToolButton::clicked, fileDialog, &LazyFileDialog::show, U);
    connect(fileDialog, &LazyFileDialog::fileSelected, this, &Data::ShowFName, U);
    connect(DataShow, &QPushButton::clicked, this, &Data::StartToShowData, U);
    for (QPushButton *b : std::as_const(colorButtons))
        connect(b, &QPushButton::clicked, this, &Data::callCSDialog, U);
}

// The dialog is made at the first call and then reused. It has no parent, so the destructor
// deletes it.
QColorDialog *Data::colorChooser()
{
    if (!colorDialog) {
        colorDialog = new QColorDialog;
        Dialogs::global()->addDialog(colorDialog);
        connect(colorDialog, &QColorDialog::colorSelected, this, &Data::newColorSelected,
                Qt::UniqueConnection);
    }
    return colorDialog;
}

Data::~Data()
{
    delete fileDialog;
    delete colorDialog;
}

void Data::setDataRoot(const QString &dir)
{
    fileDialog->setDirectory(dir);
}

void Data::ShowFName(QString f)
{
    fname = f;
    SelectedFile->setText(f);
    dType = CheckFileType(f);
    // The sensor ID has to be read before the signal below, which passes uid on.
    if (dType == D_MCA)
        GetSensorID(f);
    // A map that cannot be shown gets no tab.
    if (dType == D_S2D && !mapFileHasPoints(f)) {
        notAvailable(tr("The file %1 is not avaliable to show.").arg(f));
        return;
    }
    emit AskToGetNewView(dType, fileDialog->directory(), uid);
}

// Asks for another view of the file already chosen. The kind found earlier is used again, and no
// directory is passed.
void Data::StartToShowData()
{
    emit AskToGetNewView(dType, QString(), uid);
}

// Clearing dType matters beyond the message: a later press of the show button then asks with
// D_NONE and no longer with the kind of the refused file.
void Data::notAvailable(const QString &msg)
{
    dType = D_NONE;
    DataType->setText("");
    setNote(msg);
    emit showMessage(msg, 2000);
}

void Data::setNote(const QString &why)
{
    DataNote->setText(why);
    DataNote->setVisible(!why.isEmpty());
}

// Besides returning the kind, this sets the label and the note on the page; on failure
// notAvailable has already reported the reason.
D_TYPE Data::CheckFileType(const QString &f)
{
    // Only a plain file is opened: a pipe or a device would never end.
    QFile file(f);
    if (!SmallTextFile::check(f, -1) || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        notAvailable(tr("Can not open the file %1.").arg(f));
        return D_NONE;
    }
    QTextStream in(&file);
    QString line;
    if (!SmallTextFile::readLine(in, line, 1024)) {
        notAvailable(tr("The file %1 is empty.").arg(f));
        return D_NONE;
    }
    file.close();
    // Every text starts with an empty string, so a kind without a head line has to be excluded or
    // it would match any file.
    const auto is = [&line](int k) { return line.startsWith(DataFileHeads.value(k)) && !DataFileHeads.value(k).isEmpty(); };
    D_TYPE t = D_NONE;
    // The 9809 writer puts a blank before its head line.
    if (IsXafs9809Head(line) || is(D_XAFS))
        t = D_XAFS;
    else if (is(D_SCAN))
        t = D_SCAN;
    else if (is(D_MON))
        t = D_MON;
    else if (is(D_MCA)) {
        // An MCA head line of another form leaves t at D_NONE, and the file is refused below.
        if (line.startsWith("# Velmar MCA Data") || line.startsWith("# Velmar MCA Ver. 1"))
            t = D_MCA;
    } else if (is(D_S2D))
        t = D_S2D;
    if (t == D_NONE) {
        notAvailable(tr("The file %1 is not avaliable to show.").arg(f));
        return D_NONE;
    }
    DataType->setText(DataKindLabels.value(t));
    // The main window sets up no view for XAFS data.
    setNote(t == D_XAFS ? tr("%1 is an XAFS data file: this page does not draw XAFS data, only scan, "
                             "monitor, MCA and 2D-scan files. The spectrum is drawn on the graph tab "
                             "of its measurement.")
                              .arg(QFileInfo(f).fileName())
                        : QString());
    return t;
}

// Looks through the leading comment lines and stops at the first other line that is not blank.
// From "# Sensor ID : 12" it takes 12 as uid; without such a line uid keeps its value.
void Data::GetSensorID(const QString &f)
{
    QFile file(f);
    if (!SmallTextFile::check(f, -1) || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    qint64 budget = SmallTextFile::MaxBytes;
    QString raw;
    while (SmallTextFile::readLine(in, raw, SmallTextFile::MaxLine, &budget)) {
        const QString l = raw.simplified();
        if (l.isEmpty())
            continue;
        if (!l.startsWith("#"))
            return;
        if (l.startsWith("# Sensor ID")) {
            const int c = int(l.indexOf(':'));
            if (c >= 0)
                uid = l.mid(c + 1).simplified();
            return;
        }
    }
}

void Data::callCSDialog()
{
    // The button that sent the signal gives the line's offset. indexOf returns -1 for an unknown
    // sender, which becomes 0.
    selColorNo = std::max(0, int(colorButtons.indexOf(qobject_cast<QPushButton *>(sender()))));
    colorChooser()->show();
}

// The button changes colour at once; the line itself follows when GotCurrentView is called with
// the view in front.
void Data::newColorSelected(QColor c)
{
    selColor = c;
    SetColor(selColorNo, c);
    emit GiveMeCurrentView();
}

void Data::SetColor(int i, QColor c)
{
    if (i >= 0 && i < colorButtons.size())
        colorButtons[i]->setStyleSheet("background-color: " + c.name());
}

void Data::GotCurrentView(QWidget *view)
{
    // The colour is applied just when the view in front is the scan view loaded last from here.
    // recolorLines is 2 after a scan and 0 after monitor or MCA data, which turns recolouring off
    // for those.
    if (!scanView || view != scanView || selColorNo >= recolorLines || !scanView->colors)
        return;
    LineColors *lc = scanView->colors;
    const int n = int(lc->entries.size());
    if (n == 0)
        return;
    // The palette is used in a cycle: lines whose slots differ by a multiple of n share an entry
    // and change colour together.
    lc->entries[scanView->LineSlot(firstLine + selColorNo) % n]->setColor(selColor);
    scanView->update();
}

// Reads fname again from its start, with the reader chosen by dType; the view in the holder must
// be of the matching type.
void Data::GotNewView(ViewCTRL *viewC, QVector<AMotor *> motors, QVector<ASensor *> sensors)
{
    QFile file(fname);
    if (!SmallTextFile::check(fname, -1) || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        notAvailable(tr("Can not open the file %1.").arg(fname));
        return;
    }
    holder = viewC;
    // The panel of an earlier MCA view must no longer switch channels here, as mcaView and mcaSet
    // may be about to change. ReadMCAData connects the new one.
    if (linkedPanel)
        disconnect(linkedPanel, &SetUpSFluo::askSetMCACh, this, &Data::SelectedNewMCACh);
    linkedPanel = nullptr;
    QTextStream in(&file);
    bool ok = true;
    switch (dType) {
    case D_SCAN:
        ok = ReadScanData(in, motors, sensors);
        break;
    case D_MON:
        ok = ReadMonData(in, sensors);
        break;
    case D_MCA:
        ReadMCAData(in);
        if (!mcaLoaded)
            setNote(tr("The MCA data of %1 are not drawn: they cannot be read, or their spectra "
                       "are not as long as the detector's (%2 points).")
                        .arg(QFileInfo(fname).fileName())
                        .arg(mcaView ? mcaView->length : 0));
        break;
    case D_S2D: {
        const QFileInfo fi(fname);
        ok = Read2DData(in, motors, sensors, fi.baseName(), fi.absoluteFilePath());
        break;
    }
    default:
        break;
    }
    file.close();
    // A file that asks for more than a view holds is refused as a file of
    // no known kind: "Show" asks for no more views for it.
    if (!ok)
        notAvailable(tr("The file %1 is not avaliable to show.").arg(fname));
}

bool Data::ReadScanData(QTextStream &in, const QVector<AMotor *> &motors, const QVector<ASensor *> &sensors)
{
    auto *v = holder ? qobject_cast<XYView *>(holder->view) : nullptr;
    if (!v)
        return false;
    scanView = v;
    // The range starts inverted, so that the first value compared with it can replace both ends.
    v->minX = 1e300;
    v->maxX = -1e300;
    v->cc.SetDefaultRealCoord(1e300, 0, -1e300, 0);
    v->autoScale = true;
    // The new lines are numbered from the view's present maxLine, which leaves the lines already
    // in the view under their own numbers.
    const int c = v->maxLine;
    ScanInfo si = v->si;
    si.monInfo = MonInfo();
    si.load(in, motors, sensors);
    const int n = int(si.monInfo.Names.size());
    // Every value column becomes a line of the view.
    if (c + n + 2 > XYView::MaxSlots)
        return false;
    v->lineName[c] = si.sensorName;
    // The second column holds the normalising sensor only when the scan
    // was normalised; else the first additional sensor.
    v->lineName[c + 1] = si.normalize ? si.sensor0Name : si.monInfo.Names.value(0);
    // With two names in a normalised scan, lines c + 2 and c + 3 get names 0 and 1. Otherwise name
    // 0 already went to line c + 1, so c + 2 gets name 1 and c + 3 an empty name, which value()
    // returns past the end.
    for (int i = 0; i < n; i++)
        v->lineName[c + 2 + i] = si.monInfo.Names.value(i + (si.normalize ? 0 : 1));
    v->scaleSide[v->LineSlot(c)] = 1;
    v->scaleSide[v->LineSlot(c + 1)] = 0;
    v->scaleType[v->LineSlot(0)] = 0;
    v->scaleType[v->LineSlot(1)] = 0;
    v->xName = si.motorName;
    v->xUnit = si.unitName;
    v->xFactor = si.upp;
    v->relOrigin = si.origin;
    // Matches the sides set above: side 0 takes its scale from line c + 1 and side 1 from line c.
    v->scaleLine[0] = c + 1;
    v->scaleLine[1] = c;
    v->title = si.sensorName + (si.motorName.isEmpty() ? QString() : " vs " + si.motorName);

    QString raw;
    QVarLengthArray<double, 32> f;
    while (SmallTextFile::readLine(in, raw)) {
        if (raw.size() < 2 || raw.startsWith('#'))
            continue;
        numbersOf(raw, f);
        for (int i = 0; i <= n + 1 && i + 1 < f.size(); i++)
            v->NewPoint(c + i, f[0], f[i + 1]);
    }
    for (int i = 0; c + i <= v->maxLine && i < colorButtons.size(); i++)
        SetColor(i, v->lineColor(c + i));
    // GotCurrentView adds the button's offset to firstLine; the first two lines of this scan can
    // be recoloured.
    firstLine = c;
    recolorLines = 2;
    v->dataReady = true;
    v->update();
    return true;
}

bool Data::ReadMonData(QTextStream &in, const QVector<ASensor *> &sensors)
{
    auto *v = holder ? qobject_cast<TYView *>(holder->view) : nullptr;
    if (!v)
        return false;
    monView = v;
    v->SetMonScale(0);
    v->drawOn = true;
    MonInfo mi;
    mi.load(in, sensors);
    // A file may name more sensors than the view has lines; the surplus names are left out.
    const int lines = std::min(int(mi.Names.size()), int(TYView::MaxLines));
    for (int i = 0; i < lines; i++)
        v->SetLName(i, mi.Names[i]);
    v->ClearData();
    v->SetLines(lines);
    static const QRegularExpression blanks("\\s+");
    double vals[TYView::MaxLines];
    QString raw;
    while (SmallTextFile::readLine(in, raw)) {
        QStringList f = raw.simplified().split(blanks);
        // A field that begins with # starts a comment, and it is dropped with everything after it.
        for (int k = 0; k < f.size(); k++)
            if (f[k].startsWith('#')) {
                f = f.mid(0, k);
                break;
            }
        if (f.isEmpty() || f[0].isEmpty())
            continue;
        // Times are passed on as whole thousandths: 1.2345 becomes 1234.
        const double t = std::trunc(f[0].toDouble() * 1000);
        // Bounds the row by the size of vals; further columns are ignored.
        const int m = std::min(int(f.size()) - 1, int(TYView::MaxLines));
        for (int i = 0; i < m; i++)
            vals[i] = f[i + 1].toDouble();
        // Converting a double outside the range of int is undefined, hence the clamp; an infinite
        // time or a NaN becomes 0.
        v->NewPoint(std::isfinite(t) ? int(std::clamp(t, -2147483648.0, 2147483647.0)) : 0, vals, m);
    }
    for (int i = 0; i < v->nLines && i < colorButtons.size(); i++)
        SetColor(i, v->palette->colors.value(i));
    recolorLines = 0;
    v->update();
    return true;
}

void Data::ReadMCAData(QTextStream &in)
{
    auto *v = holder ? qobject_cast<MCAView *>(holder->view) : nullptr;
    if (!v)
        return;
    mcaView = v;
    recolorLines = 0;
    if (v->ssfluo) {
        linkedPanel = v->ssfluo;
        connect(linkedPanel, &SetUpSFluo::askSetMCACh, this, &Data::SelectedNewMCACh, Qt::UniqueConnection);
    }
    mcaCh = 0;
    v->valid = true;
    // Stays false on the early return below, which makes SelectedNewMCACh ignore the panel and
    // GotNewView show its note.
    mcaLoaded = false;
    mcaSet = std::make_unique<aMCASet>();
    mcaSet->read(in, QString());
    mcaBuf = v->MakeUpMCABuf(mcaSet->length);
    // The spectra are drawn through the view's own buffer, so their length has to equal the
    // view's.
    if (!mcaSet->valid || mcaSet->chs <= 0 || v->length != mcaSet->length)
        return;
    mcaSet->reCalcEnergy(v->k2p);
    mcaLoaded = true;
    showMCACh(0);
}

// Expects a loaded set and a channel from 0 to chs - 1; both callers check this first. The counts
// go into the buffer obtained from the view, and the times and input count rate come from the
// channel's head.
void Data::showMCACh(int ch)
{
    mcaCh = ch;
    mcaSet->getCounts(ch, mcaBuf);
    mcaView->setMCACh(ch);
    const MCAHead &h = mcaSet->heads.at(ch);
    mcaView->realTime = h.realTime;
    mcaView->liveTime = h.liveTime;
    mcaView->icr = h.ICR;
    mcaView->update();
}

void Data::SelectedNewMCACh(int ch)
{
    if (!mcaLoaded || !mcaView || !mcaSet)
        return;
    // The view follows the panel by itself: a channel the file does not
    // have goes back to the one shown.
    if (ch < 0 || ch >= mcaSet->chs) {
        mcaView->setMCACh(mcaCh);
        return;
    }
    showMCACh(ch);
}

bool Data::Read2DData(QTextStream &in, const QVector<AMotor *> &motors, const QVector<ASensor *> &sensors,
                      const QString &baseName, const QString &path)
{
    auto *b = holder ? qobject_cast<S2DB *>(holder->view) : nullptr;
    if (!b)
        return false;
    s2db = b;
    b->outGen.SetFileName(path);
    b->ui->LoadMCAsBFrame->show();
    S2DView *v = b->ui->S2DV;
    v->title = baseName;
    s2dView = v;
    // Each map browser stays connected after later files are loaded, so Save2DData tells them
    // apart by the sender.
    connect(b, &S2DB::Save2DData, this, &Data::Save2DData, Qt::UniqueConnection);
    v->freeAspect = 1;
    s2di = S2DInfo();
    // load reads the head from the stream and readData below carries on from where it stopped, so
    // the two cannot change places.
    s2di.load(in, motors, sensors);
    // The grid is sized by the file: a map beyond the bound is not shown.
    if (!mapShown(s2di))
        return false;
    const qint64 nx = s2di.points[0], ny = qint64(s2di.points[1]) + 1;
    // The browser gets its own copy, because s2di is overwritten when the next map is loaded.
    b->s2dInfo = s2di;
    // The grid has one row more than points[1], and its y origin lies half a step before the
    // start: start 2 with step 0.5 gives 1.75. The x origin is not shifted.
    v->setRange(s2di.start[0], s2di.start[1] - 0.5 * s2di.step[1], s2di.step[0], s2di.step[1], int(nx), int(ny));
    s2di.readData(in, v);
    v->update();
    return true;
}

bool Data::mapShown(const S2DInfo &info)
{
    const qint64 nx = info.points[0], ny = info.points[1];
    // A map with ny = 0 counts as one row. The product is formed in 64 bits, since 100000 by
    // 100000 would overflow an int.
    return nx > 0 && ny >= 0 && nx * std::max<qint64>(1, ny) <= MaxMapPoints;
}

// A trial read before a tab is asked for: it needs the head alone, so no motors or sensors are
// passed, and it stops at the first line that holds a value.
bool Data::mapFileHasPoints(const QString &f)
{
    QFile file(f);
    if (!SmallTextFile::check(f, -1) || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    S2DInfo info;
    info.load(in, {}, {});
    if (!mapShown(info))
        return false;
    // The first data line: a value after the places.
    static const QRegularExpression blanks("\\s+");
    QString raw;
    while (SmallTextFile::readLine(in, raw)) {
        const QString line = raw.simplified();
        if (!line.startsWith('#') && line.split(blanks, Qt::SkipEmptyParts).size() >= 3)
            return true;
    }
    return false;
}

// The map of the browser that asks: each map tab saves its own.
void Data::Save2DData(QString f)
{
    auto *b = qobject_cast<S2DB *>(sender());
    // Without a browser as sender, the map loaded last is saved.
    const S2DInfo &info = b ? b->s2dInfo : s2di;
    const S2DView *v = b ? b->ui->S2DV : s2dView.data();
    // QSaveFile leaves an existing file as it is until commit() succeeds, so a failed save does
    // not destroy an earlier one.
    QSaveFile file(f);
    if (file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        QTextStream out(&file);
        info.writeHead0(out, nullptr);
        info.writeHead(out);
        S2DInfo::writeFromLoadedBanner(out);
        info.writeData(out, v);
        // The stream buffers its text; without this flush the status would not cover the last part
        // and commit() would come before it was written.
        out.flush();
        if (out.status() == QTextStream::Ok && file.commit())
            return;
    }
    emit showMessage(tr("The map could not be saved to %1: %2").arg(f, file.errorString()), 4000);
}
