/*
 * Returns the fixed chart texts; the sign-change note rounds T to the nearest whole kelvin.
 */
#include "core/transport_notes.h"

#include <cmath>

std::string HallSignChangeMarkText()
{
    return "R_H の符号が変わる";
}

std::string HallSignChangeNote(double T)
{
    return "R_H の符号反転 " + std::to_string(std::lround(T)) + " K";
}

std::string NoMobilitiesNote()
{
    return "この材料の移動度はありません";
}
