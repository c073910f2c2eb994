// The 2D detector against a simulated camera: exposure time, one exposure
// per point, and the base names of its image files.
#include "Sim2DDChannel.h"
#include "core/LazyFileDialog.h"
#include "units/AUnit2DD.h"
#include "units/MUnits.h"
#include "units/SensorTestUtil.h"
#include "units/UnitsBench.h"

#include <QFileDialog>
#include <QtTest>

using namespace sensortest;

// Drives the 2D detector unit through a local message server against simulated cameras and
// compares the exact command lines it sends. Every test function and data row gets its own bench
// from init(), holding one camera on the node's address and one on a channel. Most tests name a
// unit, call ready() to initialise it and forget the lines, act, and then compare taken(), which
// empties the list again. Pending states are compared before settle(), because settle() lets the
// answers in that end them.
class Test2DD : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void initialisation();
    void exposureTimes_data();
    void exposureTimes();
    void snapCommand_data();
    void snapCommand();
    void exposurePerPoint_data();
    void exposurePerPoint();
    void fileNames_data();
    void fileNames();
    void form();

private:
    UnitsBench *bench = nullptr;
};

void Test2DD::init()
{
    bench = new UnitsBench;
    QVERIFY(bench->start({{"2DD", "cam", "", {}, "GENERAL"}, {"2DD", "cam2", "c0", {}, "GENERAL"}}));
}

void Test2DD::cleanup()
{
    // The bench's members go in reverse order of declaration, so the client is destroyed before
    // the nodes, the server and the key directory it used.
    delete bench;
    bench = nullptr;
}

void Test2DD::initialisation()
{
    AUnit2DD u;
    identify(u, "S020", "2DD", "cam2", "c0");
    // Cleared first, so that the check below shows that Initialize() sets it.
    u.MIFlag = false;
    u.Initialize(bench->stars.get());
    // The device is subscribed to twice and its channel once, and the order counts. The busy
    // question goes to the channel, whereas the exposure commands in the other tests go to the
    // node.
    QCOMPARE(taken(*bench),
             (QStringList {"Velmar.S020>System flgon cam2", "Velmar.S020>System flgon cam2.c0",
                           "Velmar.S020>System flgon cam2", "Velmar.S020>cam2.c0 IsBusy"}));
    QVERIFY(u.MIFlag);
    QVERIFY(u.isTwoD());
    QVERIFY(bench->settle());
    QVERIFY(!u.IsBusy2);
}

void Test2DD::exposureTimes_data()
{
    QTest::addColumn<double>("asked");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<double>("used");
    QTest::newRow("half a second") << 0.5 << "500" << 0.5;
    // 0.0005 s is half a millisecond: the command carries 0, but the unit goes on using the time
    // that was asked for.
    QTest::newRow("below a millisecond") << 0.0005 << "0" << 0.0005;
    // 3e6 s would be 3000000000 ms, above the largest 32-bit int. The command is limited to
    // 2147483647 ms, and the unit then reports the matching 2147483.647 s instead of the time
    // asked for.
    QTest::newRow("beyond 32 bits") << 3e6 << "2147483647" << 2147483.647;
}

void Test2DD::exposureTimes()
{
    QFETCH(double, asked);
    QFETCH(QString, sent);
    QFETCH(double, used);
    AUnit2DD u;
    identify(u, "S020", "2DD", "cam2", "c0");
    QVERIFY(ready(*bench, u));
    QCOMPARE(u.SetTime(asked), used);
    QCOMPARE(u.DwellTime, used);
    QCOMPARE(u.Busy2Reason, QString("SetTime"));
    QCOMPARE(taken(*bench), QStringList {"Velmar.S020>cam2 SetExpTime " + sent});
    QVERIFY(bench->settle());
    QVERIFY(!u.IsBusy2);
    // Read only after settle(), when the camera has surely handled the command. The channel is
    // looked up by its full address although the command went to the node.
    QCOMPARE(static_cast<Sim2DDChannel *>(bench->channel("cam2.c0"))->exposureMs(),
             sent.toInt());
}

