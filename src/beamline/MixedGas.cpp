/*
 * Works out which two neighbouring gases, in what ratio, give an ion chamber the transmission
 * aimed at, and carries the flows and the purge to a gas controller over a Stars connection. The
 * calculation runs through the widgets: reCalcWRatios goes from the aim to the ratios,
 * calcTransAsIs from the ratios back to the transmission. setNewGas reads the same widgets, sends
 * the commands and notes them in Unanswered, and answerCame strikes them off. A refusal, a timeout
 * or a lost connection ends in controllerFailed. Gases have to be added before setupGasSelect, and
 * node and channel set before the connection is ready.
 */
#include "beamline/MixedGas.h"

#include "core/Absorption.h"
#include "core/KeyLine.h"
#include "core/WaitGuard.h"
#include "settings/CheckKeyLine.h"
#include "stars/Stars.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextStream>
#include <QTimer>

#include <climits>
#include <cmath>

namespace {
// FullDump writes these strings and FullRestore looks for them, so a changed key may no longer
// match lines saved earlier. The padding lines the values up.
const QString KeySelected = QString("Selected Mixed Gas").leftJustified(44) + ": ";
const QString KeyRatio1 = QString("Mixed Gas Ratio 1").leftJustified(44) + ": ";
const QString KeyRatio2 = QString("Mixed Gas Ratio 2").leftJustified(44) + ": ";
const QString KeyTotal = QString("Mixed Gas Total Flow").leftJustified(44) + ": ";
const QString KeyPurge = QString("Mixed Gas Purge Time").leftJustified(44) + ": ";

const char *WhiteBack = "background-color: rgb(255, 255, 255);";
const char *AlertBack = "background-color: rgb(255, 230, 230);";

QString shown(double v)
{
    // The width of 4 pads short numbers: 5 becomes " 5.0" with a leading blank, which typed and
    // FullDump trim off.
    return QString("%1").arg(v, 4, 'f', 1);
}

// What goes to the controller: 6 significant digits (14.0 as "14").
QString sent(double v)
{
    return QString::number(v, 'g', 6);
}

// A number typed by the user; false when the text is none.
bool typed(const QLineEdit *e, double &v)
{
    bool ok = false;
    v = e->text().trimmed().toDouble(&ok);
    return ok && std::isfinite(v);
}
} // namespace

MixedGas::MixedGas(QObject *mainWindow, QWidget *parent) : QWidget(parent), mw(mainWindow)
{
    setupUi(this);
    purgeTimer = new QTimer(this);
    purgeTimer->setInterval(10000);
    purgeEndTimer = new QTimer(this);
    purgeEndTimer->setSingleShot(true);
    answerTimer = new QTimer(this);
    answerTimer->setSingleShot(true);
    connect(answerTimer, &QTimer::timeout, this, &MixedGas::answerOverdue);
    // currentIndexChanged fires for setCurrentIndex from code too, whereas setText does not raise
    // editingFinished. So the slots below can write the line edits without setting each other off.
    connect(GasSelect, &QComboBox::currentIndexChanged, this, &MixedGas::calcTransAsIs);
    connect(Ratio1, &QLineEdit::editingFinished, this, &MixedGas::newRatio);
    connect(Ratio2, &QLineEdit::editingFinished, this, &MixedGas::newRatio);
    connect(TransDisp, &QLineEdit::editingFinished, this, &MixedGas::newTrans);
    connect(SetB, &QPushButton::clicked, this, &MixedGas::setNewGas);
    connect(purgeTimer, &QTimer::timeout, this, &MixedGas::PWatch);
    connect(purgeEndTimer, &QTimer::timeout, this, &MixedGas::PEnd);
    // The main window is known just as a QObject, so each signal is connected only when the slot
    // is found there; a window without it can still hold the panel.
    if (mw && mw->metaObject()->indexOfSlot("SignalToStars(QString)") >= 0)
        connect(this, SIGNAL(SignalToStars(QString)), mw, SLOT(SignalToStars(QString)));
    if (mw && mw->metaObject()->indexOfSlot("ShowMessageOnSBar(QString,int)") >= 0)
        connect(this, SIGNAL(ShowMessage(QString,int)), mw, SLOT(ShowMessageOnSBar(QString,int)));
    // Disabled until AnsListNodes or EvConnected sees the controller's node.
    MixedGasBox->setEnabled(false);
}

