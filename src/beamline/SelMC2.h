#ifndef SELMC2_H
#define SELMC2_H

#include "deffile/DefRecords.h"
#include "ui_SelMC2.h"

#include <QFrame>
#include <QString>
#include <QVector>

class QMessageBox;
class QTextStream;

// Shows the monochromator crystal in use and lets the user change it
// behind a confirmation; remembers the choice in "SelectedMC.cfg".
class SelMC2 : public QFrame, public Ui::SelMC2
{
    Q_OBJECT

public:
    explicit SelMC2(const QVector<MonoCrystal> &crystals, QWidget *parent = nullptr);
    ~SelMC2() override;

    int selectedIndex() const { return selected; }
    QMessageBox *confirmationBox() const { return confirmBox; }

    void ReadSelectedMC();
    void WriteSelectedMC();
    void FullDump(QTextStream &out) const;
    void FullRestore(const QString &line);

signals:
    void NewLogMsg(const QString &msg);
    void NewLatticeConstant(double d);

public slots:
    void SurelyChgMC();
    void HaveChgMC(int index);

private:
    // `index` when it names a crystal, else 0.
    int validIndex(int index) const;

    QVector<MonoCrystal> crystals;
    int selected = 0;
    QMessageBox *confirmBox = nullptr;
};

#endif
