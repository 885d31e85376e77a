#pragma once
// SipHash-2-4 (Aumasson and Bernstein): a 64-bit hash of bytes under a
// 128-bit key. Whoever lacks the key cannot make a matching hash for
// changed bytes, which is what the exercise files' checksums and the
// students' check codes need; integer arithmetic, the same on every target.

#include <cstdint>
#include <string_view>

struct HashKey {
    std::uint64_t k0, k1;
};

std::uint64_t KeyedHash(const HashKey& key, std::string_view bytes);
