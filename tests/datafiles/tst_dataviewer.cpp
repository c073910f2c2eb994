// The stored-data viewer on files the program's own writers make: the kind
// each file is taken for and the tab it opens, what each reader puts into
// its view, the colour strips, the MCA tab's channel, maps of the step and
// the two-way continuous scan, a map saved again from each of two tabs,
// and the files and maps that are refused.
#include "datafiles/Data.h"
#include "datafiles/DataTypeTables.h"
#include "datafiles/MonInfo.h"
#include "mainwindow/MainWindow.h"
#include "motion/MonitorDataFile.h"
#include "motion/ScanDataFile.h"
#include "motion/ScanInfo.h"
#include "scan2d/S2DB.h"
#include "scan2d/S2DInfo.h"
#include "scan2d/S2DView.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/KeV2Pix.h"
#include "sfluo/MCAView.h"
#include "sfluo/SetUpSFluo.h"
#include "sfluo/aMCASet.h"
#include "support/LiveWindow.h"
#include "support/TextFiles.h"
#include "support/WindowWorkDir.h"
#include "views/LineColor.h"
#include "views/LineColors.h"
#include "views/TYView.h"
#include "views/XYView.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

// The helpers write files with the program's own writers, show() hands one to the viewer page, and
// the tests compare the view in the resulting tab with the numbers written. Window, page and
// detector panel are shared, so a test that changes the panel or the colours puts them back.
class TestDataViewer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void kinds_data();
    void kinds();
    void scanFile_data();
    void scanFile();
    void recolour();
    void monitorRecordOfTwoRuns();
    void mcaFileFollowsChannel();
    void mcaFileShownAsStored();
    void maps_data();
    void maps();
    void mapSavedFromEachTab();
    void mapFollowsTypedROI_data();
    void mapFollowsTypedROI();
    void shots();

private:
    // The four file makers return the full path, or an empty string if the file could not be
    // written.
    QString scanFile(const QString &name, bool normalize, int monitors);
    QString monitorFile(const QString &name);
    QString mcaFile(const QString &name, int length, int chs = 3,
                    const std::function<quint32(int, int)> &count = {});
    // Without a sensor the map is one of I1; with one it is marked as a fluorescence map, which
    // ties the viewer's browser to that detector's panel.
    QString mapFile(const QString &name, int mode, int nx, int ny, double base, ASensor *sensor = nullptr);
    // Shows the file in a fresh tab; the view's tab, -1 for none.
    int show(const QString &file);
    QString tabName(int tab) const { return mw->ViewTab->tabText(tab); }

    std::unique_ptr<WindowWorkDir> tmp;
    QTemporaryDir *config = nullptr;
    std::unique_ptr<MainWindow> mw;
    // Belongs to the window and is gone with it; never deleted here.
    Data *d = nullptr;
};

void TestDataViewer::initTestCase()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    config = new QTemporaryDir;
    // Set before the window is built, so that its settings land in the temporary folder and not in
    // the user's.
    qputenv("XDG_CONFIG_HOME", config->path().toLocal8Bit());
    tmp = std::make_unique<WindowWorkDir>();
    SetupDataTypeTables();
    mw = std::make_unique<MainWindow>("Velmar", tmp->path(), false);
    mw->resize(1280, 800);
    // The window is really shown, because later tests type into its fields and look at what is
    // visible.
    mw->show();
    d = mw->Data001;
    QVERIFY(mw->I0Unit && mw->I1Unit && !mw->SetUpSFluos.isEmpty());
}

void TestDataViewer::cleanupTestCase()
{
    // The window is destroyed before the folders it works in.
    mw.reset();
    tmp.reset();
    delete config;
}

// Each file goes to an empty tab, as a new read of another kind would.
void TestDataViewer::init()
{
    // Takes the first tab without a view; if there is none, the current tab stays. Tests also call
    // it in their middle to move away from the tab just filled.
    for (int i = 0; i < mw->views.size(); i++)
        if (!mw->views[i]->view) {
            mw->ViewTab->setCurrentIndex(i);
            break;
        }
}

