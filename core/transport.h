#pragma once
// Mobilities, conductivity, resistivity and the Hall coefficient of one
// published point, from the point's own free carriers and ionised dopants,
// so they follow freeze-out and every model. Densities in cm^-3, mobilities
// in cm^2/(V s), σ in S/cm, ρ in Ω cm, R_H in cm^3/C, T in K.
//
// Each carrier's mobility adds the inverse mobilities of three mechanisms
// (Matthiessen's rule): lattice scattering μ_L(300 K)·(T/300)^-α; ionised
// impurities (silicon: Klaassen's empirical term, fitted to measured
// mobilities; germanium and gallium arsenide: Brooks-Herring, screened by
// the free carriers); neutral impurities (Erginsoy). Left out: scattering
// among carriers of one kind, the anisotropy of the bands, intervalley and
// optical-phonon details beyond the power law, and a Hall factor that
// changes with T and doping.

#include <string>
#include <vector>

#include "core/carrier_model.h"

// Klaassen's ionised-impurity term of one carrier, with μ_max the lattice
// mobility at 300 K: μ_max^2/(μ_max - μ_min)·(T/300)^(3α-1.5)·(N_ref/N_sc)^α
// + μ_max·μ_min/(μ_max - μ_min)·((n + p)/N_sc)·(300/T)^0.5, N_sc the ionised
// dopants and the carriers of the other kind.
struct ImpurityFit {
    double muMin;      // cm^2/(V s)
    double reference;  // N_ref, cm^-3
    double alpha;
};

// The constants of one material, each with its source in transport.cpp.
struct TransportMaterial {
    const char* name;
    double latticeElectron300;  // μ_L of electrons at 300 K
    double alphaElectron;
    double latticeHole300;
    double alphaHole;
    double epsilonR;            // relative permittivity
    double massElectron;        // conductivity mass / m0
    double massHole;
    // Klaassen's terms of electrons and holes; nullptr: Brooks-Herring.
    const ImpurityFit* impurityFit;
};

// The constants for a run's material code ("1" Si, "2" Ge, "3" GaAs), or
// nullptr for any other code: the model knows no mobilities for it.
const TransportMaterial* TransportMaterialOf(const std::string& materialCode);

// The Hall factor r_H: 1, as a laboratory's evaluation takes it, or 3π/8,
// that of acoustic-phonon scattering.
enum class HallFactor { Unity, AcousticPhonon };
double HallFactorValue(HallFactor factor);

// What the transport quantities of a point are computed from.
struct PointCharges {
    double T, n, p;
    double NdPlus, NaMinus;  // ionised dopants
    double NdNeutral, NaNeutral;
};

// The charges of a published point: its n and p, and the dopants ionised
// at its Fermi level by the run's own expressions.
PointCharges ChargesOfPoint(const ModelParameters& params, const SweepPoint& point);

struct Transport {
    double muN, muP;
    double sigma, rho;
    double RH;   // its sign that of the majority carriers' charge
    double muH;  // Hall mobility |R_H|·σ
};

Transport TransportAt(const TransportMaterial& material, const PointCharges& charges, HallFactor factor);

// The single mechanisms of one carrier, for the tests and the notes.
struct MobilityParts {
    double lattice, ionised, neutral;
};
MobilityParts MobilityPartsOf(const TransportMaterial& material, bool electrons, const PointCharges& charges);
// 1/(1/a + 1/b + 1/c).
double CombinedMobility(const MobilityParts& parts);

// The lines the energy levels page adds at its temperature:
// "μn = 1417 cm^2/(V·s)", "μp = …", "ρ = 44.06 Ω·cm", "R_H = -6.2E4 cm^3/C".
std::vector<std::string> TransportLines(const Transport& transport);

// Those lines at a published point of a run with `params`, with r_H = 1;
// none where the material has no mobilities (`material` null).
std::vector<std::string> TransportLinesAt(const TransportMaterial* material, const ModelParameters& params,
                                          const SweepPoint& point);

// The temperatures at which R_H changes its sign between neighbouring points
// of a run, each by linear interpolation between the two; `T` rising.
std::vector<double> HallSignChanges(const std::vector<double>& T, const std::vector<double>& RH);
