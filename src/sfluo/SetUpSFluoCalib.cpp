// The detector panel's analogue settings and what is derived from the
// spectra: lower limits and gains, the view's energy and fit parameters,
// the detector's settings replies, the peak list and the calibration from
// a peak, and the dead-time correction.
#include "sfluo/SetUpSFluo.h"

#include "core/NumberText.h"
#include "core/SmallTextFile.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/KeV2Pix.h"
#include "sfluo/MCAPeak.h"
#include "stars/SMsg.h"

#include <QComboBox>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

#include <cmath>

QString SetUpSFluo::tableOrBuiltIn(const QString &name)
{
    // With a ":" in front, Qt looks the name up in the program's resources. The directory and last
    // suffix are dropped first, so "conf/SSDLowLimits.txt" falls back to ":SSDLowLimits0.txt".
    if (QFileInfo::exists(name))
        return name;
    return ":" + QFileInfo(name).completeBaseName() + "0.txt";
}

// One lower limit per channel, in eV, sent as the pixel of that energy on
// the channel's own calibration.
void SetUpSFluo::ReadLowerLimitSetting()
{
    const QString name = tableOrBuiltIn(LowLimitFile);
    QStringList lines;
    QString why;
    if (!SmallTextFile::read(name, lines, &why)) {
        qDebug().noquote() << tr("Cannot open [%1]").arg(name);
        // No table of the default name is the usual case; one that is
        // there and refused is told.
        if (QFileInfo::exists(name))
            emit LogMsg(tr("Cannot read the lower-limit table [%1]: %2").arg(name, why));
        return;
    }
    for (const QString &line : std::as_const(lines)) {
        // simplified() trims the line and joins runs of blanks, so indentation or tabs do not
        // shift the fields. An empty line gives one empty field and is skipped by the size test.
        const QStringList v = line.simplified().split(' ');
        if (v.size() < 2 || v[0].startsWith("#"))
            continue;
        const int ch = v[0].toInt();
        const double eV = v[1].toDouble();
        // The limit is in eV and MaxMCAEnergy in keV: at 20 keV, 19999 passes and 20000 is
        // refused. The negated test also refuses NaN, which a plain eV < 0 would let through.
        if (ch < 0 || ch >= sfluo->SSDChs || !(eV >= 0) || eV >= MaxMCAEnergy * 1000) {
            emit LogMsg(tr("The lower limit [%1] of channel [%2] in [%3] is not used.")
                            .arg(v[1], v[0], name));
            continue;
        }
        sfluo->SetLLimit(ch, k2p->keV2pix(ch, eV / 1000));
    }
}

// Read once in the panel's life, whether or not the table opens.
void SetUpSFluo::setPreAMPGains()
{
    if (preAMPGainsDone)
        return;
    // Set before the read, so a failed read also counts as done and later calls do not repeat its
    // messages.
    preAMPGainsDone = true;
    const QString name = tableOrBuiltIn(PreAMPGainFile);
    QStringList lines;
    QString why;
    if (!SmallTextFile::read(name, lines, &why)) {
        qDebug().noquote() << tr("Error cannot open [%1].").arg("SSDPreAMPGains");
        if (QFileInfo::exists(name))
            emit LogMsg(tr("Cannot read the pre-amplifier gain table [%1]: %2").arg(name, why));
        return;
    }
    static const QRegularExpression blanks("\\s+");
    for (const QString &line : std::as_const(lines)) {
        const QStringList v = line.split(blanks);
        if (v.size() < 2 || v[0].startsWith("#"))
            continue;
        const int ch = v[0].toInt();
        const double gain = v[1].toDouble();
        if (ch < 0 || ch >= sfluo->SSDChs || !(gain > 0) || !std::isfinite(gain)) {
            emit LogMsg(tr("The gain [%1] of channel [%2] in [%3] is not used.")
                            .arg(v[1], v[0], name));
            continue;
        }
        sfluo->SetPreAMPGain(ch, gain);
    }
}

