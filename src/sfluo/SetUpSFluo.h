#ifndef SETUPSFLUO_H
#define SETUPSFLUO_H

#include <QString>
#include <QWidget>

class AUnitSFluo;

// The set-up panel of one fluorescence detector (one SSD line), which
// creates and owns the detector's unit.
class SetUpSFluo : public QWidget
{
    Q_OBJECT

public:
    explicit SetUpSFluo(QWidget *mainWindow = nullptr);

    AUnitSFluo *SFluo() const { return sfluo; }

    void setHVControllable(bool f);
    bool isHVControllable() const { return HVControllable; }
    void setupMCAView();

    // Settings of the definition file's SSD line.
    double MaxMCAEnergy = 20.0;
    QString DType;
    QString KeV2PixFile = "KeV2MCApix.txt";
    QString LowLimitFile = "SSDLowLimits.txt";
    QString PreAMPGainFile = "SSDPreAMPGains.txt";
    int SelectedCh = 0;

public slots:
    void setName(QString name);

signals:
    void SignalToStars(QString event);
    void showMsg(const QString &msg);

private:
    QWidget *mainW;
    AUnitSFluo *sfluo;
    bool HVControllable = true;
    QString title;
    QString startText;
};

#endif
