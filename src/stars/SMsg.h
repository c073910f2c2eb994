/*
 * Holds a message both whole and in parts; ParseMsg refills every field, so one object can be used
 * again.
 */
#ifndef SMSG_H
#define SMSG_H

#include <QMetaType>
#include <QString>
#include <QStringList>

// One message of the message server, parsed from one received line.
class SMsg
{
public:
    enum Kind { AnswerOrRequest = 0, Event = 1, Unrouted = 2 };

    SMsg();

    int ParseMsg(QString &line);
    void FindCode();
    bool IsOk() const;

    QString From, FromNode, FromSub, FromN;
    QString To, ToNode, ToSub, ToN;
    QString Cmd, Val;
    // Empty when the command has no values.
    QStringList Vals;
    int Type;
    int Code;
    // The line after blanks are simplified and NULs removed, not the received bytes.
    QString Raw;
    QString CmdVal;

private:
    static void splitAddress(const QString &addr, QString &node, QString &sub, QString &n);
};

Q_DECLARE_METATYPE(SMsg)

#endif