void SetUpSFluo::newMaxMCAEnergy()
{
    MaxMCAEnergy = MaxMCAEnergyInput->text().toDouble();
    // Empty or unreadable text converts to 0 and so ends at the floor of 20 keV; the negated test
    // sends NaN there too. The field is rewritten so that it shows the value in force, which
    // ReadLowerLimitSetting also uses as its upper bound.
    if (!(MaxMCAEnergy >= 20)) {
        MaxMCAEnergy = 20;
        MaxMCAEnergyInput->setText(QString::number(20, 'g', 6));
    }
    emit askSetMaxMCAEnergy(MaxMCAEnergy);
}

void SetUpSFluo::newMaxLoop()
{
    bool ok = false;
    int n = MaxLoop->text().toInt(&ok);
    // Unreadable, zero and negative entries all become 1, and the number used is written back to
    // the field.
    if (!ok || n < 2)
        n = 1;
    MaxLoop->setText(QString::number(n));
    emit askSetMaxLoop(n);
}

void SetUpSFluo::newDampFact()
{
    emit askSetDampFact(DampFact->text().toDouble());
}

void SetUpSFluo::newPrec1()
{
    emit askSetPrec1(Prec1->text().toDouble());
}

void SetUpSFluo::newPrec2()
{
    emit askSetPrec2(Prec2->text().toDouble());
}

void SetUpSFluo::SelectedLimitPSEnergy(bool f)
{
    emit askSetLimitPSEnergy(f);
}

// The unit asks with its id as sub-name; the answers come back to it.
bool SetUpSFluo::acceptsSetting(const SMsg &msg) const
{
    // Without the empty test, a unit with no driver name would match a message whose sender is
    // empty. The Uid test keeps out answers that the same driver sends to another unit.
    return !sfluo->Driver.isEmpty() && msg.From == sfluo->Driver && msg.ToSub == sfluo->Uid;
}

void SetUpSFluo::showPeakingTime(const SMsg &msg)
{
    if (acceptsSetting(msg))
        PeakingTimeInput->setText(msg.Val);
}

void SetUpSFluo::showThreshold(const SMsg &msg)
{
    if (acceptsSetting(msg))
        ThresholdInput->setText(msg.Val);
}

void SetUpSFluo::showCalibration(const SMsg &msg)
{
    if (acceptsSetting(msg))
        CalibrationInput->setText(msg.Val);
}

void SetUpSFluo::showDynamicRange(const SMsg &msg)
{
    if (acceptsSetting(msg))
        DynamicRangeInput->setText(msg.Val);
}

// The field filled here is more than a display: newCalibration reads it as the channel's present
// gain.
void SetUpSFluo::showPreAMPGain(const SMsg &msg)
{
    if (acceptsSetting(msg))
        GainInput->setText(msg.Val);
}

void SetUpSFluo::newGain()
{
    // The gain is left alone while a monitor run is going on; newCalibration keeps the same rule.
    if (inMCAMeas)
        return;
    const double gain = GainInput->text().toDouble();
    if (!(gain > 0) || !std::isfinite(gain)) {
        emit ShowMessage(tr("The gain must be a number above 0."), 4000);
        return;
    }
    sfluo->SetPreAMPGain(MCACh->value(), gain);
}

void SetUpSFluo::gotNewPeakList(QList<MCAPeak> *peaks)
{
    // Only the pointer is kept, and newCalibration reads through it later, so the list must
    // outlive this call. A null pointer empties the selector and turns calibration off.
    peakList = peaks;
    MCAPeakList->clear();
    if (!peaks)
        return;
    // Items are added in list order, so the selector's index is also the index into peakList;
    // newCalibration depends on that.
    for (int i = 0; i < peaks->size(); i++) {
        const MCAPeak &p = peaks->at(i);
        // The integral of height * exp(-aPix * x * x) over x in pixels. With height 100 and aPix
        // 0.0314159 the root is 10 and the area 1000. An aPix of 0 or less has no such integral
        // and shows 0.
        const double area = p.aPix > 0 ? p.height * std::sqrt(3.1415926535 / p.aPix) : 0;
        MCAPeakList->addItem(tr("%1: %2 [keV] (%3 pix), Height %4 Width %5[keV](%6 pix), Area %7")
                                 .arg(i)
                                 .arg(TruncDecimals(p.centerKeV, 3))
                                 .arg(p.centerPix)
                                 .arg(qint64(p.height))
                                 .arg(TruncDecimals(p.widthKeV, 3))
                                 .arg(qint64(p.widthPix))
                                 .arg(TruncDecimals(area, 1)));
    }
}

