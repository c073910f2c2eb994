// The stage slider on its own, with a motor that records what it is sent
// (0.001 mm per pulse, at 2500 pulses): the position display, the two
// target fields in ABS and REL, Go, the step and position buttons, the
// default speed, the busy colour, and refused targets.
#include "core/Constants.h"
#include "motion/SMButton.h"
#include "motion/Slider.h"
#include "units/AMotor.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

class StageMotor : public AMotor
{
public:
    StageMotor()
    {
        Uid = "M030";
        Name = "Sample Z";
        Unit = "mm";
        UPP = 0.001;
        Value = "2500";
    }
    void SetValue(double target) override { sent << target; }
    void SetSpeed(int speed) override { speeds << speed; }
    QList<double> sent;
    QList<int> speeds;
};

class TestSlider : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void unbound();
    void display();
    void targets_data();
    void targets();
    void goesAndButtons();
    void defaultSpeed_data();
    void defaultSpeed();
    void busyColourAndRefusals();

private:
    void typeAndFinish(QLineEdit *e, const QString &text);
    void setMode(RELABS m);

    std::unique_ptr<Slider> s;
    std::unique_ptr<StageMotor> m;
};

void TestSlider::init()
{
    s = std::make_unique<Slider>();
    m = std::make_unique<StageMotor>();
}

void TestSlider::typeAndFinish(QLineEdit *e, const QString &text)
{
    e->setText(text);
    emit e->editingFinished();
}

void TestSlider::setMode(RELABS mode)
{
    if (mode == ABS)
        s->MMRelAbs->ToAbs();
    else
        s->MMRelAbs->ToRel();
}

// Without a motor: hidden, whatever the definition file adds; nothing moves.
void TestSlider::unbound()
{
    s->addStepButton(">>", 1);
    s->go();
    s->stepButtons[0]->SMB->click();
    QVERIFY(s->isHidden());
    QCOMPARE(s->stepUnitLabel.text(), QString("[ ]"));
    QCOMPARE(s->MMSpeed->currentText(), Slider::tr("Middle"));
    s->setMotor(m.get());
    QVERIFY(!s->isHidden());
    QVERIFY(m->sent.isEmpty());
}

void TestSlider::display()
{
    s->setMotor(m.get());
    QCOMPARE(s->CurPosP->text(), QString("2500"));
    QCOMPARE(s->CurPosU->text(), QString("2.5"));
    QCOMPARE(s->Unit->text(), QString("mm"));
    QCOMPARE(s->stepUnitLabel.text(), QString("[mm]"));
    m->Value = "1234567";
    emit m->NewValue(m->Value);
    QCOMPARE(s->CurPosU->text(), QString("1234.567"));
}

void TestSlider::targets_data()
{
    QTest::addColumn<double>("center");
    QTest::addColumn<bool>("abs");
    QTest::addColumn<bool>("units"); // the field typed into
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("other");
    QTest::newRow("ABS mm") << 0.0 << true << true << "1.5" << "1500";
    QTest::newRow("REL mm") << 0.0 << false << true << "1.5" << "1500";
    QTest::newRow("ABS mm, centre -11776") << -11776.0 << true << true << "1.5" << "-10276";
    QTest::newRow("ABS pulses, centre -11776") << -11776.0 << true << false << "-10276" << "1.5";
    QTest::newRow("whole pulses, not six digits") << 0.0 << true << true << "1234.567" << "1234567";
    QTest::newRow("seven-digit millimetres") << 0.0 << true << false << "1234567" << "1234.567";
}

void TestSlider::targets()
{
    QFETCH(double, center);
    QFETCH(bool, abs);
    QFETCH(bool, units);
    QFETCH(QString, typed);
    QFETCH(QString, other);
    m->Center = center;
    s->setMotor(m.get());
    setMode(abs ? ABS : REL);
    typeAndFinish(units ? s->GoPosU : s->GoPosP, typed);
    QCOMPARE((units ? s->GoPosP : s->GoPosU)->text(), other);
    QCOMPARE(s->lastEditedUnits, units);
    if (QString(QTest::currentDataTag()) == "ABS mm, centre -11776") {
        // The millimetres were typed last: REL rewrites the pulses.
        setMode(REL);
        QCOMPARE(s->GoPosP->text(), QString("1500"));
        QCOMPARE(s->GoPosU->text(), QString("1.5"));
    }
}

