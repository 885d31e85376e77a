#pragma once
// Whether a file the spreadsheet application wrote is whole: what a file cut
// short, as a full disk leaves it, cannot pass. The application's exit code
// alone does not tell.

#include <string_view>

// The area of a TAB-separated text that holds cells: the rows up to the last
// one with a non-empty cell, the columns up to the last such column.
struct SheetExtent {
    int rows = 0;
    int columns = 0;

    bool operator==(const SheetExtent&) const = default;
};

SheetExtent UsedExtent(std::string_view tabText);

// An Excel 97-2003 workbook: a compound file whose header, allocation table,
// directory and "Workbook" stream all lie within the bytes, the stream being
// a run of BIFF records from the workbook's BOF to the EOF of its last
// sheet, with at least one sheet.
bool IsWholeWorkbook(std::string_view bytes);

// A comma-separated text of `extent`: one line, ended by LF, per row and
// extent.columns fields on each (quoted fields may hold commas and doubled
// quotes); an empty extent is one empty line.
bool IsWholeCsv(std::string_view bytes, SheetExtent extent);