void SetUpSFluo::nowFitStat(const QString &stat)
{
    ShowFittingStat->setText(stat);
    QFile f("MCAPeakFitStat.dat");
    if (!f.open(QIODevice::Append | QIODevice::Text)) {
        // The file is opened anew for each report, so this flag keeps a file that cannot be
        // written from filling the log.
        if (!fitStatFailTold) {
            fitStatFailTold = true;
            emit LogMsg(tr("Cannot write the peak-fit statistics to [%1].")
                            .arg(QFileInfo(f).absoluteFilePath()));
        }
        return;
    }
    QTextStream(&f) << stat << "\n";
}

// The selected peak's true energy scales the channel's gain.
void SetUpSFluo::newCalibration()
{
    if (inMCAMeas || !peakList)
        return;
    const int sel = MCAPeakList->currentIndex();
    if (sel < 0 || sel >= peakList->size())
        return;
    const double ep = peakList->at(sel).centerKeV;
    if (!(ep > 0))
        return;
    // The ratio of true to measured energy. A peak found at 6.2 keV and typed as 6.4 gives r =
    // 1.032, and a gain of 100 becomes 100 / r = 96.875. An empty field gives r = 0, and the next
    // test returns.
    const double r = PeakCalibrate->text().toDouble() / ep;
    if (!(r > 0) || !std::isfinite(r))
        return;
    const double gain = GainInput->text().toDouble();
    if (!(gain > 0) || !std::isfinite(gain)) {
        emit ShowMessage(tr("The gain of the channel is not known: it cannot be calibrated."), 4000);
        return;
    }
    // Emptied once its value is taken: a second call then finds r = 0 and returns, so one entry
    // does not scale the gain twice.
    PeakCalibrate->clear();
    const int ch = MCACh->value();
    sfluo->SetPreAMPGain(ch, gain / r);
    // Asks for the gain just set, so that the answer can refresh GainInput through showPreAMPGain.
    // The next calibration starts from that field and would otherwise scale the old gain.
    sfluo->GetPreAMPGain(ch);
}

void SetUpSFluo::selectedDTParamFile(const QString &fname)
{
    DTParamFile->setText(fname);
    readDTParamFile(fname);
}

// "ICR0" opens the tp values, "S025" the ta values, in microseconds; a
// key holds across lines until the other comes.
void SetUpSFluo::readDTParamFile(const QString &fname)
{
    QStringList lines;
    QString why;
    // The old parameters are cleared only after a successful read, so a missing or refused file
    // leaves the previous correction in force.
    if (fname.isEmpty() || !SmallTextFile::read(fname, lines, &why)) {
        qDebug().noquote() << tr("Can't open Dead-Time-File : [%1]").arg(fname);
        if (!fname.isEmpty())
            emit LogMsg(tr("Can't open Dead-Time-File : [%1] (%2)").arg(fname, why));
        return;
    }
    static const QRegularExpression blanks("\\s+");
    QList<double> tp, ta;
    QString key;
    // The words "ICR0 0.5 0.6 S025 1.2 1.3" give tp = 0.5, 0.6 and ta = 1.2, 1.3, whatever the
    // line breaks. Words before the first key are dropped.
    for (const QString &line : std::as_const(lines)) {
        for (const QString &w : line.simplified().split(blanks)) {
            if (w == "ICR0" || w == "S025")
                key = w;
            else if (key == "ICR0")
                tp << w.toDouble();
            else if (key == "S025")
                ta << w.toDouble();
        }
    }
    ShowDTParams->clear();
    dtParams.clear();
    // New parameters may give one new warning from DTCorrect.
    dtWarned = false;
    const int n = sfluo->SSDChs;
    // Values pair by position: the first tp and the first ta belong to channel 0. The shortest of
    // the two lists and the channel count ends the table, so dtParams may hold fewer entries than
    // there are channels.
    for (int i = 0; i < n && i < tp.size() && i < ta.size(); i++) {
        dtParams << qMakePair(tp[i] * 1e-6, ta[i] * 1e-6);
        ShowDTParams->addItem(QString("%1: %2 %3")
                                  .arg(i, 2)
                                  .arg(QString::number(tp[i], 'g', 6), 5)
                                  .arg(QString::number(ta[i], 'g', 6), 5));
    }
    if (dtParams.size() < n)
        emit LogMsg(tr("The dead-time file [%1] has parameters for %2 of the %3 channels: the others are "
                       "not corrected.")
                        .arg(fname)
                        .arg(dtParams.size())
                        .arg(n));
}

