// The keywords of the beamline's records and settings: gases, changers,
// alarms, measurement and CEY modes, ranges, motors and scans, detector
// panels, limits and options, file locations, record units, and the copy of
// the automatic dump.
#include "beamline/Alarm2.h"
#include "beamline/Alarm2s.h"
#include "beamline/Alarms.h"
#include "beamline/CEYModes.h"
#include "beamline/Changer.h"
#include "beamline/MixedGas.h"
#include "beamline/SpecChanger.h"
#include "beamline/SpecName.h"
#include "core/Dialogs.h"
#include "deffile/BeamlineDef.h"
#include "motion/Slider.h"
#include "mainwindow/MeasMode.h"
#include "sequences/MeasTimeC.h"
#include "settings/Conditions.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/SetUpSFluo.h"
#include "units/AMotor.h"
#include "units/ASensor.h"
#include "units/AUnitRecord.h"
#include "units/AUnitRecords.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Target of the message handler below. It is set just for the duration of one ReadDef call in
// read(); while it is null, messages that arrive are dropped.
QStringList *captured = nullptr;

// Qt takes a plain function pointer as message handler, so the list to fill has to come through
// the file-level pointer. Nothing is passed on to the earlier handler: warnings and other
// non-debug messages vanish while this one is installed.
void capture(QtMsgType type, const QMessageLogContext &, const QString &msg)
{
    if (captured && type == QtDebugMsg)
        *captured << msg;
}

// A reader with a Conditions page, as in the window.
class Reader : public BeamlineDef
{
public:
    // The reader owns its page and hands it out through defConditions(), so a probe can compare
    // the value kept in the reader with what arrived in the page's widgets.
    Conditions conds;
    // This list and the three fields below record the calls of the hooks instead of acting on
    // them. Their order and number are part of what the probes compare, so a hook called twice
    // shows up as two entries.
    QStringList logPaths;
    QList<bool> dbgSwitches;
    QStringList lineColors;
    int connectedModes = 0;

protected:
    // The hook is const but has to return a page that can be written to, hence the cast. The
    // Reader objects here are not created const, so writing through the pointer is well defined.
    Conditions *defConditions() const override { return const_cast<Conditions *>(&conds); }
    void defLogMsg(const QString &) override {}
    // Counts the requests instead of wiring a button. For modes.def the expected count is 3, the
    // number of MEAS_MODE entries; the one QMEAS_MODE entry does not add to it.
    void defConnectMeasMode(MeasMode *) override { connectedModes++; }
    void defSetLogPath(const QString &p) override { logPaths << p; }
    void defSetDbgOut(bool on) override { dbgSwitches << on; }
    void defLoadLineColors(const QString &f) override { lineColors << f; }
};

// Result of reading one definition file: the reader with everything it took in, and the debug
// messages of that read. Rows and test functions share it, so a check that changes the reader is
// seen by those that run later.
struct ReadFile
{
    std::unique_ptr<Reader> r;
    QStringList debug;
};

QString b(bool f)
{
    return f ? "true" : "false";
}

// Twelve significant digits keep a 32-bit limit readable as an integer: 4294967295 has ten digits,
// and the default precision of six would turn it into 4.29497e+09.
QString n(double v)
{
    return QString::number(v, 'g', 12);
}

// One line per mode, used for the modes read from files and for those built by hand. The sign
// tells whether the role is used and the uid follows it directly, so a uid left behind in an
// unused role would show as "-S073". The number after the comma in A1 and A2 is the mode; F lists
// the detector indices in stored order, duplicates included.
QString modeText(const MeasMode *m)
{
    QStringList ssd;
    for (int i : m->SSDs)
        ssd << QString::number(i);
    return QString("%1|I0:%2%3|I1:%4%5|A1:%6%7,%8|A2:%9%10,%11|F:%12")
        .arg(m->name)
        .arg(m->useI0 ? "+" : "-", m->I0uid)
        .arg(m->useI1 ? "+" : "-", m->I1uid)
        .arg(m->useA1 ? "+" : "-", m->A1uid)
        .arg(m->A1mode)
        .arg(m->useA2 ? "+" : "-", m->A2uid)
        .arg(m->A2mode)
        .arg(ssd.join(','));
}

// Order of the numbers: holders, center, spacing, direction, maximum width, after the motor's uid.
// An axis without a motor starts with a blank, as in " 0 0 0 -1 0" in changerSetters().
QString axisText(const ChangerAxis *a)
{
    return QString("%1 %2 %3 %4 %5 %6")
        .arg(a->motorUid)
        .arg(a->holders)
        .arg(a->center)
        .arg(a->spacing)
        .arg(a->direction)
        .arg(a->maxWidth);
}

// Finds a detector panel by the uid of its SFluo unit. It returns null when no panel matches, and
// the "panel" probe uses the result without a check, so rows must name a uid that has a panel in
// the file.
SetUpSFluo *panel(Reader &r, const QString &uid)
{
    for (SetUpSFluo *p : r.SetUpSFluos)
        if (p->SFluo()->Uid == uid)
            return p;
    return nullptr;
}

using Probe = std::function<QString(Reader &, const QStringList &)>;

