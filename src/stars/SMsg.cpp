/*
 * Cuts a line "from>to command values" at the first '>' and the next two blanks, then looks up the
 * command's code. A line without that '>' or a blank after it stays Unrouted, with code NoCode.
 */
#include "stars/SMsg.h"

#include "stars/MsgCodes.h"

#include <QRegularExpression>

SMsg::SMsg()
    : Type(AnswerOrRequest)
    , Code(MsgCodes::NoCode)
{
}

void SMsg::splitAddress(const QString &addr, QString &node, QString &sub, QString &n)
{
    // The last dot divides: "a.b.c" gives node "a.b" and sub "c"; "a." gives an empty sub, and n
    // is "a" without the dot.
    const int dot = addr.lastIndexOf('.');
    if (dot < 0) {
        node = addr;
        sub.clear();
    } else {
        node = addr.left(dot);
        sub = addr.mid(dot + 1);
    }
    n = sub.isEmpty() ? node : node + "." + sub;
}

int SMsg::ParseMsg(QString &line)
{
    *this = SMsg();

    // The caller's string is changed too.
    line = line.simplified();
    const bool hadNul = line.contains(QChar(0));
    if (hadNul)
        line.remove(QChar(0));
    Raw = line;

    const int gt = line.indexOf('>');
    if (line.isEmpty() || gt < 0) {
        Type = Unrouted;
        Val = line;
        return Type;
    }

    From = line.left(gt);
    splitAddress(From, FromNode, FromSub, FromN);

    const int blank1 = line.indexOf(' ', gt);
    if (blank1 < 0) {
        Type = Unrouted;
        Val = line.mid(gt + 1);
        return Type;
    }

    To = line.mid(gt + 1, blank1 - gt - 1);
    splitAddress(To, ToNode, ToSub, ToN);
    CmdVal = line.mid(blank1 + 1);

    // Only the command's first character decides: "a>b _EvX 1" is an Event.
    Type = (blank1 + 1 < line.size() && line.at(blank1 + 1) == '_') ? Event : AnswerOrRequest;

    const int blank2 = line.indexOf(' ', blank1 + 1);
    if (blank2 < 0) {
        Cmd = line.mid(blank1 + 1);
        FindCode();
        return Type;
    }

    Cmd = line.mid(blank1 + 1, blank2 - blank1 - 1);
    FindCode();
    Val = line.mid(blank2 + 1);
    if (hadNul) {
        // Removed NULs may have left blanks side by side.
        static const QRegularExpression ws("\\s+");
        // "1 NUL 2" is left with two blanks, which a plain split would turn into an empty value.
        Vals = Val.split(ws);
    } else {
        Vals = Val.split(' '); // simplified: one blank between words
    }
    return Type;
}

void SMsg::FindCode()
{
    Code = MsgCodes::find(Cmd);
}

bool SMsg::IsOk() const
{
    // "Ok" without its colon does not count.
    return Val.startsWith("Ok:") || Val.startsWith("OK");
}
