#!/usr/bin/python3
"""Writes the built-in absorption table src/resources/Victoreen1.txt.

Each element from H (Z = 1) to U (Z = 92) gets one line: its K, LI, LII and
LIII edge energies (keV) with their wavelengths (angstrom), the M1 edge
wavelength, and the Victoreen coefficients C and D of five energy regions
(mass absorption coefficient mu = C*lambda^3 - D*lambda^4 in cm^2/g, lambda
in angstrom): region 0 above K, 1 between LI and K, 2 between LII and LI,
3 between LIII and LII, 4 between M1 and LIII.

The rows of H, N, Ar, Cu, I, W and U are the published values and are
written as they stand.  Every other row is made from xraylib: the edge
energies are xraylib's, and C and D of each region are fitted by least
squares (of the relative deviation, at energies spaced evenly in log E) to
xraylib's photo-absorption cross section CS_Photo over that region.

  * An edge below 0.1 keV is not listed (the form means nothing there).
  * A region is fitted over its part above 1 keV; region 0 is fitted up to
    40 keV (or up to 1.25 times the K edge, when that is higher).  A region
    without such a part gets no coefficients ("=").
  * D is kept between 0 and the value at which mu would turn negative at
    the lower edge of the region.  Where the best D would be negative (the
    light elements), C alone is fitted and D is written "=".

The script also writes the check values tests/core/victoreen/xraylib_photo.txt:
xraylib's CS_Photo of a few elements at a few energies, which the test of
the table compares with the absorption the table gives (within 5 %; the
script refuses to finish when a check point is off by more).

Needs xraylib (Debian: apt-get install python3-xraylib) and is run by hand,
with Debian's own interpreter:

    /usr/bin/python3 tools/make_absorption_table.py

The generated files are committed; building and testing need no xraylib.
"""

import math
import os
import sys

import xraylib

HC = 12.398424360387684  # keV * angstrom

EDGE_MIN = 0.1    # keV; lower edges are not listed
FIT_MIN = 1.0     # keV; regions are fitted above this energy
FIT_CAP = 40.0    # keV; end of the region-0 fit
SAMPLES = 80      # energies per fitted region

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
TABLE = os.path.join(ROOT, "src", "resources", "Victoreen1.txt")
CHECKS = os.path.join(ROOT, "tests", "core", "victoreen", "xraylib_photo.txt")

HEADING = ["=", "Z",
           "K(keV)", "K(A)", "C0", "D0",
           "LI(keV)", "LI(A)", "C1", "D1",
           "LII(keV)", "LII(A)", "C2", "D2",
           "LIII(keV)", "LIII(A)", "C3", "D3",
           "M1(A)", "C4", "D4"]

# The published rows: fields 1 to 20 after the symbol.  None stands for a
# wavelength that is not read and is written from the edge energy.
QUOTED = {
    "H": ["1", "=", "=", "0.0127", "0.00000466",
          "=", "=", "=", "=", "=", "=", "=", "=", "=", "=", "=", "=", "=", "=", "="],
    "N": ["7", "0.44", "28.17822091", "2.05", "0.0317",
          "=", "=", "=", "=", "=", "=", "=", "=", "=", "=", "=", "=", "=", "=", "="],
    "Ar": ["18", "3.203145994", None, "40", "4.18",
           "0.287", None, "=", "=", "0.246", None, "=", "=", "0.244", None, "=", "=",
           "=", "=", "="],
    "Cu": ["29", "8.98436029", "1.38", "176", "48.3",
           "1.1", None, "15.6", "0.779", "0.954", None, "=", "=", "0.935", None, "=", "=",
           "=", "=", "="],
    "I": ["53", "33.16858534", None, "1120", "1100",
          "5.188", None, "122", "27.1", "4.856", None, "99.6", "16.6",
          "4.558", None, "43", "5.19", "=", "12.4", "0.761"],
    "W": ["74", "69.496", None, "=", "=",
          "12.096", None, "390", "161", "11.539", None, "338", "129",
          "10.197", None, "190", "55.2", "4.374", "65.3", "11.9"],
    "U": ["92", "115.009", None, "=", "=",
          "21.762", None, "=", "=", "20.946", None, "=", "=", "17.158", None, "=", "=",
          "=", "=", "="],
}

# Check values: elements and energies (keV) away from edges, fitted rows only.
CHECK_POINTS = [
    ("Si", [4.0, 8.0, 15.0]),
    ("Fe", [4.0, 10.0, 20.0]),
    ("Kr", [8.0, 20.0, 40.0]),
    ("Ag", [10.0, 30.0, 60.0]),
    ("Xe", [8.0, 20.0, 50.0]),
    ("Pb", [20.0, 50.0]),
]
CHECK_TOLERANCE = 0.05  # the test's limit on the relative deviation


def edge_energy(z, shell):
    try:
        return xraylib.EdgeEnergy(z, shell)
    except ValueError:
        return 0.0


def number_text(x, digits):
    """x with the given significant digits, never in exponent notation."""
    t = "%.*g" % (digits, x)
    if "e" in t or "E" in t:
        t = ("%.*f" % (max(0, digits - 1 - int(math.floor(math.log10(abs(x))))), x))
    if "." in t:
        t = t.rstrip("0").rstrip(".")
    return t


def mu(c, d, e):
    lam = HC / e
    return c * lam ** 3 - d * lam ** 4