// What each row of keywordEffects looks at.
const QHash<QString, Probe> &probes()
{
    // Built once, at the first call, and shared by all rows. The keys are the strings in the probe
    // column of keywordEffects_data(). The lambdas capture nothing: what a row wants to vary, such
    // as a uid or an axis index, has to come through its argument list.
    static const QHash<QString, Probe> p = {
        // Gases.
        {"gases", [](Reader &r, const QStringList &) {
             QStringList out;
             // Components are printed even when their fraction is zero, so "Kr=0" proves that a
             // zero entry is kept and not skipped.
             for (const ICGas &g : r.ICGases) {
                 QStringList c;
                 for (const GasComponent &x : g.components)
                     c << QString("%1=%2").arg(x.formula).arg(x.fraction);
                 out << g.name + ":" + c.join(',');
             }
             return out.join(';');
         }},
        {"lengths", [](Reader &r, const QStringList &) {
             QStringList out;
             for (const ICLength &l : r.ICLengths)
                 out << QString("%1|%2|%3|%4").arg(l.name, l.id).arg(l.length).arg(l.unit);
             return out.join(';');
         }},
        {"mixed", [](Reader &r, const QStringList &) {
             QStringList out;
             // The pair around the slash is the transmission from the definition and the one now
             // in use; after a read both must agree, as in 0.8/0.8. The first entry of the gas
             // selector and the flow text come from the panel's widgets, and an empty selector
             // prints as empty braces.
             for (MixedGas *g : r.MixedGases)
                 out << QString("%1 %2 %3 %4 %5/%6 %7 %8 %9 [%10] {%11} %12")
                            .arg(g->chamberId(), g->node, g->channel)
                            .arg(g->effectiveLength)
                            .arg(g->idealTransmissionDef)
                            .arg(g->idealTransmission)
                            .arg(g->lowerAlert)
                            .arg(g->upperAlert)
                            .arg(g->purgeFactor)
                            .arg(g->gases().join(','))
                            .arg(g->GasSelect->count() ? g->GasSelect->itemText(0) : "")
                            .arg(g->TotalFlow->text());
             return out.join(';');
         }},
        {"alterI1", [](Reader &r, const QStringList &) {
             // Three values from the reader, then two from the page. The minimum is checked in the
             // reader alone, so "0.25 0.2 0.3 0.25 0.3" reads as value, minimum, maximum, and
             // value and maximum again as shown on the page.
             return QStringList{r.I1TransmissionToUseI2, r.I1TransmissionToUseI2Min,
                                r.I1TransmissionToUseI2Max, r.conds.I1TransmissionToUseI2->text(),
                                r.conds.I1TransmissionToUseI2Max->text()}
                 .join(' ');
         }},
        // Changers.
        {"changers", [](Reader &r, const QStringList &) {
             QStringList out;
             for (Changer *c : r.Changers)
                 out << QString("%1 %2 %3").arg(c->id, c->name).arg(c->axisCount());
             return out.join(';');
         }},
        {"axis", [](Reader &r, const QStringList &a) {
             // The second argument is a zero-based axis index, so the row called "axis 1" passes
             // "0". An unknown changer id gives "none" and fails the comparison instead of
             // crashing.
             for (Changer *c : r.Changers)
                 if (c->id == a[0])
                     return axisText(c->axis(a[1].toInt()));
             return QString("none");
         }},
        {"specChangers", [](Reader &r, const QStringList &) {
             QStringList out;
             // Prints the base twice: the id as stored, and the id of the changer the pointer
             // leads to. "C001 C001" therefore proves that the link was made; a "-" in the last
             // place would mean that only the text was stored.
             for (SpecChanger *s : r.SpecChangers)
                 out << QString("%1 %2 %3 %4")
                            .arg(s->id, s->name, s->baseId, s->base ? s->base->id : "-");
             return out.join(';');
         }},
        {"positions", [](Reader &r, const QStringList &) {
             QStringList out;
             // Joining the attributes with a bar makes empty ones visible: "[x|]" is two
             // attributes, the second empty, while "[]" is what no attributes look like.
             for (SpecChanger *s : r.SpecChangers)
                 for (SpecName *p : s->positions())
                     out << QString("%1 %2 [%3]").arg(p->position).arg(p->name,
                                                                       p->attributes.join('|'));
             return out.join(';');
         }},
        // Alarms.
        {"alarms", [](Reader &r, const QStringList &) {
             QStringList out;
             for (const Alarm &a : r.alarms->alarms())
                 out << QString("%1|%2|%3|%4|%5|%6")
                            .arg(a.uid, a.onPattern, a.offPattern, a.message)
                            .arg(a.level)
                            .arg(b(a.active));
             return out.join(';');
         }},
        {"alarm2s", [](Reader &r, const QStringList &) {
             QStringList out;
             // The number before the bracket is the current level, the one before it the maximum.
             // Each signal is printed as pattern=level, where the level is what the alarm takes on
             // when the pattern arrives.
             for (Alarm2 *a : r.alarm2s->alarms()) {
                 QStringList sig;
                 for (const Alarm2Signal &s : a->signalEntries())
                     sig << QString("%1=%2").arg(s.pattern).arg(s.level);
                 out << QString("%1 %2 %3 %4 %5 %6 %7 [%8]")
                            .arg(a->id())
                            .arg(a->flag())
                            .arg(a->name(), a->device(), a->channel())
                            .arg(a->maxLevel())
                            .arg(a->level())
                            .arg(sig.join(','));
             }
             return out.join(';');
         }},
        {"levels", [](Reader &r, const QStringList &) {
             QStringList out;
             // Deny and warn levels live in two maps; the letter in front keeps them apart in one
             // line, so an entry filed in the wrong map changes the text.
             for (auto it = r.MeasDenyLevels.cbegin(); it != r.MeasDenyLevels.cend(); ++it)
                 out << QString("D%1=%2").arg(it.key()).arg(it.value());
             for (auto it = r.MeasWarnLevels.cbegin(); it != r.MeasWarnLevels.cend(); ++it)
                 out << QString("W%1=%2").arg(it.key()).arg(it.value());
             return out.join(' ');
         }},
        // Modes.
        {"modes", [](Reader &r, const QStringList &) {
             QStringList out;
             for (MeasMode *m : r.MeasModes)
                 out << modeText(m);
             return out.join(';');
         }},
        {"qmodes", [](Reader &r, const QStringList &) {
             QStringList out;
             for (MeasMode *m : r.QMeasModes)
                 out << modeText(m);
             return out.join(';');
         }},
        {"connectedModes", [](Reader &r, const QStringList &) {
             return QString::number(r.connectedModes);
         }},
        {"cey", [](Reader &r, const QStringList &) {
             QStringList out;
             // Each device appears as uid:found uid. A "-" after the colon means that the mode
             // kept the uid but has no device pointer for it.
             for (CEYMode *c : r.ceyModes->modes())
                 out << QString("%1 %2 %3 %4 %5:%6 %7:%8")
                            .arg(c->name)
                            .arg(c->hvTarget)
                            .arg(c->heTarget)
                            .arg(c->heWaitMin)
                            .arg(c->hvUid, c->hvDev ? c->hvDev->Uid : "-", c->heUid,
                                 c->heDev ? c->heDev->Uid : "-");
             return out.join(';');
         }},
        {"ceyParams", [](Reader &r, const QStringList &) {
             return QString("%1 %2 %3 %4 %5")
                 .arg(b(r.CEYUseTheControlOn), b(r.CEYAskOnActionOn))
                 .arg(r.ceyModes->onQuestionTime)
                 .arg(r.ceyModes->offQuestionTime)
                 .arg(b(r.CheckBeforeChangeMeasMode));
         }},
        // Sensors.
        {"maxValue", [](Reader &r, const QStringList &a) {
             // The sensor is used without a null check, here and in the other sensor probes, so
             // the uid of a row must exist in its definition file.
             return n(r.findASensor(a[0])->MaxValue);
         }},
        {"maxValueUnset", [](Reader &r, const QStringList &a) {
             // Compares with a freshly made sensor, so the rows need not repeat the default number
             // and stay valid if that default changes.
             return b(r.findASensor(a[0])->MaxValue == ASensor().MaxValue);
         }},
        {"rangeDev", [](Reader &r, const QStringList &a) {
             ASensor *s = r.findASensor(a[0]);
             return QString("%1 %2 %3 %4 [%5]")
                 .arg(b(s->RangeSelectable), b(s->HasRangeDev))
                 .arg(s->RangeU)
                 .arg(s->RangeL)
                 .arg(s->RangeDev);
         }},
        {"autoRange", [](Reader &r, const QStringList &a) {
             return b(r.findASensor(a[0])->AutoRangeEnable);
         }},
        {"rangeOut", [](Reader &r, const QStringList &) {
             QStringList out;
             // Shows the checks as groups, one per definition line, with the sensors they cover.
             // The next probe looks at the same settings from the side of a single sensor: the
             // group "3 -1 1 S002,S003" has to reappear in S003 as "true 3 -1 1".
             for (const RangeOutCheck &c : r.RangeOutChecks) {
                 QStringList uids;
                 for (ASensor *s : c.sensors)
                     uids << s->Uid;
                 out << QString("%1 %2 %3 %4").arg(c.action).arg(c.min).arg(c.max).arg(
                     uids.join(','));
             }
             return out.join(';');
         }},
        {"rangeOutSensor", [](Reader &r, const QStringList &a) {
             ASensor *s = r.findASensor(a[0]);
             return QString("%1 %2 %3 %4")
                 .arg(b(s->CheckRangeOut))
                 .arg(s->ActionOnRangeOut)
                 .arg(s->RangeMin)
                 .arg(s->RangeMax);
         }},
        {"rangeOutCheck", [](Reader &r, const QStringList &) {
             // The reader's flag and the page's check box are separate states, and a definition
             // line has to set both.
             return b(r.EnableRangeOutCheck) + " " + b(r.conds.EnableRangeOutCheck->isChecked());
         }},
        {"autoRangeTypes", [](Reader &r, const QStringList &) {
             return r.AutoRangeTypes.join(',');
         }},
        // Motors, scans, views.
        {"speeds", [](Reader &r, const QStringList &a) {
             AMotor *m = r.findAMotor(a[0]);
             return QString("%1 %2 %3 %4 %5 %6")
                 .arg(b(m->SpeedsGiven))
                 .arg(m->HSpeedOrig)
                 .arg(m->HSpeedMax)
                 .arg(m->accRate())
                 .arg(m->accRateNo())
                 .arg(m->fastestSpeed());
         }},
        {"realUnits", [](Reader &r, const QStringList &) { return r.RealUnitMotors.join(','); }},
        {"mstab", [](Reader &r, const QStringList &) {
             // The two strings are printed bare, so a rejected line leaves "false" followed by two
             // blanks. Those blanks in the expected text matter.
             return QString("%1 %2 %3").arg(b(r.MStabOk), r.MStabDrv, r.MStabUid);
         }},
        {"scanRanges", [](Reader &r, const QStringList &) {
             QStringList out;
             // Start, end, step and dwell are kept as text, which is why a dwell of "1.0" comes
             // back as "1.0" and not as "1". Bars separate them so that missing words show as
             // "[|||]".
             for (const ScanRange &s : r.ScanRanges)
                 out << QString("%1 %2 %3 [%4|%5|%6|%7]")
                            .arg(s.uid, b(s.pulse))
                            .arg(s.speed)
                            .arg(s.start, s.end, s.step, s.dwell);
             return out.join(';');
         }},
        {"views", [](Reader &r, const QStringList &) {
             // Where two values stand around a slash, the first is the reader's and the second the
             // page's. For dth1 the page has two separate switches, folded here into the reader's
             // numbering: 1 for any time, 2 for XAFS measurements, 0 for neither.
             QStringList mon;
             for (bool f : r.MonitorDevChecks)
                 mon << b(f);
             return QString("shutter:%1 mon:%2 s2d:%3 corr:%4/%5 popUp:%6 dth1:%7/%8 passive:%9")
                 .arg(b(r.AutoShutterOn), mon.join(','))
                 .arg(r.DefaultS2DMode)
                 .arg(r.S2DTimeCorrection)
                 .arg(r.conds.s2DEstimatedTimeCorrection())
                 .arg(b(r.popUp))
                 .arg(r.DTh1TuneMode)
                 .arg(r.conds.isDTh1TuneOnAnyTime() ? 1 : r.conds.isDTh1TuneOnXAFSMeas() ? 2 : 0)
                 .arg(b(r.conds.isDTh1TuneOnPassive()));
         }},
        // Detectors.
        {"calib", [](Reader &r, const QStringList &) { return r.CalibEnergies.join(','); }},
        {"panel", [](Reader &r, const QStringList &a) {
             // Mixes the panel's fields with the state of its widgets. The step lists are the
             // definition's data and the button counts are what the slider made of them: steps
             // up=1 and down=-1 must give the "2" in "M030/2+0".
             SetUpSFluo *p = panel(r, a[0]);
             QStringList steps, pos;
             for (const auto &s : p->SliderSteps)
                 steps << QString("%1=%2").arg(s.first).arg(s.second);
             for (const auto &s : p->SliderPositions)
                 pos << QString("%1=%2").arg(s.first).arg(s.second);
             const Slider *sl = p->StageSlider;
             // Each arg() call fills the lowest place numbers still left, so the calls below must
             // stay in the order of the numbers. A new item needs both its place in the text and
             // its value at the matching point in the chain.
             return QString("ch:%1 total:%2 ext:%3 lock:%4 auto:%5 maxKeV:%6 roi:%7 hv:%8 "
                            "side:%9 dtc:%10 slider:%11 steps:%12 pos:%13 speed:%14 "
                            "stageSlider:%15/%16+%17/%18")
                 .arg(p->SelectedCh)
                 .arg(b(p->ShowTotalCount->isChecked()), b(p->DispExtParams->isChecked()),
                      b(p->AutoLock->isChecked()), b(p->ROIAutoSetOnNewAE->isChecked()))
                 .arg(p->MaxROIWidthKeV->text().toDouble())
                 .arg(p->RoiSetupFile, p->HVUnit ? p->HVUnit->Uid : "-", b(p->LeftSideIsUp))
                 .arg(p->DTCType)
                 .arg(p->SliderMotor ? p->SliderMotor->Uid : "-", steps.join(','), pos.join(','),
                      p->SliderDefaultSpeed)
                 .arg(sl->motor ? sl->motor->Uid : "-")
                 .arg(sl->stepButtons.size())
                 .arg(sl->posButtons.size())
                 .arg(sl->MMSpeed->currentText());
         }},
        {"mca", [](Reader &r, const QStringList &) {
             const Conditions &c = r.conds;
             return QString("saveAll:%1 meas:%2,%3 disp:%4,%5 each:%6/%7")
                 .arg(b(r.MCACanSaveAll), b(c.LimitMinimuMCAMeasCycle->isChecked()),
                      c.MinimumMCAMeasCycle->text(), b(c.LimitMinimuMCACondDispCycle->isChecked()),
                      c.MinimumMCACondDispCycle->text(), b(r.RecordEachMCASpectrum),
                      b(c.isRecordEachMCASpectrum()));
         }},
        {"sfluoChecks", [](Reader &r, const QStringList &) {
             // The wait time is expected in three places: in the reader, on the page and in every
             // SFluo unit. With 2.5 given, the line reads "wait:2.5/2.5 units:2.5,2.5" for a file
             // with two units.
             QStringList waits;
             for (AUnitSFluo *s : r.SFluos)
                 waits << QString::number(s->dataWaitTime());
             QStringList dt;
             for (auto it = r.DTParamFiles.cbegin(); it != r.DTParamFiles.cend(); ++it)
                 dt << it.key() + "=" + it.value();
             return QString("no:%1 id:%2 wait:%3/%4 units:%5 dt:%6 autoDTC:%7")
                 .arg(b(r.conds.isCheckDSPMeasNo()), b(r.conds.isCheckDSPMeasId()))
                 .arg(r.DataWaitTime)
                 .arg(r.conds.dataWaitTimeInSec())
                 .arg(waits.join(','), dt.join(','), b(r.AutoDTCorrect));
         }},
        // Limits and options.
        {"limits", [](Reader &r, const QStringList &) {
             return QString("%1 %2 %3 %4 %5")
                 .arg(r.QXafsShortestInterval)
                 .arg(r.QXafsPointLimit)
                 .arg(r.NXafsPointLimit)
                 .arg(r.BeamlineName, b(r.CheckDifferentBlockParams));
         }},
        {"i0check", [](Reader &r, const QStringList &) {
             const Conditions &c = r.conds;
             return QString("%1 %2 %3 %4 %5")
                 .arg(c.i0CheckSensorUid(), b(c.isCheckI0BeforeMeas()))
                 .arg(c.checkI0BeforeMeasTh())
                 .arg(c.checkI0BeforeMeasStd())
                 .arg(b(c.isCheckI0LockXAFSMeasOnI0False()));
         }},
        {"runOptions", [](Reader &r, const QStringList &) {
             // The brackets keep a trailing blank of a label visible, as in "[Time: ]".
             const Conditions &c = r.conds;
             return QString("mtc:%1 disp:%2/%3 ket:[%4] keet:[%5] dark:%6,%7")
                 .arg(c.mtcFileName())
                 .arg(r.MeasTimeDisplay)
                 .arg(c.measTimeDisplay())
                 .arg(r.KETLabel, r.KEETLabel, b(c.isRecordDark()), c.darkRecordFile());
         }},
        {"naming", [](Reader &r, const QStringList &) {
             // The page's format choice is folded into the reader's numbers: 0 for the new format,
             // 1 for the old one, 2 when neither is chosen.
             const Conditions &c = r.conds;
             return QString("info:%1/%2 inc:%3 rpt:%4 prefix:%5 pattern:%6 [%7]")
                 .arg(r.InfoFileKind)
                 .arg(c.isNewFormatInfo() ? 0 : c.isOldFormatInfo() ? 1 : 2)
                 .arg(b(c.IncrementNo->isChecked()), b(c.IncrementNoOnEachRpt->isChecked()),
                      c.incrementNoPrefix(), c.extTimePattern(), c.ShowDefaultExtTimePattern->text());
         }},
        {"stepLog", [](Reader &r, const QStringList &) {
             return r.conds.StepScanLog->toPlainText();
         }},
        {"quickLog", [](Reader &r, const QStringList &) {
             // The flag tells an empty text that was set from one that was never given, which the
             // text alone could not show.
             return r.conds.QuickScanLog->toPlainText() + "|" + b(r.QuickScanLogSet);
         }},
        // Files.
        {"files", [](Reader &r, const QStringList &) {
             const Conditions &c = r.conds;
             return QString("root:%1 chk:%2 full:%3 auto:%4 copy:%5 exec:%6")
                 .arg(c.dataRoot(), c.chkFileRoot(), c.fullDumpFile(), c.autoFullDumpFile(),
                      c.autoFullDumpCopyFile(), c.ExecLog->text());
         }},
        {"housekeeping", [](Reader &r, const QStringList &) {
             // The log paths and debug switches come from the hooks of Reader; for files.def both
             // are expected to be empty, so that file must cause no such call.
             QStringList dbg;
             for (bool f : r.dbgSwitches)
                 dbg << b(f);
             return QString("log:[%1] dxm:%2,%3 pos:%4,%5 colors:%6 dbg:%7")
                 .arg(r.logPaths.join(','), b(r.RWDXMCenter), r.DXMCenterFile,
                      r.conds.DialogPosX->text(), r.conds.DialogPosY->text(),
                      r.lineColors.join(','), dbg.join(','));
         }},
        {"records", [](Reader &r, const QStringList &) {
             QStringList out;
             for (AUnitRecord *u : r.aUnitRecords->records())
                 out << QString("%1|%2|%3|%4|%5|%6|%7|%8")
                            .arg(u->Uid, u->ID, u->Name, u->DevCh, u->Unit, u->RecordCmd,
                                 u->AnsCmd)
                            .arg(u->waitTimer.interval());
             return out.join(';') + " remote:" + b(r.RemoteStartStopAsBlocking);
         }},
    };
    return p;
}

} // namespace