// Builds a finished scan in memory, without moving a motor, and saves it through ScanDataFile.
QString TestDataViewer::scanFile(const QString &name, bool normalize, int monitors)
{
    ScanInfo si;
    si.motor = mw->AMotors[0];
    si.sensor = mw->I1Unit;
    si.sensor0 = mw->I0Unit;
    si.normalize = normalize;
    si.unitName = "mm";
    si.upp = 0.001;
    si.useMonitors = monitors > 0;
    for (int i = 0; i < monitors; i++) {
        // A monitor column here needs only its name and unit, so no sensor stands behind it.
        si.monInfo.Sensors << nullptr;
        si.monInfo.Names << QString("Mon%1").arg(i + 1);
        si.monInfo.MetricUnits << "cnt";
    }
    XYView v;
    // The column count follows from the scan info: the sensor, I0 if normalised, then the
    // monitors. Normalised with one monitor gives three.
    const int columns = ScanDataFile::valueColumns(si);
    for (int p = 0; p < 5; p++)
        for (int j = 0; j < columns; j++)
            v.NewPoint(j, 100 * p, 10 * (j + 1) + p);
    // Column and point can both be told from the value: column 1 at point 4 is 24, at x = 400.
    QString why;
    const QString path = tmp->filePath(name);
    return ScanDataFile::save(path, si, v, QDateTime::currentDateTime(), why) ? path : QString();
}

// Two runs into one record file: each writes its header, then its rows.
QString TestDataViewer::monitorFile(const QString &name)
{
    const QString path = tmp->filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return QString();
    // Declared after the file, so it is destroyed first and flushes its text while the file is
    // still open. The file is complete when the caller gets the path.
    QTextStream out(&f);
    MonInfo info;
    info.Sensors = {mw->I0Unit, mw->I1Unit};
    info.Names = {mw->I0Unit->Name, mw->I1Unit->Name};
    info.MetricUnits = {"cnt", "cnt"};
    const QString ring = "301.2";
    for (int run = 0; run < 2; run++) {
        MonitorDataFile::writeHead(out, info, QDateTime::currentDateTime());
        for (int k = 0; k < 3; k++) {
            // The second run's values and times are set apart from the first's: its last row holds
            // 1102 and 5 at time 13500.
            const double vals[2] = {1000.0 + 100 * run + k, 2.5 * k};
            out << MonitorDataFile::recordRow(500 * k + 12500 * run, vals, 2, &ring, QDateTime::currentDateTime());
        }
    }
    return path;
}

// A spectrum on the live detector's calibration; counts by channel and pixel.
QString TestDataViewer::mcaFile(const QString &name, int length, int chs,
                                const std::function<quint32(int, int)> &count)
{
    // Energies come from the live panel's calibration, so the stored axis agrees with the detector
    // the viewer compares it with.
    SetUpSFluo *p = mw->SetUpSFluos[0];
    aMCASet s;
    s.setSize(length, chs);
    for (int c = 0; c < chs; c++) {
        aCH &ch = s.channel(c);
        // Called before the first write to the channel's energy and counts arrays.
        ch.ensure();
        for (int j = 0; j < length; j++) {
            ch.energy[j] = p->k2p->pix2keV(c, j);
            // Without a count function the value names its place: channel 2, pixel 10 holds 3010.
            ch.counts[j] = count ? count(c, j) : quint32(1000 * (c + 1) + j);
        }
        // The last three numbers grow with the channel, so a head read from the wrong one shows:
        // channel 2 has real time 12.5 and ICR 2002.
        s.heads.set(c, MCAHead{c, 1, length, 10.5 + c, 9.5 + c, 2000.0 + c});
        s.roiStart[c] = "100";
        s.roiEnd[c] = "200";
    }
    const QString path = tmp->filePath(name);
    return s.save(path, "measured by SSD set up", p->SFluo()->Uid, true) ? path : QString();
}

