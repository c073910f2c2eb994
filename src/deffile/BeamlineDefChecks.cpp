// The checks of keyword lines: numbers that must be numbers (and not
// negative, where a negative one means nothing), unit ids that must name a
// unit of the file, and names of files and folders that must be what the
// keyword reads. A line that fails is reported with its file, its line
// number and the reason, and the keyword keeps its default.
#include "deffile/BeamlineDef.h"

#include "core/TextItems.h"
#include "settings/Conditions.h"
#include "units/AMotor.h"
#include "units/ASensor.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>

#include <cmath>

namespace {

// The kinds of a keyword's items, in order: r a number, p one not below 0,
// P one above 0, i a whole number, N one above 0, - any item. Items
// beyond the list, and missing ones, are the keyword's own business.
struct NumberRule
{
    const char *key;
    const char *kinds;
};

const NumberRule NumberRules[] = {
    {"ENERGYRANGE", "pp"},
    {"DEFAULTUNIT", "i"},
    {"QXAFSMODE", "ipppp"},
    {"QXAFS_MAX_POINTS", "N"},
    {"NXAFS_MAX_POINTS", "N"},
    {"QXAFS_MIN_INTERVAL", "P"},
    {"SET_DATA_WAIT_TIME_IN_SEC", "p"},
    {"CRYSTAL", "-P"},
    {"XAFS_MEAS_WARN", "-i"},
    {"XAFS_MEAS_DENY", "-i"},
    {"CHECK_I0_BEFORE_MEAS", "--pp"},
    {"SPEEDS", "-NNpi"},
    {"2DSCAN_CORRECTION_FACTOR", "p"},
    {"SET_SLIDER_STEP", "--r"},
    {"SET_SLIDER_POS", "--r"},
};

QString itemProblem(char kind, const QString &item)
{
    const QString notNumber =
        QCoreApplication::translate("MainWindow", "[%1] is not a number").arg(item);
    bool ok = false;
    switch (kind) {
    case 'r':
    case 'p':
    case 'P': {
        const double v = item.toDouble(&ok);
        if (!ok || !std::isfinite(v))
            return notNumber;
        if ((kind == 'p' && v < 0) || (kind == 'P' && v <= 0))
            return QCoreApplication::translate("MainWindow", "[%1] must be %2 0")
                .arg(item, kind == 'p' ? QString(">=") : QString(">"));
        return QString();
    }
    case 'i':
    case 'N': {
        const int v = item.toInt(&ok);
        if (!ok)
            return QCoreApplication::translate("MainWindow", "[%1] is not a whole number").arg(item);
        if (kind == 'N' && v <= 0)
            return QCoreApplication::translate("MainWindow", "[%1] must be > 0").arg(item);
        return QString();
    }
    default:
        return QString();
    }
}

} // namespace

void BeamlineDef::reportDefLine(const QString &file, int line, const QString &why,
                                const QString &text)
{
    const QString msg =
        QCoreApplication::translate("MainWindow",
                                    "ReadDef:: [%1] line %2: %3; the line is not taken: [%4]")
            .arg(file)
            .arg(line)
            .arg(why, text.simplified());
    qDebug().noquote() << msg;
    defLogMsg(msg);
}

QString BeamlineDef::keywordProblem(const QString &key, const QString &rest) const
{
    for (const NumberRule &r : NumberRules) {
        if (key != QLatin1String(r.key))
            continue;
        QString left = rest;
        for (const char *k = r.kinds; *k; ++k) {
            QString item;
            left = TakeItem(left, item);
            if (item.isEmpty() || item.startsWith('#'))
                break;
            const QString why = itemProblem(*k, item);
            if (!why.isEmpty())
                return why;
        }
        break;
    }
    if (key == "DATAROOT" || key == "CHK_FILE_ROOT" || key == "LOG_DIR") {
        QString dir;
        TakeItem(rest, dir);
        const QFileInfo fi(dir);
        if (!dir.isEmpty() && fi.exists() && !fi.isDir())
            return QCoreApplication::translate("MainWindow", "[%1] is not a folder").arg(dir);
    }
    if (key == "LOAD_LINE_COLORS") {
        QString file;
        TakeItem(rest, file);
        const QFileInfo fi(file);
        if (!file.isEmpty() && fi.exists() && !fi.isFile())
            return QCoreApplication::translate("MainWindow", "[%1] is not a plain file").arg(file);
    }
    return QString();
}

// Unit ids are looked for once every unit has been read: a line may name a
// unit defined further on.
void BeamlineDef::noteUnitIds(const QString &key, const QString &rest, const QString &file,
                              int line)
{
    // Which items are unit ids: the index of the first, and whether every
    // item from there on is one.
    int first = -1;
    bool all = false;
    if (key == "MSTAB")
        first = 1;
    else if (key == "CHECK_I0_BEFORE_MEAS" || key == "DT_PARAM_FILE")
        first = 0;
    else if (key == "UNION" || key == "DEF_U_REAL")
        first = 0, all = true;
    else if (key == "SET_SLIDER_UNIT")
        first = 1;
    if (first < 0)
        return;
    PendingUnitIds p;
    p.key = key;
    p.file = file;
    p.line = line;
    p.text = key + " " + rest;
    QString left = rest, item;
    for (int i = 0;; i++) {
        left = TakeItem(left, item);
        if (item.isEmpty() || item.startsWith('#'))
            break;
        if (i == first || (all && i > first))
            p.uids << item;
        if (!all && i >= first)
            break;
    }
    pendingUnitIds << p;
}

void BeamlineDef::checkUnitIds()
{
    for (const PendingUnitIds &p : std::as_const(pendingUnitIds)) {
        QStringList unknown;
        for (const QString &uid : p.uids)
            if (!findAUnit(uid))
                unknown << uid;
        if (unknown.isEmpty())
            continue;
        reportDefLine(p.file, p.line,
                      QCoreApplication::translate("MainWindow", "no unit has the id [%1]")
                          .arg(unknown.join(", ")),
                      p.text);
        // The keyword keeps its default (or what a good line set before).
        if (p.key == "MSTAB" && MStabUid == p.uids.value(0)) {
            MStabOk = false;
            MStabDrv.clear();
            MStabUid.clear();
        } else if (p.key == "CHECK_I0_BEFORE_MEAS" && I0CheckSensor == p.uids.value(0)) {
            I0CheckSensor.clear();
            CheckI0BeforeMeas = false;
            CheckI0Th = CheckI0Std = 0;
            CheckI0Lock = false;
            if (Conditions *c = defConditions()) {
                c->setI0CheckSensor(QString());
                c->setCheckI0BeforeMeas(false);
                c->setCheckI0Th(0);
                c->setCheckI0Std(0);
                c->setCheckI0Lock(false);
            }
        } else if (p.key == "DT_PARAM_FILE") {
            for (const QString &uid : unknown)
                DTParamFiles.remove(uid);
        } else if (p.key == "DEF_U_REAL") {
            for (const QString &uid : unknown)
                RealUnitMotors.removeAll(uid);
        }
    }
    pendingUnitIds.clear();
}