// Most checks are table driven: a row names a file, a probe and its arguments; read() supplies the
// reader and the probe turns its state into a text to compare. Qt Test runs the slots in the order
// of their declaration, with init() and cleanup() around every data row. The order matters here
// because the cached readers are shared: keywordEffects() sees them before alarmEvents() changes
// alarm levels.
class TestDefKeywords : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    // Runs after the last test, while the QApplication in main() still exists; the readers own
    // pages with widgets and must go before it.
    void cleanupTestCase() { qDeleteAll(files); }

    void keywordEffects_data();
    void keywordEffects();
    void debugMessages_data();
    void debugMessages();
    void measModeItems_data();
    void measModeItems();
    void measModeChecks();
    void changerSetters();
    void alarmEvents();
    void dialogPosition();
    void copyAutoFullDump_data();
    void copyAutoFullDump();
    void builtInModes();

private:
    // Gives the cached result for a file in the test's defs folder, reading it at first use. The
    // reference stays valid until cleanupTestCase().
    ReadFile &read(const QString &file);

    // Holds pointers because ReadFile contains a unique_ptr and cannot be copied into a QHash. It
    // also means that growth of the hash does not move the objects that read() has handed out.
    QHash<QString, ReadFile *> files;
    QStringList *debug = nullptr;
    QtMessageHandler old = nullptr;
};

