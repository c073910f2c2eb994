// Saving a measured scan from the set-up page: which view is saved, the
// refusals, the question before a file is replaced, and the name/data
// state of the file field.
#include "core/Constants.h"
#include "datafiles/DataTypeTables.h"
#include "mainwindow/MainWindow.h"
#include "support/TextFiles.h"
#include "support/WindowWorkDir.h"
#include "units/AMotor.h"
#include "units/ASensor.h"
#include "views/ViewCTRL.h"
#include "views/XYView.h"

#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>

#include <memory>

class TestScanFileWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void fileNames_data();
    void fileNames();
    void refusals_data();
    void refusals();
    void savesTheNewestMeasuredScan();
    void savingOntoAFileAsks_data();
    void savingOntoAFileAsks();

private:
    // A measured scan view of n points (its description valid or not).
    XYView *scanView(int n, bool valid);
    std::unique_ptr<WindowWorkDir> tmp;
    QTemporaryDir config;
    std::unique_ptr<MainWindow> mw;
};

void TestScanFileWindow::initTestCase()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    tmp = std::make_unique<WindowWorkDir>();
    SetupDataTypeTables();
    mw = std::make_unique<MainWindow>("Velmar", tmp->path(), false);
}

void TestScanFileWindow::cleanupTestCase()
{
    mw.reset();
    tmp.reset();
}

XYView *TestScanFileWindow::scanView(int n, bool valid)
{
    mw->SetUpNewView(XYVIEW, D_SCAN, ORIG_MEAS, nullptr, true, true);
    auto *v = qobject_cast<XYView *>(mw->findAView(D_SCAN, ORIG_MEAS));
    v->si.valid = valid;
    v->si.motor = mw->AMotors.value(0);
    v->si.sensor = v->si.sensor0 = mw->ASensors.value(0);
    for (int i = 0; i < n; i++)
        v->NewPoint(0, 100 * i, i * i);
    return v;
}

void TestScanFileWindow::fileNames_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no suffix") << "data1" << "data1.dat";
    QTest::newRow("another suffix") << "data1.txt" << "data1.txt.dat";
    QTest::newRow("dat") << "data1.dat" << "data1.dat";
}

void TestScanFileWindow::fileNames()
{
    QFETCH(QString, chosen);
    QFETCH(QString, shown);
    mw->ScanDataNew = 1;
    mw->setSelectedScanFName(chosen);
    QCOMPARE(mw->ScanRecFileName->text(), shown);
    QCOMPARE(mw->ScanRecFileName->styleSheet(), FNameStatStyles[1][1]);
    QCOMPARE(mw->ScanRecFileName->toolTip(), QString("The data and the name is new, but not saved."));
    mw->setSelectedMonFName(chosen);
    QCOMPARE(mw->MonRecFile->text(), shown);
    QCOMPARE(mw->MonRecFile->styleSheet(), FNameStatStyles[mw->MonDataNew][1]);
}

void TestScanFileWindow::refusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty name") << "" << true << "Save file name is not selected";
    QTest::newRow("?") << "a?b.dat" << true << "Invalid character [?] is used for the file name";
    QTest::newRow("scan did not run") << "s.dat" << false << "Scan data is not valid";
    QTest::newRow("unwritable") << "no/such/dir/s.dat" << true
                                << "The file [no/such/dir/s.dat] can not open to record the data";
}

// Nothing is written and the field keeps its state.
void TestScanFileWindow::refusals()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QFETCH(QString, message);
    scanView(5, valid);
    mw->ScanRecFileName->setText(name);
    mw->ScanDataNew = 1;
    mw->ScanNameNew = 1;
    mw->saveScanData();
    // A bare name is taken under the data root, here the working folder.
    QCOMPARE(mw->statusBar()->currentMessage(),
             QString(message).replace("[" + name + "]", "[" + QDir::current().absoluteFilePath(name) + "]"));
    QCOMPARE(mw->ScanDataNew + mw->ScanNameNew, 2);
    if (!name.isEmpty())
        QVERIFY(!QFileInfo::exists(name));
}

// The current tab shows no scan: the newest measured scan is saved; the
// field then shows old name and old data.
void TestScanFileWindow::savesTheNewestMeasuredScan()
{
    scanView(3, true);
    scanView(21, true);
    mw->SetUpNewView(XYVIEW, D_XAFS, ORIG_MEAS, nullptr, true, true);
    mw->ScanRecFileName->setText("scan1.dat");
    mw->ScanDataNew = mw->ScanNameNew = 1;
    mw->saveScanData();
    const QStringList lines = readLines("scan1.dat"); // without the empty line
    QCOMPARE(lines.size(), 16 + 1 + 21);
    QCOMPARE(lines.first(), QString("# Velmar Scan Data"));
    QCOMPARE(lines.at(16), QString("# MeasTime\t1"));
    QCOMPARE(lines.last(), QString("2000\t400"));
    QCOMPARE(mw->ScanDataNew + mw->ScanNameNew, 0);
    QCOMPARE(mw->ScanRecFileName->styleSheet(), FNameStatStyles[0][0]);
    QCOMPARE(mw->ScanRecFileName->toolTip(), QString("Both the name and the data is old."));
    // Again: asked, and on "Yes" the file is replaced, not added to.
    mw->saveScanData();
    QVERIFY(mw->ScanOverwriteBox->isVisible());
    mw->ScanOverwriteBox->button(QMessageBox::Yes)->click();
    QCOMPARE(readLines("scan1.dat").size(), 38);
}

void TestScanFileWindow::savingOntoAFileAsks_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("No") << false;
    QTest::newRow("Yes") << true;
}

// A file made by hand: "Rec" asks naming it and writes nothing before the
// answer; "No" leaves it byte for byte, "Yes" saves the scan asked about
// into the file asked about.
void TestScanFileWindow::savingOntoAFileAsks()
{
    QFETCH(bool, yes);
    scanView(4, true);
    writeFile("kept.dat", {"made by hand", "2\t3"});
    QFile f("kept.dat");
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    mw->ScanRecFileName->setText("kept.dat");
    mw->ScanDataNew = mw->ScanNameNew = 1;
    mw->ScanRec->click();
    QMessageBox *box = mw->ScanOverwriteBox;
    QVERIFY(box && box->isVisible());
    QCOMPARE(box->text(), QString("The file [%1] exists. Overwrite it?").arg(QDir::current().absoluteFilePath("kept.dat")));
    QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
    QVERIFY(!box->isModal());
    QCOMPARE(box->parentWidget(), mw.get());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
    f.close();
    // Another name meanwhile changes nothing of the answer.
    mw->ScanRecFileName->setText("other.dat");
    box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
    QVERIFY(!QFileInfo::exists("other.dat"));
    if (yes) {
        const QStringList lines = readLines("kept.dat");
        QCOMPARE(lines.first(), QString("# Velmar Scan Data"));
        QCOMPARE(lines.size(), 16 + 1 + 4);
        QCOMPARE(mw->ScanDataNew + mw->ScanNameNew, 0);
    } else {
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        f.close();
        QCOMPARE(mw->ScanDataNew + mw->ScanNameNew, 2);
    }
    QVERIFY(QFile::remove("kept.dat"));
}

QTEST_MAIN(TestScanFileWindow)
#include "tst_scanfile_window.moc"
