// The detector panel's ROIs, ROI files, dead-time correction and dump
// lines on a panel without a server: three channels whose pixel scales
// differ (110 and 90 pixels per keV beside 100), so anything that crosses
// channels must go through keV.
#include "beamline/PeriodicTable.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/FluoDBase.h"
#include "sfluo/KeV2Pix.h"
#include "sfluo/RoiSetup.h"
#include "sfluo/SelectCh.h"
#include "sfluo/SetUpSFluo.h"
#include "support/ExpectedFiles.h"

#include <QComboBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// Texts for setupPanel(); no test here compares them.
const QString Tips[2][2] = {{"a", "b"}, {"c", "d"}};

// A set-up panel of `chs` channels on the three-scale calibration.
struct Panel
{
    // The default gives three channels with pixels 0 to 2047, hence the "0-2047" in the expected
    // lists.
    explicit Panel(int chs = 3, int len = 2048)
    {
        AUnitSFluo &u = *p.SFluo();
        // The ROI file test depends on this identifier: rows of S021 are taken and those of
        // another unit are not. The name "SSD" below opens each message of the range check.
        u.Uid = "S021";
        u.Name = "SSD";
        u.DevCh = "ssd";
        u.setSSDChs(chs);
        u.setMCALength(len);
        // Only two form layouts are chosen from, so units of 2 or 3 channels use the 7-channel
        // one; the real count is in SSDChs.
        p.DType = chs == 19 ? "DType19Ch" : "DType7Ch";
        // Gives channels 0, 1 and 2 the scales of 100, 110 and 90 pixels per keV on which the
        // expected numbers rest.
        p.k2p->MakeUpAB(len, chs, 2, VELMAR_TEST_DIR "/calibration/three-scales.txt");
        p.setFDBase(&lines);
        // Comes last, so that set-up finds the channel count, the spectrum length, the calibration
        // and the line table in place.
        p.setupPanel(nullptr, Tips);
    }
    AUnitSFluo &u() { return *p.SFluo(); }
    // A ROI as "start-end" in the stored text, not as numbers, so "abc-660" shows what was kept.
    // value() gives an empty text for a channel without an entry.
    QString roi(int ch) { return u().ROIStart.value(ch) + "-" + u().ROIEnd.value(ch); }
    QStringList rois()
    {
        QStringList r;
        for (int i = 0; i < u().SSDChs; i++)
            r << roi(i);
        return r;
    }
    // setValue() emits nothing when the box already holds ch, so the slot is called directly as
    // well.
    void show(int ch)
    {
        p.MCACh->setValue(ch);
        p.MCAChSelected(ch);
    }
    // Writes straight into the unit, past the input fields, so the fields keep what they showed. A
    // list shorter than the channel count leaves the remaining channels alone; a longer one must
    // not be given.
    void setROIs(const QStringList &r)
    {
        for (int i = 0; i < r.size(); i++) {
            u().ROIStart[i] = r[i].section('-', 0, 0);
            u().ROIEnd[i] = r[i].section('-', 1, 1);
        }
    }

    // Declared before p and therefore destroyed after it, since the panel was handed a pointer to
    // this table.
    FluoDBase lines;
    SetUpSFluo p;
};

} // namespace

class TestPanelROI : public QObject
{
    Q_OBJECT

private slots:
    // roiFileWritten() writes into this folder, so an unusable one stops the run at once.
    void initTestCase() { QVERIFY(dir.isValid()); }
    void wholeSpectrumAtSetUp();
    void typedAndDragged_data();
    void typedAndDragged();
    void setAllAcrossScales();
    void lockAndPolicy();
    void rangeCheck_data();
    void rangeCheck();
    void automaticROI_data();
    void automaticROI();
    void roiFileWritten();
    void roiFileNamedBySuffix();
    void presetShownOpenEnded();
    void roiFilesLoaded_data();
    void roiFilesLoaded();
    void deadTimeFile_data();
    void deadTimeFile();
    void deadTimeModels_data();
    void deadTimeModels();
    void fitAndEnergyFields();
    void dumpRoundTripOfTwoPanels();
    void restoreLines_data();
    void restoreLines();

private:
    QTemporaryDir dir;
};

// Every channel from pixel 0 to the last, once per set-up.
void TestPanelROI::wholeSpectrumAtSetUp()
{
    // 1024 pixels instead of the default length, so the end 1023 has to come from the unit's
    // setting.
    Panel t(3, 1024);
    QCOMPARE(t.rois(), QStringList({"0-1023", "0-1023", "0-1023"}));
    QCOMPARE(t.p.ROIEndInput->text(), QString("1023"));
    t.u().ROIEnd[1] = "500";
    // A second call must not widen a ROI that was changed in the meantime.
    t.p.setROILen();
    QCOMPARE(t.roi(1), QString("0-500"));
}

