// The full-condition dump and restore of the main window: its key rows in
// file order, with the holders' blocks where they stand.
#include "mainwindow/MainWindow.h"

#include "beamline/CEYModes.h"
#include "beamline/MixedGas.h"
#include "beamline/SelMC2.h"
#include "beamline/TuningTable.h"
#include "core/DbgOut.h"
#include "core/ExecLog.h"
#include "core/KeyLine.h"
#include "core/PlainFile.h"
#include "core/SmallTextFile.h"
#include "motion/MonLine.h"
#include "motion/ScanInfo.h"
#include "scan2d/S2DB.h"
#include "settings/CheckKeyLine.h"
#include "settings/Conditions.h"
#include "settings/DumpRow.h"
#include "sfluo/SetUpSFluo.h"
#include "stars/StarsSV2.h"
#include "units/ASensor.h"
#include "units/AMotor.h"
#include "units/Status.h"

#include <QDebug>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

using namespace DumpRows;

namespace {
// The start column has one entry more than this, at index BlockRows, so loops over whole rows stop
// before it and the last start is written on its own. The value also serves as the upper limit of
// the saved block counts.
const int BlockRows = 15;

// Gives -1 both for a null pointer and for a sensor that is not in the list. sensorAt in
// scanInfoRows turns -1 back into a null pointer, so "no sensor" survives a dump and a restore.
int sensorIndex(const QVector<ASensor *> &sensors, ASensor *s)
{
    return s ? int(sensors.indexOf(s)) : -1;
}

// The saved tables of the two modes: 15 rows of four texts and the 16th start.
void addSavedTable(QList<DumpRow> &rows, const QString &mode, MainWindow::BlockTableTexts *t,
                   bool *saved)
{
    // The lambdas below copy these four keys and the two pointers, because the locals are gone by
    // the time a row is run. The table and the flag behind the pointers are not copied and must
    // outlive the rows.
    const QString k[4] = {key(mode + " Start Point of a Block"), key(mode + " Step of a Block"),
                          key(mode + " Points of a Block"), key(mode + " Dwell Time of a Block")};
    // One row serves four keys. Its key field carries just the start key, while restore tests the
    // line against all four itself.
    rows << DumpRow {k[0],
                     [=](QTextStream &out) {
                         // The four columns are interleaved: start 0, step 0, points 0, dwell 0,
                         // then start 1 and so on. With the closing start this makes 15 * 4 + 1 =
                         // 61 lines.
                         for (int i = 0; i < BlockRows; i++) {
                             WriteKeyLine(out, k[0], i, t->start[i]);
                             WriteKeyLine(out, k[1], i, t->step[i]);
                             WriteKeyLine(out, k[2], i, t->points[i]);
                             WriteKeyLine(out, k[3], i, t->dwell[i]);
                         }
                         // Index 15 exists in the start column alone, which is why restore grants
                         // a wider limit when c is 0.
                         WriteKeyLine(out, k[0], BlockRows, t->start[BlockRows]);
                     },
                     [=](const QString &line) {
                         QString rest, v;
                         QStringList f;
                         int i = 0;
                         for (int c = 0; c < 4; c++) {
                             // Both tests must pass before i and v mean anything. A line whose
                             // rest has no blank after the index is passed over, so that cell
                             // keeps the text it had.
                             if (!CheckKeyLine(line, k[c], rest, &f) || !splitIndex(rest, i, v))
                                 continue;
                             // Index 15 is accepted for the start column and refused for the step,
                             // points and dwell columns. The key has already matched here, so a
                             // bad index ends the search instead of trying the other keys.
                             if (i < 0 || i > (c == 0 ? BlockRows : BlockRows - 1))
                                 return;
                             // The columns stand in the same order as the keys in k, so c selects
                             // both. A change to one order needs the same change in the other.
                             QString *col[4] = {t->start, t->step, t->points, t->dwell};
                             col[c][i] = v;
                             // A single accepted cell is enough to raise the flag. The Q table is
                             // passed with nullptr and has no such flag.
                             if (saved)
                                 *saved = true;
                         }
                     }};
}
} // namespace

