#include "core/number_reader.h"

#include <cmath>

#include "core/decimal_conversion.h"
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

// Exponent digits stop counting here: past it every value is 0 or too large.
constexpr std::int64_t exponentCap = 1000000;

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
        at += point;
        const std::size_t fraction = at;
        appendDigits();
        number.exponent = -static_cast<std::int64_t>(at - fraction);
    }
    if (at == mantissa)
        return std::nullopt;
    if (at < text_.size() && (text_[at] == 'e' || text_[at] == 'E')) {
        ++at;
        const bool negative = at < text_.size() && text_[at] == '-';
        if (at < text_.size() && (text_[at] == '+' || text_[at] == '-'))
            ++at;
        // A mark without digits adds nothing.
        std::int64_t written = 0;
        for (; at < text_.size() && IsDigit(text_[at]); ++at) {
            if (written < exponentCap)
                written = written * 10 + (text_[at] - '0');
        }
        number.exponent += negative ? -written : written;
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
    // A point without digits, as a field may hold it, is 0; so is a number
    // too small for a double.
    if (!number->digits.empty()) {
        value = NearestDouble(number->digits, number->exponent);
        if (std::isinf(value)) {
            failed_ = true;
            return std::nullopt;
        }
    }
    position_ = number->end;
    return number->negative ? -value : value;
}
