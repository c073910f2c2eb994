// MOTOR and SENSOR lines, the switches that skip or hide them, and the unit
// factory.
#include "core/TextItems.h"
#include "deffile/BeamlineDef.h"
#include "deffile/DefFileText.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/AUnitSFluo2.h"
#include "sfluo/MCAView.h"
#include "sfluo/SetUpSFluo.h"
#include "units/AUnit2DD.h"
#include "units/AUnitAIOi.h"
#include "units/AUnitAIOo.h"
#include "units/AUnitCCG.h"
#include "units/AUnitCNT.h"
#include "units/AUnitCNT2.h"
#include "units/AUnitDV.h"
#include "units/AUnitDV2.h"
#include "units/AUnitDV3.h"
#include "units/AUnitENC.h"
#include "units/AUnitENC2.h"
#include "units/AUnitEPIC.h"
#include "units/AUnitFP23.h"
#include "units/AUnitGasFlow.h"
#include "units/AUnitHV.h"
#include "units/AUnitLSR.h"
#include "units/AUnitOTC.h"
#include "units/AUnitOTC2.h"
#include "units/AUnitOnOff.h"
#include "units/AUnitPAM.h"
#include "units/AUnitPAM2.h"
#include "units/AUnitPM.h"
#include "units/AUnitPZ.h"
#include "units/AUnitSC.h"
#include "units/AUnitSTD.h"
#include "units/AUnitVTX.h"

#include <QCoreApplication>
#include <QDebug>

namespace {

// Cuts the first item off the text and returns it. The caller's text shrinks with each call, so
// the order of the calls is the order of the fields on the line.
QString take(QString &rest)
{
    QString item;
    rest = TakeItem(rest, item);
    return item;
}

} // namespace

// Turns the type word of a line into a new unit whose log messages go to defLogMsg(), or returns
// nullptr for an unknown word. The words are matched exactly, including case. The family is not
// checked here: readUnitLine() does that, so this also makes a sensor for a MOTOR line.
AUnit0 *BeamlineDef::CreateUnit(QString type)
{
    AUnit0 *u = nullptr;
    QObject *p = unitParent;
    if (type == "PM")
        u = new AUnitPM;
    else if (type == "SC")
        u = new AUnitSC;
    else if (type == "PZ")
        u = new AUnitPZ;
    else if (type == "AIOo")
        u = new AUnitAIOo;
    else if (type == "ONOFF")
        u = new AUnitOnOff;
    else if (type == "GASFLOW")
        u = new AUnitGasFlow;
    else if (type == "HV")
        u = new AUnitHV;
    else if (type == "STD")
        u = new AUnitSTD(p);
    else if (type == "CNT")
        u = new AUnitCNT(p);
    else if (type == "CNT2")
        u = new AUnitCNT2(p);
    else if (type == "OTC")
        u = new AUnitOTC(p);
    else if (type == "OTC2")
        u = new AUnitOTC2(p);
    else if (type == "PAM")
        u = new AUnitPAM(p);
    else if (type == "PAM2")
        u = new AUnitPAM2(p);
    else if (type == "ENC")
        u = new AUnitENC(p);
    else if (type == "ENC2")
        u = new AUnitENC2(p);
    else if (type == "SSD") {
        // Here the panel is made first, on a page place from the window, and it supplies the unit.
        // Whoever discards such a unit has to remove the panel and its page too.
        auto *panel = new SetUpSFluo(panelParent, defDetectorPagePlace());
        u = panel->SFluo();
    } else if (type == "SSDP")
        u = new AUnitSFluo2(p);
    else if (type == "LSR")
        u = new AUnitLSR(p);
    else if (type == "DV")
        u = new AUnitDV(p);
    else if (type == "DV2")
        u = new AUnitDV2(p);
    else if (type == "DV3")
        u = new AUnitDV3(p);
    else if (type == "CCG")
        u = new AUnitCCG(p);
    else if (type == "AIOi")
        u = new AUnitAIOi(p);
    else if (type == "FP23")
        u = new AUnitFP23(p);
    else if (type == "VTX")
        u = new AUnitVTX(p);
    else if (type == "EPIC")
        u = new AUnitEPIC(p);
    else if (type == "2DD")
        u = new AUnit2DD(panelParent);

    if (!u) {
        qDebug().noquote() << QString("Error Unknown type name [%1]").arg(type);
        return nullptr;
    }
    QObject::connect(u, &AUnit0::LogMsg, u, [this](QString msg) { defLogMsg(msg); });
    return u;
}

