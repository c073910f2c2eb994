// The detector panel's lines of the full-condition dump: each a label, the
// panel's number and its values.
#include "sfluo/SetUpSFluo.h"

#include "beamline/PeriodicTable.h"
#include "core/KeyLine.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/SelectCh.h"
#include "settings/CheckKeyLine.h"

#include <QTextStream>

namespace {
// FullDump writes these texts and FullRestore matches against them, so changing a wording would
// keep lines dumped earlier from being recognised.
const QString KeyMCACh = "Selected MCA Ch for Display                 : ";
const QString KeyLog = "Select Display MCA Spectrum in Log Scale    : ";
const QString KeyROI = "Selected ROI of a MCA                       : ";
const QString KeyShownROI = "Displaying ROI                              : ";
const QString KeySumUp = "Selected MCA Ch for Sum Up                  : ";
const QString KeyAutoAll = "Select Auto ROI Set All                     : ";
const QString KeyReal = "Select Integral Time is Real Time           : ";
const QString KeyLive = "Select Integral TIme is Live Time           : ";
const QString KeyTime = "Selected Integral Time                      : ";
const QString KeyElmNames = "Select Show Element Name                    : ";
const QString KeyElmAlways = "Select Show Element Name Always             : ";
const QString KeyAtom = "Select An Atom is Shown in MCA              : ";
const QString KeyElmEnergy = "Select Show Energy of an Element            : ";
const QString KeyRecFile = "Selected File Name to Record MCA            : ";

int flag(bool f)
{
    return f ? 1 : 0;
}
} // namespace

// The ROIs come from the unit's lists and not from the input fields, so channels that are not on
// display are dumped as well.
void SetUpSFluo::FullDump(int no, QTextStream &out)
{
    // Read only: a dump changes no widget.
    const bool autoAll = AutoROIsetAll->isChecked();
    WriteKeyLine(out, KeyMCACh, no, MCACh->value());
    WriteKeyLine(out, KeyLog, no, flag(SetDisplayLog->isChecked()));
    // One line per channel: panel, channel, start, end. A list shorter than SSDChs yields "0" for
    // the rest, so no channel is left out.
    for (int ch = 0; ch < sfluo->SSDChs; ch++)
        WriteKeyLine(out, KeyROI, no, ch, sfluo->ROIStart.value(ch, "0"), sfluo->ROIEnd.value(ch, "0"));
    WriteKeyLine(out, KeyShownROI, no, ROIStartInput->text(), ROIEndInput->text());
    for (int i = 0; i < SELBs2->channels(); i++)
        WriteKeyLine(out, KeySumUp, no, i, flag(SELBs2->isSelected(i)));
    WriteKeyLine(out, KeyAutoAll, no, flag(autoAll));
    WriteKeyLine(out, KeyReal, no, flag(SelRealTime->isChecked()));
    WriteKeyLine(out, KeyLive, no, flag(SelLiveTime->isChecked()));
    WriteKeyLine(out, KeyTime, no, PresetTime->text());
    WriteKeyLine(out, KeyElmNames, no, flag(DispElmNames->isChecked()));
    WriteKeyLine(out, KeyElmAlways, no, flag(ShowAlwaysSelElm->isChecked()));
    PeriodicTable *elms = elmChooser();
    // Unchecked atoms get a line too; otherwise a restore could not clear one that is checked at
    // that moment.
    for (int i = 0; i < elms->buttonCount(); i++)
        WriteKeyLine(out, KeyAtom, no, i, flag(elms->isAtomChecked(i)));
    WriteKeyLine(out, KeyElmEnergy, no, flag(ShowElmEnergy->isChecked()));
    WriteKeyLine(out, KeyRecFile, no, MCARecFile->text());
}

// Auto Set All stays as the reader left it (off) until every line is in:
// the file's state waits in savedAutoROIsetAll.
void SetUpSFluo::FullRestore(int no, const QString &line)
{
    // Takes one line at a time and tries it against the keys in turn; a line that matches none of
    // them changes nothing. After a match v[0] is the panel's number, so the values begin at v[1].
    QString rest;
    QStringList v;
    // Reads v as the latest CheckKeyLine left it. Only 1 counts as on; a missing value is an empty
    // text, converts to 0 and so means off.
    const auto isFlag = [&v](int i) { return v.value(i).toInt() == 1; };
    if (CheckKeyLine(line, KeyMCACh, rest, &v, no))
        MCACh->setValue(v[1].toInt());
    if (CheckKeyLine(line, KeyLog, rest, &v, no))
        SetDisplayLog->setChecked(isFlag(1));
    // The values "2 5 100 200" set channel 5 of panel 2 to start 100 and end 200.
    if (CheckKeyLine(line, KeyROI, rest, &v) && v[0].toInt() == no) {
        bool ok = false;
        const int ch = v[1].toInt(&ok);
        // Without ok, a channel text that is no number would convert to 0 and overwrite channel 0.
        // Start and end are tested apart, so a line that lacks its end still restores the start.
        if (ok && v.size() >= 3 && ch >= 0 && ch < sfluo->ROIStart.size() && ch < sfluo->SSDChs)
            sfluo->ROIStart[ch] = v[2];
        if (ok && v.size() >= 4 && ch >= 0 && ch < sfluo->ROIEnd.size() && ch < sfluo->SSDChs)
            sfluo->ROIEnd[ch] = v[3];
    }
    if (CheckKeyLine(line, KeyShownROI, rest, &v)) {
        if (v[0].toInt() == no) {
            ROIStartInput->setText(v[1]);
            if (v.size() >= 3)
                ROIEndInput->setText(v[2]);
        }
        emit askSetROI(ROIStartInput->text().toInt(), ROIEndInput->text().toInt());
    }
    // The channel sits in v[1] here, which moves the flag to v[2]; the atom lines below are laid
    // out the same way.
    if (CheckKeyLine(line, KeySumUp, rest, &v) && v[0].toInt() == no && v.size() >= 3)
        SELBs2->setSelected(v[1].toInt(), isFlag(2));
    // Only kept aside, because a checked Auto Set All makes an edited ROI run setAllROIs, which
    // would replace the channel ROIs already restored by copies of the shown one.
    if (CheckKeyLine(line, KeyAutoAll, rest, &v, no))
        savedAutoROIsetAll = isFlag(1);
    if (CheckKeyLine(line, KeyReal, rest, &v, no))
        SelRealTime->setChecked(isFlag(1));
    if (CheckKeyLine(line, KeyLive, rest, &v, no))
        SelLiveTime->setChecked(isFlag(1));
    if (CheckKeyLine(line, KeyTime, rest, &v, no))
        PresetTime->setText(v[1]);
    if (CheckKeyLine(line, KeyElmNames, rest, &v, no))
        DispElmNames->setChecked(isFlag(1));
    if (CheckKeyLine(line, KeyElmAlways, rest, &v, no))
        ShowAlwaysSelElm->setChecked(isFlag(1));
    if (CheckKeyLine(line, KeyAtom, rest, &v, no) && v.size() >= 3) {
        PeriodicTable *elms = elmChooser();
        const int i = v[1].toInt();
        // An index outside the table's buttons is ignored.
        if (i >= 0 && i < elms->buttonCount())
            elms->setAtomChecked(i, isFlag(2));
    }
    if (CheckKeyLine(line, KeyElmEnergy, rest, &v, no))
        ShowElmEnergy->setChecked(isFlag(1));
    if (CheckKeyLine(line, KeyRecFile, rest, &v, no))
        MCARecFile->setText(v[1]);
}
