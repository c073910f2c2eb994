// The services around a run's graph: the detector check and the
// measurement type it gives, the ROI counts, the fluorescence lines
// computed again from the stored spectra (one repetition or the sum, a
// channel switched off), the spectrum under the mouse, the axes and the
// monochromator marker.
#include "mainwindow/MainWindow.h"
#include "settings/Conditions.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/MCAView.h"
#include "sfluo/SelectCh.h"
#include "sfluo/SetUpSFluo.h"
#include "sfluo/aMCAMap.h"
#include "support/WindowWorkDir.h"
#include "units/AMotor.h"
#include "units/ASensor.h"
#include "views/XYView.h"
#include "xafs/DetectorChoice.h"
#include "xafs/FluoRecalc.h"

#include <QPushButton>
#include <QStatusBar>
#include <QtTest>

#include <cmath>
#include <memory>

// All tests share one window, so a test has to set the state it needs and undo what would disturb
// the next. Those working on stored spectra call fakeFinishedRun() first.
class TestXafsViewServices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void detectorChoice_data();
    void detectorChoice();
    void detectorCheckOnThePage();
    void roiCounts_data();
    void roiCounts();
    void recalcFromStoredSpectra();
    void spectrumUnderTheMouse();
    void axesAndMarker();

private:
    // A finished run of two repetitions of three points with one SSD of
    // two channels; every stored spectrum holds `base + point` counts per
    // pixel times (repetition + 1).
    void fakeFinishedRun();
    // Works out a channel's value apart from the program's code, from the same numbers
    // fakeFinishedRun() stores.
    double expectedChannel(int rep, int point, int ch) const;

    std::unique_ptr<WindowWorkDir> tmp;
    // Freed by hand in cleanupTestCase(), after the window is gone.
    QTemporaryDir *config = nullptr;
    std::unique_ptr<MainWindow> mw;
    std::unique_ptr<XYView> view;
    // By repetition, then point. The first repetition has a different value at each point, so
    // dividing by the wrong point's I0 shows up.
    const double i0[2][3] = {{100, 200, 400}, {50, 50, 50}};
    // One for each channel, subtracted after the counts are divided by the dwell time.
    const double dark[2] = {1.5, 0.25};
    const double dwell = 2;
};

void TestXafsViewServices::initTestCase()
{
    // Drops Qt's log messages from here on, which keeps them out of the test output.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    config = new QTemporaryDir;
    // Has to be set before the window is made, so that settings kept under this path are read from
    // and written to the temporary folder and not the user's own.
    qputenv("XDG_CONFIG_HOME", config->path().toLocal8Bit());
    tmp = std::make_unique<WindowWorkDir>();
    mw = std::make_unique<MainWindow>("Velmar", tmp->path(), false);
    // The later tests take element 0 of both lists without checking again.
    QVERIFY(!mw->SFluos.isEmpty() && !mw->SetUpSFluos.isEmpty());
}

void TestXafsViewServices::cleanupTestCase()
{
    // The window holds a plain pointer to a view owned by this class. It is cleared before the
    // view is destroyed, and the window goes before the folders it was given.
    mw->XafsView = nullptr;
    view.reset();
    mw.reset();
    tmp.reset();
    delete config;
}

