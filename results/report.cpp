#include "results/report.h"

#include <QHeaderView>
#include <QTableWidget>

#include "results/number_qtext.h"
#include "results/parameter_log.h"

void SetUpReportGrid(QTableWidget& grid)
{
    grid.setColumnCount(ReportColumnCount);
    grid.setRowCount(ReportRowCount);
    grid.horizontalHeader()->hide();
    grid.verticalHeader()->hide();
    grid.horizontalHeader()->setDefaultSectionSize(128);
    grid.verticalHeader()->setMinimumSectionSize(12);
    grid.verticalHeader()->setDefaultSectionSize(12);
    // A row keeps 11 pixels beside its grid line: 10-pixel type is 11 high
    // with its accents and descenders. The fixed-pitch face's half-width
    // digits fit the longest number text, 21 characters, into a column;
    // unhinted, its full stop sits on the line instead of below it.
    QFont font(QStringLiteral("ＭＳ ゴシック"));
    font.setPixelSize(10);
    font.setHintingPreference(QFont::PreferNoHinting);
    grid.setFont(font);
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A long number is cut at the cell's edge, not shortened to "…".
    grid.setTextElideMode(Qt::ElideNone);
    grid.setWordWrap(false);
}

QString CellText(const QTableWidget& grid, int column, int row)
{
    const QTableWidgetItem* cell = grid.item(row, column);
    return cell ? cell->text() : QString();
}

void SetCellText(QTableWidget& grid, int column, int row, const QString& text)
{
    if (row >= grid.rowCount() || column >= grid.columnCount())
        return;  // the grid would drop the cell, but not free it
    if (QTableWidgetItem* cell = grid.item(row, column))
        cell->setText(text);
    else
        grid.setItem(row, column, new QTableWidgetItem(text));
}

void PublishParameterBlock(QTableWidget& grid, ParameterLog& log, const RunParameters& run)
{
    log.Clear();
    for (const std::string& text : run.texts)
        log.AppendLine(QString::fromStdString(text));

    for (int field = 0; field < NumericFieldCount; ++field)
        SetCellText(grid, 0, field, NumberText(run.entered[field]));
    SetCellText(grid, 0, 10, QString());
    SetCellText(grid, 0, 11, QString());
    for (int field = 0; field < NumericFieldCount; ++field)
        SetCellText(grid, 1, field,
                    QString::fromStdString(ReportParameterLabel(ParameterField(field), run.texts[field])));
    for (int column = 0; column < ReportColumnCount; ++column)
        SetCellText(grid, column, ReportHeaderRow, QString::fromUtf8(ReportHeader(column)));
}

void PublishSweepPoint(QTableWidget& grid, ParameterLog& log, int ordinal, const SweepPoint& point)
{
    const auto values = ReportValues(point);
    for (int column = 0; column < ReportColumnCount; ++column)
        SetCellText(grid, column, ReportRowOfPoint(ordinal), NumberText(values[column]));
    log.AppendLine(QString::fromStdString(LogLineOf(point)));
}
