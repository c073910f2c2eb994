/*
 * Lets the user pick a path, an image type and drawing options, then has the picture painted and
 * stored. A save starts in actionSave(), which goes straight to write() for a new path, or opens a
 * question box and returns, leaving write() to the box's finished handler. write() makes the
 * device, emits selectedOutput and stores the result as soon as the emit returns, so receivers
 * must paint, and end their painter, within the slot. The checked type button steers both the
 * device and the path's suffix.
 */
#include "views/OutGen.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QSaveFile>
#include <QSvgGenerator>

#include <memory>

OutGen::OutGen(QWidget *parent)
    : QFrame(parent)
{
    setupUi(this);
    failBox.setIcon(QMessageBox::Warning);
    failBox.setModal(false);
    failBox.setWindowTitle(tr("Out Put File Selecter"));
    SelSVG->setChecked(true);
    // Comes after SVG is checked, because the suffix is taken from the buttons: the name shown
    // ends in s2dOutPut.svg.
    SetFileName("s2dOutPut.dat");
    // The file's suffix follows the chosen type.
    for (QAbstractButton *b : {SelSVG, SelPNG})
        connect(b, &QAbstractButton::toggled, this, [this](bool on) {
            if (on)
                SetFileName(FilePath->text());
        });
    overwriteBox.setIcon(QMessageBox::Question);
    overwriteBox.setWindowTitle(tr("Out Put File Selecter"));
    overwriteBox.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    overwriteBox.setDefaultButton(QMessageBox::No);
    connect(&overwriteBox, &QMessageBox::finished, this, [this](int r) {
        if (r == QMessageBox::Yes)
            write();
    });
    connect(SelectFilePath, &QPushButton::clicked, this, [this] { fileDialog()->show(); });
    connect(Save, &QPushButton::clicked, this, &OutGen::actionSave);
}

OutGen::~OutGen()
{
    // The dialog is created without a parent, so nothing else deletes it.
    delete dialog;
}

// The dialog is built when first asked for, in the last file's directory.
QFileDialog *OutGen::fileDialog()
{
    if (!dialog) {
        dialog = new QFileDialog;
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        // Save asks before it replaces a file.
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
        dialog->setNameFilters(
            {"Graph File (*.svg *.png)", "SVG File (*.svg)", "PNG File (*.png)", "Any (*)"});
        dialog->setDirectory(dialogDir);
        connect(dialog, &QFileDialog::fileSelected, this, &OutGen::fileSelected);
    }
    return dialog;
}

void OutGen::SetFileName(QString path)
{
    const QFileInfo fi(path);
    const QString dir = fi.dir().absolutePath();
    // Only the last suffix is replaced: with PNG chosen, /tmp/a.b.svg becomes /tmp/a.b.png.
    FilePath->setText(QFileInfo(dir + "/" + fi.completeBaseName() + "." + FormatSuffix())
                          .absoluteFilePath());
    dialogDir = dir;
    if (dialog)
        dialog->setDirectory(dir);
}

QString OutGen::FormatSuffix() const
{
    // SVG is also the answer when neither button is checked.
    return (SelSVG->isChecked() || !SelPNG->isChecked()) ? "svg" : "png";
}

void OutGen::fileSelected(QString f)
{
    // A name without a known suffix takes the type of the dialog's filter.
    const QString suffix = QFileInfo(f).suffix().toLower();
    if (suffix != "png" && suffix != "svg" && dialog && dialog->selectedNameFilter().contains("PNG")
        && !dialog->selectedNameFilter().contains("SVG"))
        SelPNG->setChecked(true);
    else
        SelectFormatBySuffix(f);
    // Needed even though the type buttons call SetFileName() themselves: they do so with the old
    // path, and not at all if the type stays the same.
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
    // Drawn into memory; write() puts it in the file whole, so that a file
    // that cannot be written is told, an existing one included.
    auto *svg = new QSvgGenerator;
    // QBuffer refuses setData() while it is open, so it is closed first; otherwise the previous
    // document would stay in it.
    svgBytes.close();
    svgBytes.setData(QByteArray());
    svg->setOutputDevice(&svgBytes);
    svg->setSize(QSize(OutSize, OutSize));
    svg->setViewBox(QRect(0, 0, OutSize, OutSize));
    svg->setTitle(QFileInfo(FilePath->text()).completeBaseName());
    return svg;
}

void OutGen::actionSave()
{
    hide();
    const QString path = FilePath->text();
    if (QFileInfo::exists(path)) {
        overwriteBox.setText(tr("[%1] exists. Replace it?").arg(path));
        overwriteBox.open();
        return;
    }
    write();
}

void OutGen::write()
{
    const QList<bool> flags = {SelGraph->isChecked(), SelAxes->isChecked(), SelInfo->isChecked(),
                               SelGrid->isChecked()};
    // Read before the emit, so that the cast to QImage below matches the device just made even if
    // a slot changes the buttons.
    const bool png = SelPNG->isChecked();
    std::unique_ptr<QPaintDevice> device(MakeDevice());
    emit selectedOutput(device.get(), flags, OutSize, OutSize);
    const QString path = FilePath->text();
    bool ok;
    if (png)
        ok = static_cast<QImage *>(device.get())->save(path, "png");
    else {
        device.reset(); // the generator finishes its document
        // QSaveFile replaces the target only on commit(). A failed open or short write skips the
        // commit, and an existing file keeps its content.
        QSaveFile f(path);
        ok = f.open(QIODevice::WriteOnly) && f.write(svgBytes.data()) == svgBytes.data().size()
             && f.commit();
    }
    if (!ok) {
        failBox.setText(tr("The image could not be written to [%1].").arg(path));
        failBox.show();
    }
}
