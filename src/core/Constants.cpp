/*
 * Defines the constant tables that other code shares: style strings, time scales, speed names,
 * number formats and the elements. Some rows are found by position, so their order is part of the
 * data. In TimeScales the seconds per division equal divValue times 1, 60 or 3600 according to the
 * unit, as in 5 h = 18000 s. The QString values are built during static initialisation, so static
 * initialisers in other source files cannot count on them being ready.
 */
#include "core/Constants.h"

// The same four colours stand in FileNameStyles in row order, entry [i][j] being number 2 * i + j
// there. A colour changed in one table stays as it was in the other.
const QString FNameStatStyles[2][2] = {
    {"background-color: rgb(250,255,240)", "background-color: rgb(250,250,190)"},
    {"background-color: rgb(255,200,200)", "background-color: rgb(220,240,255)"},
};
// These strings are bare declarations without a selector, so Qt applies them to the widget they
// are set on and to its children as well.
const QString SelectedB = "background-color: rgb(250,250,200)";
const QString UnselectedB = "background-color: rgb(200,200,190)";
// Contains no declaration: setting it as the style sheet replaces an earlier one and so removes
// the colour that one gave.
const QString NormalB = " ";
const QString ReadyB = "background-color: rgb(180,250,250)";
const QString RunningB = "background-color: rgb(250,250,180)";
const QString AlertB = "background-color: rgb(250,200,200)";
const QString WhiteB = "background-color: rgb(255,255,255)";
const QString GreyB = "background-color: rgb(230,230,230)";
const QString CreamB = "background-color: rgb(255, 245, 210)";
const QString PinkB = "background-color: rgb(255, 210, 210)";
// The four Block strings end in a semicolon, unlike those above, so a further declaration can be
// appended to them directly.
const QString BlockNormalS = "background-color: rgb(255, 255, 255);";
const QString BlockLimitS = "background-color: rgb(240, 240, 240);";
const QString BlockBeyondS = "background-color: rgb(200, 200, 200);";
const QString BlockCurrentS = "background-color: rgb(250, 235, 255);";

const QString FileNameStyles[FileNameStyleCount] = {
    "background-color: rgb(250,255,240)",
    "background-color: rgb(250,250,190)",
    "background-color: rgb(255,200,200)",
    "background-color: rgb(220,240,255)",
};

// clang-format off
const TimeScale TimeScales[TimeScaleCount] = {
    {0, "10 s/div", 10, 10, "[s]"},
    {1, "30 s/div", 30, 30, "[s]"},
    {2, "60 s/div", 60, 1, "[m]"},
    {3, " 2 m/div", 120, 2, "[m]"},
    {4, " 5 m/div", 300, 5, "[m]"},
    {5, "10 m/div", 600, 10, "[m]"},
    {6, "30 m/div", 1800, 30, "[m]"},
    {7, "60 m/div", 3600, 1, "[h]"},
    {8, " 2 h/div", 7200, 2, "[h]"},
    {9, " 5 h/div", 18000, 5, "[h]"},
};

// Each speed value equals its row index; keep it so when adding a row.
const SpeedName SpeedNames[SpeedNameCount] = {
    {0, "Low"},
    {1, "Middle"},
    {2, "High"},
};

// The blank flag reserves a place for the sign and 8 is the least width, so 12.5 eV prints as
// three blanks and 12.50. Two decimals in eV and five in keV show the same step, since 0.01 eV is
// 0.00001 keV.
const UnitFormat UnitFormats[UnitFormatCount] = {
    {"eV", "% 8.2f"},
    {"keV", "% 8.5f"},
    {"A", "% 8.5f"},
    {"deg", "% 8.5f"},
};

