/*
 * Maps each NeutralityModel to the solver that finds its Fermi level, the statistics it counts
 * carriers with, and its display texts. The name and tag come from one table indexed by the enum's
 * value, so that table must list the models in the enum's order. Degeneracy is judged from a
 * solved point alone, with the valence edge at 0 and the conduction edge at the point's Eg.
 */
#include "core/neutrality_model.h"

namespace {

struct ModelTexts {
    const char* name;
    const char* tag;
};

// In the order of NeutralityModel.
constexpr ModelTexts modelTexts[] = {
    {"標準の探索", ""},
    {"厳密解（ボルツマン統計）", " MB"},
    {"厳密解（フェルミ・ディラック統計）", " FD"},
};

const ModelTexts& TextsOf(NeutralityModel model)
{
    return modelTexts[static_cast<int>(model)];
}

}  // namespace

SweepPoint SolveNeutrality(NeutralityModel model, const ModelParameters& params, double T, CarrierState& state)
{
    // StandardSearch leaves the switch and falls to FermiSearch below, as does any value that no
    // case names.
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

Statistics StatisticsOf(NeutralityModel model)
{
    return model == NeutralityModel::ExactFermiDirac ? Statistics::FermiDirac : Statistics::Boltzmann;
}

std::string ModelName(NeutralityModel model)
{
    return TextsOf(model).name;
}

std::string ModelTag(NeutralityModel model)
{
    return TextsOf(model).tag;
}

std::string ModelNote(NeutralityModel model)
{
    return "計算: " + ModelName(model);
}

Degeneracy DegeneracyOf(const SweepPoint& point)
{
    const double kT = kB * point.T;
    const double Ev = 0;
    // With kT = 0.026 and Eg = 1.12, electrons count as degenerate for EF above 1.042 and holes
    // for EF below 0.078; both hold at once when Eg < 6kT.
    return {.electrons = point.EF > point.Eg - 3 * kT, .holes = point.EF < Ev + 3 * kT};
}

std::string DegeneracyNote(NeutralityModel model)
{
    if (model == NeutralityModel::ExactFermiDirac)
        return "縮退";
    return "縮退（ボルツマン統計の適用範囲外）";
}
