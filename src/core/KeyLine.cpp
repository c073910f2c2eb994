#include "core/KeyLine.h"

namespace {
const int LabelField = 44;
}

QString DumpKey(const QString &label)
{
    Q_ASSERT_X(label.size() <= LabelField, "DumpKey", qPrintable(label));
    return label.leftJustified(LabelField, ' ') + ": ";
}

const QString CEYControlKey = QStringLiteral("Use the control of HV and He flow in CEY   : ");

void WriteDumpHead(QTextStream &out, const QDateTime &when)
{
    out << "# " << when.toString("yyyy/MM/dd hh:mm:ss") << "\n";
}
