#pragma once
// Base64 (RFC 4648) of bytes, in the standard alphabet with padding for
// files, or in the URL-safe one without padding for an address.

#include <optional>
#include <string>
#include <string_view>

enum class Base64Alphabet { Standard, UrlSafe };

std::string Base64Text(std::string_view bytes, Base64Alphabet alphabet);
// The bytes, or none where `text` holds a character outside the alphabet,
// misplaced padding or a length no encoding gives.
std::optional<std::string> BytesOfBase64(std::string_view text, Base64Alphabet alphabet);