def fit_region(z, lo, hi, lower_edge):
    """C and D fitted over lo..hi; D is None when it comes out 0.

    Least squares of the relative deviation, with 0 <= D <= C / lambda_max
    so that mu stays positive down to the lower edge of the region."""
    es = [lo * (hi / lo) ** ((i + 0.5) / SAMPLES) for i in range(SAMPLES)]
    pts = []
    for e in es:
        lam = HC / e
        m = xraylib.CS_Photo(z, e)
        pts.append((lam ** 3 / m, -lam ** 4 / m))
    lam_max = HC / (lower_edge if lower_edge > 0 else EDGE_MIN)
    k_max = 0.98 / lam_max  # a little room for the rounding of C and D

    def residual(c, d):
        return sum((c * p + d * q - 1.0) ** 2 for p, q in pts)

    def along(k):
        # best c with d = k * c
        num = sum(p + k * q for p, q in pts)
        den = sum((p + k * q) ** 2 for p, q in pts)
        c = num / den
        return c, k * c

    a11 = sum(p * p for p, q in pts)
    a12 = sum(p * q for p, q in pts)
    a22 = sum(q * q for p, q in pts)
    b1 = sum(p for p, q in pts)
    b2 = sum(q for p, q in pts)
    det = a11 * a22 - a12 * a12
    candidates = [along(0.0), along(k_max)]
    if det > 0:
        c = (b1 * a22 - b2 * a12) / det
        d = (a11 * b2 - a12 * b1) / det
        if c > 0 and 0.0 <= d <= k_max * c:
            candidates.append((c, d))
    c, d = min(candidates, key=lambda cd: residual(*cd))
    if number_text(d, 4) in ("0", "-0"):
        d = None
    return c, d


def fitted_row(sym, z):
    edges = [edge_energy(z, s) for s in
             (xraylib.K_SHELL, xraylib.L1_SHELL, xraylib.L2_SHELL, xraylib.L3_SHELL,
              xraylib.M1_SHELL)]
    edges = [e if e >= EDGE_MIN else 0.0 for e in edges]
    fields = [sym, str(z)]
    upper = max(FIT_CAP, 1.25 * edges[0])
    coeffs = []
    for r in range(5):
        lower = edges[r]
        lo = max(lower, FIT_MIN) * 1.001
        hi = upper * 0.999
        if upper > 0 and hi > lo * 1.01:
            c, d = fit_region(z, lo, hi, lower)
            coeffs.append((number_text(c, 4), "=" if d is None else number_text(d, 4)))
        else:
            coeffs.append(("=", "="))
        upper = lower  # 0 once an edge is missing: no region below it
    for r in range(4):
        if edges[r] > 0:
            fields += [number_text(edges[r], 6), number_text(HC / edges[r], 5)]
        else:
            fields += ["=", "="]
        fields += list(coeffs[r])
    fields.append(number_text(HC / edges[4], 5) if edges[4] > 0 else "=")
    fields += list(coeffs[4])
    return fields


def quoted_row(sym):
    q = QUOTED[sym]
    fields = [sym] + list(q)
    for i in (3, 7, 11, 15):   # wavelength fields of K, LI, LII, LIII
        if fields[i] is None:
            fields[i] = number_text(HC / float(fields[i - 1]), 5)
    return fields


def region_mu(fields, e):
    """mu (cm^2/g) that the absorption code computes from a table line."""
    def num(t):
        try:
            return float(t)
        except ValueError:
            return 0.0
    edges = [num(fields[i]) for i in (2, 6, 10, 14)]
    for r in range(4):
        if e > edges[r]:
            c = num(fields[4 + 4 * r])
            d = num(fields[5 + 4 * r])
            return mu(c, d, e)
    return 0.0


def main():
    rows = [HEADING]
    for z in range(1, 93):
        sym = xraylib.AtomicNumberToSymbol(z)
        rows.append(quoted_row(sym) if sym in QUOTED else fitted_row(sym, z))
    for r in rows:
        if len(r) != 21:
            sys.exit("row %s has %d fields" % (r[0], len(r)))

    widths = [max(len(r[i]) for r in rows) for i in range(21)]
    with open(TABLE, "w", encoding="utf-8", newline="\n") as f:
        for r in rows:
            f.write("  ".join(t.ljust(widths[i]) for i, t in enumerate(r)).rstrip() + "\n")

    by_sym = {r[0]: r for r in rows[1:]}
    worst = 0.0
    os.makedirs(os.path.dirname(CHECKS), exist_ok=True)
    with open(CHECKS, "w", encoding="utf-8", newline="\n") as f:
        f.write("# xraylib %s CS_Photo, cm2/g: symbol Z energy(keV) mu\n" % xraylib.__version__)
        for sym, energies in CHECK_POINTS:
            z = xraylib.SymbolToAtomicNumber(sym)
            for e in energies:
                ref = xraylib.CS_Photo(z, e)
                dev = abs(region_mu(by_sym[sym], e) / ref - 1.0)
                worst = max(worst, dev)
                f.write("%s %d %g %.6g\n" % (sym, z, e, ref))
    print("wrote %s and %s; largest deviation at the check points %.1f%%"
          % (TABLE, CHECKS, 100 * worst))
    if worst > CHECK_TOLERANCE:
        sys.exit("a check point deviates more than %g%%" % (100 * CHECK_TOLERANCE))


if __name__ == "__main__":
    main()
