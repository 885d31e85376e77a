#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "app/main_form.h"
#include "box_cover.h"
#include "core/legend_place.h"
#include "core/number_text.h"
#include "gui_helpers.h"
#include "chart/chart.h"
#include "chart/chart_image.h"
#include "results/charts.h"
#include "sweep_fixtures.h"

namespace {

// The window's charts and carrier series: the one place these tests reach
// into the window for them.
struct WindowCharts {
    TChart* carrier;
    TChart* fermiLevel;
    TChart* bandGap;
    TChartSeries* n;
    TChartSeries* p;
};

WindowCharts ChartsOf(const TForm1& form)
{
    const RunCharts& charts = form.Charts();
    return {charts.Chart1, charts.Chart2, charts.Chart3, charts.Series1, charts.Series4};
}

// The pixel of the plot nearest to x, halfway up.
QPoint PixelAtX(const TChart& chart, double x)
{
    const QRect area = chart.PlotArea();
    const AxisRange range = chart.Range(ChartAxis::Bottom);
    const int column = area.left() + static_cast<int>(std::lround((x - range.lower) / (range.upper - range.lower) * area.width()));
    return {std::clamp(column, area.left(), area.right()), area.center().y()};
}

// A readout line as the box writes it: four significant digits and a unit.
QString Line(const char* quantity, double value, const char* unit)
{
    return QStringLiteral("%1 = %2 %3").arg(QString::fromUtf8(quantity), QString::fromStdString(GeneralFloatText(value, 4)),
                                           QString::fromUtf8(unit));
}

QStringList Heading(int T)
{
    return {QStringLiteral("T = %1 K").arg(T), Line("1000/T", 1000.0 / T, "K^-1")};
}

// A silicon run's point at T, with the dopant levels of デフォルト値.
SweepPoint PointAt(double Nd, int T)
{
    return Sweep(Silicon(Nd, 1e10))[T / 10 - 1];
}

bool FarFromRedAndGreen(const QColor& color)
{
    const auto apart = [&](int hue) { return std::min(std::abs(color.hsvHue() - hue), 360 - std::abs(color.hsvHue() - hue)); };
    return color.hsvHue() < 0 || (apart(0) >= 30 && apart(120) >= 30);
}

// The curves a chart shows, as pixels of a drawing whose plot lies at
// `plot`; a value the logarithmic axis cannot place runs far below it.
std::vector<std::vector<PlotPoint>> CurvePixels(const TChart& chart, const QRectF& plot, bool logarithmic)
{
    const AxisRange x = chart.Range(ChartAxis::Bottom);
    const AxisRange y = chart.Range(ChartAxis::Left);
    const auto share = [&](double value) {
        if (!logarithmic)
            return (value - y.lower) / (y.upper - y.lower);
        return value > 0 ? std::log(value / y.lower) / std::log(y.upper / y.lower) : -1e6;
    };
    std::vector<std::vector<PlotPoint>> curves;
    for (const std::vector<QPointF>& values : chart.ShownValues()) {
        curves.emplace_back();
        for (const QPointF& value : values)
            curves.back().push_back({plot.left() + (value.x() - x.lower) / (x.upper - x.lower) * plot.width(),
                                     plot.bottom() - share(value.y()) * plot.height()});
    }
    return curves;
}

PlotBox BoxOf(const QRectF& rect)
{
    return {rect.left(), rect.top(), rect.right(), rect.bottom()};
}

// How many pixels of `image` beside and below `plot`, outside the legend
// (which may stand below the plot), are of a clear colour; above the plot
// stands the title, blue on the carrier chart.
int ColouredOutside(const QImage& image, const QRect& plot, const QRect& legend)
{
    int count = 0;
    for (int y = plot.top(); y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!plot.contains(x, y) && !legend.contains(x, y) && image.pixelColor(x, y).hsvSaturation() > 80 &&
                image.pixelColor(x, y).value() > 60)
                ++count;
    return count;
}

// The share of the 8 × 8 blocks of two pictures of one size whose mean
// grey differs by more than `apart` of 255.
double ShareOfBlocksApart(const QImage& a, const QImage& b, int apart)
{
    const QImage greyA = a.convertToFormat(QImage::Format_Grayscale8);
    const QImage greyB = b.convertToFormat(QImage::Format_Grayscale8);
    constexpr int block = 8;
    int blocks = 0;
    int differing = 0;
    for (int top = 0; top + block <= a.height(); top += block)
        for (int left = 0; left + block <= a.width(); left += block) {
            int sum = 0;
            for (int y = top; y < top + block; ++y)
                for (int x = left; x < left + block; ++x)
                    sum += greyA.constScanLine(y)[x] - greyB.constScanLine(y)[x];
            ++blocks;
            if (std::abs(sum) > apart * block * block)
                ++differing;
        }
    return static_cast<double>(differing) / blocks;
}

// How far apart two colours look (CIELAB ΔE 1976) to the eye that sees them
// nearest: normal, or with protanopia, deuteranopia or tritanopia as
// simulated by Machado, Oliveira and Fernandes (2009) at full severity.
double LeastDifferenceSeen(const QColor& a, const QColor& b)
{
    using Matrix = std::array<std::array<double, 3>, 3>;
    static const Matrix eyes[] = {
        {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
        {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}},
        {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}},
        {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}},
    };
    const auto lab = [](const QColor& color, const Matrix& eye) {
        const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
        const std::array<double, 3> rgb{linear(color.redF()), linear(color.greenF()), linear(color.blueF())};
        std::array<double, 3> seen{};
        for (int i = 0; i < 3; ++i)
            seen[i] = std::clamp(eye[i][0] * rgb[0] + eye[i][1] * rgb[1] + eye[i][2] * rgb[2], 0.0, 1.0);
        const double X = (0.4124 * seen[0] + 0.3576 * seen[1] + 0.1805 * seen[2]) / 0.95047;
        const double Y = 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
        const double Z = (0.0193 * seen[0] + 0.1192 * seen[1] + 0.9505 * seen[2]) / 1.08883;
        const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
        return std::array<double, 3>{116 * f(Y) - 16, 500 * (f(X) - f(Y)), 200 * (f(Y) - f(Z))};
    };
    double least = INFINITY;
    for (const Matrix& eye : eyes) {
        const auto p = lab(a, eye);
        const auto q = lab(b, eye);
        least = std::min(least, std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]));
    }
    return least;
}

