/*
 * Builds the export text over the fixed grid extent, turning each cell into code page 932 followed
 * by a TAB.
 */
#include "files/spreadsheet_export.h"

#include "platform/cp932.h"
#include "results/report.h"

QByteArray ExportGridText(const QTableWidget& grid)
{
    QByteArray text;
    for (int row = 0; row < ExportRowCount; ++row) {
        for (int column = 0; column < ExportColumnCount; ++column)
            text += ToCp932(CellText(grid, column, row)) + '\t';
        text += '\n';
    }
    return text;
}