// A map as the 2D scan writes it: its header, then one line per cell,
// rows apart by a blank line; a two-way scan runs every other row back.
QString TestDataViewer::mapFile(const QString &name, int mode, int nx, int ny, double base, ASensor *sensor)
{
    S2DInfo si;
    si.scanMode = mode;
    // Of the modes used here, 0 is the step scan and 2 the two-way continuous one.
    si.bothDir = mode != 0;
    si.sensor = sensor ? sensor : mw->I1Unit;
    si.measFluo = sensor != nullptr;
    si.motors = {mw->AMotors[0], mw->AMotors[1], nullptr};
    si.axisCount = 2;
    si.used = {true, true, false};
    // The axes count differently: nx is the number of cells in a row, ny the number of steps
    // between rows. 3 and 1 give two rows and six cells; 1 and 0 give a single cell.
    si.points = {nx, ny, 0};
    si.start = {0, 0, 0};
    si.end = {double(nx), 2.0 * ny, 0};
    si.step = {1, 2, 0};
    si.dwell = 1;
    const QString path = tmp->filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return QString();
    QTextStream out(&f);
    si.writeHead0(out, nullptr);
    si.writeHead(out);
    S2DInfo::writeAfterMeasBanner(out);
    for (int iy = 0; iy <= ny; iy++) {
        // The row reaches pointLine through the info, the column as an argument.
        si.curIdx[1] = iy;
        for (int k = 0; k < nx; k++) {
            // In a two-way map of four columns, row 1 is written in the order 3, 2, 1, 0.
            const int ix = si.bothDir && iy % 2 == 1 ? nx - 1 - k : k;
            // The value belongs to the cell and not to the order of writing: column 3 of row 1 is
            // base + 13 in either direction.
            out << si.pointLine(base + 10 * iy + ix, 0, QString(), ix);
        }
        out << "\n";
    }
    return path;
}

int TestDataViewer::show(const QString &file)
{
    // Cleared first, so that a refused file gives -1 and not the tab of the file shown before.
    d->holder = nullptr;
    d->ShowFName(file);
    return d->holder ? int(mw->views.indexOf(d->holder)) : -1;
}

void TestDataViewer::kinds_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("tab");     // prefix of the new tab's name, empty: none
    QTest::addColumn<QString>("message"); // the refusal, %1 the file
    // The one kind that is recognised and labelled but gets no tab and no message; the page
    // explains it in its note instead.
    QTest::newRow("9809 of this program") << "9809" << "Measured" << "" << "";
    QTest::newRow("scan") << "scan" << "Scaned" << "D-SCAN(" << "";
    QTest::newRow("monitor") << "monitor" << "Monitored" << "D-MON.(" << "";
    QTest::newRow("MCA") << "mca" << "MCA" << "D-MCA(" << "";
    QTest::newRow("step map") << "map" << "S2D" << "D-S2D(" << "";
    QTest::newRow("missing") << "missing" << "" << "" << "Can not open the file %1.";
    QTest::newRow("empty") << "empty" << "" << "" << "The file %1 is empty.";
    QTest::newRow("unknown") << "unknown" << "" << "" << "The file %1 is not avaliable to show.";
    QTest::newRow("QXAFS base") << "qbase" << "" << "" << "The file %1 is not avaliable to show.";
    QTest::newRow("other MCA head") << "mcaother" << "" << "" << "The file %1 is not avaliable to show.";
    QTest::newRow("short scan head") << "shorthead" << "" << "" << "The file %1 is not avaliable to show.";
    QTest::newRow("map of too many points") << "bigmap" << "" << "" << "The file %1 is not avaliable to show.";
    // The bound counts the points as the 2D page does: 1000 x 1000.
    QTest::newRow("map of 10^6 points") << "map1000x1000" << "S2D" << "D-S2D(" << "";
    QTest::newRow("map of 10^6 + 1000 points") << "map1001x1000" << "" << "" << "The file %1 is not avaliable to show.";
    QTest::newRow("map of no points") << "map0x1" << "" << "" << "The file %1 is not avaliable to show.";
    QTest::newRow("map without data lines") << "maphead" << "" << "" << "The file %1 is not avaliable to show.";
    QTest::newRow("scan of too many columns") << "widescan" << "" << ""
                                              << "The file %1 is not avaliable to show.";
}

