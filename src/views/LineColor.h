#ifndef LINECOLOR_H
#define LINECOLOR_H

#include "views/SDispA.h"

#include <QColor>
#include <QLabel>
#include <QObject>
#include <QPushButton>

class QColorDialog;

// One line colour with the widgets that show and edit it: its number, a
// button that opens a colour chooser and a swatch with a sample line.
class LineColor : public QObject
{
    Q_OBJECT

public:
    explicit LineColor(QColor c);
    ~LineColor() override;

    void Setup(QColor c);
    // The chooser is made when it is first opened.
    QColorDialog *colorDialog();

    QColor color;
    QLabel label;
    QPushButton button;
    SDispA swatch;

public slots:
    void colorUpdated();
    void setColor(QColor c);
    void drawDisp(QPainter &p);
    void openDialog();

signals:
    void newColor();

private:
    QColorDialog *dialog = nullptr;
};

#endif
