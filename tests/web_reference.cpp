// What the desktop program makes of the given field texts, for the browser
// page's tests to compare with: the main window on the offscreen platform
// runs them unpaced, then this prints as JSON the report grid's cells, the
// parameter log and the parameter file it saves, or the message a bad field
// shows. With --csv also the CSV file its export writes through the office;
// with --model the run's model chosen in the 計算 menu first, by the page's
// link key (search, boltzmann, fermi-dirac).
//   web_reference [--csv] [--model <key>] <the eleven field texts in log order>
// Or what the window makes of one text: typed key by key, pasted by Ctrl+V
// and dropped into each of the four emptied dopant fields ({typed, pasted,
// dropped}: their texts), its code-page-932 bytes as files hold it
// ({cp932}), or the CSV file the export writes of a report grid holding the
// rows of a JSON array of arrays of texts ({csv}).
//   web_reference --enter <text> | --cp932 <text> | --sheet <JSON rows>
// Or, after the run, the energy levels page at each temperature of a list
// chosen by a click on the carrier chart: {levels: [{values, names}]}, the
// values beside the diagram and the levels' names as its SVG image writes
// them.
//   web_reference --energy <temperatures, comma-separated> <the eleven field texts>
// Or, after the run, the regions shown, each point's region in rising
// temperature as the energy levels page names it and the names of the
// carrier chart's bands ({regions, bands}).
//   web_reference --regions <the eleven field texts>
// Or the slope labels and lines of a Shift-drag over a chart (Chart1,
// ResistivityChart, HallChart or MobilityChart) from one x to another
// after the run ({labels, lines: [[x0, y0, x1, y1]]}).
//   web_reference --slope <chart> <from> <to> <the eleven field texts>
// Or the measured-data files opened one after another by the chart menu's
// command: {message} of the first refused, else for the carrier, the
// Fermi level and the three transport charts their legends ([{name,
// color}]) and the points of each curve drawn ([[x, y]]).
//   web_reference --measured <files>
// Or an exercise made of a JSON object ({title, materialCode, donor and
// acceptor: {element, levelMeV, densityLow, densityHigh}, columns (their
// numbers), firstT, lastT, stepT, noisePercent, seed, perStudent,
// questions: [{kind (its number), tolerancePercent, explanation}]}), keyed
// by a fixed key: {file, link}, its file's text and its link's fragment.
//   web_reference --make-exercise <JSON>
// Or one student's solving of an exercise file: its sample drawn by the
// charts as measured data (the five charts as --measured gives them), the
// verdicts on the answers given ([{answered, correct, text, explanation}])
// and the summary of them; {error}: the message for a file or link the core
// refuses, as the desktop shows it.
//   web_reference --solve <file or link fragment> <student number> <answers, one per question>
// Or, after the run, the points of the transport charts' curves in rising
// 1000/T, with the Hall factor 1 and then 3π/8 ({unity, acoustic}: each
// {rho, RH, muN, muP: [[x, y]], marks: the Hall chart's marks, note: its
// note}).
//   web_reference --transport <the eleven field texts>
// Or, after the run, the bytes of the file ファイル > 輸送特性を CSV で保存
// writes, with the Hall factor 1 and then 3π/8 ({unity, acoustic}, base64);
// or the temperatures a run sweeps with where an axis of T over decades
// fitted to them places each ({temperatures, lower, upper, fractions}).
//   web_reference --transport-csv <the eleven field texts> | --temperature-axis
// Or, after the run, the texts each chart's SVG image writes, in the order
// drawn ({images: [[texts of Chart1], [Chart2], [Chart3]]}); or the chart
// guide as the usage dialog shows it ({guide}).
//   web_reference --images <the eleven field texts> | --guide
// Or, with a material box text, each dopant chosen in turn in 編集 >
// ドーパントを選ぶ... ({dopants: [{label, Edit1, Edit3}]}: its line and the
// two level fields after the choice, both emptied before it).
//   web_reference --dopants <material box text>
// Or what the core reads from an exercise file ({exercise: {title,
// materialCode, donor and acceptor: {element, level, low, high}, columns
// (their numbers), firstT, lastT, stepT, noise, seed, perStudent,
// questions: [{text, tolerance, explanation}], keyed: whether it has a
// check key}, numbers as their texts}), or {error} with its message; the
// same of a link's fragment.
//   web_reference --exercise <file> | --exercise-link <fragment>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <map>

