// The page's way into the core: a run read from the field texts and swept one
// temperature at a time with the chosen model, the number texts, the chart
// scales, titles, readout, note placement and data table, the energy levels
// picture, the parameter file's numbers, measured data, the material presets,
// the usage text and the chart guide, the carriers' regions, the transport
// quantities, the slope
// tool's fit, where texts stand in a chart's plot, the live curves' names in
// images, the projector's scale and the exercise a teacher's form makes.
// Texts cross as UTF-8 strings, lists as JavaScript arrays.
#include <emscripten/bind.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/activation_fit.h"
#include "core/axis_scale.h"
#include "core/band_diagram_strokes.h"
#include "core/carrier_titles.h"
#include "core/chart_readout.h"
#include "core/dopant_table.h"
#include "core/exceptions.h"
#include "core/exercise.h"
#include "core/kept_run_name.h"
#include "core/label_place.h"
#include "core/legend_place.h"
#include "core/material_presets.h"
#include "core/measured_data.h"
#include "core/neutrality_model.h"
#include "core/number_reader.h"
#include "core/number_text.h"
#include "core/plot_occupancy.h"
#include "core/region_bands.h"
#include "core/report_layout.h"
#include "core/run_parameters.h"
#include "core/sweep_temperatures.h"
#include "core/transport.h"
#include "core/transport_csv.h"
#include "core/transport_notes.h"
#include "core/usage_text.h"
#include "core/version.h"
#include "core/window_place.h"

using emscripten::val;

namespace {

constexpr int ParameterNumbersRead = 12;

val StringArray(const auto& texts)
{
    val array = val::array();
    for (const auto& text : texts)
        array.call<void>("push", std::string(text));
    return array;
}

// A point as the sweep published it: {T, n, p, EF, Eg}.
SweepPoint PublishedPoint(const val& point)
{
    return {point["T"].as<double>(), point["n"].as<double>(), point["p"].as<double>(), point["EF"].as<double>(),
            point["Eg"].as<double>()};
}

// The energy levels picture of a run's points, drawn as the desktop's
// energy levels page draws it: lines and texts in the order of drawing, at
// positions in the picture's pixels, with the values also as a list.
class RunLevels {
public:
    // `material` the run's mobilities, whose values follow the levels'; none
    // for a material without them.
    RunLevels(const ModelParameters& params, Statistics statistics, const TransportMaterial* material)
        : params_(params), statistics_(statistics), material_(material)
    {
    }

    // The picture of the published `point` ({T, n, p, EF, Eg}) in a frame
    // of `width` x `height` pixels.
    val Picture(const val& point, double width, double height, double scale, double lineHeight) const
    {
        const SweepPoint published = PublishedPoint(point);
        const EnergyLevels levels = LevelsAt(params_, statistics_, published);
        std::vector<std::string> values = LevelLines(params_, levels);
        for (const std::string& line : TransportLinesAt(material_, params_, published))
            values.push_back(line);
        return PictureObject(ShownLevels{levels, params_.Nd != 0, params_.Na != 0}, values,
                             {width, height, scale, lineHeight});
    }

    // The picture before a run's first point: the bare axis, no values.
    static val Empty(double width, double height, double scale, double lineHeight)
    {
        return PictureObject(std::nullopt, {}, {width, height, scale, lineHeight});
    }

private:
    static std::string ColorText(std::uint32_t rgb)
    {
        char text[8];
        std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgb));
        return text;
    }

    static val PointArray(const DiagramPoint& point)
    {
        return val::array(std::vector<double>{point.x, point.y});
    }

    static val LineObject(const DiagramLine& line)
    {
        val entry = val::object();
        entry.set("from", PointArray(line.from));
        entry.set("to", PointArray(line.to));
        entry.set("color", ColorText(line.rgb));
        entry.set("width", line.width);
        entry.set("dash", val::array(line.dash));
        return entry;
    }

    // A text vertically centred at y, beginning (left) or ending (right) at x.
    static val TextObject(const DrawnText& text)
    {
        const DiagramPoint anchor = AnchorOf(text);
        val entry = val::object();
        entry.set("text", text.text);
        entry.set("x", anchor.x);
        entry.set("y", anchor.y);
        entry.set("align", std::string(text.align == TextAlign::Right ? "right" : "left"));
        entry.set("color", ColorText(text.rgb));
        return entry;
    }

    // The lines and texts in the order of drawing, as the desktop draws them.
    static val PictureObject(const std::optional<ShownLevels>& shown, const std::vector<std::string>& values,
                             const DiagramFrame& frame)
    {
        const BandDiagramStrokes strokes = StrokesOf(LayOutBandDiagram(shown, values, frame), frame);
        val lines = val::array();
        for (const DiagramLine& line : strokes.lines)
            lines.call<void>("push", LineObject(line));
        val texts = val::array();
        for (const DrawnText& text : strokes.texts)
            texts.call<void>("push", TextObject(text));
        val picture = val::object();
        picture.set("lines", lines);
        picture.set("texts", texts);
        picture.set("values", StringArray(values));
        return picture;
    }

    const ModelParameters params_;
    const Statistics statistics_;
    const TransportMaterial* const material_;
};

// The transport quantities of a run's points, as the charts of 輸送特性
// draw them with the Hall factor 1 or 3π/8.
class RunTransport {
public:
    RunTransport(const ModelParameters& params, const TransportMaterial* material) : params_(params), material_(material)
    {
    }