void TestPanelROI::typedAndDragged_data()
{
    QTest::addColumn<bool>("autoAll");
    QTest::addColumn<QString>("how");   // "type" or "drag"
    QTest::addColumn<QString>("start"); // typed text or dragged pixel
    QTest::addColumn<QStringList>("rois");
    QTest::addColumn<QString>("asked"); // what the view was asked, "" for nothing
    QTest::addColumn<QString>("keV");   // start field in keV afterwards
    // Channel 1 has 110 pixels per keV, so 220 to 660 is 2 to 6 keV. The other channels keep the
    // whole spectrum.
    QTest::newRow("typed, one channel") << false << "type" << "220"
                                        << QStringList{"0-2047", "220-660", "0-2047"} << "220 660" << "2";
    // The same 2 to 6 keV become 200 to 600 on channel 0 and 180 to 540 on channel 2. Copying
    // pixels would give 220-660 everywhere.
    QTest::newRow("typed, every channel") << true << "type" << "220"
                                          << QStringList{"200-600", "220-660", "180-540"} << "220 660"
                                          << "2";
    QTest::newRow("typed text kept, read as 0") << false << "type" << "abc"
                                                << QStringList{"0-2047", "abc-660", "0-2047"} << "0 660"
                                                << "0";
    // Two readings of one text: the view gets 0, because 12.7 is no whole number, while the keV
    // field drops the fraction and shows 12 / 110 = 0.109091.
    QTest::newRow("a fraction is 0 for the view") << false << "type" << "12.7"
                                                  << QStringList{"0-2047", "12.7-660", "0-2047"}
                                                  << "0 660" << "0.109091";
    QTest::newRow("dragged, one channel") << false << "drag" << "220"
                                          << QStringList{"0-2047", "220-660", "0-2047"} << "" << "2";
    QTest::newRow("dragged, every channel") << true << "drag" << "220"
                                            << QStringList{"200-600", "220-660", "180-540"} << "" << "2";
}

// A typed edit is stored as typed, shown in keV at once and tells the
// view; a drag is shown in keV and not sent back; with Auto Set All every channel follows through
// keV. The re-calculations come once per burst.
void TestPanelROI::typedAndDragged()
{
    QFETCH(bool, autoAll);
    QFETCH(QString, how);
    QFETCH(QString, start);
    QFETCH(QStringList, rois);
    QFETCH(QString, asked);
    QFETCH(QString, keV);
    Panel t;
    t.show(1);
    t.p.AutoROIsetAll->setChecked(autoAll);
    // The spies are made after the channel and the check box are set, so they count only what the
    // edits cause.
    QSignalSpy view(&t.p, &SetUpSFluo::askSetROI);
    QSignalSpy xafs(&t.p, &SetUpSFluo::ReCalcXAFSWithMCA);
    QSignalSpy map(&t.p, &SetUpSFluo::ReCalcS2DMap);
    if (how == "type") {
        // With the old text selected, the first key replaces it. The end is typed before the
        // start, so the last request to the view holds both final values.
        t.p.ROIEndInput->selectAll();
        QTest::keyClicks(t.p.ROIEndInput, "660");
        t.p.ROIStartInput->selectAll();
        QTest::keyClicks(t.p.ROIStartInput, start);
    } else {
        // Imitates a drag in steps of 40: 100, 140, 180, 220, and then the final position once
        // more.
        for (int s = 100; s <= start.toInt(); s += 40)
            t.p.setNewROI(s, 660);
        t.p.setNewROI(start.toInt(), 660);
    }
    QCOMPARE(t.rois(), rois);
    if (asked.isEmpty()) {
        QCOMPARE(view.count(), 0);
    } else {
        QVERIFY(!view.isEmpty());
        // Each key may send its own request, so only the last one is compared.
        QCOMPARE(QString("%1 %2").arg(view.last().at(0).toInt()).arg(view.last().at(1).toInt()), asked);
    }
    QCOMPARE(t.p.ROIStartInKeV->text().toDouble(), keV.toDouble());
    // wait() needs a new emission from here on, so the re-calculation has to come after the edits,
    // from the event loop.
    QVERIFY(xafs.wait(2000));
    // Extra time in which a second re-calculation of the same burst would show up in the counts.
    QTest::qWait(300);
    QCOMPARE(xafs.count(), 1);
    QCOMPARE(map.count(), 1);
    QCOMPARE(map.first().at(0).value<SetUpSFluo *>(), &t.p);
}

