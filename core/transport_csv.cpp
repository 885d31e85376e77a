/*
 * Turns a run's transport quantities into CSV text: a title row, then for each point its charges
 * from ChargesOfPoint, passed through TransportAt with the chosen Hall factor, as nine
 * GeneralFloatText fields. Which character separates the fields depends on DecimalSeparator.
 */
#include "core/transport_csv.h"

#include "core/number_text.h"

namespace {

constexpr const char* columnTitles[] = {
    "T (K)",           "n (cm^-3)", "p (cm^-3)",    "μn (cm^2/(V s))", "μp (cm^2/(V s))",
    "σ (S/cm)", "ρ (Ω cm)",  "R_H (cm^3/C)", "μ_H (cm^2/(V s))",
};

std::string Line(const std::vector<std::string>& fields, const std::string& separator)
{
    std::string line;
    for (const std::string& field : fields)
        line += (line.empty() ? "" : separator) + field;
    return line + "\r\n";
}

}  // namespace

std::string TransportCsvText(const TransportMaterial& material, const ModelParameters& params,
                             const std::vector<SweepPoint>& points, HallFactor factor)
{
    // A comma decimal separator would clash with comma-separated fields, so semicolons are used
    // then.
    const std::string separator = DecimalSeparator() == "," ? ";" : ",";
    std::string text = Line({std::begin(columnTitles), std::end(columnTitles)}, separator);
    for (const SweepPoint& point : points) {
        const Transport t = TransportAt(material, ChargesOfPoint(params, point), factor);
        std::vector<std::string> fields;
        for (const double value : {point.T, point.n, point.p, t.muN, t.muP, t.sigma, t.rho, t.RH, t.muH})
            fields.push_back(GeneralFloatText(value));
        text += Line(fields, separator);
    }
    return text;
}
