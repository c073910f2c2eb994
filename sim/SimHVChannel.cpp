/*
 * Moves a voltage to its target in equal timed steps. SetV notes the start and the target and
 * starts the timer; step() then sets each value in between and stops at the target.
 */
#include "SimHVChannel.h"

#include "SimReply.h"

#include <cmath>

SimHVChannel::SimHVChannel(const QString &type, const QString &name, QObject *parent)
    : SimChannel(type, name, parent)
{
    connect(&ramp, &QTimer::timeout, this, &SimHVChannel::step);
}

void SimHVChannel::setup(const QStringList &items)
{
    for (const QString &item : items) {
        if (item.startsWith("value="))
            setValue(item.mid(6).trimmed());
    }
}

void SimHVChannel::step()
{
    steps++;
    // 2000 / 200 makes 10 steps.
    const int all = RampMs / StepMs;
    if (steps >= all) {
        ramp.stop();
        // The last step sets the target itself, free of rounding.
        setValue(QString::number(qlonglong(target)));
        return;
    }
    // From 0 to 1000 the first step gives 100, the second 200.
    setValue(QString::number(qlonglong(std::llround(from + (target - from) * steps / all))));
}

bool SimHVChannel::command(const QString &word, const QStringList &args, QString &answer)
{
    if (word == "GetV") {
        answer = value();
        return true;
    }
    if (word == "SetV" || word == "SimSetV") {
        bool ok = false;
        const qlonglong v = args.value(0).toLongLong(&ok, 10);
        if (args.size() != 1 || !ok)
            return false;
        // Ends a ramp still running; a new SetV then starts from the voltage reached so far.
        ramp.stop();
        if (word == "SimSetV") {
            setValue(QString::number(v));
            answer = "Ok:";
            return true;
        }
        answerBeforeEvents(this, word, "Ok:");
        from = value().toDouble();
        target = double(v);
        steps = 0;
        ramp.start(std::max(1, realMs(StepMs)));
        return true;
    }
    return SimChannel::command(word, args, answer);
}
