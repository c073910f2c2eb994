#ifndef TYVIEW_H
#define TYVIEW_H

#include "ui_XView.h"

#include <QFrame>

class QPaintDevice;

// The graph of values against time. The sample store and the drawing come
// with the monitor views; until then it holds its settings and draws
// nothing.
class TYView : public QFrame, public Ui_XView
{
    Q_OBJECT

public:
    explicit TYView(QWidget *parent = nullptr);

    void SetParent(QObject *p);
    void Print(QPaintDevice *d);

    QObject *parentLink = nullptr;
    bool drawOn = false;
    int monScale = 0;
    int movingAvr = 1;

public slots:
    void SetMonScale(int ms) { monScale = ms; }

signals:
    void UpScale();
    void DownScale();
    void dbgout0(QString msg);
};

#endif
