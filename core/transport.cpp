#include "core/transport.h"

#include <cmath>
#include <limits>

#include "core/chart_readout.h"
#include "core/rounded_math.h"

namespace {

// Lattice mobilities at 300 K and their exponents; relative permittivities;
// conductivity masses combined from the band masses as
// 3/(1/ml + 2/mt) for the electrons and (mhh^1.5 + mlh^1.5)/(mhh^0.5 + mlh^0.5)
// for the holes; for silicon the ionised-impurity terms.
//   Si:   Klaassen's unified mobility model (Solid-State Electron. 35, 953,
//         1992): lattice 1414·(T/300)^-2.285 and 470.5·(T/300)^-2.247; its
//         impurity terms with μ_min 68.5 and 44.9, N_ref 9.20e16 and
//         2.23e17, α 0.711 and 0.719, the phosphorus and boron values of
//         Masetti, Severi and Solmi (IEEE Trans. Electron Devices 30, 764,
//         1983, Table I); without its clustering above 1e19 and its
//         minority-carrier corrections G and F. εr 11.7 and the masses
//         (ml 0.98, mt 0.19, mhh 0.49, mlh 0.16): Sze and Ng, Physics of
//         Semiconductor Devices, 3rd ed. (2007), chapter 1.
//   Ge:   3900 and 1900: Sze and Ng; exponents 1.66 and 2.33 from Morin and
//         Maita (1954) and Debye and Conwell (1954). εr 16.0, ml 1.64,
//         mt 0.082, mhh 0.28, mlh 0.044: Sze and Ng, chapter 1.
//   GaAs: 9400, 2.1, 491.5, 2.2: Sotoodeh, Khalid and Rezazadeh, J. Appl.
//         Phys. 87, 2890 (2000), μmax·(300/T)^θ1. εr 12.9, me 0.063,
//         mhh 0.50, mlh 0.076: Sze and Ng, chapter 1.
const ImpurityFit siliconImpurityFit[] = {{68.5, 9.20e16, 0.711}, {44.9, 2.23e17, 0.719}};
const TransportMaterial materials[] = {
    {"Si", 1414, 2.285, 470.5, 2.247, 11.7, 0.26, 0.37, siliconImpurityFit},
    {"Ge", 3900, 1.66, 1900, 2.33, 16.0, 0.12, 0.21, nullptr},
    {"GaAs", 9400, 2.1, 491.5, 2.2, 12.9, 0.063, 0.38, nullptr},
};
const char* const materialCodes[] = {"1", "2", "3"};

// SI constants (CODATA 2018).
constexpr double charge = 1.602176634e-19;               // C
constexpr double boltzmann = 1.380649e-23;               // J/K
constexpr double hbar = 1.054571817e-34;                 // J s
constexpr double electronMass = 9.1093837015e-31;        // kg
constexpr double vacuumPermittivity = 8.8541878128e-12;  // F/m
constexpr double pi = 3.141592653589793;
constexpr double cm2PerM2 = 1e4;
constexpr double m3PerCm3Density = 1e6;  // a density in m^-3 per its value in cm^-3

// Brooks-Herring (Chattopadhyay and Queisser, Rev. Mod. Phys. 53, 745, 1981,
// in SI units):
//   μ_I = 128 √(2π) ε² (kT)^1.5 / (N_I q³ √m · G(b)),
//   G(b) = ln(1 + b) − b/(1 + b),  b = 24 m ε (kT)² / (ħ² q² n'),
// n' the screening free carriers n + p. Where they freeze out the screening
// length, the root of ε kT/(q² n'), is kept within the mean distance between
// ionised impurities N_I^(-1/3), Conwell and Weisskopf's cut-off (Phys. Rev.
// 77, 388, 1950), so that μ_I stays finite and positive.
struct ImpurityCoefficients {
    double mobility;   // μ_I·N_I·G / T^1.5, cm^2/(V s) cm^-3 K^-1.5
    double screening;  // b·n' / T², cm^-3 K^-2
    double neutral;    // Erginsoy's μ_N·N_N, cm^2/(V s) cm^-3
};

ImpurityCoefficients CoefficientsOf(double epsilonR, double massRatio)
{
    const double epsilon = epsilonR * vacuumPermittivity;
    const double mass = massRatio * electronMass;
    const double q3 = charge * charge * charge;
    ImpurityCoefficients c{};
    c.mobility = 128 * std::sqrt(2 * pi) * epsilon * epsilon * (boltzmann * std::sqrt(boltzmann)) /
                 (q3 * std::sqrt(mass)) * cm2PerM2 / m3PerCm3Density;
    c.screening = 24 * mass * epsilon * boltzmann * boltzmann / (hbar * hbar * charge * charge) / m3PerCm3Density;
    // Erginsoy (Phys. Rev. 79, 1013, 1950): 1/τ = 20 a ħ N_N / m with the
    // effective Bohr radius a = 4π ε ħ² / (m q²), so μ_N = q³ m / (80 π ε ħ³ N_N).
    c.neutral = q3 * mass / (80 * pi * epsilon * hbar * hbar * hbar) * cm2PerM2 / m3PerCm3Density;
    return c;
}

// The least screening density, where the screening length squared,
// ε kT/(q² n'), equals N_I^(-2/3): n' = ε k T N_I^(2/3) / q², in cm^-3
// (N_I^(2/3) taken in cm^-2, hence 1e4 / 1e6).
double ScreeningFloor(double epsilonR, double T, double ionised)
{
    return epsilonR * vacuumPermittivity * boltzmann * T / (charge * charge) * RoundedPow(ionised, 2.0 / 3.0) *
           (cm2PerM2 / m3PerCm3Density);
}

// ln(1 + b) − b/(1 + b), by its series where the difference would cancel.
double BrooksHerringG(double b)
{
    if (b < 1e-2) {
        double term = b * b;
        double sum = 0;
        for (int k = 2; k <= 9; ++k) {
            sum = sum + (k - 1) * term / k * (k % 2 == 0 ? 1 : -1);
            term = term * b;
        }
        return sum;
    }
    return LnByLog10(1 + b) - b / (1 + b);
}

// Klaassen's ionised-impurity mobility (Solid-State Electron. 35, 953,
// 1992): Masetti's fit of measured mobilities less the lattice part by
// Matthiessen's rule, with Klaassen's temperature dependence. The ionised
// impurities and the carriers of the other kind scatter (N_sc); the free
// carriers n + p screen.
double KlaassenMobility(const ImpurityFit& fit, double muMax, double T, double scatterers, double carriers)
{
    const double t = T / 300;
    const double excess = muMax - fit.muMin;
    return muMax * muMax / excess * RoundedPow(t, 3 * fit.alpha - 1.5) *
               RoundedPow(fit.reference / scatterers, fit.alpha) +
           muMax * fit.muMin / excess * (carriers / scatterers) * RoundedPow(t, -0.5);
}

// Brooks-Herring's μ_I on the ionised impurities, screened by n + p.
double BrooksHerringMobility(const TransportMaterial& material, double mass, const PointCharges& c, double ionised)
{
    const ImpurityCoefficients k = CoefficientsOf(material.epsilonR, mass);
    const double screening = std::fmax(c.n + c.p, ScreeningFloor(material.epsilonR, c.T, ionised));
    const double b = k.screening * c.T * c.T / screening;
    return k.mobility * (c.T * std::sqrt(c.T)) / (ionised * BrooksHerringG(b));
}

}  // namespace

