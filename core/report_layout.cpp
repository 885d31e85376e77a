/*
 * Builds the report's texts. A field's label wraps its typed text in a fixed prefix and unit,
 * headers come from a five-entry table, values follow column order, and a log line pairs T and EF
 * in general format.
 */
#include "core/report_layout.h"

#include "core/number_text.h"

namespace {

struct ParameterLabel {
    const char* prefix;
    const char* suffix;
};

// Indexed by ParameterField's value, so the rows must follow that enumeration's order.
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

std::string ReportParameterLabel(ParameterField field, const std::string& text)
{
    const ParameterLabel& label = parameterLabels[field];
    return label.prefix + text + label.suffix;
}

const char* ReportHeader(int column)
{
    // column must lie in 0 to ReportColumnCount - 1; the index is not checked.
    return headers[column];
}

std::array<double, ReportColumnCount> ReportValues(const SweepPoint& point)
{
    return {point.T, point.n, point.p, point.EF, point.Eg};
}

std::string LogLineOf(const SweepPoint& point)
{
    return GeneralFloatText(point.T) + "   " + GeneralFloatText(point.EF);
}
