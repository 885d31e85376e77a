#include "core/sheet_check.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

// Compound file constants.
constexpr std::string_view CompoundSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
constexpr std::uint32_t EndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t LastRegularSector = 0xFFFFFFFA;
constexpr std::size_t HeaderSize = 512;
constexpr std::size_t HeaderFatEntries = 109;
constexpr std::size_t DirectoryEntrySize = 128;
constexpr std::uint8_t StreamEntry = 2;
constexpr std::uint8_t RootEntry = 5;

// BIFF record types.
constexpr std::uint16_t BeginOfFile = 0x0809;
constexpr std::uint16_t EndOfFile = 0x000A;
constexpr std::uint16_t SheetEntry = 0x0085;

std::uint16_t U16(std::string_view bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

std::uint32_t U32(std::string_view bytes, std::size_t at)
{
    return U16(bytes, at) | static_cast<std::uint32_t>(U16(bytes, at + 2)) << 16;
}

// A compound file read only as far as its structure lies within its bytes.
class CompoundFile {
public:
    explicit CompoundFile(std::string_view bytes) : bytes_(bytes) {}

    // The named stream's bytes; none when the structure or the stream does
    // not lie whole within the file.
    std::optional<std::string> Stream(std::u16string_view name)
    {
        if (!ReadHeader() || !ReadFat())
            return std::nullopt;
        const std::optional<std::string> directory = Chain(U32(bytes_, 0x30), std::nullopt);
        if (!directory || directory->size() < DirectoryEntrySize)
            return std::nullopt;
        const std::string_view entries(*directory);
        if (static_cast<std::uint8_t>(entries[0x42]) != RootEntry)
            return std::nullopt;
        for (std::size_t at = 0; at + DirectoryEntrySize <= entries.size(); at += DirectoryEntrySize) {
            if (static_cast<std::uint8_t>(entries[at + 0x42]) == StreamEntry && NameOf(entries, at) == name)
                return StreamOf(entries, at);
        }
        return std::nullopt;
    }

private:
    bool ReadHeader()
    {
        if (bytes_.size() < HeaderSize || bytes_.substr(0, CompoundSignature.size()) != CompoundSignature ||
            U16(bytes_, 0x1C) != 0xFFFE)
            return false;
        const std::uint16_t sectorShift = U16(bytes_, 0x1E);
        const std::uint16_t miniShift = U16(bytes_, 0x20);
        if ((sectorShift != 9 && sectorShift != 12) || miniShift != 6)
            return false;
        sectorSize_ = std::size_t{1} << sectorShift;
        miniSectorSize_ = std::size_t{1} << miniShift;
        // The header takes the place of one sector.
        sectorCount_ = std::max<std::size_t>(bytes_.size() / sectorSize_, 1) - 1;
        miniCutoff_ = U32(bytes_, 0x38);
        return true;
    }

    // The allocation table, from the sectors the header and its extension
    // chain list. More of either than the file holds sectors is refused
    // before anything is read.
    bool ReadFat()
    {
        const std::uint32_t fatSectors = U32(bytes_, 0x2C);
        if (fatSectors == 0 || fatSectors > sectorCount_ || U32(bytes_, 0x48) > sectorCount_)
            return false;
        std::vector<std::uint32_t> listed;
        for (std::size_t i = 0; i < HeaderFatEntries && listed.size() < fatSectors; ++i)
            listed.push_back(U32(bytes_, 0x4C + 4 * i));
        std::uint32_t extension = U32(bytes_, 0x44);
        for (std::uint32_t count = U32(bytes_, 0x48); count > 0 && listed.size() < fatSectors; --count) {
            const std::optional<std::string_view> sector = Sector(extension);
            if (!sector)
                return false;
            const std::size_t perSector = sectorSize_ / 4 - 1;
            for (std::size_t i = 0; i < perSector && listed.size() < fatSectors; ++i)
                listed.push_back(U32(*sector, 4 * i));
            extension = U32(*sector, 4 * perSector);
        }
        if (listed.size() != fatSectors)
            return false;
        for (const std::uint32_t index : listed) {
            const std::optional<std::string_view> sector = Sector(index);
            if (!sector)
                return false;
            for (std::size_t at = 0; at < sectorSize_; at += 4)
                fat_.push_back(U32(*sector, at));
        }
        return true;
    }

    std::optional<std::string_view> Sector(std::uint32_t index) const
    {
        if (index > LastRegularSector)
            return std::nullopt;
        const std::size_t at = (std::size_t{index} + 1) * sectorSize_;
        if (at + sectorSize_ > bytes_.size())
            return std::nullopt;
        return bytes_.substr(at, sectorSize_);
    }

    // The sectors of a chain, joined, cut to `size` when given; none when a
    // sector lies outside the file, the chain is too short or longer than
    // the file has sectors, as a loop is.
    std::optional<std::string> Chain(std::uint32_t first, std::optional<std::uint64_t> size) const
    {
        std::string joined;
        std::size_t followed = 0;
        for (std::uint32_t index = first; index != EndOfChain; index = fat_[index]) {
            const std::optional<std::string_view> sector = Sector(index);
            if (!sector || index >= fat_.size() || ++followed > sectorCount_)
                return std::nullopt;
            joined.append(*sector);
        }
        return Cut(std::move(joined), size);
    }

    // The same in the mini stream, whose sectors the mini table chains.
    std::optional<std::string> MiniChain(std::string_view root, std::uint32_t first, std::uint64_t size) const
    {
        const std::optional<std::string> miniStream = StreamBytes(root, 0);
        const std::optional<std::string> miniFat = Chain(U32(bytes_, 0x3C), std::nullopt);
        if (!miniStream || !miniFat)
            return std::nullopt;
        const std::size_t entries = miniFat->size() / 4;
        std::string joined;
        for (std::uint32_t index = first; index != EndOfChain; index = U32(*miniFat, 4 * std::size_t{index})) {
            const std::size_t at = std::size_t{index} * miniSectorSize_;
            if (index >= entries || at + miniSectorSize_ > miniStream->size() || joined.size() >= miniStream->size())
                return std::nullopt;
            joined.append(*miniStream, at, miniSectorSize_);
        }
        return Cut(std::move(joined), size);
    }

    static std::optional<std::string> Cut(std::string joined, std::optional<std::uint64_t> size)
    {
        if (!size)
            return joined;
        if (*size > joined.size())
            return std::nullopt;
        joined.resize(*size);
        return joined;
    }

    // The stream of the directory entry at `at` of `entries`.
    std::optional<std::string> StreamOf(std::string_view entries, std::size_t at) const
    {
        const std::uint64_t size = U32(entries, at + 0x78);
        if (size < miniCutoff_)
            return MiniChain(entries.substr(0, DirectoryEntrySize), U32(entries, at + 0x74), size);
        return StreamBytes(entries, at);
    }

    std::optional<std::string> StreamBytes(std::string_view entries, std::size_t at) const
    {
        return Chain(U32(entries, at + 0x74), U32(entries, at + 0x78));
    }

    static std::u16string NameOf(std::string_view entries, std::size_t at)
    {
        const std::size_t length = U16(entries, at + 0x40);  // in bytes, with the terminating NUL
        std::u16string name;
        for (std::size_t i = 0; i + 2 < length && i < 64; i += 2)
            name += static_cast<char16_t>(U16(entries, at + i));
        return name;
    }

    std::string_view bytes_;
    std::size_t sectorSize_ = 0;
    std::size_t sectorCount_ = 0;
    std::size_t miniSectorSize_ = 0;
    std::uint32_t miniCutoff_ = 0;
    std::vector<std::uint32_t> fat_;
};

// The workbook stream's records fill it exactly; every BOF has its EOF and
// the globals hold at least one sheet entry besides a sheet of their own.
bool IsWholeBiffStream(std::string_view stream)
{
    if (stream.size() < 4 || U16(stream, 0) != BeginOfFile)
        return false;
    int open = 0;
    int substreams = 0;
    int sheetEntries = 0;
    std::size_t at = 0;
    for (; at + 4 <= stream.size(); at += 4 + U16(stream, at + 2)) {
        const std::uint16_t type = U16(stream, at);
        if (type == BeginOfFile) {
            ++open;
            ++substreams;
        } else if (type == EndOfFile && --open < 0) {
            return false;
        } else if (type == SheetEntry) {
            ++sheetEntries;
        }
    }
    return at == stream.size() && open == 0 && substreams >= 2 && sheetEntries >= 1;
}

}  // namespace