void TestDefKeywords::init()
{
    // Replaces the handler for the coming row and remembers the previous one, which cleanup() has
    // to put back. Messages are still dropped at this point; read() decides what is kept.
    old = qInstallMessageHandler(capture);
}

void TestDefKeywords::cleanup()
{
    qInstallMessageHandler(old);
    captured = nullptr;
}

// A file is read once per run, whichever test asks first. Its messages are stored with it, so
// debugMessages() finds them even if keywordEffects() caused the read, and any test function can
// be run on its own.
ReadFile &TestDefKeywords::read(const QString &file)
{
    if (!files.contains(file)) {
        auto *f = new ReadFile;
        f->r = std::make_unique<Reader>();
        // Switched on after the reader is built and off right after ReadDef, so that the list
        // holds just the messages of the read and not those of the constructor or of later checks.
        captured = &f->debug;
        // VELMAR_TEST_DIR has to be defined by the build as a string literal, since it is joined
        // with the next literal at compile time.
        f->r->ReadDef(QString(VELMAR_TEST_DIR "/defs/%1").arg(file));
        captured = nullptr;
        files.insert(file, f);
    }
    return *files[file];
}

void TestDefKeywords::keywordEffects_data()
{
    // The values of a row are streamed in the order of these columns, and the names have to match
    // the QFETCH lines in keywordEffects().
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("probe");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("expected");

    const QStringList none;
    // Gases: a component list ends at the empty item or at the line's end.
    QTest::newRow("GAS") << "gases.def" << "gases" << none
                         << "He 30%:He=0.3,N2=0.7;Ar open:Ar=0.5,Kr=0";
    // The second entry has no id, which shows as two bars in a row; its length and unit must not
    // slip into the empty place.
    QTest::newRow("ICLENGTH") << "gases.def" << "lengths" << none
                              << "I0 chamber|I0|17|cm;Other||31.5|cm";
    // The gas list stops at the comment; flows reach the first I0 panel only,
    // and the flow line before the panels changed nothing (the others keep
    // the form's 20).
    QTest::newRow("MIXED_GAS") << "gases.def" << "mixed" << none
                               << "I0 gfc ch1 15.5 0.8/0.8 0.7 0.9 3 [He,N2] {He : N2} 123.457;"
                                  "I0 gfc2  10 0.5/0.5 0.4 0.6 2 [Ar] {Ar} 20;"
                                  "I1 gfc ch2 31 0.3/0.3 0.2 0.4 2 [N2] {N2} 20";
    QTest::newRow("ALTER_MIXED_GAS") << "gases.def" << "alterI1" << none
                                     << "0.25 0.2 0.3 0.25 0.3";

    // Changers.
    QTest::newRow("changers") << "changers.def" << "changers" << none
                              << "C001 Changer 2;C003 Stage3 3";
    QTest::newRow("CHANGER axis 1") << "changers.def" << "axis" << QStringList{"C001", "0"}
                                    << "M010 9 4 5.5 1 10000";
    // Differs from axis 1 in motor, direction and maximum width, while holders, center and spacing
    // are the same, so a mix-up between the two axes would be noticed.
    QTest::newRow("CHANGER axis 2") << "changers.def" << "axis" << QStringList{"C001", "1"}
                                    << "M011 9 4 5.5 -1 12000";
    QTest::newRow("MCHANGER axis 3") << "changers.def" << "axis" << QStringList{"C003", "2"}
                                     << "M012 7 3 2.5 1 300";
    // A001 is the only entry expected. The line for A000, whose base was not found, is reported
    // instead, which debugMessages() checks.
    QTest::newRow("SPEC_CHG") << "changers.def" << "specChangers" << none
                              << "A001 Attenuator C001 C001";
    // Position 26 occurs twice and both entries are kept, in order. Names may contain blanks, as
    // "Blank end" does.
    QTest::newRow("POS_NAME") << "changers.def" << "positions" << none
                              << "26 Al ~~0 [Al000|0|um];26 Again [];3 Blank end [x|]";

    // Alarms.
    QTest::newRow("ALARM") << "alarms.def" << "alarms" << none
                           << "S056|_EvRangeMax 0|_EvRangeMaxOff 0|I0 Range Over|0|false;"
                              "S057|on|off|Msg|3|false;S058|on|off|Msg|0|false;S059|on||No off|0|false";
    // Two alarms share the id A001 and stay separate entries. The -10 is the level before any
    // event; alarmEvents() later raises the first one to 3 in this same reader.
    QTest::newRow("ALARM2") << "alarms.def" << "alarm2s" << none
                            << "A001 1 Alarm one dev1 ch1 5 -10 [_LevelAlert I0 3=3];"
                               "A001 0 Alarm one again dev2  4 -10 [_LevelAlert I0 3=3];"
                               "A002 0 Alarm two dev3  0 -10 [_Level x=0]";
    // A level that is no number: the line is not taken.
    QTest::newRow("XAFS_MEAS levels") << "alarms.def" << "levels" << none
                                      << "DA004=1 WA001=3";

    // Modes.
    QTest::newRow("MEAS_MODE") << "modes.def" << "modes" << none
                               << "TransM|I0:+S073|I1:+S074|A1:-,0|A2:-,0|F:;"
                                  "M|I0:+S073|I1:-|A1:-,0|A2:-,0|F:;"
                                  "Aux|I0:-|I1:-|A1:-,0|A2:+S072,3|F:0,0,1,3,4";
    QTest::newRow("QMEAS_MODE") << "modes.def" << "qmodes" << none
                                << "QM|I0:+S073|I1:-|A1:+S072,0|A2:-,0|F:";
    QTest::newRow("MEAS_MODE buttons wanted") << "modes.def" << "connectedModes" << none << "3";
    // The second mode keeps both uids without a device. S073 is a sensor in this file, which
    // measModeChecks() looks up as one, and still it does not count as a device here.
    QTest::newRow("CEY_MODE") << "modes.def" << "cey" << none
                              << "TransM 500 40.5 3 M030:M030 M031:M031;Other 0 1 0 S073:- M999:-";
    QTest::newRow("CEY_MODE_PARAM") << "modes.def" << "ceyParams" << none
                                    << "true false 30 20 false";

    // Ranges: deferred lines see every sensor; immediate ones only earlier ones.
    QTest::newRow("MAX_VALUE B 32") << "ranges.def" << "maxValue" << QStringList{"S001"}
                                    << "4294967295";
    QTest::newRow("MAX_VALUE comment") << "ranges.def" << "maxValueUnset" << QStringList{"S002"}
                                       << "true";
    QTest::newRow("MAX_VALUE I") << "ranges.def" << "maxValue" << QStringList{"S010"} << "1000";
    QTest::newRow("MAX_VALUE real") << "ranges.def" << "maxValue" << QStringList{"S006"}
                                    << "2500000";
    // A width of 32 gives 4294967295, which is 2^32 - 1; a width of 70 is expected to give 0.
    QTest::newRow("MAX_VALUE B 70") << "ranges.def" << "maxValue" << QStringList{"S007"} << "0";
    // The expected "false" means that the value no longer equals the default: even the short line
    // changed S000.
    QTest::newRow("MAX_VALUE too few words") << "ranges.def" << "maxValueUnset"
                                             << QStringList{"S000"} << "false";
    QTest::newRow("RANGE_SELECTABLE early") << "ranges.def" << "rangeDev" << QStringList{"S000"}
                                            << "true true -3 -10 [qca5350-1]";
    QTest::newRow("RANGE_SELECTABLE channel") << "ranges.def" << "rangeDev"
                                              << QStringList{"S003"} << "true true 2 -2 [pam dev.ch2]";
    QTest::newRow("SET_AUTO_RANGE_ENABLE early") << "ranges.def" << "autoRange"
                                                 << QStringList{"S001"} << "true";
    QTest::newRow("SET_AUTO_RANGE_ENABLE") << "ranges.def" << "autoRange" << QStringList{"S002"}
                                           << "false";
    QTest::newRow("CHECK_RANGE_OUT_SENSORS") << "ranges.def" << "rangeOut" << none
                                             << "1 0.1 9.9 S000;3 -1 1 S002,S003";
    QTest::newRow("range-out sensor") << "ranges.def" << "rangeOutSensor" << QStringList{"S003"}
                                      << "true 3 -1 1";
    QTest::newRow("ENABLE_RANGE_OUT_CHECK") << "ranges.def" << "rangeOutCheck" << none
                                            << "true true";
    QTest::newRow("AUTO_RANGE_CONTROLLABLE_UNIT_TYPE") << "ranges.def" << "autoRangeTypes"
                                                       << none << "PAM,PAM2,CNT";

    // Motors and scans. A rate of 0.5 stays 0.5.
    QTest::newRow("SPEEDS") << "motion.def" << "speeds" << QStringList{"M002"}
                            << "true 3000 5000 300 13 5000";
    QTest::newRow("SPEEDS real rate") << "motion.def" << "speeds" << QStringList{"M003"}
                                      << "true 1000 2000 0.5 2 2000";
    // Ids that name no unit of the file are reported and not taken.
    QTest::newRow("DEF_U_REAL") << "motion.def" << "realUnits" << none << "M002,M003";
    QTest::newRow("MSTAB of no such motor") << "motion.def" << "mstab" << none << "false  ";
    // The last entry comes from a line without further words: pulse is false, the speed 0 and the
    // four texts are empty, yet the motor is still listed.
    QTest::newRow("SCAN_RANGE") << "motion.def" << "scanRanges" << none
                                << "M009 true 2 [-500|500|10|1.0];M009 false 1 [1|2|3|4];"
                                   "M010 false 0 [|||]";
    QTest::newRow("views") << "motion.def" << "views" << none
                           << "shutter:true mon:false s2d:1 corr:1.25/1.25 popUp:false dth1:2/2 "
                              "passive:true";

    // Detector panels.
    QTest::newRow("CALIB_ENGS") << "detectors.def" << "calib" << none
                                << "4.0,5.0,6.0,7.0,#,eight";
    // The speed "h" from the definition has to arrive in the slider's selector as "High"; the
    // panel without such a line below shows "Middle". The high voltage of this panel is switched
    // by another unit, S407.
    QTest::newRow("panel S406") << "detectors.def" << "panel" << QStringList{"S406"}
                                << "ch:16 total:true ext:false lock:true auto:true maxKeV:2 "
                                   "roi:ROISetup2.cfg hv:S407 side:true dtc:3 slider:M030 "
                                   "steps:up=1,down=-1 pos: speed:h stageSlider:M030/2+0/High";
    // Without SET_ROI_AUTO_LOCK the lock box keeps the form's start: on;
    // without SET_HV_UNIT the panel's own unit switches the high voltage.
    QTest::newRow("panel S407") << "detectors.def" << "panel" << QStringList{"S407"}
                                << "ch:0 total:false ext:true lock:true auto:false maxKeV:1.5 "
                                   "roi: hv:S407 side:false dtc:0 slider:- steps: pos: speed: "
                                   "stageSlider:-/0+0/Middle";
    QTest::newRow("MCA") << "detectors.def" << "mca" << none
                         << "saveAll:true meas:true,0.5 disp:false,2 s each:false/false";
    QTest::newRow("data checks") << "detectors.def" << "sfluoChecks" << none
                                 << "no:true id:false wait:2.5/2.5 units:2.5,2.5 dt:S406=dt2.txt "
                                    "autoDTC:true";

    // Limits and options.
    QTest::newRow("limits") << "options.def" << "limits" << none
                            << "2e-05 39999 1500 BL7X true";
    QTest::newRow("CHECK_I0_BEFORE_MEAS") << "options.def" << "i0check" << none
                                          << "S001 true 12.5 100000 true";
    QTest::newRow("run options") << "options.def" << "runOptions" << none
                                 << "mtc:mtc.dat disp:2/2 ket:[Time: ] keet:[End at] "
                                    "dark:true,DarkRec";
    QTest::newRow("naming") << "options.def" << "naming" << none
                            << "info:2/2 inc:true rpt:true prefix:R_ pattern:yyMMdd-hhmmss "
                               "[Default Pattern : yyMMdd-hhmmss]";
    QTest::newRow("NXAFS_LOG") << "options.def" << "stepLog" << none
                               << "-------------\nDate : %DATE%\nFile Name : %FNAME%\n";
    // An empty text together with a set flag: the quick log was given by the file, and its result
    // is empty.
    QTest::newRow("QXAFS_LOG replaced") << "options.def" << "quickLog" << none << "|true";

    // Files, housekeeping, records.
    QTest::newRow("files") << "files.def" << "files" << none
                           << "root:/data/root chk:chk full:full.vmr auto:a.vmrd copy:b.vmrd "
                              "exec:Exec2.log";
    // The page keeps the second coordinate as the typed "abc", while dialogPosition() expects the
    // dialogs to use 0 for it.
    QTest::newRow("housekeeping") << "files.def" << "housekeeping" << none
                                  << "log:[] dxm:true,DXMCenterTest.cfg pos:100,abc "
                                     "colors:colors.cfg dbg:";
    QTest::newRow("RECORD") << "files.def" << "records" << none
                            << "R000||Temperature|thermo1.ch1|degC|GetValue|@GetValue|2500;"
                               "R001||Pressure|gauge|Pa|Read|@Read|1000;"
                               "R002||Zero|gauge2.c|Pa|Read|@Read|1000 remote:true";
}

