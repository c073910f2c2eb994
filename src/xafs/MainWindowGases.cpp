// The ion-chamber gases of the Measurement page: for fixed gases the
// chambers with every gas's transmission and the best gas preselected;
// for mixed gases the panels of the gas-flow controllers in one grid, told
// the working energy.
#include "mainwindow/MainWindow.h"

#include "beamline/MixedGas.h"
#include "settings/Conditions.h"
#include "xafs/GasChoice.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// Sets the page up for one of two kinds of gas supply, chosen by whether MixedGases is empty. With
// fixed gases, SetNewGases() rebuilds both recommendation lists whenever a chamber or the energy
// text changes. With mixed gases, each controller's own widgets get a row in one grid, and the
// energy text reaches the controllers through noticeNewEnergyToMixedGasSystem() or, on the button,
// setTheBestGas(). The connections are unique ones, so running the setup again does not make a
// slot run twice for one signal.
void MainWindow::setupGases()
{
    const auto U = Qt::UniqueConnection;
    if (MixedGases.isEmpty()) {
        CalcGasForUseI2->hide();
        MixedGasSelect->hide();
        SetTheBestGas->hide();
        // Without chamber lengths the four boxes are only hidden; the setup goes on and fills them
        // from an empty list.
        if (ICLengths.isEmpty()) {
            for (QWidget *w : {static_cast<QWidget *>(I0ChSelect), static_cast<QWidget *>(I1ChSelect),
                               static_cast<QWidget *>(I0Recommend), static_cast<QWidget *>(I1Recommend)})
                w->hide();
        }
        // On the first setup the boxes are filled before they are connected, so clearing, adding
        // and preselecting do not each start SetNewGases(); it is called once by hand afterwards.
        for (QComboBox *c : {I0ChSelect, I1ChSelect}) {
            c->clear();
            for (const ICLength &l : std::as_const(ICLengths))
                c->addItem(l.name);
        }
        I0ChSelect->setCurrentIndex(GasChoice::defaultChamber(ICLengths, "I0"));
        I1ChSelect->setCurrentIndex(GasChoice::defaultChamber(ICLengths, "I1"));
        SetNewGases();
        connect(I0ChSelect, &QComboBox::currentIndexChanged, this, &MainWindow::SetNewGases, U);
        connect(I1ChSelect, &QComboBox::currentIndexChanged, this, &MainWindow::SetNewGases, U);
        connect(ManTEkeV, &QLineEdit::textChanged, this, &MainWindow::SetNewGases, U);
        return;
    }

    ICGasRecommend->hide();
    auto *grid = qobject_cast<QGridLayout *>(MixedGasSelect->layout());
    if (!grid) {
        grid = new QGridLayout(MixedGasSelect);
    }
    // removeWidget() takes a widget out of the layout but leaves it on its parent, so both must
    // also be hidden or they would show through the rows laid below.
    for (QWidget *w : {static_cast<QWidget *>(GasCB00), static_cast<QWidget *>(GasComp00)}) {
        grid->removeWidget(w);
        w->hide();
    }
    // MixedGasSelect is the parent and so owns the labels; nothing here has to delete them.
    auto label = [this](const QString &t) { return new QLabel(t, MixedGasSelect); };
    grid->addWidget(label(tr("Gas")), 0, 0);
    // The heading spans columns 1 to 3, which hold Ratio1, the colon and Ratio2 in each row.
    // Columns 4 and 6 hold only the brackets around the transmission and get no heading.
    grid->addWidget(label(tr("Ratio")), 0, 1, 1, 3, Qt::AlignCenter);
    grid->addWidget(label(tr("(Trans.(%))")), 0, 5);
    grid->addWidget(label(tr("Total(sccm)")), 0, 7);
    grid->addWidget(label(tr("Purge(min)")), 0, 8);
    grid->addWidget(label(tr("Rest(min)")), 0, 9);
    for (int j = 0; j < MixedGases.size(); j++) {
        MixedGas *g = MixedGases[j];
        const int row = j + 1;
        grid->addWidget(g->GasSelect, row, 0);
        grid->addWidget(g->Ratio1, row, 1);
        grid->addWidget(label(":"), row, 2);
        grid->addWidget(g->Ratio2, row, 3);
        grid->addWidget(label("("), row, 4);
        grid->addWidget(g->TransDisp, row, 5);
        grid->addWidget(label(")"), row, 6);
        grid->addWidget(g->TotalFlow, row, 7);
        grid->addWidget(g->PurgeT, row, 8);
        grid->addWidget(g->TheRest, row, 9);
        grid->addWidget(g->SetB, row, 10);
        g->setUseI2(CalcGasForUseI2->isChecked() && g->Name->text() == "I1");
        // The connections made below carry later changes only, so the present settings are handed
        // over here, before the first calculation.
        if (conds) {
            g->setI2Trans(conds->I1TransToUseI2());
            g->setI2TransMin(conds->i1TransmissionToUseI2Min());
            g->setI2TransMax(conds->i1TransmissionToUseI2Max());
        }
        g->calcRatioForNewEnergy(ManTEkeV->text(), false);
        connect(CalcGasForUseI2, &QRadioButton::toggled, g, &MixedGas::setUseI2, U);
        if (conds) {
            connect(conds, &Conditions::newI2Ratio, g, &MixedGas::setI2Trans, U);
            connect(conds, &Conditions::newI2RatioMin, g, &MixedGas::setI2TransMin, U);
            connect(conds, &Conditions::newI2RatioMax, g, &MixedGas::setI2TransMax, U);
        }
    }
    // textChanged also fires for half-typed numbers, so the controllers are told of each
    // intermediate text too.
    connect(ManTEkeV, &QLineEdit::textChanged, this, &MainWindow::noticeNewEnergyToMixedGasSystem,
            U);
    connect(SetTheBestGas, &QPushButton::clicked, this, &MainWindow::setTheBestGas, U);
}

