// The Measurement page's set-up: its dialogs and questions, fixed choice
// lists, the block-table lists, the default data-file name and every
// connection of the page.
#include "mainwindow/MainWindow.h"

#include "beamline/MixedGas.h"
#include "core/Constants.h"
#include "core/DataFileCheck.h"
#include "core/Dialogs.h"
#include "core/LazyFileDialog.h"
#include "core/PathNames.h"
#include "core/WidgetHelpers.h"
#include "settings/Conditions.h"
#include "sequences/DarkTable.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/SelectCh.h"
#include "sfluo/SetUpSFluo.h"
#include "sfluo/aMCAMap.h"
#include "units/AUnit2DD.h"
#include "units/Status.h"
#include "xafs/BlockMath.h"

#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace {
// A question of a run: it stands in front of the window.
QMessageBox *makeBox(QWidget *window, const QString &title, const QString &text)
{
    // The window is the box's parent and so deletes it with itself. The returned pointer is kept
    // in a member and must not be deleted elsewhere while the window still uses it.
    auto *b = new QMessageBox(window);
    b->setWindowTitle(title);
    b->setText(text);
    // Non-modal, so the main window can still be used while a question is open. The caller does
    // not wait: the answer comes back through the accepted and rejected signals connected in step
    // 15.
    b->setModal(false);
    Dialogs::global()->addDialog(b);
    return b;
}

// Stop (reject, default) and go on (accept).
void stopOrGoOn(QMessageBox *b)
{
    // The roles, not the button texts, decide which signal is emitted, so swapping them would turn
    // a stop into a go-on. As the single button with the reject role, this is also what Escape or
    // closing the box means.
    QPushButton *stop = b->addButton(MainWindow::tr("Stop Meas."), QMessageBox::RejectRole);
    b->addButton(MainWindow::tr("OK/Go On"), QMessageBox::AcceptRole);
    // Enter picks the stop as well, so going on takes a deliberate click.
    b->setDefaultButton(stop);
}
} // namespace