void TestDefKeywords::keywordEffects()
{
    QFETCH(QString, file);
    QFETCH(QString, probe);
    QFETCH(QStringList, args);
    QFETCH(QString, expected);
    // Indexing a const QHash with an unknown key yields an empty std::function, and calling that
    // throws. The check turns a misspelt probe name into an ordinary failure that prints the name.
    QVERIFY2(probes().contains(probe), qPrintable(probe));
    ReadFile &f = read(file);
    QCOMPARE(probes()[probe](*f.r, args), expected);
}

// The messages are matched as parts of a logged line. They include the spacing and quotes that
// qDebug adds, so a change in how the reader streams a message breaks a row even if the words stay
// the same.
void TestDefKeywords::debugMessages_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");

    QTest::newRow("SPEC_CHG without base")
        << "changers.def"
        << "ReadDef:: Key 'SPEC_CHG' : There is no chager [C001] for the base of the changer "
           "[A000]";
    QTest::newRow("POS_NAME without changer")
        << "changers.def" << "There is no special chager [A999] for the attributions [ 1 \"Nowhere\" z]";
    QTest::newRow("ALARM without an off pattern")
        << "alarms.def"
        << "ReadDef:: Key 'ALARM' : the alarm [No off] of [S059] has no off pattern: once on, it stays on.";
    QTest::newRow("XAFS_MEAS_DENY") << "alarms.def" << "ReadDef:: Key 'XAFS_MEAS_WARN' : Deny A004 2";
    QTest::newRow("XAFS_MEAS_WARN") << "alarms.def" << "ReadDef:: Key 'XAFS_MEAS_WARN' : Warn A001 3";
    // The reader has to go on after such a report: the SPEEDS row of keywordEffects_data() expects
    // M002 to have its speeds in the end.
    QTest::newRow("SPEEDS before MOTOR")
        << "motion.def"
        << "ReadDef:: Key 'SPEEDS' : Can not find a unit ID M002 for the SPEEDS line";
    QTest::newRow("DEFAULT_CH before SSD")
        << "detectors.def"
        << "ReadDef:: Key 'DEFAULT_CH' : Can not find a unit ID S406 for the DEFAULT_CH line";
    QTest::newRow("SEL_DTC_TYPE after reading") << "detectors.def"
                                                           << "DetDTCType:: found a SetupSFluo of \"S406\"";
    QTest::newRow("AUTO_ROI_SET_UP")
        << "detectors.def"
        << "ReadDef:: Key 'AUTO_ROI_SET_UP' : set auto roi set of SSFluo of uid: S406 1";
    QTest::newRow("QXAFS_MIN_INTERVAL") << "options.def"
                                        << "ReadDef:: Key 'QXAFS_MIN_INTERVAL' : Q Min Int Time  2e-05";
    QTest::newRow("CHK_FILE_ROOT") << "files.def"
                                   << "ReadDef:: Key 'CHK_FILE_ROOT' : setting chk file root chk";
    QTest::newRow("COMMENT") << "files.def" << "ReadDef:: Key 'COMMENT' : ##Comment first";
}

