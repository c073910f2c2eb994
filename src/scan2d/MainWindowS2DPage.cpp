// The 2D-scan page: its map browser, the axes with their motors and
// positions, the rules that keep start, end, step and points together, the
// dwell time and the estimate, the changer's axes, and the map file.
#include "mainwindow/MainWindow.h"

#include "beamline/Changer.h"
#include "core/Constants.h"
#include "core/Dialogs.h"
#include "core/LazyFileDialog.h"
#include "core/PathNames.h"
#include "scan2d/S2DB.h"
#include "scan2d/S2DView.h"
#include "settings/Conditions.h"
#include "units/AMotor.h"
#include "units/ASensor.h"

#include <QDate>
#include <QDir>
#include <QErrorMessage>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QTextStream>
#include <QTimer>

#include <cmath>
#include <limits>

namespace {

// Six significant digits are what the fields keep, so a value read back from a field is the
// rounded one: 0.12345678 is shown, and later computed with, as 0.123457.
QString g6(double v)
{
    return QString::number(v, 'g', 6);
}

// An integer of a field: 0 when it is none or does not fit in 32 bits.
int intOf(const QLineEdit *e)
{
    // The text has to be a plain whole number: "12.5" and "1e3" both fail the conversion and give
    // 0.
    bool ok = false;
    const int v = e->text().toInt(&ok);
    return ok ? v : 0;
}

} // namespace