    // The note of every chart: a material without mobilities named, else "".
    std::string Note() const { return material_ ? std::string() : NoMobilitiesNote(); }
    bool HasMobilities() const { return material_ != nullptr; }
    static std::string MarkText() { return HallSignChangeMarkText(); }

    // Takes the published `point` ({T, n, p, EF, Eg}).
    void Add(const val& point) { points_.push_back(PublishedPoint(point)); }

    // What the charts draw of the point at `index`: {x (1000/T), T, rho, RH
    // (|R_H|), muN, muP}, and where R_H changed its sign since the point
    // before, {signChange: its note}; null for a material without mobilities.
    val Drawn(int index, bool acousticFactor) const
    {
        if (!material_)
            return val::null();
        const HallFactor factor = FactorOf(acousticFactor);
        const PointCharges charges = ChargesOfPoint(params_, points_.at(index));
        const Transport t = TransportAt(*material_, charges, factor);
        val drawn = val::object();
        drawn.set("x", 1000 / charges.T);
        drawn.set("T", charges.T);
        drawn.set("rho", t.rho);
        drawn.set("RH", std::fabs(t.RH));
        drawn.set("muN", t.muN);
        drawn.set("muP", t.muP);
        if (index > 0) {
            const PointCharges before = ChargesOfPoint(params_, points_.at(index - 1));
            const double RHBefore = TransportAt(*material_, before, factor).RH;
            for (const double T : HallSignChanges({before.T, charges.T}, {RHBefore, t.RH}))
                drawn.set("signChange", HallSignChangeNote(T));
        }
        return drawn;
    }

    // The points so far as the desktop's transport CSV file holds them (its
    // text, UTF-8); "" for a material without mobilities.
    std::string CsvText(bool acousticFactor) const
    {
        return material_ ? TransportCsvText(*material_, params_, points_, FactorOf(acousticFactor)) : std::string();
    }

private:
    static HallFactor FactorOf(bool acousticFactor)
    {
        return acousticFactor ? HallFactor::AcousticPhonon : HallFactor::Unity;
    }

    const ModelParameters params_;
    const TransportMaterial* const material_;
    std::vector<SweepPoint> points_;
};

// The carriers' regions of a run's points as bands along 1000/T, growing
// with the run.
class RunRegions {
public:
    RunRegions(const ModelParameters& params, Statistics statistics) : params_(params), statistics_(statistics) {}

    // Takes the published `point` ({T, n, p, EF, Eg}); its region's name.
    std::string Add(const val& point)
    {
        const SweepPoint published = PublishedPoint(point);
        const CarrierRegion region = LevelsAt(params_, statistics_, published).region;
        bands_.Add({1000 / published.T, region});
        return RegionName(region);
    }

    // [{from, to, fromT, toT, region (0 freeze-out, 1 saturation, 2
    // intrinsic), name}] in ascending 1000/T: the ends along 1000/T and as
    // temperatures.
    val Bands() const
    {
        val bands = val::array();
        for (const RegionBand& band : bands_.Bands()) {
            val entry = val::object();
            entry.set("from", band.from);
            entry.set("to", band.to);
            entry.set("fromT", 1000 / band.from);
            entry.set("toT", 1000 / band.to);
            entry.set("region", static_cast<int>(band.region));
            entry.set("name", RegionName(band.region));
            bands.call<void>("push", entry);
        }
        return bands;
    }

private:
    const ModelParameters params_;
    const Statistics statistics_;
    RegionBands bands_;
};

// One run: its parameters as read at its start and its model, then its
// points in rising temperature, each with the report cells and the log line
// it writes and which of its carriers are degenerate; {error} with the
// message of a temperature the model cannot balance, which ends the run.
class Sweep {
public:
    explicit Sweep(const RunParameters& run)
        : model_(run.model), neutralityModel_(run.neutralityModel),
          material_(TransportMaterialOf(run.texts[MaterialCodeField]))
    {
    }

    // The run's energy levels, kept by the page beyond the sweep.
    RunLevels Levels() const { return RunLevels(model_, StatisticsOf(neutralityModel_), material_); }
    RunTransport Transports() const { return RunTransport(model_, material_); }
    RunRegions Regions() const { return RunRegions(model_, StatisticsOf(neutralityModel_)); }

    bool Done() const { return temperatures_.Done(); }

    val Next()
    {
        SweepPoint point;
        try {
            point = SolveNeutrality(neutralityModel_, model_, temperatures_.Current(), state_);
        } catch (const Exception& error) {
            val result = val::object();
            result.set("error", std::string(error.what()));
            return result;
        }
        ++ordinal_;
        temperatures_.Advance();
        std::vector<std::string> cells;
        for (double value : ReportValues(point))
            cells.push_back(GeneralFloatText(value));
        val result = val::object();
        result.set("ordinal", ordinal_);
        result.set("row", ReportRowOfPoint(ordinal_));
        result.set("x", 1000 / point.T);
        result.set("T", point.T);
        result.set("n", point.n);
        result.set("p", point.p);
        result.set("EF", point.EF);
        result.set("Eg", point.Eg);
        result.set("cells", StringArray(cells));
        result.set("logLine", LogLineOf(point));
        const Degeneracy degeneracy = DegeneracyOf(point);
        result.set("electronsDegenerate", degeneracy.electrons);
        result.set("holesDegenerate", degeneracy.holes);
        return result;
    }

private:
    const ModelParameters model_;
    const NeutralityModel neutralityModel_;
    const TransportMaterial* const material_;
    CarrierState state_{};
    SweepTemperatures temperatures_;
    int ordinal_ = 0;
};

