#include "core/KeyLine.h"

const QString CEYControlKey = QStringLiteral("Use the control of HV and He flow in CEY   : ");

bool IsDumpKey(const QString &key)
{
    if (key == CEYControlKey)
        return true;
    // The label may end in blanks of its own, but not in the colon's place.
    return key.size() == 46 && key.endsWith(": ") && key.at(43) != ':';
}

void WriteDumpHead(QTextStream &out, const QDateTime &when)
{
    out << "# " << when.toString("yyyy/MM/dd hh:mm:ss") << "\n";
}
