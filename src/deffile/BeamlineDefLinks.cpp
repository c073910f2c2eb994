// After reading: the identifier check, group leaders, second devices,
// unions, and the look-ups of units.
#include "core/TextItems.h"
#include "deffile/BeamlineDef.h"
#include "units/AMotor.h"
#include "units/ASensor.h"

#include <QCoreApplication>
#include <QDebug>

namespace {

QString tr(const char *text)
{
    // Uses the MainWindow context, so these messages are looked up among the texts of that class.
    return QCoreApplication::translate("MainWindow", text);
}


} // namespace

// Linear search that returns the first motor with this Uid, or null. CheckDuplicateUIDs reports
// repeated identifiers, for which the later unit could not be reached here.
AMotor *BeamlineDef::findAMotor(const QString &uid) const
{
    for (AMotor *m : AMotors)
        if (m->Uid == uid)
            return m;
    return nullptr;
}

ASensor *BeamlineDef::findASensor(const QString &uid) const
{
    for (ASensor *s : ASensors)
        if (s->Uid == uid)
            return s;
    return nullptr;
}

// Motors are searched before sensors, so a motor would win if both had the identifier. Null means
// that neither list has it.
AUnit0 *BeamlineDef::findAUnit(const QString &uid) const
{
    if (AMotor *m = findAMotor(uid))
        return m;
    return findASensor(uid);
}

// Gives the position within the list passed in, not within AMotors or ASensors, and -1 if the unit
// is not there.
int BeamlineDef::findAUnitIndex(const QString &uid, const QList<AUnit0 *> &units)
{
    for (int i = 0; i < units.size(); ++i)
        if (units.at(i)->Uid == uid)
            return i;
    return -1;
}

QString BeamlineDef::DupUIDMessage(AUnit0 *a, AUnit0 *b)
{
    // The second and third sentences pass their four texts in a single arg() call, so a "%1"
    // inside a driver or node name is not taken for a placeholder.
    return tr("UIDs [%1](at line %2) and [%3](at line %4) are duplicated.\n")
               .arg(a->Uid)
               .arg(a->DefLine)
               .arg(b->Uid)
               .arg(b->DefLine)
        + tr("1st one is : Type[%1] Identifier[%2] Driver[%3] Node[%4]\n")
              .arg(a->Type, a->ID, a->Driver, a->Ch)
        + tr("2nd one is : Type[%1] Identifier[%2] Driver[%3] Node[%4]\n")
              .arg(b->Type, b->ID, b->Driver, b->Ch);
}

// Compares motors and sensors within and across the two lists, and gathers all messages before
// reporting. Each clash is found from both sides: two units with one Uid give two messages, three
// give six.
void BeamlineDef::CheckDuplicateUIDs()
{
    QString errors;
    for (AMotor *a : std::as_const(AMotors)) {
        for (AMotor *b : std::as_const(AMotors))
            if (a != b && a->Uid == b->Uid)
                errors += DupUIDMessage(a, b);
        // No test for a unit meeting itself is needed here, since the two lists hold different
        // kinds of object.
        for (ASensor *b : std::as_const(ASensors))
            if (a->Uid == b->Uid)
                errors += DupUIDMessage(a, b);
    }
    for (ASensor *a : std::as_const(ASensors)) {
        for (ASensor *b : std::as_const(ASensors))
            if (a != b && a->Uid == b->Uid)
                errors += DupUIDMessage(a, b);
        for (AMotor *b : std::as_const(AMotors))
            if (a->Uid == b->Uid)
                errors += DupUIDMessage(a, b);
    }
    // Reported once at the end, so one run shows every clash in the file.
    if (!errors.isEmpty())
        defFatal(tr("Errors in VELMAR.def"), errors);
}

// Replaces identifiers by pointers, which needs the sensor list to be complete: a parent may be
// defined after its child. Failed look-ups are logged and do not stop the loop.
void BeamlineDef::SetParentUnits()
{
    for (ASensor *s : std::as_const(ASensors)) {
        if (s->HasParent) {
            // Stays null when the parent is not found, so HasParent alone does not promise a
            // usable pointer.
            s->ParentUnit = findASensor(s->PUid);
            if (!s->ParentUnit)
                qDebug().noquote() << "ReadDef:: can not find a parent for " << s->Uid
                                   << "the name is " << s->PUid;
        }
        if (s->Type == "CNT2" || s->Type == "OTC2") {
            ASensor *q = findASensor(s->Uid2);
            if (q) {
                s->The2ndDev = q;
                // The driver and channel of the second sensor are copied as well as its pointer.
                // If no such sensor exists, all three are left as they were.
                s->setDev2(q->Driver);
                s->setCh2(q->Ch);
            } else {
                qDebug().noquote() << "ReadDef:: can not find a 2nd Driver for " << s->Uid
                                   << "the name is " << s->Uid2;
            }
        }
    }
}

// Builds unions in two steps, first from equal DevCh values and then from the identifiers named on
// the lines, and finally logs the result. Both lists of units must be complete before the call.
void BeamlineDef::SetupUnions(const QStringList &lines)
{
    QList<AUnit0 *> all;
    for (ASensor *s : std::as_const(ASensors))
        all << s;
    for (AMotor *m : std::as_const(AMotors))
        all << m;
    // The loops visit each pair in both orders, so one addUnion call per visit links the two units
    // both ways.
    for (AUnit0 *a : std::as_const(all))
        for (AUnit0 *b : std::as_const(all))
            if (a != b && a->DevCh == b->DevCh)
                a->addUnion(b);

    for (const QString &line : lines) {
        // Cuts the line at the first '#': "A B # note" leaves "A B ", so words of a comment are
        // never looked up as identifiers.
        const QString text = line.left(line.indexOf('#') < 0 ? line.size() : line.indexOf('#'));
        QList<AUnit0 *> named;
        QString item;
        QString rest = TakeItem(text, item);
        while (!item.isEmpty()) {
            // An unknown identifier is passed over and the others on the line are still joined.
            if (AUnit0 *u = findAUnit(item))
                named << u;
            rest = TakeItem(rest, item);
        }
        for (AUnit0 *a : std::as_const(named))
            for (AUnit0 *b : std::as_const(named))
                if (a != b) {
                    a->addUnion(b);
                    b->addUnion(a);
                }
    }

    for (ASensor *s : std::as_const(ASensors)) {
        // Only sensors with at least two entries in Unions are logged.
        if (s->Unions.size() < 2)
            continue;
        QString names;
        for (AUnit0 *u : std::as_const(s->Unions))
            names += QString("[%1]").arg(u->Name);
        defLogMsg(QString("unions of [%1] is %2").arg(s->Name, names));
    }
}
