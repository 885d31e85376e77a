#include "core/measured_data.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/decimal_conversion.h"
#include "core/number_scanner.h"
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
    {"rho", "抵抗率", MeasuredQuantity::rho},
    {"RH", "ホール係数", MeasuredQuantity::RH},
    {"muH", "ホール移動度", MeasuredQuantity::muH},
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

constexpr const char* utf16Fault = "UTF-16 のファイルは読めません（UTF-8 か Shift_JIS で保存してください）";

// At most this many characters of a field are quoted in a message.
constexpr std::size_t quotedCharacters = 40;

// `field` as a message quotes it: its first characters, "…" where cut.
std::string Shown(std::string_view field)
{
    std::size_t characters = 0;
    for (std::size_t at = 0; at < field.size(); ++at) {
        const bool startsCharacter = (static_cast<unsigned char>(field[at]) & 0xC0) != 0x80;
        if (startsCharacter && characters++ == quotedCharacters)
            return std::string(field.substr(0, at)) + "…";
    }
    return std::string(field);
}

// How a line is split into fields.
enum class Separation { CommaOrTab, Semicolon, Blanks };

// What a message calls each separation, in the enum's order.
constexpr std::string_view separationNames[] = {"コンマかタブ", "セミコロン", "空白"};

std::string SeparationName(Separation separation)
{
    return std::string(separationNames[static_cast<int>(separation)]);
}

struct Field {
    std::string text;  // without its quotes, a doubled quote as one
    bool quoted = false;
};

struct Line {
    Separation separation = Separation::Blanks;
    std::vector<Field> fields;
    // The line ends in a separator: its last field is an empty one.
    bool trailingSeparator = false;
    // Commas split fields beside tabs: decimal commas cannot be read here.
    bool commasBesideTabs = false;
};

// The separation of a line, judged by the characters outside quotes: at
// commas and tabs; at semicolons in a line with semicolons and no tab; at
// runs of blanks in a line with none of these.
Separation SeparationOf(std::string_view line)
{
    bool quoted = false, semicolon = false, comma = false, tab = false;
    for (const char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted) {
            semicolon = semicolon || c == ';';
            comma = comma || c == ',';
            tab = tab || c == '\t';
        }
    }
    if (semicolon && !tab)
        return Separation::Semicolon;
    return comma || tab ? Separation::CommaOrTab : Separation::Blanks;
}

// The fields of a line (trimmed, not empty). A field may be quoted as
// spreadsheet programs write it, "T (K)", and then holds separators and
// blanks; a doubled quote in it stands for one.
Line Fields(std::string_view text, int lineNumber)
{
    Line line;
    line.separation = SeparationOf(text);
    line.commasBesideTabs = line.separation == Separation::CommaOrTab &&
                            text.find(',') != std::string_view::npos && text.find('\t') != std::string_view::npos;
    const std::string_view separators = line.separation == Separation::CommaOrTab ? ",\t"
                                        : line.separation == Separation::Semicolon ? ";"
                                                                                   : " \t";
    const bool blanks = line.separation == Separation::Blanks;
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    std::size_t at = 0;
    const auto skipBlanks = [&] {
        while (at < text.size() && isBlank(text[at]) && (blanks || separators.find(text[at]) == std::string_view::npos))
            ++at;
    };
    for (;;) {
        skipBlanks();
        Field field;
        if (at < text.size() && text[at] == '"') {
            field.quoted = true;
            for (++at;; ++at) {
                if (at == text.size())
                    throw EMeasuredData(lineNumber, "引用符「\"」が閉じていません");
                if (text[at] == '"' && (at + 1 == text.size() || text[at + 1] != '"'))
                    break;
                if (text[at] == '"')
                    ++at;
                field.text += text[at];
            }
            ++at;
            if (!blanks)
                skipBlanks();
            if (at < text.size() && separators.find(text[at]) == std::string_view::npos)
                throw EMeasuredData(lineNumber, "引用符で囲んだ欄「" + Shown(field.text) + "」の後に「" +
                                                    Shown(Trimmed(text.substr(at, text.find_first_of(separators, at) - at))) +
                                                    "」があります");
        } else {
            const std::size_t end = std::min(text.find_first_of(separators, at), text.size());
            field.text = Trimmed(text.substr(at, end - at));
            at = end;
        }
        if (!blanks || field.quoted || !field.text.empty())
            line.fields.push_back(std::move(field));
        if (at >= text.size())
            break;
        // Blanks between fields are skipped above; another separator is one
        // character.
        if (blanks)
            continue;
        if (++at == text.size()) {
            line.trailingSeparator = true;
            line.fields.push_back({});
            break;
        }
    }
    return line;
}

