#ifndef AUNITPAM2_H
#define AUNITPAM2_H

#include "units/AUnitPAM.h"

// One channel ("0", "1", ...) of a multi-channel picoammeter. The channels
// share the driver node; one "Read" answers for all of them, comma-joined,
// and every channel takes its own part.
class AUnitPAM2 : public AUnitPAM
{
    Q_OBJECT

public:
    explicit AUnitPAM2(QObject *parent = nullptr);

public slots:
    void RcvAnsGetValueOfDriver(const SMsg &msg);

    void InitDriver2() override;

protected:
    QString chCmd(const QString &cmd) const override { return cmd + " " + Ch; }
    QString target() const override { return Driver; }
    bool isMultiChannel() const override { return true; }
};

#endif
