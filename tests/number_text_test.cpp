/*
 * Checks the text form of numbers. GeneralFloatText writes 15 significant digits (or fewer on
 * request), switching to an exponent layout from 1E15 upward and below 0.0001. FloatFromText reads
 * a number and throws EConvertError for text that is not one, or EOverflow when the value only
 * exceeds the double range. ReadableFloatText writes text that always reads back. Both directions
 * use the decimal separator set through SetDecimalSeparator, which the fixture saves and restores
 * around every test. A randomized round trip ties writing and reading together.
 */
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "core/double_bits.h"

namespace {

// Every test starts with "." and leaves the separator as it found it.
class NumberTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The text is copied before SetDecimalSeparator replaces it, so TearDown can restore
        // exactly the separator in force before the test.
        saved_ = DecimalSeparator();
        SetDecimalSeparator(".");
    }
    void TearDown() override { SetDecimalSeparator(saved_); }

private:
    std::string saved_;
};

struct TextCase {
    double value;
    const char* text;
};

TEST_F(NumberTextTest, GeneralFloatTextLayouts)
{
    // The layout follows the value after rounding to 15 digits. 999999999999999.5 rounds to 10^15
    // and so takes the exponent layout "1E15". 0.00009999999999999999 rounds to 0.0001 and stays
    // fixed. 99.99999999999999 carries through every digit to "100". Negative zero is written
    // without a sign.
    const TextCase cases[] = {
        {1e16, "1E16"},
        {1e10, "10000000000"},
        {2.8e19, "2.8E19"},
        {1.04e19, "1.04E19"},
        {1000, "1000"},
        {636, "636"},
        {100, "100"},
        {1.12, "1.12"},
        {1.17, "1.17"},
        {0.5, "0.5"},
        {-0.5, "-0.5"},
        {0.039, "0.039"},
        {0.000473, "0.000473"},
        {0.0001, "0.0001"},
        {8.617e-5, "8.617E-5"},
        {0.00001, "1E-5"},
        {1000.0 / 30, "33.3333333333333"},
        {1000.0 / 70, "14.2857142857143"},
        {2.0 / 3, "0.666666666666667"},
        {1e14, "100000000000000"},
        {1e15, "1E15"},
        {1234567890123456, "1.23456789012346E15"},
        {999999999999999.5, "1E15"},
        {1e-300, "1E-300"},
        {0.0, "0"},
        {-0.0, "0"},
        // Switch points of the layouts.
        {999999999999999, "999999999999999"},
        {0.000099999, "9.9999E-5"},
        {0.00009999999999999999, "0.0001"},
        {9.95e-265, "9.95E-265"},
        // Negative values in each layout.
        {-1e16, "-1E16"},
        {-8.617e-5, "-8.617E-5"},
        {-1234.5, "-1234.5"},
        {-0.039, "-0.039"},
        // Carry through every digit inside the fixed layout.
        {99.99999999999999, "100"},
        // Extremes of the double range.
        {std::numeric_limits<double>::max(), "1.79769313486232E308"},
        {-std::numeric_limits<double>::max(), "-1.79769313486232E308"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
        {std::numeric_limits<double>::min(), "2.2250738585072E-308"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GeneralFloatText(c.value), c.text) << "value " << c.value;
    }
}

// Fewer digits keep the layout: the exponent takes over where the rounded
// magnitude reaches 10^digits, and below 0.0001.
TEST_F(NumberTextTest, GeneralFloatTextWithFewerDigits)
{
    const struct {
        double value;
        int digits;
        const char* text;
    } cases[] = {
        {9.27641e15, 4, "9.276E15"}, {1e10, 4, "1E10"},        {300, 4, "300"},
        {1000.0 / 300, 4, "3.333"},  {9999, 4, "9999"},        {9999.5, 4, "1E4"},
        {12345, 4, "1.235E4"},       {-0.5, 4, "-0.5"},        {0.00012346, 4, "0.0001235"},
        {0.00009999, 4, "9.999E-5"}, {0.0, 4, "0"},            {15, 1, "2E1"},
        {9.4, 1, "9"},               {2.0 / 3, 15, "0.666666666666667"},
    };
    // The switch to the exponent layout follows the rounded value: 9999.5 at 4 digits rounds to
    // 10000 = 10^4, so it is written "1E4". The exact tie 12345 becomes 1.235E4 and 15 at 1 digit
    // becomes 2E1, so a half is rounded up in both.
    for (const auto& c : cases)
        EXPECT_EQ(GeneralFloatText(c.value, c.digits), c.text) << c.value << " to " << c.digits;
}

TEST_F(NumberTextTest, GeneralFloatTextNonFinite)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(GeneralFloatText(nan), "NAN");
    // The sign of a NaN is not written.
    EXPECT_EQ(GeneralFloatText(std::copysign(nan, -1.0)), "NAN");
    EXPECT_EQ(GeneralFloatText(inf), "INF");
    EXPECT_EQ(GeneralFloatText(-inf), "-INF");
}

