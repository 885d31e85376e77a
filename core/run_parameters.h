#pragma once
// What a run reads from the parameter fields at its start.

#include <array>
#include <string>

#include "core/carrier_model.h"
#include "core/neutrality_model.h"

// The parameter fields in the order they are logged and stored.
enum ParameterField {
    dEdField,           // Edit1, meV
    NdField,            // Edit2, cm^-3
    dEaField,           // Edit3, meV
    NaField,            // Edit4, cm^-3
    meField,            // Edit7
    mhField,            // Edit8
    McField,            // Edit9
    Eg0Field,           // Edit10, eV
    alphaField,         // Edit11, 10^-4 eV/K
    betaField,          // Edit12, K
    MaterialCodeField,  // Edit13, logged but never converted
    ParameterFieldCount
};
constexpr int NumericFieldCount = MaterialCodeField;

using ParameterTexts = std::array<std::string, ParameterFieldCount>;

struct RunParameters {
    ParameterTexts texts;                           // exactly as read
    std::array<double, NumericFieldCount> entered;  // in entry units, log order
    ModelParameters model;                          // in model units
    NeutralityModel neutralityModel = NeutralityModel::StandardSearch;  // chosen beside the fields
};

// Converts every numeric field with FloatFromText; the first text that is not
// a number throws, before anything else happens.
RunParameters ReadRunParameters(const ParameterTexts& texts);
