#ifndef ROISETUP_H
#define ROISETUP_H

#include "sfluo/FluoDBase.h"
#include "sfluo/RoiEntry.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

// An absorption-edge index: 0 the K edge, 1 to 3 the L edges.
typedef int AbEN;

// 0 for "K", 1 for "L" (either case), 2 for anything else.
int RoiEdgeCode(const QString &item);

// Where the automatic ROI of an atom and edge starts and ends: around the
// lowest line of the series the edge excites, by the rules of ROI set-up
// files or by the defaults.
class RoiSetup : public QObject
{
    Q_OBJECT

public:
    explicit RoiSetup(QObject *parent = nullptr);
    ~RoiSetup() override;

    double roiStartKeV(int atom, AbEN edge) const;
    double roiEndKeV(int atom, AbEN edge) const;

    QPair<double, double> defaultK{-0.5, 0.5};
    QPair<double, double> defaultL{-0.5, 0.5};
    const QList<RoiEntry *> &rules() const { return Rules; }

signals:
    // A line the loader refused, or a file it could not open.
    void LogMsg(QString msg);

public slots:
    // Adds the file's rules to those loaded before; its DEFAULT lines
    // replace the defaults.
    void loadSetupFromFile(const QString &fname);

private:
    QPair<double, double> roi(int atom, AbEN edge) const;

    FluoDBase fdbase;
    QList<RoiEntry *> Rules;
};

#endif