// Why a field may not have read as meant: a separator this line does not
// split at, a decimal comma outside a semicolon line, or quotes other
// than a pair of "; empty when nothing points to it.
std::string SeparatorHint(std::string_view field, Separation separation, bool number)
{
    if (field.find(';') != std::string_view::npos && separation != Separation::Semicolon)
        return "。タブのある行ではセミコロンは区切りになりません";
    if (field.find(',') != std::string_view::npos)
        return separation == Separation::Semicolon
                   ? (number ? "" : "。セミコロンで区切る行ではコンマは区切りになりません")
                   : (number ? "。小数点のコンマはセミコロンで区切る行でだけ読めます" : "");
    for (const std::string_view quote : {"\"", "'", "“", "”", "‘", "’"})
        if (field.find(quote) != std::string_view::npos)
            return "。引用符は欄の両端の「\"」だけが読めます";
    if (field.find('|') != std::string_view::npos)
        return "。区切りはコンマ、タブ、セミコロン（タブのない行）、空白のどれかです";
    return "";
}

// A column name without its unit in brackets.
std::string_view NameWithoutUnit(std::string_view field)
{
    const std::size_t bracket = std::min(field.find('('), field.find("（"));
    return Trimmed(field.substr(0, bracket));
}

std::vector<MeasuredQuantity> HeaderColumns(const Line& line, int lineNumber)
{
    std::vector<MeasuredQuantity> columns;
    for (std::size_t i = 0; i < line.fields.size(); ++i) {
        if (i + 1 == line.fields.size() && line.trailingSeparator)
            break;
        const std::string& field = line.fields[i].text;
        const std::string_view name = NameWithoutUnit(field);
        const auto known = std::find_if(std::begin(columnNames), std::end(columnNames),
                                        [&](const ColumnName& c) { return name == c.latin || name == c.japanese; });
        if (known == std::end(columnNames))
            throw EMeasuredData(lineNumber, "列名「" + Shown(field) +
                                                "」は使えません（T、n、p、EF、rho、RH、muH、温度、電子濃度、正孔濃度、フェルミ準位、抵抗率、ホール係数、ホール移動度 のいずれか）" +
                                                SeparatorHint(field, line.separation, false));
        if (std::find(columns.begin(), columns.end(), known->quantity) != columns.end())
            throw EMeasuredData(lineNumber, "列「" + Shown(field) + "」が二つあります");
        columns.push_back(known->quantity);
    }
    if (std::find(columns.begin(), columns.end(), MeasuredQuantity::T) == columns.end())
        throw EMeasuredData(lineNumber, "温度の列 T がありません");
    if (columns.size() < 2)
        throw EMeasuredData(lineNumber, "n、p、EF、rho、RH、muH の列がありません");
    return columns;
}

// A field of a sign, digits with an optional point and fraction digits, and
// an optional exponent with digits ("-1.5e+16", ".5", "5."), read exactly
// through the core's decimal conversion; the point is a comma too in a
// semicolon line. None for anything else or a value beyond the doubles.
std::optional<double> FiniteNumber(std::string_view field, Separation separation)
{
    NumberGrammar grammar;
    if (separation == Separation::Semicolon)
        grammar.otherPoint = ",";
    grammar.exponentNeedsDigits = true;
    const std::optional<ScannedNumber> number = ScanWholeNumber(field, grammar);
    if (!number)
        return std::nullopt;
    const double value = NearestDouble(number->digits, number->exponent);
    if (std::isinf(value))
        return std::nullopt;
    return number->negative ? -value : value;
}

