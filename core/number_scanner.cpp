/*
 * Scans a number text into a sign, a string of significant decimal digits and a power-of-ten
 * exponent, without converting it, so the value is left to the exact decimal conversion.
 * MantissaDigits keeps at most DecidingDigits digits and records any non-zero digit dropped past
 * them, so rounding still sees it. Points, surrounding blanks and exponent marks follow the
 * grammar's options, and the written exponent is added to the mantissa's own shift.
 */
#include "core/number_scanner.h"

#include <algorithm>

#include "core/decimal_conversion.h"

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A written exponent saturates here: no text that fits in memory has digits
// enough to bring a larger one back into range, so the value stays exact.
constexpr std::int64_t exponentSaturation = 1'000'000'000'000'000;

// Collects mantissa digits into a ScannedNumber: leading zeros dropped,
// past DecidingDigits only whether a non-zero digit follows.
class MantissaDigits {
public:
    explicit MantissaDigits(ScannedNumber& number) : number_(number) {}

    // Each fraction digit lowers the exponent and each digit dropped past the limit raises it. For
    // "0.05", the leading zeros are dropped but move the exponent, giving digits "5" with exponent
    // -2.
    void Add(char digit, bool fraction)
    {
        if (fraction)
            --number_.exponent;
        if (number_.digits.empty() && digit == '0')
            return;
        if (number_.digits.size() < DecidingDigits) {
            number_.digits += digit;
            return;
        }
        ++number_.exponent;
        dropped_ = dropped_ || digit != '0';
    }

    // A dropped non-zero digit becomes a trailing 1 one place lower, which puts the value strictly
    // between the kept digits and the next step up. This keeps rounding correct without storing
    // every digit.
    void Finish()
    {
        if (dropped_) {
            number_.digits += '1';
            --number_.exponent;
        }
    }

private:
    ScannedNumber& number_;
    bool dropped_ = false;
};

// The length is returned because a point may be several bytes long; "." is tried before
// otherPoint.
std::size_t PointLength(std::string_view text, std::size_t at, const NumberGrammar& grammar)
{
    for (const std::string_view point : {grammar.point, grammar.otherPoint})
        if (!point.empty() && text.substr(at).starts_with(point))
            return point.size();
    return 0;
}

}  // namespace

std::optional<ScannedNumber> ScanNumber(std::string_view text, std::size_t at, const NumberGrammar& grammar)
{
    const std::size_t n = text.size();
    const auto skipBlanks = [&] {
        if (grammar.blanksAround)
            while (at < n && text[at] == ' ')
                ++at;
    };
    ScannedNumber number;
    skipBlanks();
    if (at < n && (text[at] == '+' || text[at] == '-')) {
        number.negative = text[at] == '-';
        ++at;
    }

    MantissaDigits mantissa(number);
    std::size_t digitCount = 0;
    for (; at < n && IsDigit(text[at]); ++at, ++digitCount)
        mantissa.Add(text[at], false);
    const std::size_t point = PointLength(text, at, grammar);
    if (point > 0) {
        at += point;
        for (; at < n && IsDigit(text[at]); ++at, ++digitCount)
            mantissa.Add(text[at], true);
    }
    mantissa.Finish();
    // digitCount also counts dropped zeros, so "0" passes with empty digits.
    if (digitCount == 0 && !(point > 0 && grammar.pointAloneIsZero))
        return std::nullopt;

    // The mark is consumed even with no digits after it; unless exponentNeedsDigits is set, "1e+"
    // ends after the sign and adds 0 to the exponent.
    if (at < n && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        const bool negative = at < n && text[at] == '-';
        if (at < n && (text[at] == '+' || text[at] == '-'))
            ++at;
        const std::size_t first = at;
        std::int64_t written = 0;
        // The limit is checked before each digit. With a limit of 1000, "1e12345" reads 1234 and
        // leaves "5" unread.
        for (; at < n && IsDigit(text[at]) && written < grammar.exponentReadLimit; ++at)
            written = std::min(written * 10 + (text[at] - '0'), exponentSaturation);
        if (at == first && grammar.exponentNeedsDigits)
            return std::nullopt;
        number.exponent += negative ? -written : written;
    }
    skipBlanks();
    number.end = at;
    return number;
}

std::optional<ScannedNumber> ScanWholeNumber(std::string_view text, const NumberGrammar& grammar)
{
    std::optional<ScannedNumber> number = ScanNumber(text, 0, grammar);
    // With blanksAround set, trailing blanks already count toward end, so they do not fail this
    // check.
    if (number && number->end != text.size())
        return std::nullopt;
    return number;
}
