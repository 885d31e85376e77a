#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/number_reader.h"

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
        {"1e 2", {1}},      // "e" without digits is not part of the number
        {".5 1", {}},
        {"- 1", {}},
        {"1e999 2", {}},    // too large for a double
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadAll(c.text), c.numbers) << c.text;
}

TEST(NumberReader, EveryReadAfterAFailureFails)
{
    NumberReader reader("1 x 2");
    EXPECT_EQ(reader.Next(), 1);
    EXPECT_EQ(reader.Next(), std::nullopt);
    EXPECT_EQ(reader.Next(), std::nullopt);
}

}  // namespace