void TestXafsViewServices::detectorChoice_data()
{
    QTest::addColumn<bool>("i1");
    QTest::addColumn<int>("aux1"); // mode, -1 not used
    QTest::addColumn<int>("aux2");
    QTest::addColumn<QVector<int>>("ssds");
    QTest::addColumn<int>("refusal");
    QTest::addColumn<int>("fileMode"); // -1 not set
    QTest::addColumn<int>("singleMode");

    using D = DetectorChoice;
    // A refusal without any file mode: fileModeSet must be false, while the single mode is still
    // given as 5.
    QTest::newRow("I0 only") << false << -1 << -1 << QVector<int>{} << int(D::NoDetector) << -1 << 5;
    QTest::newRow("I1 only") << true << -1 << -1 << QVector<int>{} << int(D::None) << 2 << 2;
    QTest::newRow("SSD of 7") << false << -1 << -1 << QVector<int>{7} << int(D::None) << 3 << 5;
    // The list holds one channel count per SSD. One channel gives single mode 3, seven give 5; the
    // file mode is 3 either way.
    QTest::newRow("SSD of 1") << false << -1 << -1 << QVector<int>{1} << int(D::None) << 3 << 3;
    QTest::newRow("Aux1 Log(I0/A1)") << false << 1 << -1 << QVector<int>{} << int(D::None) << 2 << 5;
    QTest::newRow("Aux1 A1/I0 and I1") << true << 0 << -1 << QVector<int>{} << int(D::None) << 3 << 5;
    // A refused choice can still carry a file mode, here 2, so the refusal has to be looked at on
    // its own.
    QTest::newRow("Aux1 Log(I1/A1) without I1")
        << false << 3 << -1 << QVector<int>{} << int(D::NeedI1ForA1) << 2 << 5;
    QTest::newRow("Aux2 Log(-I1/A2) without I1")
        << false << -1 << 4 << QVector<int>{} << int(D::NeedI1ForA2) << 2 << 5;
    QTest::newRow("Aux2 Log(A1/A2) only")
        << false << -1 << 5 << QVector<int>{} << int(D::NeedA1ForA2) << 2 << 5;
    // The same kind of mode as in the row above passes once Aux1 is in use, whatever Aux1's own
    // mode is set to show.
    QTest::newRow("Aux2 Log(-A1/A2) with Aux1")
        << false << 0 << 6 << QVector<int>{} << int(D::None) << 3 << 5;
}

void TestXafsViewServices::detectorChoice()
{
    QFETCH(bool, i1);
    QFETCH(int, aux1);
    QFETCH(int, aux2);
    QFETCH(QVector<int>, ssds);
    QFETCH(int, refusal);
    QFETCH(int, fileMode);
    QFETCH(int, singleMode);
    DetectorChoice d;
    d.useI1 = i1;
    d.useAux1 = aux1 >= 0;
    // An unused input has -1 in its column; it becomes mode 0 here, so no negative mode reaches
    // the check.
    d.modeA1 = std::max(0, aux1);
    d.useAux2 = aux2 >= 0;
    d.modeA2 = std::max(0, aux2);
    d.ssdChannels = ssds;
    const DetectorChoice::Result r = d.check();
    QCOMPARE(int(r.refusal), refusal);
    QCOMPARE(r.fileModeSet, fileMode >= 0);
    // For -1 there is no mode to compare; the line above has already checked that none was set.
    if (fileMode >= 0)
        QCOMPARE(r.fileMode, fileMode);
    QCOMPARE(r.singleMode, singleMode);
}

// The page's boxes reach the check; a refusal says why in the status bar.
void TestXafsViewServices::detectorCheckOnThePage()
{
    // The window is shared, so every detector box is set here and not taken as an earlier test or
    // the settings left it.
    for (QRadioButton *b : std::as_const(mw->SFluoUseButtons))
        b->setChecked(false);
    mw->UseI1->setChecked(false);
    mw->UseAux1->setChecked(false);
    mw->UseAux2->setChecked(true);
    // Index 5 is the mode of the row "Aux2 Log(A1/A2) only"; with Aux1 off it must be refused.
    mw->ModeA2->setCurrentIndex(5);
    QVERIFY(!mw->CheckSelectedDetectors());
    QCOMPARE(mw->statusBar()->currentMessage(),
             QString("Aux1 should be selectedto display 'Log(A1/A2)' or 'Log(-A1/A2)'."));
    mw->UseAux2->setChecked(false);
    QVERIFY(!mw->CheckSelectedDetectors());
    QCOMPARE(mw->statusBar()->currentMessage(),
             QString("At least 1 detector should be selected, except I0."));
    // An accepted choice is written to the window's two mode members, with the values of the row
    // "I1 only".
    mw->UseI1->setChecked(true);
    QVERIFY(mw->CheckSelectedDetectors());
    QCOMPARE(mw->MeasFileMode, 2);
    QCOMPARE(mw->MeasSingleMode, 2);
}

