#pragma once
// The two written records of a run: the report grid (parameters with labels,
// then one row per temperature) and the parameter log (the eleven field texts,
// then one "T   EF" line per temperature).

#include <QString>
#include <QStringList>

#include "core/report_layout.h"

class ParameterLog;
class QTableWidget;
// Gives an empty grid its size and its read-only cells.
void SetUpReportGrid(QTableWidget& grid);

// A cell's text; "" for a cell never written or outside the grid.
QString CellText(const QTableWidget& grid, int column, int row);
void SetCellText(QTableWidget& grid, int column, int row, const QString& text);

// At the start of a run: the log restarts with the field texts, and the grid
// receives the values, their labels and the header row.
void PublishParameterBlock(QTableWidget& grid, ParameterLog& log, const RunParameters& run);

// One temperature: its grid row and its log line.
void PublishSweepPoint(QTableWidget& grid, ParameterLog& log, int ordinal, const SweepPoint& point);