// The source channel's keV on each channel's scale; a start above its end
// stays so.
void TestPanelROI::setAllAcrossScales()
{
    Panel t;
    t.show(2);
    // On channel 2 with 90 pixels per keV, 540 and 180 are 6 and 2 keV. That makes 600-200 on
    // channel 0 and 660-220 on channel 1, still in reversed order.
    t.setROIs({"0-0", "0-0", "540-180"});
    t.p.ROIsetAll->click();
    QCOMPARE(t.rois(), QStringList({"600-200", "660-220", "540-180"}));
    // Reading the entry of a channel the unit does not hold gives 0.
    t.show(0);
    // The unreadable start counts as 0. The end is the 200 left by the step above, 2 keV, which is
    // 220 on channel 1.
    t.u().ROIStart[0] = "not a number";
    t.p.setAllROIs();
    QCOMPARE(t.roi(1), QString("0-220"));
}

void TestPanelROI::lockAndPolicy()
{
    Panel t;
    QCOMPARE(t.p.LockUnlock->text(), QString("Lock"));
    // The button's text names what the next click does, so it reads "UnLock" while the ROIs are
    // locked.
    t.p.LockUnlock->click();
    QVERIFY(t.p.ROILocked);
    QCOMPARE(t.p.LockUnlock->text(), QString("UnLock"));
    QCOMPARE(t.p.LockUnlock->styleSheet(), QString("background-color: rgb(255, 192, 192);"));
    // Locked, typing still changes the ROI.
    t.p.newROIStart("5");
    QCOMPARE(t.u().ROIStart.value(t.p.MCACh->value()), QString("5"));
    // The policy only locks.
    t.p.AutoLock->setChecked(false);
    // With Auto Lock off the policy must not undo the lock the user has just set.
    t.p.setROILockedOnPolicy();
    QVERIFY(t.p.ROILocked);
    t.p.LockUnlock->click();
    QVERIFY(!t.p.ROILocked);
    QCOMPARE(t.p.LockUnlock->styleSheet(), QString());
    // Auto Lock is still off, so an open panel stays open too.
    t.p.setROILockedOnPolicy();
    QVERIFY(!t.p.ROILocked);
    t.p.AutoLock->setChecked(true);
    t.p.setROILockedOnPolicy();
    QVERIFY(t.p.ROILocked);
    // The measurement that took the lock ends it; a lock of the user's own
    // outlives the measurement.
    t.p.releaseAutoLock();
    QVERIFY(!t.p.ROILocked);
    QCOMPARE(t.p.LockUnlock->text(), QString("Lock"));
    // The user locks first, so the policy finds the lock taken and does not claim it;
    // releaseAutoLock() then leaves it in place.
    t.p.LockUnlock->click();
    t.p.setROILockedOnPolicy();
    t.p.releaseAutoLock();
    QVERIFY(t.p.ROILocked);
}

// The windows 780-830, 858-913 and 702-747 are the same 7.8 to 8.3 keV on the three scales, which
// holds the Cu lines at 8.03 and 8.05.
void TestPanelROI::rangeCheck_data()
{
    QTest::addColumn<QStringList>("rois");
    QTest::addColumn<int>("atom");
    QTest::addColumn<int>("edge");
    QTest::addColumn<QString>("message");
    // Cu K lines 8.03, 8.05 and 8.91 keV; Pb L lines from 9.18 keV on.
    QTest::newRow("around Cu K") << QStringList{"780-830", "858-913", "702-747"} << 29 << 0 << "";
    // On channel 1 the whole spectrum is 2047 / 110 = 18.6 keV wide. The Cu lines lie inside it,
    // so the width is the only finding.
    QTest::newRow("one too wide") << QStringList{"780-830", "0-2047", "702-747"} << 29 << 0
                                  << "SSD : ROI is too wide for CHs : 1";
    QTest::newRow("start above end, and beside the lines")
        << QStringList{"830-780", "858-913", "450-540"} << 29 << 0
        << "SSD : No Fluo. lines of target element is in ROI of CHs : 0, 2";
    // Channel 0 is too wide but holds the lines, and channel 1 covers 0 to 1 keV and holds none.
    // Both findings share one box, one per line.
    QTest::newRow("both findings") << QStringList{"0-2047", "0-110", "702-747"} << 29 << 0
                                   << "SSD : ROI is too wide for CHs : 0\n"
                                      "SSD : No Fluo. lines of target element is in ROI of CHs : 1";
    QTest::newRow("an atom without K lines") << QStringList{"780-830", "858-913", "702-747"} << 1 << 0
                                             << "SSD : No Fluo. lines of target element is in ROI of CHs : "
                                                "0, 1, 2";
    // All three windows are 10 to 11 keV, where Pb has L lines; its K lines lie far above and
    // would not be found there.
    QTest::newRow("L edge takes L lines") << QStringList{"1000-1100", "1100-1210", "900-990"} << 82 << 3
                                          << "";
    // Edge 2 asks for the L lines of Cu, near 0.9 keV, so windows that suit its K lines fail on
    // every channel.
    QTest::newRow("L edge, K window") << QStringList{"780-830", "858-913", "702-747"} << 29 << 2
                                      << "SSD : No Fluo. lines of target element is in ROI of CHs : 0, 1, 2";
}

