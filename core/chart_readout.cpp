/*
 * Writes the readout box and data table texts of a chart point, turning the x coordinate 1000/T
 * back into T wherever a temperature is shown.
 */
#include "core/chart_readout.h"

#include "core/number_text.h"

std::string ReadoutNumber(double value, const std::string& unit)
{
    std::string text = GeneralFloatText(value, ReadoutDigits);
    // An empty unit leaves the number bare, with no trailing blank.
    if (!unit.empty())
        text += ' ' + unit;
    return text;
}

std::vector<std::string> ReadoutHeading(double x)
{
    // T is recovered as 1000 / x, so x = 3.333 gives about 300 K.
    return {ReadoutLine("T", 1000 / x, "K"), ReadoutLine("1000/T", x, "K^-1")};
}

std::string ReadoutLine(const std::string& quantity, double value, const std::string& unit)
{
    return quantity + " = " + ReadoutNumber(value, unit);
}

std::vector<std::string> DataTableTemperatures(double x)
{
    return {GeneralFloatText(1000 / x), GeneralFloatText(x)};
}

std::string DataColumnHeading(const std::string& quantity, const std::string& unit)
{
    return quantity + " (" + unit + ")";
}