void TestDataViewer::kinds()
{
    QFETCH(QString, file);
    QFETCH(QString, label);
    QFETCH(QString, tab);
    QFETCH(QString, message);
    // Rows that make no file, such as "missing", keep this path, so it must not name a file left
    // by another row.
    QString path = tmp->filePath(file + ".dat");
    if (file == "9809") {
        // QFile::copy does not overwrite, so a copy from before has to go first.
        QFile::remove(path);
        QVERIFY(QFile::copy(QString(VELMAR_TEST_DIR) + "/expected/window-transmission.dat", path));
    } else if (file == "scan") {
        path = scanFile("scan.dat", true, 0);
    } else if (file == "monitor") {
        path = monitorFile("monitor.dat");
    } else if (file == "mca") {
        path = mcaFile("mca.dat", 512);
    } else if (file == "map") {
        path = mapFile("map.dat", 0, 3, 1, 0);
    } else if (file == "empty") {
        writeFile(path, {});
        // Cut to zero bytes, so that the file is truly empty whatever writeFile puts at the end of
        // no lines.
        QFile(path).resize(0);
    } else if (file == "unknown") {
        writeFile(path, {"some text", "1 2 3"});
    } else if (file == "qbase") {
        writeFile(path, {DataFileHeads[5], "1 2"});
    } else if (file == "mcaother") {
        writeFile(path, {"# Velmar MCA Old", "1 2"});
    } else if (file == "shorthead") {
        // Only the first 13 characters of a known head, to check that a partial match is not taken
        // for the whole.
        writeFile(path, {DataFileHeads[1].left(13)});
    } else if (file == "bigmap") {
        // One real cell is enough: the size is claimed in the header alone, so the check on too
        // many points is reached without writing millions of lines.
        path = mapFile("bigmap.dat", 0, 1, 0, 0);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QString t = QString::fromUtf8(f.readAll());
        f.close();
        // The axes ask for 2000 x 1001 cells.
        t.replace(QRegularExpression("# Axis 0    : .*"), "# Axis 0    : " + S2DInfo::w10(0.0) + S2DInfo::w10(2000.0)
                                                              + S2DInfo::w10(1.0) + S2DInfo::w10(2000) + " : x");
        t.replace(QRegularExpression("# Axis 1    : .*"), "# Axis 1    : " + S2DInfo::w10(0.0) + S2DInfo::w10(2000.0)
                                                              + S2DInfo::w10(2.0) + S2DInfo::w10(1000) + " : y");
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(t.toUtf8());
    } else if (file.startsWith("map") && file.contains('x')) {
        const QStringList n = file.mid(3).split('x');
        path = mapFile(file + ".dat", 0, 1, 0, 0);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QString t = QString::fromUtf8(f.readAll());
        f.close();
        t.replace(QRegularExpression("# Axis 0    : .*"), "# Axis 0    : " + S2DInfo::w10(0.0) + S2DInfo::w10(1000.0)
                                                              + S2DInfo::w10(1.0) + S2DInfo::w10(n[0].toInt()) + " : x");
        t.replace(QRegularExpression("# Axis 1    : .*"), "# Axis 1    : " + S2DInfo::w10(0.0) + S2DInfo::w10(2000.0)
                                                              + S2DInfo::w10(2.0) + S2DInfo::w10(n[1].toInt()) + " : y");
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(t.toUtf8());
    } else if (file == "maphead") {
        path = mapFile("maphead.dat", 0, 3, 1, 0);
        // The lines are read in full before writeFile opens the same path for writing. Only the
        // header stays; cells and blank lines are dropped.
        writeFile(path, readLines(path).filter(QRegularExpression("^#")));
    } else if (file == "widescan") {
        // With as many monitors as a view has slots, the sensor and I0 bring the columns above the
        // limit.
        path = scanFile("widescan.dat", true, XYView::MaxSlots);
    }
    QVERIFY(!path.isEmpty());
    QSignalSpy said(d, &Data::showMessage);
    // Counted before the file is shown, to tell whether a tab was added.
    const int n = int(mw->views.size());
    const int t = show(path);
    QCOMPARE(d->DataType->text(), label);
    QCOMPARE(d->SelectedFile->text(), path);
    if (tab.isEmpty() && file.contains("map")) {
        // A map that cannot be shown is refused before a tab is made.
        QCOMPARE(t, -1);
        QCOMPARE(int(mw->views.size()), n);
        QCOMPARE(d->dType, D_NONE);
    } else if (tab.isEmpty()) {
        // A file refused after its tab was made leaves the view empty.
        QWidget *v = t >= 0 ? mw->views[t]->view : nullptr;
        if (auto *x = qobject_cast<XYView *>(v))
            QCOMPARE(x->GetPoints(0), 0);
        if (auto *b = qobject_cast<S2DB *>(v))
            QVERIFY(!b->s2dInfo.valid);
        // The only row with a label but neither a tab nor "map" in its name is the 9809 file, so a
        // label here means D_XAFS.
        QCOMPARE(d->dType, label.isEmpty() ? D_NONE : D_XAFS);
    } else {
        QVERIFY(t >= 0);
        QVERIFY2(tabName(t).startsWith(tab), qPrintable(tabName(t)));
        // Filling the last tab adds a new empty one: with 8 tabs, using tab 7 makes 9, while using
        // tab 3 leaves 8.
        QCOMPARE(int(mw->views.size()), n + (n == t + 1 ? 1 : 0));
    }
    if (message.isEmpty())
        QCOMPARE(said.count(), 0);
    else {
        QVERIFY(said.count() >= 1);
        QCOMPARE(said.last().at(0).toString(), message.arg(path));
    }
    // The page says under the file's row why a file is not drawn.
    const QString note = !message.isEmpty() ? message.arg(path)
        : label == "Measured"
        ? QString("%1 is an XAFS data file: this page does not draw XAFS data, only scan, monitor, MCA and "
                  "2D-scan files. The spectrum is drawn on the graph tab of its measurement.")
              .arg(QFileInfo(path).fileName())
        : QString();
    QCOMPARE(d->DataNote->text(), note);
    // isHidden() asks for the label's own state, so it holds even while the viewer's page is not
    // the one on screen.
    QCOMPARE(d->DataNote->isHidden(), note.isEmpty());
}