// Findings open the non-modal box and hold the XAFS run until answered; a
// clean check clears a pending one.
void TestPanelROI::rangeCheck()
{
    QFETCH(QStringList, rois);
    QFETCH(int, atom);
    QFETCH(int, edge);
    QFETCH(QString, message);
    Panel t;
    t.setROIs(rois);
    // Set beforehand, so that a clean check has to clear the flag and not merely leave it alone.
    t.p.roiCheckPending = true;
    t.p.checkROIRange(atom, edge);
    QCOMPARE(t.p.roiCheckPending, !message.isEmpty());
    QCOMPARE(t.p.roiRangeBox->isVisible(), !message.isEmpty());
    if (message.isEmpty())
        return;
    QCOMPARE(t.p.roiRangeBox->text(), message);
    QVERIFY(!t.p.roiRangeBox->isModal());
    // Any answer will do; the first button stands for it, and pressing it must release the waiting
    // run.
    t.p.roiRangeBox->buttons().first()->click();
    QVERIFY(!t.p.roiCheckPending);
}

void TestPanelROI::automaticROI_data()
{
    QTest::addColumn<int>("atom");
    QTest::addColumn<int>("edge");
    QTest::addColumn<double>("startKeV"); // on the shown channel
    QTest::addColumn<double>("endKeV");
    // The lowest line of the series, 0.5 keV either side by default.
    QTest::newRow("Cu K") << 29 << 0 << 7.53 << 8.53;
    // The line at 6.39 keV less and plus 0.5 gives 5.89 to 6.89.
    QTest::newRow("Fe K") << 26 << 0 << 5.89 << 6.89;
    QTest::newRow("Pb LIII") << 82 << 3 << 9.95 << 10.95;
    // On channel 1, 30 keV would be pixel 3300. The end stops at the last pixel, 2047, which is
    // 18.6 keV.
    QTest::newRow("no line: 0 to 30 keV") << 1 << 0 << 0.0 << 18.6;
}

// Every channel through keV, whatever Auto Set All says; the view told.
void TestPanelROI::automaticROI()
{
    QFETCH(int, atom);
    QFETCH(int, edge);
    QFETCH(double, startKeV);
    QFETCH(double, endKeV);
    Panel t;
    t.show(1);
    t.p.AutoROIsetAll->setChecked(false);
    // The first call runs with the option off and must change nothing; the second, after the box
    // is checked, does the work.
    t.p.selectedNewAE(atom, edge);
    QCOMPARE(t.roi(1), QString("0-2047")); // off: nothing
    t.p.ROIAutoSetOnNewAE->setChecked(true);
    QSignalSpy view(&t.p, &SetUpSFluo::askSetROI);
    t.p.selectedNewAE(atom, edge);
    // One pixel of channel 1 is 1 / 110 = 0.0091 keV, so the tolerance allows for rounding to a
    // whole pixel.
    QVERIFY(std::fabs(t.p.ROIStartInKeV->text().toDouble() - startKeV) < 0.011);
    QVERIFY(std::fabs(t.p.ROIEndInKeV->text().toDouble() - endKeV) < 0.011);
    const int s1 = t.u().ROIStart[1].toInt(), e1 = t.u().ROIEnd[1].toInt();
    QCOMPARE(view.count(), 1);
    QCOMPARE(view.first().at(0).toInt(), s1);
    QCOMPARE(view.first().at(1).toInt(), e1);
    // Channel 0 holds the same energies on its own scale.
    QVERIFY(std::abs(t.u().ROIStart[0].toInt() - int(std::lround(s1 / 1.1))) <= 1);
    // The other channels follow the shown one, including its clipping: without a line, 2047 on
    // channel 1 becomes 2047 * 0.9 / 1.1, about 1675, on channel 2 and not its last pixel. One
    // pixel either way is left for rounding.
    QVERIFY(std::abs(t.u().ROIEnd[2].toInt() - std::min(2047, int(std::lround(e1 * 0.9 / 1.1)))) <= 1);
}

// Byte for byte but the date of saving.
void TestPanelROI::roiFileWritten()
{
    Panel t;
    t.setROIs({"780-830", "858-913", "180-747"});
    const QString file = dir.filePath("three.roi");
    t.p.saveROI(file);
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArray got = f.readAll();
    // The date changes with each run. Its format is checked first, and then it is replaced by a
    // fixed text so that the remaining bytes can be compared.
    const QRegularExpression date("# Saved Date : \\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d\n");
    QVERIFY(QString::fromUtf8(got).contains(date));
    got = QString::fromUtf8(got).replace(date, "# Saved Date : (date)\n").toUtf8();
    compareWithExpected("three.roi", got);

    // A file that cannot be written is told.
    QSignalSpy told(&t.p, &SetUpSFluo::ShowMessage);
    // The folder does not exist, so opening the file fails. The spy was made after the good save
    // and counts this attempt alone.
    t.p.saveROI(dir.filePath("no/such/dir/x.roi"));
    QCOMPARE(told.count(), 1);
}