// Reads the eleven field texts, in log order, as the start of a run does:
// {error} with the message of the first text that is no number, or the
// parameter block ({values, labels, headers, logLines, Nd, Na}), the run's
// name for keeping it, what the charts say of `model` (its note, the shape
// of its marks and what the readout adds to a marked point) and its sweep.
val StartRun(const val& fieldTexts, int model)
{
    ParameterTexts texts;
    for (int field = 0; field < ParameterFieldCount; ++field)
        texts[field] = fieldTexts[field].as<std::string>();
    val result = val::object();
    RunParameters run;
    try {
        run = ReadRunParameters(texts);
    } catch (const Exception& error) {
        result.set("error", std::string(error.what()));
        return result;
    }
    std::vector<std::string> values;
    std::vector<std::string> labels;
    for (int field = 0; field < NumericFieldCount; ++field) {
        values.push_back(GeneralFloatText(run.entered[field]));
        labels.push_back(ReportParameterLabel(ParameterField(field), texts[field]));
    }
    std::vector<std::string> headers;
    for (int column = 0; column < ReportColumnCount; ++column)
        headers.push_back(ReportHeader(column));
    result.set("values", StringArray(values));
    result.set("labels", StringArray(labels));
    result.set("headers", StringArray(headers));
    result.set("logLines", StringArray(texts));
    result.set("Nd", run.model.Nd);
    result.set("Na", run.model.Na);
    run.neutralityModel = NeutralityModel(model);
    result.set("name", KeptRunName(texts[MaterialCodeField], run.model.Nd, run.model.Na) + ModelTag(run.neutralityModel));
    result.set("modelNote", ModelNote(run.neutralityModel));
    result.set("markShape", std::string(StatisticsOf(run.neutralityModel) == Statistics::FermiDirac ? "ring" : "cross"));
    result.set("degeneracyNote", DegeneracyNote(run.neutralityModel));
    result.set("sweep", Sweep(run));
    return result;
}

// The numbers a parameter file begins with, at most twelve.
val ParameterNumbers(const std::string& text)
{
    NumberReader reader(text);
    val numbers = val::array();
    for (int read = 0; read < ParameterNumbersRead; ++read) {
        const std::optional<double> number = reader.Next();
        if (!number)
            break;
        numbers.call<void>("push", *number);
    }
    return numbers;
}

// `points` ({x, y}) as a chart holds them: {xs, ys} in ascending x, points
// of one x in the order given.
val AscendingPoints(std::vector<std::pair<double, double>> points)
{
    std::stable_sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    val xs = val::array();
    val ys = val::array();
    for (const auto& [x, y] : points) {
        xs.call<void>("push", x);
        ys.call<void>("push", y);
    }
    val curve = val::object();
    curve.set("xs", xs);
    curve.set("ys", ys);
    return curve;
}

// The curves of measured data: [{quantity, xs, ys, byT: {xs, ys}}], n, p
// and EF as the data order them, their points at x = 1000/T in ascending x
// as the charts hold them, and in byT at x = T in ascending T for a chart
// against T.
val CurvesOf(const MeasuredData& data)
{
    static constexpr const char* quantityNames[] = {"T", "n", "p", "EF", "rho", "RH", "muH"};
    val curves = val::array();
    for (const MeasuredColumn& column : data.columns) {
        std::vector<std::pair<double, double>> inverse;
        std::vector<std::pair<double, double>> temperatures;
        for (std::size_t i = 0; i < data.T.size(); ++i) {
            // The Hall chart draws |R_H|.
            const double y = column.quantity == MeasuredQuantity::RH ? std::fabs(column.values[i]) : column.values[i];
            inverse.emplace_back(1000 / data.T[i], y);
            temperatures.emplace_back(data.T[i], y);
        }
        val curve = AscendingPoints(inverse);
        curve.set("quantity", std::string(quantityNames[static_cast<int>(column.quantity)]));
        curve.set("byT", AscendingPoints(temperatures));
        curves.call<void>("push", curve);
    }
    return curves;
}

// The curves of a measured-data file: {error} with the message the desktop
// shows for a file too large, no text or no measured data, else {curves}.
// `bytes` are the file's first bytes, up to one beyond the limit; `text` is
// them decoded.
val MeasuredCurves(const std::string& bytes, const std::string& text)
{
    val result = val::object();
    MeasuredData data;
    try {
        ThrowIfMeasuredFileTooLarge(static_cast<long long>(bytes.size()));
        ThrowIfNotText(bytes);
        data = ReadMeasuredData(text);
    } catch (const Exception& error) {
        result.set("error", std::string(error.what()));
        return result;
    }
    result.set("curves", CurvesOf(data));
    return result;
}

int MeasuredFileLimit()
{
    return MaxMeasuredFileBytes;
}

// ---- Exercises: opened from a file or a link, one student's sample drawn
// as a measured set, the answers checked and summed up ----

int ExerciseFileLimit()
{
    return MaxExerciseFileBytes;
}

std::string ExerciseExtension()
{
    return ExerciseFileExtension;
}

// An exercise a student opened: its questions, the sample of the student
// number given, and the answers checked against that sample.
class OpenedExercise {
public:
    explicit OpenedExercise(Exercise exercise) : exercise_(std::move(exercise)) {}

    std::string Title() const { return exercise_.title; }
    bool PerStudent() const { return exercise_.perStudent; }

    // The material's name in the material box, which opening the exercise
    // chooses.
    std::string Material() const
    {
        for (const MaterialPreset& preset : materialPresets)
            if (preset.materialCode == exercise_.materialCode)
                return preset.comboText;
        return {};
    }