// Builds the same list for both directions: FullDump0 writes it and FullRestore0 applies each line
// of a file to it. The order of the rows is the order of the file, and some rows depend on lines
// that come before theirs. The rows hold pointers to widgets and members of this window, so they
// are made afresh for each use and must not outlive it.
QList<DumpRow> MainWindow::fullDumpRows()
{
    QList<DumpRow> r;
    // The highest valid unit index, so three items give 2. It is taken while the rows are built,
    // so the box must have its items by then.
    const int blkUnits = SelBLKUnit->count() - 1;

    // Part 1.
    r << comboIndex("Selected Target Atom", SelectTA);
    {
        const QString k = key("Selected Target Edge");
        r << DumpRow {k, [=](QTextStream &out) { WriteKeyLine(out, k, SelectTE->currentIndex()); },
                      [=](const QString &line) {
                          QString rest;
                          if (!CheckKeyLine(line, k, rest))
                              return;
                          // The file's edge, not the stored one nor the atom group's.
                          const int e = intOf(rest);
                          setIndexIfItem(SelectTE, e);
                          // Both current indices are passed on, even when the file's edge had no
                          // item and changed nothing. The atom row stands earlier in the list, so
                          // in a file written by this code SelectTA already holds the file's atom
                          // at this point.
                          SelectAtomAndEdge(SelectTA->currentIndex(), SelectTE->currentIndex());
                      }};
    }
    // Only compared and shown (bounded there); 5, past the edges, is the unset mark.
    r << intValue("Atom to Generate Block Parameters", &BLKAtom, 0, 999);
    r << intValue("Edge to Generate Block Parameters", &BLKEdge, 0, 999);
    r << text("Manually Selected Target Energy (keV)", ManTEkeV, true);
    r << text("Manually Selected Target Energy (deg)", ManTEdeg, true);
    r << checked("Selected Encorder to Define Th", SelThEncorder);
    r << checked("Selected Calculated from Pulse to Define Th", SelThCalcPulse);
    r << comboIndex("Selecte Ion Chamber for I0", I0ChSelect);
    r << comboIndex("Recommended Gas For I0", I0Recommend);
    r << comboIndex("Selecte Ion Chamber for I1", I1ChSelect);
    r << comboIndex("Recommended Gas For I1", I1Recommend);
    r << checked("Use Mixed Gas for I2", CalcGasForUseI2);
    // The same number i goes to a holder on the way out and on the way back, so the order of
    // MixedGases must be the same at dump and at restore. Each holder sees every line and has to
    // pick out its own.
    r << block(
        [this](QTextStream &out) {
            for (int i = 0; i < MixedGases.size(); i++)
                MixedGases[i]->FullDump(i, out);
        },
        [this](const QString &line) {
            for (int i = 0; i < MixedGases.size(); i++)
                MixedGases[i]->FullRestore(i, line);
        });

    // Part 2.
    r << checked("QXafs Mode is Selected", QXafsMode);
    {
        const QString ks = key("End Point of XAFS Measurement : Status");
        const QString ki = key("End Point of XAFS Measurement : Selection");
        // This line keeps whether the box is enabled; the items and the chosen index have rows of
        // their own below.
        r << DumpRow {ks, [=](QTextStream &out) { WriteKeyLine(out, ks, XafsEndPointCB->isEnabled() ? 1 : 0); },
                      [=](const QString &line) {
                          QString rest;
                          if (CheckKeyLine(line, ks, rest))
                              XafsEndPointCB->setEnabled(flagOf(rest));
                      }};
        // The item lines all share one key and carry no index, so their order in the file alone
        // decides the order in the box. restoreEndPointItem appends them one at a time.
        r << DumpRow {ki,
                      [=](QTextStream &out) {
                          for (int i = 0; i < XafsEndPointCB->count(); i++)
                              WriteKeyLine(out, ki, XafsEndPointCB->itemText(i));
                      },
                      [=](const QString &line) {
                          QString rest;
                          if (CheckKeyLine(line, ki, rest))
                              restoreEndPointItem(rest);
                      }};
    }
    // Has to stay behind the item rows. Restore rebuilds the box from the item lines, and an index
    // without an item changes nothing, so index 2 can take effect only when three items are
    // already in.
    r << comboIndex("End Point of XAFS Measurement", XafsEndPointCB);
    r << spin("Selected Number of Blocks", SelBLKs);
    r << comboIndex("Selected Unit to Define Blocks", SelBLKUnit);
    {
        const QString k[4] = {key("Selected Start Point of a Block"), key("Selected Step of a Block"),
                              key("Selected Points of a Block"), key("Selected Dwell Time of a Block")};
        // The live counterpart of addSavedTable, with the same line order, but reading and filling
        // the edit fields instead of stored texts.
        r << DumpRow {k[0],
                      [=](QTextStream &out) {
                          for (int i = 0; i < BlockRows; i++) {
                              // value(i) gives a null pointer past the end of the vector, so a
                              // missing edit is written as an empty text. The dump therefore has
                              // the same number of lines however many edits exist.
                              WriteKeyLine(out, k[0], i, BLKstart.value(i) ? BLKstart[i]->text() : QString());
                              WriteKeyLine(out, k[1], i, BLKstep.value(i) ? BLKstep[i]->text() : QString());
                              WriteKeyLine(out, k[2], i, BLKpoints.value(i) ? BLKpoints[i]->text() : QString());
                              WriteKeyLine(out, k[3], i, BLKdwell.value(i) ? BLKdwell[i]->text() : QString());
                          }
                          WriteKeyLine(out, k[0], BlockRows,
                                       BLKstart.value(BlockRows) ? BLKstart[BlockRows]->text() : QString());
                      },
                      [=](const QString &line) {
                          // Pointers to the member vectors, so the limit of each column is its
                          // real size at restore time. A start column of 16 edits takes index 15,
                          // while a column of 15 refuses it.
                          const QVector<QLineEdit *> *col[4] = {&BLKstart, &BLKstep, &BLKpoints, &BLKdwell};
                          QString rest, v;
                          QStringList f;
                          int i = 0;
                          for (int c = 0; c < 4; c++)
                              if (CheckKeyLine(line, k[c], rest, &f) && splitIndex(rest, i, v) && i >= 0
                                  && i < col[c]->size())
                                  (*col[c])[i]->setText(v);
                      }};
    }
    // The block count is kept twice for each mode, once with the sensor selection and once with
    // the block table. Each has its own line, so the two can differ and still come back as they
    // were.
    r << intValue("Saved(N) Number of Blocks", &NSensSelection.blocks, 1, BlockRows);
    r << intValue("Saved(N) Number of Blocks 2", &NBlockTable.count, 1, BlockRows);
    r << intValue("Saved(N) Unit to Define Blocks", &NBlockTable.unit, 0, blkUnits);
    addSavedTable(r, "Saved(N)", &NBlockTable, &NBlockTableSaved);
    r << intValue("Saved(Q) Number of Blocks", &QSensSelection.blocks, 1, BlockRows);
    r << intValue("Saved(Q) Number of Blocks 2", &QBlockTable.count, 1, BlockRows);
    r << intValue("Saved(Q) Unit to Define Blocks", &QBlockTable.unit, 0, blkUnits);
    addSavedTable(r, "Saved(Q)", &QBlockTable, nullptr);
    r << checked("Selected Use I1", UseI1);
    // The count is passed as a function, not as a number, so the limit is the size of the list
    // when a line is written or read and not when the row was made.
    r << indexedFlags(
        "Selected Use SSD", [this] { return int(SFluoUseButtons.size()); },
        [this](int i) { return SFluoUseButtons[i]->isChecked(); },
        [this](int i, bool f) { SFluoUseButtons[i]->setChecked(f); });
    r << checked("Selected Use Aux1", UseAux1);
    r << checked("Selected Use Aux2", UseAux2);
    r << comboIndex("Selected I0 Sensor", SelectI0);
    r << comboIndex("Selected I1 Sensor", SelectI1);
    r << comboIndex("Selected AUX1 Sensor", SelectAux1);
    r << comboIndex("Selected AUX2 Sensor", SelectAux2);
    r << comboIndex("Selected AUX1 Display Mode", ModeA1);
    r << comboIndex("Selected AUX2 Display Mode", ModeA2);
    r << spin("Selected I0 Range", I0Range);
    r << spin("Selected I1 Range", I1Range);
    r << spin("Selected AUX1 Range", A1Range);
    r << spin("Selected AUX2 Range", A2Range);
    // qMax turns the -1 of an empty box into 0, which keeps the range valid as 0 to 0; with 8
    // items it is 0 to 7. SelectI0 sets the limit for all four sensor fields below, and ModeA1 for
    // both display modes.
    const int sens = qMax(0, SelectI0->count() - 1);
    const int modes = qMax(0, ModeA1->count() - 1);
    // The first pass makes the NXAFS rows and the second the QXAFS rows. The run of blanks inside
    // each label is part of the key, so tidying it would change the key that is written and looked
    // for, and lines of existing dumps would no longer fit.
    for (int q = 0; q < 2; q++) {
        SensSelection *s = q ? &QSensSelection : &NSensSelection;
        const QString m = q ? "(QXAFS)" : "(NXAFS)";
        r << flagValue("Selected Use I1            " + m, &s->useI1);
        // SavedSSDUse is a single list outside SensSelection, so this row is made in the first
        // pass alone and its label names the mode directly.
        if (!q)
            r << indexedFlags(
                "Selected Use SSD           (NXAFS)", [this] { return int(SavedSSDUse.size()); },
                [this](int i) { return SavedSSDUse[i]; }, [this](int i, bool f) { SavedSSDUse[i] = f; });
        r << flagValue("Selected Use Aux1          " + m, &s->useAux1);
        r << flagValue("Selected Use Aux2          " + m, &s->useAux2);
        r << intValue("Selected I0 Sensor         " + m, &s->i0, 0, sens);
        r << intValue("Selected I1 Sensor         " + m, &s->i1, 0, sens);
        r << intValue("Selected AUX1 Sensor       " + m, &s->a1, 0, sens);
        r << intValue("Selected AUX2 Sensor       " + m, &s->a2, 0, sens);
        r << intValue("Selected AUX1 Display Mode " + m, &s->modeA1, 0, modes);
        r << intValue("Selected AUX2 Display Mode " + m, &s->modeA2, 0, modes);
    }
    r << checked("Use Extra Sensors", UseExtraSensors);
    for (int q = 0; q < 2; q++) {
        QVector<ASensor *> *list = q ? &QExtraSensors : &NExtraSensors;
        QStringList *uids = q ? &RestoreQExtraUids : &RestoreNExtraUids;
        const QString k = key(q ? "Extra Sensors for Quick" : "Extra Sensors for Step");
        // The two directions use different lists. Dump reads the sensors themselves, but restore
        // just collects the uids, and FullRestore0 turns them into sensors after the last line.
        // The index in f[0] is not used on the way back; the order of the lines decides.
        r << DumpRow {k,
                      [=](QTextStream &out) {
                          for (int i = 0; i < list->size(); i++)
                              WriteKeyLine(out, k, i, (*list)[i]->Uid);
                      },
                      [=](const QString &line) {
                          QString rest;
                          QStringList f;
                          if (CheckKeyLine(line, k, rest, &f))
                              *uids << f[1];
                      }};
    }
    r << text("Interval Time for a Cycle of NXAFS", NIntervalCycleSec, true);
    {
        // One key twice: the first line is the forward cycle's, the second the backward's.
        const QString k = key("Interval Time for a F-Cycle of QXAFS");
        // The counter picks the edit before it is raised: 0 gives the F edit, 1 the B edit, 2 the
        // F edit again. FullRestore0 sets it to 0 for each file; without that, a file with one
        // such line would make the next restore begin with the B edit.
        r << DumpRow {k,
                      [=](QTextStream &out) {
                          WriteKeyLine(out, k, QIntervalCycleFSec->text());
                          WriteKeyLine(out, k, QIntervalCycleBSec->text());
                      },
                      [=](const QString &line) {
                          QString rest;
                          if (!CheckKeyLine(line, k, rest))
                              return;
                          (RestoreQCycleLines++ % 2 == 0 ? QIntervalCycleFSec : QIntervalCycleBSec)
                              ->setText(rest.simplified());
                      }};
    }
    r << checked("Max Speed Mode is Selected for QXAFS", QMaxSpeed);
    r << checked("Min Time Mode is Selected for QXAFS", QMinTime);
    r << checked("Measure on Backward is Selected for QXAFS", QMeasOnBackward);
    r << checked("Limited Display Mode is Selected for QXAFS", QLimitedDisplay);
    r << checked("Save QXAFS Data as Step Mode is Selected", SaveQDataAsStepScan);
    r << text("Reference Point to Calc 1 Step (QXAFS)", QRefPoint);
    r << spin("Selected Last Lines (QXAFS)", QLastLines);
    r << text("Selected Display Line Period (QXAFS)", QDispLinePeriod);
    r << text("Dell Time for Measure Dark", MeasBackTime);
    r << checked("Select Use Auto Shutter", AutoShutter);
    r << checked("Select Measure Dark Every Time", MeasBackBeforeMeas);
    r << checked("Select Use Measured Dark", UseMeasured);
    {
        const QString kd = key("Measured Dark of a Sensor");
        const QString km = key("Dark Has Alread Measured");
        const QString kr = key("Measured Dark Value with Range");
        // One row handles three kinds of line, grouped by sensor: the dark value, the measured
        // flag, then one line for each pair in Darks. A pair line has four fields: sensor index,
        // running number, and the two halves of the pair. The running number in f[1] is not used
        // when reading.
        r << DumpRow {kd,
                      [=](QTextStream &out) {
                          for (int i = 0; i < ASensors.size(); i++) {
                              ASensor *s = ASensors[i];
                              WriteKeyLine(out, kd, i, s->DarkValue);
                              WriteKeyLine(out, km, i, s->isDarkMeasured() ? 1 : 0);
                              const auto &p = s->Darks.pairs();
                              for (int m = 0; m < p.size(); m++)
                                  WriteKeyLine(out, kr, i, m, p[m].first, p[m].second);
                          }
                      },
                      [=](const QString &line) {
                          QString rest;
                          QStringList f;
                          // The three tests write to the same rest and f, so a later test is
                          // skipped once an earlier one has matched. Otherwise it could disturb
                          // the fields that belong to the match.
                          const bool d = CheckKeyLine(line, kd, rest, &f);
                          const bool m = !d && CheckKeyLine(line, km, rest, &f);
                          // f[3] is read below, so a pair line with fewer than four fields is
                          // dropped as a whole.
                          const bool g = !d && !m && CheckKeyLine(line, kr, rest, &f) && f.size() >= 4;
                          if (!d && !m && !g)
                              return;
                          const int i = intOf(f[0]);
                          // A file may list more sensors than the window has now; the lines of
                          // those past the end are ignored.
                          if (i < 0 || i >= ASensors.size())
                              return;
                          ASensor *s = ASensors[i];
                          double v = 0;
                          if (d) {
                              // The return value is not needed here, because restoredReal leaves 0
                              // in v for a text that is no finite number and logs it.
                              restoredReal(kd, f[1], v);
                              s->DarkValue = v;
                          } else if (m)
                              s->DarkSet = flagOf(f[1]);
                          else {
                              // The text as read when it is a finite number.
                              s->restoreDark(f[2], restoredReal(kr, f[3], v) ? f[3] : QString("0"));
                          }
                      }};
    }
    r << text("XAFS File Name", EditDFName);
    r << text("XAFS Comment", EditCMT);
    r << comboIndex("XAFS File Extantion Type", SelFileExtType);
    r << checked("Select Use Auto Changer", AutoModeButton);
    r << text("Selected Auto Change Pattern", AutoMode);
    r << checked("Select Do Tune at Each Step of XAFS Meas.", TuneAtEachStep);
    r << checked("Select Do Tune at Each Scan of XAFS Meas.", TuneAtEachScan);
    r << checked("Wait Xafs Measurement at each Step.", XafsWaitAtEachStep);
    r << text("Wait sec for Xafs Measurement at each Step.", XafsWaitSecAtEachStep);
    r << comboIndex("Selected Action after XAFS Meas.", OnFinishP);
    r << spin("Selected Repetition of XAFS", SelRPT);
    r << comboIndex("Selected Display Type of XAFS", AfterShowType);
    r << checked("Selec Go Monochro Speed High", GoMSpeedH);
    r << checked("Selec Go Monochro Speed Middle", GoMSpeedM);
    r << checked("Selec Go Monochro Speed Low", GoMSpeedL);
    r << comboIndex("Selected Go Monochro Unit for All", GoUnit0);
    {
        const QString k = key("Selected Go Monochro Position");
        r << DumpRow {k,
                      [=](QTextStream &out) {
                          // Positions and units are two parallel lists, so the loop ends at the
                          // shorter one. Restore refuses an index that is past the end of either.
                          for (int i = 0; i < GoPoss.size() && i < GoUnits.size(); i++)
                              WriteKeyLine(out, k, i, GoPoss[i]->text(), GoUnits[i]->currentIndex());
                      },
                      [=](const QString &line) {
                          QString rest, v;
                          QStringList f;
                          int i = 0;
                          if (!CheckKeyLine(line, k, rest, &f) || !splitIndex(rest, i, v) || i < 0
                              || i >= GoPoss.size() || i >= GoUnits.size())
                              return;
                          // The unit is the last field; the position all before it.
                          const int p = v.lastIndexOf(' ');
                          // For "12.5 1" the last blank is at 4, so the unit is 1 and the position
                          // "12.5". Splitting at the last blank lets the position contain blanks.
                          // Without any blank the whole value is the position and the unit stays
                          // as it is.
                          if (p >= 0) {
                              setIndexIfItem(GoUnits[i], intOf(v.mid(p + 1)));
                              v = v.left(p);
                          }
                          GoPoss[i]->setText(v);
                          // Called last, when the unit and the position of this row both hold the
                          // values of the file.
                          GetNewGo(i);
                      }};
    }
    r << checked("Select Use Auto Range", SelectAutoRange);
    r << comboIndex("Select Sensor to Set Range", SelSensToSetRange);
    r << spin("Selected Range for Sensor", RangeSelect);
    r << text("Monitor Dwell Time", DwellT20);
    r << text("Monitor Interval Time", MonIntT);
    r << comboIndex("Selected Monitor Scale", SelectScale);
    r << text("Monitor Moving Avarage Width", MovingAvr);
    r << checked("Select Monitor Pop Up", MonLinesPop);
    {
        const QString k = key("Monitor Sensor Lines");
        r << DumpRow {k,
                      [=](QTextStream &out) {
                          for (int i = 0; i < MonLines.size(); i++)
                              WriteKeyLine(out, k, i, MonLines[i]->sel->isChecked() ? 1 : 0,
                                           MonLines[i]->dev->currentIndex());
                      },
                      [=](const QString &line) {
                          QString rest;
                          QStringList f;
                          if (!CheckKeyLine(line, k, rest, &f))
                              return;
                          const int i = intOf(f[0]);
                          if (i < 0 || i >= MonLines.size())
                              return;
                          MonLines[i]->sel->setChecked(flagOf(f[1]));
                          // A line with the flag but no third field still sets the check box and
                          // leaves the device alone. A device index the box has no item for
                          // changes nothing either.
                          if (f.size() >= 3)
                              setIndexIfItem(MonLines[i]->dev, intOf(f[2]));
                      }};
    }
    r << checked("Select Monitor is Recorded", IsMonRec);
    r << text("Selected Monitor Record File", MonRecFile);
    r << comboIndex("ONS Selected Scan/Move Motor", SPSMotorSelect);
    r << comboIndex("ONS Selected Motor Speed for Move", GoMotorS);
    // The parameter one is the state that is written as 1, so the meaning of the number depends on
    // the row. With REL, 1 stands for REL and 0 for ABS; with ABS it is the other way round.
    // Swapping the argument of a row would turn its stored setting into the opposite.
    auto relAbs = [](const QString &label, RelAbs *ra, RELABS one) {
        const QString k = key(label);
        return DumpRow {k, [=](QTextStream &out) { WriteKeyLine(out, k, ra->stat == one ? 1 : 0); },
                        [=](const QString &line) {
                            QString rest;
                            if (!CheckKeyLine(line, k, rest))
                                return;
                            // Just the number 1 selects the state in one; 0, 2 or a text without a
                            // number selects the other.
                            ra->stat = intOf(rest) == 1 ? one : (one == REL ? ABS : REL);
                            // The state was assigned directly to the field, so this call has to
                            // follow for the control to show it.
                            ra->ShowStat();
                        }};
    };
    r << relAbs("ONS Selected Res/Abs for Motro Move", MMRelAbs, REL);
    r << text("ONS Selected PM Go to Position in Pulse", GoMotorPosPuls);
    r << text("ONS Selected PM Go to Position in Unit", GoMotorPosUnit);
    r << comboIndex("ONS Selected Sensor for Scan", SPSSelectD1);
    r << comboIndex("ONS Selected I0 Sensor for Scan", SPSSelectD10);
    r << checked("ONS Select do Normalize for Scan", SPSNormalize);
    r << comboIndex("ONS Select Scan in Unit or Step", SPSUnitSelect);
    r << comboIndex("ONS Selected Motor Speed", SPSMotorSpeed);
    r << checked("ONS Select Continuous Scan", SPSContScan);
    r << comboIndex("ONS Selected Action on Finish Scan", ActionAfterScan);
    r << text("ONS Selected Start Position for Scan", SPSsP0);
    r << text("ONS Selected End Position for Scan", SPSeP0);
    r << text("ONS Selected Step for Scan", SPSstep0);
    r << text("ONS Selected Dwell Time", SPSdwell0);
    r << relAbs("ONS Selected Rel/Abs for Scan", SPSRelAbsSelect, REL);
    // Adds a single row that covers the kept descriptions of all the motors. Its place here puts
    // those lines between the scan settings and the record file name.
    r << scanInfoRows();
    r << text("Selected File Name for Scan", ScanRecFileName);
    r << comboIndex("Selected Detector to Check Dark", SelectD3);
    r << text("Selected Dark Value", InputDark);
    r << comboIndex("Selected Changer", ChangerSelect);
    r << spin("Selected Holder No. of a Changer", ChangerToGoHolderSelect);
    r << text("Selected Fine Position of a Changer 1", ChangerToGoFinePosition1);
    r << text("Selected Fine Position of a Changer 2", ChangerToGoFinePosition2);
    r << spin("Selected Current Holder of a Changer", ChangerCurrentHolder);
    // Numbered like the mixed gases: SetUpSFluos must have the same order at dump and at restore.
    // During a restore FullRestore0 keeps the AutoROIsetAll boxes of these objects off while the
    // lines arrive.
    r << block(
        [this](QTextStream &out) {
            for (int i = 0; i < SetUpSFluos.size(); i++)
                SetUpSFluos[i]->FullDump(i, out);
        },
        [this](const QString &line) {
            for (int i = 0; i < SetUpSFluos.size(); i++)
                SetUpSFluos[i]->FullRestore(i, line);
        });

    // Part 3.
    r << comboIndex("Selected Sensor for 2D Scan", SelectS2DSensor);
    r << checked("Record I0 while 2D Scan", S2DWithI0);
    r << comboIndex("Selected Sensor for I0 of 2D Scan", SelectS2D2ndSensor);
    r << checked("Select Use Changer for 2D Scan", S2DUseChanger);
    r << comboIndex("Selected Changer for 2D Scan", S2DChangerSelect);
    r << text("Selected Rec File Name for 2D Scan", S2DFileName0);
    r << checked("Select Step Scan for 2D Scan", S2DStepScan);
    r << checked("Select Quasi Cont. Scan for 2D Scan", S2DQuasiContScan);
    r << checked("Select Real Cont. Scan for 2D Scan", S2DRealContScan);
    r << checked("Select Scan Both Dir in 2D Scan", S2DScanBothDir);
    r << comboIndex("Selected 1st Ax for 2D Scan", S2DAx1);
    r << comboIndex("Selected 2nd Ax for 2D Scan", S2DAx2);
    r << comboIndex("Selected 3rd Ax for 2D Scan", S2DAx3);
    r << checked("Select Use 3rd Ax for 2D Scan", S2DUse3rdAxF);
    const char *ax[3] = {"1st", "2nd", "3rd"};
    QLineEdit *const starts[3] = {S2DStartP1, S2DStartP2, S2DStartP3};
    QLineEdit *const ends[3] = {S2DEndP1, S2DEndP2, S2DEndP3};
    QLineEdit *const steps[3] = {S2DStep1, S2DStep2, S2DStep3};
    QLineEdit *const points[3] = {S2DPoints1, S2DPoints2, S2DPoints3};
    // Separate loops group the lines by field and not by axis: three start points, then three end
    // points, three steps and three point counts. One loop over the axes would change the order of
    // the file.
    for (int a = 0; a < 3; a++)
        r << text(QString("Start Point for the %1 Ax of 2D Scan").arg(ax[a]), starts[a]);
    for (int a = 0; a < 3; a++)
        r << text(QString("End Point for the %1 Ax of 2D Scan").arg(ax[a]), ends[a]);
    for (int a = 0; a < 3; a++)
        r << text(QString("Step for the %1 Ax of 2D Scan").arg(ax[a]), steps[a]);
    for (int a = 0; a < 3; a++)
        r << text(QString("Points for the %1 Ax of 2D Scan").arg(ax[a]), points[a]);
    r << text("Measure Time for the 2D Scan", S2DTime1);
    RelAbs *const s2dRA[3] = {S2DRelAbs1, S2DRelAbs2, S2DRelAbs3};
    // ABS is the state written as 1 here, unlike the two ONS rows above, where it is REL. A line
    // "1" thus restores ABS for these three axes.
    for (int a = 0; a < 3; a++)
        r << relAbs(QString("Selected REL/ABS for the %1 Ax").arg(ax[a]), s2dRA[a], ABS);
    {
        // The constant is used as it is and not passed through key(), so it must already have the
        // form of a finished key.
        const QString k = CEYControlKey;
        r << DumpRow {k, [=](QTextStream &out) { WriteKeyLine(out, k, CEYUseTheControl->isChecked() ? 1 : 0); },
                      [=](const QString &line) {
                          QString rest;
                          if (CheckKeyLine(line, k, rest))
                              CEYUseTheControl->setChecked(flagOf(rest));
                      }};
    }
    r << text("HV for the CEY mode", CEYHV);
    r << text("He flow rate for the CEY mode", CEYHeFlow);
    r << text("He flow waiting time for the CEY mode", CEYHeWait);
    r << checked("Ask on action when CEY mode", CEYAskOnAction);

    // The holders after the main window's third part.
    r << block([this](QTextStream &out) { S2DBase->FullDump(0, &out); },
               [this](const QString &line) { S2DBase->FullRestore(0, line); });
    r << block([this](QTextStream &out) { selMC->FullDump(out); },
               [this](const QString &line) { selMC->FullRestore(line); });
    r << block([this](QTextStream &out) { SSVSelect->FullDump(out); },
               [this](const QString &line) { SSVSelect->FullRestore(line); });
    r << block([this](QTextStream &out) { conds->FullDump(out); },
               [this](const QString &line) { conds->FullRestore(line); });
    r << block([this](QTextStream &out) { statusPanel->FullDump(out); },
               [this](const QString &line) {
                   // The row receives a const line, so the panel works on a copy of its own.
                   // Whatever it does to l cannot reach the rows that are offered the same line
                   // afterwards.
                   QString l = line;
                   statusPanel->FullRestore(l);
               });
    r << block([this](QTextStream &out) { tuningTable->FullDump(out); },
               [this](const QString &line) { tuningTable->FullRestore(line); });
    r << block([this](QTextStream &out) { ceyModes->FullDump(out); },
               [this](const QString &line) {
                   ceyModes->FullRestore(line);
                   // This runs for each line offered to the row, not just for those that belong to
                   // ceyModes, so the box follows the selection all through the restore: -1 hides
                   // it, 0 or more shows it.
                   CEYSetupBox->setVisible(ceyModes->selected() >= 0);
               });
    {
        const QString k = key("Selected Current Main Tab");
        r << DumpRow {k, [=](QTextStream &out) { WriteKeyLine(out, k, MainTab->currentIndex()); },
                      [=](const QString &line) {
                          QString rest;
                          // A line with another key gives -1, so the one range test below covers
                          // both foreign lines and tabs that do not exist. A matching line without
                          // a number reads as 0 and selects the first tab.
                          const int i = CheckKeyLine(line, k, rest) ? intOf(rest) : -1;
                          if (i >= 0 && i < MainTab->count())
                              MainTab->setCurrentIndex(i);
                      }};
    }
    return r;
}

