#include "core/number_reader.h"

#include <cmath>

#include "core/decimal_conversion.h"
#include "core/number_scanner.h"
#include "core/number_text.h"

namespace {

bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

NumberReader::NumberReader(std::string text) : text_(std::move(text)) {}

std::optional<double> NumberReader::Next()
{
    if (failed_)
        return std::nullopt;
    while (position_ < text_.size() && IsWhiteSpace(text_[position_]))
        ++position_;

    // A point is "." or the separator the program writes; an exponent mark
    // without digits adds nothing.
    NumberGrammar grammar;
    grammar.otherPoint = DecimalSeparator();
    grammar.pointAloneIsZero = true;
    const std::optional<ScannedNumber> number = ScanNumber(text_, position_, grammar);
    if (!number) {
        failed_ = true;
        return std::nullopt;
    }
    // A point without digits, as a field may hold it, is 0; so is a number
    // too small for a double.
    const double value = NearestDouble(number->digits, number->exponent);
    if (std::isinf(value)) {
        failed_ = true;
        return std::nullopt;
    }
    position_ = number->end;
    return number->negative ? -value : value;
}
