#pragma once
// Ionisation energies of the common dopants of the built-in materials, each
// with the source it is taken from, and the texts that name them in a list.

#include <string>
#include <vector>

enum class DopantKind { Donor, Acceptor };

struct Dopant {
    int materialCode;     // as in materialPresets
    const char* element;  // chemical symbol
    DopantKind kind;
    const char* meV;      // the ionisation energy as a field takes it, in meV
    const char* source;
};

extern const Dopant dopantTable[20];

// The dopants of the material the material box text `typed` names, in table
// order; all of them, grouped by material, when it names none.
std::vector<const Dopant*> DopantsOf(const std::string& typed);

// The line that names `dopant` in a list: "P　ドナー　45 meV".
std::string DopantLabel(const Dopant& dopant);

// The material's name as a group heading: "Si".
std::string DopantMaterialName(int materialCode);
