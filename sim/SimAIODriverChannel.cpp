/*
 * Stands for the driver as a whole: it checks the whole argument list first, then answers and
 * starts a busy time through busyFor(). Refused commands return false and change nothing.
 */
#include "SimAIODriverChannel.h"

#include "SimReply.h"

#include <cmath>

namespace {

// Simulated milliseconds per tuning step of the untimed forms.
constexpr double StepMs = 20;

bool allNumbers(const QStringList &args)
{
    for (const QString &a : args) {
        bool ok = false;
        const double v = a.toDouble(&ok);
        if (!ok || !std::isfinite(v))
            return false;
    }
    return true;
}

} // namespace

SimAIODriverChannel::SimAIODriverChannel(const QString &type, const QString &name,
                                         QObject *parent)
    : SimChannel(type, name, parent)
{
}

bool SimAIODriverChannel::command(const QString &word, const QStringList &args, QString &answer)
{
    if (word == "GoMaxAbs" || word == "GoMaxRel") {
        // Form word, the range (two numbers or one), the steps, the time.
        const int range = word == "GoMaxAbs" ? 2 : 1;
        const QString form = args.value(0);
        // "GoMaxRel 1 a n t" needs 2 + 1 + 1 = 4 arguments, "GoMaxAbs 0 a b n" needs 2 + 2 + 0 =
        // 4.
        if ((form != "0" && form != "1") || args.size() != 2 + range + (form == "1" ? 1 : 0)
            || !allNumbers(args))
            return false;
        bool ok = false;
        // toInt() also refuses numbers such as "5.0", which allNumbers() lets through.
        const int steps = args.at(1 + range).toInt(&ok, 10);
        if (!ok || steps < 0)
            return false;
        const double ms = form == "1" ? std::fabs(args.last().toDouble()) * 1000 : steps * StepMs;
        // busyFor() sends its busy event at once, so the answer has to be handed over first.
        answerBeforeEvents(this, word, "Ok:");
        // The lower bound gives even 0 steps a busy time; the upper one keeps the value within
        // int.
        busyFor(int(qBound(1.0, ms, 2e9)));
        return true;
    }
    if (word == "ShutterOff") {
        if (args.size() != 1 || (args.at(0) != "0" && args.at(0) != "1"))
            return false;
        shutterOff_ = args.at(0) == "1";
        answer = "Ok:";
        return true;
    }
    return SimChannel::command(word, args, answer);
}