// The fifteen lines of each motor's kept scan description.
QList<DumpRow> MainWindow::scanInfoRows()
{
    // Ties a label to the getter and the setter of one field, so that the text form written and
    // the one read back are defined side by side.
    struct SI
    {
        const char *label;
        std::function<QString(const ScanInfo *)> get;
        std::function<void(ScanInfo *, const QString &)> set;
    };
    // A bool passed in becomes 0 or 1, which is the form flagOf reads back.
    auto num = [](int v) { return QString::number(v); };
    // Any index outside the sensor list gives a null pointer. This includes the -1 that
    // sensorIndex writes when no sensor is set.
    auto sensorAt = [this](const QString &v) -> ASensor * {
        const int i = intOf(v);
        return (i >= 0 && i < ASensors.size()) ? ASensors[i] : nullptr;
    };
    // The order of these entries is the order of the lines within each motor. A new field needs
    // just one new entry, because the loops below run over the list.
    const QList<SI> items = {
        {"SI is Valid", [=](const ScanInfo *s) { return num(s->valid); },
         [](ScanInfo *s, const QString &v) { s->valid = flagOf(v); }},
        {"SI Saved PM Go to Position in Pulse", [](const ScanInfo *s) { return s->goPulsText; },
         [](ScanInfo *s, const QString &v) { s->goPulsText = v; }},
        {"SI Saved PM Go to Position in Unit", [](const ScanInfo *s) { return s->goUnitText; },
         [](ScanInfo *s, const QString &v) { s->goUnitText = v; }},
        {"SI Selected Scan Sensor", [=](const ScanInfo *s) { return num(sensorIndex(ASensors, s->sensor)); },
         [=](ScanInfo *s, const QString &v) { s->sensor = sensorAt(v); }},
        {"SI Selected Scan Sensor for Normalize",
         [=](const ScanInfo *s) { return num(sensorIndex(ASensors, s->sensor0)); },
         [=](ScanInfo *s, const QString &v) { s->sensor0 = sensorAt(v); }},
        {"SI Select do Normarize for Scan", [=](const ScanInfo *s) { return num(s->normalize); },
         [](ScanInfo *s, const QString &v) { s->normalize = flagOf(v); }},
        {"SI Select Scan in Unit or Step", [=](const ScanInfo *s) { return num(s->showUnit); },
         [](ScanInfo *s, const QString &v) { s->showUnit = intOf(v); }},
        {"SI Selected Motor Speed", [=](const ScanInfo *s) { return num(s->speed); },
         [](ScanInfo *s, const QString &v) { s->speed = intOf(v); }},
        {"SI Select Continuous Scan", [=](const ScanInfo *s) { return num(s->isContinuous); },
         [](ScanInfo *s, const QString &v) { s->isContinuous = flagOf(v); }},
        {"SI Selected Action on Finish Scan", [=](const ScanInfo *s) { return num(s->goBackPos); },
         [](ScanInfo *s, const QString &v) { s->goBackPos = intOf(v); }},
        {"SI Selected Start Position for Scan", [](const ScanInfo *s) { return s->startText; },
         [](ScanInfo *s, const QString &v) { s->startText = v; }},
        {"SI Selected End Position for Scan", [](const ScanInfo *s) { return s->endText; },
         [](ScanInfo *s, const QString &v) { s->endText = v; }},
        {"SI Selected Step for Scan", [](const ScanInfo *s) { return s->stepText; },
         [](ScanInfo *s, const QString &v) { s->stepText = v; }},
        {"SI Selected Dwell Time for Scan", [](const ScanInfo *s) { return s->dwellText; },
         [](ScanInfo *s, const QString &v) { s->dwellText = v; }},
        {"SI Selected Rel/Abs for Scan", [=](const ScanInfo *s) { return num(s->relabs == REL); },
         [](ScanInfo *s, const QString &v) { s->relabs = flagOf(v) ? REL : ABS; }},
    };
    // The smaller of the two sizes, worked out anew at each call, so that ScanInfos is not read
    // past its end when there are more motors than descriptions.
    const auto count = [this] { return int(qMin(AMotors.size(), qsizetype(ScanInfos.size()))); };
    QList<DumpRow> rows;
    // Runs parallel to items: keys[k] belongs to items[k]. Both lists are copied into the lambdas
    // below, since they end with this function.
    QList<QString> keys;
    for (const SI &it : items)
        keys << key(it.label);
    // All lines of motor 0 come first, then those of motor 1; three motors give 3 * 15 = 45 lines.
    // The key field holds the first of the fifteen keys, and restore goes through all of them
    // itself.
    rows << DumpRow {keys[0],
                     [=](QTextStream &out) {
                         for (int l = 0; l < count(); l++)
                             for (int k = 0; k < items.size(); k++)
                                 WriteKeyLine(out, keys[k], l, items[k].get(ScanInfos[l]));
                     },
                     [=](const QString &line) {
                         QString rest, v;
                         QStringList f;
                         int l = 0;
                         // l is the motor index from the line and v the rest with its inner
                         // blanks, which matters for the fields that are kept as text.
                         for (int k = 0; k < items.size(); k++)
                             if (CheckKeyLine(line, keys[k], rest, &f) && splitIndex(rest, l, v)) {
                                 if (l >= 0 && l < count())
                                     items[k].set(ScanInfos[l], v);
                                 // The key has matched, so no other entry can apply. A line for a
                                 // motor that does not exist ends here without a change.
                                 return;
                             }
                     }};
    return rows;
}