// The ink of each column of `grey` between rows `top` and `bottom` and
// columns `left` and `right`, as a share of the median column's (the line's
// own, dashed or not); columns the grid crosses (where rows `clear` hold a
// dot) are left out as NaN.
std::vector<double> InkProfile(const QImage& grey, int top, int bottom, int left, int right, std::pair<int, int> clear)
{
    const auto grid = [&](int x) {
        for (int y = clear.first; y <= clear.second; ++y)
            for (int column = x - 1; column <= x + 1; ++column)
                if (grey.constScanLine(y)[column] < 250)
                    return true;
        return false;
    };
    std::vector<double> ink;
    for (int x = left; x < right; ++x) {
        double sum = 0;
        for (int y = top; y <= bottom; ++y)
            sum += 255 - grey.constScanLine(y)[x];
        ink.push_back(grid(x) ? NAN : sum);
    }
    std::vector<double> counted;
    std::copy_if(ink.begin(), ink.end(), std::back_inserter(counted), [](double sum) { return !std::isnan(sum); });
    std::nth_element(counted.begin(), counted.begin() + counted.size() / 2, counted.end());
    const double median = counted[counted.size() / 2];
    for (double& share : ink)
        share /= median;
    return ink;
}

// The main window, shown and active for the shortcuts, with the dopant
// levels of デフォルト値 and runs as fast as they compute.
class ChartCommands : public testing::Test {
protected:
    void SetUp() override
    {
        form->Edit1->setText(QStringLiteral("39"));
        form->Edit3->setText(QStringLiteral("45"));
        form->show();
        Activate();
    }

    // Shortcuts need the window active, which it is not again by itself
    // after a dialog on this platform.
    void Activate()
    {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    void Start(const char* Nd)
    {
        form->Edit2->setText(QString::fromUtf8(Nd));
        form->Edit4->setText(QStringLiteral("1E10"));
        QTest::mouseClick(form->Button2, Qt::LeftButton);
    }

    void Run(const char* Nd)
    {
        Start(Nd);
        ASSERT_TRUE(WaitForRunEnd(*form));
    }

    void Keep() { form->KeepRun1->trigger(); }

    // Types the material's name into the material box as the list writes
    // it, after a blank, which fills in its values.
    void Material(const char* name)
    {
        QLineEdit* text = form->ComboBox1->lineEdit();
        text->selectAll();
        QTest::keyClick(text, Qt::Key_Delete);
        QTest::keyClicks(text, QStringLiteral(" ") + QString::fromUtf8(name));
    }

    // Saves the chart shown through the image dialog as `name` of the
    // dialog's entry `type` (1-based), answering a question with `answer`;
    // what the question asked.
    SeenMessageBox SaveImage(const QString& name, int type, const std::function<void(QMessageBox&)>& answer)
    {
        return AnswerMessageBox(
            [&] {
                AnswerModal<QFileDialog>([&] { form->SaveImage1->trigger(); },
                                         [&](QFileDialog& dialog) {
                                             dialog.selectNameFilter(dialog.nameFilters().at(type - 1));
                                             Choose(dialog, name);
                                         });
            },
            answer);
    }

    void Show(QWidget* page) { form->PageControl1->setCurrentWidget(page); }

    TChart* CurrentChartOf(QWidget* page) const
    {
        return page == form->TabSheet1 ? charts.carrier : page == form->TabSheet2 ? charts.fermiLevel : charts.bandGap;
    }

    std::vector<QString> LegendNames(const TChart& chart) const
    {
        std::vector<QString> names;
        for (const TChart::LegendEntry& entry : chart.Legend())
            names.push_back(entry.name);
        return names;
    }

    // A Shift-drag over `chart` from x to x: the slope tool.
    void ShiftDrag(TChart& chart, double from, double to)
    {
        QTest::mousePress(&chart, Qt::LeftButton, Qt::ShiftModifier, PixelAtX(chart, from));
        QTest::mouseMove(&chart, PixelAtX(chart, to));
        QTest::mouseRelease(&chart, Qt::LeftButton, Qt::ShiftModifier, PixelAtX(chart, to));
    }

    // Opens `content` as the measured-data file `name`.
    void OpenMeasured(const QString& name, const QByteArray& content)
    {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        ASSERT_TRUE(AnswerModal<QFileDialog>([&] { form->Measured1->trigger(); },
                                             [&](QFileDialog& dialog) { Choose(dialog, file.fileName()); }));
    }

    QTemporaryDir folder;
    std::unique_ptr<TForm1> form = std::make_unique<TForm1>(Unpaced);
    const WindowCharts charts = ChartsOf(*form);
};

// Hall data on silicon, n from 12.5 to 100 K.
const QByteArray hall = "T,n\n12.5,2e12\n16,3e13\n20,1.5e14\n25,5e14\n33,2e15\n50,6e15\n100,1e16\n";

// What a drawing of the carrier chart shows in the plot at `plot` as lines
// and points, each measured marker apart.
std::vector<std::vector<PlotPoint>> DrawnCurves(const TChart& chart, const QRectF& plot)
{
    std::vector<std::vector<PlotPoint>> curves = CurvePixels(chart, plot, true);
    const std::size_t measured = static_cast<std::size_t>(chart.MarkerCurveCount());
    std::vector<std::vector<PlotPoint>> apart(curves.begin(), curves.end() - measured);
    for (auto curve = curves.end() - measured; curve != curves.end(); ++curve)
        for (const PlotPoint& point : *curve)
            apart.push_back({point});
    return apart;
}

// The labels' boxes in a drawing of the carrier chart whose plot lies at
// `plot`, scaled `scale` times the screen: pairwise apart, clear of every
// curve, marker (by its size) and the legend. Empty where they are; else
// what is wrong.
std::string LabelsClear(const TChart& chart, const std::vector<QRectF>& labels, const QRectF& plot, const QRectF& legend,
                        double scale)
{
    const std::vector<std::vector<PlotPoint>> curves = DrawnCurves(chart, plot);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // Short of the curves' width and the markers' reach.
        const QRectF label = labels[i].adjusted(scale, scale, -scale, -scale);
        if (Covers(BoxOf(label.adjusted(-3 * scale, -3 * scale, 3 * scale, 3 * scale)), curves))
            return "label " + std::to_string(i) + " covers a curve";
        if (label.intersects(legend))
            return "label " + std::to_string(i) + " covers the legend";
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            if (label.intersects(labels[j]))
                return "labels " + std::to_string(i) + " and " + std::to_string(j) + " overlap";
    }
    return {};
}