void TestDataViewer::scanFile_data()
{
    QTest::addColumn<bool>("normalize");
    QTest::addColumn<int>("monitors");
    QTest::addColumn<QStringList>("names");
    // Both rows come to three columns, by I0 and one monitor or by two monitors, so the test can
    // loop over three.
    QTest::newRow("normalised") << true << 1 << QStringList{"I1", "I0", "Mon1"};
    QTest::newRow("not normalised") << false << 2 << QStringList{"I1", "Mon1", "Mon2"};
}

void TestDataViewer::scanFile()
{
    QFETCH(bool, normalize);
    QFETCH(int, monitors);
    QFETCH(QStringList, names);
    const QString path = scanFile("scan-names.dat", normalize, monitors);
    const int t = show(path);
    QVERIFY(t >= 0);
    auto *v = qobject_cast<XYView *>(mw->views[t]->view);
    QVERIFY(v && v == d->scanView);
    // The names in the table only hold the places of the two units; the real ones come from the
    // window's sensors.
    names[0] = mw->I1Unit->Name;
    if (normalize)
        names[1] = mw->I0Unit->Name;
    for (int j = 0; j < 3; j++) {
        QCOMPARE(v->lineName[j], names[j]);
        QCOMPARE(v->GetPoints(j), 5);
        // The fifth point of the three curves: 14, 24 and 34.
        QCOMPARE(v->GetY(j, 4), 10.0 * (j + 1) + 4);
    }
    QCOMPARE(v->GetX(0, 2), 200.0);
    QCOMPARE(v->xName, mw->AMotors[0]->Name);
    QCOMPARE(v->xUnit, QString("mm"));
    // Only the first two strips recolour curves, though the file has three; recolour() below
    // relies on this.
    QCOMPARE(d->recolorLines, 2);
    // Strips show the curves' colours.
    for (int j = 0; j < 3; j++)
        QVERIFY(d->colorButtons[j]->styleSheet().contains(v->lineColor(j).name()));
}

// Strips 0 and 1 recolour the scan's two curves while its tab is current;
// strip 2 only colours itself.
void TestDataViewer::recolour()
{
    const int t = show(scanFile("scan-colour.dat", true, 1));
    QVERIFY(t >= 0 && mw->ViewTab->currentIndex() == t);
    auto *v = qobject_cast<XYView *>(mw->views[t]->view);
    LineColors *lc = v->colors;
    // The original colours, put back at the end so that later views do not start with those of
    // this test.
    QList<QColor> kept;
    for (LineColor *c : lc->entries)
        kept << c->color;
    const QColor c2 = v->lineColor(2);
    const QColor blue("#1020f0"), green("#10f020"), red("#f01010");
    // Sets the strip and reports the colour as the colour dialog would, without opening one.
    d->selColorNo = 0;
    d->newColorSelected(blue);
    d->selColorNo = 1;
    d->newColorSelected(green);
    d->selColorNo = 2;
    d->newColorSelected(red);
    QCOMPARE(v->lineColor(0), blue);
    QCOMPARE(v->lineColor(1), green);
    QCOMPARE(v->lineColor(2), c2);
    QVERIFY(d->colorButtons[2]->styleSheet().contains(red.name()));
    // Another tab current: the scan keeps its colours.
    init();
    d->selColorNo = 0;
    d->newColorSelected(red);
    QCOMPARE(v->lineColor(0), blue);
    for (int i = 0; i < kept.size(); i++)
        lc->entries[i]->color = kept[i];
}

