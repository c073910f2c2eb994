// The summary templates of the measurement log: the default texts, a step
// run's and a quick run's summary in every unit, the keys a step run leaves.
#include "MeasLogCase.h"

class TestLogSummary : public MeasLogCase
{
    Q_OBJECT

private slots:
    // Runs once, before the first init(). Test mode redirects the standard paths, so files that a
    // test writes there stay apart from the user's own settings.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { fresh(); }
    void cleanup() { clean(); }

    void defaultTemplates();
    void stepSummary();
    void quickSummary_data();
    void quickSummary();
    void keysLeftInStepMode();
    void noBlocks();
};

void TestLogSummary::defaultTemplates()
{
    // The default texts are compared character by character, so a change of spacing, key or line
    // break in a template fails here.
    Conditions page;
    QCOMPARE(page.stepScanLogTemplate(),
             QString("\n-------------\nDate       : %DATE%\nTime       : %TIME%\n"
                     "File Name  : %FNAME%\nComment    : %COMMENT%\nBlock Params : %UNIT%\n"
                     "%BLOCK%\n-------------\n"));
    QCOMPARE(page.quickScanLogTemplate(),
             QString("\n-------------\nDate       : %DATE%\nTime       : %TIME%\n"
                     "File Name  : %FNAME%\nComment    : %COMMENT%\nStart Eng. : %QSTART%\n"
                     "End Eng.   : %QEND%\nStep Eng.  : %QSTEP%\nPoints     : %QPOINTS%\n"
                     "Meas Time  : %QDWELL%\n-------------\n"));
}

void TestLogSummary::stepSummary()
{
    // Four boundaries make three blocks, and each block has its own step, point count and time.
    // Unit 0 is eV. Block i runs from boundary i to i + 1, so 8950 ends the first line of the
    // summary and starts the second.
    setBlocks(0, {8800, 8950, 9050, 9500}, {5, 0.5, 2.25}, {30, 200, 200}, {1, 1.5, 2});
    mw->DFName = "/data/Cu.dat";
    // The comment itself contains a key. It is expected as "foil Step XAFS", so %MODE% has to be
    // replaced after %COMMENT% is filled in.
    mw->EditCMT->setText("foil %MODE%");
    mw->logAXafsMeasurement();
    // Date and time vary from run to run and are matched by their digits alone; dots in the fixed
    // text are escaped so that they match literally.
    const QString re = QString("^") + Stamp
        + "\n-------------\n"
          "Date       : \\d\\d/\\d\\d/\\d\\d\n"
          "Time       : \\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d\n"
          "File Name  : /data/Cu\\.dat\n"
          "Comment    : foil Step XAFS\n"
          "Block Params : eV\n"
          "  8800 - 8950, 5, 30, 1\n"
          "  8950 - 9050, 0\\.5, 200, 1\\.5\n"
          "  9050 - 9500, 2\\.25, 200, 2\n"
          "-------------\n$";
    QVERIFY2(QRegularExpression(re).match(logText()).hasMatch(), qPrintable(logText()));
}

void TestLogSummary::quickSummary_data()
{
    const double hc = 12.398424360387684;
    // Bragg's law: turns an energy in keV into the angle for lattice spacing d in angstrom. For 10
    // keV and d = 3.13553 it gives asin(0.19771), about 11.40 degrees.
    auto deg = [&](double keV, double d) { return std::asin(hc / keV / (2 * d)) * 180 / M_PI; };
    QTest::addColumn<double>("d");
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<double>("step");
    QTest::addColumn<QString>("expected");
    QTest::newRow("keV as entered") << 3.13553 << 1 << 8.9 << 9.5 << 0.0005
                                    << "8.90000\nEnd Eng.   : 9.50000\nStep Eng.  : 0.00050";
    // A quick summary gives energies in keV with five decimals whatever the input unit is, so 8900
    // eV becomes 8.90000 and 0.5 eV becomes 0.00050.
    QTest::newRow("eV") << 3.13553 << 0 << 8900.0 << 9500.0 << 0.5
                        << "8.90000\nEnd Eng.   : 9.50000\nStep Eng.  : 0.00050";
    // A wavelength of hc / 10, about 1.23984 angstrom, has to come back as 10.00000 keV.
    QTest::newRow("angstrom") << 3.13553 << 2 << hc / 10 << hc / 12.5 << hc / 1000
                              << "10.00000\nEnd Eng.   : 12.50000\nStep Eng.  : 1000.00000";
    QTest::newRow("degrees") << 3.13553 << 3 << deg(10, 3.13553) << deg(12.5, 3.13553)
                             << deg(20, 3.13553)
                             << "10.00000\nEnd Eng.   : 12.50000\nStep Eng.  : 20.00000";
    // With the smaller spacing 10 keV lies at about 22.24 degrees instead of 11.40, so this row
    // fails if the conversion ignores the spacing that was set.
    QTest::newRow("degrees, other crystal")
        << 1.63762 << 3 << deg(10, 1.63762) << deg(30, 1.63762) << deg(20, 1.63762)
        << "10.00000\nEnd Eng.   : 30.00000\nStep Eng.  : 20.00000";
}

void TestLogSummary::quickSummary()
{
    QFETCH(double, d);
    QFETCH(int, unit);
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(double, step);
    QFETCH(QString, expected);
    // The spacing must be in place before the summary is written, because angles are converted to
    // energies with it.
    mw->units->setD(d);
    setBlocks(unit, {start, end}, {step}, {1200}, {60});
    mw->QXafsMode->setChecked(true);
    // The two added keys show that %UNIT% still names the unit selected for input, although the
    // energies above it are written in keV.
    mw->conds->setQuickScanLogTemplate(mw->conds->quickScanLogTemplate() + "%UNIT% %MODE%\n");
    mw->logAXafsMeasurement();
    const QString text = logText();
    QVERIFY2(text.contains("Start Eng. : " + expected
                           + "\nPoints     : 1200\n"
                             "Meas Time  : 60\n-------------\n"
                           + mw->SelBLKUnit->itemText(unit) + " Quick XAFS\n"),
             qPrintable(text));
}

void TestLogSummary::keysLeftInStepMode()
{
    setBlocks(1, {8.9, 9.5}, {0.001}, {600}, {1});
    // Keys that belong to the quick summary stay in the text as they are in a step run, while
    // %MODE%, %UNIT% and %DATE% are replaced.
    mw->conds->setStepScanLogTemplate("%QSTART% %QPOINTS% %MODE% %UNIT% %DATE%");
    mw->logAXafsMeasurement();
    QVERIFY2(QRegularExpression(QString("^") + Stamp
                                + "%QSTART% %QPOINTS% Step XAFS keV \\d\\d/\\d\\d/\\d\\d\n$")
                 .match(logText())
                 .hasMatch(),
             qPrintable(logText()));
}

void TestLogSummary::noBlocks()
{
    // A single boundary encloses no block, so %BLOCK% becomes an empty string and the brackets end
    // up side by side.
    setBlocks(0, {8800}, {}, {}, {});
    mw->conds->setStepScanLogTemplate("[%BLOCK%]");
    mw->logAXafsMeasurement();
    QVERIFY(logText().endsWith("> []\n"));
}

QTEST_MAIN(TestLogSummary)
#include "tst_logsummary.moc"