// The end is exclusive: 2 to 5 adds pixels 2, 3 and 4, which is 9.
void TestXafsViewServices::roiCounts_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<double>("counts");
    // Pixel i holds i counts; 10 pixels.
    QTest::newRow("inside") << "2" << "5" << 2.0 + 3 + 4;
    // On 10 pixels an end of 10 or more is limited to 9, and since the end is exclusive pixel 9
    // stays out: 7 + 8 = 15.
    QTest::newRow("end past the spectrum") << "7" << "40" << 7.0 + 8;
    QTest::newRow("end at the length") << "7" << "10" << 7.0 + 8;
    QTest::newRow("start at end") << "5" << "5" << 0.0;
    QTest::newRow("start after end") << "6" << "3" << 0.0;
    // Text that is no number counts as 0, so pixels 0 to 2 are added.
    QTest::newRow("no number") << "abc" << "3" << 0.0 + 1 + 2;
    // A negative start is raised to 0, leaving pixels 0 and 1.
    QTest::newRow("below one") << "-4" << "2" << 0.0 + 1;
}

void TestXafsViewServices::roiCounts()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(double, counts);
    quint32 px[10];
    for (int i = 0; i < 10; i++)
        px[i] = quint32(i);
    QCOMPARE(FluoRecalc::roiCounts(px, 10, start, end), counts);
}

// Counts per dwell time, less the dark counts, over I0. For repetition 1, point 2, channel 1: 3 *
// 12 * 2 = 72, 72 / 2 - 0.25 = 35.75, and 35.75 / 50 = 0.715.
double TestXafsViewServices::expectedChannel(int rep, int point, int ch) const
{
    // ROI pixels 2 .. 4 of a spectrum of (10 * ch + point) * (rep + 1).
    const double m = 3.0 * (10 * ch + point) * (rep + 1);
    return (m / dwell - dark[ch]) / i0[rep][point];
}

// Brings the shared window into the state after a run, as if the spectra had been measured. The
// sizes given to the run's info, the block, the unit and the map must agree: 3 points, 2
// repetitions, 2 channels, 10 pixels.
void TestXafsViewServices::fakeFinishedRun()
{
    mw->inMeas = false;
    mw->MCACanSaveAll = true;
    XafsMeasInfo &info = mw->xafsMeasInfo;
    info.valid = true;
    info.noSSD = false;
    info.useI1 = false;
    info.usedSSDs = {true, false, false, false, false};
    info.repeats = 2;
    info.totalPoints = 3;
    info.runPoints = 3;
    info.eqInK = false;
    info.I0History.clear();
    for (const auto &rep : i0)
        info.I0History << QVector<double>{rep[0], rep[1], rep[2]};
    XafsBlockSet &b = mw->xafsBlockSet;
    b = XafsBlockSet();
    b.blocks = 1;
    // 30 over three points is a step of 10, which matches the 0.01 steps of the view's points
    // below.
    b.start[0] = 8900;
    b.start[1] = 8930;
    b.points[0] = 3;
    b.dwell[0] = dwell;

    AUnitSFluo *u = mw->SFluos[0];
    u->setSSDChs(2);
    u->setMCALength(10);
    // One entry per channel; with the exclusive end these are the three pixels 2 to 4 that
    // expectedChannel() reckons with.
    u->ROIStart = QStringList{"2", "2"};
    u->ROIEnd = QStringList{"5", "5"};
    u->darkCountsInROI = {dark[0], dark[1]};
    SetUpSFluo *p = mw->SetUpSFluos[0];
    p->setupChannels();
    aMCAMap *map = mw->MeasMCAMaps[0];
    map->New(3, 2, 10, 2);
    for (int r = 0; r < 2; r++) {
        for (int c = 0; c < 3; c++) {
            aMCASet *set = map->aPoint(c, r);
            // Guards the writes below against a null pointer, but returns only from this helper
            // and not from the test that called it.
            QVERIFY(set);
            set->valid = true;
            for (int ch = 0; ch < 2; ch++) {
                set->channel(ch).ensure();
                // All pixels of a spectrum hold the same count, so the ROI sum is three times
                // that: channel 1, point 2, second repetition gives 12 * 2 = 24 per pixel.
                for (int i = 0; i < 10; i++)
                    set->channel(ch).counts[i] = quint32((10 * ch + c) * (r + 1));
            }
        }
    }
    // Destroys the view of an earlier call, so the window's pointer must be set again below before
    // the window uses it.
    view = std::make_unique<XYView>();
    for (int line = 0; line < 4; line++)
        for (int c = 0; c < 3; c++)
            view->NewPoint(line, 8.9 + 0.01 * c, -1);
    mw->XafsView = view.get();
    mw->XafsSSDLines = {1, -1, -1, -1, -1};
    // The tests select index 1 for the sum, so a second entry has to exist.
    if (mw->AfterShowType->count() < 2)
        mw->AfterShowType->addItem("Show sum up of scans");
    mw->AfterShowType->setCurrentIndex(0);
}

