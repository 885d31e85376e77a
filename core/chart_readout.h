#pragma once
// What the readout of a chart finds and writes: the point of a curve
// nearest to the pointer along x = 1000/T, and the lines of the box that
// names it. Texts are UTF-8.

#include <cmath>
#include <string>
#include <vector>

// Significant digits of the readout's numbers.
inline constexpr int ReadoutDigits = 4;

// The index of the value nearest to `x` among `count` values in ascending
// order, `xAt(i)` giving the i-th; of two equally near, the lower one. -1
// when there is no value or `x` is not a number. Takes about log2(count)
// looks.
template <class XAt>
int NearestByX(int count, const XAt& xAt, double x)
{
    if (count <= 0 || std::isnan(x))
        return -1;
    // The first index whose value is not below x.
    int low = 0;
    int high = count;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (xAt(middle) < x)
            low = middle + 1;
        else
            high = middle;
    }
    if (low == count)
        return count - 1;
    if (low == 0)
        return 0;
    return x - xAt(low - 1) <= xAt(low) - x ? low - 1 : low;
}

// A number as the readout writes it: four significant digits in the
// general layout, then the unit after a blank where there is one:
// "9.276E15 cm^-3", "300 K", "0.5 eV".
std::string ReadoutNumber(double value, const std::string& unit);

// The box's heading for the point at x = 1000/T: {"T = 300 K",
// "1000/T = 3.333 K^-1"}.
std::vector<std::string> ReadoutHeading(double x);

// A curve's line in the box: "n = 9.276E15 cm^-3".
std::string ReadoutLine(const std::string& quantity, double value, const std::string& unit);

// The data table's texts of the point at x = 1000/T, in the report's number
// layout: {"300", "3.33333333333333"} for T and 1000/T.
std::vector<std::string> DataTableTemperatures(double x);

// A column heading of the data table: "n (cm^-3)".
std::string DataColumnHeading(const std::string& quantity, const std::string& unit);