    // [{text, kind, tolerance, choices}]: each question's line, its kind
    // ("type", "level", "density", "dopant", "bandGap", "intrinsicOnset"),
    // its tolerance in percent as a number text (of the level for a dopant;
    // null for the type) and, where the answer is chosen as on the desktop, the choices
    // ([{label, answer}]: n or p, the material's dopants), else null.
    val Questions() const
    {
        static constexpr const char* kindNames[] = {"type", "level", "density", "dopant", "bandGap", "intrinsicOnset"};
        val questions = val::array();
        for (const ExerciseQuestion& question : exercise_.questions) {
            const bool chosen =
                question.kind == ExerciseQuestionKind::Type || question.kind == ExerciseQuestionKind::Dopant;
            val entry = val::object();
            entry.set("text", ExerciseQuestionText(question.kind));
            entry.set("kind", std::string(kindNames[static_cast<int>(question.kind)]));
            entry.set("tolerance", question.kind == ExerciseQuestionKind::Type
                                       ? val::null()
                                       : val(GeneralFloatText(question.tolerancePercent)));
            entry.set("choices", chosen ? Choices(question.kind) : val::null());
            questions.call<void>("push", entry);
        }
        return questions;
    }

    // The sample of the student number `typed` (anything where the exercise
    // is not per student): {error} with the message for a text that is no
    // student number, else the number read and the data as a measured set,
    // {student, name, curves}.
    val ChooseStudent(const std::string& typed)
    {
        val result = val::object();
        try {
            student_ = exercise_.perStudent ? ReadStudentNumber(typed) : 0;
        } catch (const Exception& error) {
            result.set("error", std::string(error.what()));
            return result;
        }
        sample_ = SampleOf(exercise_, student_);
        result.set("student", std::to_string(student_));
        result.set("name", exercise_.title);
        result.set("curves", CurvesOf(sample_.data));
        return result;
    }

    // The verdict on each of the `answers` (texts, one per question):
    // [{answered, correct, text, explanation}].
    val Check(const val& answers) const
    {
        val verdicts = val::array();
        for (const ExerciseVerdict& verdict : CheckAnswers(exercise_, sample_, AnswerTexts(answers))) {
            val entry = val::object();
            entry.set("answered", verdict.answered);
            entry.set("correct", verdict.correct);
            entry.set("text", verdict.text);
            entry.set("explanation", verdict.explanation);
            verdicts.call<void>("push", entry);
        }
        return verdicts;
    }

    std::string Summary(const val& answers) const
    {
        return ExerciseSummary(exercise_, student_, AnswerTexts(answers));
    }

private:
    val Choices(ExerciseQuestionKind kind) const
    {
        val choices = val::array();
        const auto add = [&](const std::string& label, const std::string& answer) {
            val choice = val::object();
            choice.set("label", label);
            choice.set("answer", answer);
            choices.call<void>("push", choice);
        };
        if (kind == ExerciseQuestionKind::Type) {
            add("n 型", "n");
            add("p 型", "p");
        } else {
            for (const Dopant* dopant : DopantsOf(DopantMaterialName(exercise_.materialCode)))
                add(DopantLabel(*dopant), dopant->element);
        }
        return choices;
    }

    static std::vector<std::string> AnswerTexts(const val& answers)
    {
        return emscripten::vecFromJSArray<std::string>(answers);
    }

    const Exercise exercise_;
    std::uint64_t student_ = 0;
    ExerciseSample sample_;
};

// Reads an exercise: {error} with the message for a damaged, truncated,
// tampered or newer one, else {exercise}.
val OpenedOrMessage(auto read)
{
    val result = val::object();
    try {
        result.set("exercise", OpenedExercise(read()));
    } catch (const Exception& error) {
        result.set("error", std::string(error.what()));
    }
    return result;
}

// An exercise file's first bytes, up to one beyond the limit.
val OpenExerciseFile(const std::string& bytes)
{
    return OpenedOrMessage([&] { return ReadExerciseFile(bytes); });
}

// An address's fragment, "#exercise=…".
val OpenExerciseLink(const std::string& fragment)
{
    return OpenedOrMessage([&] { return ReadExerciseLinkFragment(fragment); });
}

// ---- end of exercises ----

// The field texts a material box text chooses, {Eg0, alpha, beta, me, mh,
// Mc, code} and the material's listed name; null for a text that names no
// material.
val MaterialTexts(const std::string& comboText)
{
    const MaterialPreset* preset = FindMaterialPreset(comboText);
    if (!preset)
        return val::null();
    val texts = val::object();
    texts.set("name", std::string(preset->comboText));
    texts.set("Eg0", GeneralFloatText(preset->Eg0));
    texts.set("alpha", GeneralFloatText(preset->alpha));
    texts.set("beta", IntegerText(preset->beta));
    texts.set("me", GeneralFloatText(preset->me));
    texts.set("mh", GeneralFloatText(preset->mh));
    texts.set("Mc", IntegerText(preset->Mc));
    texts.set("code", IntegerText(preset->materialCode));
    return texts;
}

val MaterialNames()
{
    std::vector<std::string> names;
    for (const MaterialPreset& preset : materialPresets)
        names.push_back(preset.comboText);
    return StringArray(names);
}

