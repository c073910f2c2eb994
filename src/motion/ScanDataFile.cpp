/*
 * Writes a scan as text: save opens the file and hands a stream to write, which puts the header
 * before the rows.
 */
#include "motion/ScanDataFile.h"

#include "datafiles/DataTypeTables.h"
#include "motion/ScanInfo.h"
#include "views/ViewCTRL.h"
#include "views/XYView.h"

#include <QSaveFile>
#include <QTextStream>

int ScanDataFile::valueColumns(const ScanInfo &si)
{
    return 1 + (si.normalize ? 1 : 0) + int(si.monInfo.Sensors.size());
}

void ScanDataFile::write(QTextStream &out, const ScanInfo &si, const XYView &view,
                         const QDateTime &when)
{
    out << DataFileHeads.value(D_SCAN) << "\n";
    out << "# " << when.toString("yy/MM/dd hh:mm:ss") << "\n";
    si.save(out);
    const int columns = valueColumns(si);
    const int n = std::max(0, view.GetPoints(0));
    for (int i = 0; i < n; i++) {
        out << fileNumber(view.GetX(0, i));
        for (int j = 0; j < columns; j++)
            out << "\t" << fileNumber(view.GetY(j, i));
        out << "\n";
    }
}

bool ScanDataFile::save(const QString &fileName, const ScanInfo &si, const XYView &view,
                        const QDateTime &when, QString &error)
{
    // Written aside and put in place whole, or not at all.
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) {
        error = f.errorString();
        return false;
    }
    QTextStream out(&f);
    write(out, si, view, when);
    // The stream buffers, so it is emptied before its status is checked and the file committed.
    // Returning without a commit leaves an existing file untouched.
    out.flush();
    if (out.status() != QTextStream::Ok || !f.commit()) {
        error = f.errorString();
        return false;
    }
    return true;
}