// A name typed without a suffix in the save dialog becomes a ROI file,
// which the load dialog's filter lists.
void TestPanelROI::roiFileNamedBySuffix()
{
    Panel t;
    QTemporaryDir here;
    t.p.SaveROI->click();
    QFileDialog *d = nullptr;
    // The load dialog is a QFileDialog too, so the accept mode is tested as well as the
    // visibility.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<QFileDialog *>(w); f && f->isVisible()
                                                     && f->acceptMode() == QFileDialog::AcceptSave)
            d = f;
    QVERIFY(d);
    // Moves the dialog into the temporary folder, so the test leaves no file elsewhere.
    d->setDirectory(here.path());
    d->selectFile("mine");
    // accept() is protected in QFileDialog, but as a slot it can be invoked by name.
    QMetaObject::invokeMethod(d, "accept");
    QTRY_VERIFY(QFileInfo::exists(here.filePath("mine.roi")));
}

// Without Real or Live the run has no preset: the preset field says so.
void TestPanelROI::presetShownOpenEnded()
{
    Panel t;
    t.p.SelRealTime->setChecked(false);
    t.p.SelLiveTime->setChecked(false);
    QVERIFY(!t.p.PresetTime->isEnabled());
    QVERIFY(!t.p.PresetTime->toolTip().isEmpty());
    // One click on Live is enough to give the field back.
    t.p.SelLiveTime->click();
    QVERIFY(t.p.PresetTime->isEnabled());
}

void TestPanelROI::roiFilesLoaded_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QStringList>("rois");
    QTest::addColumn<QString>("fields"); // the four display fields, "" when untouched
    QTest::addColumn<int>("recalcs");
    // 19 rows of S021 into 7 channels: 0 to 6 set; the row "x" sets channel
    // 0; a two-field row and the rows of another unit are not used.
    QTest::newRow("19 rows into 7 channels")
        << "nineteen-rows.roi" << 3
        << QStringList{"11-22", "701-901", "702-902", "703-903", "704-904", "705-905", "706-906"}
        << "703 7.03 903 9.03" << 1;
    // Nothing matches the panel's unit, so ROIs and fields stay and no re-calculation is asked
    // for. The missing file below ends the same way.
    QTest::newRow("another unit") << "other-unit.roi" << 3
                                  << QStringList{"0-2047", "0-2047", "0-2047", "0-2047", "0-2047", "0-2047",
                                                 "0-2047"}
                                  << "" << 0;
    QTest::newRow("no such file") << "missing.roi" << 3
                                  << QStringList{"0-2047", "0-2047", "0-2047", "0-2047", "0-2047", "0-2047",
                                                 "0-2047"}
                                  << "" << 0;
}

// Only the panel's own section; Auto Set All back as it was; a file that
// set something re-makes the lines and the map once.
void TestPanelROI::roiFilesLoaded()
{
    QFETCH(QString, file);
    QFETCH(int, shown);
    QFETCH(QStringList, rois);
    QFETCH(QString, fields);
    QFETCH(int, recalcs);
    Panel t(7);
    t.show(shown);
    // Loading must not let this option spread a row over all channels, and it has to be on again
    // afterwards. The differing ROIs per channel prove the first point.
    t.p.AutoROIsetAll->setChecked(true);
    // Taken before loading, for the rows in which the four fields have to stay as they are.
    const QString before = QStringList{t.p.ROIStartInput->text(), t.p.ROIStartInKeV->text(),
                                       t.p.ROIEndInput->text(), t.p.ROIEndInKeV->text()}
                               .join(' ');
    QSignalSpy xafs(&t.p, &SetUpSFluo::ReCalcXAFSWithMCA);
    QSignalSpy map(&t.p, &SetUpSFluo::ReCalcS2DMap);
    t.p.loadROI(VELMAR_TEST_DIR "/roifiles/" + file);
    QCOMPARE(t.rois(), rois);
    QVERIFY(t.p.AutoROIsetAll->isChecked());
    const QString shownNow = QStringList{t.p.ROIStartInput->text(), t.p.ROIStartInKeV->text(),
                                         t.p.ROIEndInput->text(), t.p.ROIEndInKeV->text()}
                                 .join(' ');
    QCOMPARE(shownNow, fields.isEmpty() ? before : fields);
    // A fixed wait, because some rows expect no signal at all and waiting for one would fail them.
    QTest::qWait(250);
    QCOMPARE(xafs.count(), recalcs);
    QCOMPARE(map.count(), recalcs);
}

