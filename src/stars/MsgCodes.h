#ifndef MSGCODES_H
#define MSGCODES_H

#include <QString>

struct MsgCode
{
    const char *name;
    int code;
    int flag; // 1: a request other clients may send to this program
};

// The fixed table of every message word the client knows, in table order.
// The last entry has an empty name and the code NoCode.
namespace MsgCodes {

constexpr int NoCode = 161;
constexpr int HelpCode = 104;
constexpr int FirstRequest = 105;
constexpr int LastRequest = 150;
constexpr int LastAnswer = 103;

const MsgCode *table();
int count(); // entries, the end entry included (163)
int find(const QString &word); // first exact match, NoCode when none

} // namespace MsgCodes

#endif
