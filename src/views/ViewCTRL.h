#ifndef VIEWCTRL_H
#define VIEWCTRL_H

#include "views/GSBStats.h"

#include <QDialog>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

enum VIEW_TYPE { XYVIEW = 0, TYVIEW = 1, MCAVIEW = 2, S2DVIEW = 3, NONVIEW = 4 };
enum D_TYPE { D_XAFS = 0, D_SCAN = 1, D_MON = 2, D_MCA = 3, D_S2D = 4, D_QBASE = 5, D_NONE = 6 };
enum D_ORIG { ORIG_MEAS = 0, ORIG_DATA = 1, ORIG_DATA1 = 2 };

// The holder of the one graph view of one tab page of the graph tabs; it
// can move its view into a window of its own and back.
class ViewCTRL : public QObject
{
    Q_OBJECT

public:
    ViewCTRL();
    ~ViewCTRL() override;

    void setPage(QWidget *p) { page = p; }
    bool setView(QWidget *v, int vewType, D_TYPE dType, D_ORIG dOrig, bool force);
    bool deleteView();

    void setGSBs(const QList<aGSB> &list);
    void addAGSB(QString label, bool checked);
    void setAGSBStat(int i, bool checked);
    QString getAGSBName(int i) const;
    bool getAGSBStat(int i) const;
    QStringList getGSBNames() const;
    QList<bool> getGSBStats() const;

    QDialog popDialog;
    bool poppedOut = false;
    QString name;
    QPointer<QWidget> page;
    QPointer<QWidget> view;
    int vewType = NONVIEW;
    D_TYPE dType = D_NONE;
    D_ORIG dOrig = ORIG_DATA1;
    bool deletable = true;
    GSBStats *gsbs = nullptr;
    int serial;

    static int serialCounter;

public slots:
    void popDoc();

private:
    void putIntoPage();
};

#endif
