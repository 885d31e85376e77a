#!/usr/bin/env python3
"""Writes tests/rounded_math_reference.inc: arguments of exp, pow and log10
with their correctly rounded results, and the sweeps of silicon, germanium and
gallium arsenide computed with correctly rounded exp and pow, all from
Debian's python3-mpmath at 300 bits. Run from the repository's root; the
output is committed.

Python's float arithmetic is IEEE 754 double arithmetic rounded to nearest, so
the model below, transcribed from core/carrier_model.cpp in the same order of
operations, gives the bits the C++ model gives with the same exp and pow."""

import math
import random
from fractions import Fraction

from mpmath import mp, mpf

mp.prec = 300


def nearest_double(value):
    """The double nearest to an mpf, ties to even (Fraction → float rounds so)."""
    sign, man, exp, _ = value._mpf_
    if man == 0:
        return -0.0 if sign else 0.0
    exact = Fraction(man) * Fraction(2) ** exp
    try:
        result = float(exact)
    except OverflowError:
        result = math.inf
    return -result if sign else result


def check_decided(value):
    """The approximation must lie far from every midpoint between doubles."""
    result = nearest_double(value)
    if math.isinf(result) or result == 0:
        return
    half = mpf(math.ulp(result)) / 2
    for midpoint in (mpf(result) - half, mpf(result) + half):
        if abs(value - midpoint) <= abs(value) * mpf(2) ** -250:
            raise ValueError(f"undecided: {value}")


def cr_exp(x):
    if math.isnan(x):
        return math.nan
    if math.isinf(x):
        return math.inf if x > 0 else 0.0
    value = mp.exp(mpf(x))
    check_decided(value)
    return nearest_double(value)


def cr_log10(x):
    if math.isnan(x) or x < 0:
        return math.nan
    if x == 0:
        return -math.inf
    if math.isinf(x):
        return math.inf
    if x == 1:
        return 0.0
    value = mp.log10(mpf(x))
    check_decided(value)
    return nearest_double(value)


def is_odd_integer(y):
    return y == math.floor(y) and abs(y) < 2**53 and int(y) % 2 == 1


def cr_pow(x, y, exact=None):
    """C's pow, with `exact` the exact value where it is a midpoint that the
    approximation cannot decide."""
    if y == 0 or x == 1:
        return 1.0
    if math.isnan(x) or math.isnan(y):
        return math.nan
    if math.isinf(y):
        if abs(x) == 1:
            return 1.0
        return math.inf if (abs(x) > 1) == (y > 0) else 0.0
    odd = is_odd_integer(y)
    if x == 0:
        if y < 0:
            return math.copysign(math.inf, x) if odd else math.inf
        return x if odd else 0.0
    if math.isinf(x):
        power = math.inf if y > 0 else 0.0
        return -power if x < 0 and odd else power
    if x < 0 and y != math.floor(y):
        return math.nan
    if exact is None and y == math.floor(y) and abs(y) <= 64:
        exact = Fraction(abs(x)) ** int(y)  # exact, 10^23 being a midpoint
    if exact is not None:
        try:
            power = float(exact)
        except OverflowError:
            power = math.inf
    else:
        value = mp.power(mpf(abs(x)), mpf(y))
        check_decided(value)
        power = nearest_double(value)
    return -power if x < 0 and odd else power


# --- The model, as core/carrier_model.cpp computes it -----------------------

kB = 8.617e-5
exp_arguments = []


def model_exp(x):
    exp_arguments.append(x)
    return cr_exp(x)


