// Display names of the definition file in the program's language: known
// English words inside a name are replaced, row by row, in this order.
#include "deffile/BeamlineDef.h"

#include <QCoreApplication>

namespace {

// One replacement rule: the text to look for in a name and the key whose translation takes its
// place. Both pointers refer to string literals, so nothing has to be freed and the table can be
// constant.
struct DefName
{
    // Matched as a plain, case-sensitive piece of text anywhere in the name, also inside a longer
    // word. "Dth" therefore does not match "dTh1". A short entry such as "um" or "ax" can hit
    // words it was not meant for, so check the existing names before adding one.
    const char *word;
    // The source text looked up in the MainWindow context. It may differ from word, and it is what
    // appears when no translation is loaded: "CEY Stg." then turns into "CEY". Changing a key cuts
    // it off from the translations made for it.
    const char *key;
};

// The order is part of the rules, because a longer word must come before a shorter one contained
// in it. "max Z" is replaced by "maZ" before the "ax" row is reached; the other way round it would
// become "maxis Z". "End Time" before "Time" and "Encoder Th2" before "Encoder Th" follow the same
// rule. QT_TRANSLATE_NOOP only marks a key for the translation tools and leaves the literal as it
// is, so the look-up happens later, in TranslateDefNames.
const DefName DefNames[] = {
        {"CEY Stg.", QT_TRANSLATE_NOOP("MainWindow", "CEY")},
        {"Cap. Stg.", QT_TRANSLATE_NOOP("MainWindow", "CAP")},
        {"Theta", QT_TRANSLATE_NOOP("MainWindow", "Theta!")},
        {"Dth", QT_TRANSLATE_NOOP("MainWindow", "Dth")},
        {"Sample", QT_TRANSLATE_NOOP("MainWindow", "Sample")},
        {"Stage", QT_TRANSLATE_NOOP("MainWindow", "Stage")},
        {"Stg.", QT_TRANSLATE_NOOP("MainWindow", "Stage")},
        {"Phi", QT_TRANSLATE_NOOP("MainWindow", "Phi")},
        {"Omg", QT_TRANSLATE_NOOP("MainWindow", "Omg")},
        {"open", QT_TRANSLATE_NOOP("MainWindow", "open")},
        {"move", QT_TRANSLATE_NOOP("MainWindow", "move")},
        {"Counter", QT_TRANSLATE_NOOP("MainWindow", "Counter")},
        {"Sum", QT_TRANSLATE_NOOP("MainWindow", "Sum")},
        {"MinH", QT_TRANSLATE_NOOP("MainWindow", "MinH")},
        {"min Z", QT_TRANSLATE_NOOP("MainWindow", "miZ")},
        {"max Z", QT_TRANSLATE_NOOP("MainWindow", "maZ")},
        {"Series", QT_TRANSLATE_NOOP("MainWindow", "Series")},
        {"Shutter", QT_TRANSLATE_NOOP("MainWindow", "Shutter")},
        {"pin hole", QT_TRANSLATE_NOOP("MainWindow", "pin hole")},
        {"um", QT_TRANSLATE_NOOP("MainWindow", "um")},
        {"R. Cur.", QT_TRANSLATE_NOOP("MainWindow", "R. Cur.")},
        {"U. Gap", QT_TRANSLATE_NOOP("MainWindow", "U. Gap")},
        {"BPM H12", QT_TRANSLATE_NOOP("MainWindow", "BPM H12")},
        {"ax", QT_TRANSLATE_NOOP("MainWindow", "axis")},
        {"TransM", QT_TRANSLATE_NOOP("MainWindow", "Trans. Mode")},
        {"FluoM", QT_TRANSLATE_NOOP("MainWindow", "Fluo. Mode")},
        {"CEYM", QT_TRANSLATE_NOOP("MainWindow", "CEY Mode")},
        {"CC-10", QT_TRANSLATE_NOOP("MainWindow", "CC-10")},
        {"FP23", QT_TRANSLATE_NOOP("MainWindow", "FP23")},
        {"VTX", QT_TRANSLATE_NOOP("MainWindow", "VTX")},
        {"Vertical", QT_TRANSLATE_NOOP("MainWindow", "Vertical")},
        {"Horizontal", QT_TRANSLATE_NOOP("MainWindow", "Horizontal")},
        {"Encoder Th2", QT_TRANSLATE_NOOP("MainWindow", "EncoderTh2")},
        {"Encoder Th", QT_TRANSLATE_NOOP("MainWindow", "EncoderTh")},
        {"Ring Current Monitor", QT_TRANSLATE_NOOP("MainWindow", "RingCurrentMonitor")},
        {"Injection Monitor", QT_TRANSLATE_NOOP("MainWindow", "InjectionMonitor")},
        {"Current via epics", QT_TRANSLATE_NOOP("MainWindow", "CurrentViaEpics")},
        {"Undulator Gap", QT_TRANSLATE_NOOP("MainWindow", "UndulatorGap")},
        {"Wave mon. to ctrl. dTh1", QT_TRANSLATE_NOOP("MainWindow", "WaveMonToCTRLdTh1")},
        {"I0 mon. to ctrl. dTh1", QT_TRANSLATE_NOOP("MainWindow", "I0MonToCTRLdTh1")},
        {"W4WS", QT_TRANSLATE_NOOP("MainWindow", "W4WS")},
        {"4WS1", QT_TRANSLATE_NOOP("MainWindow", "4WS1")},
        {"4WS2", QT_TRANSLATE_NOOP("MainWindow", "4WS2")},
        {"M0", QT_TRANSLATE_NOOP("MainWindow", "M0")},
        {"M1", QT_TRANSLATE_NOOP("MainWindow", "M1")},
        {"M2", QT_TRANSLATE_NOOP("MainWindow", "M2")},
        {"DXM", QT_TRANSLATE_NOOP("MainWindow", "DXM")},
        {"Slit in Hatch", QT_TRANSLATE_NOOP("MainWindow", "Slit in Hatch")},
        {"Stage", QT_TRANSLATE_NOOP("MainWindow", "Stage")},
        {"Left", QT_TRANSLATE_NOOP("MainWindow", "Left")},
        {"Right", QT_TRANSLATE_NOOP("MainWindow", "Right")},
        {"Upper", QT_TRANSLATE_NOOP("MainWindow", "Upper")},
        {"Lower", QT_TRANSLATE_NOOP("MainWindow", "Lower")},
        {"X1", QT_TRANSLATE_NOOP("MainWindow", "X1")},
        {"X2", QT_TRANSLATE_NOOP("MainWindow", "X2")},
        {"Z1", QT_TRANSLATE_NOOP("MainWindow", "Z1")},
        {"Z2", QT_TRANSLATE_NOOP("MainWindow", "Z2")},
        {"Z3", QT_TRANSLATE_NOOP("MainWindow", "Z3")},
        {"Z-B", QT_TRANSLATE_NOOP("MainWindow", "Z-B")},
        {"Bend", QT_TRANSLATE_NOOP("MainWindow", "Bend")},
        {"dTh1", QT_TRANSLATE_NOOP("MainWindow", "dTh1")},
        {"dTh2", QT_TRANSLATE_NOOP("MainWindow", "dTh2")},
        {"Ty2", QT_TRANSLATE_NOOP("MainWindow", "Ty2")},
        {"Xt", QT_TRANSLATE_NOOP("MainWindow", "Xt")},
        {"Beam Stopper", QT_TRANSLATE_NOOP("MainWindow", "Beam Stopper")},
        {"Stage H", QT_TRANSLATE_NOOP("MainWindow", "Stage H")},
        {"Gap", QT_TRANSLATE_NOOP("MainWindow", "Gap")},
        {"-Move", QT_TRANSLATE_NOOP("MainWindow", "-Move")},
        {"-O/C", QT_TRANSLATE_NOOP("MainWindow", "-O/C")},
        {"Open/Close", QT_TRANSLATE_NOOP("MainWindow", "Open/Close")},
        {"Move", QT_TRANSLATE_NOOP("MainWindow", "Move")},
        {"Rotate", QT_TRANSLATE_NOOP("MainWindow", "Rotate")},
        {"Tilt", QT_TRANSLATE_NOOP("MainWindow", "Tilt")},
        {"-R(deg)", QT_TRANSLATE_NOOP("MainWindow", "-R(deg)")},
        {"-R(mrad)", QT_TRANSLATE_NOOP("MainWindow", "-R(mrad)")},
        {"-T(mrad)", QT_TRANSLATE_NOOP("MainWindow", "-T(mrad)")},
        {"Distance", QT_TRANSLATE_NOOP("MainWindow", "Distance")},
        {"Keithley 6485", QT_TRANSLATE_NOOP("MainWindow", "Keithley 6485")},
        {"in rack out of hatch", QT_TRANSLATE_NOOP("MainWindow", "in rack out of hatch")},
        {"NPort shared with BL9Q4", QT_TRANSLATE_NOOP("MainWindow", "NPort shared with BL9Q4")},
        {"NPort in hatch", QT_TRANSLATE_NOOP("MainWindow", "NPort in hatch")},
        {"port", QT_TRANSLATE_NOOP("MainWindow", "port")},
        {"F(SSD)", QT_TRANSLATE_NOOP("MainWindow", "F(SSD)")},
        {"F(SDD)", QT_TRANSLATE_NOOP("MainWindow", "F(SDD)")},
        {"F(All)", QT_TRANSLATE_NOOP("MainWindow", "F(All)")},
        {"End Time", QT_TRANSLATE_NOOP("MainWindow", "End Time")},
        {"Time", QT_TRANSLATE_NOOP("MainWindow", "Time")},
};

} // namespace

// Takes the name by value and edits that copy, so the caller's string is unchanged. Pass the name
// as it stands in the definition file, not a result of this method: "ax 1" becomes "axis 1"
// without a translation, and a second pass would find "ax" again and give "axisis 1".
QString BeamlineDef::TranslateDefNames(QString name)
{
    // Every row runs over the result of the rows before it, and replace() changes all occurrences.
    // Without a translation "Sample Stg." passes the "Sample" row unchanged, becomes "Sample
    // Stage" at the "Stg." row, and is then met by the second "Stage" row. Translated text can be
    // matched by later rows in the same way, so a new row has to be checked against the output of
    // earlier ones.
    for (const DefName &row : DefNames)
        name.replace(QString::fromUtf8(row.word),
                     QCoreApplication::translate("MainWindow", row.key));
    // A name that contains none of the words, or an empty one, comes back unchanged. The result is
    // fixed in the language active during the call; a translator installed afterwards does not
    // alter labels already stored.
    return name;
}
