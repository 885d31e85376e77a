/*
 * Builds the display names of kept runs from a material code and two densities formatted by
 * ReadoutNumber, and the live-curve name as a quantity before its run name.
 */
#include "core/kept_run_name.h"

#include "core/chart_readout.h"

namespace {

std::string MaterialName(const std::string& code)
{
    if (code == "1")
        return "Si";
    if (code == "2")
        return "Ge";
    if (code == "3")
        return "GaAs";
    return "材料" + code;
}

}  // namespace

std::string KeptRunName(const std::string& materialCode, double Nd, double Na)
{
    return MaterialName(materialCode) + " Nd=" + ReadoutNumber(Nd, "") + " Na=" + ReadoutNumber(Na, "");
}

std::string LiveCurveName(const std::string& quantity, const std::string& runName)
{
    return quantity + "(T) " + runName;
}
