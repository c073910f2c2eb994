/*
 * Models one analog channel that counts and answers "Init" itself and leaves other words to
 * SimChannel::command(). It also makes sure its node has a channel with an empty name.
 */
#include "SimAIOChannel.h"

#include "SimAIODriverChannel.h"
#include "SimNode.h"

#include <QMetaObject>

SimAIOChannel::SimAIOChannel(const QString &type, const QString &name, QObject *parent)
    : SimChannel(type, name, parent)
{
    // The node is unknown during construction, so the check is queued until the event loop runs.
    QMetaObject::invokeMethod(this, &SimAIOChannel::ensureDriverChannel, Qt::QueuedConnection);
}

void SimAIOChannel::ensureDriverChannel()
{
    // Of several channels on one node, only the first to get here adds the driver channel.
    if (node() && !name().isEmpty() && !node()->channel(QString()))
        node()->addChannel(new SimAIODriverChannel("AIO", QString()));
}

void SimAIOChannel::setup(const QStringList &items)
{
    for (const QString &item : items) {
        if (item.startsWith("value="))
            setValue(item.mid(6).trimmed());
    }
}

bool SimAIOChannel::command(const QString &word, const QStringList &args, QString &answer)
{
    if (word == "Init") {
        inits++;
        answer = "Ok:";
        return true;
    }
    return SimChannel::command(word, args, answer);
}
