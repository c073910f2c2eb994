#ifndef PERIODICTABLE_H
#define PERIODICTABLE_H

#include "ui_PeriodicT.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

class QPushButton;
class QSignalMapper;
struct AtomGroup;
struct VictoreenRec;

// A top-level window with one button per element, laid out as the
// periodic table. Each button's tool tip gives the atom number, the edge
// energies and the main emission-line energies of its element.
class PeriodicTable : public QMainWindow, public Ui::PeriodicT
{
    Q_OBJECT

public:
    // `table` is the absorption table (row 0 its header, row Z element Z).
    explicit PeriodicTable(VictoreenRec *table);

    int findAtom(const QString &sym) const;
    int buttonCount() const { return PBCount; }
    void setAtomChecked(int i, bool f);
    bool isAtomChecked(int i) const;
    void setAGroup(const AtomGroup *g);
    void setCheckable(bool f);
    void setAtomColor(int i, const QString &c);
    QStringList checkedAtoms() const;
    void setAtomEnabled(int n, int on);
    void setAtomsEnabled(int from, int to, int on);

    // What a pick does: 0 close the window, 1 hide it, else leave it open.
    int pickMode = 2;
    // What "Close" does after PTClosing: 1 hide the window, else close it.
    int closeMode = 1;

signals:
    void AtomSelected(int i);
    void AtomToggled(bool f, int i);
    void PTClosing(int i);

public slots:
    void ShowAllNoneBs(bool show);
    void setAll();
    void setNone();
    void SetPBs();
    void doPB(int i);
    void PTClose();

protected:
    // Appends the emission lines of a line-energy file (":xray-KLIII.txt"
    // at construction) to the tool tips.
    void addEmissionLines(const QString &fileName);

private:
    void setEdgeToolTips(const VictoreenRec *table);

    QSignalMapper *mapper = nullptr;
    int PBCount = 0;
    QPushButton *PBs[150] = {};
    int atomEnabled[150] = {};
    int lastAtom = -1;
};

#endif