void MixedGas::setStars(Stars *s)
{
    stars = s;
    if (!s)
        return;
    // Unique, so that calling this again with the same object adds nothing. A doubled AnyMsg
    // connection would run answerCame twice and let one answer strike off two commands.
    const auto U = Qt::UniqueConnection;
    connect(s, &Stars::ConnectionIsReady, this, &MixedGas::starsConnectionIsReady, U);
    connect(s, &Stars::AnsListNodes, this, &MixedGas::AnsListNodes, U);
    connect(s, &Stars::EvConnected, this, &MixedGas::EvConnected, U);
    connect(s, &Stars::EvDisconnected, this, &MixedGas::EvDisconnected, U);
    connect(s, &Stars::AnsSetNewGas, this, &MixedGas::AnsSetNewGas, U);
    connect(s, &Stars::AnyMsg, this, &MixedGas::answerCame, U);
    connect(s, &Stars::ConnectionLost, this, &MixedGas::serverLost, U);
}

void MixedGas::serverLost(const QString &why)
{
    // A purge can be running with every command answered, so both are tested; the message then
    // names "SetPurge" for want of a waiting command.
    if (!Unanswered.isEmpty() || isPurging())
        controllerFailed(tr("%1: the connection to the message server was lost (%2) during \"%3\": "
                            "the purge is ended.")
                             .arg(chamberId(), why, Unanswered.value(0, "SetPurge")));
}

void MixedGas::addGas(const QString &gas)
{
    Gases << gas;
}

void MixedGas::setupGasSelect()
{
    // Entry i stands for the pair Gases[i] and Gases[i + 1], so three gases give two entries;
    // calcTransAsIs and setNewGas rely on this. A single gas gets an entry too, but those two
    // methods need a pair and return early.
    GasSelect->clear();
    if (Gases.size() == 1) {
        GasSelect->addItem(Gases[0]);
        return;
    }
    for (int i = 0; i + 1 < Gases.size(); i++)
        GasSelect->addItem(QString("%1 : %2").arg(Gases[i], Gases[i + 1]));
}

void MixedGas::showTotalFlow()
{
    TotalFlow->setText(QString::number(totalFlow, 'g', 6));
}

// Writes the field as well as the members, because setNewGas takes the flow from the text of
// TotalFlow and not from totalFlow.
void MixedGas::setDefaultTotalFlow(double f)
{
    defaultTotalFlow = f;
    totalFlow = f;
    showTotalFlow();
}

QString MixedGas::chamberId() const
{
    return Name->text();
}

void MixedGas::setChamberId(const QString &id)
{
    Name->setText(id);
}

QString MixedGas::devCh() const
{
    return channel.isEmpty() ? node : node + "." + channel;
}

bool MixedGas::isPurging() const
{
    // Already false when PEnd runs, as a single-shot timer is inactive once it has fired.
    return purgeEndTimer->isActive();
}

double MixedGas::maxPurgeMin()
{
    // 2147483647 ms / 60000 is about 35791.39 min; anything longer would not fit the int interval
    // set in setNewGas.
    return double(INT_MAX) / 60000.0;
}

double MixedGas::muOf(int i) const
{
    // Used as an exponent: the chamber filled with this gas alone transmits exp(-mu).
    return GasMuT(effectiveLength, Gases.at(i), energy);
}