TEST_F(ChartCommands, TheReadoutNamesEachShownCurvesPointNearestThePointerInXAndChangesNothing)
{
    Run("1E16");
    TChart& carrier = *charts.carrier;
    const QString title = carrier.Title();
    const QString reportCell = form->StringGrid1->item(20, 1)->text();

    // The points lie at x = 1000/T: 45 is nearer to 50 (20 K) than to 33.3
    // (30 K), 40 nearer to 33.3. Up to 100 K they lie pixels apart.
    const struct {
        double x;
        int T;
    } cases[] = {{100, 10}, {50, 20}, {45, 20}, {40, 30}, {10, 100}, {1, 1000}};
    for (const auto& c : cases) {
        QTest::mouseMove(&carrier, PixelAtX(carrier, c.x));
        const SweepPoint point = PointAt(1e16, c.T);
        EXPECT_EQ(carrier.ReadoutLines(), Heading(c.T) << Line("n", point.n, "cm^-3") << Line("p", point.p, "cm^-3")) << c.x;
        EXPECT_EQ(carrier.ReadoutPoints(), (std::vector<QPointF>{{1000 / point.T, point.n}, {1000 / point.T, point.p}}));
    }
    EXPECT_EQ(carrier.ReadoutLines().mid(0, 2), QStringList({"T = 1000 K", "1000/T = 1 K^-1"}));

    // A hidden curve is not read.
    QTest::mouseClick(form->CheckBox3, Qt::LeftButton);
    QTest::mouseMove(&carrier, PixelAtX(carrier, 50));
    EXPECT_EQ(carrier.ReadoutLines(), Heading(20) << Line("p", PointAt(1e16, 20).p, "cm^-3"));
    QTest::mouseClick(form->CheckBox3, Qt::LeftButton);

    // Nothing while a button is held for a drag, again once it is released.
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        QTest::mousePress(&carrier, button, {}, PixelAtX(carrier, 50));
        QTest::mouseMove(&carrier, PixelAtX(carrier, 45));
        EXPECT_TRUE(carrier.ReadoutLines().isEmpty()) << button;
        QTest::mouseMove(&carrier, PixelAtX(carrier, 50));
        EXPECT_TRUE(carrier.ReadoutLines().isEmpty()) << button;
        QTest::mouseRelease(&carrier, button, {}, PixelAtX(carrier, 50));
        if (QApplication::activePopupWidget())
            QApplication::activePopupWidget()->close();
        EXPECT_FALSE(carrier.ReadoutLines().isEmpty()) << button;
    }

    // Over the axis and off the chart, nothing.
    QTest::mouseMove(&carrier, {carrier.PlotArea().left() - 10, carrier.PlotArea().center().y()});
    EXPECT_TRUE(carrier.ReadoutLines().isEmpty());
    QTest::mouseMove(&carrier, PixelAtX(carrier, 50));
    ASSERT_FALSE(carrier.ReadoutLines().isEmpty());
    QTest::mouseMove(form->CheckBox4);
    EXPECT_TRUE(carrier.ReadoutLines().isEmpty());

    EXPECT_EQ(carrier.Title(), title);
    EXPECT_EQ(charts.n->Count(), 100);
    EXPECT_EQ(form->StringGrid1->item(20, 1)->text(), reportCell);

    const struct {
        QWidget* page;
        TChart* chart;
        const char* quantity;
        double SweepPoint::*value;
    } others[] = {{form->TabSheet2, charts.fermiLevel, "EF", &SweepPoint::EF},
                  {form->TabSheet3, charts.bandGap, "Eg", &SweepPoint::Eg}};
    for (const auto& other : others) {
        Show(other.page);
        QTest::mouseMove(other.chart, PixelAtX(*other.chart, 10));
        EXPECT_EQ(other.chart->ReadoutLines(), Heading(100) << Line(other.quantity, PointAt(1e16, 100).*other.value, "eV"));
    }
}

TEST_F(ChartCommands, TheReadoutReadsAPausedRunAndFollowsItsNewPointsWithoutAMove)
{
    // The buttons are pressed without the mouse, which stays on the chart.
    const QMetaObject::Connection atThirty = QObject::connect(form->RunController(), &RunControl::pointPublished, [&](int ordinal) {
        if (ordinal == 30)
            QTimer::singleShot(0, [&] { form->Button3->click(); });
    });
    form->Edit2->setText(QStringLiteral("1E16"));
    form->Button2->click();
    ASSERT_TRUE(WaitForRunState(*form, RunState::Paused));
    QObject::disconnect(atThirty);

    // While paused, the readout reads the points drawn so far.
    TChart& carrier = *charts.carrier;
    const QPoint still(carrier.PlotArea().left() + 20, carrier.PlotArea().center().y());
    QTest::mouseMove(&carrier, carrier.PlotArea().center());
    QTest::mouseMove(&carrier, still);
    const std::vector<QPointF> paused = carrier.ReadoutPoints();
    ASSERT_EQ(paused.size(), 2u);
    EXPECT_GE(paused.front().x(), 1000.0 / (10 * charts.n->Count()));

    // The run goes on under the still pointer: the bottom axis reaches 1, and
    // the readout reads the point now under the pointer, as a move there does.
    form->Button5->click();
    ASSERT_TRUE(WaitForRunEnd(*form));
    carrier.Repaint();
    const QStringList atEnd = carrier.ReadoutLines();
    EXPECT_NE(carrier.ReadoutPoints(), paused);
    QTest::mouseMove(&carrier, carrier.PlotArea().center());
    QTest::mouseMove(&carrier, still);
    EXPECT_EQ(carrier.ReadoutLines(), atEnd);
}