const TransportMaterial* TransportMaterialOf(const std::string& materialCode)
{
    for (int i = 0; i < 3; ++i)
        if (materialCode == materialCodes[i])
            return &materials[i];
    return nullptr;
}

double HallFactorValue(HallFactor factor)
{
    return factor == HallFactor::Unity ? 1 : 3 * pi / 8;
}

PointCharges ChargesOfPoint(const ModelParameters& params, const SweepPoint& point)
{
    CarrierState state{};
    state.T = point.T;
    state.Ec = point.Eg;
    state.Ev = 0;
    state.EF = point.EF;
    IoniseDopants(params, state);
    return PointCharges{point.T,
                        point.n,
                        point.p,
                        state.NdPlus,
                        state.NaMinus,
                        params.Nd - state.NdPlus,
                        params.Na - state.NaMinus};
}

MobilityParts MobilityPartsOf(const TransportMaterial& material, bool electrons, const PointCharges& c)
{
    const double mass = electrons ? material.massElectron : material.massHole;
    const double lattice300 = electrons ? material.latticeElectron300 : material.latticeHole300;
    MobilityParts parts{};
    parts.lattice = lattice300 * RoundedPow(c.T / 300, electrons ? -material.alphaElectron : -material.alphaHole);
    const double ionised = c.NdPlus + c.NaMinus;
    constexpr double none = std::numeric_limits<double>::infinity();
    if (material.impurityFit) {
        const double scatterers = ionised + (electrons ? c.p : c.n);
        parts.ionised = scatterers > 0 ? KlaassenMobility(material.impurityFit[electrons ? 0 : 1], lattice300, c.T,
                                                          scatterers, c.n + c.p)
                                       : none;
    } else {
        parts.ionised = ionised > 0 ? BrooksHerringMobility(material, mass, c, ionised) : none;
    }
    const double neutral = c.NdNeutral + c.NaNeutral;
    parts.neutral = neutral > 0 ? CoefficientsOf(material.epsilonR, mass).neutral / neutral : none;
    return parts;
}

