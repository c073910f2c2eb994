/*
 * Answers one configurable word with a fixed text and counts how often it was asked; a delayed or
 * dropped answer is first deferred at the node, and a timer then sends the delayed one.
 */
#include "SimRecordChannel.h"

#include "SimNode.h"

#include <QPointer>
#include <QTimer>

SimRecordChannel::SimRecordChannel(const QString &type, const QString &name, QObject *parent)
    : SimChannel(type, name, parent)
{
}

void SimRecordChannel::setup(const QStringList &items)
{
    for (const QString &item : items) {
        if (item.startsWith("word="))
            word_ = item.mid(5).trimmed();
        else if (item.startsWith("answer="))
            answer_ = item.mid(7).trimmed().replace('_', ' ');
        else if (item.startsWith("delay="))
            setDelay(item.mid(6).toInt());
        else if (item == "drop")
            drop_ = true;
        else if (item == "nodrop")
            drop_ = false;
    }
}

bool SimRecordChannel::command(const QString &word, const QStringList &args, QString &answer)
{
    if (word == "SimSetup") {
        // Test hook: the items of the definition, changed while running.
        setup(args);
        answer = "Ok:";
        return true;
    }
    // An empty word matches nothing, so "word=" leaves the device to the generic answers.
    if (word != word_ || word_.isEmpty())
        return SimChannel::command(word, args, answer);
    asked_++;
    if (!drop_ && delay_ == 0) {
        answer = answer_;
        return true;
    }
    SimNode *n = node();
    if (!n)
        return false;
    n->deferAnswer();
    if (drop_)
        return true;
    // Requester and text are taken now, since a later command can change both before the timer
    // fires; the node may be gone by then, so it is held weakly.
    const QString to = n->requester();
    const QString text = answer_;
    QPointer<SimNode> at(n);
    QTimer::singleShot(realMs(delay_), this, [this, at, to, word, text] {
        if (at)
            at->answer(address(), to, word, text);
    });
    return true;
}
