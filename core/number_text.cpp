#include "core/number_text.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <optional>

#include "core/decimal_conversion.h"
#include "core/number_scanner.h"

namespace {

// Set once at start-up (and by tests); read by both directions.
std::string decimalSeparator = ".";

// Number of significant digits GeneralFloatText shows.
constexpr int generalDigits = 15;
// Digits computed before rounding to the shown ones: 15 digits and three
// guard digits, of which only the first after the shown ones decides the
// rounding.
constexpr int computedDigits = 18;

// Exponent digits are only read while the exponent so far is below this.
constexpr int exponentReadLimit = 500;

[[noreturn]] void ThrowNotANumber(const std::string& text)
{
    throw EConvertError("'" + text + "' は浮動小数点数ではありません");
}

[[noreturn]] void ThrowOverflow(const std::string& text)
{
    throw EOverflow("'" + text + "' は倍精度浮動小数点数の範囲を超えています");
}

// The significant digits of a positive finite magnitude, rounded to
// `shownDigits` without trailing zeros, and the decimal exponent E with
// magnitude = 0.D × 10^E.
struct ShownDigits {
    std::string digits;
    int exponent;
};

ShownDigits RoundedDigits(double magnitude, int shownDigits)
{
    // The exact decimal expansion correctly rounded to 18 significant digits.
    DecimalDigits computed = RoundedDecimal(magnitude, computedDigits);
    std::string& digits = computed.digits;
    int exponent = computed.exponent;

    const bool roundUp = digits[shownDigits] >= '5';
    digits.resize(shownDigits);
    if (roundUp) {
        int i = shownDigits - 1;
        while (i >= 0 && digits[i] == '9') {
            digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++digits[i];
        } else {
            // All nines: the value rounds up into the next decade.
            digits.assign(1, '1');
            ++exponent;
        }
    }
    const std::size_t last = digits.find_last_not_of('0');
    digits.resize(last + 1);
    return {digits, exponent};
}

// The fields' grammar: blanks, a sign, digits with the separator and
// fraction digits (a separator alone will do), an exponent (a mark alone
// will do; its digits read only while it is below the limit, so that the
// text fails beyond it), blanks, and nothing else.
NumberGrammar FieldGrammar()
{
    NumberGrammar grammar;
    grammar.point = decimalSeparator;
    grammar.blanksAround = true;
    grammar.pointAloneIsZero = true;
    grammar.exponentReadLimit = exponentReadLimit;
    return grammar;
}

// The double nearest to `number`, which was read from `text`.
double ValueOf(const ScannedNumber& number, const std::string& text)
{
    const std::int64_t scale = number.exponent;
    // A value beyond even the 80-bit extended range is no number at all; one
    // beyond the double's only too large. Too small ones are 0.
    const double value = NearestDouble(number.digits, scale);
    if (std::isinf(value)) {
        if (BeyondExtendedRange(number.digits, scale)) ThrowNotANumber(text);
        ThrowOverflow(text);
    }
    return number.negative ? -value : value;
}

} // namespace

std::string GeneralFloatText(double value)
{
    return GeneralFloatText(value, generalDigits);
}

std::string ReadableFloatText(double value)
{
    constexpr double largestReadable = 1.79769313486231e308;
    if (std::isfinite(value) && std::fabs(value) > largestReadable)
        return GeneralFloatText(std::copysign(largestReadable, value));
    return GeneralFloatText(value);
}

std::string GeneralFloatText(double value, int digits)
{
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    if (value == 0) return "0";

    digits = std::clamp(digits, 1, generalDigits);
    const ShownDigits shown = RoundedDigits(std::fabs(value), digits);
    const std::string& d = shown.digits;
    const int e = shown.exponent;
    const std::string& separator = decimalSeparator;

    std::string text;
    if (std::signbit(value)) text += '-';

    if (e > digits || e < -3) {
        // One digit before the separator and a plain exponent: 1E16, 8.617E-5.
        text += d[0];
        if (d.size() > 1) {
            text += separator;
            text.append(d, 1, std::string::npos);
        }
        text += 'E';
        text += std::to_string(e - 1);
    } else if (e >= 1) {
        const auto integerDigits = static_cast<std::size_t>(e);
        if (d.size() <= integerDigits) {
            text += d;
            text.append(integerDigits - d.size(), '0');
        } else {
            text.append(d, 0, integerDigits);
            text += separator;
            text.append(d, integerDigits, std::string::npos);
        }
    } else {
        // 0.1 down to 0.0001: leading zeros after the separator.
        text += '0';
        text += separator;
        text.append(static_cast<std::size_t>(-e), '0');
        text += d;
    }
    return text;
}

std::string IntegerText(int value)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

double FloatFromText(const std::string& text)
{
    const std::optional<ScannedNumber> number = ScanWholeNumber(text, FieldGrammar());
    if (!number) ThrowNotANumber(text);
    return ValueOf(*number, text);
}

const std::string& DecimalSeparator()
{
    return decimalSeparator;
}

void SetDecimalSeparator(const std::string& separator)
{
    // An empty separator would match everywhere when reading; fall back to
    // the default instead.
    decimalSeparator = separator.empty() ? std::string(".") : separator;
}

void SetDecimalSeparatorFromLocale()
{
    const char* current = std::setlocale(LC_NUMERIC, nullptr);
    const std::string previous = current ? current : "C";

    std::string separator;
    if (std::setlocale(LC_NUMERIC, "") != nullptr) {
        const std::lconv* conventions = std::localeconv();
        if (conventions && conventions->decimal_point) separator = conventions->decimal_point;
    }
    // Leave the C library's numeric conventions as they were, so printf and
    // strtod elsewhere keep using theirs.
    std::setlocale(LC_NUMERIC, previous.c_str());

    SetDecimalSeparator(separator);
}
