#pragma once
// Measured data read from a text file, to draw beside the model: a first
// line naming the columns, then one line per temperature. Columns are
// separated by commas or tabs (blanks around them are dropped), by
// semicolons in a line with semicolons and no tab (a comma is then a decimal
// point too), or, in a line with none of these, by blanks. A field may be
// quoted as spreadsheet programs write it ("T (K)"), and a line may end in
// a separator. The names, each optionally followed by a
// unit in brackets ("T (K)", "n（cm^-3）"):
//   T  or 温度          temperature, K (required)
//   n  or 電子濃度      electron density, cm^-3
//   p  or 正孔濃度      hole density, cm^-3
//   EF or フェルミ準位  Fermi level above the valence band edge, eV
//   rho or 抵抗率       resistivity, Ω·cm
//   RH  or ホール係数   Hall coefficient, cm^3/C, either sign
//   muH or ホール移動度 Hall mobility, cm^2/(V·s)
// T and at least one other column. Blank lines are skipped. Texts are UTF-8.

#include <string>
#include <string_view>
#include <vector>

#include "core/exceptions.h"

enum class MeasuredQuantity { T, n, p, EF, rho, RH, muH };

struct MeasuredColumn {
    MeasuredQuantity quantity;
    std::vector<double> values;  // one per row, in the file's order
};

struct MeasuredData {
    std::vector<double> T;
    std::vector<MeasuredColumn> columns;  // all but T, as the file orders them

    // The column of `quantity`; null where the file has none.
    const MeasuredColumn* Column(MeasuredQuantity quantity) const;
};

inline constexpr int MaxMeasuredRows = 10000;

// The largest measured-data file read: 10,000 rows of four numbers take
// well under 1 MiB even with 17 significant digits each.
inline constexpr long long MaxMeasuredFileBytes = 4 * 1024 * 1024;

// A file that cannot be drawn: the message names the line and the fault.
class EMeasuredData : public Exception {
public:
    EMeasuredData(int line, const std::string& fault);
    int Line() const { return line_; }

private:
    int line_;
};

// Throws Exception when a file of `size` bytes is larger than
// MaxMeasuredFileBytes.
void ThrowIfMeasuredFileTooLarge(long long size);

// Throws Exception naming what `bytes`, a file's content, is when it is no
// text: UTF-16, or binary (a NUL byte).
void ThrowIfNotText(std::string_view bytes);

// Reads the data from `text` (UTF-8, a byte order mark allowed). Throws
// EMeasuredData at the first fault: an unknown, repeated or missing column,
// a line with another number of fields than the header, a field that is not
// a finite number, T <= 0, a density, ρ or μ_H <= 0, R_H = 0, more than MaxMeasuredRows rows,
// or no row at all. A message quotes at most 40 characters of a field, with
// "…" where cut, and names the separators or the quoting where a fault
// comes from them.
MeasuredData ReadMeasuredData(std::string_view text);
