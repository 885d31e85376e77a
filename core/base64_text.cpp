/*
 * Encodes three bytes at a time into a 24-bit group and writes one letter for each 6 bits. Decodes
 * by gathering 6 bits per letter and giving out a byte whenever 8 have built up. The two alphabets
 * differ only in their last two letters, and padding is written and stripped only for the standard
 * one.
 */
#include "core/base64_text.h"

#include <cstdint>

namespace {

const char* Letters(Base64Alphabet alphabet)
{
    return alphabet == Base64Alphabet::Standard ? "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"
                                                : "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
}

int ValueOf(char c, Base64Alphabet alphabet)
{
    const char* letters = Letters(alphabet);
    // A linear search; '=' and any other character outside the 64 letters give -1.
    for (int i = 0; i < 64; ++i)
        if (letters[i] == c)
            return i;
    return -1;
}

}  // namespace

std::string Base64Text(std::string_view bytes, Base64Alphabet alphabet)
{
    const char* letters = Letters(alphabet);
    std::string text;
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::size_t count = bytes.size() - at < 3 ? bytes.size() - at : 3;
        std::uint32_t group = 0;
        for (std::size_t i = 0; i < 3; ++i)
            group = (group << 8) | (i < count ? static_cast<unsigned char>(bytes[at + i]) : 0u);
        // A group of `count` bytes needs count + 1 letters: two bytes give three letters, then one
        // '='.
        for (std::size_t i = 0; i <= count; ++i)
            text += letters[(group >> (18 - 6 * i)) & 0x3F];
        if (alphabet == Base64Alphabet::Standard)
            text.append(3 - count, '=');
    }
    return text;
}

std::optional<std::string> BytesOfBase64(std::string_view text, Base64Alphabet alphabet)
{
    if (alphabet == Base64Alphabet::Standard) {
        if (text.size() % 4 != 0)
            return std::nullopt;
        // Padding is stripped before the length check, so a leftover '=' elsewhere fails in
        // ValueOf.
        const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
        text.remove_suffix(padding);
    }
    // A single leftover letter holds only 6 bits, less than a byte, so no encoding ends that way.
    if (text.size() % 4 == 1)
        return std::nullopt;
    std::string bytes;
    std::uint32_t group = 0;
    int bits = 0;
    for (char c : text) {
        const int value = ValueOf(c, alphabet);
        if (value < 0)
            return std::nullopt;
        // Bits shifted out of the 32-bit group have already been written as bytes; only the low
        // `bits` bits are still pending.
        group = (group << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((group >> bits) & 0xFF);
        }
    }
    // The bits left over must be zero, as an encoder leaves them.
    if ((group & ((1u << bits) - 1)) != 0)
        return std::nullopt;
    return bytes;
}