def fermi_search(p, T, s):
    s["T"] = T
    s["Nc"] = cr_pow(p["me"] * T, 1.5) * 4.83 * p["Mc"] * 1e15
    s["Nv"] = cr_pow(p["mh"] * T, 1.5) * 4.83 * 1e15
    s["iteration"] = 1.0
    s["Ec"] = p["Eg0"] - p["alpha"] * T * T / (T + p["beta"])
    s["Ev"] = 0.0
    s["EF"] = (s["Ec"] + s["Ev"]) * 0.5
    while True:
        s["iteration"] = s["iteration"] + 1
        s["EF"] = s["step"] + s["EF"]
        kT = kB * s["T"]
        s["n"] = model_exp((s["EF"] - s["Ec"]) / kT) * s["Nc"]
        s["p"] = model_exp((s["Ev"] - s["EF"]) / kT) * s["Nv"]
        s["NaMinus"] = p["Na"] / (model_exp((p["dEa"] - s["Ev"] - s["EF"]) / kT) * 4 + 1)
        s["NdPlus"] = p["Nd"] / (model_exp((s["EF"] - s["Ec"] + p["dEd"]) / kT) * 0.5 + 1)
        if s["iteration"] >= 333:
            break
        positive = s["NdPlus"] + s["p"]
        negative = s["n"] + s["NaMinus"]
        if positive == negative:
            break
        if positive > negative:
            s["step"] = (s["Ec"] + s["Ev"]) * 0.5 / s["iteration"]
            s["ratio"] = 2.0 if negative == 0 else positive / negative
        elif positive < negative:
            s["step"] = (s["Ec"] + s["Ev"]) * (-0.5) / s["iteration"]
            s["ratio"] = 2.0 if positive == 0 else negative / positive
        if not (s["ratio"] >= 1.00001):
            break
    return (s["T"], s["n"], s["p"], s["EF"], s["Ec"])


# The presets as the fields give them, with the default doping.
materials = {
    "silicon": (1.17, 4.73, 636, 0.33, 0.55, 6),
    "germanium": (0.7437, 4.774, 235, 0.22, 0.29, 4),
    "galliumArsenide": (1.519, 5.405, 204, 0.067, 0.47, 1),
}


def sweep(preset):
    Eg0, alpha, beta, me, mh, Mc = preset
    p = dict(dEd=39 * 0.001, Nd=1e16, dEa=45 * 0.001, Na=1e10, me=me, mh=mh, Mc=float(Mc), Eg0=Eg0,
             alpha=alpha * 0.0001, beta=float(beta))
    s = dict(step=0.0, ratio=0.0)
    points = []
    T = 10.0
    while T <= 1000:
        points.append(fermi_search(p, T, s))
        T = T + 10
    return points


# --- Arguments ----------------------------------------------------------------

random.seed(20)
tiny = 5e-324
largest = 1.7976931348623157e308

exp_cases = [0.0, -0.0, 2.0**-54, -(2.0**-54), 2.0**-53, -(2.0**-53), 2.0**-60, -(2.0**-60), 1e-300, tiny, 1.0,
             -1.0, 0.5, 2.0, 10.0, 100.0, 709.782712893384, math.nextafter(709.782712893384, math.inf), 709.79,
             710.0, -708.3964185322641, -708.4, -720.0, -740.0, -744.4400719213812, -745.1332191019411,
             -745.1332191019412, -745.14, -746.0, math.inf, -math.inf, math.nan]
exp_cases += [random.uniform(-745.14, -708.3) for _ in range(200)]
exp_cases += [random.uniform(-745.14, 709.79) for _ in range(300)]
exp_cases += [random.uniform(-1, 1) * 2.0 ** random.randint(-60, -1) for _ in range(100)]

masses = [0.33, 0.55, 0.22, 0.29, 0.067, 0.47]
pow_cases = [(4.0, 1.5), (4.0, 0.5), (4.0, -0.5), (2.0, -1074.0), (2.0, -1075.0), (2.0, -1076.0), (2.0, 1023.0),
             (2.0, 1024.0), (0.5, 1074.0), (0.5, 1075.0), (-2.0, 3.0), (-2.0, -1074.0), (-2.0, -1075.0),
             (-0.5, 1075.0), (-2.0, 0.5), (-8.0, 1 / 3), (1.0, math.nan), (math.nan, 0.0), (math.nan, -0.0),
             (-1.0, math.inf), (-1.0, -math.inf), (0.5, math.inf), (0.5, -math.inf), (2.0, -math.inf),
             (2.0, math.inf), (0.0, -math.inf), (0.0, -1.0), (-0.0, -1.0), (-0.0, -2.0), (-0.0, 3.0),
             (-0.0, 2.0), (-0.0, 0.5), (-0.0, -0.5), (0.0, 3.0), (math.inf, -1.0), (math.inf, 0.5),
             (-math.inf, 3.0), (-math.inf, 2.0), (-math.inf, -3.0), (-math.inf, -2.0), (-math.inf, 0.5),
             (math.nan, 1.0), (1.0, math.inf), (-1.0, 3.0), (-1.0, 2.0), (1 + 2.0**-52, 2.0**60),
             (1 - 2.0**-53, 2.0**62), (1 + 2.0**-52, -(2.0**58)), (largest, 0.5), (largest, 1.0000001),
             (tiny, -0.5), (tiny, 0.5), (tiny, 1.0), (3.0, 40.0), (3.0, -1.0), (7.0, 0.1), (10.0, 0.1),
             (1e300, 1.02), (1e-300, 1.02), (0.999, 700000.0), (1.5, -1e9), (1e308, -1.001)]