// Call this once the sensors, motors and changers are known, since the selectors are filled from
// those lists. The per-axis widget lists come before the first S2DSetAxisMotor, which indexes
// them.
void MainWindow::setup2DScan()
{
    // Keeps a signal from being joined twice to the same slot. Qt supports this for member
    // functions but not for lambdas, so the print button's lambda is connected without it.
    const auto U = Qt::UniqueConnection;
    Special->setEnabled(false);
    S2DMapView = S2DBase->ui->S2DV;
    S2DBase->ui->LoadMCAsBFrame->hide();
    S2DBase->setMainWindow(this);
    S2DBase->homeLayout = S2DVFrame->layout();
    S2DBase->s2dInfo.mcaLength = 2048;
    S2DBase->s2dInfo.mcaChs = 19;
    S2DMapView->title = tr("2D Scan map");
    S2DStart->setStyleSheet("background-color: rgb(180,250,250)");

    // The page's dialogs go with the window.
    if (!S2DFileDialog)
        S2DFileDialog = LazyFileDialog::dataFileChooser(tr("Select"), this, this);
    S2DFileDialog->setDirectory(QDir::currentPath());
    // The name is made absolute, so a later change of the working directory does not move the
    // file.
    S2DFileName0->setText(
        QDir::current().absoluteFilePath(QString("%1-test-map.dat").arg(QDate::currentDate().toString("yyMMdd"))));

    // The loop runs over the addresses of the member pointers, so that each new box is stored in
    // the member itself. The boxes are not modal: show() returns at once and the answer arrives
    // through the signals connected below.
    for (QMessageBox **box : {&S2DAskOverWrite, &S2DAskOverWrite2, &S2DAskOverWriteMCAs}) {
        *box = new QMessageBox(this);
        // The roles decide which signal a button gives, rejected or accepted. Cancel is the
        // default button, so a stray Enter key does not agree to the overwrite.
        QPushButton *cancel = (*box)->addButton(tr("Cancel"), QMessageBox::RejectRole);
        (*box)->addButton(tr("OK"), QMessageBox::AcceptRole);
        (*box)->setDefaultButton(cancel);
        (*box)->setWindowTitle(tr("Over Write ?"));
        (*box)->setModal(false);
        Dialogs::global()->addDialog(*box);
    }
    connect(S2DAskOverWrite2, &QMessageBox::accepted, this, &MainWindow::S2DOkOverWrite2, U);
    connect(S2DAskOverWrite, &QMessageBox::accepted, this, &MainWindow::S2DOkOverWrite, U);
    connect(S2DAskOverWrite, &QMessageBox::rejected, this, &MainWindow::S2DScanNotStart, U);
    connect(S2DAskOverWriteMCAs, &QMessageBox::accepted, this, &MainWindow::S2DOkOverWriteMCAs, U);

    // From here on an axis is an index from 0 to 2 into these parallel lists. Slots find the axis
    // by looking up the sending widget in them, so the order must be the same in every list.
    S2DAxs = {S2DAx1, S2DAx2, S2DAx3};
    S2DCurPos = {S2DCurPos1, S2DCurPos2, S2DCurPos3};
    S2DUnits = {S2DUnit1, S2DUnit2, S2DUnit3};
    S2DStartP = {S2DStartP1, S2DStartP2, S2DStartP3};
    S2DEndP = {S2DEndP1, S2DEndP2, S2DEndP3};
    S2DStep = {S2DStep1, S2DStep2, S2DStep3};
    S2DPoints = {S2DPoints1, S2DPoints2, S2DPoints3};
    S2DRelAbs = {S2DRelAbs1, S2DRelAbs2, S2DRelAbs3};
    // Null means that no motor is set yet, so the first S2DSetAxisMotor of an axis has nothing to
    // disconnect.
    S2DAxisMotors = {nullptr, nullptr, nullptr};
    S2DOkToGo = false;

    S2DSensors.clear();
    // Both selections stay on the first sensor when no sensor has the wanted ID; when several have
    // it, the last one is taken.
    int i1 = 0, i0 = 0;
    for (ASensor *s : std::as_const(ASensors)) {
        S2DSensors << s;
        SelectS2DSensor->addItem(s->Name);
        SelectS2D2ndSensor->addItem(s->Name);
        if (s->ID == "I1")
            i1 = int(S2DSensors.size()) - 1;
        if (s->ID == "I0")
            i0 = int(S2DSensors.size()) - 1;
    }
    SelectS2DSensor->setCurrentIndex(i1);
    SelectS2D2ndSensor->setCurrentIndex(i0);

    // S2DMotors and the entries of the axis selectors are filled in step, so a selector's index is
    // an index into S2DMotors. It is not one into AMotors, where other motor types take up places
    // too.
    S2DMotors.clear();
    for (AMotor *m : std::as_const(AMotors)) {
        if (m->Type != "PM")
            continue;
        S2DMotors << m;
        for (QComboBox *c : std::as_const(S2DAxs))
            c->addItem(m->Name);
    }
    if (S2DMotors.isEmpty()) {
        // Nothing to scan: no axis, no rule, no start.
        S2DStart->setEnabled(false);
        NewLogMsg(tr("No motor of the type PM: the 2D scan cannot be used."));
    } else {
        // Every axis starts on the first motor: the page says so.
        for (QComboBox *c : std::as_const(S2DAxs))
            c->setToolTip(tr("Every axis starts on the first pulse motor of the beamline (%1): "
                             "choose here the motor each axis moves.")
                              .arg(S2DMotors[0]->Name));
        // The selectors are connected only after they are filled, so the index change caused by
        // the first addItem does not reach newAx. The starting motor is therefore set by a direct
        // call.
        for (int i = 0; i < 3; i++) {
            S2DSetAxisMotor(i, S2DAxs[i]->currentIndex());
            connect(S2DAxs[i], &QComboBox::currentIndexChanged, this, &MainWindow::newAx, U);
        }
    }

    for (const Changer *c : std::as_const(Changers))
        S2DChangerSelect->addItem(c->name);
    if (Changers.isEmpty()) {
        S2DUseChanger->setChecked(false);
        S2DUseChanger->setEnabled(false);
    } else {
        S2DUseChanger->setEnabled(true);
        S2DUseChanger->setChecked(true);
        // Neither the check box nor the changer selector is connected yet, so what their slots
        // would do is done by hand here. The axis selectors are connected by now if there are
        // motors, and newAx follows their change.
        S2DNewChangerSelected(S2DChangerSelect->currentIndex());
        connect(S2DChangerSelect, &QComboBox::currentIndexChanged, this, &MainWindow::S2DNewChangerSelected, U);
        S2DUse3rdAxF->setChecked(false);
    }

    inS2D = false;
    S2DTimer = new QTimer(this);
    S2DTimer2 = new QTimer(this);
    connect(S2DTimer2, &QTimer::timeout, this, &MainWindow::S2DRContScanMeas, U);
    CheckS2DDwellTime();

    connect(S2DFileSelect, &QAbstractButton::clicked, S2DFileDialog, &LazyFileDialog::show, U);
    connect(S2DFileDialog, &LazyFileDialog::fileSelected, this, &MainWindow::newS2DFileSelected, U);
    // Start, end and points give the step; an edited step gives the points. editingFinished comes
    // from the user's editing and not from setText, so these slots can write into each other's
    // fields without a loop.
    for (int i = 0; i < 3; i++) {
        connect(S2DStartP[i], &QLineEdit::editingFinished, this, &MainWindow::newS2DSteps, U);
        connect(S2DEndP[i], &QLineEdit::editingFinished, this, &MainWindow::newS2DSteps, U);
        connect(S2DPoints[i], &QLineEdit::editingFinished, this, &MainWindow::newS2DSteps, U);
        connect(S2DStep[i], &QLineEdit::editingFinished, this, &MainWindow::newS2DPoints, U);
    }
    connect(S2DUseChanger, &QAbstractButton::toggled, this, &MainWindow::S2DSetUseChangers, U);
    for (QAbstractButton *b : {static_cast<QAbstractButton *>(S2DStepScan), static_cast<QAbstractButton *>(S2DQuasiContScan),
                               static_cast<QAbstractButton *>(S2DRealContScan)})
        connect(b, &QAbstractButton::clicked, this, &MainWindow::CheckS2DDwellTime, U);
    connect(S2DTime1, &QLineEdit::editingFinished, this, &MainWindow::CheckS2DDwellTime, U);
    connect(S2DFileSave, &QAbstractButton::clicked, this, &MainWindow::SaveS2DResult0, U);
    connect(S2DStart, &QAbstractButton::clicked, this, &MainWindow::S2DScanStart, U);
    qRegisterMetaType<S2DInfo *>("S2DInfo*");
    connect(S2DSaveMCAs, &QAbstractButton::clicked, this, &MainWindow::SaveS2DMCAs, U);
    connect(GenerateAMParam, &QAbstractButton::clicked, this, &MainWindow::generateAMParam, U);
    connect(GenerateAMParamOfPoint, &QAbstractButton::clicked, this, &MainWindow::generateAMParamOfPoint, U);
    connect(S2DSaveSetting, &QAbstractButton::clicked, this, &MainWindow::saveS2DSetting, U);
    connect(S2DRecallSetting, &QAbstractButton::clicked, this, &MainWindow::recallS2DSetting, U);
    connect(S2DRecallPosition, &QAbstractButton::clicked, this, &MainWindow::recallS2DPosition, U);
    connect(S2DDeleteSavedSetting, &QAbstractButton::clicked, this, &MainWindow::deleteS2DSavedSetting, U);
    // The print dialog asks for the printers: made when first wanted.
    connect(S2DPrintB, &QAbstractButton::clicked, this, [this] {
        // The check keeps it to one dialog, and one connection to print, however often the button
        // is pressed.
        if (!S2DPrintDialog) {
            S2DPrintDialog = new QPrintDialog(this);
            // QPrintDialog adds an accepted signal that carries the printer to the plain one of
            // QDialog, so the overload has to be named.
            connect(S2DPrintDialog, QOverload<QPrinter *>::of(&QPrintDialog::accepted), S2DBase,
                    &S2DB::print, Qt::UniqueConnection);
        }
        S2DPrintDialog->show();
    });
    showS2DFileState();
}