void Test2DD::snapCommand_data()
{
    QTest::addColumn<double>("dwell");
    QTest::addColumn<QString>("line");
    QTest::newRow("half a second") << 0.5 << "Velmar.S020>cam Snap 500 1";
    QTest::newRow("two and a half") << 2.5 << "Velmar.S020>cam Snap 2500 1";
    // 1234.5678 s is 1234567.8 ms, which is written with six significant digits and so becomes
    // 1.23457e+06.
    QTest::newRow("six digits") << 1234.5678 << "Velmar.S020>cam Snap 1.23457e+06 1";
}

// One exposure per point: a second call before the stage is cleared sends
// nothing.
void Test2DD::snapCommand()
{
    QFETCH(double, dwell);
    QFETCH(QString, line);
    AUnit2DD u;
    identify(u, "S020", "2DD", "cam", "");
    // Set directly instead of through SetTime(), so this test needs no SetExpTime command.
    u.DwellTime = dwell;
    QVERIFY(ready(*bench, u));
    QVERIFY(!u.GetValue0(4));
    QVERIFY(!u.GetValue0(5));
    QCOMPARE(taken(*bench), QStringList {line});
    // The second call sends nothing but still leaves its own number, 5, as the measurement id.
    QCOMPARE(u.MeasId, 5);
    QCOMPARE(u.Busy2Reason, QString("GetValue0c0"));
    QCOMPARE(u.Stage, 1);
}

void Test2DD::exposurePerPoint_data()
{
    QTest::addColumn<QString>("ch");
    QTest::newRow("camera on the node's address") << "";
    QTest::newRow("camera on a channel") << "c0";
}

// Through the measuring-unit set: the exposure is answered when it is
// over, and the camera is busy meanwhile.
void Test2DD::exposurePerPoint()
{
    QFETCH(QString, ch);
    const QString drv = ch.isEmpty() ? "cam" : "cam2";
    AUnit2DD u;
    identify(u, "S020", "2DD", drv, ch);
    // The unit is entered as its own parent, with the matching uid, before it joins the set.
    u.HasParent = true;
    u.ParentUnit = &u;
    u.PUid = u.Uid;
    QVERIFY(ready(*bench, u));
    // DevCh is the node's address when the channel is empty and node.channel otherwise, so one
    // lookup serves both rows.
    auto *cam = static_cast<Sim2DDChannel *>(bench->channel(u.DevCh));

    MUnits set;
    set.addUnit(&u);
    set.setDwellTimes(0.3);
    QString a, b;
    set.setDwellTime(a, b);
    // The exposure time must be answered first; otherwise the busy checks further down could be
    // met by this command instead of the exposure.
    QTRY_VERIFY(!set.isBusy());
    set.clearStage();
    QVERIFY(!set.getValue0(1));
    // IsBusy follows the camera's own report, so it has to be waited for. IsBusy2 is still on
    // because Snap has not been answered, and no image is counted yet.
    QTRY_VERIFY(u.IsBusy);
    QVERIFY(u.IsBusy2);
    QCOMPARE(cam->images(), 0);
    QTRY_VERIFY(!set.isBusy());
    QCOMPARE(cam->images(), 1);
    QCOMPARE(u.Busy2Count, 0);
    const QString me = "Velmar.S020>" + drv + " ";
    // One point costs two SetExpTime lines and a single Snap. All go to the node, even for the
    // camera on a channel.
    QCOMPARE(taken(*bench),
             (QStringList {me + "SetExpTime 300", me + "SetExpTime 300", me + "Snap 300 1"}));
}