// Go in ABS and REL, steps whatever the mode, positions from the centre,
// each at the chosen speed; the buttons stand in the order added, the
// unit label ending the row.
void TestSlider::goesAndButtons()
{
    s->setMotor(m.get());
    s->MMSpeed->setCurrentIndex(2);
    setMode(ABS);
    typeAndFinish(s->GoPosU, "1.5");
    s->Go->click();
    setMode(REL);
    typeAndFinish(s->GoPosU, "1.5");
    s->Go->click();
    s->addStepButton(">", 10);
    s->addStepButton("<", -0.5);
    s->addStepButton(">>>", 100);
    s->addPosButton("home", 5);
    s->stepButtons[0]->SMB->click();
    s->stepButtons[1]->SMB->click();
    s->posButtons[0]->SMB->click();
    QCOMPARE(m->sent, (QList<double>{1500, 4000, 12500, 2000, 5000}));
    QCOMPARE(m->speeds, (QList<int>{2, 2, 2, 2, 2}));
    for (int i = 0; i < 3; i++) {
        int r, c, rs, cs;
        s->StepButtonLayout->getItemPosition(s->StepButtonLayout->indexOf(s->stepButtons[i]), &r, &c, &rs, &cs);
        QCOMPARE(c, i);
    }
    int r, c, rs, cs;
    s->StepButtonLayout->getItemPosition(s->StepButtonLayout->indexOf(&s->stepUnitLabel), &r, &c, &rs, &cs);
    QCOMPARE(c, 3);
    QCOMPARE(s->stepButtons[1]->Name->text(), QString("-0.5"));
    QCOMPARE(s->stepButtons[1]->SMB->text(), QString("<"));
    // The position button ignores REL and the current position.
    m->Center = 100;
    s->posButtons[0]->SMB->click();
    QCOMPARE(m->sent.last(), 5100.0);
    const QString shots = qEnvironmentVariable("VELMAR_SHOT_DIR");
    if (!shots.isEmpty()) {
        s->show();
        QTest::qWait(200);
        s->grab().save(shots + "/stage-slider.png");
    }
}

void TestSlider::defaultSpeed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::newRow("h") << "h" << 2;
    QTest::newRow("H") << "H" << 2;
    QTest::newRow("2") << "2" << 2;
    QTest::newRow("m") << "m" << 1;
    QTest::newRow("fast") << "fast" << 1;
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("l") << "l" << 0;
}

void TestSlider::defaultSpeed()
{
    QFETCH(QString, text);
    QFETCH(int, index);
    s->setDefaultSpeed(text);
    QCOMPARE(s->MMSpeed->currentIndex(), index);
}

// The Go button is coloured while the motor is busy; a target that is no
// number is refused, not sent as 0.
void TestSlider::busyColourAndRefusals()
{
    s->setMotor(m.get());
    m->IsBusy = true;
    emit m->ChangedIsBusy1("x");
    QCOMPARE(s->Go->styleSheet(), RunningB);
    m->IsBusy = false;
    m->IsBusy2 = true;
    emit m->ChangedIsBusy1("x");
    QCOMPARE(s->Go->styleSheet(), RunningB);
    m->IsBusy2 = false;
    emit m->ChangedIsBusy1("x");
    QCOMPARE(s->Go->styleSheet(), NormalB);

    QSignalSpy told(s.get(), &Slider::showMessage);
    for (const QString &bad : {QString(""), QString("abc")}) {
        s->GoPosP->setText(bad);
        s->Go->click();
    }
    QVERIFY(m->sent.isEmpty());
    QCOMPARE(told.size(), 2);
    QVERIFY(told[0][0].toString().contains("Sample Z"));
}

QTEST_MAIN(TestSlider)
#include "tst_slider.moc"