void TestPanelROI::deadTimeFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("chs");
    QTest::addColumn<QStringList>("params"); // "tp/ta" in µs per channel read
    QTest::addColumn<QString>("entry0");
    QTest::addColumn<bool>("shortTold");
    // The file gives microseconds; the panel holds seconds, which the test multiplies by 1e6
    // again.
    QTest::newRow("two channels") << "two.txt" << 2 << QStringList{"1.2/0.4", "1.3/0.5"}
                                  << " 0:   1.2   0.4" << false;
    // The empty line still takes its place as a value. If it were skipped, the following numbers
    // would slip to the wrong channels.
    QTest::newRow("an empty line is a 0") << "empty-line.txt" << 3
                                          << QStringList{"1.2/0.4", "0/0.5", "1.3/0.6"} << " 0:   1.2   0.4"
                                          << false;
    // One pair for three channels: it is kept, and the shortage is logged. The carriage returns
    // must not spoil the numbers.
    QTest::newRow("short, CRLF") << "short-crlf.txt" << 3 << QStringList{"1.2/0.4"} << " 0:   1.2   0.4"
                                 << true;
    // No parameters, an empty list and no message about a shortage.
    QTest::newRow("no file") << "missing.txt" << 2 << QStringList{} << "" << false;
}

void TestPanelROI::deadTimeFile()
{
    QFETCH(QString, file);
    QFETCH(int, chs);
    QFETCH(QStringList, params);
    QFETCH(QString, entry0);
    QFETCH(bool, shortTold);
    Panel t(chs);
    QSignalSpy log(&t.p, &SetUpSFluo::LogMsg);
    t.p.selectedDTParamFile(VELMAR_TEST_DIR "/dtparams/" + file);
    QCOMPARE(t.p.DTParamFile->text(), VELMAR_TEST_DIR "/dtparams/" + file);
    QStringList got;
    // Six digits hide the rounding left by the change between microseconds and seconds.
    for (const auto &p : std::as_const(t.p.dtParams))
        got << QString("%1/%2").arg(p.first * 1e6, 0, 'g', 6).arg(p.second * 1e6, 0, 'g', 6);
    QCOMPARE(got, params);
    QCOMPARE(t.p.ShowDTParams->itemText(0), entry0);
    bool told = false;
    // Other log lines are allowed; only the one about the number of parameters is looked for.
    for (const auto &l : log)
        told = told || l.at(0).toString().contains("parameters for");
    QCOMPARE(told, shortTold);
}

void TestPanelROI::deadTimeModels_data()
{
    QTest::addColumn<int>("type"); // 0: no button checked
    QTest::addColumn<int>("ch");
    QTest::addColumn<double>("tp");
    QTest::addColumn<double>("ta");
    QTest::addColumn<double>("time");
    QTest::addColumn<double>("expected");
    QTest::addColumn<bool>("warned");
    // 10000 counts per second in: ICR tp = 0.01, ICR ta = 0.005.
    QTest::newRow("none") << 0 << 0 << 1e-6 << 0.5e-6 << 1.0 << 1000.0 << false;
    // Each type combines the two losses differently, with results close together: about 1015.18,
    // 1015.15, 1015.23 and 1015.28 for types 1 to 4. The comparison therefore has to be much finer
    // than these gaps.
    QTest::newRow("type 1") << 1 << 0 << 1e-6 << 0.5e-6 << 1.0 << 1000 / (0.99 * 0.995) << false;
    QTest::newRow("type 2") << 2 << 0 << 1e-6 << 0.5e-6 << 1.0 << 1000 * 1.005 / 0.99 << false;
    QTest::newRow("type 3") << 3 << 0 << 1e-6 << 0.5e-6 << 1.0 << 1000 / (1 - 0.015) << false;
    QTest::newRow("type 4") << 4 << 0 << 1e-6 << 0.5e-6 << 1.0
                            << 1000 / (1 - (1 - std::sqrt(0.96)) / 2) / 0.995 << false;
    QTest::newRow("type 4, tp 0") << 4 << 0 << 0.0 << 0.5e-6 << 1.0 << 1000 / 0.995 << false;
    // ICR tp is 0.3 here, so the root would be taken of 1 - 1.2, a negative number. The count
    // comes back unchanged, with a warning.
    QTest::newRow("type 4, 4 ICR tp above 1") << 4 << 0 << 30e-6 << 0.5e-6 << 1.0 << 1000.0 << true;
    // 110 µs at 10000 per second is 1.1, so the divisor 1 - 1.1 would make the count negative.
    QTest::newRow("type 3, rate past the dead time") << 3 << 0 << 80e-6 << 30e-6 << 1.0 << 1000.0 << true;
    // The total is 0 as well, so the rate would be 0 / 0.
    QTest::newRow("time 0") << 2 << 0 << 1e-6 << 0.5e-6 << 0.0 << 1000.0 << true;
    QTest::newRow("channel never read") << 2 << 1 << 1e-6 << 0.5e-6 << 1.0 << 1000.0 << false;
}

