#ifndef AUNITSFLUO_H
#define AUNITSFLUO_H

#include "units/ASensor.h"

class QTextStream;
class QTimer;

// The multi-channel fluorescence detector (type "SSD") as a sensor of the
// measurements: it writes its regions of interest into a measurement's
// information, counts as a sensor with spectra, and waits for its spectra
// for the interval of its data-wait timer.
class AUnitSFluo : public ASensor
{
    Q_OBJECT

public:
    explicit AUnitSFluo(QObject *parent = nullptr);
    ~AUnitSFluo() override;

    // Writes the region-of-interest table (the body of a ROI file).
    void saveROI(QTextStream &out);

    void setSSDChs(int n);
    // Every per-channel list with n entries (zeros, empty texts, in use).
    void setupChLists(int n);
    void setMCALength(int len);
    // The record and frame sizes from the channels and the MCA length.
    void calcMCADataSize();

    qint32 SSDChs = 19;
    qint64 MCALength = 2048; // pixels per channel
    qint32 MCARecordSize = 8240; // bytes of one channel's record
    qint32 MCAsSize = 156560; // bytes of one frame of all channels
    QTimer *dataWaitTimer = nullptr;
    // The regions of interest (pixels, as text), the last reading per
    // channel, the dark rates of the last dark measurement and the
    // channels in use.
    QStringList ROIStart;
    QStringList ROIEnd;
    QVector<quint64> countsInROI;
    QVector<quint64> countsAll;
    QVector<quint64> countsExtra;
    QVector<double> ICRs;
    QVector<double> darkCountsInROI;
    QVector<double> darkCountsAll;
    QVector<double> darkCountsExtra;
    QVector<double> darkICRs;
    QVector<bool> selectedChs;
    // The preset the detector counts to: "REAL", "LIVE" or "NONE".
    QString presetType = "REAL";

public slots:
    void getMCALength(const SMsg &msg);

    void SetPreAMPGain(int ch, double gain);
    // Peaking time, threshold, calibration, dynamic range and gain of ch.
    void GetMCASettings(int ch);

    bool hasAdditionalInfo() override;
    void writeAdditionalInfo(QTextStream &out) override;
    bool hasMCA() override;
    // Takes the per-channel darks from the last reading, whatever is given.
    void setDark(double dark, double time) override;
    void setDataWaitTime(double sec) override;
    double dataWaitTime() override;
};

#endif
