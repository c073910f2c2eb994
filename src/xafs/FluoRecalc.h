#ifndef FLUORECALC_H
#define FLUORECALC_H

#include <QString>
#include <QVector>
#include <QtGlobal>

// The pieces of recomputing a run's fluorescence lines from its stored
// spectra: the dwell time of every point and the counts in a channel's
// region of interest.
namespace FluoRecalc {

// One dwell time per point; when fewer than n are given they are filled
// up with the last one (matched then reports false).
QVector<double> fillDwells(QVector<double> dwells, int n, bool *matched = nullptr);

// A ROI boundary in pixels as the unit keeps it: no number or below 1
// gives 0, a pixel at or past the spectrum's end the last pixel.
int roiPixel(const QString &text, int length);

// Counts of pixels a .. b - 1 of the ROI; 0 when the ROI is empty.
double roiCounts(const quint32 *counts, int length, const QString &start, const QString &end);

} // namespace FluoRecalc

#endif