void BeamlineDef::readUnitLine(const QString &keyword, const QString &line)
{
    // Any keyword other than MOTOR is handled as a sensor line.
    const bool motorLine = keyword == "MOTOR";
    if ((motorLine && ignoreMotor) || (!motorLine && ignoreSensor))
        return;

    QString rest = line;
    const QString type = take(rest);
    AUnit0 *u = CreateUnit(type);
    if (!u)
        return;

    // One of the two casts gives null, depending on the family of the unit. The test below
    // compares that with the keyword, so "MOTOR CNT" and "SENSOR PM" are both turned away.
    auto *motor = qobject_cast<AMotor *>(u);
    auto *sensor = qobject_cast<ASensor *>(u);
    if ((motorLine && !motor) || (!motorLine && !sensor)) {
        // A type word of the other family: no unit of the wrong kind is kept.
        qDebug().noquote() << QString("ReadDef:: Undefined Unit type [%1]").arg(type);
        // A detector unit is the child of its panel, so deleting the panel takes the unit along.
        // The page place goes first, because it is found through the panel's parent.
        if (auto *sf = qobject_cast<AUnitSFluo *>(u)) {
            if (SetUpSFluo *panel = qobject_cast<SetUpSFluo *>(sf->parent())) {
                defDropDetectorPagePlace(panel);
                delete panel;
            }
            else
                delete u;
        } else {
            delete u;
        }
        return;
    }

    // A hidden unit is still made and read in full; only the list it joins differs. Loops over
    // AMotors or ASensors, such as the range settings, do not reach it.
    if (motorLine)
        (hideMotor ? HiddenAMotors : AMotors) << motor;
    else
        (hideSensor ? HiddenASensors : ASensors) << sensor;

    // kSetAutoRangeEnable() tests GType before it casts a unit to a sensor, so this has to be the
    // line's keyword.
    u->GType = keyword;
    u->Type = type;
    u->DefLine = lineCounter;
    // The common fields come in this fixed order, and what remains of the line belongs to the
    // type. Moving one of these calls would shift the fields after it.
    u->Uid = take(rest);
    u->ID = take(rest);
    u->Name = take(rest);
    u->setDev(take(rest));
    u->setCh(take(rest));
    u->Unit = take(rest);
    // The name is translated before the type's own fields are read, because readSSDFields() copies
    // it into the panel and the tab title.
    u->Name = TranslateDefNames(u->Name);

    if (motorLine)
        readMotorFields(motor, rest);
    else
        readSensorFields(sensor, rest);
}

void BeamlineDef::readMotorFields(AMotor *m, QString rest)
{
    // The first two fields are common to the motor types; the branches below take what follows. A
    // missing number reads as 0.
    m->UPP = DefReal(take(rest));
    m->IsInt = take(rest) == "INT";
    const QString &type = m->Type;
    if (type == "PM" || type == "SC") {
        m->Center = DefReal(take(rest));
    } else if (auto *pz = qobject_cast<AUnitPZ *>(m)) {
        pz->MinV = DefReal(take(rest));
        pz->MaxV = DefReal(take(rest));
    } else if (auto *ao = qobject_cast<AUnitAIOo *>(m)) {
        ao->MinV = DefReal(take(rest));
        ao->MaxV = DefReal(take(rest));
    } else if (auto *onoff = qobject_cast<AUnitOnOff *>(m)) {
        onoff->OnValue = DefReal(take(rest));
        onoff->OffValue = DefReal(take(rest));
    } else if (auto *gas = qobject_cast<AUnitGasFlow *>(m)) {
        gas->Gas = take(rest);
    } else if (type == "HV") {
        qDebug().noquote() << "ReadDef:: Generating unit of type HV.";
    }
}