// The order of the steps matters. The block lists must be filled before ChangeBLKs, the dialogs
// and message boxes must exist before step 15 connects them, and the sensor lists are filled
// before a default is chosen in them. SFluos, SetUpSFluos and TwoDDetectors are read here, so a
// unit added to them afterwards gets no button, connection or panel from this method.
void MainWindow::setupMeasTab()
{
    // 1. The block-table lists.
    FillingSensorCombos = false;
    // There are 16 start fields but 15 of each of the step, dwell, points and label fields. Block
    // i uses index i in all the lists, and the one extra start field closes the last block.
    BLKstart = {BLKs01, BLKs02, BLKs03, BLKs04, BLKs05, BLKs06, BLKs07, BLKs08,
                BLKs09, BLKs10, BLKs11, BLKs12, BLKs13, BLKs14, BLKs15, BLKs16};
    BLKstep = {BLKstep01, BLKstep02, BLKstep03, BLKstep04, BLKstep05, BLKstep06, BLKstep07,
               BLKstep08, BLKstep09, BLKstep10, BLKstep11, BLKstep12, BLKstep13, BLKstep14,
               BLKstep15};
    BLKdwell = {BLKdwell01, BLKdwell02, BLKdwell03, BLKdwell04, BLKdwell05,
                BLKdwell06, BLKdwell07, BLKdwell08, BLKdwell09, BLKdwell10,
                BLKdwell11, BLKdwell12, BLKdwell13, BLKdwell14, BLKdwell15};
    BLKpoints = {BLKpoints01, BLKpoints02, BLKpoints03, BLKpoints04, BLKpoints05,
                 BLKpoints06, BLKpoints07, BLKpoints08, BLKpoints09, BLKpoints10,
                 BLKpoints11, BLKpoints12, BLKpoints13, BLKpoints14, BLKpoints15};
    BLKlabel = {BLKL01, BLKL02, BLKL03, BLKL04, BLKL05, BLKL06, BLKL07, BLKL08,
                BLKL09, BLKL10, BLKL11, BLKL12, BLKL13, BLKL14, BLKL15};
    // 16 start fields give a maximum of 15 blocks, which keeps a block index inside the shorter
    // lists.
    SelBLKs->setMaximum(BLKstart.size() - 1);

    // 2.
    MeasStart->setStyleSheet("background-color: rgb(180,250,250)");
    connect(ShowXANES, &QRadioButton::toggled, this, &MainWindow::changedShowXANES);

    // 3. One use button per SSD unit.
    SFluoUseButtons = {UseSFluo0, UseSFluo1, UseSFluo2, UseSFluo3, UseSFluo4};
    // The buttons are matched to the units by index. With two units, buttons 0 and 1 take their
    // names and buttons 2 to 4 are disabled and hidden.
    for (int i = 0; i < SFluoUseButtons.size(); i++) {
        QRadioButton *b = SFluoUseButtons[i];
        if (i < SFluos.size()) {
            b->setText(SFluos[i]->Name);
        } else {
            b->setChecked(false);
            b->setEnabled(false);
            b->hide();
        }
    }
    // The list owns its maps through plain pointers. qDeleteAll frees the maps but leaves the
    // pointers in the list, so the clear must follow before new ones are added.
    qDeleteAll(MeasMCAMaps);
    MeasMCAMaps.clear();
    // One map for each button rather than for each unit, so a button's index is valid here even
    // when fewer units are present.
    for (int i = 0; i < SFluoUseButtons.size(); i++)
        MeasMCAMaps << new aMCAMap;

    // 4.
    if (!MCACanSaveAll && AfterShowType->count() > 1)
        AfterShowType->removeItem(1);

    // 5.
    SelFileExtType->addItem(tr(".dat/num"));
    SelFileExtType->addItem(tr("-num.dat"));
    SelFileExtType->addItem(tr("-time.dat"));

    // 6. Four blocks in the definition's unit.
    BlockUnit = qBound(0, DefaultUnit, UnitFormatCount - 1);
    ChangeBLKs(4);
    {
        // Clearing and refilling the list moves its current index, and step 15 connects that
        // signal to ChangeBLKUnit. The blocker keeps a refill from being taken for a change of
        // unit by the user, and it ends with this scope.
        const QSignalBlocker block(SelBLKUnit);
        SelBLKUnit->clear();
        for (const UnitFormat &u : UnitFormats)
            SelBLKUnit->addItem(u.unit);
        // The items were added in the order of UnitFormats, so the list index and BlockUnit are
        // the same number. The bound above keeps it valid: a DefaultUnit of -1 becomes 0, and one
        // past the end becomes the last format.
        SelBLKUnit->setCurrentIndex(BlockUnit);
    }

    // 7. The file dialogs.
    // 7. The file dialogs, made when first opened.
    auto blockFiles = [](QFileDialog::AcceptMode mode, const QStringList &filters) {
        // The maker runs only when a dialog is first needed, long after this method has returned.
        // It therefore captures the mode and the filters by value; references to them would dangle
        // by then.
        return new LazyFileDialog([=] {
            auto *d = new QFileDialog;
            d->setAcceptMode(mode);
            d->setNameFilters(filters);
            Dialogs::global()->addDialog(d);
            return d;
        });
    };
    // DataFileDialog stands for all three dialogs, which are made together. If it is already set,
    // the existing ones are kept along with their connections.
    if (!DataFileDialog) {
        DataFileDialog = LazyFileDialog::dataFileChooser(tr("Select"));
        SaveBlockDialog = blockFiles(QFileDialog::AcceptSave, {"*.prm"});
        LoadBlockDialog = blockFiles(QFileDialog::AcceptOpen, {"*.prm", "*.dat", "*"});
    }
    for (LazyFileDialog *d : {DataFileDialog, SaveBlockDialog, LoadBlockDialog})
        d->setDirectory(QDir::currentPath());

    // 8.
    SelectedDataFileName.clear();
    FirstOfSeries = true;

    // 9. The default data-file name.
    QString name = QDate::currentDate().toString("yyMMdd");
    // With a prefix of R the name is the six digits of the day, then -R0000, then -test.dat.
    // Without incremental numbers, or without conds, the middle part is left out.
    if (conds && conds->isIncrementNo())
        name += "-" + conds->incrementNoPrefix() + "0000";
    name += "-test.dat";
    // The default is kept as the bare name, while the field below receives it placed under the
    // data root.
    DefaultDataFileName = name;
    EditDFName->setText(underDataRoot(AddExtIfNeeded(name, "dat")));
    // Setting the text from code does not emit editingFinished, so the field's colour has to be
    // brought up to date by hand.
    ShowDFNameStat(EditDFName->text());

    // The run's times keep the page's width when they fill in.
    for (QLabel *l : {StartTimeDisp, NowTimeDisp, EndTimeDisp, KEEndTimeDisp})
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance("00.00.00 00:00:00")
                           + 2 * l->frameWidth() + 2 * l->margin() + 8);

    // 10.
    OnFinishP->addItem(tr("Return"));
    OnFinishP->addItem(tr("Stay"));
    OnFinishP->setCurrentIndex(0);

    // 11. No run.
    BLKTotalPoints = 0;
    BLKTotalTime = 0;
    BLKTotalTimeSec = 0;
    // StopXafsRun finishes the open data file and releases the run's waits only while inMeas is
    // true, so it must start out false.
    inMeas = false;
    inPause = false;
    MeasStage = 0;
    MeasPause->setEnabled(false);
    MeasPause->hide();

    // 12. The questions of a run.
    StopMsgBox = makeBox(this, tr("Stop or Continue"), tr("<h1><center>Stop ?</center></h1>"));
    {
        // Here the roles are the other way round from stopOrGoOn: accept stops the run and reject
        // goes on. Enter and Escape both let the measurement continue.
        QPushButton *goOn = StopMsgBox->addButton(tr("Go On"), QMessageBox::RejectRole);
        StopMsgBox->addButton(tr("Stop Meas."), QMessageBox::AcceptRole);
        StopMsgBox->setDefaultButton(goOn);
    }
    ResumeMsgBox = makeBox(this, tr("Resume"), tr("<h1><center>Suspending Measurement</center></h1>"));
    ResumeMsgBox->addButton(tr("Resume"), QMessageBox::AcceptRole);
    OverwriteMsgBox = makeBox(this, tr("Over Write ?"), tr("<h1><center>Over Write ?</center></h1>"));
    stopOrGoOn(OverwriteMsgBox);
    BlockCheckMsgBox = makeBox(this, tr("Chcek the Block Parameters"),
                               tr("<h1><center>Check Block Parameters</center></h1>"));
    stopOrGoOn(BlockCheckMsgBox);
    XafsWarningMsgBox = makeBox(this, tr("Warning"), QString());
    stopOrGoOn(XafsWarningMsgBox);
    NoDarkMsgBox = makeBox(this, tr("Notice"),
                           tr("<h1><center>Have not measured dark ! Continue? </center></h1>"));
    stopOrGoOn(NoDarkMsgBox);
    // This box only informs, so it gets no stop or go-on buttons and no answer is connected to it.
    // The dark question is held back while it is visible, and runQuestionsHold hides it when a
    // next question is due.
    I0CheckErrMsgBox = makeBox(this, tr("Checked I0 Err."), QString());
    MeasFaultBox = NewFaultBox(tr("Measurement paused"), tr("Stop Meas."));
    AllDarkMeasured = false;

    // 13. Display modes of the auxiliary detectors.
    ModeA1->clear();
    // The list is cleared first so that a repeated set-up does not double its entries. The first
    // five modes of both detectors stand in the same order, and the two that compare A1 with A2
    // come last, so indexes 0 to 4 mean the same kind of ratio in both lists.
    ModeA1->addItems({"A1/I0", "Log(I0/A1)", "Log(-I0/A1)", "Log(I1/A1)", "Log(-I1/A1)"});
    ModeA2->clear();
    ModeA2->addItems({"A2/I0", "Log(I0/A2)", "Log(-I0/A2)", "Log(I1/A2)", "Log(-I1/A2)",
                      "Log(A1/A2)", "Log(-A1/A2)"});

    // 14. Detectors.
    FillXafsSensorCombos();
    // The defaults are chosen only after the lists are filled, since an empty list has nothing to
    // select.
    setDefaultSensSelections();
    RestoreQSensSelection();
    ToggleQXafsMode(false);
    for (QWidget *w : {static_cast<QWidget *>(I0Range), static_cast<QWidget *>(I1Range),
                       static_cast<QWidget *>(A1Range), static_cast<QWidget *>(A2Range),
                       static_cast<QWidget *>(I0RangeSet), static_cast<QWidget *>(I1RangeSet),
                       static_cast<QWidget *>(A1RangeSet), static_cast<QWidget *>(A2RangeSet)})
        w->setEnabled(false);
    // The sensor handlers are called by hand for the current choices because their signals are
    // connected only in step 15. The range controls were disabled just before, so that disabling
    // cannot undo what a handler sets.
    newSensSelectedForI0(SelectI0->currentIndex());
    newSensSelectedForI1(SelectI1->currentIndex());
    newSensSelectedForA1(SelectAux1->currentIndex());
    newSensSelectedForA2(SelectAux2->currentIndex());

    // 15. Groups 1 to 6.
    const auto U = Qt::UniqueConnection;
    // A unique connection is refused if the same signal and slot are already joined, so a repeated
    // set-up does not make a slot run twice. For PauseMeasurement, which toggles, two calls per
    // click would cancel out. This works with member functions but not with lambdas.
    connect(SelectI0, &QComboBox::currentIndexChanged, this, &MainWindow::newSensSelectedForI0, U);
    connect(SelectI1, &QComboBox::currentIndexChanged, this, &MainWindow::newSensSelectedForI1, U);
    connect(SelectAux1, &QComboBox::currentIndexChanged, this, &MainWindow::newSensSelectedForA1, U);
    connect(SelectAux2, &QComboBox::currentIndexChanged, this, &MainWindow::newSensSelectedForA2, U);
    // Slots run in the order of their connection, so alarm comes after the handler of the newly
    // selected sensor.
    for (QComboBox *c : {SelectI0, SelectI1, SelectAux1, SelectAux2})
        connect(c, &QComboBox::currentIndexChanged, this, &MainWindow::alarm, U);
    for (QRadioButton *b : {UseI1, UseAux1, UseAux2})
        connect(b, &QRadioButton::toggled, this, &MainWindow::alarm, U);
    connect(I0Range, &QSpinBox::valueChanged, this, &MainWindow::newI0Range0, U);
    connect(I1Range, &QSpinBox::valueChanged, this, &MainWindow::newI1Range0, U);
    connect(A1Range, &QSpinBox::valueChanged, this, &MainWindow::newA1Range0, U);
    connect(A2Range, &QSpinBox::valueChanged, this, &MainWindow::newA2Range0, U);
    connect(I0RangeSet, &QPushButton::clicked, this, &MainWindow::newI0Range2, U);
    connect(I1RangeSet, &QPushButton::clicked, this, &MainWindow::newI1Range2, U);
    connect(A1RangeSet, &QPushButton::clicked, this, &MainWindow::newA1Range2, U);
    connect(A2RangeSet, &QPushButton::clicked, this, &MainWindow::newA2Range2, U);
    // The start fields need a loop of their own because there is one more of them. editingFinished
    // comes when the user presses Enter or leaves the field, not from setText, so slots that
    // rewrite these fields do not call themselves.
    for (QLineEdit *e : std::as_const(BLKstart))
        connect(e, &QLineEdit::editingFinished, this, &MainWindow::ChangeBLKparams, U);
    for (int i = 0; i < BLKstep.size(); i++) {
        connect(BLKstep[i], &QLineEdit::editingFinished, this, &MainWindow::ChangeBLKstep, U);
        connect(BLKdwell[i], &QLineEdit::editingFinished, this, &MainWindow::ChangeBLKparams, U);
        connect(BLKpoints[i], &QLineEdit::editingFinished, this, &MainWindow::ChangeBLKpoints, U);
    }
    connect(SelBLKUnit, &QComboBox::currentIndexChanged, this, &MainWindow::ChangeBLKUnit, U);
    // Unlike editingFinished, valueChanged is also emitted when code sets a different number, so
    // ChangeBLKs runs then too.
    connect(SelBLKs, &QSpinBox::valueChanged, this, &MainWindow::ChangeBLKs, U);
    connect(StdEXAFS, &QPushButton::clicked, this, &MainWindow::SetStdEXAFSBLKs, U);
    connect(StdXAFS, &QPushButton::clicked, this, &MainWindow::SetStdXAFSBLKs, U);
    connect(StdXANES, &QPushButton::clicked, this, &MainWindow::SetStdXANESBLKs, U);
    connect(DwellAll, &QLineEdit::editingFinished, this, &MainWindow::SetDwells, U);
    connect(MaxK, &QLineEdit::editingFinished, this, &MainWindow::selectedNewMaxK);

    connect(SaveBLKs, &QPushButton::clicked, SaveBlockDialog, &LazyFileDialog::show, U);
    connect(LoadBLKs, &QPushButton::clicked, LoadBlockDialog, &LazyFileDialog::show, U);
    connect(SaveBlockDialog, &LazyFileDialog::fileSelected, this, &MainWindow::SelectedWBFN, U);
    connect(LoadBlockDialog, &LazyFileDialog::fileSelected, this, &MainWindow::SelectedRBFN, U);
    connect(EditDFName, &QLineEdit::editingFinished, this, &MainWindow::CheckNewMeasFileName, U);
    connect(SelDFName, &QToolButton::clicked, DataFileDialog, &LazyFileDialog::show, U);
    connect(DataFileDialog, &LazyFileDialog::fileSelected, this, &MainWindow::SelectedNDFN, U);

    connect(MeasStart, &QPushButton::clicked, this, &MainWindow::AutoMeasurement, U);
    connect(MeasPause, &QPushButton::clicked, this, &MainWindow::PauseMeasurement, U);
    connect(StopMsgBox, &QMessageBox::accepted, this, &MainWindow::SurelyStop, U);
    connect(StopMsgBox, &QMessageBox::rejected, this, &MainWindow::GoingOn, U);
    // finished comes however the user closes the box, so closing it resumes the run. Hiding it
    // from code emits no finished signal, which is why PauseMeasurement can hide the box without
    // being called a second time.
    connect(ResumeMsgBox, &QMessageBox::finished, this, &MainWindow::PauseMeasurement, U);
    connect(MeasFaultBox, &QMessageBox::accepted, this, &MainWindow::resumeAfterFault, U);
    connect(MeasFaultBox, &QMessageBox::rejected, this, &MainWindow::SurelyStop, U);
    // The start questions share one pattern. Accepting clears that question's flag and opens the
    // next one; rejecting goes to SurelyStop, which ends the run as stopped by the user and drops
    // the questions still open.
    connect(OverwriteMsgBox, &QMessageBox::accepted, this, &MainWindow::OkOverWrite, U);
    connect(OverwriteMsgBox, &QMessageBox::rejected, this, &MainWindow::SurelyStop, U);
    connect(BlockCheckMsgBox, &QMessageBox::accepted, this, &MainWindow::OkDifferentBlock, U);
    connect(BlockCheckMsgBox, &QMessageBox::rejected, this, &MainWindow::SurelyStop, U);
    connect(XafsWarningMsgBox, &QMessageBox::accepted, this, &MainWindow::OkXafsWarning, U);
    connect(XafsWarningMsgBox, &QMessageBox::rejected, this, &MainWindow::SurelyStop, U);
    connect(NoDarkMsgBox, &QMessageBox::accepted, this, &MainWindow::OkHaveNotMeasDark, U);
    connect(NoDarkMsgBox, &QMessageBox::rejected, this, &MainWindow::SurelyStop, U);
    connect(SelRPT, &QSpinBox::valueChanged, this, &MainWindow::NewRpt, U);
    connect(MeasBackGround, &QPushButton::clicked, this, &MainWindow::MeasureDark, U);

    connect(AfterShowType, &QComboBox::currentIndexChanged, this, &MainWindow::ReCalcXAFSWithMCA, U);
    connect(AfterSave, &QPushButton::clicked, this, &MainWindow::AfterSaveXafs, U);

    // 16. The detector panels' channel selectors, and their recalculation.
    for (SetUpSFluo *p : std::as_const(SetUpSFluos)) {
        connect(p->SELBs2, &SelectCh::selectedACh, this, &MainWindow::newSSDChSelection, U);
        connect(p, &SetUpSFluo::ReCalcXAFSWithMCA, this, &MainWindow::ReCalcXAFSWithMCA, U);
    }

    // 17. The dark table, and the set-up page's dark controls.
    darkTable = new DarkTable;
    setupDarkTable();
    setupDarkControls();
    connect(ShowMeasuredBack, &QPushButton::clicked, this, &MainWindow::showDarkTable, U);

    // 18. The 2D detectors' panels.
    connect(Hide2DDSetUp, &QCheckBox::toggled, TwoDSetUpFrame, &QWidget::setHidden);
    // toggled reports changes only, so a box that is already checked has to be applied once by
    // hand.
    if (Hide2DDSetUp->isChecked())
        TwoDSetUpFrame->hide();
    // Detectors that are not an AUnit2DD, and those that offer no page widget, are passed over.
    for (ASensor *s : std::as_const(TwoDDetectors))
        if (auto *d = qobject_cast<AUnit2DD *>(s))
            if (QWidget *w = d->measPageWidget()) {
                // The plain widget flag makes the panel part of the page instead of a window of
                // its own. Adding it to the layout then makes it a child of the widget that holds
                // the layout.
                w->setWindowFlags(Qt::Widget);
                TwoDDetectorsLayout->addWidget(w);
            }

    // 19. Ion-chamber gases: the chamber lists with their recommendation,
    // or the mixed-gas panels in one grid.
    setupGases();

    // 20.
    connect(QXafsMode, &QRadioButton::toggled, this, &MainWindow::ToggleQXafsMode, U);
    connect(AutoMode, &QLineEdit::editingFinished, this, &MainWindow::ShowItemsForAutoMode, U);
    connect(OtherOptions, &QPushButton::clicked, this, &MainWindow::ShowOtherOptions, U);

    // 21.
    ChangeBLKs(SelBLKs->value());

    // 22. Extra sensors.
    SetupExtraSensors->setEnabled(UseExtraSensors->isChecked());
    connect(UseExtraSensors, &QRadioButton::toggled, SetupExtraSensors, &QWidget::setEnabled);
    connect(AddExtraSensor, &QPushButton::clicked, this, &MainWindow::addExtraSensor);
    connect(DelExtraSensor, &QPushButton::clicked, this, &MainWindow::delExtraSensor);

    // 23.
    if (conds) {
        connect(conds, &Conditions::newMeasTimeDisplaySelected, this,
                &MainWindow::measTimeDisplaySelected);
        // The choice a definition line made before this connection.
        measTimeDisplaySelected(conds->measTimeDisplay());
    }

    // 24. Equal steps in k.
    EqInKFrame->setVisible(EqInK->isChecked());
    // The k field is derived from the energy field and E0, both in keV, so the two start fields
    // agree before the points are counted.
    setEqInKFromK(BlockMath::kOf(eqInKFromEkeV(), currentE0keV()));
    calcEqInKTotalPoints();
    connect(EqInK, &QCheckBox::toggled, this, &MainWindow::changedEqInK);
    connect(EqInKFromEkeV, &QLineEdit::editingFinished, this, &MainWindow::newEqInKFromEkeV);
    connect(EqInKFromK, &QLineEdit::editingFinished, this, &MainWindow::newEqInKFromK);
    // MaxK is also connected to selectedNewMaxK in step 15. That connection is older, so the new
    // maximum is handled before the points are counted.
    for (QLineEdit *e : {MaxK, EqInKStep, EqInKE0keV})
        connect(e, &QLineEdit::editingFinished, this, &MainWindow::calcEqInKTotalPoints);
    EqInKTotalTime = 0;
}

