#pragma once
// Reads a parameter text file back as a sequence of numbers separated by
// white space (blanks, tabs, CR, LF); line boundaries carry no meaning. A
// number is an optional sign, digits with an optional point and fraction
// digits, and an optional exponent. The point is ".", or the decimal
// separator in use, with which the program writes its numbers. Every text
// the parameter fields take as a number reads back as that number, also
// ".5", "." or "1e+".

#include <cstddef>
#include <optional>
#include <string>

class NumberReader {
public:
    explicit NumberReader(std::string text);

    // The next number; none at the end of the text or at a character that
    // cannot begin a number, and none for every read after that.
    std::optional<double> Next();

private:
    std::string text_;
    std::size_t position_ = 0;
    bool failed_ = false;
};