// Puts a motor on an axis: shows its unit and position, moves the position updates over from the
// old motor and redraws the preview. An index without a motor, such as the -1 of an empty
// selector, leaves the axis as it was.
void MainWindow::S2DSetAxisMotor(int axis, int index)
{
    AMotor *m = S2DMotors.value(index);
    if (axis < 0 || axis >= 3 || !m)
        return;
    S2DUnits[axis]->setText(m->Unit);
    // Distance from the motor's centre, scaled to its unit: a value of 1500 with Center 1000 and
    // UPP 0.01 gives 5. showS2DNewAxValue uses the same formula, and the two must stay alike.
    const double pos = (m->Value.toDouble() - m->Center) * m->UPP;
    S2DCurPos[axis]->setText(g6(pos));
    if (S2DMapView)
        S2DMapView->setCurrentPos(axis, pos);
    AMotor *old = S2DAxisMotors[axis];
    if (old && old != m) {
        // One connection serves all axes on the same motor. With axes 0 and 1 both on one motor,
        // moving axis 0 to another must not cut it, or the position shown for axis 1 would stop
        // following.
        bool shared = false;
        for (int i = 0; i < 3; i++)
            shared = shared || (i != axis && S2DAxisMotors[i] == old);
        if (!shared)
            disconnect(old, &AUnit0::NewValue, this, &MainWindow::showS2DNewAxValue);
    }
    S2DAxisMotors[axis] = m;
    connect(m, &AUnit0::NewValue, this, &MainWindow::showS2DNewAxValue, Qt::UniqueConnection);
    showS2DPreview();
}