// The dopants the material box text `typed` offers: {material, label,
// element, field (the id of the field it fills), meV, source}.
val Dopants(const std::string& typed)
{
    val list = val::array();
    for (const Dopant* dopant : DopantsOf(typed)) {
        val entry = val::object();
        entry.set("material", DopantMaterialName(dopant->materialCode));
        entry.set("element", std::string(dopant->element));
        entry.set("label", DopantLabel(*dopant));
        entry.set("field", std::string(dopant->kind == DopantKind::Donor ? "Edit1" : "Edit3"));
        entry.set("meV", std::string(dopant->meV));
        entry.set("source", std::string(dopant->source));
        list.call<void>("push", entry);
    }
    return list;
}

val CarrierTitleTexts(bool electronsShown, bool holesShown, double Nd, double Na)
{
    const CarrierTitles titles = CarrierTitlesFor(electronsShown, holesShown, DopingTypeOf(Nd, Na));
    val result = val::object();
    result.set("leftAxis", std::string(titles.leftAxis));
    result.set("chart", std::string(titles.chart));
    return result;
}

val RangeObject(AxisRange range)
{
    val result = val::object();
    result.set("lower", range.lower);
    result.set("upper", range.upper);
    return result;
}

// The extremes of `values`, of the positive ones only on a logarithmic axis.
RunningExtremes ExtremesOf(const val& values, bool positiveOnly)
{
    RunningExtremes extremes(positiveOnly);
    const int count = values["length"].as<int>();
    for (int i = 0; i < count; ++i)
        extremes.Add(values[i].as<double>());
    return extremes;
}

// The full view of an axis over `values`: decades, from a fixed lower end
// (when `fixedLower` is a number) or the values' range.
val FitAxis(const val& values, bool logarithmic, const val& fixedLower)
{
    if (logarithmic)
        return RangeObject(FitDecades(ExtremesOf(values, true)));
    const RunningExtremes extremes = ExtremesOf(values, false);
    if (fixedLower.isNumber())
        return RangeObject(FitLinearFrom(fixedLower.as<double>(), extremes));
    return RangeObject(FitLinear(extremes));
}

val ViewWithin(double lower, double upper, double fullLower, double fullUpper, bool logarithmic)
{
    return RangeObject(KeepWithin({lower, upper}, ViewLimits({fullLower, fullUpper}, logarithmic), logarithmic));
}

val TickObjects(const std::vector<AxisTick>& ticks)
{
    val result = val::array();
    for (const AxisTick& tick : ticks) {
        val entry = val::object();
        entry.set("value", tick.value);
        entry.set("label", tick.label);
        result.call<void>("push", entry);
    }
    return result;
}

val Ticks(double lower, double upper, bool logarithmic, int fitting)
{
    return TickObjects(logarithmic ? DecadeTicks({lower, upper}, fitting) : TenthsTicks({lower, upper}, fitting));
}

// The bottom axis's ticks: round steps of 1000/T, or decades of T on a
// logarithmic axis, at most `fitting` of them labelled.
// The bottom axis is logarithmic only along T in kelvins (the mobility chart).
val BottomTicks(double lower, double upper, bool logarithmic, int fitting)
{
    return TickObjects(logarithmic ? KelvinDecadeTicks({lower, upper}, fitting) : RoundStepTicks({lower, upper}, 5));
}

val ShiftedViewObject(double lower, double upper, double fraction, bool logarithmic)
{
    return RangeObject(ShiftedView({lower, upper}, fraction, logarithmic));
}

double AxisFractionOf(double value, double lower, double upper, bool logarithmic)
{
    return AxisFraction(value, {lower, upper}, logarithmic);
}

double AxisValueAtFraction(double fraction, double lower, double upper, bool logarithmic)
{
    return AxisValueAt(fraction, {lower, upper}, logarithmic);
}

// The index of the value nearest to `x` in the ascending `xs`, -1 for none.
int NearestIndex(const val& xs, double x)
{
    return NearestByX(xs["length"].as<int>(), [&](int i) { return xs[i].as<double>(); }, x);
}

// A chart's x as 1000/T: x itself, or 1000/x on a chart against T
// (`temperatureAxis`).
double InverseTemperatureOf(double x, bool temperatureAxis)
{
    return temperatureAxis ? 1000 / x : x;
}

// A chart's x as T.
double TemperatureOf(double x, bool temperatureAxis)
{
    return temperatureAxis ? x : 1000 / x;
}

// The index of the temperature in the ascending `temperatures` nearest to
// that of a chart's x, -1 for none.
int NearestTemperatureIndex(const val& temperatures, double x, bool temperatureAxis)
{
    return NearestByX(temperatures["length"].as<int>(), [&](int i) { return temperatures[i].as<double>(); },
                      TemperatureOf(x, temperatureAxis));
}

val Heading(double x, bool temperatureAxis)
{
    return StringArray(ReadoutHeading(InverseTemperatureOf(x, temperatureAxis)));
}

PlotBox BoxOf(const val& box)
{
    return {box["left"].as<double>(), box["top"].as<double>(), box["right"].as<double>(), box["bottom"].as<double>()};
}

// The `curves` ([{points: [x0, y0, x1, …], reach}], lines through their
// points in pixels, a non-finite point breaking a line) on cells of
// `cellSize` pixels of `plot`.
std::vector<CurveCells> CurveCellsOf(const PlotBox& plot, double cellSize, const val& curves)
{
    std::vector<CurveCells> cells;
    const int curveCount = curves["length"].as<int>();
    cells.reserve(curveCount);
    for (int c = 0; c < curveCount; ++c) {
        const std::vector<double> points = emscripten::convertJSArrayToNumberVector<double>(curves[c]["points"]);
        CurveCells& curve = cells.emplace_back(plot, cellSize, curves[c]["reach"].as<double>());
        for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
            const PlotPoint point{points[i], points[i + 1]};
            const bool joined = i > 0 && std::isfinite(points[i - 2]) && std::isfinite(points[i - 1]);
            curve.AddLine(joined ? PlotPoint{points[i - 2], points[i - 1]} : point, point);
        }
    }
    return cells;
}

