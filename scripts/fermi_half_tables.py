#!/usr/bin/python3
"""Writes the tables of the Fermi-Dirac integral of order 1/2 with mpmath
(Debian package python3-mpmath), at 50 digits:

  core/fermi_half_series.h          the series coefficients FermiHalf sums
  tests/data/fermi_half_reference.txt  reference values its test compares with
  tests/data/neutrality_reference.txt  silicon with Nd = 1e19 at 300 K solved
                                       with either statistics

F(eta) = 2/sqrt(pi) * integral_0^inf sqrt(x) / (1 + exp(x - eta)) dx
       = -Li_{3/2}(-exp(eta)),
and its k-th derivative is -Li_{3/2-k}(-exp(eta)).

Run from the top folder: scripts/fermi_half_tables.py
"""

import math
import os

import mpmath as mp

mp.mp.dps = 50

# Taylor series about the centres -1, 1, ..., 39, each summed on [c - 1, c + 1);
# below -2 the exponential series, from 40 on the Sommerfeld expansion.
FIRST_CENTRE = -1
CENTRE_COUNT = 21
SOMMERFELD_FROM = 40
SOMMERFELD_TERMS = 10


def F(order, eta):
    """-Li_order(-exp(eta)), the integral of order `order` - 1."""
    return mp.re(-mp.polylog(order, -mp.exp(eta)))


def taylor_coefficients(centre):
    """F's Taylor coefficients about `centre`, to where they no longer count
    beside F at the interval's lower end (the radius is at least pi)."""
    smallest = F(mp.mpf(1.5), centre - 1)
    coefficients = []
    k = 0
    while True:
        a = F(mp.mpf(1.5) - k, centre) / mp.factorial(k)
        if k > 0 and abs(a) < mp.mpf('1e-19') * smallest:
            return coefficients
        coefficients.append(a)
        k += 1


def sommerfeld_coefficients():
    """c_k of F = 4/(3 sqrt(pi)) eta^(3/2) (1 + sum c_k eta^(-2k))."""
    result = []
    for k in range(1, SOMMERFELD_TERMS + 1):
        falling = mp.mpf(1)
        for i in range(2 * k):
            falling *= mp.mpf(1.5) - i
        result.append(2 * (1 - mp.mpf(2) ** (1 - 2 * k)) * mp.zeta(2 * k) * falling)
    return result


def double(x):
    return repr(float(x))


def write_series(path):
    rows = [taylor_coefficients(FIRST_CENTRE + 2 * i) for i in range(CENTRE_COUNT)]
    width = max(len(r) for r in rows)
    with open(path, 'w') as out:
        out.write('#pragma once\n')
        out.write('// Written by scripts/fermi_half_tables.py (mpmath, 50 digits); do not edit.\n')
        out.write('// The coefficients of the Fermi-Dirac integral of order 1/2 that\n')
        out.write('// FermiHalf sums, each the double nearest to its exact value.\n\n')
        out.write('namespace fermi_half {\n\n')
        out.write('// Taylor series about c = %d, %d, ..., %d, each for [c - 1, c + 1):\n'
                  % (FIRST_CENTRE, FIRST_CENTRE + 2, FIRST_CENTRE + 2 * (CENTRE_COUNT - 1)))
        out.write('// F(c + d) = sum of TaylorCoefficients[i][k] d^k, k < TaylorTerms[i].\n')
        out.write('inline constexpr int FirstTaylorCentre = %d;\n' % FIRST_CENTRE)
        out.write('inline constexpr int TaylorCentreCount = %d;\n' % CENTRE_COUNT)
        out.write('inline constexpr int TaylorTerms[TaylorCentreCount] = {%s};\n'
                  % ', '.join(str(len(r)) for r in rows))
        out.write('inline constexpr double TaylorCoefficients[TaylorCentreCount][%d] = {\n' % width)
        for r in rows:
            out.write('    {' + ', '.join(double(a) for a in r) + '},\n')
        out.write('};\n\n')
        out.write('// From eta = %d: F = 4/(3 sqrt(pi)) eta^(3/2) (1 + sum SommerfeldCoefficients[k-1] eta^(-2k)).\n'
                  % SOMMERFELD_FROM)
        out.write('inline constexpr double SommerfeldFrom = %d;\n' % SOMMERFELD_FROM)
        out.write('inline constexpr int SommerfeldTerms = %d;\n' % SOMMERFELD_TERMS)
        out.write('inline constexpr double SommerfeldCoefficients[SommerfeldTerms] = {\n    '
                  + ', '.join(double(c) for c in sommerfeld_coefficients()) + '};\n\n')
        out.write('}  // namespace fermi_half\n')


