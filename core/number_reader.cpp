#include "core/number_reader.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "core/number_text.h"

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

std::size_t NumberReader::PointLengthAt(std::size_t at) const
{
    if (at < text_.size() && text_[at] == '.')
        return 1;
    const std::string& separator = DecimalSeparator();
    return text_.compare(at, separator.size(), separator) == 0 ? separator.size() : 0;
}

std::optional<NumberReader::Scanned> NumberReader::Scan() const
{
    Scanned number;
    std::size_t at = position_;
    if (at < text_.size() && (text_[at] == '+' || text_[at] == '-')) {
        number.negative = text_[at] == '-';
        ++at;
    }
    const std::size_t mantissa = at;
    const auto appendDigits = [&] {
        const std::size_t end = SkipDigits(text_, at);
        number.digits.append(text_, at, end - at);
        at = end;
    };
    appendDigits();
    if (const std::size_t point = PointLengthAt(at)) {
        number.digits += '.';
        at += point;
        appendDigits();
    }
    if (at == mantissa)
        return std::nullopt;
    number.hasDigits = number.digits.find_first_of("0123456789") != std::string::npos;
    if (at < text_.size() && (text_[at] == 'e' || text_[at] == 'E')) {
        ++at;
        std::string exponent = "e";
        if (at < text_.size() && (text_[at] == '+' || text_[at] == '-'))
            exponent += text_[at++];
        const std::size_t digits = SkipDigits(text_, at);
        exponent.append(text_, at, digits - at);
        at = digits;
        if (exponent.size() > 1 && IsDigit(exponent.back()))
            number.digits += exponent;
    }
    number.end = at;
    return number;
}

std::optional<double> NumberReader::Next()
{
    if (failed_)
        return std::nullopt;
    while (position_ < text_.size() && IsWhiteSpace(text_[position_]))
        ++position_;

    const std::optional<Scanned> number = Scan();
    if (!number) {
        failed_ = true;
        return std::nullopt;
    }
    double value = 0;
    // A point without digits, as a field may hold it, is 0.
    if (number->hasDigits) {
        // from_chars never looks at the locale.
        const std::string& digits = number->digits;
        const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (result.ec == std::errc::result_out_of_range && IsBelowOne(digits)) {
            // Too small for a double: zero, as the parameter fields read it.
            value = 0;
        } else if (result.ec != std::errc()) {
            failed_ = true;
            return std::nullopt;
        }
    }
    position_ = number->end;
    return number->negative ? -value : value;
}
