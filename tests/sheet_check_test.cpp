#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#if __has_include(<sys/resource.h>)
#include <sys/resource.h>
#endif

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

void PutU16(std::string& bytes, std::size_t at, std::uint16_t value)
{
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

void PutU32(std::string& bytes, std::size_t at, std::uint32_t value)
{
    PutU16(bytes, at, static_cast<std::uint16_t>(value & 0xFFFF));
    PutU16(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

std::string Record(std::uint16_t type, std::size_t length)
{
    std::string record(4 + length, '\0');
    PutU16(record, 0, type);
    PutU16(record, 2, static_cast<std::uint16_t>(length));
    return record;
}

// A workbook stream of `size` bytes (at least 64): globals with one sheet
// entry, and a sheet, padded by a record of no meaning.
std::string WorkbookStream(std::size_t size)
{
    const std::string head = Record(0x0809, 16) + Record(0x0085, 8) + Record(0x000A, 0) + Record(0x0809, 16);
    return head + Record(0x0000, size - head.size() - 8) + Record(0x000A, 0);
}

constexpr std::uint32_t Free = 0xFFFFFFFF;
constexpr std::uint32_t End = 0xFFFFFFFE;

// A compound file of 512-byte sectors holding `stream` as "Workbook" in
// sectors of its own: the allocation table in sector 0, the directory in
// sector 1, the stream from sector 2 on.
std::string CompoundFile(const std::string& stream)
{
    const std::size_t streamSectors = (stream.size() + 511) / 512;
    std::string file(512 * (3 + streamSectors), '\0');
    file.replace(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
    PutU16(file, 0x1A, 3);
    PutU16(file, 0x1C, 0xFFFE);
    PutU16(file, 0x1E, 9);
    PutU16(file, 0x20, 6);
    PutU32(file, 0x2C, 1);     // allocation table sectors
    PutU32(file, 0x30, 1);     // directory
    PutU32(file, 0x38, 4096);  // mini stream cutoff
    PutU32(file, 0x3C, End);   // no mini table
    PutU32(file, 0x44, End);   // no table extension
    PutU32(file, 0x48, 0);
    for (std::size_t i = 0; i < 109; ++i)
        PutU32(file, 0x4C + 4 * i, i == 0 ? 0 : Free);

    const std::size_t fat = 512;
    for (std::size_t i = 0; i < 128; ++i)
        PutU32(file, fat + 4 * i, Free);
    PutU32(file, fat, 0xFFFFFFFD);
    PutU32(file, fat + 4, End);
    for (std::size_t i = 0; i < streamSectors; ++i)
        PutU32(file, fat + 4 * (2 + i), i + 1 == streamSectors ? End : static_cast<std::uint32_t>(3 + i));

    const auto entry = [&](std::size_t index, const std::u16string& name, std::uint8_t type, std::uint32_t start,
                           std::uint32_t size) {
        const std::size_t at = 1024 + 128 * index;
        for (std::size_t i = 0; i < name.size(); ++i)
            PutU16(file, at + 2 * i, name[i]);
        PutU16(file, at + 0x40, static_cast<std::uint16_t>(2 * (name.size() + 1)));
        file[at + 0x42] = static_cast<char>(type);
        PutU32(file, at + 0x44, Free);
        PutU32(file, at + 0x48, Free);
        PutU32(file, at + 0x4C, index == 0 ? 1 : Free);
        PutU32(file, at + 0x74, start);
        PutU32(file, at + 0x78, size);
    };
    entry(0, u"Root Entry", 5, End, 0);
    entry(1, u"Workbook", 2, 2, static_cast<std::uint32_t>(stream.size()));
    file.replace(1536, stream.size(), stream);
    return file;
}

TEST(SheetCheck, AStreamOfTheMiniStreamCutoffSizeLiesInSectorsOfItsOwn)
{
    for (const std::size_t size : {4096u, 4097u, 9000u}) {
        const std::string workbook = CompoundFile(WorkbookStream(size));
        EXPECT_TRUE(IsWholeWorkbook(workbook)) << size;
        EXPECT_FALSE(IsWholeWorkbook(std::string_view(workbook).substr(0, workbook.size() - 512))) << size;
    }
}

// Files made to have the check run away: loops and counts far beyond what
// the bytes hold.
std::vector<std::pair<std::string, std::string>> CraftedWorkbooks()
{
    std::vector<std::pair<std::string, std::string>> crafted;
    const std::string base = CompoundFile(WorkbookStream(4096));
    // 1 KB: many allocation sectors claimed, the table extension a sector
    // that names itself as the next.
    for (const std::uint32_t claimed : {0x4000u, 0xFFFFFFFFu}) {
        std::string file = base.substr(0, 1024);
        PutU32(file, 0x2C, claimed);
        PutU32(file, 0x44, 0);
        PutU32(file, 0x48, claimed);
        PutU32(file, 512 + 508, 0);
        crafted.emplace_back("extension loop claiming " + std::to_string(claimed), file);
    }
    // 12 KB: every sector an allocation sector, each entry naming sector 1,
    // the directory, as its own next.
    std::string loop(12 * 1024, '\0');
    loop.replace(0, 512, base.substr(0, 512));
    PutU32(loop, 0x2C, 23);
    for (std::size_t i = 0; i < 109; ++i)
        PutU32(loop, 0x4C + 4 * i, i < 23 ? static_cast<std::uint32_t>(i) : Free);
    for (std::size_t at = 512; at < loop.size(); at += 4)
        PutU32(loop, at, 1);
    crafted.emplace_back("directory loop", loop);
    return crafted;
}

// The report's structure with every field of the header that names a sector
// or a count, and every allocation entry, set to what a loop or a wild value
// makes of it.
std::vector<std::pair<std::string, std::string>> MutatedWorkbooks()
{
    std::vector<std::pair<std::string, std::string>> mutated;
    const std::string base = CompoundFile(WorkbookStream(4096));
    const std::uint32_t wild[] = {0, 1, 8, 9, 0xFFFFFFFA, 0xFFFFFFFD, End, Free};
    for (const std::size_t field : {0x2C, 0x30, 0x38, 0x3C, 0x40, 0x44, 0x48, 0x4C})
        for (const std::uint32_t value : wild) {
            std::string file = base;
            PutU32(file, field, value);
            mutated.emplace_back("header " + std::to_string(field) + " = " + std::to_string(value), file);
        }
    for (std::uint32_t sector = 0; sector < 11; ++sector) {
        std::string file = base;
        PutU32(file, 512 + 4 * sector, sector);
        mutated.emplace_back("sector " + std::to_string(sector) + " its own next", file);
    }
    return mutated;
}

#if GTEST_HAS_DEATH_TEST
// Holds memory (where no sanitizer reserves its shadow) and time far above
// what the check needs, where the system has such limits.
void LimitMemoryAndTime()
{
#if __has_include(<sys/resource.h>)
    constexpr rlim_t seconds = 20;
#if !defined(__SANITIZE_ADDRESS__)
    constexpr rlim_t bytes = rlim_t{256} << 20;
    const rlimit memory{bytes, bytes};
    setrlimit(RLIMIT_AS, &memory);
#endif
    const rlimit time{seconds, seconds};
    setrlimit(RLIMIT_CPU, &time);
#endif
}
#endif

// Checks every crafted and mutated file; the number of crafted files taken
// as whole.
int CraftedTakenAsWhole()
{
    for (const auto& [what, file] : MutatedWorkbooks())
        IsWholeWorkbook(file);
    int whole = 0;
    for (const auto& [what, file] : CraftedWorkbooks())
        whole += IsWholeWorkbook(file) ? 1 : 0;
    return whole;
}

TEST(SheetCheck, CraftedFilesAreAnsweredWithinWhatTheirSizeAllows)
{
#if GTEST_HAS_DEATH_TEST
    EXPECT_EXIT((LimitMemoryAndTime(), std::exit(CraftedTakenAsWhole())), testing::ExitedWithCode(0), "");
#else
    // No child process to hold within limits (WebAssembly): checked in place.
    EXPECT_EQ(CraftedTakenAsWhole(), 0);
#endif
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
    EXPECT_FALSE(IsWholeCsv(csv, {2, 2}));
    EXPECT_FALSE(IsWholeCsv(csv + "\n", extent));
    EXPECT_FALSE(IsWholeCsv(csv, {3, 3}));
    // An empty sheet is written as one empty line.
    EXPECT_TRUE(IsWholeCsv("\n", {0, 0}));
    EXPECT_FALSE(IsWholeCsv("", {0, 0}));
}

}  // namespace
