#ifndef VIEWCTRL_H
#define VIEWCTRL_H

#include <QList>
#include <QObject>
#include <QString>

class QWidget;

enum VIEW_TYPE { XYVIEW = 0, TYVIEW = 1, MCAVIEW = 2, S2DVIEW = 3, NONVIEW = 4 };
enum D_TYPE { D_XAFS = 0, D_SCAN = 1, D_MON = 2, D_MCA = 3, D_S2D = 4, D_QBASE = 5, D_NONE = 6 };
enum D_ORIG { ORIG_MEAS = 0, ORIG_DATA = 1 };

// Label and check state of one graph-select button of a view tab.
struct GSBStat
{
    QString label;
    bool stat = true;
};

// The holder of the one graph view of one tab page of the graph tabs.
// The views come with the graph-view classes; until then it stays empty.
class ViewCTRL : public QObject
{
    Q_OBJECT

public:
    ViewCTRL();

    void setPage(QWidget *p) { page = p; }
    bool deleteView();

    void setGSBStats(const QList<GSBStat> &stats) { GSBStats = stats; }
    void setAGSBStat(int i, bool checked);
    QString getAGSBName(int i) const;
    bool getAGSBStat(int i) const;

    QWidget *page = nullptr;
    QWidget *view = nullptr;
    VIEW_TYPE vewType = NONVIEW;
    D_TYPE dType = D_NONE;
    D_ORIG dOrig = ORIG_MEAS;
    bool deletable = true;
    int serial;
    QList<GSBStat> GSBStats;

private:
    static int serialCounter;
};

#endif
