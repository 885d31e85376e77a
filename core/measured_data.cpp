#include "core/measured_data.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "core/decimal_conversion.h"
#include "core/number_text.h"

namespace {

struct ColumnName {
    std::string_view latin;
    std::string_view japanese;
    MeasuredQuantity quantity;
};

constexpr ColumnName columnNames[] = {
    {"T", "温度", MeasuredQuantity::T},
    {"n", "電子濃度", MeasuredQuantity::n},
    {"p", "正孔濃度", MeasuredQuantity::p},
    {"EF", "フェルミ準位", MeasuredQuantity::EF},
};

std::string_view Trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The fields of a line: split at commas and tabs, or at runs of blanks in a
// line with neither.
std::vector<std::string_view> Fields(std::string_view line)
{
    std::vector<std::string_view> fields;
    const bool delimited = line.find_first_of(",\t") != std::string_view::npos;
    const std::string_view separators = delimited ? ",\t" : " ";
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find_first_of(separators, start);
        const std::string_view field = Trimmed(line.substr(start, end - start));
        if (delimited || !field.empty())
            fields.push_back(field);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return fields;
}

// A column name without its unit in brackets.
std::string_view NameWithoutUnit(std::string_view field)
{
    const std::size_t bracket = std::min(field.find('('), field.find("（"));
    return Trimmed(field.substr(0, bracket));
}

std::vector<MeasuredQuantity> HeaderColumns(std::string_view line, int lineNumber)
{
    std::vector<MeasuredQuantity> columns;
    for (std::string_view field : Fields(line)) {
        const std::string_view name = NameWithoutUnit(field);
        const auto known = std::find_if(std::begin(columnNames), std::end(columnNames),
                                        [&](const ColumnName& c) { return name == c.latin || name == c.japanese; });
        if (known == std::end(columnNames))
            throw EMeasuredData(lineNumber, "列名「" + std::string(field) + "」は使えません（T、n、p、EF のいずれか）");
        if (std::find(columns.begin(), columns.end(), known->quantity) != columns.end())
            throw EMeasuredData(lineNumber, "列「" + std::string(field) + "」が二つあります");
        columns.push_back(known->quantity);
    }
    if (std::find(columns.begin(), columns.end(), MeasuredQuantity::T) == columns.end())
        throw EMeasuredData(lineNumber, "温度の列 T がありません");
    if (columns.size() < 2)
        throw EMeasuredData(lineNumber, "n、p、EF の列がありません");
    return columns;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A field of a sign, digits with an optional point and fraction digits, and
// an optional exponent ("-1.5e+16", ".5", "5."), read exactly through the
// core's decimal conversion; none for anything else or a value beyond the
// doubles.
std::optional<double> FiniteNumber(std::string_view field)
{
    std::size_t at = 0;
    const auto sign = [&] {
        const bool negative = at < field.size() && field[at] == '-';
        if (at < field.size() && (field[at] == '+' || field[at] == '-'))
            ++at;
        return negative;
    };
    const auto digits = [&](std::string& into) {
        const std::size_t start = at;
        while (at < field.size() && IsDigit(field[at]))
            into += field[at++];
        return at - start;
    };
    const bool negative = sign();
    std::string mantissa;
    std::size_t count = digits(mantissa);
    std::int64_t exponent = 0;
    if (at < field.size() && field[at] == '.') {
        ++at;
        const std::size_t fraction = digits(mantissa);
        count += fraction;
        exponent -= static_cast<std::int64_t>(fraction);
    }
    if (count == 0)
        return std::nullopt;
    if (at < field.size() && (field[at] == 'e' || field[at] == 'E')) {
        ++at;
        const bool negativeExponent = sign();
        std::string written;
        if (digits(written) == 0)
            return std::nullopt;
        // Past a million every value is 0 or too large.
        std::int64_t value = 0;
        for (const char digit : written)
            value = std::min<std::int64_t>(value * 10 + (digit - '0'), 1000000);
        exponent += negativeExponent ? -value : value;
    }
    if (at != field.size())
        return std::nullopt;
    const double value = NearestDouble(mantissa, exponent);
    if (std::isinf(value))
        return std::nullopt;
    return negative ? -value : value;
}

double FieldValue(std::string_view field, MeasuredQuantity quantity, int line)
{
    const std::optional<double> value = FiniteNumber(field);
    if (!value)
        throw EMeasuredData(line, "「" + std::string(field) + "」は数値ではありません");
    if (quantity == MeasuredQuantity::T && !(*value > 0))
        throw EMeasuredData(line, "温度 " + std::string(field) + " が 0 K 以下です");
    if ((quantity == MeasuredQuantity::n || quantity == MeasuredQuantity::p) && !(*value > 0))
        throw EMeasuredData(line, "濃度 " + std::string(field) + " が 0 以下です");
    return *value;
}

}  // namespace

const MeasuredColumn* MeasuredData::Column(MeasuredQuantity quantity) const
{
    const auto found =
        std::find_if(columns.begin(), columns.end(), [&](const MeasuredColumn& c) { return c.quantity == quantity; });
    return found == columns.end() ? nullptr : &*found;
}

EMeasuredData::EMeasuredData(int line, const std::string& fault)
    : Exception(IntegerText(line) + " 行目: " + fault), line_(line)
{
}

MeasuredData ReadMeasuredData(std::string_view text)
{
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(byteOrderMark))
        text.remove_prefix(byteOrderMark.size());

    std::vector<MeasuredQuantity> header;
    MeasuredData data;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        lineNumber = lineNumber + 1;
        if (line.empty())
            continue;
        if (header.empty()) {
            header = HeaderColumns(line, lineNumber);
            for (MeasuredQuantity quantity : header)
                if (quantity != MeasuredQuantity::T)
                    data.columns.push_back({quantity, {}});
            continue;
        }
        if (data.T.size() == MaxMeasuredRows)
            throw EMeasuredData(lineNumber, "データが " + IntegerText(MaxMeasuredRows) + " 行を超えています");
        const std::vector<std::string_view> fields = Fields(line);
        if (fields.size() != header.size())
            throw EMeasuredData(lineNumber, "欄が " + IntegerText(static_cast<int>(fields.size())) + " 個あります（見出しは " +
                                                IntegerText(static_cast<int>(header.size())) + " 個）");
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const double value = FieldValue(fields[i], header[i], lineNumber);
            if (header[i] == MeasuredQuantity::T)
                data.T.push_back(value);
            else
                std::find_if(data.columns.begin(), data.columns.end(), [&](const MeasuredColumn& c) {
                    return c.quantity == header[i];
                })->values.push_back(value);
        }
    }
    if (header.empty())
        throw EMeasuredData(1, "見出しの行がありません");
    if (data.T.empty())
        throw EMeasuredData(lineNumber, "データの行がありません");
    return data;
}
