/*
 * Mixes a seed and a purpose into a four-word state, which Next advances in place and scrambles
 * into each output word; Uniform and Gaussian draw only through Next, so one seed and purpose
 * always give one sequence.
 */
#include "core/seeded_random.h"

namespace {

std::uint64_t RotateLeft(std::uint64_t x, int bits)
{
    return (x << bits) | (x >> (64 - bits));
}

constexpr std::uint64_t golden = 0x9e3779b97f4a7c15;

}  // namespace

std::uint64_t SplitMix(std::uint64_t x)
{
    std::uint64_t z = x + golden;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
}

SeededRandom::SeededRandom(std::uint64_t seed, std::uint64_t purpose)
{
    // Complementing purpose keeps equal seed and purpose from cancelling to 0.
    std::uint64_t x = SplitMix(seed) ^ SplitMix(~purpose);
    for (std::uint64_t& word : s_) {
        x += golden;
        word = SplitMix(x);
    }
}

std::uint64_t SeededRandom::Next()
{
    const std::uint64_t result = RotateLeft(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = RotateLeft(s_[3], 45);
    return result;
}

double SeededRandom::Uniform()
{
    // The top 53 bits times 2^-53 give at most (2^53−1)/2^53, so 1 never comes out.
    return static_cast<double>(Next() >> 11) * 0x1p-53;
}

double SeededRandom::Gaussian()
{
    double sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += Uniform();
    // Twelve uniforms have mean 6 and variance 12 × 1/12 = 1.
    return sum - 6;
}
