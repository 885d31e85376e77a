#include "core/number_reader.h"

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
    if (result.ec != std::errc()) {
        failed_ = true;
        return std::nullopt;
    }
    position_ = end;
    return value;
}