SheetExtent UsedExtent(std::string_view tabText)
{
    SheetExtent extent;
    int row = 0;
    int column = 0;
    bool cellHasText = false;
    const auto endCell = [&] {
        if (cellHasText) {
            extent.rows = row + 1;
            extent.columns = std::max(extent.columns, column + 1);
        }
        cellHasText = false;
    };
    for (const char c : tabText) {
        if (c == '\t') {
            endCell();
            ++column;
        } else if (c == '\n') {
            endCell();
            ++row;
            column = 0;
        } else {
            cellHasText = true;
        }
    }
    endCell();
    return extent;
}

bool IsWholeWorkbook(std::string_view bytes)
{
    CompoundFile file(bytes);
    const std::optional<std::string> workbook = file.Stream(u"Workbook");
    return workbook && IsWholeBiffStream(*workbook);
}

bool IsWholeCsv(std::string_view bytes, SheetExtent extent)
{
    int rows = 0;
    int fields = 1;
    bool quoted = false;
    for (const char c : bytes) {
        if (c == '"') {
            quoted = !quoted;  // a doubled quote turns it off and on again
        } else if (c == ',' && !quoted) {
            ++fields;
        } else if (c == '\n' && !quoted) {
            if (fields != std::max(extent.columns, 1))
                return false;
            ++rows;
            fields = 1;
        }
    }
    // An empty sheet is written as one empty line.
    const bool endsWithLine = !bytes.empty() && bytes.back() == '\n';
    return !quoted && endsWithLine && rows == std::max(extent.rows, 1);
}
