// The driver status panel with units of its own: one row per driver in
// first-seen order with second devices in both rows, the lamps and lists
// following the units' signals, the two Clear buttons, the watch switch
// that cannot be unchecked, the server state, the encoder box and its
// dump line.
#include "settings/Conditions.h"
#include "stars/StarsSV2.h"
#include "units/AMotor.h"
#include "units/ASensor.h"
#include "units/Status.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class TestStatus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void rowsAndDevices();
    void busyLamps();
    void clearButtons();
    void hiddenPageCatchesUp();
    void watchSwitch();
    void serverState();
    void encoderBoxAndDump();

private:
    QStringList devices(int row) const;
    QTemporaryDir work;
    QString oldCwd;
    QVector<AMotor *> motors;
    QVector<ASensor *> sensors;
    std::unique_ptr<Status> st;
    // Placed in the panel, which then owns them.
    StarsSV2 *ssv = nullptr;
    Conditions *conds = nullptr;
};

static void name(AUnit0 *u, const QString &n, const QString &drv)
{
    u->Name = n;
    u->Driver = drv;
}

void TestStatus::initTestCase()
{
    oldCwd = QDir::currentPath();
    QDir::setCurrent(work.path());
    auto *m1 = new AMotor, *m2 = new AMotor;
    name(m1, "Theta", "pm16c");
    name(m2, "Slit", "sc400");
    auto *s1 = new ASensor, *s2 = new ASensor;
    name(s1, "I0", "pm16c"); // a second unit of the first driver
    name(s2, "I2 via PAM", "counter");
    s2->HasDev2 = true;
    s2->Driver2 = "sc400";
    motors = {m1, m2};
    sensors = {s1, s2};
    ssv = new StarsSV2;
    conds = new Conditions;
    st = std::make_unique<Status>();
    st->setupStatArea(&motors, &sensors, ssv, nullptr, conds, nullptr, nullptr, nullptr);
    st->show();
    QVERIFY(QTest::qWaitForWindowExposed(st.get()));
}

void TestStatus::cleanupTestCase()
{
    st.reset();
    qDeleteAll(motors);
    qDeleteAll(sensors);
    QDir::setCurrent(oldCwd);
}

QStringList TestStatus::devices(int row) const
{
    QStringList d;
    auto *box = qobject_cast<QComboBox *>(st->WatchGrid->itemAtPosition(row + 2, 1)->widget());
    for (int i = 0; box && i < box->count(); i++)
        d << box->itemText(i);
    return d;
}

void TestStatus::rowsAndDevices()
{
    QCOMPARE(st->Drivers, (QStringList{"pm16c", "sc400", "counter"}));
    QCOMPARE(devices(0), (QStringList{"Theta", "I0"}));
    QCOMPARE(devices(1), (QStringList{"Slit", "I2 via PAM"}));
    QCOMPARE(devices(2), QStringList{"I2 via PAM"});
    QCOMPARE(st->BusyLabels[0]->styleSheet(), st->OkStyle);
    QVERIFY(st->EnableLabels[0]->styleSheet().isEmpty());
}

// A busy report with a channel after the dot finds its row; busy-2 by the
// whole name.
void TestStatus::busyLamps()
{
    AMotor *theta = motors[0];
    theta->IsBusy = true;
    theta->BusyReason = "SetValue";
    emit theta->ChangedIsBusy1("pm16c.0");
    QCOMPARE(st->BusyLabels[0]->styleSheet(), QString("background-color: #ffaaaa"));
    QCOMPARE(st->BusyUnitsBoxes[0]->itemText(0), QString("Theta:SetValue"));
    theta->IsBusy = false;
    emit theta->ChangedIsBusy1("pm16c.0");
    QCOMPARE(st->BusyLabels[0]->styleSheet(), QString("background-color: #aaffaa"));
    QCOMPARE(st->BusyUnitsBoxes[0]->count(), 0);

    theta->IsBusy2On("pm16c", "GetValue");
    QCOMPARE(st->Busy2Labels[0]->styleSheet(), st->NgStyle);
    QCOMPARE(st->Busy2UnitsBoxes[0]->itemText(0), QString("Theta:GetValue"));
    emit theta->ChangedIsBusy2("pm16c.0"); // with a channel: no row
    QCOMPARE(st->Busy2Labels[0]->styleSheet(), st->NgStyle);
    emit theta->Enabled("pm16c", false);
    QCOMPARE(st->EnableLabels[0]->styleSheet(), st->NgStyle);
    emit theta->Enabled("nosuchdriver", true);
}