void TestXafsViewServices::recalcFromStoredSpectra()
{
    fakeFinishedRun();
    XYView &v = *view;
    auto total = [&v](int c) { return v.GetY(1, c); };

    // One repetition at a time.
    for (int rep = 0; rep < 2; rep++) {
        // The box counts repetitions from 1, the stored data from 0.
        mw->SelRPT->setValue(rep + 1);
        mw->ReCalcXAFSWithMCA();
        for (int c = 0; c < 3; c++) {
            for (int ch = 0; ch < 2; ch++)
                QVERIFY(std::fabs(v.GetY(2 + ch, c) - expectedChannel(rep, c, ch)) < 1e-12);
            QVERIFY(std::fabs(total(c) - expectedChannel(rep, c, 0) - expectedChannel(rep, c, 1))
                    < 1e-12);
        }
    }
    // A repetition the run does not have changes nothing.
    v.ReviseY(2, 0, -7);
    mw->SelRPT->setValue(3);
    mw->ReCalcXAFSWithMCA();
    QCOMPARE(v.GetY(2, 0), -7.0);

    // The sum of the repetitions, not their mean.
    mw->AfterShowType->setCurrentIndex(1);
    for (int c = 0; c < 3; c++)
        for (int ch = 0; ch < 2; ch++)
            QVERIFY(std::fabs(v.GetY(2 + ch, c) - expectedChannel(0, c, ch) - expectedChannel(1, c, ch))
                    < 1e-12);

    // Switching channel 1 off changes the total but not the channel's line.
    const double ch1 = v.GetY(3, 2);
    SelectCh *sel = mw->SetUpSFluos[0]->SELBs2;
    // A click, unlike setting the selection directly, goes the user's way through the signals, to
    // the unit's selectedChs and on to the total.
    sel->usedButtons[1]->click();
    QVERIFY(!sel->isSelected(1));
    QVERIFY(!mw->SFluos[0]->selectedChs[1]);
    for (int c = 0; c < 3; c++)
        QVERIFY(std::fabs(total(c) - v.GetY(2, c)) < 1e-12);
    QCOMPARE(v.GetY(3, 2), ch1);
    // Switches the channel on again, which restores the total and leaves the shared selector as it
    // was.
    sel->usedButtons[1]->click();
    QVERIFY(std::fabs(total(2) - v.GetY(2, 2) - v.GetY(3, 2)) < 1e-12);

    // Nothing is recomputed while a run is measured; a signal from
    // anything but a channel selector changes nothing.
    mw->inMeas = true;
    v.ReviseY(2, 1, -3);
    mw->ReCalcXAFSWithMCA();
    QCOMPARE(v.GetY(2, 1), -3.0);
    mw->inMeas = false;
    v.ReviseY(1, 1, -5);
    // Called directly, so no channel selector is the sender. The run is no longer marked as being
    // measured, so that cannot be what keeps the -5 in place.
    mw->newSSDChSelection(0, true);
    QCOMPARE(v.GetY(1, 1), -5.0);
    mw->AfterShowType->setCurrentIndex(0);
}