// Never NaN or infinite: what cannot be corrected stays as counted, with
// one warning per parameter file.
void TestPanelROI::deadTimeModels()
{
    QFETCH(int, type);
    QFETCH(int, ch);
    QFETCH(double, tp);
    QFETCH(double, ta);
    QFETCH(double, time);
    QFETCH(double, expected);
    QFETCH(bool, warned);
    Panel t(2);
    // One pair for two channels, so channel 1 has no parameters.
    t.p.dtParams = {qMakePair(tp, ta)};
    QRadioButton *b[] = {t.p.CrType1, t.p.CrType2, t.p.CrType3, t.p.CrType4};
    // Qt does not let the checked button of an exclusive group be unchecked, so the group is
    // dissolved first; otherwise type 0 could not be reached.
    for (QRadioButton *r : b)
        r->setAutoExclusive(false);
    for (QRadioButton *r : b)
        r->setChecked(false);
    if (type > 0)
        t.p.setDTCType(type);
    QSignalSpy log(&t.p, &SetUpSFluo::LogMsg);
    const double got = t.p.DTCorrect(ch, 10000 * time, 1000, time);
    QVERIFY(std::isfinite(got));
    QVERIFY2(std::fabs(got - expected) < 1e-9 * expected, qPrintable(QString::number(got, 'g', 12)));
    QCOMPARE(log.count(), warned ? 1 : 0);
    // The same call again: a second warning for the same parameters would raise the count.
    t.p.DTCorrect(ch, 10000 * time, 1000, time);
    QCOMPARE(log.count(), warned ? 1 : 0);
}

// The view's energy and fit settings as the fields give them.
void TestPanelROI::fitAndEnergyFields()
{
    Panel t;
    QSignalSpy energy(&t.p, &SetUpSFluo::askSetMaxMCAEnergy);
    QSignalSpy loops(&t.p, &SetUpSFluo::askSetMaxLoop);
    // 20 keV is the lower limit: 15 and the unreadable "x" are raised to it, 25 passes. The
    // requests are read by position, so each input has to give one.
    for (const QString &e : {"15", "25", "x"}) {
        t.p.MaxMCAEnergyInput->setText(e);
        t.p.newMaxMCAEnergy();
    }
    QCOMPARE(energy.at(0).at(0).toDouble(), 20.0);
    QCOMPARE(energy.at(1).at(0).toDouble(), 25.0);
    QCOMPARE(energy.at(2).at(0).toDouble(), 20.0);
    QCOMPARE(t.p.MaxMCAEnergyInput->text(), QString("20"));
    QStringList shown;
    for (const QString &n : {"0", "1", "-5", "2", "two"}) {
        t.p.MaxLoop->setText(n);
        t.p.newMaxLoop();
        // The field is compared together with the value sent, so both must show the corrected
        // number. Everything below 1, and text that is no number, becomes 1.
        shown << t.p.MaxLoop->text() + "/" + loops.last().at(0).toString();
    }
    QCOMPARE(shown, QStringList({"1/1", "1/1", "1/1", "2/2", "1/1"}));
}