double CombinedMobility(const MobilityParts& parts)
{
    return 1 / (1 / parts.lattice + 1 / parts.ionised + 1 / parts.neutral);
}

Transport TransportAt(const TransportMaterial& material, const PointCharges& c, HallFactor factor)
{
    Transport t{};
    t.muN = CombinedMobility(MobilityPartsOf(material, true, c));
    t.muP = CombinedMobility(MobilityPartsOf(material, false, c));
    const double conductance = c.n * t.muN + c.p * t.muP;  // σ/q
    t.sigma = charge * conductance;
    t.rho = 1 / t.sigma;
    // Divided by σ/q twice apart so that densities near the least doubles
    // keep a finite coefficient.
    t.RH = HallFactorValue(factor) * ((c.p * t.muP * t.muP - c.n * t.muN * t.muN) / conductance) / conductance /
           charge;
    t.muH = std::fabs(t.RH) * t.sigma;
    return t;
}

std::vector<double> HallSignChanges(const std::vector<double>& T, const std::vector<double>& RH)
{
    std::vector<double> changes;
    for (std::size_t i = 1; i < T.size() && i < RH.size(); ++i) {
        const double before = RH[i - 1];
        const double after = RH[i];
        if ((before < 0 && after > 0) || (before > 0 && after < 0))
            changes.push_back(T[i - 1] + (T[i] - T[i - 1]) * (before / (before - after)));
    }
    return changes;
}

std::vector<std::string> TransportLines(const Transport& t)
{
    return {ReadoutLine("μn", t.muN, "cm^2/(V·s)"), ReadoutLine("μp", t.muP, "cm^2/(V·s)"),
            ReadoutLine("ρ", t.rho, "Ω·cm"), ReadoutLine("R_H", t.RH, "cm^3/C")};
}

std::vector<std::string> TransportLinesAt(const TransportMaterial* material, const ModelParameters& params,
                                          const SweepPoint& point)
{
    if (!material)
        return {};
    return TransportLines(TransportAt(*material, ChargesOfPoint(params, point), HallFactor::Unity));
}
