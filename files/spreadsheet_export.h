#pragma once
// The text a spreadsheet export hands over: rows 0 to 999 and columns 0 to 5
// of the report grid, each cell followed by a TAB and each row by an LF, in
// code page 932. Cells outside the grid or never filled are empty.

#include <QByteArray>

class QTableWidget;

constexpr int ExportRowCount = 1000;
constexpr int ExportColumnCount = 6;

QByteArray ExportGridText(const QTableWidget& grid);