// The first gas whose absorption passes -ln T from below brackets it with
// the one before; beyond either end one gas alone.
void MixedGas::reCalcWRatios()
{
    const int n = int(Gases.size());
    if (n == 0) {
        TransDisp->setText("---");
        TransDisp->setStyleSheet(WhiteBack);
        return;
    }
    QVector<double> mu(n);
    for (int i = 0; i < n; i++)
        mu[i] = muOf(i);
    // The aim in the same terms as mu: 0.8 gives 0.223. An aim of 0 gives infinity, which no mu
    // exceeds, so the search runs on to the last gas.
    const double a = -std::log(idealTransmission);
    // The bracket is sought between neighbours in the list, so the gases have to be added in order
    // of rising absorption.
    int j = 0;
    for (; j < n; j++) {
        const double p = j == 0 ? 0 : mu[j - 1];
        if (p < a && mu[j] > a)
            break;
    }
    if (j == 0) {
        // A changed index runs calcTransAsIs at once with the old ratios. The ratios and TransDisp
        // are therefore written after it, here and in the branches below.
        GasSelect->setCurrentIndex(0);
        Ratio1->setText("100");
        Ratio2->setText("0");
        TransDisp->setText(shown(std::exp(-mu[0]) * 100));
    } else if (j < n) {
        GasSelect->setCurrentIndex(j - 1);
        // Solves mu[j-1] * d + mu[j] * (1 - d) = a for d, the share of the weaker absorber. With
        // mu 0.1 and 0.5 and an aim of 0.8, d = (-0.223 + 0.5) / 0.4 = 0.692, shown as 69.2 and
        // 30.8.
        const double d = (std::log(idealTransmission) + mu[j]) / (mu[j] - mu[j - 1]);
        Ratio1->setText(shown(100 * d));
        Ratio2->setText(shown(100 * (1 - d)));
        TransDisp->setText(shown(std::exp(-(mu[j - 1] * d + mu[j] * (1 - d))) * 100));
    } else {
        GasSelect->setCurrentIndex(GasSelect->count() - 1);
        Ratio1->setText("0");
        Ratio2->setText("100");
        TransDisp->setText(shown(std::exp(-mu[n - 1]) * 100));
    }
    checkTrans();
}

void MixedGas::calcTransAsIs()
{
    const int k = GasSelect->currentIndex();
    // The index is -1 while the list is empty, as after the clear() in setupGasSelect.
    if (k < 0 || k + 1 >= Gases.size())
        return;
    const double ma = muOf(k);
    const double mb = muOf(k + 1);
    const double r1 = Ratio1->text().toDouble();
    const double r2 = Ratio2->text().toDouble();
    // Dividing by the sum lets just the proportion count: 30 and 30 give the same transmission as
    // 50 and 50. Two empty fields sum to 0 and leave the display as it was.
    const double s = r1 + r2;
    if (s == 0)
        return;
    TransDisp->setText(shown(std::exp(-(ma * r1 + mb * r2) / s) * 100));
    checkTrans();
}

void MixedGas::newRatio()
{
    // The edited field decides which one is completed to 100. Called directly, with neither as
    // sender, the ratios stay and the transmission alone is worked out anew.
    if (sender() == Ratio1)
        Ratio2->setText(shown(100 - Ratio1->text().toDouble()));
    else if (sender() == Ratio2)
        Ratio1->setText(shown(100 - Ratio2->text().toDouble()));
    calcTransAsIs();
}

void MixedGas::newTrans()
{
    // The typed percentage is kept as the aim, while reCalcWRatios overwrites the field with what
    // the gases reach, so the two can differ.
    idealTransmission = TransDisp->text().toDouble() / 100;
    reCalcWRatios();
}

void MixedGas::checkTrans()
{
    const double lower = useI2 ? i2TransMin : lowerAlert;
    const double upper = useI2 ? i2TransMax : upperAlert;
    // Read back from the display, so the test sees the value as rounded to 0.1 %. A value equal to
    // a limit counts as within.
    const double t = TransDisp->text().toDouble() / 100;
    TransDisp->setStyleSheet(lower > t || t > upper ? AlertBack : WhiteBack);
}

// Every command is answered within the wait's margin.
void MixedGas::send(const QString &cmd)
{
    // Noted before sending, so that an answer can be matched however soon it comes. stars is used
    // untested below: callers must have checked it.
    Unanswered << cmd;
    // A running wait is not prolonged by further commands; it belongs to the oldest one, and
    // answerCame renews it.
    if (!answerTimer->isActive())
        answerTimer->start(int(WaitGuard().limitMs()));
    stars->SendCMD(subName(), devCh(), cmd);
}

void MixedGas::answerOverdue()
{
    if (Unanswered.isEmpty())
        return;
    controllerFailed(tr("%1: the gas controller %2 did not answer \"%3\": the setting and its purge are stopped.")
                         .arg(chamberId(), devCh(), Unanswered.first()));
}