void MainWindow::FullDump0(QString fname)
{
    // Written aside and put in place whole: a crash leaves the older dump.
    // Only a plain file: a FIFO or a device would hold the window.
    QString why;
    QSaveFile f(fname);
    // If no temporary file can be created in the target's directory, QSaveFile writes straight
    // into the target. The dump then still succeeds, but it is not swapped in as a whole.
    f.setDirectWriteFallback(true);
    // The order of the tests matters: an empty name is not passed on to the check, and the file is
    // opened only after it has proved to be a plain one. When open itself fails, why has no reason
    // to add and the message ends after the name.
    bool ok = !fname.isEmpty() && PlainFile::writable(fname, &why)
        && f.open(QIODevice::WriteOnly | QIODevice::Text);
    if (ok) {
        QTextStream out(&f);
        WriteDumpHead(out);
        DumpRows::write(out, fullDumpRows());
        // The stream buffers its text. Without the flush, the status test would miss a late write
        // error and commit could put a file in place that lacks its end.
        out.flush();
        // commit runs only when the stream reported no error. Otherwise f is destroyed without it,
        // and the temporary file is dropped instead of replacing the older dump.
        ok = out.status() == QTextStream::Ok && f.commit();
    }
    if (!ok) {
        QString msg = tr("Can not open the file [%1] to write the full condition of Velmar").arg(fname);
        if (!why.isEmpty())
            msg += ": " + why;
        ShowMessageOnSBar(msg);
        NewLogMsg(msg);
    }
}