pow_cases += [(10.0, float(k)) for k in range(-330, 311)]
pow_cases += [(m * T, 1.5) for m in masses for T in [10.0 * i for i in range(1, 101)]]
pow_cases += [(random.uniform(1, 1e4), random.uniform(-80, 80)) for _ in range(150)]
pow_cases += [(math.ldexp(random.random(), random.randint(-1074, 1024)), random.uniform(-1, 1)) for _ in range(150)]
# Midpoints between two doubles, rounded to even.
midpoints = [((2.0**27 - 1), 2.0, Fraction(2**27 - 1) ** 2), (float((2**18 - 1) ** 2), 1.5, Fraction(2**18 - 1) ** 3),
             (float(2**27 + 3), 2.0, Fraction(2**27 + 3) ** 2)]

log10_cases = [float(f"1e{k}") for k in range(-323, 309)]
log10_cases += [1.0, 0.0, -0.0, -1.0, math.inf, -math.inf, math.nan, tiny, largest, 2.2250738585072014e-308,
                math.nextafter(1.0, 2.0), math.nextafter(1.0, 0.0), 2.0, 3.0, 0.5]
log10_cases += [math.ldexp(random.random(), random.randint(-1074, 1024)) for _ in range(200)]
log10_cases += [1 + random.uniform(-1, 1) * 2.0 ** random.randint(-52, -1) for _ in range(100)]


# --- Output -------------------------------------------------------------------

def lit(x):
    if math.isnan(x):
        return "notANumber"
    if math.isinf(x):
        return "infinity" if x > 0 else "-infinity"
    return x.hex()


sweeps = {name: sweep(preset) for name, preset in materials.items()}
model_exps = exp_arguments[::97]

out = ["// Generated by scripts/generate_math_references.py with mpmath at 300 bits: do not edit.", "",
       "// {x, exp(x)} correctly rounded, then the model's own exponents over the three sweeps.",
       "const double expReference[][2] = {"]
out += [f"    {{{lit(x)}, {lit(cr_exp(x))}}}," for x in exp_cases + model_exps]
out += ["};", "", "// {x, y, pow(x, y)}, the midpoints last.", "const double powReference[][3] = {"]
out += [f"    {{{lit(x)}, {lit(y)}, {lit(cr_pow(x, y))}}}," for x, y in pow_cases]
out += [f"    {{{lit(x)}, {lit(y)}, {lit(cr_pow(x, y, exact))}}}," for x, y, exact in midpoints]
out += ["};", "", "// {x, log10(x)}", "const double log10Reference[][2] = {"]
out += [f"    {{{lit(x)}, {lit(cr_log10(x))}}}," for x in log10_cases]
out += ["};", ""]
for name, points in sweeps.items():
    out += [f"// The {name} sweep with the default doping: {{T, n, p, EF, Eg}} from 10 K to 1000 K.",
            f"const double {name}Sweep[100][5] = {{"]
    out += ["    {" + ", ".join(lit(v) for v in point) + "}," for point in points]
    out += ["};", ""]

# exp(x) and log(x) to 159 bits as three doubles, for the fast paths' error bounds.
def triple(value):
    a = float(value)
    b = float(value - a)
    return a, b, float(value - a - b)