void TestDefKeywords::debugMessages()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    const QStringList &debug = read(file).debug;
    // On failure the whole list of messages is printed, which usually shows at once how the
    // wording differs.
    QVERIFY2(!debug.filter(message).isEmpty(), qPrintable(debug.join('\n')));
    // Holds for the entire file, not just for the row's message: each keyword used in it must be
    // known to the reader. The fragment must follow the reader's wording, since a changed text
    // would let this check pass without testing anything.
    QVERIFY(debug.filter("Undefined Key word").isEmpty());
}

void TestDefKeywords::measModeItems_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("expected");

    // The leading "none" is the name of a freshly made mode; the items below do not set a name.
    QTest::newRow("I0 and I1") << QStringList{"I0 S073", "I1 S074"}
                               << "none|I0:+S073|I1:+S074|A1:-,0|A2:-,0|F:";
    // Without a mode number the item is dropped as a whole, so A1 stays unused and no uid is left
    // behind.
    QTest::newRow("A1 needs a mode") << QStringList{"A1 S072"}
                                     << "none|I0:-|I1:-|A1:-,0|A2:-,0|F:";
    // Several blanks count as one separator, and words after the mode are ignored.
    QTest::newRow("A2 with mode") << QStringList{"A2  S075   2 extra"}
                                  << "none|I0:-|I1:-|A1:-,0|A2:+S075,2|F:";
    // 99999999999 does not fit an int, whose largest value is 2147483647 at 32 bits. The item is
    // still taken, with mode 0.
    QTest::newRow("A1 mode too large") << QStringList{"A1 S072 99999999999"}
                                       << "none|I0:-|I1:-|A1:+S072,0|A2:-,0|F:";
    // Items in turn: "F0" adds 0, "F 1" adds 1, "F 0 1" adds 0 and 1, "F x" adds 0, and "F2 -1 y"
    // adds 2 and 0. Words that are no numbers count as 0, negative ones are dropped, and repeated
    // indices are kept.
    QTest::newRow("F words") << QStringList{"F0", "F 1", "F 0 1", "F x", "F2 -1 y"}
                             << "none|I0:-|I1:-|A1:-,0|A2:-,0|F:0,1,0,1,0,2,0";
    // Three items that change nothing: role letters are case sensitive, unknown roles are ignored,
    // and a role without a uid is not taken.
    QTest::newRow("case and unknown") << QStringList{"i0 S073", "X S1", "I0"}
                                      << "none|I0:-|I1:-|A1:-,0|A2:-,0|F:";
}

