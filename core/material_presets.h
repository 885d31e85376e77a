#pragma once
// The built-in materials: the texts a pick in the material combo box writes
// into the material fields.

#include <string>

struct MaterialPreset {
    const char* comboText;  // with its leading blank, as listed
    double Eg0;             // eV
    double alpha;           // 10^-4 eV/K
    int beta;               // K
    double me;
    double mh;
    int Mc;
    int materialCode;
};

// The preset whose combo text is exactly `comboText`, or nullptr.
const MaterialPreset* FindMaterialPreset(const std::string& comboText);

// The combo box's list, in order.
extern const MaterialPreset materialPresets[3];
