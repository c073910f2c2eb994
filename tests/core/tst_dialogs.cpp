// The dialog position keeper, its pilot box and the settings page's two
// position fields.
#include "core/Dialog0.h"
#include "core/Dialogs.h"
#include "settings/Conditions.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QMoveEvent>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

// The boxes are mostly not shown: pos() returns what move() stored, without a window manager that
// could shift it.
class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void beforeAndAfterPosition();
    void sameDialogTwice();
    void deletedDialogLeavesList();
    void pilotBox();
    void pilotMoved();
    void japanesePilot();
    void settingsFields_data();
    void settingsFields();

private:
    QTemporaryDir *tmp = nullptr;
    QString oldCwd;
};

void TestDialogs::init()
{
    oldCwd = QDir::currentPath();
    tmp = new QTemporaryDir;
    QVERIFY(tmp->isValid());
    QDir::setCurrent(tmp->path());
}

void TestDialogs::cleanup()
{
    QDir::setCurrent(oldCwd);
    delete tmp;
}

void TestDialogs::beforeAndAfterPosition()
{
    Dialogs keeper;
    QMessageBox early;
    early.move(11, 12);
    keeper.addDialog(&early);
    QCOMPARE(early.pos(), QPoint(11, 12)); // no position yet
    QVERIFY(!keeper.isPosSet());

    // Setting a position moves the dialogs already registered, and those added later move as they
    // are added.
    keeper.setXY(300, 200);
    QVERIFY(keeper.isPosSet());
    QCOMPARE(early.pos(), QPoint(300, 200));

    QMessageBox late;
    keeper.addDialog(&late);
    QCOMPARE(late.pos(), QPoint(300, 200));

    keeper.setXY(40, 50);
    QCOMPARE(early.pos(), QPoint(40, 50));
    QCOMPARE(late.pos(), QPoint(40, 50));
}

void TestDialogs::sameDialogTwice()
{
    Dialogs keeper;
    QMessageBox box;
    keeper.addDialog(&box);
    keeper.addDialog(&box);
    // The list does not filter duplicates. The box is just moved twice to the same place.
    QCOMPARE(keeper.registered().size(), 2);
    keeper.setXY(70, 80);
    QCOMPARE(box.pos(), QPoint(70, 80));
}

void TestDialogs::deletedDialogLeavesList()
{
    Dialogs keeper;
    QMessageBox stays;
    auto *gone = new QMessageBox;
    keeper.addDialog(gone);
    keeper.addDialog(&stays);
    keeper.addDialog(gone);
    // Both entries of the box must go, the one before and the one after the other dialog. The list
    // holds plain pointers, and one left over would be used by the next setXY().
    delete gone;
    QCOMPARE(keeper.registered(), QList<QWidget *>({&stays}));
    keeper.setXY(5, 6); // must not touch the deleted box
    QCOMPARE(stays.pos(), QPoint(5, 6));
}

void TestDialogs::pilotBox()
{
    Dialogs keeper;
    QVERIFY(!keeper.pilotDialog());
    // Called without a pilot, show() has to return quietly and must not create one.
    keeper.show(); // nothing to show yet
    keeper.newDialog0();
    Dialog0 *pilot = keeper.pilotDialog();
    QVERIFY(pilot);
    QVERIFY(!pilot->parent());
    QCOMPARE(pilot->windowTitle(), QString("pilot dialog"));
    QCOMPARE(pilot->text(), QString("Move this where dialogs should show !"));
    QVERIFY(!pilot->isModal());
    // The pilot is an ordinary entry of the list too, which is why setXY() moves it along with the
    // others.
    QCOMPARE(keeper.registered(), QList<QWidget *>({pilot}));
    keeper.newDialog0(); // one pilot only
    QCOMPARE(keeper.pilotDialog(), pilot);
    keeper.show();
    QVERIFY(pilot->isVisible());
}

void TestDialogs::pilotMoved()
{
    Dialogs keeper;
    QMessageBox box;
    keeper.addDialog(&box);
    keeper.newDialog0();
    Dialog0 *pilot = keeper.pilotDialog();
    pilot->move(1, 2);
    QSignalSpy spy(&keeper, &Dialogs::newPos);

    // Sent by hand, the event reports a new position without moving the widget. That makes it
    // visible below whether the keeper moves the pilot itself: it must not, or a dragged pilot
    // would cause further move events.
    QMoveEvent ev(QPoint(120, 130), QPoint(1, 2));
    QApplication::sendEvent(pilot, &ev);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy[0][0].toInt(), 120);
    QCOMPARE(spy[0][1].toInt(), 130);
    QCOMPARE(keeper.posX(), 120);
    QCOMPARE(box.pos(), QPoint(120, 130));
    // The pilot itself is left where the user put it.
    QCOMPARE(pilot->pos(), QPoint(1, 2));
    // A position typed elsewhere moves the pilot too.
    keeper.setXY(9, 9);
    QCOMPARE(pilot->pos(), QPoint(9, 9));
}

void TestDialogs::japanesePilot()
{
    QTranslator ja;
    QVERIFY(ja.load(":VelmarMsg_ja_JP"));
    QCoreApplication::installTranslator(&ja);
    Dialogs keeper;
    keeper.newDialog0();
    // The texts are fetched when the pilot is created, so they stay Japanese after the translator
    // is gone.
    QCoreApplication::removeTranslator(&ja);
    QCOMPARE(keeper.pilotDialog()->windowTitle(), QString("パイロットダイアログ"));
    QVERIFY(keeper.pilotDialog()->text() != "Move this where dialogs should show !");
}

void TestDialogs::settingsFields_data()
{
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<QPoint>("pos");
    QTest::newRow("numbers") << "310"
                             << "220" << QPoint(310, 220);
    // Text that is no number reads as 0, and the other coordinate still applies.
    QTest::newRow("x not a number") << "abc"
                                    << "220" << QPoint(0, 220);
}

void TestDialogs::settingsFields()
{
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(QPoint, pos);
    // The page works with the one shared keeper, so its position and its pilot last from one data
    // row to the next.
    Dialogs *keeper = Dialogs::global();
    Conditions page;
    // A new page starts with its own defaults, even when the shared keeper already has a position
    // from the row before.
    QCOMPARE(page.DialogPosX->text(), QString("800"));
    QCOMPARE(page.DialogPosY->text(), QString("500"));
    QMessageBox box;
    keeper->addDialog(&box);

    page.DialogPosX->setText(x);
    page.DialogPosY->setText(y);
    // setText() does not emit editingFinished(), so it is emitted by hand. The signal of the Y
    // field alone applies both fields.
    emit page.DialogPosY->editingFinished();
    QVERIFY(keeper->isPosSet());
    QCOMPARE(box.pos(), pos);

    // The pilot's moves show in the fields, and move nothing back.
    keeper->newDialog0();
    QMoveEvent ev(QPoint(66, 77), QPoint());
    QApplication::sendEvent(keeper->pilotDialog(), &ev);
    QCOMPARE(page.DialogPosX->text(), QString("66"));
    QCOMPARE(page.DialogPosY->text(), QString("77"));
    QCOMPARE(box.pos(), QPoint(66, 77));

    QTest::mouseClick(page.ShowPilotDialog, Qt::LeftButton);
    QVERIFY(keeper->pilotDialog()->isVisible());
    // The shared pilot outlives this test row, so it is hidden again and the next row really tests
    // the button.
    keeper->pilotDialog()->hide();
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