// What `curves` and the `boxes` ([{left, top, right, bottom}]) take of a plot.
PlotOccupancy OccupancyOf(const std::vector<CurveCells>& curves, const val& boxes)
{
    PlotOccupancy taken;
    for (const CurveCells& curve : curves)
        taken.AddCurve(curve);
    for (int b = 0; b < boxes["length"].as<int>(); ++b)
        taken.AddBox(BoxOf(boxes[b]));
    return taken;
}

constexpr const char* placeNames[] = {"TopRight", "TopLeft", "BottomRight", "BottomLeft", "Outside"};

// Where a note of `width` × `height` stands in `plot` ({left, top, right,
// bottom}, pixels, y down) by the legend's rule, tried first in `current`
// (a corner's name): clear of the `curves` ([{points: [x0, y0, x1, …],
// reach}], lines through their points, non-finite ends breaking them) and
// the `boxes` taken already: {place, left, top, right, bottom}, the place's
// name and the note's box, or {place: "Outside"} where no corner is free.
val NotePlace(const val& plot, double width, double height, const val& curves, const val& boxes,
                const std::string& current)
{
    // As the desktop's charts: the note touches the plot's edges and keeps
    // 2 pixels from anything; curves are judged on cells of 8 pixels.
    constexpr double inset = 0;
    constexpr double clearance = 2;
    constexpr double cellSize = 8;
    const PlotBox box = BoxOf(plot);
    const std::vector<CurveCells> cells = CurveCellsOf(box, cellSize, curves);
    const PlotOccupancy taken = OccupancyOf(cells, boxes);
    LegendPlace first = LegendPlace::TopRight;
    for (int place = 0; place < 4; ++place)
        if (current == placeNames[place])
            first = LegendPlace(place);
    const LegendPlace place = ChooseLegendPlace(box, width, height, inset, clearance, taken, first);
    val result = val::object();
    result.set("place", std::string(placeNames[int(place)]));
    if (place == LegendPlace::Outside)
        return result;
    const PlotBox note = LegendBox(box, width, height, inset, place);
    result.set("left", note.left);
    result.set("top", note.top);
    result.set("right", note.right);
    result.set("bottom", note.bottom);
    return result;
}

val TableTemperatures(double x, bool temperatureAxis)
{
    return StringArray(DataTableTemperatures(InverseTemperatureOf(x, temperatureAxis)));
}

// The slope tool's line through the points of a curve ({xs, ys}) with x in
// [from, to]: {from, to, yFrom, yTo, label}, the line across the range
// ascending; a power law against T where `temperatureAxis`, else an
// activation energy against 1000/T; null where fewer than two points are
// fitted.
val SlopeFit(const val& xs, const val& ys, double from, double to, bool temperatureAxis)
{
    std::vector<CurvePoint> points;
    const int count = xs["length"].as<int>();
    for (int i = 0; i < count; ++i)
        points.push_back({xs[i].as<double>(), ys[i].as<double>()});
    const std::optional<FittedSlope> line =
        FitSlope(temperatureAxis ? SlopeKind::PowerLaw : SlopeKind::Activation, points, from, to);
    if (!line)
        return val::null();
    val fit = val::object();
    fit.set("from", line->from);
    fit.set("to", line->to);
    fit.set("yFrom", line->yFrom);
    fit.set("yTo", line->yTo);
    fit.set("label", line->label);
    return fit;
}

val BoxObject(const PlotBox& box)
{
    val result = val::object();
    result.set("left", box.left);
    result.set("top", box.top);
    result.set("right", box.right);
    result.set("bottom", box.bottom);
    return result;
}

PlotPoint PointFrom(const val& point)
{
    return {point[0].as<double>(), point[1].as<double>()};
}