void SetUpSFluo::setDTCType(int type)
{
    // DTCorrect reads the buttons, not DTCType, so checking the button is what puts the model into
    // effect. A type outside 1 to 4 is stored but leaves the buttons as they are.
    DTCType = type;
    QRadioButton *b[] = {CrType1, CrType2, CrType3, CrType4};
    if (type >= 1 && type <= 4)
        b[type - 1]->setChecked(true);
}

double SetUpSFluo::DTCorrect(int ch, double icr, double counts, double time)
{
    const int type = CrType4->isChecked() ? 4
        : CrType3->isChecked()            ? 3
        : CrType2->isChecked()            ? 2
        : CrType1->isChecked()            ? 1
                                          : 0;
    if (type == 0)
        return counts;
    // A channel without both values read is left as it is.
    if (ch < 0 || ch >= sfluo->SSDChs || ch >= dtParams.size())
        return counts;
    const double rate = time > 0 ? icr / time : 0;
    const double tp = dtParams[ch].first, ta = dtParams[ch].second;
    // A time of 0 or less has no rate. The -1 then passes through the switch's default and fails
    // the d > 0 test below, so the counts come back unchanged.
    double d = time > 0 ? 0 : -1;
    switch (time > 0 ? type : 0) {
    case 1:
        // In each model d is the fraction of counts that survived, and the result is counts / d.
        // For a rate of 1e5 per second and tp = ta = 1e-6 s, type 1 gives 0.81, type 2 0.818 and
        // type 3 0.8.
        d = (1 - rate * tp) * (1 - rate * ta);
        break;
    case 2:
        d = (1 - rate * tp) / (1 + rate * ta);
        break;
    case 3:
        d = 1 - rate * (tp + ta);
        break;
    case 4: {
        // n, the smaller root of ICR = n (1 - n tp); with tp = 0 it is ICR.
        const double v = 1 - 4 * rate * tp;
        // n (1 - n tp) peaks at 1 / (4 tp), so a higher measured rate has no real solution. With
        // tp = 1e-6 s the bound is 250000 per second.
        if (v < 0) {
            qDebug().noquote() << QString("in valid !  %1 : 1 - 4 * %2 * %3")
                                      .arg(QString::number(v, 'g', 6), QString::number(rate, 'g', 6),
                                           QString::number(tp, 'g', 6));
            d = -1;
            break;
        }
        // At 1e5 per second and tp = ta = 1e-6 s, v is 0.6 and n about 112700. Then d is about
        // 0.7986, and 1000 counts become about 1252. The tp test also avoids dividing by zero.
        const double n = tp > 0 ? (1 - std::sqrt(v)) / (2 * tp) : rate;
        d = (1 - n * tp) * (1 - rate * ta);
        break;
    }
    default:
        break;
    }
    const double corrected = counts / d;
    // The quotient is taken before d is tested, which floating point allows: a zero d gives
    // infinity or NaN, and both are caught here along with a negative d.
    if (!(d > 0) || !std::isfinite(corrected)) {
        // One warning covers all channels until readDTParamFile loads another table; later
        // failures return the counts silently.
        if (!dtWarned) {
            dtWarned = true;
            emit LogMsg(tr("The dead time of %1 channel %2 cannot be corrected at the input rate %3: "
                           "the counts are left uncorrected.")
                            .arg(sfluo->Name)
                            .arg(ch)
                            .arg(QString::number(rate, 'g', 6)));
        }
        return counts;
    }
    return corrected;
}
