#pragma once
// Reads a parameter text file back as a sequence of numbers separated by
// white space (blanks, tabs, CR, LF); line boundaries carry no meaning. A
// number is an optional sign, digits with an optional point and fraction
// digits, and an optional exponent. The point is ".", or the decimal
// separator in use, with which the program writes its numbers. Every text
// the parameter fields take as a number reads back as that number, also
// ".5", "." or "1e+".

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

class NumberReader {
public:
    explicit NumberReader(std::string text);

    // The next number; none at the end of the text or at a character that
    // cannot begin a number, and none for every read after that.
    std::optional<double> Next();

private:
    // The longest number text at the position: where it ends, its sign,
    // and its value as digits × 10^exponent.
    struct Scanned {
        std::size_t end = 0;
        bool negative = false;
        std::string digits;  // before and after the point
        std::int64_t exponent = 0;
    };
    std::optional<Scanned> Scan() const;
    // The length of the point at `at`, 0 when there is none.
    std::size_t PointLengthAt(std::size_t at) const;

    std::string text_;
    std::size_t position_ = 0;
    bool failed_ = false;
};
