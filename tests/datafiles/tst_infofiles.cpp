// The information files beside the data files, from fixture runs, compared
// with stored files byte for byte (VELMAR_WRITE_EXPECTED=1 writes them).
#include "datafiles/InfoFiles.h"

#include <QFile>
#include "support/ExpectedFiles.h"

#include <QtTest>

namespace {
// Companion and Measurement both take their common part from here, so one changed value alters
// companion.info and both measurement files at once.
void fillCommon(InfoFiles::Common &c)
{
    InfoFiles::Detector i0{"I0", "S000", "cnt", 1, false, 0, 0, 0};
    InfoFiles::Detector pam{"PAM A1", "S002", "A", 2, true, -5, -10, -3};
    InfoFiles::Detector ssd{"SSD", "S021", "cnt", 3, false, 0, 0, 0};
    c.detectors = {i0, pam, ssd};
    // One flag is set and one name is empty, so the stored files fix how both cases are written.
    c.buttons = {{"I0", false}, {"I1", true}, {"", false}, {"mu", false}};
    // The third text is a number, an empty string and letters in turn, so the stored files also
    // cover texts that cannot be converted.
    c.motors = {{"M000", "Theta", "134567", "deg", 0, 0.0001},
                {"M001", "Stage X", "", "mm", 100, 0.001},
                {"M002", "Stage Z", "abc", "mm", 100, 0.001}};
    c.additional = {"# Device Id : S021\n# Num of Detectors : 2\n0 10 20 1.0 2.0\n"};
    c.records = {{"R000", "Room T", "23.5", "C"}};
}
} // namespace

class TestInfoFiles : public QObject
{
    Q_OBJECT

private slots:
    void labelsAndBanners();
    void companion();
    void measurement_data();
    void measurement();
    void endRecord();
};

void TestInfoFiles::labelsAndBanners()
{
    // Labels are padded to 30 columns: 7 letters and 23 spaces, then the colon. The 29-character
    // label below gets one space; the one of 35 is neither cut nor padded.
    QCOMPARE(InfoFiles::InfoLabel("Repeats", "3 [cycles]"),
             QString("Repeats") + QString(23, ' ') + ": 3 [cycles]");
    QCOMPARE(InfoFiles::InfoLabel("EIiKM 1 (Used) / 0 (Not Used)", "0"),
             QString("EIiKM 1 (Used) / 0 (Not Used) : 0"));
    QCOMPARE(InfoFiles::InfoLabel(QString(35, 'x'), "v"), QString(35, 'x') + ": v");
    // The leading "# " counts in the width: 16 characters and 14 spaces make 30, so the colon
    // stands where it does after a label.
    QCOMPARE(InfoFiles::WriteInfoBanner("Used Detectors", ": No., Name, Id on def file, Display Mode, Metric Unit"),
             (QStringList{"#", "# Used Detectors" + QString(14, ' ')
                                    + ": No., Name, Id on def file, Display Mode, Metric Unit",
                          "#"}));
    QCOMPARE(InfoFiles::WriteInfoBanner("General Info"), (QStringList{"#", "# General Info", "#"}));
    // Each channel gives its number and then 1 or 0, and the numbers start again at 0 for the next
    // unit: the first gives 0 1 1 0 2 1, the second 0 0 1 1.
    QCOMPARE(InfoFiles::finalSSDChannels({{true, false, true}, {false, true}}),
             QString("Finally Used SSD Channels: 0 1 1 0 2 1 0 0 1 1"));
}

void TestInfoFiles::companion()
{
    InfoFiles::Companion c;
    fillCommon(c);
    c.hiddenMotors = {{"M009", "dTh1", "-25", "pls", 0, 1}};
    c.atom = 29;
    c.atomName = "Cu";
    c.edge = 0;
    c.edgeName = "K";
    c.edgeKeV = 8.97898;
    c.d = 3.1355316;
    compareWithExpected("companion.info", joinedLines(InfoFiles::companionBody(c)));
    // No edge energy: the angle is -1.
    c.edgeKeV = 0;
    // Taking last() also pins the angle as the closing line of the body.
    QCOMPARE(InfoFiles::companionBody(c).last(), QString("Selected Edge Angle  [deg] : -1"));
}

void TestInfoFiles::measurement_data()
{
    QTest::addColumn<bool>("qxafs");
    QTest::newRow("step scan") << false;
    QTest::newRow("QXAFS with equal k") << true;
}

void TestInfoFiles::measurement()
{
    QFETCH(bool, qxafs);
    InfoFiles::Measurement m;
    fillCommon(m);
    m.start = QDateTime(QDate(2026, 12, 31), QTime(14, 5, 6, 789));
    // The ring value below is set in both rows and only this flag differs, so the QXAFS file shows
    // the case without a ring sensor.
    m.hasRing = !qxafs;
    m.ring = 449.94;
    m.initialKeV = 10;
    // Bragg's law at 10 keV: 1.23984 / 6.27106 is a sine of 0.1977, about 11.40 degrees. 6.27106
    // is twice crystalD, so another crystal needs both changed.
    m.initialDeg = std::asin(12.398424360387684 / 10 / 6.27106) * 180 / 3.1415926535;
    m.crystalName = "Si(111)";
    m.crystalD = 3.1355316;
    m.qxafs = qxafs;
    m.modeName = qxafs ? "QTrans" : "";
    m.atomSymbol = "Cu";
    m.edgeName = "K";
    m.edgeKeV = 8.97898;
    XafsBlockSet &b = m.blocks;
    b.unit = 0;
    b.blocks = 3;
    // Three blocks need four boundaries, since each block ends where the next starts. The angles
    // fall as the energies rise.
    const double st[] = {8679, 8939, 9029, 10079};
    const double deg[] = {13.17, 12.78, 12.65, 11.31};
    for (int i = 0; i < 4; i++) {
        b.start[i] = st[i];
        b.startDeg[i] = deg[i];
    }
    b.points[0] = 40;
    b.points[1] = 300;
    b.points[2] = 350;
    b.dwell[0] = b.dwell[1] = 1;
    b.dwell[2] = 2.5;
    m.unitName = "eV";
    m.repeats = 3;
    m.eqInK = qxafs;
    m.eqInKFromKeV = 9.029;
    m.eqInKE0keV = 8.979;
    m.eqInKDeltaK = 0.05;
    m.eqInKMaxK = 16;
    m.eqInKPoints = 390;
    // Filled for the step scan too, like the equal-k values, so its stored file also records how
    // they are treated when qxafs is false.
    m.q = {true, 0.09, 60, 131000, 132000, 140000, 141000, 10, 800, 0.1, 0.25};
    compareWithExpected(qxafs ? "qxafs-measurement.info" : "step-measurement.info",
                        joinedLines(InfoFiles::measurementInfo(m)));
}

void TestInfoFiles::endRecord()
{
    // Single-digit parts show the zero padding: 5 ms becomes .005. A count of -1 leaves the points
    // line out; 500 adds it as the last line.
    const QDateTime end(QDate(2027, 1, 1), QTime(2, 40, 1, 5));
    QCOMPARE(InfoFiles::endRecord(end, -1),
             (QStringList{"#", "# Record on End of Measurement", "#",
                          "End Date" + QString(22, ' ') + ": 27.01.01 02:40:01.005"}));
    QCOMPARE(InfoFiles::endRecord(end, 500).last(),
             "Measured Points" + QString(15, ' ') + ": 500");
}

QTEST_GUILESS_MAIN(TestInfoFiles)
#include "tst_infofiles.moc"
