/*
 * Picks the carrier chart's axis text and title from a fixed table. The row depends on which
 * densities are shown, and the title column on the doping type. DopingTypeOf derives that type by
 * comparing the two dopant densities.
 */
#include "core/carrier_titles.h"

namespace {

struct TitleRow {
    const char* leftAxis;
    const char* nType;
    const char* pType;
    const char* intrinsic;
};

// By what is shown: both, electrons only, holes only, neither.
constexpr TitleRow titleRows[4] = {
    {"n(T) & p(T) (cm^-3)", "n形半導体における電子濃度と正孔濃度の温度依存性",
     "p形半導体における電子濃度と正孔濃度の温度依存性", "真性半導体における電子濃度と正孔濃度の温度依存性"},
    {"n(T) (cm^-3)", "n形半導体における電子濃度の温度依存性", "p形半導体における電子濃度の温度依存性",
     "真性半導体における電子濃度の温度依存性"},
    {"p(T) (cm^-3)", "n形半導体における正孔濃度の温度依存性", "p形半導体における正孔濃度の温度依存性",
     "真性半導体における正孔濃度の温度依存性"},
    {"NoData", "n形半導体の温度依存性", "p形半導体の温度依存性", "真性半導体の温度依存性"},
};

}  // namespace

DopingType DopingTypeOf(double Nd, double Na)
{
    if (Nd > Na)
        return DopingType::NType;
    if (Na > Nd)
        return DopingType::PType;
    // Equal densities, both zero included, count as intrinsic.
    return DopingType::Intrinsic;
}

CarrierTitles CarrierTitlesFor(bool electronsShown, bool holesShown, DopingType type)
{
    // Hiding electrons adds 2 and hiding holes adds 1. So both shown gives row 0, electrons only
    // 1, holes only 2 and neither 3, matching the table's order.
    const TitleRow& row = titleRows[(electronsShown ? 0 : 2) + (holesShown ? 0 : 1)];
    switch (type) {
    case DopingType::NType:
        return {row.leftAxis, row.nType};
    case DopingType::PType:
        return {row.leftAxis, row.pType};
    case DopingType::Intrinsic:
        // Intrinsic leaves the switch for the shared return below, which also covers any value
        // outside the three enumerators.
        break;
    }
    return {row.leftAxis, row.intrinsic};
}
