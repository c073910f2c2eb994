// The page set-ups of the start-up order and the small members of the
// main window core. A page whose subsystem is still to come gets the least
// it needs here; that subsystem's directory completes it.
#include "mainwindow/MainWindow.h"

#include "core/Constants.h"
#include "core/ExecLog.h"
#include "stars/Stars.h"
#include "units/AMotor.h"
#include "units/ASensor.h"
#include "units/AUnit0.h"
#include "units/Units.h"

#include "mainwindow/PageScroll.h"

#include <QDialog>
#include <QCoreApplication>
#include <QScreen>
#include <QTimer>
#include <QTabBar>
#include <QErrorMessage>
#include <QGridLayout>
#include <QPrintDialog>
#include <QPrinter>

// The common control area; its atom, edge and monochromator controls come
// with the common-area controls (mainwindow/).
void MainWindow::setupCommonArea()
{
    setupAtomAndEdge();
    ErrMsgDialog = new QErrorMessage;
    GSBs = {GSB01, GSB02, GSB03, GSB04, GSB05, GSB06, GSB07, GSB08, GSB09, GSB10, GSB11,
            GSB12, GSB13, GSB14, GSB15, GSB16, GSB17, GSB18, GSB19, GSB20, GSB21, GSB22,
            GSB23, GSB24, GSB25, GSB26, GSB27, GSB28, GSB29, GSB30, GSB31, GSB32, GSB33,
            GSB34, GSB35, GSB36, GSB37, GSB38, GSB39, GSB40, GSB41, GSB42, GSB43, GSB44,
            GSB45, GSB46, GSB47, GSB48, GSB49, GSB50, GSB51, GSB52, GSB53, GSB54};
    for (QPushButton *b : GSBs)
        connect(b, &QPushButton::toggled, this, &MainWindow::SelectAGB);
    connect(HideCTRLPanel, &QPushButton::clicked, this, &MainWindow::HideT);
    connect(HideGraphView, &QPushButton::clicked, this, &MainWindow::HideB);

    // The print dialog asks for the printers: made when first wanted.
    connect(PrintB, &QPushButton::clicked, this, [this] {
        if (!printDialog) {
            printDialog = new QPrintDialog(this);
            connect(printDialog, qOverload<QPrinter *>(&QPrintDialog::accepted), this, &MainWindow::Print);
        }
        printDialog->show();
    });
    connect(PrintB, &QPushButton::clicked, this, &MainWindow::Break);

    popDocBase = new QDialog;
    popDocBase->setWindowTitle(WindowTitle);
    auto *grid = new QGridLayout(popDocBase);
    grid->setContentsMargins(1, 1, 1, 1);
    connect(popDocBase, &QDialog::finished, this, &MainWindow::gGoBack);
    connect(GPopDocB, &QPushButton::clicked, this, &MainWindow::gPopDoc);
    connect(GPopDocTabB, &QPushButton::clicked, this, &MainWindow::gPopDocTab);
    connect(FullScreen, &QPushButton::clicked, this, &MainWindow::gFullScreen);
    setupGraphCorner();
}

QList<AUnit0 *> MainWindow::allUnits() const
{
    QList<AUnit0 *> all;
    for (AMotor *m : AMotors)
        all << m;
    for (AMotor *m : HiddenAMotors)
        all << m;
    for (ASensor *s : ASensors)
        all << s;
    for (ASensor *s : HiddenASensors)
        all << s;
    return all;
}

void MainWindow::setRecordedPositions(QString poss)
{
    AutoMode->setText(AutoMode->text() + " " + poss);
}

void MainWindow::newLatticeConstant(double d)
{
    units->d = d;
    if (stars)
        stars->SendEvent(QString("%1 %2").arg("NewLatticeConstant")
                             .arg(QString::number(d, 'g', QLocale::FloatingPointShortest)));
}

double MainWindow::currentE0keV() const
{
    return EqInKE0keV->text().toDouble();
}

void MainWindow::ShowCurrentK(double k)
{
    EqInKCurrentK->setText(k > 0 ? QString::asprintf("% 8.5f", k) : QString("---"));
}

// Every page of MainTab scrolls inside its own area; the window then fits
// a small screen and every control can still be reached. The form builds
// its pages into their areas, so that no page is styled twice.
void MainWindow::settleMainTabPages()
{
    for (int i = 0; i < MainTab->count(); i++)
        if (auto *scroll = qobject_cast<PageScroll *>(MainTab->widget(i)))
            scroll->setPage(scroll->page());
    // What a page keeps in view differs: the window fits each page shown.
    connect(MainTab, &QTabWidget::currentChanged, this, &MainWindow::fitToScreenLater, Qt::UniqueConnection);

    // The tab bar hands the keyboard focus to the block table, as the
    // page's own chain goes on from there; without this the focus went on
    // from the tab bar to whatever widget was made after it.
    QList<QWidget *> chain;
    for (QWidget *w = SelBLKs; w && !chain.contains(w); w = w->nextInFocusChain()) {
        chain << w;
        if (w == LogComment)
            break;
    }
    if (auto *bar = MainTab->findChild<QTabBar *>()) {
        QWidget::setTabOrder(HideGraphView, bar);
        QWidget *prev = bar;
        for (QWidget *w : std::as_const(chain)) {
            QWidget::setTabOrder(prev, w);
            prev = w;
        }
    }
}

QWidget *MainWindow::mainTabPage(int i) const
{
    QWidget *w = MainTab->widget(i);
    if (auto *s = qobject_cast<PageScroll *>(w))
        return s->page();
    return w;
}

void MainWindow::setCurrentMainTabPage(QWidget *page)
{
    for (int i = 0; i < MainTab->count(); i++)
        if (mainTabPage(i) == page)
            MainTab->setCurrentIndex(i);
}