void TestXafsViewServices::spectrumUnderTheMouse()
{
    fakeFinishedRun();
    SetUpSFluo *p = mw->SetUpSFluos[0];
    p->SelectedCh = 1;
    mw->SelRPT->setValue(2);
    QVERIFY(p->mcaBuf);
    // Point 2 of channel 1 in the second repetition, so each pixel must read (10 + 2) * 2 = 24.
    mw->MoveInMeasView(2, 0);
    for (int i = 0; i < 10; i++)
        QCOMPARE(p->mcaBuf[i], quint32((10 + 2) * 2));
    // A point without a spectrum shows nothing new.
    p->mcaBuf[0] = 77777;
    mw->MoveInMeasView(7, 0);
    QCOMPARE(p->mcaBuf[0], 77777u);
    // Point 1 does have a spectrum, of 22 per pixel here, so only the running measurement keeps
    // the buffer unchanged.
    mw->inMeas = true;
    mw->MoveInMeasView(1, 0);
    QCOMPARE(p->mcaBuf[0], 77777u);
    mw->inMeas = false;
}

void TestXafsViewServices::axesAndMarker()
{
    XYView v;
    v.NewPoint(0, 1, 1);
    v.lineName[0] = "I0";
    // Clears the points and sets the axes, but must leave the line names alone.
    mw->InitXafsView(&v);
    QCOMPARE(v.GetPoints(0), 0);
    QCOMPARE(v.lineName[0], QString("I0")); // the names stay for the next repetition
    QCOMPARE(v.leftName, QString("I0"));
    QCOMPARE(v.rightName, QString("mu(E)"));
    QCOMPARE(v.xName, QString("Energy"));
    QCOMPARE(v.xUnit, QString("keV"));
    QVERIFY(v.dataReady);
    mw->XafsView = &v;
    mw->changedShowXANES(true);
    QVERIFY(v.showXANES);
    // The view is local to this test, so the window must not keep its address beyond it.
    mw->XafsView = nullptr;

    // The marker's energy by the pulse position, or by the encoder.
    const double d = mw->latticeSpacing();
    AMotor *th = mw->MMainTh;
    const double deg = 13.0;
    // The inverse of (pulses - Center) * UPP, so that this position stands for exactly 13 degrees.
    const double pulses = deg / th->UPP + th->Center;
    // The conversion is a free function given only the pulses. The window is set in this global
    // before the first call and taken out after the last.
    TheMainWindow = mw.get();
    mw->SelThCalcPulse->setChecked(true);
    const double byPulse = monoPulseToKeVCB(pulses);
    // Bragg's law, with the angle turned from degrees into radians; d is the window's own lattice
    // spacing.
    QVERIFY(std::fabs(byPulse - 12.398424360387684 / (2 * d * std::sin(deg / 180 * 3.1415926535)))
            < 1e-9);
    mw->SelThEncorder->setChecked(true);
    // The encoder says 14 degrees while the pulses still say 13, so the energy shows which of the
    // two was used.
    mw->EncMainTh->Value = "14.0";
    QVERIFY(std::fabs(monoPulseToKeVCB(pulses)
                      - 12.398424360387684 / (2 * d * std::sin(14.0 / 180 * 3.1415926535)))
            < 1e-9);
    TheMainWindow = nullptr;
}

// The .moc file is included below because a class with Q_OBJECT is defined in this .cpp and not in
// a header.
QTEST_MAIN(TestXafsViewServices)
#include "tst_xafsviewservices.moc"