// The axis is known only from the sending selector, so this works as a slot; code that knows the
// axis calls S2DSetAxisMotor.
void MainWindow::newAx(int index)
{
    const int axis = int(S2DAxs.indexOf(qobject_cast<QComboBox *>(sender())));
    if (axis >= 0)
        S2DSetAxisMotor(axis, index);
}

void MainWindow::showS2DNewAxValue(QString)
{
    auto *m = qobject_cast<AMotor *>(sender());
    // The loop does not stop at the first match, because the same motor may be on several axes and
    // each has its own field and map position.
    for (int i = 0; i < 3 && m; i++) {
        if (S2DAxisMotors.value(i) != m)
            continue;
        const double pos = (m->Value.toDouble() - m->Center) * m->UPP;
        S2DCurPos[i]->setText(g6(pos));
        if (S2DMapView)
            S2DMapView->setCurrentPos(i, pos);
    }
}

void MainWindow::newS2DSteps()
{
    auto *e = qobject_cast<QLineEdit *>(sender());
    for (int i = 0; i < 3; i++)
        if (e && (e == S2DStartP.value(i) || e == S2DEndP.value(i) || e == S2DPoints.value(i)))
            newS2DSteps0(i);
    // For the first axis this goes on to rewrite points and step, and fits the dwell time to them.
    CheckS2DDwellTime();
}

void MainWindow::newS2DSteps0(int idx)
{
    if (idx < 0 || idx >= 3)
        return;
    // The range keeps its sign, so a scan from 10 down to 0 with 4 points gets a step of -2.5.
    // Points count the intervals; with 0 points the step is the whole range, which also avoids a
    // division by zero.
    const double range = S2DEndP[idx]->text().toDouble() - S2DStartP[idx]->text().toDouble();
    const int n = std::abs(intOf(S2DPoints[idx]));
    S2DStep[idx]->setText(g6(n != 0 ? range / n : range));
}

void MainWindow::newS2DPoints()
{
    auto *e = qobject_cast<QLineEdit *>(sender());
    const int idx = int(S2DStep.indexOf(e));
    if (idx >= 0) {
        const double s = S2DStep[idx]->text().toDouble();
        const double range = S2DEndP[idx]->text().toDouble() - S2DStartP[idx]->text().toDouble();
        QString shown = "1";
        if (s != 0) {
            // Only whole steps count: a range of 10 with a step of 3 gives 3 points. On the first
            // axis CheckS2DDwellTime then stretches the step to 3.33333 so that the points fill
            // the range. The sign of the step is ignored.
            const double n = std::trunc(std::fabs(range / std::fabs(s)));
            // A step longer than the range, or a count that is not finite or too large for intOf
            // to read back, leaves the 1.
            if (n > 0 && n <= std::numeric_limits<int>::max())
                shown = QString::number(qint64(n));
        }
        S2DPoints[idx]->setText(shown);
    }
    CheckS2DDwellTime();
}

