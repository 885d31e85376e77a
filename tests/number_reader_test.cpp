#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/number_reader.h"
#include "core/number_text.h"

namespace {

// Every number read until the first failed read.
std::vector<double> ReadAll(const std::string& text)
{
    NumberReader reader(text);
    std::vector<double> numbers;
    while (const std::optional<double> number = reader.Next())
        numbers.push_back(*number);
    return numbers;
}

TEST(NumberReader, ReadsWhiteSpaceSeparatedNumbersUntilTheFirstFailure)
{
    const struct {
        const char* text;
        std::vector<double> numbers;
    } cases[] = {
        {"39\r\n1e16\r\n45\r\n", {39, 1e16, 45}},
        {"  \t1.170\r\n\r\n\r\n-0.5 +2", {1.17, -0.5, 2}},  // blank lines carry no meaning
        {"10   0.584963\r\n", {10, 0.584963}},
        {"1E-5 2e+3 3.", {1e-5, 2000, 3}},
        {"Memo1\r\n", {}},
        {"", {}},
        {"1,5 2", {1}},     // the comma cannot begin a number, so 2 is never read
        {"- 1", {}},
        {"1e999 2", {}},    // too large for a double
        {"1e-400 -1e-400 1e400", {0, 0}},  // too small, then too large
        // What the fields take as numbers: no digit before or after the
        // point, an exponent mark without digits.
        {".5 -.5 . .e5 +1. 1e 1e+ 2E- 3", {0.5, -0.5, 0, 0, 1, 1, 1, 2, 3}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadAll(c.text), c.numbers) << c.text;
}

TEST(NumberReader, EveryTextAFieldTakesAsANumberReadsBackAsThatNumber)
{
    for (const char* text : {".5", "-.5", ".", "-.", ".e5", "1.", "+1e3", "1e", "1e+", "1E-", "  1.5  ", "0.000473",
                             "1E16", "10000000000", "1e-400", "9.99999999999997E-311", "00012.50e0001"})
        EXPECT_EQ(ReadAll(text), std::vector<double>{FloatFromText(text)}) << text;
}

TEST(NumberReader, TakesTheDecimalSeparatorInUseBesideTheFullStop)
{
    SetDecimalSeparator(",");
    EXPECT_EQ(ReadAll("0,33 1.17 1,5e2 , 2"), (std::vector<double>{0.33, 1.17, 150, 0, 2}));
    // A separator of two bytes (Arabic decimal separator U+066B) is taken
    // whole; its first byte alone is no point.
    SetDecimalSeparator("\xD9\xAB");
    EXPECT_EQ(ReadAll("0\xD9\xAB" "33 1.17 1\xD9\xAB" "5e2 \xD9\xAB 2"), (std::vector<double>{0.33, 1.17, 150, 0, 2}));
    EXPECT_EQ(ReadAll("1\xD9" "5"), (std::vector<double>{1}));
    SetDecimalSeparator(".");
    EXPECT_EQ(ReadAll("0,33 1.17"), (std::vector<double>{0}));
}

TEST(NumberReader, EveryReadAfterAFailureFails)
{
    NumberReader reader("1 x 2");
    EXPECT_EQ(reader.Next(), 1);
    EXPECT_EQ(reader.Next(), std::nullopt);
    EXPECT_EQ(reader.Next(), std::nullopt);
}

}  // namespace
