/*
 * Holds one colour and keeps its button, swatch and chooser in step with it. The signal newColor
 * carries no value: its receivers read `color`, so the colour has to be stored before the signal
 * is emitted.
 */
#include "views/LineColor.h"

#include "core/StyleColors.h"

#include <QColorDialog>
#include <QPainter>
#include <QPen>

LineColor::LineColor(QColor c)
{
    Setup(c);
}

LineColor::~LineColor()
{
    // The chooser is created without a parent, so nothing else deletes it.
    delete dialog;
}

void LineColor::Setup(QColor c)
{
    // Unique connections let Setup run again without doubling the slots. They are made before the
    // signal below, which gives the button its first colour.
    connect(this, &LineColor::newColor, this, &LineColor::colorUpdated, Qt::UniqueConnection);
    connect(&button, &QPushButton::clicked, this, &LineColor::openDialog, Qt::UniqueConnection);
    connect(&swatch, &SDispA::draw, this, &LineColor::drawDisp, Qt::UniqueConnection);
    color = c;
    emit newColor();
    if (dialog)
        dialog->setCurrentColor(c);
    label.setMaximumWidth(20);
    label.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label.setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    button.setMaximumWidth(20);
    button.setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    swatch.setMinimumWidth(20);
}

QColorDialog *LineColor::colorDialog()
{
    if (!dialog) {
        dialog = new QColorDialog;
        dialog->setCurrentColor(color);
        connect(dialog, &QColorDialog::colorSelected, this, &LineColor::setColor);
    }
    return dialog;
}

void LineColor::openDialog()
{
    QColorDialog *d = colorDialog();
    // The colour may have changed since the chooser was last open.
    d->setCurrentColor(color);
    d->show();
}

void LineColor::colorUpdated()
{
    button.setStyleSheet(BGColorSheet(color));
    swatch.update();
}

void LineColor::setColor(QColor c)
{
    color = c;
    emit newColor();
}

void LineColor::drawDisp(QPainter &p)
{
    const int w = swatch.width();
    const int h = swatch.height();
    p.fillRect(0, 0, w, h, Qt::white);
    p.setPen(QPen(color, 2));
    p.drawLine(0, h / 2, w, h / 2);
}
