#ifndef KEV2PIX_H
#define KEV2PIX_H

#include <QList>
#include <QObject>
#include <QString>
#include <QVector>

// Pixel <-> energy (keV) of each detector channel, by polynomials fitted to
// a calibration table of known energies and the pixel each channel sees
// them at. Without a table (or for a channel outside it) 0.01 keV/pixel.
class KeV2Pix : public QObject
{
    Q_OBJECT

public:
    KeV2Pix() = default;

    // Remakes both directions from the table file; a name that is not a
    // file reads the built-in table of that name. Channels the table
    // cannot fit keep the default scale.
    void MakeUpAB(int length, int channels, int order, QString fileName);

    double pix2keV(int ch, int pix) const;
    // In 0 .. length-1 for a channel of the table; a channel outside it
    // gives keV x 100, not clamped.
    int keV2pix(int ch, double keV) const;

    // Least-squares polynomial of degree n through (x, y): c[0] + c[1] x
    // + ...; false when the normal matrix meets a zero pivot.
    static bool FitPoly(const QVector<double> &x, const QVector<double> &y, int n,
                        QVector<double> &c);

    // A pixel clamped into a spectrum of `length` pixels (0 when there
    // are none): for indexing spectra with keV2pix's results.
    static int clampPixel(int pix, int length);

    int order() const { return Order; }
    int length() const { return Length; }
    int channels() const { return Chs; }
    // The file the last MakeUpAB could not open (empty when it could),
    // and why.
    QString failedFile() const { return FailedFile; }
    QString failedReason() const { return FailedWhy; }
    // The table the last MakeUpAB read without a row for its channel count
    // (every row too short, or none): empty when it had one.
    QString noRowFile() const { return NoRowFile; }

private:
    int Order = 1;
    int Length = 0;
    int Chs = 0;
    QVector<QVector<double>> A;
    QVector<QVector<double>> B;
    QString FailedFile;
    QString FailedWhy;
    QString NoRowFile;
};

#endif