TEST_F(ChartCommands, KeptRunsGiveTheLectureFigureOfNForThreeDonorDensities)
{
    const double densities[] = {1e14, 1e16, 1e18};
    for (const char* Nd : {"1E14", "1E16", "1E18"}) {
        Run(Nd);
        Keep();
    }
    const AxisRange withAll = charts.carrier->Range(ChartAxis::Left);
    const std::vector<QString> names{"Si Nd=1E14 Na=1E10", "Si Nd=1E16 Na=1E10", "Si Nd=1E18 Na=1E10"};
    for (const TChart* chart : {charts.carrier, charts.fermiLevel, charts.bandGap})
        EXPECT_EQ(LegendNames(*chart), names) << chart->Title().toStdString();

    // A run of its own under the kept ones: the axes fit them all.
    Run("1E12");
    EXPECT_EQ(charts.carrier->Range(ChartAxis::Left), withAll);

    // The holes hidden, kept ones with them: the figure reads n alone.
    QTest::mouseClick(form->CheckBox4, Qt::LeftButton);
    QTest::mouseMove(charts.carrier, PixelAtX(*charts.carrier, 10));
    QStringList expected = Heading(100) << Line("n", PointAt(1e12, 100).n, "cm^-3");
    for (double Nd : densities)
        expected << Line("n", PointAt(Nd, 100).n, "cm^-3");
    // With 1E18 donors the level lies within 3kT of the band edge at 100 K.
    expected.back() += QStringLiteral(" 縮退（ボルツマン統計の適用範囲外）");
    EXPECT_EQ(charts.carrier->ReadoutLines(), expected);
    EXPECT_EQ(charts.carrier->ReadoutPoints().back(), QPointF(10, PointAt(1e18, 100).n));

    // A run kept while its holes are hidden keeps them hidden, until they
    // are shown again.
    Keep();
    QTest::mouseMove(charts.carrier, PixelAtX(*charts.carrier, 20));
    QTest::mouseMove(charts.carrier, PixelAtX(*charts.carrier, 10));
    EXPECT_EQ(charts.carrier->ReadoutLines(), QStringList(expected) << Line("n", PointAt(1e12, 100).n, "cm^-3"));
    QTest::mouseClick(form->CheckBox4, Qt::LeftButton);
    QTest::mouseMove(charts.carrier, PixelAtX(*charts.carrier, 20));
    QTest::mouseMove(charts.carrier, PixelAtX(*charts.carrier, 10));
    EXPECT_EQ(charts.carrier->ReadoutLines().size(), 2 + 2 * 5);
}

TEST_F(ChartCommands, KeptRunsStayThroughPausesAndFilesInColoursOfTheirOwnSixAtMost)
{
    Run("1E14");
    Keep();
    Run("1E15");
    Keep();

    // Through a pause the kept curves show, thinner, in their colours.
    const QMetaObject::Connection atThirty = QObject::connect(form->RunController(), &RunControl::pointPublished, [&](int ordinal) {
        if (ordinal == 30)
            QTimer::singleShot(0, [&] { QTest::mouseClick(form->Button3, Qt::LeftButton); });
    });
    Start("1E16");
    ASSERT_TRUE(WaitForRunState(*form, RunState::Paused));
    QObject::disconnect(atThirty);
    QSignalSpy painted(charts.carrier, &TChart::FramePainted);
    charts.carrier->Repaint();
    ASSERT_TRUE(!painted.isEmpty() || painted.wait(5000));
    for (const TChart::LegendEntry& entry : charts.carrier->Legend())
        EXPECT_GT(PixelsOf(*charts.carrier, entry.color), 150) << entry.name.toStdString();
    QTest::mouseClick(form->Button5, Qt::LeftButton);
    ASSERT_TRUE(WaitForRunEnd(*form));

    // A parameter file opened starts a run of its own.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("ge.txt"));
    QFile parameters(file);
    ASSERT_TRUE(parameters.open(QIODevice::WriteOnly));
    parameters.write("39 1E17 45 1E10 0.22 0.29 4 0.7437 4.774 235 2\n");
    parameters.close();
    ASSERT_TRUE(AnswerModal<QFileDialog>([&] { form->Open1->trigger(); }, [&](QFileDialog& dialog) { Choose(dialog, file); }));
    ASSERT_TRUE(WaitForRunEnd(*form));
    Keep();
    const std::vector<QString> threeKept{"Si Nd=1E14 Na=1E10", "Si Nd=1E15 Na=1E10", "Ge Nd=1E17 Na=1E10"};
    EXPECT_EQ(LegendNames(*charts.fermiLevel), threeKept);

    // A seventh drops the oldest; the colours stay apart.
    for (const char* Nd : {"1E11", "1E12", "1E13", "1E18"}) {
        Run(Nd);
        Keep();
    }
    // The germanium of the file stays in the fields.
    const std::vector<QString> lastSix{"Si Nd=1E15 Na=1E10", "Ge Nd=1E17 Na=1E10", "Ge Nd=1E11 Na=1E10",
                                       "Ge Nd=1E12 Na=1E10", "Ge Nd=1E13 Na=1E10", "Ge Nd=1E18 Na=1E10"};
    for (const TChart* chart : {charts.carrier, charts.fermiLevel, charts.bandGap}) {
        EXPECT_EQ(LegendNames(*chart), lastSix);
        const std::vector<TChart::LegendEntry> legend = chart->Legend();
        for (std::size_t i = 0; i < legend.size(); ++i) {
            EXPECT_TRUE(FarFromRedAndGreen(legend[i].color)) << legend[i].color.name().toStdString();
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_NE(legend[i].color, legend[j].color);
            // Apart from each other and from the live red and green also
            // for colour-blind eyes.
            for (const QColor& other : {QColor(Qt::red), QColor(Qt::darkGreen)})
                EXPECT_GE(LeastDifferenceSeen(legend[i].color, other), 10) << legend[i].color.name().toStdString();
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_GE(LeastDifferenceSeen(legend[i].color, legend[j].color), 10)
                    << legend[i].color.name().toStdString() << " " << legend[j].color.name().toStdString();
        }
    }

    // Removed, the axes fit the run alone again.
    const AxisRange withKept = charts.bandGap->Range(ChartAxis::Left);
    form->ClearKept1->trigger();
    for (const TChart* chart : {charts.carrier, charts.fermiLevel, charts.bandGap})
        EXPECT_TRUE(chart->Legend().empty());
    EXPECT_NE(charts.bandGap->Range(ChartAxis::Left), withKept);  // silicon's band gap is gone
    EXPECT_FALSE(form->ClearKept1->isEnabled());
}

TEST_F(ChartCommands, ClearingTheKeptRunsLeavesTheChartsAsThoughNoneHadBeenKept)
{
    // Not even an empty legend is left.
    const auto pictures = [&] {
        std::vector<QImage> images;
        const std::pair<QWidget*, TChart*> pages[] = {
            {form->TabSheet1, charts.carrier}, {form->TabSheet2, charts.fermiLevel}, {form->TabSheet3, charts.bandGap}};
        for (const auto& [page, chart] : pages) {
            Show(page);
            chart->Repaint();
            images.push_back(chart->grab().toImage());
        }
        return images;
    };
    Run("1E16");
    const std::vector<QImage> keptNone = pictures();
    Keep();
    ASSERT_NE(pictures(), keptNone);
    form->ClearKept1->trigger();
    EXPECT_EQ(pictures(), keptNone);
}