void MainWindow::FullDump()
{
    FullDump0(conds->fullDumpFile());
}

void MainWindow::AutoFullDump()
{
    FullDump0(conds->autoFullDumpFile());
}

void MainWindow::FullRestore()
{
    FullRestore0(conds->fullDumpFile());
}

void MainWindow::FullRestore2()
{
    // The name is autoFullDumpCopyFile() and not the autoFullDumpFile() that AutoFullDump writes
    // to. The two are separate settings in conds, so a new auto dump does not by itself alter what
    // is restored here.
    FullRestore0(conds->autoFullDumpCopyFile());
}

// True when the file was read.
bool MainWindow::FullRestore0(QString fname)
{
    qDebug() << "restore 1";
    // An empty text means that nothing runs. A sequence script is asked for first and gets a fixed
    // name; otherwise runningProcess() supplies the name for the message. The test stands before
    // any change, so a refused restore leaves everything as it was.
    const QString running = isAutoSequenceRunning() ? QString("Sequence Script") : runningProcess();
    if (!running.isEmpty()) {
        const QString msg = tr("The full condition is not restored while %1 runs.").arg(running);
        ShowMessageOnSBar(msg);
        NewLogMsg(msg);
        return false;
    }
    QFile f(fname);
    QString why;
    // All these tests come before the clearing below, so a file that cannot be read costs none of
    // the present settings.
    if (fname.isEmpty() || !SmallTextFile::check(fname, -1, &why)
        || !f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QString msg = tr("Can not open the file [%1] to read the full condition of Velmar").arg(fname);
        if (!why.isEmpty())
            msg += ": " + why;
        ShowMessageOnSBar(msg);
        return false;
    }
    NewLogMsg(tr("Restoring the full condition from [%1]").arg(fname));
    // The state of each box is kept in its own object and the box is switched off while the lines
    // are applied. The loop after the reading switches it back, so a return added between the two
    // loops would leave the boxes off.
    for (SetUpSFluo *p : std::as_const(SetUpSFluos)) {
        p->savedAutoROIsetAll = p->AutoROIsetAll->isChecked();
        p->AutoROIsetAll->setChecked(false);
    }
    tuningTable->clear();
    // The items of the box and XafsEndPoints are parallel lists: value i belongs to item i. They
    // have to be emptied and filled together.
    XafsEndPointCB->clear();
    XafsEndPoints.clear();
    // From here to the cycle counter, the state that the rows build up across lines is reset.
    // Without this, uids of an earlier restore would still be in the lists and the first end-point
    // line would not be recognised as the first.
    RestoreEndPointsTaken = false;
    RestoreNExtraUids.clear();
    RestoreQExtraUids.clear();
    RestoreQCycleLines = 0;
    // Taken before any line is applied, for the comparison at the end.
    const QStringList pathsBefore = restoredPaths();

    // Built once and used for the whole file, so the limits taken from the combo boxes are those
    // of this moment.
    const QList<DumpRow> rows = fullDumpRows();
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        dbgOut->out0(QString("Full Dump : %1").arg(line), false);
        // Lines take effect at once and in file order. That order carries meaning: the atom comes
        // before the edge, the edge before the end-point items, and the items before the selected
        // index.
        DumpRows::apply(line, rows);
    }
    for (SetUpSFluo *p : std::as_const(SetUpSFluos))
        p->AutoROIsetAll->setChecked(p->savedAutoROIsetAll);
    // Done once after the last line, when the number of blocks, the unit and all the block texts
    // are in place, and not on a half-filled table.
    ReCalcBLKs();
    f.close();
    // Must be set before the signal, because SecondFullRestore takes its file name from here. A
    // directly connected slot runs inside the emit, which is before the extra sensors below are
    // filled in.
    RestoredFile = fname;
    emit AskSecondFullRestore();

    // The extra sensors: the lists are emptied first, so a restore never adds twice.
    NExtraSensors.clear();
    QExtraSensors.clear();
    for (int q = 0; q < 2; q++) {
        const QStringList &uids = q ? RestoreQExtraUids : RestoreNExtraUids;
        QVector<ASensor *> &list = q ? QExtraSensors : NExtraSensors;
        // The order of the uids in the file becomes the order of the sensors in the list. A uid
        // that no present sensor has adds nothing.
        for (const QString &uid : uids) {
            qDebug() << (q ? "QExtra uid  : " : "NExtra uid  : ") << uid;
            for (ASensor *s : std::as_const(ASensors))
                if (s->Uid == uid) {
                    list << s;
                    qDebug() << (q ? "QExtra name : " : "NExtra name : ") << s->Name;
                }
        }
    }
    ExtraSensorsList->clear();
    // The list on screen shows one mode at a time. QXafsMode already has the state from the file
    // here, so this must come after the lines have been applied.
    for (ASensor *s : std::as_const(QXafsMode->isChecked() ? QExtraSensors : NExtraSensors))
        ExtraSensorsList->addItem(s->Name);
    // These calls and UpdateDarkTable come after the reading, when the range boxes and the dark
    // values have their restored contents.
    newI0Range2();
    newI1Range2();
    newA1Range2();
    newA2Range2();
    UpdateDarkTable();

    // Both lists come from restoredPaths(), so equal positions mean the same setting. A path is
    // logged only if it differs from before; restoring the same file twice in a row normally logs
    // none the second time.
    const QStringList pathsAfter = restoredPaths();
    for (int i = 0; i < pathsAfter.size(); i++)
        if (pathsAfter[i] != pathsBefore.value(i))
            NewLogMsg(tr("Restored path: %1").arg(pathsAfter[i]));
    qDebug() << "restore 2";
    return true;
}

