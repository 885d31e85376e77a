#include "core/material_presets.h"

#include <cstddef>

const MaterialPreset materialPresets[3] = {
    {" Si", 1.17, 4.73, 636, 0.33, 0.55, 6, 1},
    {" Ge", 0.7437, 4.774, 235, 0.22, 0.29, 4, 2},
    {" GaAs", 1.519, 5.405, 204, 0.067, 0.47, 1, 3},
};

namespace {

constexpr std::size_t QuotedCharacters = 40;

bool IsContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The code point at `at` of UTF-8 text and the position after it; a byte
// that begins no sequence stands for itself.
char32_t NextCodePoint(const std::string& text, std::size_t& at)
{
    const auto lead = static_cast<unsigned char>(text[at++]);
    const int length = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char32_t code = length == 0 ? lead : lead & (0x3F >> length);
    for (int i = 0; i < length && at < text.size() && IsContinuationByte(text[at]); ++i)
        code = (code << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    return code;
}

// `text` without the blanks around it.
std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

// `typed` as a name compares: full-width ASCII and the ideographic blank as
// their ASCII forms, letters in lower case, blanks around it dropped. Other
// characters become a mark that no name holds.
std::string MaterialKey(const std::string& typed)
{
    std::string key;
    for (std::size_t at = 0; at < typed.size();) {
        char32_t code = NextCodePoint(typed, at);
        if (code == U'\u3000')
            code = U' ';
        else if (code >= U'\uFF01' && code <= U'\uFF5E')
            code -= 0xFEE0;
        if (code >= U'A' && code <= U'Z')
            code += U'a' - U'A';
        key += code < 0x80 ? static_cast<char>(code) : '\x80';
    }
    return Trimmed(key);
}

// At most `QuotedCharacters` characters of `text`, with "…" where cut.
std::string Quoted(const std::string& text)
{
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (IsContinuationByte(text[at]))
            continue;
        if (characters++ == QuotedCharacters)
            return text.substr(0, at) + "…";
    }
    return text;
}

}  // namespace

const MaterialPreset* FindMaterialPreset(const std::string& typed)
{
    const std::string key = MaterialKey(typed);
    for (const MaterialPreset& preset : materialPresets)
        if (key == MaterialKey(preset.comboText))
            return &preset;
    return nullptr;
}

std::string UnknownMaterialMessage(const std::string& typed)
{
    std::string names;
    for (const MaterialPreset& preset : materialPresets)
        names += (names.empty() ? "" : "、") + Trimmed(preset.comboText);
    return "材料「" + Quoted(typed) + "」は一覧にありません。" + names + " のどれかを選ぶか入力してください。";
}