// Where the texts of a chart's plot stand, as the desktop's chart places
// them: in `layout` ({plot, clearance, inset, curves: [{points: [x0, y0,
// x1, y1, …], reach}], boxes, bands: [{left, right, length, thickness}], lines: [{a, b,
// width, height, current}]}, pixels with y down), each region name down its
// band (`inset` below the top at the highest) and then each slope label
// beside its line, clear of the curves, the boxes (legend, note) and each
// other; a label's `current` place (as returned) is kept while free.
// {bands: [box or null], lines: [{box, anchor, leader: [[x, y], [x, y]] or
// null} or null]}; a null has no free place and goes to the legend.
val PlaceTexts(const val& layout)
{
    const PlotBox plot = BoxOf(layout["plot"]);
    const double clearance = layout["clearance"].as<double>();
    constexpr double cell = 8;
    const std::vector<CurveCells> curves = CurveCellsOf(plot, cell, layout["curves"]);
    PlotOccupancy taken = OccupancyOf(curves, layout["boxes"]);

    val bandPlaces = val::array();
    const val bands = layout["bands"];
    for (int i = 0; i < bands["length"].as<int>(); ++i) {
        const val band = bands[i];
        const std::optional<PlotBox> place =
            PlaceBandName(plot, band["left"].as<double>(), band["right"].as<double>(), band["length"].as<double>(),
                          band["thickness"].as<double>(), layout["inset"].as<double>(), clearance, taken);
        if (place)
            taken.AddBox(*place);
        bandPlaces.call<void>("push", place ? BoxObject(*place) : val::null());
    }
    val linePlaces = val::array();
    const val lines = layout["lines"];
    for (int i = 0; i < lines["length"].as<int>(); ++i) {
        const val line = lines[i];
        std::optional<LabelPlace> current;
        if (const val before = line["current"]; !before.isUndefined() && !before.isNull())
            current = LabelPlace{BoxOf(before["box"]), PointFrom(before["anchor"]), !before["leader"].isNull()};
        const std::optional<LabelPlace> place =
            PlaceLineLabel(plot, PointFrom(line["a"]), PointFrom(line["b"]), line["width"].as<double>(),
                           line["height"].as<double>(), clearance, taken, current);
        if (!place) {
            linePlaces.call<void>("push", val::null());
            continue;
        }
        taken.AddBox(place->box);
        val entry = val::object();
        entry.set("box", BoxObject(place->box));
        entry.set("anchor", val::array(std::vector<double>{place->anchor.x, place->anchor.y}));
        entry.set("leader", val::null());
        if (place->leader) {
            const PlotPoint start = LeaderStart(place->box, place->anchor);
            taken.AddLeader(start, place->anchor);
            entry.set("leader", val::array(std::vector<val>{val::array(std::vector<double>{start.x, start.y}),
                                                            val::array(std::vector<double>{place->anchor.x,
                                                                                           place->anchor.y})}));
        }
        linePlaces.call<void>("push", entry);
    }
    val result = val::object();
    result.set("bands", bandPlaces);
    result.set("lines", linePlaces);
    return result;
}

// ---- Making an exercise (ファイル > 演習を作る...) ----

// The form's keys of the data columns and of the questions, in the core's order.
constexpr const char* exerciseColumnKeys[] = {"carrierDensity", "resistivity", "hallCoefficient"};
constexpr const char* exerciseQuestionKeys[] = {"type", "level", "density", "dopant", "bandGap", "intrinsicOnset"};

// The questions a teacher may set: [{key, text, tolerance}], the default
// tolerance's text for those that have one.
val ExerciseQuestions()
{
    val list = val::array();
    for (int kind = 0; kind < int(std::size(exerciseQuestionKeys)); ++kind) {
        val entry = val::object();
        entry.set("key", std::string(exerciseQuestionKeys[kind]));
        entry.set("text", ExerciseQuestionText(ExerciseQuestionKind(kind)));
        if (ExerciseQuestionKind(kind) != ExerciseQuestionKind::Type)
            entry.set("tolerance", GeneralFloatText(DefaultTolerancePercent(ExerciseQuestionKind(kind))));
        list.call<void>("push", entry);
    }
    return list;
}

// A setting of the form the core refuses: the form's key of its field ("" for
// the exercise as a whole) and the core's message.
struct ExerciseFormError {
    std::string field;
    std::string message;
};

// The texts of the making form by their keys, read as the core reads them.
class ExerciseForm {
public:
    explicit ExerciseForm(const val& form) : form_(form) {}

    std::string Text(const std::string& key) const { return form_[key].as<std::string>(); }
    bool Flag(const std::string& key) const { return form_[key].as<bool>(); }

    // The number of a field's text, as a parameter field's is read.
    double Number(const std::string& key) const
    {
        try {
            return FloatFromText(Text(key));
        } catch (const Exception& error) {
            throw ExerciseFormError{key, error.what()};
        }
    }

    // A seed, read as the desktop reads it.
    std::uint64_t Seed(const std::string& key) const
    {
        try {
            return ReadExerciseSeed(Text(key));
        } catch (const Exception& error) {
            throw ExerciseFormError{key, error.what()};
        }
    }

    // The keys of a list (columns, questions) as indices into `keys`.
    template <std::size_t N>
    std::vector<int> Chosen(const char* list, const char* const (&keys)[N]) const
    {
        std::vector<int> chosen;
        for (const std::string& key : emscripten::vecFromJSArray<std::string>(form_[list]))
            chosen.push_back(int(std::find(std::begin(keys), std::end(keys), key) - std::begin(keys)));
        return chosen;
    }

    // The donor's or the acceptor's settings, `prefix` "donor" or "acceptor".
    ExerciseDopant Dopant(const std::string& prefix) const
    {
        return {Text(prefix + "Element"), Number(prefix + "Level"), Number(prefix + "Low"), Number(prefix + "High")};
    }

private:
    const val& form_;
};

Exercise ExerciseOf(const ExerciseForm& form)
{
    Exercise exercise;
    exercise.title = form.Text("title");
    exercise.materialCode = FindMaterialPreset(form.Text("material"))->materialCode;
    exercise.donor = form.Dopant("donor");
    exercise.acceptor = form.Dopant("acceptor");
    for (const int column : form.Chosen("columns", exerciseColumnKeys))
        exercise.columns.push_back(ExerciseColumn(column));
    exercise.firstT = form.Number("firstT");
    exercise.lastT = form.Number("lastT");
    exercise.stepT = form.Number("stepT");
    exercise.noisePercent = form.Number("noise");
    exercise.seed = form.Seed("seed");
    exercise.perStudent = form.Flag("perStudent");
    for (const int kind : form.Chosen("questions", exerciseQuestionKeys)) {
        const std::string key = exerciseQuestionKeys[kind];
        const bool tolerated = ExerciseQuestionKind(kind) != ExerciseQuestionKind::Type;
        exercise.questions.push_back(
            {ExerciseQuestionKind(kind), tolerated ? form.Number("tolerance-" + key) : 0, form.Text("explanation-" + key)});
    }
    return exercise;
}