void Test2DD::fileNames_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("dataFile");
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("line");
    // The directory and the suffix are dropped and -0000 is appended.
    QTest::newRow("XAFS file") << "xafs"
                               << "/data/run1/Fe-foil.dat"
                               << ""
                               << "Velmar.S020>cam SetBaseName Fe-foil-0000";
    // Only the last suffix goes: Cu.K.dat gives Cu.K.
    QTest::newRow("XAFS file with dots") << "xafs"
                                         << "Cu.K.dat"
                                         << ""
                                         << "Velmar.S020>cam SetBaseName Cu.K-0000";
    QTest::newRow("picked here") << "selected"
                                 << "Fe-foil.dat"
                                 << "/images/sample3.img"
                                 << "Velmar.S020>cam SetBaseName sample3-0000";
    QTest::newRow("nothing picked") << "selected"
                                    << "Fe-foil.dat"
                                    << ""
                                    << "Velmar.S020>cam SetBaseName -0000";
    // Neither file name matters here; an extension is sent in place of a base name.
    QTest::newRow("the controller's") << "controller"
                                      << "Fe-foil.dat"
                                      << "/images/sample3.img"
                                      << "Velmar.S020>cam SetExt 0000";
    // A line break in a name would end the command line early.
    QTest::newRow("name with a line break") << "xafs"
                                            << "/data/Fe\nVelmar>System flgoff cam.dat"
                                            << ""
                                            << "Velmar.S020>cam SetBaseName FeVelmar>System "
                                               "flgoff cam-0000";
}

// The base name goes out at every new data file, through the
// measuring-unit set as the XAFS start sends it.
void Test2DD::fileNames()
{
    QFETCH(QString, choice);
    QFETCH(QString, dataFile);
    QFETCH(QString, picked);
    QFETCH(QString, line);
    AUnit2DD u;
    identify(u, "S020", "2DD", "cam", "");
    QVERIFY(ready(*bench, u));
    // Emitting the dialog's signal stands for a user's choice without opening the dialog.
    if (!picked.isEmpty())
        emit u.SelFileDialog->fileSelected(picked);
    QCOMPARE(u.SelectedFileName->text(), picked);
    (choice == "xafs" ? u.UseFileNameAsXAFS
                      : choice == "selected" ? u.UseSelectedFileName : u.UseSelectedBy2DDCtrl)
        ->setChecked(true);

    MUnits set;
    set.addUnit(&u);
    set.setDataFileName(dataFile);
    set.sendFileNames();
    QCOMPARE(taken(*bench), QStringList {line});
    QVERIFY(bench->settle());
    QVERIFY(!u.IsBusy2);
    auto *cam = static_cast<Sim2DDChannel *>(bench->channel("cam"));
    // section(' ', 2) takes everything from the third word on, so a base name with spaces is
    // compared whole. The row with an empty name is checked by its command line only.
    if (choice == "controller")
        QCOMPARE(cam->extension(), QString("0000"));
    else if (!line.endsWith(" -0000"))
        QCOMPARE(cam->baseName(), line.section(' ', 2));
}

void Test2DD::form()
{
    AUnit2DD u;
    QVERIFY(u.UseFileNameAsXAFS->isChecked());
    u.UseSelectedFileName->setChecked(true);
    QVERIFY(!u.UseFileNameAsXAFS->isChecked());
    u.UseSelectedBy2DDCtrl->setChecked(true);
    QVERIFY(!u.UseSelectedFileName->isChecked());
    QVERIFY(u.SelectedFileName->isReadOnly());
    QCOMPARE(u.SelFileDialog->dialog()->acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(u.SelFileDialog->dialog()->nameFilters(), (QStringList {"*.img", "*.dat", "*"}));
    QVERIFY(!u.ctrlForm()->isVisible());

    // Built on the parent it is given, outside the parent's own contents.
    QWidget main;
    // Owned by main through the QObject parent, so it is not deleted here.
    auto *onMain = new AUnit2DD(&main);
    QCOMPARE(onMain->parent(), &main);
    QCOMPARE(onMain->ctrlForm()->parentWidget(), &main);
    QVERIFY(onMain->ctrlForm()->isWindow());
    // A title set on the parent by mistake instead of on the form would show here.
    QCOMPARE(main.windowTitle(), QString());
}

// The unit builds widgets and a file dialog, so the tests need the full application object.
QTEST_MAIN(Test2DD)
#include "tst_2dd.moc"