// Every run's samples, nothing for the header lines between the runs.
void TestDataViewer::monitorRecordOfTwoRuns()
{
    const int t = show(monitorFile("monitor-two.dat"));
    QVERIFY(t >= 0);
    auto *v = qobject_cast<TYView *>(mw->views[t]->view);
    QVERIFY(v && v == d->monView);
    QCOMPARE(v->nLines, 2);
    // Two runs of three rows. A header line taken for a sample would raise the count.
    QCOMPARE(v->sampleCount, 6);
    QCOMPARE(v->lineName.value(0), mw->I0Unit->Name);
    // The newest sample: the second run's last row.
    const int last = v->writeIndex - 1;
    QCOMPARE(v->times[size_t(last)], 12500 + 1000);
    QCOMPARE(v->value(0, last), 1102.0);
    QCOMPARE(v->value(1, last), 5.0);
    QVERIFY(d->colorButtons[1]->styleSheet().contains(v->palette->colors.value(1).name()));
}

void TestDataViewer::mcaFileFollowsChannel()
{
    SetUpSFluo *p = mw->SetUpSFluos[0];
    const int length = 512;
    // The file must be shorter than the detector's spectrum; otherwise the length check below
    // could not tell which of the two the view took.
    QVERIFY(length < p->SFluo()->MCALength);
    const int t = show(mcaFile("spectra.dat", length));
    QVERIFY(t >= 0);
    // A QPointer turns null when the view is deleted, which is checked below.
    QPointer<MCAView> v = qobject_cast<MCAView *>(mw->views[t]->view);
    QVERIFY(v && v == d->mcaView && d->mcaLoaded);
    QCOMPARE(v->length, length);
    QCOMPARE(v->counts[10], quint32(1010));
    // The viewer listens to the detector panel's signal, so choosing a channel there changes the
    // spectrum here.
    emit p->askSetMCACh(2);
    QCOMPARE(v->mcaCh, 2);
    QCOMPARE(v->counts[10], quint32(3010));
    QCOMPARE(v->realTime, 12.5);
    QCOMPARE(v->icr, 2002.0);
    // A channel the file does not have changes nothing.
    emit p->askSetMCACh(5);
    QCOMPARE(v->mcaCh, 2);
    // Nor does a choice after the tab is gone.
    mw->views[t]->deleteView();
    QVERIFY(!v && !d->mcaView);
    emit p->askSetMCACh(1);
    QCOMPARE(d->mcaCh, 2);
}

// A spectrum of the live detector's length and calibration, with peaks
// of many counts: the tab shows every count of every channel as stored.
void TestDataViewer::mcaFileShownAsStored()
{
    SetUpSFluo *p = mw->SetUpSFluos[0];
    const int length = int(p->SFluo()->MCALength), chs = int(p->SFluo()->SSDChs);
    QVERIFY(length >= 1024 && chs >= 2);
    const QString path = mcaFile("stored.dat", length, chs, [](int c, int j) {
        // The first peak moves by 13 pixels per channel, to 426 for channel 2, so the spectrum of
        // another channel cannot pass for the right one.
        const double peak = 250000.0 * std::exp(-std::pow((j - 400 - 13 * c) / 9.0, 2))
            + 90000.0 * std::exp(-std::pow((j - 1500) / 20.0, 2));
        // A repeatable ripple from 0 to 96 on top of the peaks: channel 0 has 0 at pixel 0 and 62
        // at pixel 1. Smoothed, shifted or rounded counts would no longer match.
        return quint32(peak) + quint32((j * 7919 + c * 104729) % 97);
    });
    QVERIFY(!path.isEmpty());
    aMCASet file;
    // Loaded a second time apart from the viewer, as the reference for the comparison.
    QVERIFY(file.load(path));
    const int t = show(path);
    QVERIFY(t >= 0);
    QPointer<MCAView> v = qobject_cast<MCAView *>(mw->views[t]->view);
    QVERIFY(v && d->mcaLoaded);
    QCOMPARE(v->length, length);
    int differ = 0;
    QVector<quint32> stored(length);
    for (int c = 0; c < chs; c++) {
        emit p->askSetMCACh(c);
        QCOMPARE(v->mcaCh, c);
        file.getCounts(c, stored.data());
        for (int j = 0; j < length; j++)
            differ += v->counts[j] != stored[j] ? 1 : 0;
    }
    QCOMPARE(differ, 0);
    mw->views[t]->deleteView();
}

