#include "sfluo/AUnitSFluo.h"

#include <QTextStream>
#include <QTimer>

#include <cmath>
#include <limits>

AUnitSFluo::AUnitSFluo(QObject *parent)
    : ASensor(parent)
    , dataWaitTimer(new QTimer)
{
    dataWaitTimer->setInterval(1000);
    setupChLists(SSDChs);
}

AUnitSFluo::~AUnitSFluo()
{
    delete dataWaitTimer;
}

void AUnitSFluo::setSSDChs(int n)
{
    SSDChs = n;
    calcMCADataSize();
    setupChLists(n);
}

void AUnitSFluo::setupChLists(int n)
{
    n = std::max(0, n);
    ROIStart = QStringList(QList<QString>(n));
    ROIEnd = QStringList(QList<QString>(n));
    countsInROI = countsAll = countsExtra = QVector<quint64>(n, 0);
    ICRs = darkCountsInROI = darkCountsAll = darkCountsExtra = darkICRs = QVector<double>(n, 0);
    selectedChs = QVector<bool>(n, true);
}

void AUnitSFluo::setMCALength(int len)
{
    MCALength = len;
    calcMCADataSize();
}

// 32-bit sizes, as the data link's frames give them.
void AUnitSFluo::calcMCADataSize()
{
    MCARecordSize = qint32(quint32(MCALength * 4 + 48));
    MCAsSize = qint32(quint32(qint64(SSDChs) * MCARecordSize));
}

void AUnitSFluo::getMCALength(const SMsg &msg)
{
    if (Driver.isEmpty() || msg.From != Driver)
        return;
    bool ok = false;
    const qint64 n = msg.Val.toLongLong(&ok, 10);
    MCALength = ok ? n : 0;
    calcMCADataSize();
}

// No regions of interest are held yet, so the table has no rows.
void AUnitSFluo::saveROI(QTextStream &) { }

bool AUnitSFluo::hasAdditionalInfo()
{
    return true;
}

void AUnitSFluo::writeAdditionalInfo(QTextStream &out)
{
    saveROI(out);
}

bool AUnitSFluo::hasMCA()
{
    return true;
}

// Milliseconds, truncated toward zero; a timer interval is never negative
// and never beyond an int.
void AUnitSFluo::setDataWaitTime(double sec)
{
    const double ms = std::trunc(1000.0 * sec);
    int interval = 0;
    if (ms >= std::numeric_limits<int>::max())
        interval = std::numeric_limits<int>::max();
    else if (ms > 0)
        interval = int(ms);
    dataWaitTimer->setInterval(interval);
}

double AUnitSFluo::dataWaitTime()
{
    return dataWaitTimer->interval() / 1000.0;
}

void AUnitSFluo::SetPreAMPGain(int ch, double gain)
{
    sendCmd(Driver, QString("SetPreAMPGain %1 %2").arg(ch).arg(gain));
}

void AUnitSFluo::GetMCASettings(int ch)
{
    for (const char *w : {"GetPeakingTime", "GetThreshold", "GetCalibration", "GetDynamicRange",
                          "GetPreAMPGain"})
        sendCmd(Driver, w, QString::number(ch));
}

void AUnitSFluo::setDark(double, double)
{
    const double t = DwellTime != 0 ? DwellTime : 1.0;
    DarkSet = true;
    DarkValue = Value.toDouble() / t;
    darkCountsInROI.clear();
    darkCountsAll.clear();
    darkCountsExtra.clear();
    for (int i = 0; i < countsInROI.size(); i++) {
        darkCountsInROI << double(countsInROI.value(i)) / t;
        darkCountsAll << double(countsAll.value(i)) / t;
        darkCountsExtra << double(countsExtra.value(i)) / t;
    }
    darkICRs = ICRs;
    emit NewDark(DarkValue);
}