TEST_F(NumberTextTest, IntegerText)
{
    EXPECT_EQ(IntegerText(0), "0");
    EXPECT_EQ(IntegerText(636), "636");
    EXPECT_EQ(IntegerText(-42), "-42");
    EXPECT_EQ(IntegerText(INT_MAX), "2147483647");
    // INT_MIN has no positive counterpart in int, yet its digits come out whole.
    EXPECT_EQ(IntegerText(INT_MIN), "-2147483648");
}

struct ReadCase {
    std::string text;
    double value;
};

TEST_F(NumberTextTest, FloatFromTextNumbers)
{
    // Subnormal cases are traced against half of the smallest subnormal, about 2.47e-324. 3e-324
    // lies above it and reads as denorm_min; 2e-324 lies below it and reads as zero.
    // "0.000000001e309" carries an exponent beyond the double range, but its leading zeros bring
    // the value back to 1e300.
    const ReadCase cases[] = {
        {" 1.5 ", 1.5},
        {"   -2.25   ", -2.25},
        {"1.", 1},
        {".5", 0.5},
        {"-.5", -0.5},
        {"+1e3", 1000},
        {"1E16", 1e16},
        {"1e+16", 1e16},
        {"1e-3", 0.001},
        {"1e", 1},
        {"1e+", 1},
        {"1e-", 1},
        {".", 0},
        {"-.", 0},
        {".e5", 0},
        {"0001.2500", 1.25},
        // Leading zeros in the exponent do not count towards the read limit.
        {"1e0000000001", 10},
        {"1e-0000000002", 0.01},
        // The exponent may pass 500 with its last digit read.
        {"0.000000001e309", 1e300},
        {std::string(400, '0') + "7", 7},
        {"0." + std::string(400, '0') + "1e401", 1},
        {"1" + std::string(400, '0') + "e-400", 1},
        {"123456789012345678901234567890", 1.2345678901234568e29},
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
        // Too small for a double: the nearest subnormal, or zero.
        {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
        {"3e-324", std::numeric_limits<double>::denorm_min()},
        {"2e-324", 0},
        {"1e-400", 0},
        {"-1e-400", 0},
        {"1e-4999", 0},
        {"2.2250738585072014e-308", std::numeric_limits<double>::min()},
    };
    for (const auto& c : cases) {
        // NaN equals nothing, so a call that throws also fails the EXPECT_EQ below instead of
        // passing with a stale value.
        double value = std::nan("");
        EXPECT_NO_THROW(value = FloatFromText(c.text)) << "'" << c.text << "'";
        EXPECT_EQ(value, c.value) << "'" << c.text << "'";
    }
    // -0 and 0 compare equal, so only signbit can show that the sign of zero is kept.
    EXPECT_TRUE(std::signbit(FloatFromText("-0")));
    EXPECT_FALSE(std::signbit(FloatFromText("0")));
}

TEST_F(NumberTextTest, FloatFromTextNotNumbers)
{
    // Only spaces surround a number; a tab or a full-width space does not. The texts INF and NAN
    // that GeneralFloatText writes are not read back. A value beyond the extended range counts as
    // not a number, not as an overflow.
    const std::string cases[] = {
        "", "   ", "+", "-", " - ", "1 5", "1e5x", "1.5e1.0", "1,5", "\t1", "1\t",
        "1\xE3\x80\x80",  // full-width space
        "1..5", "..", "0x10", "INF", "-INF", "NAN", "e5", "- 1", "++1", "1e++1",
        "1e 5", "1 e5", "1.5.", "１",
        // The exponent stops being read at 500: the next digit is left over.
        "1e5000", "1e-5000", "1e50000",
        // Beyond the 80-bit range.
        "1e4999", "1" + std::string(5000, '0'), "1.18973149535723176506e4932",
    };
    for (const auto& text : cases) {
        EXPECT_THROW(FloatFromText(text), EConvertError) << "'" << text << "'";
    }
}

TEST_F(NumberTextTest, NotANumberMessageQuotesWholeText)
{
    // Each literal is copied into a std::string, and the message must quote it with its spaces
    // included.
    for (const std::string text : {"1,5", " x "}) {
        try {
            FloatFromText(text);
            ADD_FAILURE() << "no exception for '" << text << "'";
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string(e.what()), "'" + text + "' は浮動小数点数ではありません");
        }
    }
}

TEST_F(NumberTextTest, FloatFromTextOverflow)
{
    // These values exceed the double range but not the extended range. The last case differs from
    // the "…506e4932" text in the not-a-number list only in its final digit, so the two cases lie
    // on either side of that range's edge.
    const std::string cases[] = {"1e400", "-1e400", "1e499", "1.8e308", "1" + std::string(400, '0'),
                                 "1.18973149535723176505e4932"};
    for (const auto& text : cases) {
        EXPECT_THROW(FloatFromText(text), EOverflow) << "'" << text << "'";
    }
}

