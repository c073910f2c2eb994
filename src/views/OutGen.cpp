#include "views/OutGen.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QSvgGenerator>

#include <memory>

OutGen::OutGen(QWidget *parent)
    : QFrame(parent)
    , dialog(new QFileDialog)
{
    setupUi(this);
    failBox.setIcon(QMessageBox::Warning);
    failBox.setModal(false);
    failBox.setWindowTitle(tr("Out Put File Selecter"));
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setNameFilters(
        {"Graph File (*.svg *.png)", "SVG File (*.svg)", "PNG File (*.png)", "Any (*)"});
    SelSVG->setChecked(true);
    SetFileName("s2dOutPut.dat");
    connect(SelectFilePath, &QPushButton::clicked, dialog, &QFileDialog::show);
    connect(dialog, &QFileDialog::fileSelected, this, &OutGen::fileSelected);
    connect(Save, &QPushButton::clicked, this, &OutGen::actionSave);
}

OutGen::~OutGen()
{
    delete dialog;
}

void OutGen::SetFileName(QString path)
{
    const QFileInfo fi(path);
    const QString dir = fi.dir().absolutePath();
    FilePath->setText(QFileInfo(dir + "/" + fi.completeBaseName() + "." + FormatSuffix())
                          .absoluteFilePath());
    dialog->setDirectory(dir);
}

QString OutGen::FormatSuffix() const
{
    return (SelSVG->isChecked() || !SelPNG->isChecked()) ? "svg" : "png";
}

void OutGen::fileSelected(QString f)
{
    SelectFormatBySuffix(f);
    SetFileName(f);
}

void OutGen::SelectFormatBySuffix(QString f)
{
    if (QFileInfo(f).suffix().compare("png", Qt::CaseInsensitive) == 0)
        SelPNG->setChecked(true);
    else
        SelSVG->setChecked(true);
}

QPaintDevice *OutGen::MakeDevice()
{
    if (SelPNG->isChecked()) {
        auto *img = new QImage(OutSize, OutSize, QImage::Format_RGB32);
        // The owner is to paint the whole area; white is what it starts on.
        img->fill(Qt::white);
        return img;
    }
    auto *svg = new QSvgGenerator;
    svg->setFileName(FilePath->text());
    return svg;
}

void OutGen::actionSave()
{
    const QList<bool> flags = {SelGraph->isChecked(), SelAxes->isChecked(), SelInfo->isChecked(),
                               SelGrid->isChecked()};
    hide();
    const bool png = SelPNG->isChecked();
    std::unique_ptr<QPaintDevice> device(MakeDevice());
    emit selectedOutput(device.get(), flags, OutSize, OutSize);
    const QString path = FilePath->text();
    bool ok;
    if (png)
        ok = static_cast<QImage *>(device.get())->save(path, "png");
    else
        ok = QFileInfo::exists(path);
    if (!ok) {
        failBox.setText(tr("The image could not be written to [%1].").arg(path));
        failBox.show();
    }
}