TEST_F(ChartCommands, TheChartShownIsSavedAsPngSvgOrPdfAndCopied)
{
    Run("1E16");
    Show(form->TabSheet2);
    QTemporaryDir folder;
    // A typed extension of one of the types chooses that type; any other
    // name takes the extension of the type selected.
    const struct {
        const char* typed;
        int type;  // 1-based entry in the dialog
        const char* written;
        const char* start;
    } cases[] = {
        {"a", 1, "a.png", "\x89PNG"},       {"b.PNG", 1, "b.PNG", "\x89PNG"},      {"c.svg", 1, "c.svg", "<?xml"},
        {"d", 2, "d.svg", "<?xml"},        {"e.pdf", 3, "e.pdf", "%PDF"},         {"f.png", 3, "f.png", "\x89PNG"},
        {"g.Pdf", 2, "g.Pdf", "%PDF"},     {"h.jpg", 1, "h.jpg.png", "\x89PNG"}, {"i.svg.txt", 2, "i.svg.txt.svg", "<?xml"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(AnswerModal<QFileDialog>([&] { form->SaveImage1->trigger(); },
                                             [&](QFileDialog& dialog) {
                                                 dialog.selectNameFilter(dialog.nameFilters().at(c.type - 1));
                                                 Choose(dialog, folder.filePath(QString::fromUtf8(c.typed)));
                                             }));
        QFile file(folder.filePath(QString::fromUtf8(c.written)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.written;
        EXPECT_TRUE(file.readAll().startsWith(c.start)) << c.written;
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), std::ssize(cases));
    // The PNG is the Fermi level chart at twice its size, and twice the
    // screen's 96 dpi, so that it prints at the chart's size; the SVG names
    // it.
    const QImage png(folder.filePath(QStringLiteral("a.png")));
    EXPECT_EQ(png.size(), charts.fermiLevel->size() * 2);
    EXPECT_EQ(png.dotsPerMeterX(), 7559);
    EXPECT_EQ(png.dotsPerMeterY(), 7559);
    QFile svg(folder.filePath(QStringLiteral("d.svg")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(svg.readAll()).contains(QStringLiteral("フェルミ準位の温度依存性")));

    form->CopyImage1->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), charts.fermiLevel->size() * 2);

    // A name that cannot be created: a message, no file.
    const QString missing = folder.filePath(QStringLiteral("無い/f"));
    const SeenMessageBox seen = AnswerMessageBox(
        [&] {
            AnswerModal<QFileDialog>([&] { form->SaveImage1->trigger(); },
                                     [&](QFileDialog& dialog) {
                                         dialog.selectNameFilter(dialog.nameFilters().at(0));
                                         Choose(dialog, missing);
                                     });
        },
        PressOk);
    EXPECT_EQ(seen.text, QStringLiteral("ファイル %1.png を作成できません.").arg(missing));
    EXPECT_FALSE(QFile::exists(missing + QStringLiteral(".png")));
}

TEST_F(ChartCommands, PrintingToAPdfFileNeedsNoPrinter)
{
    Run("1E16");
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("印刷.pdf"));
    QString printerName;
    ASSERT_TRUE(AnswerModal<QPrintDialog>([&] { QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier); },
                                          [&](QPrintDialog& dialog) {
                                              printerName = dialog.findChild<QComboBox*>(QStringLiteral("printers"))->currentText();
                                              dialog.findChild<QLineEdit*>(QStringLiteral("filename"))->setText(output);
                                              dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
                                          }));
    EXPECT_EQ(printerName, QStringLiteral("PDF ファイルに出力"));
    QFile printed(output);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    const QByteArray content = printed.readAll();
    EXPECT_TRUE(content.startsWith("%PDF"));
    EXPECT_EQ(content.count("/Type /Page\n") + content.count("/Type /Page "), 1);
}

