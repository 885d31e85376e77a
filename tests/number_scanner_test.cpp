/*
 * Checks ScanNumber and ScanWholeNumber. ScanNumber reads one number at a text offset under a
 * NumberGrammar and reports the sign, the significant digits, a decimal exponent and the offset
 * where the scan stopped. ScanWholeNumber succeeds only when such a scan covers the whole text.
 * Each table case uses a grammar that differs from the default in one option and compares a
 * compact rendering of the result.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/decimal_conversion.h"
#include "core/number_scanner.h"

namespace {

// The default grammar with one option set.
NumberGrammar With(void (*set)(NumberGrammar&))
{
    NumberGrammar grammar;
    set(grammar);
    return grammar;
}

// What a scan found, written "<sign><digits>e<exponent>@<end>", or "none".
std::string Scanned(const std::string& text, const NumberGrammar& grammar)
{
    // The scan always starts at offset 0, so `end` is both the number of bytes consumed and the
    // index of the first byte left over.
    const std::optional<ScannedNumber> number = ScanNumber(text, 0, grammar);
    if (!number)
        return "none";
    // Leading zeros and the point are dropped from the digits. For example, "-0012.50e+3x" gives
    // digits 1250 (12.50 is 1250e-2) and exponent -2 + 3 = 1, and it stops at the "x", so end is
    // 11.
    return (number->negative ? "-" : "+") + number->digits + "e" + std::to_string(number->exponent) + "@" +
           std::to_string(number->end);
}

TEST(NumberScanner, EachOptionChangesOnlyItsOwnPartOfTheGrammar)
{
    const NumberGrammar plain;
    const NumberGrammar comma = With([](NumberGrammar& g) { g.otherPoint = ","; });
    const NumberGrammar twoBytePoint = With([](NumberGrammar& g) { g.point = "\xD9\xAB"; });
    const NumberGrammar blanks = With([](NumberGrammar& g) { g.blanksAround = true; });
    const NumberGrammar pointAlone = With([](NumberGrammar& g) { g.pointAloneIsZero = true; });
    const NumberGrammar exponentDigits = With([](NumberGrammar& g) { g.exponentNeedsDigits = true; });
    const NumberGrammar shortExponent = With([](NumberGrammar& g) { g.exponentReadLimit = 500; });
    // Each case holds a reference to one of the grammars above, which live until the loop has
    // finished.
    const struct {
        const char* text;
        const NumberGrammar& grammar;
        const char* scanned;
    } cases[] = {
        {"-0012.50e+3x", plain, "-1250e1@11"},
        {"1,5", plain, "+1e0@1"},
        {"1,5", comma, "+15e-1@3"},
        {"1.5", comma, "+15e-1@3"},
        {"1\xD9\xAB" "5", twoBytePoint, "+15e-1@4"},
        {"1\xD9" "5", twoBytePoint, "+1e0@1"},
        {"  -1  x", plain, "none"},
        {"  -1  x", blanks, "-1e0@6"},
        {".", plain, "none"},
        {"-.", pointAlone, "-e0@2"},
        {".5", plain, "+5e-1@2"},
        {"5.", plain, "+5e0@2"},
        {"1e", plain, "+1e0@2"},
        {"1e+", plain, "+1e0@3"},
        {"1e", exponentDigits, "none"},
        {"1e-7", exponentDigits, "+1e-7@4"},
        {"1e5000", plain, "+1e5000@6"},
        {"1e5000", shortExponent, "+1e500@5"},
        {"1e-5000", shortExponent, "+1e-500@6"},
        {"1e99999999999999999999", plain, "+1e1000000000000000@22"},
        {"+", plain, "none"},
        {"", plain, "none"},
    };
    // Points to note in the table. Only the first byte of the two-byte point is not a point, so
    // the scan stops after "1" at end 1. Under a read limit of 500, "1e5000" reads "500" and
    // leaves the last "0", so end is 5, not 6. Under the plain grammar, twenty nines of exponent
    // are clamped to 10^15 and all 22 bytes are consumed. A bare "e" or "e+" is consumed unless
    // exponentNeedsDigits is set.
    for (const auto& c : cases)
        EXPECT_EQ(Scanned(c.text, c.grammar), c.scanned) << c.text;
}

TEST(NumberScanner, AWholeNumberIsTheTextAndNothingElse)
{
    // `{}` is the default grammar, under which a trailing blank is left over, so the text is not
    // whole.
    EXPECT_TRUE(ScanWholeNumber("1.5e3", {}));
    EXPECT_FALSE(ScanWholeNumber("1.5e3 ", {}));
    EXPECT_TRUE(ScanWholeNumber(" 1.5e3 ", With([](NumberGrammar& g) { g.blanksAround = true; })));
    // The read limit leaves the final "0" of "5000" unread, so this text is not a whole number.
    EXPECT_FALSE(ScanWholeNumber("1e5000", With([](NumberGrammar& g) { g.exponentReadLimit = 500; })));
}

// A text of any length keeps at most DecidingDigits digits and one 1 for
// the non-zero digits past them: the value rounds as the whole text.
TEST(NumberScanner, LongMantissasKeepTheirDecidingDigits)
{
    // The exponent 200001 moves the 1 back to the units place, so the value is exactly 1. Every
    // digit past DecidingDigits is zero, so no marker 1 is added and exactly DecidingDigits digits
    // remain.
    const std::string zeros(200000, '0');
    const std::optional<ScannedNumber> one = ScanNumber("0." + zeros + "1" + zeros + "e200001", 0, {});
    ASSERT_TRUE(one);
    EXPECT_EQ(one->digits, "1" + std::string(DecidingDigits - 1, '0'));
    EXPECT_EQ(NearestDouble(one->digits, one->exponent), 1.0);

    // 2^53 + 1, midway between two doubles, then a 1 far beyond it.
    const std::string half = "9007199254740993." + zeros;
    const std::optional<ScannedNumber> tie = ScanNumber(half, 0, {});
    const std::optional<ScannedNumber> above = ScanNumber(half + "1", 0, {});
    ASSERT_TRUE(tie && above);
    // Past the kept digits the tie has only zeros, so it has no marker and rounds to the even
    // neighbour 2^53. The far 1 adds a marker, which puts the value just above the midpoint, so it
    // rounds up to 2^53 + 2, the next double, since doubles at 2^53 are 2 apart.
    EXPECT_EQ(tie->digits.size(), DecidingDigits);
    EXPECT_EQ(above->digits.size(), DecidingDigits + 1);
    EXPECT_EQ(above->digits.back(), '1');
    EXPECT_EQ(NearestDouble(tie->digits, tie->exponent), 0x1p53);
    EXPECT_EQ(NearestDouble(above->digits, above->exponent), 0x1p53 + 2);
}

}  // namespace
