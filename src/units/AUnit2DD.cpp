#include "units/AUnit2DD.h"

#include "core/LazyFileDialog.h"
#include "stars/Stars.h"

#include <QButtonGroup>
#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QWidget>

#include <cmath>
#include <limits>

namespace {

// A name goes inside a command line: line breaks and other control
// characters would end the line early, so they are dropped.
QString oneLine(QString name)
{
    name.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return name;
}

} // namespace

AUnit2DD::AUnit2DD(QWidget *parent)
    : ASensor(parent)
{
    // The form lives on a widget of its own, a separate window of the
    // parent, so that it does not cover the parent's contents.
    FormHolder = new QWidget(parent, parent ? Qt::Window : Qt::WindowFlags());
    setupUi(FormHolder);

    SelFileDialog = new LazyFileDialog([] {
        auto *d = new QFileDialog;
        d->setAcceptMode(QFileDialog::AcceptSave);
        d->setNameFilters({"*.img", "*.dat", "*"});
        return d;
    });
    SelFileDialog->setDirectory(QDir::currentPath());
    connect(SelectFileName, &QPushButton::clicked, SelFileDialog, &LazyFileDialog::show);
    connect(SelFileDialog, &LazyFileDialog::fileSelected, this, &AUnit2DD::showSelectedFileName);

    BaseNameChoice = new QButtonGroup(FormHolder);
    BaseNameChoice->setExclusive(true);
    BaseNameChoice->addButton(UseFileNameAsXAFS);
    BaseNameChoice->addButton(UseSelectedBy2DDCtrl);
    BaseNameChoice->addButton(UseSelectedFileName);
    UseFileNameAsXAFS->setChecked(true);
}

AUnit2DD::~AUnit2DD()
{
    delete SelFileDialog;
    delete FormHolder;
}

void AUnit2DD::showSelectedFileName(QString fname)
{
    SelectedFileName->setText(fname);
}

void AUnit2DD::setDataFileName(QString fileName)
{
    XafsBaseName = QFileInfo(fileName).completeBaseName();
}

void AUnit2DD::SendFileName()
{
    if (UseFileNameAsXAFS->isChecked() || UseSelectedFileName->isChecked()) {
        const QString base = UseFileNameAsXAFS->isChecked()
            ? XafsBaseName
            : QFileInfo(SelectedFileName->text()).completeBaseName();
        sendCmd(Driver, QString("SetBaseName %1-%2").arg(oneLine(base), "0000"));
    } else {
        sendCmd(Driver, QString("SetExt %1").arg("0000"));
    }
}

bool AUnit2DD::GetValue0(int measId)
{
    qDebug() << "in get value 0 in Aunit2dd";
    MeasId = measId;
    if (Stage == 0) {
        qDebug() << "case 1 get value 0 in Aunit2dd";
        IsBusy2On(Driver, "GetValue0c0");
        sendCmd(Driver, QString("Snap %1 1").arg(QString::number(1000 * DwellTime, 'g', 6)));
        Stage = 1;
    }
    qDebug() << "out get value 0 in Aunit2dd";
    return false;
}

void AUnit2DD::InitDriver()
{
    if (s) {
        connect(s, &Stars::AnsSetExpTime, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
        connect(s, &Stars::AnsSnap, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
    }
    MIFlag = true;
    followNode(Driver);
    sendCmd(DevCh, "IsBusy");
}

// The exposure is a 32-bit count of milliseconds; a longer time is cut to
// the longest count, and that time is the one returned and stored.
double AUnit2DD::SetTime(double dtime)
{
    const double ms = 1000.0 * dtime;
    constexpr double most = std::numeric_limits<qint32>::max();
    constexpr double least = std::numeric_limits<qint32>::min();
    double t = dtime;
    qint32 count = 0;
    if (std::isnan(ms)) {
        t = 0;
    } else if (ms > most) {
        count = std::numeric_limits<qint32>::max();
        t = count / 1000.0;
    } else if (ms < least) {
        count = std::numeric_limits<qint32>::min();
        t = count / 1000.0;
    } else {
        count = qint32(ms);
    }
    IsBusy2On(Driver, "SetTime");
    sendCmd(Driver, "SetExpTime", QString::number(count));
    DwellTime = t;
    return t;
}

bool AUnit2DD::isTwoD()
{
    return true;
}
