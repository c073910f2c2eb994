#include "BeamlineModel.h"

#include "SimBeamline.h"

#include <cmath>

BeamlineModel::BeamlineModel(SimBeamline *beamline)
    : QObject(beamline)
    , beamline_(beamline)
{
}

double BeamlineModel::energyAt(double deg) const
{
    const double s = std::sin(deg * 3.1415926535 / 180.0);
    if (s <= 0)
        return 0;
    return 12.398424360387684 / (2 * d_ * s);
}
