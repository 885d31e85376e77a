#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "core/sheet_check.h"

namespace {

std::string Bytes(const char* name)
{
    std::ifstream file(std::string(SOREMINA_TEST_DATA) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(SheetCheck, AWorkbookCutShortAnywhereIsNotWhole)
{
    // As LibreOffice Calc wrote them: an empty sheet, whose workbook stream
    // lies in the mini stream, and a report, whose stream has sectors of
    // its own.
    for (const char* name : {"empty_sheet.xls", "report.xls"}) {
        const std::string workbook = Bytes(name);
        ASSERT_GT(workbook.size(), 5000u) << name;
        EXPECT_TRUE(IsWholeWorkbook(workbook)) << name;
        // A full disk leaves whole blocks, a killed writer any length.
        for (std::size_t size = 0; size < workbook.size(); size += size % 512 == 0 ? 97 : 512 - size % 512)
            ASSERT_FALSE(IsWholeWorkbook(std::string_view(workbook).substr(0, size))) << name << " cut to " << size;
    }
    EXPECT_FALSE(IsWholeWorkbook("earlier"));

    // Whole in length, but the workbook stream's last sector lost.
    std::string zeroed = Bytes("report.xls");
    std::fill(zeroed.end() - 4096, zeroed.end(), '\0');
    EXPECT_FALSE(IsWholeWorkbook(zeroed));
}

TEST(SheetCheck, TheUsedExtentEndsAtTheLastCellWithText)
{
    const struct {
        const char* text;
        SheetExtent extent;
    } cases[] = {
        {"", {0, 0}},
        {"\t\t\t\t\t\t\n\t\t\t\t\t\t\n", {0, 0}},
        {"x\t\t\n", {1, 1}},
        {"\t\t\n\ta\t\n\t\t\n", {2, 2}},
        {"a\tb\tc\t\t\t\t\n\t\t\t\t\t\t\nd\t\t\t\t\t\t\n", {3, 3}},
        {"a\tb", {1, 2}},  // no final TAB or LF
    };
    for (const auto& c : cases)
        EXPECT_EQ(UsedExtent(c.text), c.extent) << c.text;
}

TEST(SheetCheck, ACsvFileMustHoldEveryRowOfTheExtent)
{
    const std::string csv = "\"温度\",\"n\"\n10,\"1,5\"\n\"a \"\"b\"\"\",\n";
    const SheetExtent extent{3, 2};
    EXPECT_TRUE(IsWholeCsv(csv, extent));
    for (std::size_t size = 0; size < csv.size(); ++size)
        EXPECT_FALSE(IsWholeCsv(std::string_view(csv).substr(0, size), extent)) << "cut to " << size;
    EXPECT_FALSE(IsWholeCsv(csv, {4, 2}));
    EXPECT_FALSE(IsWholeCsv(csv, {3, 3}));
    // An empty sheet is written as one empty line.
    EXPECT_TRUE(IsWholeCsv("\n", {0, 0}));
    EXPECT_FALSE(IsWholeCsv("", {0, 0}));
}

}  // namespace
