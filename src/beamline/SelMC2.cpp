/*
 * Lets the user pick one crystal from a list behind a confirmation and announces its d value. The
 * list box stays disabled until the confirmation is accepted; a pick then runs HaveChgMC(), which
 * locks the box again, emits the new lattice constant with a log message and writes the choice to
 * the settings file. The saved file and a restored condition line end in the same HaveChgMC(),
 * without the confirmation, so the index check and the signals are shared.
 */
#include "beamline/SelMC2.h"

#include "core/Dialogs.h"
#include "core/KeyLine.h"
#include "settings/CheckKeyLine.h"

#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTextStream>

namespace {

const QString SelectedMCFile = "SelectedMC.cfg";

const QString CrystalKey = "Selected Monochromator Crystal              : ";

QString dText(double d)
{
    // Six significant digits: 3.1355123 is shown as 3.13551.
    return QString::number(d, 'g', 6);
}

} // namespace

SelMC2::SelMC2(const QVector<MonoCrystal> &list, QWidget *parent)
    : QFrame(parent)
{
    setupUi(this);
    crystals = list;
    selected = 0;

    for (const MonoCrystal &c : crystals)
        SelectMonoCry->addItem(c.name);
    SelectMonoCry->setCurrentIndex(selected);
    SelectMonoCry->setEnabled(false);

    if (crystals.isEmpty())
        ShowMCLC->setText(tr("%1 A").arg("---"));
    else
        ShowMCLC->setText(tr("%1 A").arg(dText(crystals[selected].d)));

    // Made without a parent, so the destructor deletes it.
    confirmBox = new QMessageBox;
    // Cancel first: its reject role makes the box emit rejected().
    QPushButton *cancel = confirmBox->addButton(tr("Cancel"), QMessageBox::RejectRole);
    confirmBox->addButton(tr("OK"), QMessageBox::AcceptRole);
    confirmBox->setText(tr("<h1><center>Do you really change it ?</center></h1>"));
    confirmBox->setWindowTitle(tr("Really Change?"));
    confirmBox->setDefaultButton(cancel);
    Dialogs::global()->addDialog(confirmBox);

    // show() does not wait for the answer; it arrives later through accepted().
    connect(ChgMonoCry, &QToolButton::clicked, confirmBox, &QMessageBox::show, Qt::UniqueConnection);
    connect(confirmBox, &QMessageBox::accepted, this, &SelMC2::SurelyChgMC, Qt::UniqueConnection);
    // activated() comes only from a user's pick, so the setCurrentIndex() calls in this class do
    // not run HaveChgMC() a second time.
    connect(SelectMonoCry, &QComboBox::activated, this, &SelMC2::HaveChgMC, Qt::UniqueConnection);

    // Signals emitted during this call reach no outside receiver, as none can be connected yet;
    // selectedIndex() tells the owner the result.
    ReadSelectedMC();
}

SelMC2::~SelMC2()
{
    delete confirmBox;
}

int SelMC2::validIndex(int index) const
{
    return (index >= 0 && index < crystals.size()) ? index : 0;
}

void SelMC2::ReadSelectedMC()
{
    QFile f(SelectedMCFile);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&f);
    bool found = false;
    int index = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (!line.startsWith("MCSet"))
            continue;
        const QStringList fields = line.simplified().split(' ');
        if (fields.size() >= 2) {
            // Only the index counts; the name and d value that follow it are ignored. Text that is
            // no number gives 0, and with several MCSet lines the last one wins.
            index = fields[1].toInt(nullptr, 10);
            found = true;
        }
    }
    f.close();
    if (found) {
        SelectMonoCry->setEnabled(true);
        SelectMonoCry->setCurrentIndex(index);
        HaveChgMC(index);
    }
}

void SelMC2::WriteSelectedMC()
{
    if (crystals.isEmpty())
        return;
    QFile f(SelectedMCFile);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate))
        return;
    // An empty selection (-1) is written as 0.
    const int index = validIndex(SelectMonoCry->currentIndex());
    QTextStream out(&f);
    out << "MCSet" << " " << index << " " << crystals[index].name << " " << crystals[index].d
        << "\n";
    f.close();
}

void SelMC2::SurelyChgMC()
{
    SelectMonoCry->setEnabled(true);
}

void SelMC2::HaveChgMC(int index)
{
    // Locked before the empty-list test, so the box is closed again on that path too.
    SelectMonoCry->setEnabled(false);
    if (crystals.isEmpty())
        return;
    // An index from a file written under another definition file may name
    // no crystal here: the first one is used then.
    index = validIndex(index);
    selected = index;
    SelectMonoCry->setCurrentIndex(index);

    const MonoCrystal &c = crystals[index];
    ShowMCLC->setText(tr("%1 A").arg(dText(c.d)));
    emit NewLatticeConstant(c.d);
    emit NewLogMsg(tr("Mono: Cnaged to %1 (%2 A)").arg(c.name, dText(c.d)));
    WriteSelectedMC();
}

void SelMC2::FullDump(QTextStream &out) const
{
    WriteKeyLine(out, CrystalKey, SelectMonoCry->currentIndex());
}

void SelMC2::FullRestore(const QString &line)
{
    QString rest;
    if (!CheckKeyLine(line, CrystalKey, rest))
        return;
    // Text that is no number gives 0, the first crystal.
    const int index = rest.toInt(nullptr, 10);
    SelectMonoCry->setEnabled(true);
    SelectMonoCry->setCurrentIndex(index);
    HaveChgMC(index);
}