// The first axis's step and the dwell fitted to the mode and the motor's
// speed, and the time the map will take.
void MainWindow::CheckS2DDwellTime()
{
    // An empty or unreadable field reads as 0 and is taken as 1, since the speeds below are
    // divided by the dwell.
    double dwell = S2DTime1->text().toDouble();
    if (dwell == 0)
        dwell = 1;
    const double start = S2DStartP1->text().toDouble(), end = S2DEndP1->text().toDouble();
    int n = intOf(S2DPoints1);
    if (n < 2)
        n = 1;
    const double range = end - start;
    const double step = range / n;
    AMotor *m = S2DAxisMotors.value(0);
    const double u = m && m->UPP != 0 ? m->UPP : 1;
    const int limit = m ? std::max(1, m->fastestSpeed()) : 1;
    // A speed of 0 (a period shorter than a pulse per second of dwell)
    // is taken as 1, as the start does.
    const auto speedOf = [limit](double v) {
        // The speed is a whole number from 1 to the motor's limit; a result that is not finite
        // also becomes the limit.
        double sp = std::trunc(std::fabs(v));
        if (!std::isfinite(sp) || sp > limit)
            sp = limit;
        return std::max(1.0, sp);
    };
    if (m && S2DQuasiContScan->isChecked()) {
        // The dwell here is the time of one step. It is worked out again from the speed really
        // usable: a step of 1 with UPP 0.001 and a dwell of 0.3 asks for 3333.33, gets 3333 and
        // shows 0.30003. With a limit of 2000 it shows 0.5.
        const double speed = speedOf(step / u / dwell);
        dwell = std::fabs(step / u / speed);
    } else if (m && S2DRealContScan->isChecked()) {
        // The dwell here is the time of a whole line, while the lower limit holds for one point:
        // with 100 points and a limit of 0.02, a dwell of 1 is raised to 2.
        const double least = conds ? conds->s2DLowerLDT() : 0;
        if (least > dwell / n)
            dwell = least * n;
        const double speed = speedOf(range / u / dwell);
        dwell = std::fabs(range / u / speed);
    }
    S2DTime1->setText(g6(dwell));
    S2DPoints1->setText(QString::number(n));
    S2DStep1->setText(g6(step));

    // Number of dwells in a line: one when the dwell already covers the line, otherwise one for
    // each point.
    const int g = S2DRealContScan->isChecked() ? 1 : n;
    const double optimal = m && m->HSpeedOrig > 0 ? m->HSpeedOrig : 1;
    // Time to run back to the start of the next line, at HSpeedOrig; none when lines are scanned
    // in both directions.
    const double back = S2DScanBothDir->isChecked() || !m ? 0 : std::fabs(range / u / optimal);
    const int lines = intOf(S2DPoints2) + 1;
    const double c = conds ? conds->s2DEstimatedTimeCorrection() : 1;
    // There is one return fewer than lines. With a dwell of 0.5, 10 points, a return of 2, 5 lines
    // and a correction of 1 this is 2 * 4 + 0.5 * 10 * 5 = 33 seconds.
    const double total = c * (back * (lines - 1) + dwell * g * lines);
    // Converting a value that is not finite to an integer is undefined in C++, so such a total is
    // shown as 0.
    const qint64 secs = std::isfinite(total) && total > 0 ? qint64(total) : 0;
    EstimatedMeasTime->setText(QString::asprintf("%02lld:%02lld:%02lld", secs / 3600, secs % 3600 / 60, secs % 60));
    showS2DPreview();
}

// Until a map has values, the map view shows the cells, the axes and
// their names that the page's ranges give.
void MainWindow::showS2DPreview()
{
    if (!S2DMapView || inS2D || S2DMapView->hasValues())
        return;
    // A local description is filled, so that drawing the preview leaves S2DI, which belongs to the
    // scan and the saved map, untouched.
    S2DInfo d;
    S2DReadAxes(d);
    const ASensor *sensor = S2DSensors.value(SelectS2DSensor->currentIndex(), nullptr);
    S2DShowGrid(d, sensor ? sensor->Name : QString());
}

