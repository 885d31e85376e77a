/*
 * Checks the dopant table against published ionisation levels. Each listed material code and
 * element must be found with the right kind, a level inside the listed range and a source text,
 * and the table must hold nothing else. It also checks how DopantsOf matches material names and
 * orders its full list, and the label text DopantLabel builds.
 */
#include "core/dopant_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Expected {
    int materialCode;
    const char* element;
    DopantKind kind;
    double lowest;  // meV: the spread of the published tables
    double highest;
};

constexpr DopantKind D = DopantKind::Donor;
constexpr DopantKind A = DopantKind::Acceptor;

// Kittel (Tables 8.1, 8.2) and Sze & Ng (Fig. 1.12) differ for some
// entries; each range holds both.
const Expected listed[] = {
    {1, "P", D, 44, 46},      {1, "As", D, 49, 54},    {1, "Sb", D, 39, 43},
    {1, "B", A, 44, 46},      {1, "Al", A, 57, 72},    {1, "Ga", A, 65, 74},
    {1, "In", A, 155, 160},   {2, "P", D, 12, 12.8},   {2, "As", D, 12.7, 14},
    {2, "Sb", D, 9.5, 10.3},  {2, "B", A, 10, 11},     {2, "Al", A, 10, 11},
    {2, "Ga", A, 10, 11.5},   {2, "In", A, 10, 12},    {3, "Si", D, 5.5, 6.2},
    {3, "Se", D, 5.5, 6.2},   {3, "Te", D, 5.5, 6.2},  {3, "Be", A, 26, 30},
    {3, "Zn", A, 29, 32},     {3, "C", A, 24, 27},
};

// Searches the whole table linearly, relying on DopantsOf("") to list every entry. It returns null
// when no entry matches, and the first test asserts on that before using the result.
const Dopant* Find(int materialCode, const std::string& element)
{
    for (const Dopant* dopant : DopantsOf(""))
        if (dopant->materialCode == materialCode && element == dopant->element)
            return dopant;
    return nullptr;
}

TEST(DopantTable, HoldsTheListedDopantsWithTheirPublishedLevels)
{
    for (const Expected& expected : listed) {
        SCOPED_TRACE(std::to_string(expected.materialCode) + " " + expected.element);
        const Dopant* dopant = Find(expected.materialCode, expected.element);
        ASSERT_NE(dopant, nullptr);
        EXPECT_EQ(dopant->kind, expected.kind);
        // The level is stored as text, so it is parsed before the range check; for example, P
        // under material 1 must read between 44 and 46 meV.
        const double meV = std::stod(dopant->meV);
        EXPECT_GE(meV, expected.lowest);
        EXPECT_LE(meV, expected.highest);
        EXPECT_GT(std::string(dopant->source).size(), 20u);
    }
    // The 20 listed pairs are distinct and each was found, so equal counts mean the table holds no
    // unlisted entry.
    EXPECT_EQ(std::size(dopantTable), std::size(listed));
}

TEST(DopantTable, FiltersByMaterialOrListsAllGrouped)
{
    // Material names are matched after trimming spaces and folding width and case: " Si" gives
    // seven entries, and the full-width lower-case "ｇａａｓ" gives GaAs's six.
    EXPECT_EQ(DopantsOf(" Si").size(), 7u);
    EXPECT_EQ(DopantsOf("ｇａａｓ").size(), 6u);
    for (const Dopant* dopant : DopantsOf(" Ge"))
        EXPECT_EQ(dopant->materialCode, 2);
    // A name that matches no material yields the whole table, with material codes never decreasing
    // along it.
    const auto all = DopantsOf("Sn");
    ASSERT_EQ(all.size(), 20u);
    for (std::size_t i = 1; i < all.size(); ++i)
        EXPECT_LE(all[i - 1]->materialCode, all[i]->materialCode);
    EXPECT_EQ(DopantMaterialName(3), "GaAs");
}

TEST(DopantTable, LabelsNameElementKindAndLevel)
{
    // The label joins element, kind and the table's level with full-width spaces.
    EXPECT_EQ(DopantLabel(*Find(1, "P")), "P　ドナー　45 meV");
    EXPECT_EQ(DopantLabel(*Find(3, "Zn")), "Zn　アクセプタ　31 meV");
}

}  // namespace
