#pragma once
// A seeded generator of our own (xoshiro256**, seeded through splitmix64,
// Blackman and Vigna), so a seed gives the same sequence on every machine,
// and the few draws the exercises make from it.

#include <cstdint>

class SeededRandom {
public:
    // The stream of `seed` for one `purpose`: streams of one seed for
    // different purposes do not repeat each other.
    SeededRandom(std::uint64_t seed, std::uint64_t purpose);

    std::uint64_t Next();
    // Evenly in [0, 1), 53 random bits.
    double Uniform();
    // Near a normal distribution of mean 0 and deviation 1 without the
    // maths library: the sum of twelve uniforms less 6, within ±6.
    double Gaussian();

private:
    std::uint64_t s_[4];
};

// One step of splitmix64: a well-mixed word from `x`.
std::uint64_t SplitMix(std::uint64_t x);