#include "app/main_form.h"
#include "chart/chart.h"
#include "chart/chart_image.h"
#include "core/axis_scale.h"
#include "core/energy_levels.h"
#include "core/exercise.h"
#include "core/sweep_temperatures.h"
#include "core/exercise.h"
#include "core/number_text.h"
#include "dialogs/Unit3.h"
#include "dialogs/dopant_dialog.h"
#include "files/parameter_file.h"
#include "files/spreadsheet_export.h"
#include "gui_helpers.h"
#include "platform/application.h"
#include "platform/calc_application.h"
#include "platform/cp932.h"
#include "results/charts.h"
#include "results/energy_page.h"
#include "results/parameter_log.h"
#include "results/report.h"
#include "results/transport_charts.h"

namespace {

QByteArray FileBytes(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString Base64(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

// The CSV file the export writes of the form's report grid.
QByteArray ExportedCsv(const TForm1& form)
{
    QTemporaryDir folder;
    const QString target = QDir(folder.path()).filePath("report.csv");
    CalcOffice(FindOfficeProgram(), CalcOffice::DefaultTimeout).Convert(ExportGridText(*form.StringGrid1), target);
    return FileBytes(target);
}

QJsonObject RunOf(TForm1& form, const QStringList& texts, bool csv)
{
    const std::array fields = {form.Edit1, form.Edit2, form.Edit3, form.Edit4, form.Edit7, form.Edit8,
                               form.Edit9, form.Edit10, form.Edit11, form.Edit12, form.Edit13};
    for (std::size_t field = 0; field < fields.size(); ++field)
        fields[field]->setText(texts.value(int(field)));
    try {
        form.Button2Click();
    } catch (const std::exception& error) {
        return {{"error", ExceptionDisplayText(QString::fromUtf8(error.what()))}};
    }
    if (!WaitForRunEnd(form))
        return {{"error", "the run did not end"}};

    QJsonArray cells;
    for (int row = 0; row < ReportRowCount; ++row) {
        QJsonArray line;
        for (int column = 0; column < ReportColumnCount; ++column)
            line.append(CellText(*form.StringGrid1, column, row));
        cells.append(line);
    }
    QTemporaryDir folder;
    const QString saved = QDir(folder.path()).filePath("saved.txt");
    WriteParameterFile(saved, form.Memo1->Lines());
    QJsonObject result{
        {"cells", cells},
        {"log", QJsonArray::fromStringList(form.Memo1->Lines())},
        {"parameterFile", Base64(FileBytes(saved))},
    };
    if (csv)
        result["csv"] = Base64(ExportedCsv(form));
    return result;
}

// Chooses the model named by the page's link key in the 計算 menu; false
// for a key that names none.
bool ChooseModel(TForm1& form, const QString& key)
{
    const std::map<QString, QAction*> items{{QStringLiteral("search"), form.StandardSearch1},
                                            {QStringLiteral("boltzmann"), form.ExactBoltzmann1},
                                            {QStringLiteral("fermi-dirac"), form.ExactFermiDirac1}};
    const auto found = items.find(key);
    if (found == items.end())
        return false;
    found->second->trigger();
    return true;
}

// The texts of an SVG image, in the order drawn.
QStringList SvgTexts(const QByteArray& svg)
{
    static const QRegularExpression text(QStringLiteral("<text[^>]*>([^<]*)</text>"));
    QStringList texts;
    for (const QRegularExpressionMatch& match : text.globalMatch(QString::fromUtf8(svg)))
        texts.append(match.captured(1).trimmed());
    return texts;
}

// The energy page at each of `temperatures` of the run of `texts`: its
// values, and the names its image draws after them.
QJsonObject EnergyLevelsOf(TForm1& form, const QString& temperatures, const QStringList& texts)
{
    const QJsonObject run = RunOf(form, texts, false);
    if (run.contains("error"))
        return run;
    QJsonArray levels;
    for (const QString& T : temperatures.split(',')) {
        emit form.Charts().Chart1->Clicked(1000 / T.toDouble());
        const QStringList values = form.EnergyPage().Lines();
        const QStringList drawn = SvgTexts(ChartImageFile(form.EnergyPage(), ChartImageType::Svg));
        const qsizetype lastValue = drawn.lastIndexOf(values.last().toHtmlEscaped());
        levels.append(QJsonObject{{"values", QJsonArray::fromStringList(values)},
                                  {"names", QJsonArray::fromStringList(drawn.mid(lastValue + 1))}});
    }
    return {{"levels", levels}};
}

// The texts of each chart's SVG image after the run of `texts`.
QJsonObject ImagesOf(TForm1& form, const QStringList& texts)
{
    const QJsonObject run = RunOf(form, texts, false);
    if (run.contains("error"))
        return run;
    QJsonArray images;
    for (TChart* chart : {form.Charts().Chart1, form.Charts().Chart2, form.Charts().Chart3})
        images.append(QJsonArray::fromStringList(SvgTexts(ChartImageFile(*chart, ChartImageType::Svg))));
    return {{"images", images}};
}

QJsonArray SeriesPoints(const TChartSeries& series)
{
    QJsonArray points;
    for (int i = 0; i < series.Count(); ++i)
        points.append(QJsonArray{series.XValue(i), series.YValue(i)});
    return points;
}

QJsonObject TransportCurves(const TransportCharts& view)
{
    return {{"rho", SeriesPoints(*view.Resistivity)}, {"RH", SeriesPoints(*view.Hall)},
            {"muN", SeriesPoints(*view.Electrons)}, {"muP", SeriesPoints(*view.Holes)},
            {"marks", view.Hall->MarkCount()}, {"note", view.HallChart->Note()}};
}

// The transport charts' curves after the run of `texts`, with either Hall
// factor.
QJsonObject TransportOf(TForm1& form, const QStringList& texts)
{
    const QJsonObject run = RunOf(form, texts, false);
    if (run.contains("error"))
        return run;
    TransportCharts& view = form.TransportView();
    const QJsonObject unity = TransportCurves(view);
    view.AcousticHallFactor()->setChecked(true);
    return {{"unity", unity}, {"acoustic", TransportCurves(view)}};
}

// The file ファイル > 輸送特性を CSV で保存 writes after the run of `texts`,
// with either Hall factor.
QJsonObject TransportCsvOf(TForm1& form, const QStringList& texts)
{
    const QJsonObject run = RunOf(form, texts, false);
    if (run.contains("error"))
        return run;
    QTemporaryDir folder;
    const auto saved = [&](const QString& name) {
        AnswerModal<QFileDialog>([&] { form.SaveTransport1->trigger(); },
                                 [&](QFileDialog& dialog) { Choose(dialog, QDir(folder.path()).filePath(name)); });
        return Base64(FileBytes(QDir(folder.path()).filePath(name + ".csv")));
    };
    const QString unity = saved("unity");
    form.TransportView().AcousticHallFactor()->setChecked(true);
    return {{"unity", unity}, {"acoustic", saved("acoustic")}};
}

// A run's temperatures and where an axis of T over decades, fitted to them,
// places each.
QJsonObject TemperatureAxis()
{
    std::vector<double> temperatures;
    RunningExtremes extremes(true);
    for (SweepTemperatures sweep; !sweep.Done(); sweep.Advance()) {
        temperatures.push_back(sweep.Current());
        extremes.Add(sweep.Current());
    }
    const AxisRange range = FitDecades(extremes);
    QJsonArray Ts;
    QJsonArray fractions;
    for (const double T : temperatures) {
        Ts.append(T);
        fractions.append(AxisFraction(T, range, true));
    }
    return {{"temperatures", Ts}, {"lower", range.lower}, {"upper", range.upper}, {"fractions", fractions}};
}

// The region's name among the energy levels page's lines.
QString RegionLine(const QStringList& lines)
{
    for (CarrierRegion region : {CarrierRegion::FreezeOut, CarrierRegion::Saturation, CarrierRegion::Intrinsic})
        if (const QString name = QString::fromStdString(RegionName(region)); lines.contains(name))
            return name;
    return {};
}

// Each point's region and the carrier chart's band names after the run of
// `texts`, the regions then shown.
QJsonObject RegionsOf(TForm1& form, const QStringList& texts)
{
    const QJsonObject run = RunOf(form, texts, false);
    if (run.contains("error"))
        return run;
    // Shown after the run, the bands are drawn at once.
    form.Regions1->setChecked(true);
    TChart& chart = *form.Charts().Chart1;
    QJsonArray regions;
    const std::vector<QPointF> electrons = chart.ShownValues().front();
    for (auto point = electrons.rbegin(); point != electrons.rend(); ++point) {
        emit chart.Clicked(point->x());
        regions.append(RegionLine(form.EnergyPage().Lines()));
    }
    QJsonArray bands;
    for (const QString& name : chart.BandNames())
        bands.append(name);
    return {{"regions", regions}, {"bands", bands}};
}

// The pixel of the chart's plot nearest to x, halfway up; on a chart
// against T, which draws T at x = T, along its logarithmic axis.
QPoint PixelAtX(const TChart& chart, double x)
{
    const QRect area = chart.PlotArea();
    const bool alongT = chart.XOf(1000) == 1000;
    const double along = AxisFraction(x, chart.Range(ChartAxis::Bottom), alongT);
    return {area.left() + static_cast<int>(std::lround(along * area.width())), area.center().y()};
}

// The slope labels and lines ([x0, y0, x1, y1]) of a Shift-drag from x =
// `from` to `to` over the chart `name` (Chart1, or the transport page's
// ResistivityChart, HallChart or MobilityChart, shown first) after the run
// of `texts`.
QJsonObject SlopesOf(TForm1& form, const QString& name, double from, double to, const QStringList& texts)
{
    const QJsonObject run = RunOf(form, texts, false);
    if (run.contains("error"))
        return run;
    form.show();
    TransportCharts& transport = form.TransportView();
    const QStringList transportNames{"ResistivityChart", "HallChart", "MobilityChart"};
    TChart* chart = form.Charts().Chart1;
    if (const qsizetype index = transportNames.indexOf(name); index >= 0) {
        form.PageControl1->setCurrentWidget(form.TabSheet8);
        transport.Show(static_cast<int>(index));
        chart = transport.Charts()[index];
    }
    QCoreApplication::processEvents();
    QTest::mousePress(chart, Qt::LeftButton, Qt::ShiftModifier, PixelAtX(*chart, from));
    QTest::mouseMove(chart, PixelAtX(*chart, to));
    QTest::mouseRelease(chart, Qt::LeftButton, Qt::ShiftModifier, PixelAtX(*chart, to));
    QJsonArray lines;
    for (const QLineF& line : chart->SlopeSegments())
        lines.append(QJsonArray{line.x1(), line.y1(), line.x2(), line.y2()});
    return {{"labels", QJsonArray::fromStringList(chart->SlopeLabels())}, {"lines", lines}};
}

QJsonObject DrawnOf(const TChart& chart)
{
    QJsonArray legend;
    for (const TChart::LegendEntry& entry : chart.Legend())
        legend.append(QJsonObject{{"name", entry.name}, {"color", entry.color.name()}});
    QJsonArray curves;
    for (const std::vector<QPointF>& values : chart.ShownValues()) {
        QJsonArray points;
        for (const QPointF& point : values)
            points.append(QJsonArray{point.x(), point.y()});
        curves.append(points);
    }
    return {{"legend", legend}, {"curves", curves}};
}

// What the carrier, Fermi level and transport charts draw.
QJsonObject MeasuredChartsOf(TForm1& form)
{
    const TransportCharts& transport = form.TransportView();
    return {{"Chart1", DrawnOf(*form.Charts().Chart1)},
            {"Chart2", DrawnOf(*form.Charts().Chart2)},
            {"ResistivityChart", DrawnOf(*transport.ResistivityChart)},
            {"HallChart", DrawnOf(*transport.HallChart)},
            {"MobilityChart", DrawnOf(*transport.MobilityChart)}};
}

QJsonObject MeasuredOf(TForm1& form, const QStringList& paths)
{
    for (const QString& path : paths) {
        QString message;
        AnswerModal<QFileDialog>(
            [&] { message = AnswerMessageBox([&] { form.Measured1->trigger(); }, PressOk).text; },
            [&](QFileDialog& dialog) { Choose(dialog, path); });
        if (!message.isEmpty())
            return {{"message", message}};
    }
    return MeasuredChartsOf(form);
}

ExerciseDopant DopantOfJson(const QJsonObject& json)
{
    return {json["element"].toString().toStdString(), json["levelMeV"].toDouble(), json["densityLow"].toDouble(),
            json["densityHigh"].toDouble()};
}

QJsonObject MadeExercise(const QString& json)
{
    const QJsonObject made = QJsonDocument::fromJson(json.toUtf8()).object();
    Exercise exercise;
    exercise.title = made["title"].toString().toStdString();
    exercise.materialCode = made["materialCode"].toInt();
    exercise.donor = DopantOfJson(made["donor"].toObject());
    exercise.acceptor = DopantOfJson(made["acceptor"].toObject());
    for (const QJsonValue column : made["columns"].toArray())
        exercise.columns.push_back(ExerciseColumn(column.toInt()));
    exercise.firstT = made["firstT"].toDouble();
    exercise.lastT = made["lastT"].toDouble();
    exercise.stepT = made["stepT"].toDouble();
    exercise.noisePercent = made["noisePercent"].toDouble();
    exercise.seed = made["seed"].toInteger();
    exercise.perStudent = made["perStudent"].toBool();
    for (const QJsonValue question : made["questions"].toArray())
        exercise.questions.push_back({ExerciseQuestionKind(question["kind"].toInt()),
                                      question["tolerancePercent"].toDouble(),
                                      question["explanation"].toString().toStdString()});
    MakeFreshCheckKey(exercise, "web_reference");
    return {{"file", QString::fromStdString(ExerciseFileText(exercise))},
            {"link", QString::fromStdString(ExerciseLinkFragment(exercise))}};
}

// The student's sample of the exercise file at `source`, or of the link's
// fragment `source` ("#exercise=…"), drawn as measured data, the verdicts on
// `answers` and their summary.
QJsonObject Solved(TForm1& form, const QString& source, const QString& student, const QStringList& answers)
{
    Exercise exercise;
    try {
        exercise = source.startsWith('#') ? ReadExerciseLinkFragment(source.toStdString())
                                          : ReadExerciseFile(FileBytes(source).toStdString());
    } catch (const EExercise& error) {
        return {{"error", ExceptionDisplayText(QString::fromUtf8(error.what()))}};
    }
    const std::uint64_t number = student.toULongLong();
    const ExerciseSample sample = SampleOf(exercise, number);
    form.Charts().AddMeasured(QString::fromStdString(exercise.title), sample.data);
    std::vector<std::string> texts;
    for (const QString& answer : answers)
        texts.push_back(answer.toStdString());
    QJsonArray verdicts;
    for (const ExerciseVerdict& verdict : CheckAnswers(exercise, sample, texts))
        verdicts.append(QJsonObject{{"answered", verdict.answered},
                                    {"correct", verdict.correct},
                                    {"text", QString::fromStdString(verdict.text)},
                                    {"explanation", QString::fromStdString(verdict.explanation)}});
    QJsonObject solved = MeasuredChartsOf(form);
    solved["verdicts"] = verdicts;
    solved["summary"] = QString::fromStdString(ExerciseSummary(exercise, number, texts));
    return solved;
}

// One key per character, a character beyond 16 bits included.
void Type(QLineEdit* field, const QString& text)
{
    for (char32_t character : text.toUcs4())
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString::fromUcs4(&character, 1), Qt::NoModifier);
}

void Paste(QLineEdit* field, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

// A drag from another program that enters the field and is let go there.
void Drop(QLineEdit* field, const QString& text)
{
    QMimeData data;
    data.setText(text);
    const QPoint inside = field->rect().center();
    QDragEnterEvent enter(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &enter);
    QDragMoveEvent move(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &move);
    QDropEvent drop(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &drop);
}

QJsonArray EnteredInto(TForm1& form, void (*enter)(QLineEdit*, const QString&), const QString& text)
{
    QJsonArray texts;
    for (QLineEdit* field : {form.Edit1, form.Edit2, form.Edit3, form.Edit4}) {
        field->clear();
        enter(field, text);
        texts.append(field->text());
    }
    return texts;
}

QJsonObject DopantsChosen(TForm1& form, const QString& material)
{
    form.ComboBox1->setCurrentText(material);
    QJsonArray chosen;
    for (int row = 0;; ++row) {
        form.Edit1->clear();
        form.Edit3->clear();
        form.ChooseDopant1->trigger();
        auto* dialog = form.findChild<DopantDialog*>();
        QListWidgetItem* item = dialog->List->item(row);
        if (item == nullptr) {
            dialog->reject();
            break;
        }
        const bool dopant = item->flags() & Qt::ItemIsSelectable;
        const QString label = item->text();
        dialog->List->setCurrentItem(item);
        dialog->accept();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (dopant)
            chosen.append(QJsonObject{{"label", label}, {"Edit1", form.Edit1->text()}, {"Edit3", form.Edit3->text()}});
    }
    return {{"dopants", chosen}};
}

QJsonObject SheetOf(TForm1& form, const QString& rowsJson)
{
    const QJsonArray rows = QJsonDocument::fromJson(rowsJson.toUtf8()).array();
    for (int row = 0; row < rows.size(); ++row) {
        const QJsonArray cells = rows[row].toArray();
        for (int column = 0; column < cells.size(); ++column)
            SetCellText(*form.StringGrid1, column, row, cells[column].toString());
    }
    return {{"csv", Base64(ExportedCsv(form))}};
}

QJsonObject DopantObject(const ExerciseDopant& dopant)
{
    return {{"element", QString::fromStdString(dopant.element)},
            {"level", QString::fromStdString(GeneralFloatText(dopant.levelMeV))},
            {"low", QString::fromStdString(GeneralFloatText(dopant.densityLow))},
            {"high", QString::fromStdString(GeneralFloatText(dopant.densityHigh))}};
}

// The exercise of a file (`mode` --exercise) or of a link's fragment.
QJsonObject ExerciseRead(const QString& mode, const QString& source)
{
    Exercise exercise;
    try {
        exercise = mode == QStringLiteral("--exercise") ? ReadExerciseFile(FileBytes(source).toStdString())
                                                        : ReadExerciseLinkFragment(source.toStdString());
    } catch (const EExercise& error) {
        return {{"error", QString::fromUtf8(error.what())}};
    }
    const auto text = [](double value) { return QString::fromStdString(GeneralFloatText(value)); };
    QJsonArray columns;
    for (const ExerciseColumn column : exercise.columns)
        columns.append(int(column));
    QJsonArray questions;
    for (const ExerciseQuestion& question : exercise.questions)
        questions.append(QJsonObject{{"text", QString::fromStdString(ExerciseQuestionText(question.kind))},
                                     {"tolerance", text(question.tolerancePercent)},
                                     {"explanation", QString::fromStdString(question.explanation)}});
    return {{"exercise",
             QJsonObject{{"title", QString::fromStdString(exercise.title)},
                         {"materialCode", exercise.materialCode},
                         {"donor", DopantObject(exercise.donor)},
                         {"acceptor", DopantObject(exercise.acceptor)},
                         {"columns", columns},
                         {"firstT", text(exercise.firstT)},
                         {"lastT", text(exercise.lastT)},
                         {"stepT", text(exercise.stepT)},
                         {"noise", text(exercise.noisePercent)},
                         {"seed", QString::number(exercise.seed)},
                         {"perStudent", exercise.perStudent},
                         {"questions", questions},
                         {"keyed", exercise.checkKey[0] != 0 || exercise.checkKey[1] != 0}}}};
}

QJsonObject Answer(TForm1& form, QStringList arguments)
{
    const QString mode = arguments.value(0);
    if (mode == QStringLiteral("--enter")) {
        const QString text = arguments.value(1);
        return {{"typed", EnteredInto(form, Type, text)},
                {"pasted", EnteredInto(form, Paste, text)},
                {"dropped", EnteredInto(form, Drop, text)}};
    }
    if (mode == QStringLiteral("--cp932"))
        return {{"cp932", Base64(ToCp932(arguments.value(1)))}};
    if (mode == QStringLiteral("--sheet"))
        return SheetOf(form, arguments.value(1));
    if (mode == QStringLiteral("--energy"))
        return EnergyLevelsOf(form, arguments.value(1), arguments.mid(2));
    if (mode == QStringLiteral("--regions"))
        return RegionsOf(form, arguments.mid(1));
    if (mode == QStringLiteral("--slope"))
        return SlopesOf(form, arguments.value(1), arguments.value(2).toDouble(), arguments.value(3).toDouble(),
                        arguments.mid(4));
    if (mode == QStringLiteral("--measured"))
        return MeasuredOf(form, arguments.mid(1));
    if (mode == QStringLiteral("--make-exercise"))
        return MadeExercise(arguments.value(1));
    if (mode == QStringLiteral("--solve"))
        return Solved(form, arguments.value(1), arguments.value(2), arguments.mid(3));
    if (mode == QStringLiteral("--transport"))
        return TransportOf(form, arguments.mid(1));
    if (mode == QStringLiteral("--transport-csv"))
        return TransportCsvOf(form, arguments.mid(1));
    if (mode == QStringLiteral("--temperature-axis"))
        return TemperatureAxis();
    if (mode == QStringLiteral("--images"))
        return ImagesOf(form, arguments.mid(1));
    if (mode == QStringLiteral("--dopants"))
        return DopantsChosen(form, arguments.value(1));
    if (mode == QStringLiteral("--exercise") || mode == QStringLiteral("--exercise-link"))
        return ExerciseRead(mode, arguments.value(1));
    if (mode == QStringLiteral("--guide"))
        return {{"guide", TForm3().Memo2->toPlainText()}};
    const bool csv = mode == QStringLiteral("--csv");
    if (csv)
        arguments.removeFirst();
    if (arguments.value(0) == QStringLiteral("--model")) {
        if (!ChooseModel(form, arguments.value(1)))
            return {{"error", "no model " + arguments.value(1)}};
        arguments.remove(0, 2);
    }
    return RunOf(form, arguments, csv);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    TForm1 form(Unpaced);
    const QByteArray json =
        QJsonDocument(Answer(form, QCoreApplication::arguments().mid(1))).toJson(QJsonDocument::Compact);
    std::fwrite(json.constData(), 1, json.size(), stdout);
    return 0;
}
