#pragma once
// The conversions between numbers and text that every displayed, logged or
// stored number goes through. Texts are UTF-8.

#include <string>

#include "core/exceptions.h"

// A double in general format with at most 15 significant digits:
// "1E16", "10000000000", "0.039", "8.617E-5", "NAN", "INF", "-INF".
std::string GeneralFloatText(double value);

// The same layout with at most `digits` (1 to 15) significant digits, the
// exponent layout taking over from a rounded magnitude of 10^digits (and
// below 0.0001). With 4 digits: "9.276E15", "300", "3.333", "1.235E4".
std::string GeneralFloatText(double value, int digits);

// GeneralFloatText as FloatFromText reads it back: the few finite values
// whose 15 digits round beyond the largest double (from 1.797693134862315E308
// on) are written as the largest 15-digit value below it,
// "1.79769313486231E308".
std::string ReadableFloatText(double value);

// An int in plain decimal digits, "-" before a negative value.
std::string IntegerText(int value);

// The text of a parameter field as a double. Throws EConvertError
// ("'<text>' は浮動小数点数ではありません") when the text is not a number and
// EOverflow when its value is too large for a double.
double FloatFromText(const std::string& text);

// The decimal separator both directions use; "." until set.
const std::string& DecimalSeparator();
void SetDecimalSeparator(const std::string& separator);
// Takes the separator from the user's LC_NUMERIC locale, "." when it names none.
void SetDecimalSeparatorFromLocale();
