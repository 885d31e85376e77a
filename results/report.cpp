#include "results/report.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableWidget>

#include "core/carrier_model.h"
#include "results/number_qtext.h"
#include "core/run_parameters.h"

namespace {

constexpr int HeaderRow = 14;

// Row 16 holds the point with ordinal 1 (10 K), row 115 that with 100.
int RowOfPoint(int ordinal)
{
    return HeaderRow + 1 + ordinal;
}

struct ParameterLabel {
    const char* prefix;
    const char* suffix;
};

// Column 1 of rows 0 to 9: prefix, the field's text as typed, unit.
constexpr ParameterLabel parameterLabels[NumericFieldCount] = {
    {"ドナー準位ΔEd=", "(meV)"},
    {"ドナー密度Nd=", "(cm^-3)"},
    {"アクセプタ準位ΔEa=", "(meV)"},
    {"アクセプタ密度Na=", "(cm^-3)"},
    {"Me/Mo=", ""},
    {"Mh/Mo=", ""},
    {"Mc=", ""},
    {"Eg(0)=", ""},
    {"α=", "×10^-4"},
    {"β=", ""},
};

constexpr const char* headers[ReportColumnCount] = {
    "温度Ｔ(K)", "電子濃度n(cm^-3)", "正孔濃度p(cm^-3)", "フェルミ準位(eV)", "バンドギャップ(eV)",
};

}  // namespace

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

QStringList LogLines(const QPlainTextEdit& log)
{
    return log.toPlainText().split(QLatin1Char('\n'));
}

void PublishParameterBlock(QTableWidget& grid, QPlainTextEdit& log, const RunParameters& run)
{
    log.clear();
    for (const std::string& text : run.texts)
        log.appendPlainText(QString::fromStdString(text));

    for (int field = 0; field < NumericFieldCount; ++field)
        SetCellText(grid, 0, field, NumberText(run.entered[field]));
    SetCellText(grid, 0, 10, QString());
    SetCellText(grid, 0, 11, QString());
    for (int field = 0; field < NumericFieldCount; ++field) {
        const ParameterLabel& label = parameterLabels[field];
        SetCellText(grid, 1, field,
                    QString::fromUtf8(label.prefix) + QString::fromStdString(run.texts[field]) +
                        QString::fromUtf8(label.suffix));
    }
    for (int column = 0; column < ReportColumnCount; ++column)
        SetCellText(grid, column, HeaderRow, QString::fromUtf8(headers[column]));
}

void PublishSweepPoint(QTableWidget& grid, QPlainTextEdit& log, int ordinal, const SweepPoint& point)
{
    const double values[ReportColumnCount] = {point.T, point.n, point.p, point.EF, point.Eg};
    for (int column = 0; column < ReportColumnCount; ++column)
        SetCellText(grid, column, RowOfPoint(ordinal), NumberText(values[column]));
    log.appendPlainText(NumberText(point.T) + QStringLiteral("   ") + NumberText(point.EF));
}