double FieldValue(std::string_view field, Separation separation, MeasuredQuantity quantity, int line)
{
    const std::optional<double> value = FiniteNumber(field, separation);
    if (!value)
        throw EMeasuredData(line, "「" + Shown(field) + "」は数値ではありません" + SeparatorHint(field, separation, true));
    if (quantity == MeasuredQuantity::T && !(*value > 0))
        throw EMeasuredData(line, "温度 " + Shown(field) + " が 0 K 以下です");
    if ((quantity == MeasuredQuantity::n || quantity == MeasuredQuantity::p) && !(*value > 0))
        throw EMeasuredData(line, "濃度 " + Shown(field) + " が 0 以下です");
    // ρ, |R_H| and μ_H are drawn on logarithmic scales.
    if (quantity == MeasuredQuantity::rho && !(*value > 0))
        throw EMeasuredData(line, "抵抗率 " + Shown(field) + " が 0 以下です");
    if (quantity == MeasuredQuantity::RH && *value == 0)
        throw EMeasuredData(line, "ホール係数 " + Shown(field) + " が 0 です");
    if (quantity == MeasuredQuantity::muH && !(*value > 0))
        throw EMeasuredData(line, "ホール移動度 " + Shown(field) + " が 0 以下です");
    return *value;
}

// The fields of a data line against the header's: a trailing separator the
// header lacks is dropped; another count is a fault, told with the
// separations when they differ.
void CheckFieldCount(Line& row, const Line& header, std::size_t columns, int lineNumber)
{
    if (row.trailingSeparator && row.fields.size() == columns + 1)
        row.fields.pop_back();
    if (row.fields.size() == columns)
        return;
    std::string fault = "欄が " + IntegerText(static_cast<int>(row.fields.size())) + " 個あります（見出しは " +
                        IntegerText(static_cast<int>(columns)) + " 個）";
    // A line of one field is split at nothing: its separation tells nothing.
    if (row.separation != header.separation && row.fields.size() > 1)
        fault += "。見出しは" + SeparationName(header.separation) + "で、この行は" + SeparationName(row.separation) +
                 "で区切られています";
    else if (row.commasBesideTabs)
        fault += "。タブのある行ではコンマも区切りになります（小数点のコンマはセミコロンで区切る行でだけ読めます）";
    throw EMeasuredData(lineNumber, fault);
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

void ThrowIfMeasuredFileTooLarge(long long size)
{
    if (size > MaxMeasuredFileBytes)
        throw Exception("ファイルが大きすぎます（測定データは 4 MB まで）");
}

void ThrowIfNotText(std::string_view bytes)
{
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        throw Exception(utf16Fault);
    const std::size_t firstNul = bytes.find('\0');
    if (firstNul == std::string_view::npos)
        return;
    // UTF-16 without a byte order mark: Latin text has a NUL in every
    // other byte, on one side.
    const std::string_view head = bytes.substr(0, 512);
    std::size_t nuls[2] = {0, 0};
    for (std::size_t at = 0; at < head.size(); ++at)
        nuls[at % 2] += head[at] == '\0';
    const std::size_t pairs = head.size() / 2;
    if (pairs > 0 && (nuls[0] == 0 || nuls[1] == 0) && nuls[0] + nuls[1] >= pairs / 2)
        throw Exception(utf16Fault);
    throw Exception("テキストファイルではありません（NUL 文字を含むバイナリファイルです）");
}

MeasuredData ReadMeasuredData(std::string_view text)
{
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(byteOrderMark))
        text.remove_prefix(byteOrderMark.size());

    std::vector<MeasuredQuantity> header;
    Line headerLine;
    MeasuredData data;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view lineText = Trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        lineNumber = lineNumber + 1;
        if (lineText.empty())
            continue;
        if (header.empty()) {
            headerLine = Fields(lineText, lineNumber);
            header = HeaderColumns(headerLine, lineNumber);
            for (MeasuredQuantity quantity : header)
                if (quantity != MeasuredQuantity::T)
                    data.columns.push_back({quantity, {}});
            continue;
        }
        if (data.T.size() == MaxMeasuredRows)
            throw EMeasuredData(lineNumber, "データが " + IntegerText(MaxMeasuredRows) + " 行を超えています");
        Line row = Fields(lineText, lineNumber);
        CheckFieldCount(row, headerLine, header.size(), lineNumber);
        for (std::size_t i = 0; i < header.size(); ++i) {
            const double value = FieldValue(Trimmed(row.fields[i].text), row.separation, header[i], lineNumber);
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
