#ifndef AUNIT2DD_H
#define AUNIT2DD_H

#include "units/ASensor.h"

#include "ui_TwoDCtrl.h"

#include <QPointer>

class QButtonGroup;
class LazyFileDialog;
class QWidget;

// An area detector whose driver takes one image per point and stores it in
// files of its own: the unit sets the exposure time, triggers one exposure
// per point and names the images after the measurement, after a name the
// user picked, or leaves the name to the detector's controller.
class AUnit2DD : public ASensor, public Ui::TwoDCtrl
{
    Q_OBJECT

public:
    explicit AUnit2DD(QWidget *parent = nullptr);
    ~AUnit2DD() override;

    // The widget that holds the control form; shown by whoever places it.
    QWidget *ctrlForm() const { return FormHolder; }
    // The control form named after the unit, for the Measurement page.
    QWidget *measPageWidget()
    {
        TwoDName->setText(Name);
        return FormHolder;
    }

    LazyFileDialog *SelFileDialog = nullptr;
    QString XafsBaseName;

public slots:
    void showSelectedFileName(QString fname);

    void setDataFileName(QString fileName);
    void SendFileName();

    bool GetValue0(int measId) override;
    void InitDriver() override;
    double SetTime(double dtime) override;
    bool isTwoD() override;

private:
    QPointer<QWidget> FormHolder;
    QButtonGroup *BaseNameChoice = nullptr;
};

#endif
