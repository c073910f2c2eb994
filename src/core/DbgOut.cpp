/*
 * Appends trace lines to a file that is opened and closed for each write, so it is not held open
 * in between. The constructor writes its session header through write directly, hence even while
 * output is disabled; out0 obeys the switch.
 */
#include "core/DbgOut.h"

DbgOut::DbgOut(QString fileName)
    : fileName(fileName)
    , fileObj(fileName)
{
    stream.setDevice(&fileObj);
    lastMs = msOfDay(now());
    write("Start New Velmar Session : " + now().toString("yy/MM/dd HH:mm:ss.zzz") + "\n"
          + "ver 2017.11.20\n");
}

void DbgOut::setClock(std::function<QDateTime()> clock)
{
    clockFn = std::move(clock);
    // Restarts the reference, so the next difference does not mix two clocks.
    lastMs = msOfDay(now());
}

QDateTime DbgOut::now() const
{
    return clockFn ? clockFn() : QDateTime::currentDateTime();
}

int DbgOut::msOfDay(const QDateTime &t)
{
    return t.time().isValid() ? t.time().msecsSinceStartOfDay() : 0;
}

bool DbgOut::write(const QString &text)
{
    if (!fileObj.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return false;
    stream << text;
    // The stream buffers text, which must reach the file before it is closed.
    stream.flush();
    fileObj.close();
    return true;
}

void DbgOut::out0(QString msg, bool withSysMark)
{
    if (!enabled)
        return;
    const QDateTime t = now();
    const int ms = msOfDay(t);
    const QString head = t.toString("yy/MM/dd HH:mm:ss.zzz (%1) : %2")
                             .arg(ms - lastMs)
                             .arg(withSysMark ? "#*# : " : "    : ");
    // The message is added after the arg calls, so percent signs in it are not taken as
    // placeholders. A failed write leaves lastMs alone, keeping the difference relative to the
    // last line written.
    if (write(head + msg + "\n"))
        lastMs = ms;
}
