/*
 * Holds a fixed table of dopant ionisation energies, each tagged with a material code, and selects
 * and labels its entries for a list. DopantsOf filters the table by the preset that the typed
 * material text names. DopantLabel writes one entry's line. DopantMaterialName finds a group
 * heading by looking up the same code among the material presets.
 */
#include "core/dopant_table.h"

#include "core/material_presets.h"

namespace {

// These codes are matched against the presets' materialCode. A code that no preset carries gets an
// empty heading, and it is only listed when no material is named.
constexpr int Si = 1;
constexpr int Ge = 2;
constexpr int GaAs = 3;
constexpr DopantKind D = DopantKind::Donor;
constexpr DopantKind A = DopantKind::Acceptor;

constexpr const char* SzeFigure =
    "Sze & Ng, Physics of Semiconductor Devices, 3rd ed. (2007), ch. 1, Fig. 12";
constexpr const char* KittelTable =
    "Kittel, Introduction to Solid State Physics, 8th ed. (2005), ch. 8, Tables 1 and 2";

}  // namespace

// Entries sit grouped by material, so the unfiltered list comes out grouped. Energies stay as text
// so a field receives them exactly as written.
const Dopant dopantTable[20] = {
    {Si, "P", D, "45", SzeFigure},
    {Si, "As", D, "54", SzeFigure},
    {Si, "Sb", D, "39", SzeFigure},
    {Si, "B", A, "45", SzeFigure},
    {Si, "Al", A, "67", SzeFigure},
    {Si, "Ga", A, "72", SzeFigure},
    {Si, "In", A, "160", SzeFigure},
    {Ge, "P", D, "12.0", KittelTable},
    {Ge, "As", D, "12.7", KittelTable},
    {Ge, "Sb", D, "9.6", KittelTable},
    {Ge, "B", A, "10.4", KittelTable},
    {Ge, "Al", A, "10.2", KittelTable},
    {Ge, "Ga", A, "10.8", KittelTable},
    {Ge, "In", A, "11.2", KittelTable},
    {GaAs, "Si", D, "5.8", SzeFigure},
    {GaAs, "Se", D, "5.9", SzeFigure},
    {GaAs, "Te", D, "5.8", SzeFigure},
    {GaAs, "Be", A, "28", SzeFigure},
    {GaAs, "Zn", A, "31", SzeFigure},
    {GaAs, "C", A, "26", SzeFigure},
};

std::vector<const Dopant*> DopantsOf(const std::string& typed)
{
    const MaterialPreset* material = FindMaterialPreset(typed);
    std::vector<const Dopant*> chosen;
    for (const Dopant& dopant : dopantTable)
        if (!material || dopant.materialCode == material->materialCode)
            chosen.push_back(&dopant);
    // The pointers refer to the static table, so they stay valid for the program's whole run.
    return chosen;
}

std::string DopantLabel(const Dopant& dopant)
{
    const char* kind = dopant.kind == DopantKind::Donor ? "ドナー" : "アクセプタ";
    // Full-width spaces separate the symbol, the kind and the energy.
    return std::string(dopant.element) + "　" + kind + "　" + dopant.meV + " meV";
}

std::string DopantMaterialName(int materialCode)
{
    for (const MaterialPreset& preset : materialPresets)
        if (preset.materialCode == materialCode)
            return preset.comboText + 1;
    // A code with no preset gives an empty name.
    return {};
}