void TestDefKeywords::measModeItems()
{
    QFETCH(QStringList, items);
    QFETCH(QString, expected);
    MeasMode m;
    QVERIFY(m.button);
    for (const QString &i : items)
        m.setFromDefLine(i);
    QCOMPARE(modeText(&m), expected);
    // A negative detector index must leave the mode as it was, also when it is added directly and
    // not through a line.
    m.addSSD(-1);
    QCOMPARE(modeText(&m), expected);
}

void TestDefKeywords::measModeChecks()
{
    Reader &r = *read("modes.def").r;
    const QVector<ASensor *> all = r.ASensors;
    const QVector<ASensor *> i0only{r.findASensor("S073")};
    // Indices follow the order in modes.def: TransM, M, Aux. Inserting a mode there shifts them.
    MeasMode *trans = r.MeasModes[0], *aux = r.MeasModes[2];
    // The four lists are the sensors offered for I0, I1, A1 and A2, in this order. A mode is
    // usable when each role it uses finds its sensor in the list for that role.
    QVERIFY(trans->isUsable(all, all, all, all));
    QVERIFY(!trans->isUsable(all, i0only, all, all)); // I1 not offered
    QVERIFY(trans->isUsable(all, all, {}, {}));       // roles it does not use
    // Aux uses nothing but A2, so an empty last list is enough to rule it out.
    QVERIFY(!aux->isUsable(all, all, all, {}));
    QVERIFY(trans->fitsSSDs(0));
    QVERIFY(!aux->fitsSSDs(4)); // detector 4 is beyond four SSD lines
    // The argument is a count while the indices start at 0: the highest index of Aux is 4, so five
    // lines are the least that fit.
    QVERIFY(aux->fitsSSDs(5));
}

void TestDefKeywords::changerSetters()
{
    Changer c;
    QCOMPARE(c.axisCount(), 2);
    // A new changer has axes 0 and 1. Indices 2 and -1 lie outside and must be ignored, which the
    // zero holder counts below confirm.
    c.setHolders(2, 5);
    c.setHolders(-1, 5);
    c.setDirection(0, -1.0);
    // The direction is stored as a whole number, cut off towards zero: 2.9 becomes 2.
    c.setDirection(1, 2.9);
    QCOMPARE(axisText(c.axis(0)), QString(" 0 0 0 -1 0"));
    QCOMPARE(axisText(c.axis(1)), QString(" 0 0 0 2 0"));
    // Changing the number of axes starts them afresh: the -1 set on axis 0 is back to 1
    // afterwards. Axis settings therefore have to be made after the count.
    c.setAxisCount(3);
    QCOMPARE(c.axisCount(), 3);
    QCOMPARE(axisText(c.axis(0)), QString(" 0 0 0 1 0"));
}