void TestDataViewer::maps_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("step") << 0;
    QTest::newRow("two-way continuous") << 2;
}

// Each value at the cell its place names; the two-way scan's rows run
// back without being mirrored.
void TestDataViewer::maps()
{
    QFETCH(int, mode);
    const int t = show(mapFile(QString("map-%1.dat").arg(mode), mode, 4, 2, 0));
    QVERIFY(t >= 0);
    auto *b = qobject_cast<S2DB *>(mw->views[t]->view);
    QVERIFY(b && b == d->s2db);
    QVERIFY(b->ui->LoadMCAsBFrame->isVisibleTo(b));
    QCOMPARE(b->s2dInfo.scanMode, mode);
    // The title is the file's name without folder and extension.
    QCOMPARE(d->s2dView->title, QString("map-%1").arg(mode));
    // Two steps along the second axis make three rows, hence the <=.
    for (int iy = 0; iy <= 2; iy++)
        for (int ix = 0; ix < 4; ix++)
            QCOMPARE(d->s2dView->getData(ix, iy), 10.0 * iy + ix);
}

// Each tab's browser saves its own map; a save that fails says so.
void TestDataViewer::mapSavedFromEachTab()
{
    // The maps differ by 500 in every cell, so saving the most recent map from both tabs would
    // show in the first file.
    const int t1 = show(mapFile("first.dat", 0, 3, 1, 0));
    QVERIFY(t1 >= 0);
    auto *b1 = qobject_cast<S2DB *>(mw->views[t1]->view);
    init();
    const int t2 = show(mapFile("second.dat", 0, 3, 1, 500));
    QVERIFY(t2 >= 0 && t2 != t1);
    auto *b2 = qobject_cast<S2DB *>(mw->views[t2]->view);
    emit b1->Save2DData(tmp->filePath("first-again.dat"));
    emit b2->Save2DData(tmp->filePath("second-again.dat"));
    for (const auto &[name, base] : {std::pair<QString, double>{"first-again.dat", 0}, {"second-again.dat", 500}}) {
        QFile f(tmp->filePath(name));
        QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
        QTextStream in(&f);
        const QString head = in.readLine();
        QCOMPARE(head, DataFileHeads[D_S2D]);
        const QString all = in.readAll();
        QVERIFY(!all.contains("Ring Cur."));
        QVERIFY(all.contains("generated from loaded data"));
        // readAll() has used up the stream, and the info is loaded from the first line on.
        in.seek(0);
        S2DInfo si;
        si.load(in, mw->AMotors, mw->ASensors);
        S2DView v;
        // The rows start half a step lower, so that each measured place is the middle of its cell:
        // start 0 and step 2 give a lower edge of -1. One row is added because the info counts
        // steps, not rows.
        v.setRange(si.start[0], si.start[1] - 0.5 * si.step[1], si.step[0], si.step[1], si.points[0], si.points[1] + 1);
        QCOMPARE(si.readData(in, &v), 6);
        // Column 2 of row 1, which gives 12 and 512.
        QCOMPARE(v.getData(2, 1), base + 12);
    }
    // Created after the two good saves, so it counts only the message of the failed one.
    QSignalSpy said(d, &Data::showMessage);
    emit b1->Save2DData(tmp->filePath("no/such/dir/map.dat"));
    QCOMPARE(said.count(), 1);
    QVERIFY(said.last().at(0).toString().startsWith("The map could not be saved to "));
}

void TestDataViewer::mapFollowsTypedROI_data()
{
    QTest::addColumn<bool>("onTime");
    QTest::newRow("ReCalc On Time") << true;
    QTest::newRow("not on time") << false;
}

