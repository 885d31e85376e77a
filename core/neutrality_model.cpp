#include "core/neutrality_model.h"

#include "core/exact_neutrality.h"

SweepPoint SolveNeutrality(NeutralityModel model, const ModelParameters& params, double T, CarrierState& state)
{
    switch (model) {
    case NeutralityModel::ExactBoltzmann:
        return ExactNeutrality(params, T, Statistics::Boltzmann, state);
    case NeutralityModel::ExactFermiDirac:
        return ExactNeutrality(params, T, Statistics::FermiDirac, state);
    case NeutralityModel::StandardSearch:
        break;
    }
    return FermiSearch(params, T, state);
}

std::string ModelName(NeutralityModel model)
{
    switch (model) {
    case NeutralityModel::ExactBoltzmann:
        return "厳密解（ボルツマン統計）";
    case NeutralityModel::ExactFermiDirac:
        return "厳密解（フェルミ・ディラック統計）";
    case NeutralityModel::StandardSearch:
        break;
    }
    return "標準の探索";
}

std::string ModelTag(NeutralityModel model)
{
    switch (model) {
    case NeutralityModel::ExactBoltzmann:
        return " MB";
    case NeutralityModel::ExactFermiDirac:
        return " FD";
    case NeutralityModel::StandardSearch:
        break;
    }
    return "";
}

Degeneracy DegeneracyOf(const SweepPoint& point)
{
    const double kT = kB * point.T;
    const double Ev = 0;
    return {.electrons = point.EF > point.Eg - 3 * kT, .holes = point.EF < Ev + 3 * kT};
}

std::string DegeneracyNote(NeutralityModel model)
{
    if (model == NeutralityModel::ExactFermiDirac)
        return "縮退";
    return "縮退（ボルツマン統計の適用範囲外）";
}