// The first Clear re-enables the row's units (their busy state goes, one
// busy-2 count with it); the second clears both busy flags.
void TestStatus::clearButtons()
{
    AMotor *theta = motors[0];
    theta->IsBusy = true;
    emit theta->ChangedIsBusy1("pm16c");
    st->ClrEnableButtons[0]->click();
    QVERIFY(theta->Enable && !theta->IsBusy);
    QCOMPARE(st->EnableLabels[0]->styleSheet(), st->OkStyle);
    QCOMPARE(st->BusyLabels[0]->styleSheet(), st->OkStyle);

    AMotor *slit = motors[1];
    slit->IsBusy = true;
    slit->IsBusy2 = true;
    emit slit->ChangedIsBusy1("sc400");
    emit slit->ChangedIsBusy2("sc400");
    QCOMPARE(st->BusyLabels[1]->styleSheet(), st->NgStyle);
    st->ClrBusyButtons[1]->click();
    QVERIFY(!slit->IsBusy && !slit->IsBusy2);
    QCOMPARE(st->BusyLabels[1]->styleSheet(), st->OkStyle);
    QCOMPARE(st->Busy2Labels[1]->styleSheet(), st->OkStyle);
}

// A hidden page leaves its lamps and lists as they were and brings every
// changed row up to date when it is shown again.
void TestStatus::hiddenPageCatchesUp()
{
    AMotor *theta = motors[0];
    AMotor *slit = motors[1];
    st->hide();
    theta->IsBusy = true;
    theta->BusyReason = "SetValue";
    emit theta->ChangedIsBusy1("pm16c");
    slit->IsBusy2On("sc400", "GetValue");
    QCOMPARE(st->BusyLabels[0]->styleSheet(), st->OkStyle);
    QCOMPARE(st->BusyUnitsBoxes[0]->count(), 0);
    st->show();
    QCOMPARE(st->BusyLabels[0]->styleSheet(), st->NgStyle);
    QCOMPARE(st->BusyUnitsBoxes[0]->itemText(0), QString("Theta:SetValue"));
    QCOMPARE(st->Busy2Labels[1]->styleSheet(), st->NgStyle);
    QCOMPARE(st->Busy2UnitsBoxes[1]->itemText(0), QString("Slit:GetValue"));
    QCOMPARE(st->Busy2Labels[0]->styleSheet(), st->OkStyle);

    st->hide();
    theta->IsBusy = false;
    emit theta->ChangedIsBusy1("pm16c");
    slit->IsBusy2Off("sc400");
    st->show();
    QCOMPARE(st->BusyLabels[0]->styleSheet(), st->OkStyle);
    QCOMPARE(st->BusyUnitsBoxes[0]->count(), 0);
    QCOMPARE(st->Busy2Labels[1]->styleSheet(), st->OkStyle);
}

// Off, changes are not shown; the button cannot be unchecked by a click,
// and a click while it is checked brings every row up to date.
void TestStatus::watchSwitch()
{
    auto *watch = st->findChild<QRadioButton *>("StatWatch");
    QVERIFY(watch);
    st->WatchActive = false;
    motors[1]->IsBusy = true;
    emit motors[1]->ChangedIsBusy1("sc400");
    QCOMPARE(st->BusyLabels[1]->styleSheet(), st->OkStyle);
    watch->click();
    QVERIFY(watch->isChecked());
    QVERIFY(st->WatchActive);
    QCOMPARE(st->BusyLabels[1]->styleSheet(), st->NgStyle);
    motors[1]->IsBusy = false;
    watch->click();
    QCOMPARE(st->BusyLabels[1]->styleSheet(), st->OkStyle);
}

void TestStatus::serverState()
{
    st->SetSSVStat(true);
    QCOMPARE(ssv->SSStat->text(), Status::tr("Connected"));
    QCOMPARE(ssv->SSStat->styleSheet(), st->OkStyle);
    st->SetSSVStat(false);
    QCOMPARE(ssv->SSStat->text(), Status::tr("not Connected"));
    QCOMPARE(ssv->SSStat->styleSheet(), st->NgStyle);
}

void TestStatus::encoderBoxAndDump()
{
    st->newEncTh("12.3456");
    QCOMPARE(st->EncValue->text(), QString("12.3456"));
    st->EncValue->setText("12.5");
    QSignalSpy set(st.get(), &Status::setEncNewTh);
    st->EncSet->click();
    QCOMPARE(set[0][0].toString(), QString("12.3456"));
    QCOMPARE(set[0][1].toString(), QString("12.5"));
    QString text;
    QTextStream out(&text);
    st->FullDump(out);
    out.flush();
    QCOMPARE(text, QString("Setting Encorder Value                      : 12.5\n"));
    QString line = "Setting Encorder Value                      : 10.25";
    st->FullRestore(line);
    QCOMPARE(st->EncValue->text(), QString("10.25"));
    QCOMPARE(st->EncOrig, QString("10.25"));
    QString other = "Setting Encorder Value : 3";
    st->FullRestore(other);
    QCOMPARE(st->EncValue->text(), QString("10.25"));
}

QTEST_MAIN(TestStatus)
#include "tst_status.moc"