// A viewer map with spectra loaded is integrated again over a typed ROI
// when the panel's "ReCalc On Time" is on, and only then.
void TestDataViewer::mapFollowsTypedROI()
{
    QFETCH(bool, onTime);
    SetUpSFluo *p = mw->SetUpSFluos[0];
    AUnitSFluo *u = p->SFluo();
    // Two cells in one row, with the values 0 and 1. The detector as sensor is what makes the
    // browser find the panel.
    const int t = show(mapFile(QString("fluo-%1.dat").arg(onTime), 0, 2, 0, 0, u));
    QVERIFY(t >= 0);
    auto *b = qobject_cast<S2DB *>(mw->views[t]->view);
    QVERIFY(b && b->sensorPanel() == p);
    const int len = int(u->MCALength);
    // The spectra are put into memory directly, in place of loading them from files.
    QVERIFY(b->mcaMap.New(2, 1, len, u->SSDChs));
    for (int ix = 0; ix < 2; ix++) {
        aMCASet *set = b->mcaMap.aPoint(ix, 0);
        for (int c = 0; c < u->SSDChs; c++) {
            aCH &ch = set->channel(c);
            ch.ensure();
            for (int j = 0; j < len; j++) {
                ch.energy[j] = p->k2p->pix2keV(c, j);
                // Cell 1 has exactly twice the counts of cell 0 at every pixel: pixel 104 holds 6
                // and 12. Whatever the ROI, its sums keep that ratio, so the check needs no
                // absolute number.
                ch.counts[j] = quint32((ix + 1) * (j % 7));
            }
        }
        // Set once all channels are filled, marking the spectra as ready to be used.
        set->valid = set->filled = true;
    }
    // Still the value from the file: loading spectra alone does not integrate the map again.
    QCOMPARE(b->ui->S2DV->getData(1, 0), 1.0);
    showPageOf(p);
    p->ReCalcOnTimeB->setChecked(onTime);
    p->AutoROIsetAll->setChecked(true);
    p->MCAChSelected(3);
    p->ROIStartInput->setFocus();
    p->ROIStartInput->selectAll();
    // Typed key by key, because setText() would not send the signal a line edit gives for the
    // user's own input. The old text is selected first, so the keys replace it.
    QTest::keyClicks(p->ROIStartInput, "100");
    p->ROIEndInput->selectAll();
    QTest::keyClicks(p->ROIEndInput, "106");
    if (onTime) {
        QTRY_VERIFY_WITH_TIMEOUT(b->ui->S2DV->getData(1, 0) > 1, 5000);
        // The first wait sees cell 1 change; this one waits for the pass to end, so that both
        // cells compared below come from finished work.
        QTRY_VERIFY_WITH_TIMEOUT(!b->reCalcRunning(), 5000);
        QCOMPARE(b->ui->S2DV->getData(1, 0), 2 * b->ui->S2DV->getData(0, 0));
    } else {
        // Gives an unwanted recalculation time to happen before the map is found unchanged.
        QTest::qWait(600);
        QCOMPARE(b->ui->S2DV->getData(1, 0), 1.0);
    }
    // The panel is shared with the other tests, so the option is switched off again.
    p->ReCalcOnTimeB->setChecked(false);
}

// To look at the views as the user finds them:
//   VELMAR_FORM_SHOTS=/tmp/shots QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" \
//     ./tests/datafiles/datafiles_tst_dataviewer shots
void TestDataViewer::shots()
{
    // Without the variable nothing is drawn and the test counts as skipped, so normal runs do not
    // write pictures.
    const QString dir = qEnvironmentVariable("VELMAR_FORM_SHOTS");
    if (dir.isEmpty() || !mw->screen())
        QSKIP("no shots asked for");
    QDir().mkpath(dir);
    const QList<QPair<QString, QString>> files = {{"scan", scanFile("shot-scan.dat", true, 1)},
                                                  {"monitor", monitorFile("shot-monitor.dat")},
                                                  {"mca", mcaFile("shot-mca.dat", 1024)},
                                                  {"map", mapFile("shot-map.dat", 2, 12, 8, 0)}};
    showPageOf(d);
    for (const auto &f : files) {
        // Gives each file its own empty tab, as init() runs by itself only once for this whole
        // test.
        init();
        QVERIFY(show(f.second) >= 0);
        // Lets the event loop run, so the view is laid out and painted before the picture is
        // taken.
        QTest::qWait(600);
        // Window 0 means the whole screen, so the picture shows the main window and anything over
        // it; the names run like viewer-scan.png.
        mw->screen()->grabWindow(0).save(QString("%1/viewer-%2.png").arg(dir, f.first));
    }
}

QTEST_MAIN(TestDataViewer)
#include "tst_dataviewer.moc"
