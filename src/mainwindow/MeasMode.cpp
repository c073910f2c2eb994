/*
 * Gathers one measurement mode from the items of its definition line and checks it against the
 * sensors and SSD lines on offer. Each setFromDefLine call adds to what earlier items set;
 * isUsable and fitsSSDs only read the result. Words that are not numbers count as 0.
 */
#include "mainwindow/MeasMode.h"

#include "units/ASensor.h"

#include <QApplication>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// Gives the first match, or -1.
int indexOf(const QVector<ASensor *> &list, const QString &uid)
{
    for (int i = 0; i < list.size(); i++)
        if (list[i]->Uid == uid)
            return i;
    return -1;
}

int toInt(const QString &w)
{
    bool ok = false;
    const int v = w.toInt(&ok);
    return ok ? v : 0;
}

} // namespace

MeasMode::MeasMode()
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        button = new QPushButton;
}

// Once the button has a parent, that parent deletes it.
MeasMode::~MeasMode()
{
    if (button && !button->parent())
        delete button;
}

void MeasMode::setFromDefLine(const QString &item)
{
    const QStringList w = item.split(QRegularExpression("\\s+"));
    const int n = w.size();
    if (w[0] == "I0" && n >= 2) {
        useI0 = true;
        I0uid = w[1];
    }
    if (w[0] == "I1" && n >= 2) {
        useI1 = true;
        I1uid = w[1];
    }
    if (w[0] == "A1" && n >= 3) {
        useA1 = true;
        A1uid = w[1];
        A1mode = toInt(w[2]);
    }
    if (w[0] == "A2" && n >= 3) {
        useA2 = true;
        A2uid = w[1];
        A2mode = toInt(w[2]);
    }
    // "F2 0 1" adds 2, 0 and 1, while "F" alone adds nothing. Negative numbers are dropped by
    // addSSD.
    if (w[0].startsWith('F')) {
        if (w[0].size() > 1)
            addSSD(toInt(w[0].mid(1)));
        for (int i = 1; i < n; i++)
            addSSD(toInt(w[i]));
    }
}

void MeasMode::addSSD(int n)
{
    if (n >= 0)
        SSDs << n;
}

bool MeasMode::isUsable(const QVector<ASensor *> &i0s, const QVector<ASensor *> &i1s,
                        const QVector<ASensor *> &a1s, const QVector<ASensor *> &a2s) const
{
    if (useI0 && indexOf(i0s, I0uid) < 0)
        return false;
    if (useI1 && indexOf(i1s, I1uid) < 0)
        return false;
    if (useA1 && indexOf(a1s, A1uid) < 0)
        return false;
    if (useA2 && indexOf(a2s, A2uid) < 0)
        return false;
    return true;
}

bool MeasMode::fitsSSDs(int ssdLines) const
{
    // Detectors count from 0: with 4 lines, 3 fits and 4 does not. An empty list fits.
    for (int n : SSDs)
        if (n >= ssdLines)
            return false;
    return true;
}
