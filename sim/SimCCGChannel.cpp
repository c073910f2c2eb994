/*
 * Answers pressure reads with a base pressure scattered by the model's Poisson noise, and is never
 * busy.
 */
#include "SimCCGChannel.h"

#include "BeamlineModel.h"
#include "SimBeamline.h"

SimCCGChannel::SimCCGChannel(const QString &type, const QString &name, QObject *parent)
    : SimChannel(type, name, parent)
{
}

void SimCCGChannel::setup(const QStringList &items)
{
    bool ok = false;
    const double p = items.value(0).toDouble(&ok);
    // A missing, unreadable, zero or negative item leaves the default in place.
    if (ok && p > 0)
        base = p;
}

bool SimCCGChannel::command(const QString &word, const QStringList &args, QString &answer)
{
    if (word == "GetValue" && args.isEmpty()) {
        // About one percent of noise.
        BeamlineModel *m = beamline() ? beamline()->model() : nullptr;
        // A Poisson draw of mean 10000 scatters by about 100. A draw of 10100 gives 1.01, so
        // 2.0e-6 reads "2.02E-06".
        const double f = m ? m->poisson(10000, address()) / 10000.0 : 1.0;
        answer = QString::number(base * f, 'E', 2);
        return true;
    }
    if (word == "IsBusy" && args.isEmpty()) {
        answer = "0";
        return true;
    }
    return false;
}