void BeamlineDef::readSensorFields(ASensor *s, QString rest)
{
    // The word must be exactly "YES" in capitals; anything else means no parent.
    s->HasParent = take(rest) == "YES";
    s->PUid = take(rest);
    const QString &type = s->Type;
    // These types name a second device, whose Uid is kept in Uid2, and carry their range limits on
    // the SENSOR line itself. Other sensors can get limits through ApplyRangeSelectable().
    if (type == "CNT2" || type == "OTC2") {
        s->Uid2 = take(rest);
        s->HasDev2 = true;
        s->RangeSelectable = true;
        s->RangeU = DefInt(take(rest));
        s->RangeL = DefInt(take(rest));
    } else if (type == "DV" || type == "DV3") {
        s->MaxIntTime = DefReal(take(rest));
        s->HasMaxIntTime = true;
    } else if (type == "ENC2") {
        s->UPP = DefReal(take(rest));
    } else if (type == "2DD") {
        TwoDDetectors << s;
    } else if (type == "SSD") {
        auto *sf = qobject_cast<AUnitSFluo *>(s);
        // The panel is reached as the parent of the unit, as CreateUnit() left it.
        if (auto *panel = sf ? qobject_cast<SetUpSFluo *>(sf->parent()) : nullptr)
            readSSDFields(panel, rest);
    }
}

// Reads the detector fields into the unit and its panel, then builds the channels and the spectrum
// view from them, and at last gives the panel a tab or hides it. The name and the other common
// fields of the unit must be set before.
void BeamlineDef::readSSDFields(SetUpSFluo *panel, QString rest)
{
    AUnitSFluo *sf = panel->SFluo();
    SFluoLineCount++;

    const int chs = DefInt(take(rest));
    sf->setSSDChs(chs);
    const int length = DefInt(take(rest));
    // Zero, a negative number or a missing item leaves the length as it was; the energy limit
    // below follows the same rule.
    if (length > 0)
        sf->setMCALength(length);
    const double maxKeV = DefReal(take(rest));
    if (maxKeV > 0)
        panel->MaxMCAEnergy = maxKeV;
    panel->DType = take(rest);
    QString item = take(rest);
    // An empty item keeps the file name the panel already has, so a line can skip this field and
    // still give later ones.
    if (!item.isEmpty())
        panel->KeV2PixFile = item;
    item = take(rest);
    if (!item.isEmpty())
        panel->LowLimitFile = item;
    item = take(rest);
    if (!item.isEmpty())
        panel->PreAMPGainFile = item;
    item = take(rest);
    if (!item.isEmpty())
        panel->setHVControllable(item.toUpper() == "YES");
    // This is taken here to keep the field order, but used only once the panel is complete.
    const QString show = take(rest);

    // The channel count, the length and the file names are in place by now; the set-up steps come
    // after them.
    panel->setupChannels();
    panel->setupMCAView(panel->mcaView);
    panel->setName(sf->Name);
    if (chs > 0) {
        // The middle channel is chosen: 19 channels give 9, and 1 channel gives 0, so the index
        // stays below the count.
        panel->SelectedCh = chs / 2;
        qDebug().noquote() << "ReadDef:: Key 'SSD' :: Selecting mca ch" << panel->SelectedCh;
    }
    defConnectDetectorPanel(panel);
    // A panel that is not shown joins both lists as well, so its place in them matches the order
    // of the accepted SSD lines and not the order of the tabs.
    SetUpSFluos << panel;
    SFluos << sf;

    if (show.toUpper() == "NO") {
        qDebug().noquote() << "show sfluo" << false << show;
        // The panel is taken off its page before the page is deleted, and then lives on without a
        // tab.
        defDropDetectorPagePlace(panel);
        panel->hide();
    } else {
        // Only shown panels advance detectorTabs, so their tabs stand side by side from index 2
        // plus its starting value, with no gap for a hidden one.
        defInsertDetectorPage(panel, 2 + detectorTabs,
                              QCoreApplication::translate("MainWindow", "SetUp %1").arg(sf->Name));
        detectorTabs++;
    }
}