// A real of a restored line: a finite number, else 0 and one log line.
bool MainWindow::restoredReal(const QString &key, const QString &text, double &v)
{
    // On success v holds the number and nothing is logged. The callers can then use v in either
    // case and need the result only to tell a real 0 from a replaced text.
    if (finiteRealOf(text, v))
        return true;
    v = 0;
    // The first 44 characters of a key are the padded label, so cutting there and trimming gives
    // the bare label: "Measured Dark of a Sensor" without its 19 blanks and the ": ". Both texts
    // go into one arg call, so a "%2" inside the text from the file is not taken for a
    // placeholder.
    NewLogMsg(tr("Restore: [%1] of \"%2\" is not a finite number; 0 is taken.")
                  .arg(text.trimmed(), key.left(44).trimmed()));
    return false;
}

// The end-point items are the file's: the first item line drops those the
// edge line made; each item keeps the value that goes with its text.
void MainWindow::restoreEndPointItem(const QString &item)
{
    // Taken for the first item line of a file only. Later lines skip this part; otherwise each
    // would throw away the items added before it.
    if (!RestoreEndPointsTaken) {
        RestoreEndPointsTaken = true;
        RestoreEndPointValues.clear();
        // Remembers the value of each present item under its text before both lists are emptied.
        // The loop ends at the shorter list, and if two items have the same text the later value
        // is the one kept.
        for (int i = 0; i < XafsEndPointCB->count() && i < XafsEndPoints.size(); i++)
            RestoreEndPointValues.insert(XafsEndPointCB->itemText(i), XafsEndPoints[i]);
        XafsEndPointCB->clear();
        XafsEndPoints.clear();
    }
    // A text that is already known keeps its stored value, which may be finer than the digits
    // shown. For a new one the part after the last colon is read: "A: 12.5" gives 12.5. Without a
    // colon the whole text is tried, and if that is no finite number the value is 0.
    double v = 0;
    if (RestoreEndPointValues.contains(item))
        v = RestoreEndPointValues.value(item);
    else if (!finiteRealOf(item.section(':', -1), v))
        v = 0;
    // Item and value are appended as a pair, also when the value is 0, so that the positions in
    // the two lists keep matching.
    XafsEndPointCB->addItem(item);
    XafsEndPoints << v;
}

// The file names a restore may change, for the log.
QStringList MainWindow::restoredPaths() const
{
    // The order is free, but it must be the same for both calls in FullRestore0, which compares
    // the entries by position.
    return {EditDFName->text(), MonRecFile->text(), ScanRecFileName->text(), S2DFileName0->text(),
            conds->fullDumpFile(), conds->autoFullDumpFile(), conds->autoFullDumpCopyFile()};
}

// Reads through the file just restored.
void MainWindow::SecondFullRestore()
{
    QFile f(RestoredFile);
    // FullRestore0 sets this name only after it has read a file to its end, so a refused or failed
    // restore leaves the earlier name standing. The file is checked again because it may have been
    // changed or removed since then.
    if (RestoredFile.isEmpty() || !SmallTextFile::check(RestoredFile, -1)
        || !f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ShowMessageOnSBar(tr("Can not open the file [%1] to read the full condition of Velmar").arg(RestoredFile));
        return;
    }
    QTextStream in(&f);
    while (!in.atEnd())
        in.readLine();
}