// The exercise of the making form ({title, material (the material box's
// text), donorElement, donorLevel, donorLow, donorHigh, the same for the
// acceptor, columns: [keys], firstT, lastT, stepT, noise, seed, perStudent,
// questions: [keys], tolerance-<key>, explanation-<key>}, numbers as texts)
// with a new check key from `entropy` (the browser's random 32-bit numbers):
// {error, field} with the core's message and the key of the field it names
// ("" for none), or {file, fragment}, the exercise file's text and the
// address's fragment ("#exercise=…").
val MakeExercise(const val& form, const val& entropy)
{
    val result = val::object();
    try {
        Exercise exercise = ExerciseOf(ExerciseForm(form));
        ThrowIfExerciseInvalid(exercise);
        std::string bytes;
        for (const std::uint32_t number : emscripten::vecFromJSArray<std::uint32_t>(entropy))
            for (int shift = 0; shift < 32; shift += 8)
                bytes += char(number >> shift & 0xff);
        MakeFreshCheckKey(exercise, bytes);
        result.set("file", ExerciseFileText(exercise));
        result.set("fragment", ExerciseLinkFragment(exercise));
    } catch (const ExerciseFormError& error) {
        result.set("error", error.message);
        result.set("field", error.field);
    } catch (const Exception& error) {
        result.set("error", std::string(error.what()));
        result.set("field", std::string());
    }
    return result;
}

std::string Version()
{
    return SOREMINA_VERSION;
}

}  // namespace

EMSCRIPTEN_BINDINGS(soremina)
{
    emscripten::class_<RunLevels>("RunLevels")
        .function("picture", &RunLevels::Picture)
        .class_function("empty", &RunLevels::Empty);
    emscripten::class_<Sweep>("Sweep")
        .function("done", &Sweep::Done)
        .function("next", &Sweep::Next)
        .function("levels", &Sweep::Levels)
        .function("regions", &Sweep::Regions)
        .function("transport", &Sweep::Transports);
    emscripten::class_<RunTransport>("RunTransport")
        .function("note", &RunTransport::Note)
        .function("hasMobilities", &RunTransport::HasMobilities)
        .class_function("markText", &RunTransport::MarkText)
        .function("add", &RunTransport::Add)
        .function("drawn", &RunTransport::Drawn)
        .function("csvText", &RunTransport::CsvText);
    emscripten::class_<RunRegions>("RunRegions")
        .function("add", &RunRegions::Add)
        .function("bands", &RunRegions::Bands);
    emscripten::function("startRun", &StartRun);
    emscripten::function("parameterNumbers", &ParameterNumbers);
    emscripten::function("measuredCurves", &MeasuredCurves);
    emscripten::function("measuredFileLimit", &MeasuredFileLimit);
    emscripten::class_<OpenedExercise>("OpenedExercise")
        .function("title", &OpenedExercise::Title)
        .function("perStudent", &OpenedExercise::PerStudent)
        .function("material", &OpenedExercise::Material)
        .function("questions", &OpenedExercise::Questions)
        .function("chooseStudent", &OpenedExercise::ChooseStudent)
        .function("check", &OpenedExercise::Check)
        .function("summary", &OpenedExercise::Summary);
    emscripten::function("exerciseFileLimit", &ExerciseFileLimit);
    emscripten::function("exerciseFileExtension", &ExerciseExtension);
    emscripten::function("openExerciseFile", &OpenExerciseFile);
    emscripten::function("openExerciseLink", &OpenExerciseLink);
    emscripten::function("materialTexts", &MaterialTexts);
    emscripten::function("materialNames", &MaterialNames);
    emscripten::function("dopants", &Dopants);
    emscripten::function("unknownMaterialMessage", &UnknownMaterialMessage);
    emscripten::function("carrierTitles", &CarrierTitleTexts);
    emscripten::function("fitAxis", &FitAxis);
    emscripten::function("viewWithin", &ViewWithin);
    emscripten::function("ticks", &Ticks);
    emscripten::function("bottomTicks", &BottomTicks);
    emscripten::function("shiftedView", &ShiftedViewObject);
    emscripten::function("axisFraction", &AxisFractionOf);
    emscripten::function("axisValueAt", &AxisValueAtFraction);
    emscripten::function("nearestIndex", &NearestIndex);
    emscripten::function("nearestTemperatureIndex", &NearestTemperatureIndex);
    emscripten::function("readoutHeading", &Heading);
    emscripten::function("readoutLine", &ReadoutLine);
    emscripten::function("readoutNumber", &ReadoutNumber);
    emscripten::function("notePlace", &NotePlace);
    emscripten::function("dataTableTemperatures", &TableTemperatures);
    emscripten::function("dataColumnHeading", &DataColumnHeading);
    emscripten::function("liveCurveName", &LiveCurveName);
    emscripten::function("generalFloatText", emscripten::select_overload<std::string(double)>(&GeneralFloatText));
    emscripten::function("slopeFit", &SlopeFit);
    emscripten::function("placeTexts", &PlaceTexts);
    emscripten::function("version", &Version);
    emscripten::function("exerciseQuestions", &ExerciseQuestions);
    emscripten::function("makeExercise", &MakeExercise);
    emscripten::function("usageText", &UsageText);
    emscripten::function("chartGuideText", &ChartGuideText);
    emscripten::function("projectorScale", &ProjectorScale);
}
