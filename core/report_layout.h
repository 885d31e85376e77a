#pragma once
// Where a run's results land in the report grid and what the parameter log
// holds: the cells' places, labels and headers and the log's lines. Texts are
// UTF-8.
#include <array>
#include <string>

#include "core/carrier_model.h"
#include "core/run_parameters.h"

constexpr int ReportColumnCount = 5;
constexpr int ReportRowCount = 116;
// The row of the five column headers; the points follow from two rows below.
constexpr int ReportHeaderRow = 14;

// Row 16 holds the point with ordinal 1 (10 K), row 115 that with 100.
constexpr int ReportRowOfPoint(int ordinal)
{
    return ReportHeaderRow + 1 + ordinal;
}

// Column 1 of a numeric field's row (its row is the field's number): the
// label, the field's text as typed and the unit, "ドナー準位ΔEd=39(meV)".
std::string ReportParameterLabel(ParameterField field, const std::string& text);

const char* ReportHeader(int column);

// A point's values in column order: T, n, p, EF, Eg.
std::array<double, ReportColumnCount> ReportValues(const SweepPoint& point);

// The log's line of a point: "300   0.919…".
std::string LogLineOf(const SweepPoint& point);
