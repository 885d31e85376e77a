#pragma once
// The one scanner of number texts behind the parameter fields, the parameter
// file and measured data, each reading its own grammar through the options:
// an optional sign, digits with a decimal point and fraction digits, and an
// optional exponent (e or E, an optional sign, digits).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct NumberGrammar {
    // The decimal points taken; an empty one takes nothing.
    std::string_view point = ".";
    std::string_view otherPoint;
    // Blanks (' ') before the sign and after the number are part of it.
    bool blanksAround = false;
    // A point without digits (".", "-.") is the number 0; otherwise a
    // mantissa needs a digit.
    bool pointAloneIsZero = false;
    // An exponent mark needs digits after it; otherwise a mark alone ("1e",
    // "1e+") adds nothing.
    bool exponentNeedsDigits = false;
    // Exponent digits are read while the exponent so far is below this;
    // the rest stay unread and end the number.
    std::int64_t exponentReadLimit = INT64_MAX;
};

// A number as scanned: value = ±digits × 10^exponent.
struct ScannedNumber {
    std::size_t end = 0;  // the position after the number text
    bool negative = false;
    // Without leading zeros ("" for 0), and at most DecidingDigits of them
    // and one more, 1, standing for the non-zero digits dropped past them.
    std::string digits;
    std::int64_t exponent = 0;
};

// The longest number text of `grammar` at `at` in `text`; none when no
// number begins there. Linear in the text's length, memory bounded.
std::optional<ScannedNumber> ScanNumber(std::string_view text, std::size_t at, const NumberGrammar& grammar);

// The same, for a text that must be one number and nothing else.
std::optional<ScannedNumber> ScanWholeNumber(std::string_view text, const NumberGrammar& grammar);
