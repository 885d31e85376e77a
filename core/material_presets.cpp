#include "core/material_presets.h"

const MaterialPreset materialPresets[3] = {
    {" Si", 1.17, 4.73, 636, 0.33, 0.55, 6, 1},
    {" Ge", 0.7437, 4.774, 235, 0.22, 0.29, 4, 2},
    {" GaAs", 1.519, 5.405, 204, 0.067, 0.47, 1, 3},
};

const MaterialPreset* FindMaterialPreset(const std::string& comboText)
{
    for (const MaterialPreset& preset : materialPresets)
        if (comboText == preset.comboText)
            return &preset;
    return nullptr;
}
