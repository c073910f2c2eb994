// The window's detector tables: each panel's calibration remade at every
// initialisation, an unreadable table or one without a row for the
// detector's channels told once in the log; the ROI rules of the
// Conditions page's file and of a panel's own file.
#include "mainwindow/MainWindow.h"
#include "settings/Conditions.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/KeV2Pix.h"
#include "sfluo/RoiSetup.h"
#include "sfluo/SetUpSFluo.h"
#include "support/TextFiles.h"
#include "support/WindowWorkDir.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

#include <memory>

class TestDetectorTables : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void calibrationRemadeAndToldOnce();
    void roiFiles();

private:
    QString log();
    QTemporaryDir *config = nullptr;
    std::unique_ptr<WindowWorkDir> tmp;
    std::unique_ptr<MainWindow> mw;
};

void TestDetectorTables::initTestCase()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    config = new QTemporaryDir;
    qputenv("XDG_CONFIG_HOME", config->path().toLocal8Bit());
    tmp = std::make_unique<WindowWorkDir>();
    mw = std::make_unique<MainWindow>("Velmar", tmp->path(), false);
    QVERIFY(!mw->SetUpSFluos.isEmpty());
}

void TestDetectorTables::cleanupTestCase()
{
    mw.reset();
    tmp.reset();
    delete config;
}

QString TestDetectorTables::log()
{
    mw->flushLogPage();
    return mw->LogMsgs->toPlainText();
}

void TestDetectorTables::calibrationRemadeAndToldOnce()
{
    SetUpSFluo *p = mw->SetUpSFluos[0];
    QCOMPARE(p->k2p->channels(), int(mw->SFluos[0]->SSDChs));
    // A table of the panel's own name in the working folder.
    writeFile("Own.txt", {"10 1000 1000 1000", "20 1500 1500 1500", "30 2000 2000 2000"});
    p->KeV2PixFile = "Own.txt";
    const int chs = mw->SFluos[0]->SSDChs;
    mw->SFluos[0]->setSSDChs(3);
    mw->Initialize();
    QCOMPARE(p->k2p->keV2pix(2, 25.0), 1750);

    p->KeV2PixFile = "NoSuchTable.txt";
    mw->Initialize();
    mw->Initialize();
    QCOMPARE(p->k2p->keV2pix(2, 30.0), 2047);
    QCOMPARE(p->k2p->keV2pix(2, 12.0), 1200);
    QCOMPARE(log().count("Cannot open the MCA calibration table [NoSuchTable.txt] (it does not exist)"), 1);

    // The built-in table's rows are of 7 channels.
    p->KeV2PixFile = "KeV2MCApix.txt";
    mw->SFluos[0]->setSSDChs(19);
    mw->Initialize();
    mw->Initialize();
    QCOMPARE(p->k2p->keV2pix(18, 12.0), 1200);
    QCOMPARE(log().count("The MCA calibration table [KeV2MCApix.txt] has no row for 19 channels: "
                         "0.01 keV per pixel is used."),
             1);
    mw->SFluos[0]->setSSDChs(7);
    mw->Initialize();
    QCOMPARE(log().count("has no row for"), 1);
    mw->SFluos[0]->setSSDChs(chs);
    mw->Initialize();
}

// The page's Load button feeds the window's rules; a panel passes its own
// file to its own rules; unreadable files and refused lines reach the log.
void TestDetectorTables::roiFiles()
{
    writeFile("w.roi", {"ROI Mn Ni K -0.3 0.4", "ROI Qq Fe K 0 1"});
    mw->conds->ROISetupName->setText("w.roi");
    mw->conds->ROISetupLoad->click();
    QCOMPARE(mw->roiSetup->rules().size(), 3);
    QVERIFY(std::abs(mw->roiSetup->roiStartKeV(26, 0) - 6.0908) < 1e-9);
    QVERIFY(log().contains("[ROI Qq Fe K 0 1]"));
    mw->conds->ROISetupName->setText("gone.roi");
    mw->conds->ROISetupLoad->click();
    QVERIFY(log().contains("Cannot open ROI setup file [gone.roi]"));
    QCOMPARE(mw->roiSetup->rules().size(), 3);
    // The page's new row, when pictures are asked for.
    const QString shots = qEnvironmentVariable("VELMAR_SHOT_DIR");
    if (!shots.isEmpty()) {
        mw->show();
        QTest::qWait(200);
        mw->conds->grab().save(shots + "/conditions-roi-file.png");
    }

    SetUpSFluo *p = mw->SetUpSFluos[0];
    writeFile("p.roi", {"DEFAULT_K -1 1"});
    p->loadRoiSetupFile("p.roi");
    QCOMPARE(p->RoiSetupFile, QString("p.roi"));
    QVERIFY(std::abs(p->roiSetup->roiEndKeV(26, 0) - 7.3908) < 1e-9);
    QVERIFY(std::abs(mw->roiSetup->roiEndKeV(29, 0) - mw->roiSetup->roiStartKeV(29, 0) - 1) < 1e-9);
}

QTEST_MAIN(TestDetectorTables)
#include "tst_detectortables.moc"