TEST_F(ChartCommands, TheChartMenuStandsBeforeHelpAndItsShortcutsWorkInAFocusedField)
{
    QStringList menus;
    for (const QAction* menu : form->menuBar()->actions())
        menus << menu->text();
    EXPECT_EQ(menus, QStringList({"ファイル(&F)", "編集(&E)", "グラフ(&G)", "計算(&C)", "ヘルプ(&H)"}));

    Run("1E16");
    const struct {
        QAction* command;
        const char* caption;
        QKeySequence shortcut;
    } commands[] = {
        {form->KeepRun1, "比較用に残す(&K)", QKeySequence(Qt::CTRL | Qt::Key_R)},
        {form->ClearKept1, "比較を消す(&D)", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)},
        {form->SaveImage1, "画像として保存(&S)...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {form->CopyImage1, "画像をコピー(&C)", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
        {form->Print1, "印刷(&P)...", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {form->FullView1, "全体表示(&A)", QKeySequence(Qt::CTRL | Qt::Key_0)},
        {form->Regions1, "領域を表示(&B)", QKeySequence(Qt::CTRL | Qt::Key_B)},
        {form->Measured1, "測定データを重ねる...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M)},
        {form->Projector1, "拡大表示", QKeySequence(Qt::Key_F11)},
    };
    std::vector<QAction*> items;
    for (QAction* item : form->ChartMenu1->actions())
        if (!item->isSeparator())
            items.push_back(item);
    ASSERT_EQ(items.size(), std::size(commands));

    // Each shortcut reaches its command from a field and from the material
    // box, and leaves their text alone; the dialogs are dismissed.
    QLineEdit* fields[] = {form->Edit2, form->ComboBox1->lineEdit()};
    for (std::size_t i = 0; i < std::size(commands); ++i) {
        const auto& c = commands[i];
        EXPECT_EQ(items[i], c.command);
        EXPECT_EQ(c.command->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(c.command->shortcut(), c.shortcut);
        for (QLineEdit* field : fields) {
            // Something for 比較を消す to remove; nothing kept for 比較用に
            // 残す, which keeps a run once.
            if (c.command == form->KeepRun1)
                form->ClearKept1->trigger();
            else
                Keep();
            form->PageControl2->setCurrentWidget(field == form->Edit2 ? form->TabSheet4 : form->TabSheet5);
            Activate();
            field->setFocus();
            ASSERT_TRUE(WaitUntil([&] { return field->hasFocus(); }, 5000));
            const QString text = field->text();
            QSignalSpy triggered(c.command, &QAction::triggered);
            AnswerModal<QDialog>([&] { QTest::keySequence(field, c.shortcut); }, [](QDialog& dialog) { dialog.reject(); });
            EXPECT_EQ(triggered.count(), 1) << c.caption;
            EXPECT_EQ(field->text(), text) << c.caption;
        }
    }

    // On the report page the commands on the chart shown are off.
    Show(form->TabSheet6);
    form->ClearKept1->trigger();
    EXPECT_TRUE(form->KeepRun1->isEnabled());
    Keep();
    for (const auto& c : commands) {
        if (c.command != form->KeepRun1) {
            EXPECT_EQ(c.command->isEnabled(), c.command == form->ClearKept1 || c.command == form->Regions1 ||
                                                  c.command == form->Measured1)
                << c.caption;
        }
    }
}

TEST_F(ChartCommands, ARightClickOpensTheChartMenuARightDragScrollsAndFullViewReturns)
{
    Run("1E16");
    TChart& fermiLevel = *charts.fermiLevel;
    Show(form->TabSheet2);
    const AxisRange full = fermiLevel.Range(ChartAxis::Bottom);

    QSignalSpy settled(&fermiLevel, &TChart::ViewSettled);
    QTest::mousePress(&fermiLevel, Qt::RightButton, {}, {200, 200});
    QTest::mouseMove(&fermiLevel, {240, 200});
    QTest::mouseRelease(&fermiLevel, Qt::RightButton, {}, {240, 200});
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_LT(fermiLevel.Range(ChartAxis::Bottom).lower, full.lower);
    EXPECT_EQ(settled.count(), 1);

    QTest::mouseClick(&fermiLevel, Qt::RightButton, {}, {200, 200});
    ASSERT_TRUE(WaitUntil([&] { return QApplication::activePopupWidget() == form->ChartMenu1; }, 5000));
    form->ChartMenu1->close();

    form->FullView1->trigger();
    EXPECT_EQ(fermiLevel.Range(ChartAxis::Bottom), full);
    EXPECT_FALSE(fermiLevel.Zoomed());
}

}  // namespace

TEST_F(ChartCommands, KeepingIsOffDuringARunAndKeepsARunOnce)
{
    Run("1E14");
    ASSERT_TRUE(StartAndPauseAt(*form, 30));
    EXPECT_FALSE(form->KeepRun1->isEnabled());
    QTest::keyClick(form.get(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(charts.carrier->Legend().empty());
    form->Button5->click();
    ASSERT_TRUE(WaitForRunEnd(*form));

    ASSERT_TRUE(form->KeepRun1->isEnabled());
    QTest::keyClick(form.get(), Qt::Key_R, Qt::ControlModifier);
    QTest::keyClick(form.get(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(LegendNames(*charts.carrier), std::vector<QString>{"Si Nd=1E14 Na=1E10"});
    EXPECT_FALSE(form->KeepRun1->isEnabled());
    // The next run may be kept again, beside it.
    Run("1E16");
    Keep();
    EXPECT_EQ(LegendNames(*charts.fermiLevel), (std::vector<QString>{"Si Nd=1E14 Na=1E10", "Si Nd=1E16 Na=1E10"}));
}

TEST_F(ChartCommands, AnImageIsReplacedOnlyWhenTheQuestionIsAnsweredYes)
{
    Run("1E16");
    QTemporaryDir folder;
    const QString written = folder.filePath(QStringLiteral("図.png"));
    const auto content = [&] {
        QFile file(written);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    EXPECT_TRUE(SaveImage(folder.filePath(QStringLiteral("図")), 1, PressOk).title.isEmpty());
    ASSERT_TRUE(content().startsWith("\x89PNG"));
    QFile(written).resize(100);  // an earlier handout, told apart by its size

    // Typed with or without the extension, the question comes; Enter, as
    // Escape, keeps it.
    for (const auto& [typed, key] : {std::pair{"図", Qt::Key_Return}, std::pair{"図.png", Qt::Key_Escape}}) {
        const SeenMessageBox seen = SaveImage(folder.filePath(QString::fromUtf8(typed)), 1, [key](QMessageBox& box) {
            QWidget* focus = box.focusWidget();
            QTest::keyClick(focus ? focus : &box, key);
        });
        EXPECT_EQ(seen.text, QStringLiteral("図.png は既に存在します。\n上書きしますか？")) << typed;
        EXPECT_EQ(seen.title, QStringLiteral("名前を付けて保存の確認"));
        EXPECT_EQ(content().size(), 100) << typed;
    }
    SaveImage(folder.filePath(QStringLiteral("図")), 1, [](QMessageBox& box) {
        for (QAbstractButton* button : box.buttons())
            if (button->text() == QStringLiteral("はい(&Y)"))
                button->click();
    });
    EXPECT_EQ(QImage::fromData(content()).size(), charts.carrier->size() * 2);
}

TEST_F(ChartCommands, ImagesNameTheLiveCurvesWithTheirRunTheScreenDoesNot)
{
    Run("1E14");
    Keep();
    Material("Ge");
    Run("1E16");
    const struct {
        QWidget* page;
        TChart* chart;
        QStringList named;  // live first
    } cases[] = {
        {form->TabSheet1, charts.carrier, {"n(T) Ge Nd=1E16 Na=1E10", "p(T) Ge Nd=1E16 Na=1E10", "Si Nd=1E14 Na=1E10"}},
        {form->TabSheet2, charts.fermiLevel, {"EF(T) Ge Nd=1E16 Na=1E10", "Si Nd=1E14 Na=1E10"}},
        {form->TabSheet3, charts.bandGap, {"Eg(T) Ge Nd=1E16 Na=1E10", "Si Nd=1E14 Na=1E10"}},
    };
    for (const auto& c : cases) {
        Show(c.page);
        const QString svg = QString::fromUtf8(ChartImageFile(*c.chart, ChartImageType::Svg));
        for (const QString& name : c.named)
            EXPECT_TRUE(svg.contains(QStringLiteral(">%1</text>").arg(name))) << name.toStdString();
        EXPECT_EQ(LegendNames(*c.chart), std::vector<QString>{"Si Nd=1E14 Na=1E10"});
    }
    // A hidden curve is not named; without kept runs the live ones are.
    QTest::mouseClick(form->CheckBox4, Qt::LeftButton);
    form->ClearKept1->trigger();
    const QString svg = QString::fromUtf8(ChartImageFile(*charts.carrier, ChartImageType::Svg));
    EXPECT_TRUE(svg.contains(QStringLiteral(">n(T) Ge Nd=1E16 Na=1E10</text>")));
    EXPECT_FALSE(svg.contains(QStringLiteral("p(T) Ge")));
    EXPECT_TRUE(charts.carrier->LegendArea().isEmpty());
}

TEST_F(ChartCommands, TheLegendCoversNoCurveOfTheLectureFiguresOnTheScreenOrInImages)
{
    const struct {
        const char* figure;
        std::vector<std::pair<const char*, const char*>> runs;  // material and Nd; all but the last kept
    } figures[] = {
        {"three dopings", {{"Si", "1E14"}, {"Si", "1E16"}, {"Si", "1E18"}, {"Si", "1E12"}}},
        {"three dopings beside GaAs", {{"Si", "1E14"}, {"Si", "1E16"}, {"Si", "1E18"}, {"GaAs", "1E16"}}},
        {"the three materials", {{"Si", "1E16"}, {"Ge", "1E16"}, {"GaAs", "1E16"}}},
    };
    for (const auto& figure : figures) {
        form->ClearKept1->trigger();
        for (const auto& [material, Nd] : figure.runs) {
            Material(material);
            Run(Nd);
            if (&Nd != &figure.runs.back().second)
                Keep();
        }
        for (QWidget* page : {form->TabSheet1, form->TabSheet2, form->TabSheet3}) {
            Show(page);
            TChart& chart = *CurrentChartOf(page);
            const bool logarithmic = &chart == charts.carrier;
            chart.Repaint();
            const QRect onScreen = chart.LegendArea();
            ASSERT_FALSE(onScreen.isEmpty()) << figure.figure;
            EXPECT_FALSE(Covers(BoxOf(onScreen), CurvePixels(chart, chart.PlotArea(), logarithmic)))
                << figure.figure << ": " << chart.Title().toStdString();

            QImage image(chart.size() * 2, QImage::Format_RGB32);
            const std::optional<TChart::Drawn> drawn = chart.Render(image, image.rect());
            ASSERT_TRUE(drawn && !drawn->legend.isEmpty());
            EXPECT_FALSE(Covers(BoxOf(drawn->legend), CurvePixels(chart, drawn->plot, logarithmic)))
                << figure.figure << " in an image: " << chart.Title().toStdString();
        }
    }
}

// A fresh chart's legend takes the top right while nothing is there.
TEST(ChartLegend, AFreshChartsLegendStandsAtTheTopRight)
{
    QWidget page;
    page.resize(400, 400);
    TChart chart(&page, 0, 0, 400, 400, QStringLiteral("chart"));
    TChartSeries* series = chart.AddSeries(Qt::red, QStringLiteral("n"), QStringLiteral("cm^-3"));
    // A short line in the middle of the plot, clear of every corner.
    for (double x : {4.0, 5.0, 6.0})
        series->AddXY(x, 1);
    series->AddXY(0, NAN);
    series->AddXY(10, NAN);
    chart.KeepCurves(QStringLiteral("kept"), Qt::blue, CurveSign::Square);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    chart.Repaint();
    const QRect legend = chart.LegendArea();
    const QRect plot = chart.PlotArea();
    ASSERT_FALSE(legend.isEmpty());
    EXPECT_LT(plot.right() - legend.right(), 10);
    EXPECT_LT(legend.top() - plot.top(), 10);
}

// A slope line belongs to its curve: it goes when its curve is emptied by a
// run (started by 実行 or by opening a parameter file) or removed with its
// kept run or measured set, and stays while its curve does.
TEST_F(ChartCommands, SlopeLinesGoWithTheCurvesTheyFit)
{
    enum Line { LiveN, LiveP, KeptN, KeptP, Measured };
    const struct {
        const char* action;
        std::function<void()> act;
        std::vector<Line> staying;
    } cases[] = {
        {"実行", [&] { Run("1E16"); }, {KeptN, KeptP, Measured}},
        {"a parameter file opened",
         [&] {
             QFile parameters(folder.filePath(QStringLiteral("ge.txt")));
             ASSERT_TRUE(parameters.open(QIODevice::WriteOnly));
             parameters.write("39 1E17 45 1E10 0.22 0.29 4 0.7437 4.774 235 2\n");
             parameters.close();
             ASSERT_TRUE(AnswerModal<QFileDialog>([&] { form->Open1->trigger(); },
                                                  [&](QFileDialog& dialog) { Choose(dialog, parameters.fileName()); }));
             ASSERT_TRUE(WaitForRunEnd(*form));
         },
         {KeptN, KeptP, Measured}},
        {"比較を消す", [&] { form->ClearKept1->trigger(); }, {LiveN, LiveP}},
        {"the kept run removed", [&] { charts.carrier->RemoveOldestKept(); }, {LiveN, LiveP, Measured}},
        {"the measured set replaced by a fourth",
         [&] {
             for (int i = 0; i < 3; ++i)
                 OpenMeasured(QStringLiteral("p%1.csv").arg(i), "T,p\n300,1e10\n");
         },
         {LiveN, LiveP, KeptN, KeptP}},
    };
    for (const auto& c : cases) {
        form->ClearKept1->trigger();
        Run("1E14");
        Keep();
        Run("1E17");
        OpenMeasured(QStringLiteral("hall.csv"), hall);
        Activate();
        ShiftDrag(*charts.carrier, 12, 55);
        const QStringList fitted = charts.carrier->SlopeLabels();
        ASSERT_EQ(fitted.size(), 5) << fitted.join('|').toStdString();
        c.act();
        QStringList staying;
        for (Line line : c.staying)
            staying.append(fitted[line]);
        EXPECT_EQ(charts.carrier->SlopeLabels(), staying) << c.action;
    }
}

// The lecture figures with every text the chart writes in its plot: each
// label apart from the others, the curves, the markers and the legend, on
// the screen and in an image.
TEST_F(ChartCommands, LabelsCoverNoCurveNoLegendAndNoOtherLabelOnTheScreenOrInImages)
{
    const struct {
        const char* figure;
        std::function<void()> make;
        std::size_t labels;  // at least
    } figures[] = {
        {"three kept runs, a measured set and the live run, all fitted",
         [&] {
             for (const char* Nd : {"1E14", "1E15", "1E16"}) {
                 Run(Nd);
                 Keep();
             }
             OpenMeasured(QStringLiteral("hall.csv"), hall);
             Run("1E17");
             Activate();
             ShiftDrag(*charts.carrier, 12, 55);
             EXPECT_EQ(charts.carrier->SlopeLabels().size(), 9);
         },
         0},
        {"Nd 1E19 and 1E20 by the exact Fermi-Dirac model, with its note",
         [&] {
             form->ExactFermiDirac1->trigger();
             Run("1E19");
             Keep();
             Run("1E20");
         },
         1},
        {"Nd 1E16 with its regions",
         [&] {
             form->StandardSearch1->trigger();
             form->Regions1->setChecked(true);
             Run("1E16");
             EXPECT_TRUE(WaitUntil([&] { return charts.carrier->BandNames().size() == 3; }, 5000));
         },
         1},
    };
    for (const auto& figure : figures) {
        form->ClearKept1->trigger();
        figure.make();
        TChart& chart = *charts.carrier;
        Show(form->TabSheet1);
        chart.Repaint();
        const std::vector<QRectF> onScreen = chart.LabelAreas();
        EXPECT_GE(onScreen.size(), figure.labels) << figure.figure;
        EXPECT_EQ(LabelsClear(chart, onScreen, chart.PlotArea(), chart.LegendArea(), 1), "") << figure.figure;

        QImage image(chart.size() * 2, QImage::Format_RGB32);
        const std::optional<TChart::Drawn> drawn = chart.Render(image, image.rect());
        ASSERT_TRUE(drawn);
        EXPECT_EQ(LabelsClear(chart, drawn->labels, drawn->plot, drawn->legend, 2), "") << figure.figure << " in an image";
    }
    // The narrow intrinsic band's name, with no room in its band, in the legend.
    const std::vector<TChart::LegendEntry> legend = charts.carrier->Legend();
    EXPECT_TRUE(std::any_of(legend.begin(), legend.end(),
                            [](const TChart::LegendEntry& entry) { return entry.name == QStringLiteral("真性領域"); }));
}

TEST_F(ChartCommands, AnSvgImageRendersAsItsPngInAViewerWithoutTheNamedFonts)
{
    Run("1E14");
    Keep();
    Run("1E16");
    QTemporaryDir folder;
    for (QWidget* page : {form->TabSheet1, form->TabSheet2, form->TabSheet3}) {
        Show(page);
        TChart& chart = *CurrentChartOf(page);
        for (const bool zoomed : {false, true}) {
            if (zoomed) {
                // Around the middle of the live curve, which runs out of
                // the view on both sides.
                const PlotPoint middle = CurvePixels(chart, chart.PlotArea(), &chart == charts.carrier).front()[50];
                const QPoint at(static_cast<int>(middle.x), static_cast<int>(middle.y));
                QSignalSpy settled(&chart, &TChart::ViewSettled);
                const QPoint from = at - QPoint(60, 60);
                const QPoint to = at + QPoint(60, 60);
                QTest::mousePress(&chart, Qt::LeftButton, {}, from);
                QTest::mouseMove(&chart, to);
                QTest::mouseRelease(&chart, Qt::LeftButton, {}, to);
                ASSERT_TRUE(!settled.isEmpty() || settled.wait(5000));
            }
            const QString name = folder.filePath(QStringLiteral("%1-%2").arg(chart.Title()).arg(zoomed));
            QFile svg(name + QStringLiteral(".svg"));
            ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
            svg.write(ChartImageFile(chart, ChartImageType::Svg));
            svg.close();
            QImage png(chart.size() * 2, QImage::Format_RGB32);
            const std::optional<TChart::Drawn> drawn = chart.Render(png, png.rect());
            ASSERT_TRUE(drawn);
            QProcess viewer;
            viewer.start(QStringLiteral("rsvg-convert"),
                         {QStringLiteral("--background-color=white"), QStringLiteral("-w"), QString::number(png.width()),
                          QStringLiteral("-h"), QString::number(png.height()), QStringLiteral("-o"),
                          name + QStringLiteral(".png"), svg.fileName()});
            ASSERT_TRUE(viewer.waitForFinished(30000) && viewer.exitCode() == 0) << viewer.readAllStandardError().toStdString();
            const QImage rendered(name + QStringLiteral(".png"));
            ASSERT_EQ(rendered.size(), png.size());
            // No curve beyond the plot; the text in the same places and
            // type.
            const QRect plot = drawn->plot.toAlignedRect().adjusted(-3, -3, 3, 3);
            const QRect legend = drawn->legend.isEmpty() ? QRect() : drawn->legend.toAlignedRect().adjusted(-3, -3, 3, 3);
            EXPECT_LE(ColouredOutside(rendered, plot, legend), ColouredOutside(png, plot, legend) + 20)
                << chart.Title().toStdString() << (zoomed ? ", zoomed" : "");
            EXPECT_LT(ShareOfBlocksApart(rendered, png, 24), 0.015) << chart.Title().toStdString() << (zoomed ? ", zoomed" : "");
        }
    }
}

TEST_F(ChartCommands, InGreyTheLiveCurvesAndEveryKeptRunKeepAPatternOfTheirOwn)
{
    // Flat curves two decades apart: n and p of three kept runs and of the
    // live run, read across the left half of the plot, clear of corner
    // texts.
    const auto flat = [&](double n, double p) {
        charts.n->Clear();
        charts.p->Clear();
        for (int T = 10; T <= 1000; T += 10) {
            charts.n->AddXY(1000.0 / T, n);
            charts.p->AddXY(1000.0 / T, p);
        }
    };
    std::vector<double> values;
    for (double n = 3e2; n < 1e15; n *= 1e4) {
        Run("1E16");
        flat(n, n * 100);
        values.insert(values.end(), {n, n * 100});
        if (n < 1e13)
            Keep();
    }
    ASSERT_EQ(charts.carrier->Legend().size(), 3u);

    // The picture a PNG holds, in grey.
    QImage picture(charts.carrier->size() * 2, QImage::Format_RGB32);
    const std::optional<TChart::Drawn> drawn = charts.carrier->Render(picture, picture.rect());
    ASSERT_TRUE(drawn);
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    const QRectF plot = drawn->plot;
    const AxisRange range = charts.carrier->Range(ChartAxis::Left);
    const auto row = [&](double value) {
        return static_cast<int>(std::lround(plot.bottom() - std::log(value / range.lower) / std::log(range.upper / range.lower) *
                                                                 plot.height()));
    };
    const int left = static_cast<int>(plot.left() + 0.05 * plot.width());
    const int right = static_cast<int>(plot.left() + 0.5 * plot.width());
    const int between = row(std::sqrt(values[0] * values[1]));
    std::vector<std::vector<double>> profiles;
    for (double value : values)
        profiles.push_back(InkProfile(grey, row(value) - 8, row(value) + 8, left, right, {between - 3, between + 3}));

    // Any two differ by the line's own ink somewhere, far beyond what
    // anti-aliasing makes of one pattern at another height.
    for (std::size_t a = 0; a < profiles.size(); ++a)
        for (std::size_t b = a + 1; b < profiles.size(); ++b) {
            double apart = 0;
            for (std::size_t x = 0; x < profiles[a].size(); ++x)
                if (!std::isnan(profiles[a][x]))
                    apart = std::max(apart, std::abs(profiles[a][x] - profiles[b][x]));
            EXPECT_GT(apart, 0.5) << "curves at " << values[a] << " and " << values[b];
        }
}