def reference_points():
    """From -700 to 1e4: a log-spaced sweep of both tails, a dense one where
    the series change, and both sides of every place where they do."""
    points = set()
    for e in range(-700, -2, 7):
        points.add(float(e))
    for i in range(0, 42 * 16 + 1):
        points.add(-2.0 + i / 16.0 + 0.0137)
    for i in range(0, 200):
        points.add(40.0 * (1e4 / 40.0) ** (i / 199.0))
    edges = [-2.0] + [FIRST_CENTRE + 2 * i + 1.0 for i in range(CENTRE_COUNT)] + [float(SOMMERFELD_FROM)]
    for edge in edges:
        points.update({edge, math.nextafter(edge, -math.inf), math.nextafter(edge, math.inf)})
    points.update({-700.0, 0.0, 1e4})
    return sorted(p for p in points if -700.0 <= p <= 1e4)


def write_reference(path):
    with open(path, 'w') as out:
        out.write('# eta  F_1/2(eta) = -Li_3/2(-exp(eta)), from scripts/fermi_half_tables.py (mpmath, 50 digits)\n')
        for eta in reference_points():
            out.write('%s %s\n' % (repr(eta), mp.nstr(F(mp.mpf(1.5), mp.mpf(eta)), 22, min_fixed=1, max_fixed=0)))


def neutral_silicon(fermi_dirac):
    """n and EF at which silicon with Nd = 1e19 cm^-3 (donor 39 meV, acceptor
    45 meV and 1e10 cm^-3) is neutral at 300 K, by the model's formulas with
    the model's double inputs, evaluated exactly."""
    me, mh, Mc = mp.mpf(0.33), mp.mpf(0.55), mp.mpf(6)
    Eg0, alpha, beta = mp.mpf(1.17), mp.mpf(4.73e-4), mp.mpf(636)
    dEd, Nd, dEa, Na = mp.mpf(0.039), mp.mpf(1e19), mp.mpf(0.045), mp.mpf(1e10)
    T, kB = mp.mpf(300), mp.mpf(8.617e-5)
    kT = kB * T
    Nc = (me * T) ** mp.mpf(1.5) * mp.mpf(4.83) * Mc * mp.mpf(1e15)
    Nv = (mh * T) ** mp.mpf(1.5) * mp.mpf(4.83) * mp.mpf(1e15)
    Ec = Eg0 - alpha * T * T / (T + beta)
    count = (lambda eta: F(mp.mpf(1.5), eta)) if fermi_dirac else mp.exp

    def n(EF):
        return Nc * count((EF - Ec) / kT)

    def balance(EF):
        p = Nv * count(-EF / kT)
        NaMinus = Na / (mp.exp((dEa - EF) / kT) * 4 + 1)
        NdPlus = Nd / (mp.exp((EF - Ec + dEd) / kT) * mp.mpf(0.5) + 1)
        return NdPlus + p - n(EF) - NaMinus

    low, high = Ec - 1, Ec + 1
    for _ in range(180):
        middle = (low + high) / 2
        if balance(middle) > 0:
            low = middle
        else:
            high = middle
    return n(low), low


def write_neutrality(path):
    with open(path, 'w') as out:
        out.write('# statistics  n (cm^-3)  EF (eV): silicon, Nd = 1e19, 300 K, from scripts/fermi_half_tables.py\n')
        for name, fermi_dirac in (('Boltzmann', False), ('FermiDirac', True)):
            n, EF = neutral_silicon(fermi_dirac)
            out.write('%s %s %s\n' % (name, mp.nstr(n, 20), mp.nstr(EF, 20)))


if __name__ == '__main__':
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    write_series(os.path.join(top, 'core', 'fermi_half_series.h'))
    write_reference(os.path.join(top, 'tests', 'data', 'fermi_half_reference.txt'))
    write_neutrality(os.path.join(top, 'tests', 'data', 'neutrality_reference.txt'))
