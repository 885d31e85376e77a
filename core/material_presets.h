#pragma once
// The built-in materials: the texts a pick in the material combo box writes
// into the material fields, and the names a user may type for them.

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

// The preset that `typed` (UTF-8) names, or nullptr: a listed entry, or its
// name typed with other blanks around it, in other case or in full-width
// letters ("GaAs", "gaas ", "　ＧａＡｓ").
const MaterialPreset* FindMaterialPreset(const std::string& typed);

// What the program says when a run is asked for with a material box text
// that names no material.
std::string UnknownMaterialMessage(const std::string& typed);

// The combo box's list, in order.
extern const MaterialPreset materialPresets[3];
