#include "core/number_reader.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Past the digits from `at`; `at` itself when there are none.
std::size_t SkipDigits(const std::string& text, std::size_t at)
{
    while (at < text.size() && IsDigit(text[at]))
        ++at;
    return at;
}

// Whether the unsigned number `number` is below 1 in magnitude: its decimal
// exponent (digits before the first significant one counted back from the
// point, plus the written exponent) is negative.
bool IsBelowOne(const std::string& number)
{
    const std::size_t exponentMark = number.find_first_of("eE");
    const std::string mantissa = number.substr(0, exponentMark);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t firstSignificant = mantissa.find_first_not_of("0.");
    if (firstSignificant == std::string::npos)
        return true;
    long long magnitude = firstSignificant < point ? static_cast<long long>(point - firstSignificant)
                                                   : -static_cast<long long>(firstSignificant - point - 1);
    if (exponentMark != std::string::npos) {
        // Past a few thousand the sign alone decides; stop there.
        std::size_t at = exponentMark + 1;
        const bool negative = at < number.size() && number[at] == '-';
        if (at < number.size() && (number[at] == '-' || number[at] == '+'))
            ++at;
        long long exponent = 0;
        for (; at < number.size() && exponent < 100000; ++at)
            exponent = exponent * 10 + (number[at] - '0');
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude <= 0;
}

}  // namespace

NumberReader::NumberReader(std::string text) : text_(std::move(text)) {}

std::optional<double> NumberReader::Next()
{
    if (failed_)
        return std::nullopt;
    while (position_ < text_.size() && IsWhiteSpace(text_[position_]))
        ++position_;

    // The longest text that is a number: sign, digits, fraction, exponent.
    const std::size_t start = position_;
    std::size_t end = start;
    if (end < text_.size() && (text_[end] == '+' || text_[end] == '-'))
        ++end;
    const std::size_t digits = end;
    end = SkipDigits(text_, end);
    if (end == digits) {
        failed_ = true;
        return std::nullopt;
    }
    if (end < text_.size() && text_[end] == '.')
        end = SkipDigits(text_, end + 1);
    if (end < text_.size() && (text_[end] == 'e' || text_[end] == 'E')) {
        std::size_t exponent = end + 1;
        if (exponent < text_.size() && (text_[exponent] == '+' || text_[exponent] == '-'))
            ++exponent;
        const std::size_t exponentEnd = SkipDigits(text_, exponent);
        if (exponentEnd > exponent)
            end = exponentEnd;
    }

    // from_chars takes no "+" sign and never looks at the locale.
    const std::size_t parsedFrom = text_[start] == '+' ? start + 1 : start;
    double value = 0;
    const auto result = std::from_chars(text_.data() + parsedFrom, text_.data() + end, value);
    if (result.ec == std::errc::result_out_of_range && IsBelowOne(text_.substr(parsedFrom, end - parsedFrom))) {
        // Too small for a double: zero, as the parameter fields read it.
        value = text_[start] == '-' ? -0.0 : 0.0;
    } else if (result.ec != std::errc()) {
        failed_ = true;
        return std::nullopt;
    }
    position_ = end;
    return value;
}
