#pragma once
// The titles of the carrier chart: its left axis names the densities shown,
// its title the sample's doping type as well. Texts are UTF-8.

enum class DopingType { NType, PType, Intrinsic };

// n-type when Nd > Na, p-type when Na > Nd, intrinsic when they are equal.
DopingType DopingTypeOf(double Nd, double Na);

struct CarrierTitles {
    const char* leftAxis;
    const char* chart;
};

CarrierTitles CarrierTitlesFor(bool electronsShown, bool holesShown, DopingType type);