// Feeds one message to the alarms of the cached reader. This leaves the first alarm at level 3 for
// the rest of the run, so the ALARM2 row, which expects -10, has to run earlier.
void TestDefKeywords::alarmEvents()
{
    Reader &r = *read("alarms.def").r;
    QSignalSpy spy(r.alarm2s, &Alarm2s::alarm);
    SMsg m;
    // Sender dev1.ch1 and the text after the receiver match the first alarm, defined for dev1 and
    // ch1 with the signal "_LevelAlert I0 3=3". The second alarm has the same pattern but listens
    // to dev2.
    QString line = "dev1.ch1>Velmar _LevelAlert I0 3";
    m.ParseMsg(line);
    r.alarm2s->RcvEv(m);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(r.alarm2s->alarms()[0]->level(), 3);
    QCOMPARE(r.alarm2s->alarms()[1]->level(), -10); // another sender
    r.alarm2s->RcvEv(m);
    QCOMPARE(spy.count(), 2); // told at every event that matches
}

void TestDefKeywords::dialogPosition()
{
    // Called for its side effect: reading files.def moves the global dialog position. If the file
    // was already read, the position from that time has to be still in place, so no read in
    // between may set another one.
    Reader &r = *read("files.def").r;
    Q_UNUSED(r);
    // DIALOG_POS 100 abc moves the dialogs to (100, 0).
    QCOMPARE(Dialogs::global()->posX(), 100);
    QCOMPARE(Dialogs::global()->posY(), 0);
}

void TestDefKeywords::copyAutoFullDump_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("copied");
    QTest::addColumn<QString>("copyText");

    // The only row where a copy is made: two different names and an existing dump, whose content
    // replaces the old copy.
    QTest::newRow("two names") << "AUTO_FULL_DUMP a.vmrd b.vmrd" << true << "dump\nlines\n";
    // With one name nothing is copied, and the file that the page names as the copy already holds
    // the dump's text.
    QTest::newRow("one name") << "AUTO_FULL_DUMP a.vmrd" << false << "dump\nlines\n";
    // Comparing the names as text would miss that both mean one file. Copying a file onto itself
    // could destroy the dump, so the copy must be refused.
    QTest::newRow("same file, other spelling") << "AUTO_FULL_DUMP a.vmrd ./sub/../a.vmrd" << false
                                               << "dump\nlines\n";
    // A missing dump must not cost the previous copy: b.vmrd keeps its old text.
    QTest::newRow("no dump yet") << "AUTO_FULL_DUMP missing.vmrd b.vmrd" << false << "old copy";
}

void TestDefKeywords::copyAutoFullDump()
{
    QFETCH(QString, line);
    QFETCH(bool, copied);
    QFETCH(QString, copyText);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Needed for the row with "./sub/../a.vmrd": on systems that resolve the path step by step, it
    // leads to the dump only if "sub" exists.
    QDir().mkpath(dir.filePath("sub"));
    // The definition lines use relative names, so the test works inside the temporary folder. The
    // current directory belongs to the whole process and is put back at the end.
    const QString oldCwd = QDir::currentPath();
    QDir::setCurrent(dir.path());
    // QVERIFY returns from the lambda only, not from the test, though the failure is still
    // recorded. The file is closed when the lambda ends, so its content is on disk before the
    // reader opens it.
    auto write = [](const QString &name, const QByteArray &text) {
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write("a.vmrd", "dump\nlines\n");
    write("b.vmrd", "old copy");
    write("test.def", line.toUtf8() + "\n");

    // A fresh reader for every row instead of read(), because each row writes its own definition
    // and a cached one would keep the names of an earlier row.
    Reader r;
    r.ReadDef("test.def");
    QCOMPARE(r.copyAutoFullDump(), copied);
    QFile a("a.vmrd");
    QVERIFY(a.open(QIODevice::ReadOnly));
    QCOMPARE(a.readAll(), QByteArray("dump\nlines\n")); // the dump itself survives
    QFile c(r.conds.autoFullDumpCopyFile());
    QVERIFY(c.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(c.readAll()), copyText);
    // The trailing dot in the pattern leaves out a.vmrd and b.vmrd themselves and matches names
    // with something appended, such as "b.vmrd.tmp".
    QVERIFY(QDir(".").entryList(QDir::Files).filter(".vmrd.").isEmpty()); // no temp file left
    // Done before the temporary folder is removed at the end of the scope; some systems refuse to
    // delete a directory that is still the current one.
    QDir::setCurrent(oldCwd);
}

void TestDefKeywords::builtInModes()
{
    // Its own reader, since read() looks in the test's defs folder while this definition comes
    // from the Qt resources, marked by ":/". The resource has to be linked into the test program.
    Reader r;
    r.ReadDef(":/VELMAR0.def");
    QCOMPARE(r.MeasModes.size(), 3);
    QCOMPARE(modeText(r.MeasModes[0]), QString("TransM|I0:+S000|I1:+S001|A1:-,0|A2:-,0|F:"));
    QCOMPARE(modeText(r.MeasModes[1]), QString("FluoM|I0:+S000|I1:-|A1:+S002,0|A2:-,0|F:"));
    // The electron-yield mode counts as the transmission one does.
    QCOMPARE(modeText(r.MeasModes[2]), QString("CEYM|I0:+S000|I1:+S001|A1:-,0|A2:-,0|F:"));
    // Offers the file's own sensors for every role, so the check fails if a built-in mode names a
    // sensor that the same definition does not provide.
    for (MeasMode *m : r.MeasModes)
        QVERIFY(m->isUsable(r.ASensors, r.ASensors, r.ASensors, r.ASensors));
    // The 2D page of the built-in beamline starts on a step map.
    QCOMPARE(r.DefaultS2DMode, 0);
    // QCOMPARE compares doubles with a relative tolerance, so a value parsed from text need not
    // match to the last bit.
    QCOMPARE(r.S2DTimeCorrection, 1.86);
    // Its XAFS estimate shows the measured time of a point beyond the dwell.
    QCOMPARE(r.MeasTimeDisplay, 1);
    MeasTimeC mtc(nullptr);
    // Loads the table named by the built-in definition, so both the name and the file behind it
    // are tested.
    mtc.loadSetup(r.MTCFile);
    // Two very different cases must give the same 0.21: a dwell of 0.0004 with no sensor named,
    // and one of 0.015 with two sensors.
    QCOMPARE(mtc.mtc(0.0004, {}), 0.21);
    QCOMPARE(mtc.mtc(0.015, {"S000", "S001"}), 0.21);
}

int main(int argc, char *argv[])
{
    // The readers create widgets, which need a QApplication. It is built before the test object
    // and, as a local declared first, is destroyed after it.
    QApplication app(argc, argv);
    TestDefKeywords t;
    // QTEST_MAIN would set this path itself; a main() written by hand has to do it so that Qt Test
    // can locate data relative to the source.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_defkeywords.moc"