// The completed name is written back, so the field shows the path that is checked. StopXafsRun
// calls this too, which refreshes the colour after a run may have created the file.
void MainWindow::CheckNewMeasFileName()
{
    const QString name = underDataRoot(AddExtIfNeeded(EditDFName->text(), "dat"));
    EditDFName->setText(name);
    ShowDFNameStat(name);
}

// Pink for a name in use: its file is there, or the check folder has it
// (a start asks about both).
void MainWindow::ShowDFNameStat(const QString &name)
{
    // Callers differ: CheckNewMeasFileName passes a name already under the data root, SelectedNDFN
    // one as it came from the dialog.
    const QString full = underDataRoot(name);
    // Without conds there is no check folder to ask, and only the file itself decides. A blank
    // name is not looked up at all.
    const bool known = conds && !full.simplified().isEmpty()
        && IsKnownDataFile(QDir(conds->ChkFileRoot->text()), QFileInfo(full), "XAFS",
                           QDateTime::currentDateTime());
    // A blank name is marked pink as well, since it cannot be used for a run. Only a name that is
    // filled in, not on disk and not known to the check folder turns pale blue.
    if (full.simplified().isEmpty() || QFileInfo::exists(full) || known)
        EditDFName->setStyleSheet("background-color: rgb(255,200,200)");
    else
        EditDFName->setStyleSheet("background-color: rgb(220,240,255)");
}

void MainWindow::ShowOtherOptions()
{
    // The page is switched first, so that the option box opens on a visible page. Without a status
    // panel only the page changes.
    setCurrentMainTabPage(StatTab);
    if (statusPanel)
        statusPanel->showOptionBox();
}

void MainWindow::SelectedNDFN(const QString &fname)
{
    // The choice is remembered exactly as the dialog gave it, before any extension is added. The
    // field gets the completed name, and its colour is set directly because setText does not
    // trigger CheckNewMeasFileName.
    SelectedDataFileName = fname;
    const QString name = AddExtIfNeeded(fname, "dat");
    EditDFName->setText(name);
    ShowDFNameStat(name);
}
