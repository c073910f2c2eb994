#ifndef OUTGEN_H
#define OUTGEN_H

#include "ui_OutGen.h"

#include <QBuffer>
#include <QFrame>
#include <QList>
#include <QMessageBox>

class QFileDialog;
class QPaintDevice;

// The window in which an image file (SVG or PNG) and the drawing options
// are chosen; its owner paints into the device it hands out.
class OutGen : public QFrame, public Ui_OutGen
{
    Q_OBJECT

public:
    explicit OutGen(QWidget *parent = nullptr);
    ~OutGen() override;

    void SetFileName(QString path);
    QString FormatSuffix() const;
    void SelectFormatBySuffix(QString f);
    // The caller owns the device.
    QPaintDevice *MakeDevice();

    static constexpr int OutSize = 2048;

public slots:
    void fileSelected(QString f);
    void actionSave();

signals:
    void selectedOutput(QPaintDevice *p, QList<bool> flags, int width, int height);

private:
    QFileDialog *fileDialog();
    // Paints and writes the file.
    void write();

    QFileDialog *dialog = nullptr;
    QString dialogDir;
    // Shown when a save leaves no file.
    QMessageBox failBox;
    // Asked before an existing file is replaced.
    QMessageBox overwriteBox;
    // The SVG document of the save in progress.
    QBuffer svgBytes;
};

#endif
