/*
 * Checks that FindMaterialPreset matches Si, Ge and GaAs regardless of letter case, surrounding
 * tabs, blanks or ideographic spaces, and full-width letters, and gives nullptr for anything else.
 * It also checks that UnknownMaterialMessage quotes the typed name.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/material_presets.h"

namespace {

TEST(MaterialPresets, ATypedNameChoosesItsMaterialWhateverTheBlanksAroundAndTheCase)
{
    const struct {
        const char* typed;
        int code;  // 0: no material
    } cases[] = {
        {" Si", 1},  {" Ge", 2},     {" GaAs", 3},   {"GaAs", 3},         {"gaas ", 3},   {"GAAS", 3},
        {"\tge\t", 2}, {"  si  ", 1}, {"ＧａＡｓ", 3}, {"\u3000Ge\u3000", 2}, {"", 0},       {" ", 0},
        {"Ga As", 0}, {"GaA", 0},     {"GaAsP", 0},  {"Ge2", 0},          {"xyz", 0},     {"シリコン", 0},
        {"G\xc3\xa9", 0}, {"Si\xff", 0},
    };
    for (const auto& c : cases) {
        const MaterialPreset* preset = FindMaterialPreset(c.typed);
        EXPECT_EQ(preset ? preset->materialCode : 0, c.code) << '"' << c.typed << '"';
    }
    // The length 3 keeps the NUL inside the string, so it reaches the lookup instead of ending the
    // name.
    EXPECT_EQ(FindMaterialPreset(std::string("Ge\0", 3)), nullptr);  // a NUL is no blank
}

TEST(MaterialPresets, AnUnknownNameIsQuotedAtMost40CharactersWithTheNamesThatWork)
{
    EXPECT_EQ(UnknownMaterialMessage("xyz"),
              "材料「xyz」は一覧にありません。Si、Ge、GaAs のどれかを選ぶか入力してください。");
    std::string forty;
    for (int i = 0; i < 40; ++i)
        forty += "あ";
    EXPECT_EQ(UnknownMaterialMessage(forty), "材料「" + forty + "」は一覧にありません。Si、Ge、GaAs のどれかを選ぶか入力してください。");
    // Forty-two characters are cut to the first 40 followed by "…", while exactly 40 are quoted
    // whole. Characters are counted, not bytes.
    EXPECT_EQ(UnknownMaterialMessage(forty + "いう"),
              "材料「" + forty + "…」は一覧にありません。Si、Ge、GaAs のどれかを選ぶか入力してください。");
}

}  // namespace
