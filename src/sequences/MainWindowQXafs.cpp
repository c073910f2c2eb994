// The QXAFS energy step at the reference point.
#include "mainwindow/MainWindow.h"

#include "units/Units.h"

#include <cmath>

namespace {
const double hc = 12.398424360387684;
const double Pi = 3.1415926535;
} // namespace

// A block boundary in keV from its text in the block unit (0 for none).
double MainWindow::blockKeV(const QString &text) const
{
    const double v = text.toDouble();
    const double d = units ? units->d : 0;
    switch (SelBLKUnit->currentIndex()) {
    case 0: return v / 1000;
    case 1: return v;
    case 2: return v != 0 ? hc / v : 0;
    case 3: {
        const double s = std::sin(v / 180 * Pi);
        return (d > 0 && s != 0) ? hc / (2 * d * s) : 0;
    }
    default: return 0;
    }
}

// The energy step that one angular step of the first block gives at the
// reference energy; nothing is shown when the block gives no step.
void MainWindow::ShowDeltaAtRefPoint()
{
    const double d = units ? units->d : 0;
    auto deg = [d](double keV) {
        const double x = (keV > 0 && d > 0) ? hc / keV / (2 * d) : 2;
        return std::fabs(x) > 1 ? -1.0 : std::asin(x) / Pi * 180;
    };
    const double eref = QRefPoint->text().toDouble();
    const double ts = deg(blockKeV(BLKs01->text()));
    const double te = deg(blockKeV(BLKs02->text()));
    bool ok = false;
    const int points = BLKpoints01->text().toInt(&ok);
    const double tr = deg(eref / 1000);
    if (!ok || points <= 0 || ts < 0 || te < 0 || tr < 0) {
        QDeltaAtRefPoint->clear();
        return;
    }
    const double delta = std::fabs(te - ts) / points;
    const double s = std::sin((tr + delta) / 180 * Pi);
    if (s <= 0) {
        QDeltaAtRefPoint->clear();
        return;
    }
    const double e = hc / (2 * d * s) * 1000;
    QDeltaAtRefPoint->setText(QString("%1").arg(std::fabs(e - eref), 5, 'f', 3));
}
