/*
 * Tests the decimal conversions of doubles in both directions. RoundedDecimal gives a digit string
 * and the exponent of 0.digits for a requested count of significant digits, FixedDecimal writes a
 * set number of fraction digits, NearestDouble reads integer digits times a power of ten back to
 * the nearest double, and BeyondExtendedRange tells whether such a decimal lies past the 80-bit
 * extended range. Results are compared through BitsOf, so exact ties and the sign of zero count.
 * MidpointAbove builds exact midpoints from 800-digit output, and the long-text tests pad them
 * with 100000 digits to show that only a trailing non-zero digit can break a tie.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "core/big_unsigned.h"
#include "core/decimal_conversion.h"
#include "core/double_bits.h"

namespace {

using Limits = std::numeric_limits<double>;

// The double nearest to 0.digits × 10^exponent.
double Nearest(const std::string& digits, int exponent)
{
    // NearestDouble reads the digits as an integer, so the exponent of 0.digits is lowered by the
    // digit count; for example "125" with 2 becomes 125 × 10^-1 = 12.5.
    return NearestDouble(digits, exponent - static_cast<std::int64_t>(digits.size()));
}

// Exact midpoints between neighbouring doubles, where only ties to even decide.
const std::string halfTheSmallestSubnormal = "247032822920623272088284396434110686182529901307162382212792841250337753635104375932649918180817"
            "996189898282347722858865463328355177969898199387398005390939063150356595155702263922908583924491"
            "051844359318028499365361525003193704576782492193656236698636584807570015857692699037063119282795"
            "585513329278343384093519780155312465972635795746227664652728272200563740064854999770965994704540"
            "208281662262378573934507363390079677619305775067401763246736009689513405355374585166611342237666"
            "786041621596804619144672918403005300575308490487653917113865916462395249126236538818796362393732"
            "804238910186723484976682350898633885879256283027559956575244555072551893136908362547791869486679"
            "94968324049705821028513185451396213837722826145437693412532098591327667236328125";  // × 10^-323
// The largest double has an odd significand, so this tie rounds up to the next power of two, which
// overflows to infinity in the test below.
const std::string largestPlusHalfAnUlp = "179769313486231580793728971405303415079934132710037826936173778980444968292764750946649017977587"
            "207096330286416692887910946555547851940402630657488671505820681908902000708383676273854845817711"
            "531764475730270069855571366959622842914819860834936475292719074168444365510704342711559699508093"
            "042880177904174497792";  // × 10^309
// The midpoint between the largest subnormal and Limits::min(); min() has the even significand, so
// the tie goes up to it.
const std::string belowTheSmallestNormalByHalfAnUlp = "222507385850720113605740979670913197593481954635164564802342610972482222202107694551652952390813"
            "508791414915891303962110687008643869459464552765720740782062174337998814106326732925355228688137"
            "214901298112245145188984905722230728525513315575501591439747639798341180199932396254828901710708"
            "185069063066665599493827577257201576306269066333264756530000924588831643303777979186961204949739"
            "037782970490505108060994073026293712895895000358379996720725430436028407889577179615094551674824"
            "347103070260914462157228988025818254518032570701886087211312807951223342628836862232150377566662"
            "250398253433597456888442390026549819838548794829220689472168983109969836584681402285424333066033"
            "985088644580400103493397042756718644338377048603786162277173854562306587467901408672332763671875";  // × 10^-307

// Exponents are those of 0.digits, so {2.5, 1, "2", 1} means 0.2 × 10^1; 9.5 rounds to 10 and so
// to "1" with exponent 2, zero is padded to the requested count, and the literal
// 9007199254740993.0 is already stored as 2^53.
TEST(DecimalConversion, SignificantDigitsRoundToNearestWithTiesToEven)
{
    const struct {
        double value;
        int significant;
        std::string digits;
        int exponent;
    } cases[] = {
        {0.5, 1, "5", 0},
        {2.5, 1, "2", 1},
        {3.5, 1, "4", 1},
        {25, 1, "2", 2},
        {9.5, 1, "1", 2},     // ties up to the next decade
        {0.125, 2, "12", 0},
        {0.375, 2, "38", 0},
        {0.1, 18, "100000000000000006", 0},
        {1e23, 18, "999999999999999916", 23},
        {0, 3, "000", 1},
        {Limits::denorm_min(), 18, "494065645841246544", -323},
        {Limits::min(), 18, "222507385850720138", -307},
        {Limits::max(), 18, "179769313486231571", 309},
        {9007199254740993.0, 16, "9007199254740992", 16},
    };
    for (const auto& c : cases) {
        const DecimalDigits rounded = RoundedDecimal(c.value, c.significant);
        EXPECT_EQ(rounded.digits, c.digits) << c.value;
        EXPECT_EQ(rounded.exponent, c.exponent) << c.value;
    }
}

// 0.25, 0.75, 0.5, 1.5 and 2.5 are exact binary ties and go to the even digit, 9.96 carries into a
// new integer digit, and 1e-300 rounds to zeros.
TEST(DecimalConversion, FixedDigitsRoundToNearestWithTiesToEven)
{
    const struct {
        double value;
        int fractionDigits;
        std::string text;
    } cases[] = {
        {0.25, 1, "0.2"}, {0.75, 1, "0.8"}, {0.05, 1, "0.1"},  // 0.05 lies a little above
        {0.04, 1, "0.0"}, {0, 1, "0.0"},     {9.96, 1, "10.0"}, {123, 0, "123"},
        {0.5, 0, "0"},    {1.5, 0, "2"},     {2.5, 0, "2"},     {1e-300, 3, "0.000"},
        {999999999999999872.0, 1, "999999999999999872.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FixedDecimal(c.value, c.fractionDigits), c.text) << c.value;
}

// 2^53 + 1 sits midway between 2^53 and 2^53 + 2 and goes to 2^53, while 2^53 + 3 goes up to 2^53
// + 4; a 1 after many zeros breaks the tie upward, leading zeros in "000012500" only scale,
// 0.0000125 × 10^6 = 12.5, and empty digits read as zero.
TEST(DecimalConversion, NearestDoubleTiesToEvenAtEveryRange)
{
    const double infinity = Limits::infinity();
    const struct {
        std::string digits;
        int exponent;  // of 0.digits
        double value;
    } cases[] = {
        {"9007199254740993", 16, 0x1p53},
        {"9007199254740995", 16, 0x1p53 + 4},
        {"9007199254740993000000000000000000001", 16, 0x1p53 + 2},
        {halfTheSmallestSubnormal, -323, 0},
        {halfTheSmallestSubnormal + "1", -323, Limits::denorm_min()},
        {belowTheSmallestNormalByHalfAnUlp, -307, Limits::min()},
        {largestPlusHalfAnUlp, 309, infinity},
        {largestPlusHalfAnUlp.substr(0, 40), 309, Limits::max()},
        {"1", -400, 0},
        {"1", 400, infinity},
        {"000012500", 6, 12.5},
        {"", 5, 0},
        {"1", -1, 0.01},
        {"17976931348623157", 309, Limits::max()},
    };
    // Comparing bit patterns instead of doubles also tells +0 from -0.
    for (const auto& c : cases)
        EXPECT_EQ(BitsOf(Nearest(c.digits, c.exponent)), BitsOf(c.value))
            << c.digits.substr(0, 30) << " " << c.exponent;
}

// Seventeen significant digits are enough to read any finite double back exactly; the fixed seed
// keeps the run repeatable, and fabs plus the isfinite check keep to non-negative finite values.
TEST(DecimalConversion, SeventeenDigitsReadBackAsTheSameDouble)
{
    std::mt19937_64 random(17);
    for (int i = 0; i < 20000; ++i) {
        const double value = std::fabs(DoubleWithBits(random()));
        if (!std::isfinite(value))
            continue;
        const DecimalDigits digits = RoundedDecimal(value, 17);
        EXPECT_EQ(Nearest(digits.digits, digits.exponent), value) << BitsOf(value);
    }
}

// The exponent applies to the digits read as an integer, so 21 digits × 10^4912 is
// 1.18973149535723176505 × 10^4932; the midpoint continues …505351, so …505 lies below it and …506
// above.
TEST(DecimalConversion, TheExtendedRangeEndsHalfAnUlpAboveItsLargestValue)
{
    // The largest 80-bit value is 1.18973149535723176502E4932 and the
    // midpoint to the next power of two 1.18973149535723176505351E4932.
    EXPECT_FALSE(BeyondExtendedRange("118973149535723176505", 4912));
    EXPECT_TRUE(BeyondExtendedRange("118973149535723176506", 4912));
    EXPECT_FALSE(BeyondExtendedRange("1", 4931));
    EXPECT_TRUE(BeyondExtendedRange("1", 4933));
}

// The exact decimal digits of the midpoint between `value` and the next
// double up: midpoint = digits × 10^exponent.
struct Midpoint {
    std::string digits;
    std::int64_t exponent;
};

Midpoint MidpointAbove(double value)
{
    // Both neighbours written exactly (no double has more than 767
    // significant digits), aligned to one exponent and length.
    constexpr int exact = 800;
    DecimalDigits low = RoundedDecimal(value, exact);
    DecimalDigits high = RoundedDecimal(std::nextafter(value, Limits::infinity()), exact);
    // The larger exponent belongs to the larger neighbour; the other is shifted right with leading
    // zeros so that both share it.
    const int top = std::max(low.exponent, high.exponent);
    low.digits.insert(0, static_cast<std::size_t>(top - low.exponent), '0');
    high.digits.insert(0, static_cast<std::size_t>(top - high.exponent), '0');
    const std::size_t length = std::max(low.digits.size(), high.digits.size());
    low.digits.resize(length, '0');
    high.digits.resize(length, '0');
    // (low + high) × 5 × 10^(top - length - 1), digit by digit from the end.
    std::string sum(length + 2, '0');
    int carry = 0;
    // Counting down with i-- > 0 visits length - 1 to 0 without wrapping the unsigned index.
    for (std::size_t i = length; i-- > 0;) {
        const int digit = (low.digits[i] - '0') + (high.digits[i] - '0') + carry;
        sum[i + 1] = static_cast<char>('0' + digit % 10);
        carry = digit / 10;
    }
    // The extra leading slot holds the final carry, so the sum never loses a digit.
    sum[0] = static_cast<char>('0' + carry);
    sum.back() = '0';  // the sum × 10, halved below
    // The trailing zero makes the number even, so halving from the left ends with no remainder.
    int remainder = 0;
    for (char& digit : sum) {
        const int current = remainder * 10 + (digit - '0');
        digit = static_cast<char>('0' + current / 2);
        remainder = current % 2;
    }
    return {sum, top - static_cast<std::int64_t>(length) - 1};
}

// Long texts convert bit for bit: at a midpoint only the digits far past it
// decide, and they only as "some non-zero digit follows".
TEST(DecimalConversion, LongDigitStringsAtMidpointsRoundExactly)
{
    constexpr std::size_t far = 100000;
    std::mt19937_64 random(28);
    for (int i = 0; i < 120; ++i) {
        const double value = std::fabs(DoubleWithBits(random()));
        const double above = std::nextafter(value, Limits::infinity());
        if (!std::isfinite(above))
            continue;
        const Midpoint mid = MidpointAbove(value);
        // A tie rounds to the neighbour whose lowest significand bit is 0.
        const double even = (BitsOf(value) & 1) == 0 ? value : above;
        const auto far_ = static_cast<std::int64_t>(far);
        // The midpoint, with zeros; a 1 far beyond it; 1 less far beyond it.
        EXPECT_EQ(BitsOf(NearestDouble(mid.digits + std::string(far, '0'), mid.exponent - far_)), BitsOf(even));
        // The 1 after the zeros lifts the value just above the midpoint, so it must round up.
        EXPECT_EQ(BitsOf(NearestDouble(mid.digits + std::string(far, '0') + "1", mid.exponent - far_ - 1)),
                  BitsOf(above));
        // Trailing zeros are stripped so that the last digit is non-zero and can be decremented
        // without a borrow. The stripped count is added to the exponent, and the nines that follow
        // leave the value just under the midpoint.
        std::string below = mid.digits;
        below.erase(below.find_last_not_of('0') + 1);
        const std::int64_t belowExponent = mid.exponent + static_cast<std::int64_t>(mid.digits.size() - below.size());
        --below.back();
        EXPECT_EQ(BitsOf(NearestDouble(below + std::string(far, '9'), belowExponent - far_)), BitsOf(value));
    }
}

// The extended tie is built exactly in a BigUnsigned because it has far more digits than any
// fixed-width type can hold.
TEST(DecimalConversion, ExtendedRangeReadsLongTextsToTheirLastDigit)
{
    // The midpoint above the largest 80-bit value, (2^65 - 1) × 2^16319, an
    // integer of 4933 digits, is a tie that rounds up to beyond the range.
    BigUnsigned midpoint(~std::uint64_t{0});
    // ~0 is 2^64 - 1; shifting by one and adding 1 gives 2^65 - 1.
    midpoint.ShiftLeft(1);
    midpoint.Add(BigUnsigned(1));
    midpoint.ShiftLeft(16319);
    std::string digits;
    // Each Divide(10) yields the lowest decimal digit, which is prepended, until the value reaches
    // zero.
    while (!midpoint.IsZero()) {
        const std::uint32_t last = midpoint.Divide(10);
        digits.insert(digits.begin(), static_cast<char>('0' + last));
    }
    ASSERT_EQ(digits.size(), 4933u);
    const std::int64_t far = 100000;
    // The appended zeros and the exponent -far cancel, so this is the exact tie, which must fall
    // beyond the range.
    EXPECT_TRUE(BeyondExtendedRange(digits + std::string(far, '0'), -far));
    std::string below = digits;
    --below.back();
    // Lowering the last digit and appending nines puts the value just below the tie, so it stays
    // in range.
    EXPECT_FALSE(BeyondExtendedRange(below + std::string(far, '9'), -far));
}

}  // namespace