// Two panels into one dump and back: every line a panel wrote comes back
// to it alone; Auto Set All waits in savedAutoROIsetAll.
void TestPanelROI::dumpRoundTripOfTwoPanels()
{
    Panel a(19), b(7);
    a.show(4);
    // Only channels 0 and 1 are changed; the other 17 keep the whole spectrum and are compared
    // after the round trip too.
    a.setROIs({"100-200", "101-201"});
    a.p.SelRealTime->setChecked(false);
    a.p.SelLiveTime->setChecked(true);
    a.p.PresetTime->setText("3.5");
    a.p.SELBs2->setSelected(2, false);
    a.p.MCARecFile->setText("a-file.dat");
    a.p.AutoROIsetAll->setChecked(true);
    b.show(6);
    b.setROIs({"7-8", "9-10", "11-12", "13-14", "15-16", "17-18", "19-20"});
    b.p.AutoROIsetAll->setChecked(false);
    b.p.DispElmNames->setChecked(false);
    b.p.MCARecFile->setText("b-file.dat");
    b.p.elmChooser()->setAtomChecked(28, false);

    QString text;
    QTextStream out(&text);
    // The number given here stands first after the colon of each line and tells the panels apart
    // when restoring.
    a.p.FullDump(0, out);
    b.p.FullDump(1, out);
    QVERIFY(a.p.AutoROIsetAll->isChecked());
    const QStringList lines = text.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.filter("Selected ROI of a MCA").size(), 19 + 7);
    // The odd spelling "TIme" is part of the stored label. restoreLines() shows that a line spelt
    // otherwise is not taken, so the label must not be tidied.
    QVERIFY(lines.contains("Select Integral TIme is Live Time           : 0 1"));
    // Panel 1, channel 6, start 19, end 20.
    QVERIFY(lines.contains("Selected ROI of a MCA                       : 1 6 19 20"));
    // Labels are padded to 44 characters, so a longer label would move its colon and fail here.
    for (const QString &l : lines)
        QCOMPARE(l.indexOf(':'), 44);

    Panel a2(19), b2(7);
    a2.p.AutoROIsetAll->setChecked(false);
    b2.p.AutoROIsetAll->setChecked(false);
    // Every line goes to both panels, and each has to pick its own by the number.
    for (const QString &l : lines) {
        a2.p.FullRestore(0, l);
        b2.p.FullRestore(1, l);
    }
    QCOMPARE(a2.rois(), a.rois());
    QCOMPARE(b2.rois(), b.rois());
    QCOMPARE(a2.p.MCACh->value(), 4);
    QCOMPARE(b2.p.shownChannel(), 6);
    QVERIFY(a2.p.SelLiveTime->isChecked() && !a2.p.SelRealTime->isChecked());
    QCOMPARE(a2.p.PresetTime->text(), QString("3.5"));
    // Channel 3 is checked beside channel 2 to show that only the stored one was turned off; atoms
    // 28 and 27 below serve the same end.
    QVERIFY(!a2.p.SELBs2->isSelected(2) && a2.p.SELBs2->isSelected(3));
    QCOMPARE(a2.p.MCARecFile->text(), QString("a-file.dat"));
    QCOMPARE(b2.p.MCARecFile->text(), QString("b-file.dat"));
    QVERIFY(!b2.p.DispElmNames->isChecked());
    QVERIFY(!b2.p.elmChooser()->isAtomChecked(28) && b2.p.elmChooser()->isAtomChecked(27));
    // The stored setting is kept aside, and the check box itself stays off as set before the
    // restore.
    QVERIFY(a2.p.savedAutoROIsetAll && !b2.p.savedAutoROIsetAll);
    QVERIFY(!a2.p.AutoROIsetAll->isChecked());
}

void TestPanelROI::restoreLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("rois");
    QTest::addColumn<QString>("inputs");
    QTest::addColumn<int>("asked"); // askSetROI emitted
    const QStringList whole{"0-2047", "0-2047", "0-2047"};
    QTest::newRow("ROI of a channel")
        << "Selected ROI of a MCA                       : 0 1 5 9" << QStringList{"0-2047", "5-9", "0-2047"}
        << "0 2047" << 0;
    QTest::newRow("negative channel") << "Selected ROI of a MCA                       : 0 -1 5 9" << whole
                                      << "0 2047" << 0;
    // With three channels, 3 is the first number past the end.
    QTest::newRow("channel past the unit") << "Selected ROI of a MCA                       : 0 3 5 9" << whole
                                           << "0 2047" << 0;
    // The text must not be read as channel 0, unlike the row "x" in a ROI file.
    QTest::newRow("channel not a number") << "Selected ROI of a MCA                       : 0 x 5 9" << whole
                                          << "0 2047" << 0;
    QTest::newRow("another panel's ROI") << "Selected ROI of a MCA                       : 1 1 5 9" << whole
                                         << "0 2047" << 0;
    // Changes the two input fields and tells the view, but leaves the stored ROIs as they were.
    QTest::newRow("shown ROI") << "Displaying ROI                              : 0 12 34" << whole << "12 34"
                               << 1;
    QTest::newRow("another panel's shown ROI still tells the view")
        << "Displaying ROI                              : 1 12 34" << whole << "0 2047" << 1;
    // The value after the panel number is missing; the preset time must not be emptied by it.
    QTest::newRow("label and number only") << "Selected Integral Time                      : 0" << whole
                                           << "0 2047" << 0;
    QTest::newRow("Time spelt otherwise") << "Select Integral Time is Live Time           : 0 1" << whole
                                          << "0 2047" << 0;
}

void TestPanelROI::restoreLines()
{
    QFETCH(QString, line);
    QFETCH(QStringList, rois);
    QFETCH(QString, inputs);
    QFETCH(int, asked);
    Panel t;
    // Turned off first, so a line that was wrongly accepted would show as Live turned on.
    t.p.SelLiveTime->setChecked(false);
    const QString time = t.p.PresetTime->text();
    QSignalSpy view(&t.p, &SetUpSFluo::askSetROI);
    t.p.FullRestore(0, line);
    QCOMPARE(t.rois(), rois);
    QCOMPARE(t.p.ROIStartInput->text() + " " + t.p.ROIEndInput->text(), inputs);
    QCOMPARE(int(view.count()), asked);
    QVERIFY(!t.p.SelLiveTime->isChecked());
    QCOMPARE(t.p.PresetTime->text(), time);
}

QTEST_MAIN(TestPanelROI)
#include "tst_panelroi.moc"
