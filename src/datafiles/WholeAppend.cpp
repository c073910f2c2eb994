#include "datafiles/WholeAppend.h"

#include <QFile>

bool WholeAppend::append(const QString &path, const QString &text, QString *why)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        if (why)
            *why = f.errorString();
        return false;
    }
    const qint64 before = f.size();
    const QByteArray bytes = text.toUtf8();
    bool ok = f.write(bytes) == bytes.size() && f.flush();
    if (!ok && why)
        *why = f.errorString();
    f.close();
    if (!ok && f.size() != before)
        QFile::resize(path, before);
    return ok;
}