// Row index and Z must agree: VictoreenMu reads the weight by Z, and ParseFormula uses the Z that
// FindAtomNo returns as an index. A row inserted in the middle would shift the weights of all that
// follow. AtomCount has to grow with the table, and NoAtom must stay outside it, or a failed
// search would point at a real element.
const AtomInfo AtomList[AtomCount] = {
    {0, " ", 0},
    {1, "H", 1.0079},
    {2, "He", 4.0026},
    {3, "Li", 6.941},
    {4, "Be", 9.01218},
    {5, "B", 10.81},
    {6, "C", 12.011},
    {7, "N", 14.0067},
    {8, "O", 15.9994},
    {9, "F", 18.998403},
    {10, "Ne", 20.179},
    {11, "Na", 22.98977},
    {12, "Mg", 24.305},
    {13, "Al", 26.98154},
    {14, "Si", 28.0855},
    {15, "P", 30.97376},
    {16, "S", 32.06},
    {17, "Cl", 35.453},
    {18, "Ar", 39.948},
    {19, "K", 39.0983},
    {20, "Ca", 40.08},
    {21, "Sc", 44.9559},
    {22, "Ti", 47.88},
    {23, "V", 50.9415},
    {24, "Cr", 51.996},
    {25, "Mn", 54.938},
    {26, "Fe", 55.847},
    {27, "Co", 58.9332},
    {28, "Ni", 58.69},
    {29, "Cu", 63.546},
    {30, "Zn", 65.38},
    {31, "Ga", 69.72},
    {32, "Ge", 72.59},
    {33, "As", 74.9216},
    {34, "Se", 78.96},
    {35, "Br", 79.904},
    {36, "Kr", 83.8},
    {37, "Rb", 85.4678},
    {38, "Sr", 87.62},
    {39, "Y", 88.9059},
    {40, "Zr", 91.22},
    {41, "Nb", 92.9064},
    {42, "Mo", 95.94},
    {43, "Tc", 97.907},
    {44, "Ru", 101.07},
    {45, "Rh", 102.9055},
    {46, "Pd", 106.42},
    {47, "Ag", 107.868},
    {48, "Cd", 112.41},
    {49, "In", 114.82},
    {50, "Sn", 118.69},
    {51, "Sb", 121.75},
    {52, "Te", 127.6},
    {53, "I", 126.9045},
    {54, "Xe", 131.29},
    {55, "Cs", 132.9054},
    {56, "Ba", 137.33},
    {57, "La", 138.9055},
    {58, "Ce", 140.12},
    {59, "Pr", 140.9077},
    {60, "Nd", 144.24},
    {61, "Pm", 144.913},
    {62, "Sm", 150.36},
    {63, "Eu", 151.96},
    {64, "Gd", 157.25},
    {65, "Tb", 158.9254},
    {66, "Dy", 162.5},
    {67, "Ho", 164.9304},
    {68, "Er", 167.26},
    {69, "Tm", 168.9342},
    {70, "Yb", 173.04},
    {71, "Lu", 174.967},
    {72, "Hf", 178.49},
    {73, "Ta", 180.9479},
    {74, "W", 183.85},
    {75, "Re", 186.207},
    {76, "Os", 190.2},
    {77, "Ir", 192.22},
    {78, "Pt", 195.08},
    {79, "Au", 196.9665},
    {80, "Hg", 200.59},
    {81, "Tl", 204.383},
    {82, "Pb", 207.2},
    {83, "Bi", 208.9804},
    {84, "Po", 208.982},
    {85, "At", 209.987},
    {86, "Rn", 222.018},
    {87, "Fr", 223.02},
    {88, "Ra", 226.0254},
    {89, "Ac", 227.0278},
    {90, "Th", 232.0381},
    {91, "Pa", 231.0359},
    {92, "U", 238.051},
    {93, "Np", 237.0482},
    {94, "Pu", 239.052},
    {95, "Am", 243.061},
    {96, "Cm", 247.07},
    {97, "Bk", 247.07},
    {98, "Cf", 251.08},
    {99, "Es", 252.083},
    {100, "Fm", 257.095},
    {101, "Md", 0},
    {102, "No", 0},
    {103, "Lr", 0},
    {104, "Rf", 0},
    {105, "Db", 0},
    {106, "Sg", 0},
    {107, "Bh", 0},
    {108, "Hs", 0},
    {109, "Mt", 0},
    {110, "D", 2.01355321},
};
// clang-format on