void MainWindow::SetNewGases()
{
    // An empty field or text that is no number gives 0 here, and the lists are then built for
    // energy 0.
    const double e = ManTEkeV->text().toDouble();
    struct List
    {
        QComboBox *chamber;
        QComboBox *recommend;
        QString format;
        double target;
    };
    // The two chambers differ in their target, 0.9 for I0 and 0.1 for I1, so the same gases at the
    // same energy can lead to a different preselection in each list.
    for (const List &l : {List{I0ChSelect, I0Recommend, "%1 :  %2 (%3:%4)", 0.9},
                          List{I1ChSelect, I1Recommend, "%1: %2 (%3:%4)", 0.1}}) {
        l.recommend->clear();
        const GasChoice::Result r = GasChoice::recommend(ICLengths, ICGases,
                                                         l.chamber->currentIndex(), e, l.target,
                                                         l.format);
        l.recommend->addItems(r.entries);
        // A negative best means no gas was picked; the combo box then stays on the first entry,
        // which Qt selects itself when items are added to an empty box.
        if (r.best >= 0)
            l.recommend->setCurrentIndex(r.best);
    }
}

void MainWindow::noticeNewEnergyToMixedGasSystem(const QString &keV)
{
    // Without conditions the answer is false, and the controllers get calcTransForNewEnergy()
    // instead of a new ratio.
    const bool best = conds && conds->isMixedGasRecommendTheBest();
    for (MixedGas *g : std::as_const(MixedGases)) {
        if (best)
            g->calcRatioForNewEnergy(keV, false);
        else
            g->calcTransForNewEnergy(keV);
    }
}

void MainWindow::setTheBestGas()
{
    // Works whatever the recommendation setting says, and passes true where the automatic path
    // passes false.
    for (MixedGas *g : std::as_const(MixedGases))
        g->calcRatioForNewEnergy(ManTEkeV->text(), true);
}
