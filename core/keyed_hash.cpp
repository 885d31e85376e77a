/*
 * Hashes bytes under a 128-bit key with four 64-bit words of state: the key and fixed constants
 * seed it, each 8-byte word goes in through two rounds, and four more rounds finish it.
 */
#include "core/keyed_hash.h"

namespace {

std::uint64_t RotateLeft(std::uint64_t x, int bits)
{
    // A rotation by 0 or 64 would shift by 64, which C++ leaves undefined; every call here rotates
    // by 13 to 32.
    return (x << bits) | (x >> (64 - bits));
}

struct SipState {
    std::uint64_t v0, v1, v2, v3;

    void Round()
    {
        v0 += v1;
        v1 = RotateLeft(v1, 13) ^ v0;
        v0 = RotateLeft(v0, 32);
        v2 += v3;
        v3 = RotateLeft(v3, 16) ^ v2;
        v0 += v3;
        v3 = RotateLeft(v3, 21) ^ v0;
        v2 += v1;
        v1 = RotateLeft(v1, 17) ^ v2;
        v2 = RotateLeft(v2, 32);
    }

    void Absorb(std::uint64_t word)
    {
        v3 ^= word;
        Round();
        Round();
        v0 ^= word;
    }
};

// Eight bytes from `at` as a little-endian word.
std::uint64_t WordAt(std::string_view bytes, std::size_t at, std::size_t count)
{
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < count; ++i)
        word |= std::uint64_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
    return word;
}

}  // namespace

std::uint64_t KeyedHash(const HashKey& key, std::string_view bytes)
{
    SipState s{key.k0 ^ 0x736f6d6570736575, key.k1 ^ 0x646f72616e646f6d, key.k0 ^ 0x6c7967656e657261,
               key.k1 ^ 0x7465646279746573};
    const std::size_t whole = bytes.size() / 8 * 8;
    for (std::size_t at = 0; at < whole; at += 8)
        s.Absorb(WordAt(bytes, at, 8));
    // The 0 to 7 bytes left over share a word with the length mod 256 in its top byte: for 11
    // bytes, bytes 8 to 10 and 11 shifted left by 56.
    s.Absorb(WordAt(bytes, whole, bytes.size() - whole) | (std::uint64_t{bytes.size() & 0xFF} << 56));
    // Marks the end of input before the four finishing rounds.
    s.v2 ^= 0xFF;
    for (int i = 0; i < 4; ++i)
        s.Round();
    return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}
