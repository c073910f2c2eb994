#ifndef DATAFILENAMES_H
#define DATAFILENAMES_H

#include <QString>

// The names of the files of an XAFS measurement: the repetition files,
// the counted-up number in a name and the information files beside them.
namespace DataFileNames {

// Absolute directory + "/" + complete base name; empty for an empty name.
QString baseName(const QString &name);

// mode 0 ".dat/num", 1 "-num.dat", 2 "-time.dat"; a single run is mode 0.
QString repetitionName(const QString &base, const QString &sample, int mode, int rpt,
                       int rptCount, const QString &stamp, const QString &extra);

// The number after the marker in the file name (not in the directories)
// counted up by one, keeping its width; unchanged without the marker.
QString incrementSerial(const QString &name, const QString &marker);

// The measurement info file of a data file: x.dat gives x.info; a name
// with another suffix (x.001) keeps it (x.001.info), so that the files of
// one series never share an info file.
QString xafsInfoName(const QString &dataFile);

// The folder of a data file's per-point detector spectra, and the name of
// one spectrum in it: the point's number and the detector's index.
QString mcaFolder(const QString &dataFile);
QString mcaPointFile(int point, int ssd);

// Text without line breaks, for names sent in events.
QString oneLine(const QString &text);

} // namespace DataFileNames

#endif