// Whatever a finite double is written as reads back to a double that is
// written the same way.
TEST_F(NumberTextTest, TextRoundTripsThroughFloatFromText)
{
    // A fixed seed makes every run check the same 200000 values, so a failure repeats.
    std::mt19937_64 random(20240611);
    int checked = 0;
    while (checked < 200000) {
        const double value = DoubleWithBits(random());
        // Infinity and NaN are skipped because their texts are not read back.
        if (!std::isfinite(value)) continue;
        ++checked;
        const std::string text = GeneralFloatText(value);
        double read = 0;
        ASSERT_NO_THROW(read = FloatFromText(text)) << text;
        // Fifteen digits do not pin down the exact bits, so the check compares texts rather than
        // doubles.
        ASSERT_EQ(GeneralFloatText(read), text) << "value bits " << BitsOf(value);
    }
}

TEST_F(NumberTextTest, ReadableTextsReadBackAlsoAtTheLargestDoubles)
{
    const double largest = std::numeric_limits<double>::max();
    const double justBelowRounding = 1.79769313486231e308;
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {largest, "1.79769313486231E308"},
        {-largest, "-1.79769313486231E308"},
        {1.797693134862315e308, "1.79769313486231E308"},
        {justBelowRounding, "1.79769313486231E308"},
        {1.5, "1.5"},
        {std::numeric_limits<double>::infinity(), "INF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadableFloatText(c.value), c.text) << c.value;
        if (std::isfinite(c.value)) {
            EXPECT_NO_THROW(FloatFromText(ReadableFloatText(c.value))) << c.value;
        }
    }
    // Rounded to 15 digits, the largest double becomes 1.79769313486232E308, which is above the
    // double range, so reading GeneralFloatText's text overflows. ReadableFloatText's "…231" text
    // reads back.
    EXPECT_THROW(FloatFromText(GeneralFloatText(largest)), EOverflow);
}

TEST_F(NumberTextTest, OtherSeparators)
{
    // A comma and a two-byte separator (Arabic decimal separator U+066B).
    for (const std::string separator : {",", "\xD9\xAB"}) {
        // Each pass sets a new separator; the fixture's TearDown restores the saved one after the
        // loop.
        SetDecimalSeparator(separator);
        EXPECT_EQ(DecimalSeparator(), separator);
        EXPECT_EQ(GeneralFloatText(1.5), "1" + separator + "5");
        EXPECT_EQ(GeneralFloatText(-0.039), "-0" + separator + "039");
        EXPECT_EQ(GeneralFloatText(8.617e-5), "8" + separator + "617E-5");
        // An integral value has no separator to show.
        EXPECT_EQ(GeneralFloatText(1e10), "10000000000");
        EXPECT_EQ(FloatFromText(" 1" + separator + "5 "), 1.5);
        EXPECT_EQ(FloatFromText("-" + separator + "5e1"), -5);
        EXPECT_EQ(FloatFromText(separator), 0);
        EXPECT_EQ(FloatFromText(GeneralFloatText(2.0 / 3)), FloatFromText("0" + separator + "666666666666667"));
        // While another separator is set, "." is no longer a point, so both texts are refused.
        EXPECT_THROW(FloatFromText("1.5"), EConvertError);
        EXPECT_THROW(FloatFromText("."), EConvertError);
    }
    // Switching back shows that a changed separator does not stick once "." is set again.
    SetDecimalSeparator(".");
    EXPECT_EQ(GeneralFloatText(1.5), "1.5");
    EXPECT_EQ(FloatFromText("1.5"), 1.5);
}

// Sets an environment variable, or removes it when `value` is null.
void SetEnvironment(const char* name, const char* value)
{
#ifdef _WIN32
    _putenv_s(name, value ? value : "");
#else
    if (value)
        ::setenv(name, value, 1);
    else
        ::unsetenv(name);
#endif
}

TEST_F(NumberTextTest, SeparatorFromLocaleLeavesCLocaleAlone)
{
    // getenv's pointer may not survive the setenv below, so its text is copied first, and whether
    // the variable existed is remembered separately.
    const char* old_all = std::getenv("LC_ALL");
    const std::string saved_all = old_all ? old_all : "";
    SetEnvironment("LC_ALL", "C");
    // setlocale's string may be overwritten by a later call, so it is copied into a std::string.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);

    // The comma is set first so that only the call below can produce the expected ".".
    SetDecimalSeparator(",");
    SetDecimalSeparatorFromLocale();
    EXPECT_EQ(DecimalSeparator(), ".");
    // Reading the separator from the locale must not leave the program's numeric locale changed.
    EXPECT_EQ(std::string(std::setlocale(LC_NUMERIC, nullptr)), before);

    // The variable is restored as it was, including removing it if it did not exist.
    SetEnvironment("LC_ALL", old_all ? saved_all.c_str() : nullptr);
}

} // namespace