// Nothing goes out unless every flow is a number of 0 or more and the
// purge time one the end timer can count.
void MixedGas::setNewGas()
{
    const int k = GasSelect->currentIndex();
    if (!stars || k < 0 || k + 1 >= Gases.size())
        return;
    double r1 = 0, r2 = 0, F = 0, P = 0;
    const bool numbers = typed(Ratio1, r1) && typed(Ratio2, r2) && typed(TotalFlow, F);
    const double f1 = r1 / 100 * F;
    const double f2 = r2 / 100 * F;
    // A ratio of 120 makes newRatio put -20.0 in the other field; with a total flow of 14 that is
    // a flow of -2.8 and is refused here.
    if (!numbers || F < 0 || f1 < 0 || f2 < 0) {
        emit ShowMessage(tr("%1: nothing was sent: the ratios and the total flow must give flows of 0 "
                            "or more.")
                             .arg(chamberId()),
                         5000);
        return;
    }
    if (!typed(PurgeT, P) || P < 0 || P > maxPurgeMin()) {
        emit ShowMessage(tr("%1: nothing was sent: the purge time must be a number from 0 to %2 min.")
                             .arg(chamberId())
                             .arg(std::floor(maxPurgeMin())),
                         5000);
        return;
    }
    // A new setting replaces the one under way: the old end timer must not cut the new purge
    // short, nor old commands count as still waiting.
    purgeEndTimer->stop();
    purgeTimer->stop();
    TheRest->setText("--");
    Unanswered.clear();
    answerTimer->stop();
    EndingPurge = false;
    send(QString("SetNewGas %1 %2").arg(Gases[k], sent(f1)));
    send(QString("SetNewGas %1 %2").arg(Gases[k + 1], sent(f2)));
    if (P != 0) {
        send(QString("SetPurge %1").arg(sent(purgeFactor)));
        purgeEndTimer->setInterval(int(P * 60 * 1000));
        purgeEndTimer->start();
        purgeTimer->start();
        TheRest->setText(PurgeT->text());
    } else {
        // EndingPurge stays false here, so the answer to this command announces no end of a purge.
        send("SetPurge 1");
    }
}

void MixedGas::PWatch()
{
    // 110000 ms left are shown as 1.8.
    TheRest->setText(shown(purgeEndTimer->remainingTime() / 1000.0 / 60.0));
}

// The purge's end is told once the controller has taken "SetPurge 1".
void MixedGas::PEnd()
{
    purgeEndTimer->stop();
    purgeTimer->stop();
    TheRest->setText("--");
    if (!stars)
        return;
    EndingPurge = true;
    send("SetPurge 1");
}

// The controller refused or went away: the purge it was given ends here.
void MixedGas::controllerFailed(const QString &msg)
{
    // Callers build their message first, because the list it quotes is emptied here. Answers that
    // still arrive then match nothing, so one failure gives one message. No EndPurge is emitted on
    // this path.
    purgeEndTimer->stop();
    purgeTimer->stop();
    answerTimer->stop();
    TheRest->setText("--");
    Unanswered.clear();
    EndingPurge = false;
    emit ShowMessage(msg, 10000);
}

void MixedGas::answerCame(const SMsg &msg)
{
    // "System" is accepted as well as the controller, so an error the server itself returns for a
    // command also ends the wait.
    if (msg.Type != SMsg::AnswerOrRequest || (msg.From != devCh() && msg.From != "System")
        || msg.ToSub != subName())
        return;
    // Drops the mark in front of the command name, leaving the word to compare with the start of
    // the stored commands.
    const QString word = msg.Cmd.mid(1);
    int at = -1;
    // An answer is matched by its first word, oldest command first. The two SetNewGas commands are
    // thus told apart by order alone.
    for (int i = 0; i < Unanswered.size() && at < 0; i++)
        if (Unanswered[i].section(' ', 0, 0) == word)
            at = i;
    if (at < 0)
        return;
    const QString cmd = Unanswered.takeAt(at);
    if (msg.Val.startsWith("Er:")) {
        controllerFailed(tr("%1: the gas controller %2 answered \"%3\" to \"%4\": the purge is ended.")
                             .arg(chamberId(), devCh(), msg.Val, cmd));
        return;
    }
    // Each accepted answer gives the commands still waiting a full new wait.
    if (Unanswered.isEmpty())
        answerTimer->stop();
    else
        answerTimer->start(int(WaitGuard().limitMs()));
    // With a purgeFactor of 1 the purge's start is also sent as "SetPurge 1". If both are waiting,
    // the first answer belongs to the start, so the end is told when none is left.
    if (EndingPurge && cmd == "SetPurge 1" && !Unanswered.contains(cmd)) {
        EndingPurge = false;
        emit SignalToStars("EndPurge");
    }
}