void MainWindow::S2DNewChangerSelected(int i)
{
    const Changer *c = Changers.value(i);
    if (!c)
        return;
    // Only the selectors are set; their change signal brings the motors to the axes through newAx.
    // A changer axis whose motor is not in S2DMotors leaves its selector alone.
    for (int k = 0; k < S2DMotors.size(); k++) {
        if (c->axis(0) && S2DMotors[k] == c->axis(0)->motor)
            S2DAx1->setCurrentIndex(k);
        if (c->axis(1) && S2DMotors[k] == c->axis(1)->motor)
            S2DAx2->setCurrentIndex(k);
    }
}

void MainWindow::S2DSetUseChangers(bool f)
{
    // Switching the changer off keeps the motors it had put on the axes.
    if (!f)
        return;
    S2DUse3rdAxF->setChecked(false);
    S2DNewChangerSelected(S2DChangerSelect->currentIndex());
}

void MainWindow::showS2DFileState()
{
    // The two flags are indices into the style and tip tables, so they must stay within the
    // tables, and a change to either shows only after this call.
    S2DFileName0->setStyleSheet(FNameStatStyles[S2DDataNew][S2DNameNew]);
    S2DFileName0->setToolTip(FNameStatTips[S2DDataNew][S2DNameNew]);
}

void MainWindow::newS2DFileSelected(QString fname)
{
    const QString name = AddExtIfNeeded(fname, "dat");
    S2DFileName0->setText(name);
    if (QFile::exists(name)) {
        S2DDataNew = 1;
        S2DNameNew = 0;
    } else {
        // S2DDataNew is left as it was: a new name alone does not tell whether the shown data has
        // been saved.
        S2DNameNew = 1;
    }
    showS2DFileState();
    S2DBase->outGen.SetFileName(QFileInfo(name).absoluteFilePath());
}

void MainWindow::SaveS2DResult0()
{
    const QString name = fieldUnderDataRoot(S2DFileName0);
    const QChar c = CheckFileNameChar(name);
    if (!c.isNull()) {
        const QString msg = tr("Invalid character [%1] is used for the file name").arg(c);
        if (ErrMsgDialog)
            ErrMsgDialog->showMessage(msg);
        statusbar->showMessage(msg, 2000);
        return;
    }
    if (QFile::exists(name)) {
        S2DAskOverWrite2->setText(tr("File [%1] Over Write ?").arg(QFileInfo(name).completeBaseName()));
        // The answer goes to the file asked about, whatever the field shows then.
        S2DAskOverWrite2->setProperty("file", name);
        // Saving goes on in S2DOkOverWrite2 if the user agrees. On Cancel nothing is written and
        // S2DI.fileName keeps its former value.
        S2DAskOverWrite2->show();
        S2DAskOverWrite2->raise();
        return;
    }
    S2DI.fileName = name;
    SaveS2DResult();
}

void MainWindow::S2DOkOverWrite2()
{
    // SaveS2DResult takes its target from S2DI.fileName, so the name has to be set first. It opens
    // the file for appending, so the earlier contents stay in front of the new section.
    S2DI.fileName = S2DAskOverWrite2->property("file").toString();
    SaveS2DResult();
}

// The shown map appended as a section of its own.
void MainWindow::SaveS2DResult()
{
    if (!S2DMapView) {
        statusbar->showMessage(tr("S2D data is not valid"), 2000);
        return;
    }
    if (S2DI.valid && !S2DI.fileName.simplified().isEmpty()) {
        QFile f(S2DI.fileName);
        if (f.open(QIODevice::Append | QIODevice::Text)) {
            // Declared after the file, the stream is destroyed before it and flushes its buffer
            // while the file is still open.
            QTextStream out(&f);
            S2DI.writeHead0(out, RingCurrentSensor);
            S2DI.writeHead(out);
            S2DInfo::writeAfterMeasBanner(out);
            S2DI.writeData(out, S2DMapView);
        } else {
            const QString msg = tr("Cannot write the map file [%1]").arg(S2DI.fileName);
            NewLogMsg(msg);
            statusbar->showMessage(msg, 4000);
        }
    }
    S2DDataNew = S2DNameNew = 0;
    showS2DFileState();
}