# Above -700, so that all three parts stay normal doubles.
bound_args = [random.uniform(-700, 709.7) for _ in range(300)] + [x for x in model_exps if x > -700][:300]
out += ["// {x, exp(x) as three doubles summing to it within 2^-150}", "const double expTriples[][4] = {"]
out += ["    {" + ", ".join(lit(v) for v in (x,) + triple(mp.exp(mpf(x)))) + "}," for x in bound_args]
log_args = [math.ldexp(random.random() + 0.5, random.randint(-1074, 1024)) for _ in range(300)]
log_args += [1 + random.uniform(-1, 1) * 2.0 ** random.randint(-52, -6) for _ in range(200)]
log_args += [m * T for m in masses for T in (10.0, 300.0, 1000.0)]
out += ["};", "", "// {x, log(x) as three doubles}", "const double logTriples[][4] = {"]
out += ["    {" + ", ".join(lit(v) for v in (x,) + triple(mp.log(mpf(x)))) + "}," for x in log_args]
out += ["};", ""]
# Across the range the root's path takes, and the model's own bases.
three_halves_args = [math.ldexp(random.random() + 0.5, random.randint(-599, 599)) for _ in range(300)]
three_halves_args += [m * T for m in masses for T in [10.0 * i for i in range(1, 101)]]
out += ["// {x, x^1.5 as three doubles}", "const double threeHalvesTriples[][4] = {"]
out += ["    {" + ", ".join(lit(v) for v in (x,) + triple(mpf(x) ** mpf(1.5))) + "}," for x in three_halves_args]
out += ["};", ""]


# --- Hard to round -------------------------------------------------------------
# Arguments whose exact result lies nearer to a midpoint between two doubles
# than the quick paths can tell: exp within 2^-64 of one (the quick path's
# bound is 2^-61), log10 within its fast path's bound, so that only the
# slow path decides.

def midpoint_distance(value):
    """How far an mpf lies from the nearest midpoint between doubles, relative to it."""
    result = nearest_double(value)
    below = mpf(result) - (mpf(result) - mpf(math.nextafter(result, -math.inf))) / 2
    above = mpf(result) + (mpf(math.nextafter(result, math.inf)) - mpf(result)) / 2
    return min(abs(value - below), abs(value - above)) / abs(value)


hard = random.Random(28)
# 1 + x + x^2/2 with x = 2^-26 + j 2^-78 lies within j 2^-78 of the midpoint
# 1 + 2^-26 + 2^-53.
hard_exp = [2.0**-26 + j * 2.0**-78 for j in range(-4, 5)]
while len(hard_exp) < 40:
    x = hard.uniform(-708, 709.7)
    if midpoint_distance(mp.exp(mpf(x))) < mpf(2) ** -64:
        hard_exp.append(x)

# log10(10^k (1 + t)) = k + (t - t^2/2 + ...) / ln 10, t = j ulp / 10^k: j where
# that lies near a midpoint above k, tested to 2^-15 of an ulp in floats first.
hard_log10 = []
for k in (1, 2, 3, 5, 7):
    power = 10.0**k
    u = math.ulp(power) / power
    for j in range(1, 1 << 20):
        fraction = ((j * u - (j * u) ** 2 / 2) / math.log(10) / math.ulp(float(k))) % 1
        if abs(fraction - 0.5) < 2.0**-15:
            x = power + j * math.ulp(power)
            if midpoint_distance(mp.log10(mpf(x))) < mpf(2) ** -70:
                hard_log10.append(x)
hard_log10 = hard_log10[:40]

out += ["// {x, exp(x)} nearer to a midpoint between doubles than 2^-64 of it.", "const double expHardToRound[][2] = {"]
out += [f"    {{{lit(x)}, {lit(cr_exp(x))}}}," for x in hard_exp]
out += ["};", "", "// {x, log10(x)} nearer to a midpoint than 2^-70 of it.", "const double log10HardToRound[][2] = {"]
out += [f"    {{{lit(x)}, {lit(cr_log10(x))}}}," for x in hard_log10]
out += ["};", ""]

with open("tests/rounded_math_reference.inc", "w") as f:
    f.write("\n".join(out))