void MixedGas::starsConnectionIsReady()
{
    if (!stars)
        return;
    // Asks the server to pass on events from these names; EvConnected and EvDisconnected depend on
    // it. node and channel are read at this moment.
    stars->SendCMD(subName(), "System", "flgon " + node);
    stars->SendCMD(subName(), "System", "flgon " + devCh());
}

void MixedGas::AnsListNodes(SMsg msg)
{
    // Compared as whole names, so "gas" is not found in "gas2". A list without the node leaves the
    // box as it is.
    if (msg.Val.split(' ', Qt::SkipEmptyParts).contains(node))
        MixedGasBox->setEnabled(true);
}

// Left empty because answerCame does the bookkeeping for answers.
void MixedGas::AnsSetNewGas(SMsg) {}

void MixedGas::EvConnected(SMsg msg)
{
    if (msg.From == node)
        MixedGasBox->setEnabled(true);
}

void MixedGas::EvDisconnected(SMsg msg)
{
    if (msg.From != node)
        return;
    MixedGasBox->setEnabled(false);
    if (!Unanswered.isEmpty() || isPurging())
        controllerFailed(tr("%1: the gas controller %2 left during \"%3\": the purge is ended.")
                             .arg(chamberId(), node, Unanswered.value(0, "SetPurge")));
}

void MixedGas::setUseI2(bool f)
{
    // Takes effect for the chamber named "I1" alone, so setChamberId has to come first. The
    // display is not recalculated here.
    useI2 = f && Name->text() == "I1";
}

void MixedGas::calcTransForNewEnergy(QString keV)
{
    // Keeps the ratios and lets the transmission follow the energy; calcRatioForNewEnergy does the
    // reverse.
    energy = keV.toDouble();
    calcTransAsIs();
}

void MixedGas::calcRatioForNewEnergy(QString keV, bool useTrans0)
{
    if (useTrans0) {
        // Drops an aim typed by the user in favour of the configured one; without useTrans0 the
        // typed aim is kept.
        idealTransmission = useI2 ? i2Trans : idealTransmissionDef;
        TransDisp->setText(QString("%1").arg(idealTransmission * 100, 4, 'f', 1));
    }
    energy = keV.toDouble();
    reCalcWRatios();
}

void MixedGas::FullDump(int index, QTextStream &out) const
{
    // The pair is saved by its position, so it means the same gases only while the gas list is
    // unchanged.
    WriteKeyLine(out, KeySelected, index, GasSelect->currentIndex());
    WriteKeyLine(out, KeyRatio1, index, Ratio1->text().trimmed());
    WriteKeyLine(out, KeyRatio2, index, Ratio2->text().trimmed());
    WriteKeyLine(out, KeyTotal, index, TotalFlow->text().trimmed());
    WriteKeyLine(out, KeyPurge, index, PurgeT->text().trimmed());
}

void MixedGas::FullRestore(int index, const QString &line)
{
    QString rest;
    QStringList v;
    // Each call takes one line, and a line that fits no key changes nothing. Restoring the pair
    // recalculates the transmission, but setText on the ratios does not, so each ratio stays as
    // saved.
    if (CheckKeyLine(line, KeySelected, rest, &v, index))
        GasSelect->setCurrentIndex(v[1].toInt());
    else if (CheckKeyLine(line, KeyRatio1, rest, &v, index))
        Ratio1->setText(v[1]);
    else if (CheckKeyLine(line, KeyRatio2, rest, &v, index))
        Ratio2->setText(v[1]);
    else if (CheckKeyLine(line, KeyTotal, rest, &v, index))
        TotalFlow->setText(v[1]);
    else if (CheckKeyLine(line, KeyPurge, rest, &v, index))
        PurgeT->setText(v[1]);
}
