#pragma once
// The bits of a double and back, as std::bit_cast would give them (not every
// target's library has it yet).

#include <cstdint>
#include <cstring>

inline std::uint64_t BitsOf(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline double DoubleWithBits(std::uint64_t bits)
{
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
