#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <bit>
#include <cstdint>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "app/main_form.h"
#include "core/carrier_model.h"
#include "gui_helpers.h"
#include "chart/chart.h"
#include "results/charts.h"
#include "sweep_fixtures.h"

namespace {

// The parameter fields of a run, as texts; the rest keep their defaults
// (silicon).
struct RunTexts {
    const char* Nd = "0";
    const char* Na = "0";
    const char* Eg0 = "1.17";
    const char* alpha = "4.73";
    const char* beta = "636";
    const char* me = "0.33";
    const char* mh = "0.55";
    const char* Mc = "6";
};

ModelParameters ModelOf(const RunTexts& texts)
{
    return {.dEd = 0, .Nd = std::stod(texts.Nd), .dEa = 0, .Na = std::stod(texts.Na),
            .me = std::stod(texts.me), .mh = std::stod(texts.mh), .Mc = std::stod(texts.Mc),
            .Eg0 = std::stod(texts.Eg0), .alpha = std::stod(texts.alpha) * 0.0001, .beta = std::stod(texts.beta)};
}

std::vector<SweepPoint> SweepOf(const RunTexts& texts)
{
    return Sweep(ModelOf(texts));
}

// Equal as the chart holds them: NaN equals NaN.
bool Same(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) || (std::isnan(a) && std::isnan(b));
}

const QColor red = Qt::red;
const QColor green = Qt::darkGreen;

class Charts : public testing::Test {
protected:
    void SetUp() override { form->show(); }

    void Start(const RunTexts& texts)
    {
        const std::pair<QLineEdit*, const char*> fields[] = {
            {form->Edit2, texts.Nd},  {form->Edit4, texts.Na},     {form->Edit10, texts.Eg0}, {form->Edit11, texts.alpha},
            {form->Edit12, texts.beta}, {form->Edit7, texts.me},   {form->Edit8, texts.mh},   {form->Edit9, texts.Mc},
        };
        for (const auto& [field, text] : fields)
            field->setText(QString::fromUtf8(text));
        QTest::mouseClick(form->Button2, Qt::LeftButton);
    }

    void Run(const RunTexts& texts)
    {
        Start(texts);
        ASSERT_TRUE(WaitForRunEnd(*form));
        ASSERT_EQ(form->StatusText(), QStringLiteral("終了しました"));
    }

    // Runs `action` and waits until `chart` has painted a frame after it.
    static void PaintedAfter(TChart& chart, const std::function<void()>& action)
    {
        QSignalSpy painted(&chart, &TChart::FramePainted);
        action();
        ASSERT_TRUE(!painted.isEmpty() || painted.wait(5000));
    }

    // A run, and the frame that `chart` painted after its last point.
    void RunUntilDrawn(const RunTexts& texts, TChart& chart)
    {
        QSignalSpy painted(&chart, &TChart::FramePainted);
        const QMetaObject::Connection lastPoint =
            QObject::connect(form->RunController(), &RunControl::pointPublished, form.get(), [&](int ordinal) {
                if (ordinal == 100)
                    painted.clear();
            });
        Run(texts);
        QObject::disconnect(lastPoint);
        ASSERT_TRUE(!painted.isEmpty() || painted.wait(5000));
    }

    // Drags on `chart` with `button` from one point to another.
    static void Drag(TChart& chart, Qt::MouseButton button, QPoint from, QPoint to)
    {
        QTest::mousePress(&chart, button, {}, from);
        QTest::mouseMove(&chart, (from + to) / 2);
        QTest::mouseMove(&chart, to);
        QTest::mouseRelease(&chart, button, {}, to);
    }

    // Drags and waits until the view has settled.
    static void DragToRest(TChart& chart, Qt::MouseButton button, QPoint from, QPoint to)
    {
        QSignalSpy settled(&chart, &TChart::ViewSettled);
        Drag(chart, button, from, to);
        if (settled.isEmpty()) {
            ASSERT_TRUE(settled.wait(5000));
        }
    }

    std::unique_ptr<TForm1> form = std::make_unique<TForm1>(Unpaced);
};

const RunTexts nType{.Nd = "1E16", .Na = "10000000000"};
const RunTexts pType{.Nd = "10000000000", .Na = "1E16"};
const RunTexts intrinsic{};
// Undoped gallium arsenide: no free carrier at all at the lowest temperatures.
const RunTexts galliumArsenide{.Eg0 = "1.519", .alpha = "5.405", .beta = "204", .me = "0.067", .mh = "0.47", .Mc = "1"};

TEST_F(Charts, TitlesFollowTheTogglesAndTheDopingBeforeDuringAndAfterARun)
{
    enum Doping { N, P, I };
    struct Titles {
        const char* axis;
        const char* chart[3];  // n-type, p-type, intrinsic
    };
    // Each step clicks one check box, so that both handlers are used and
    // every combination of shown curves comes by once, from both shown back
    // to both shown.
    const struct {
        bool clickElectrons;
        bool electronsShown;
        bool holesShown;
        Titles titles;
    } steps[] = {
        {false, true, false,
         {"n(T) (cm^-3)",
          {"n形半導体における電子濃度の温度依存性", "p形半導体における電子濃度の温度依存性", "真性半導体における電子濃度の温度依存性"}}},
        {true, false, false, {"NoData", {"n形半導体の温度依存性", "p形半導体の温度依存性", "真性半導体の温度依存性"}}},
        {false, false, true,
         {"p(T) (cm^-3)",
          {"n形半導体における正孔濃度の温度依存性", "p形半導体における正孔濃度の温度依存性", "真性半導体における正孔濃度の温度依存性"}}},
        {true, true, true,
         {"n(T) & p(T) (cm^-3)",
          {"n形半導体における電子濃度と正孔濃度の温度依存性", "p形半導体における電子濃度と正孔濃度の温度依存性",
           "真性半導体における電子濃度と正孔濃度の温度依存性"}}},
    };
    const auto clickThrough = [&](Doping doping, const char* when) {
        for (const auto& step : steps) {
            QTest::mouseClick(step.clickElectrons ? form->CheckBox3 : form->CheckBox4, Qt::LeftButton);
            ASSERT_EQ(form->CheckBox3->isChecked(), step.electronsShown) << when;
            ASSERT_EQ(form->CheckBox4->isChecked(), step.holesShown) << when;
            EXPECT_EQ(form->Charts().Chart1->AxisTitle(ChartAxis::Left), QString::fromUtf8(step.titles.axis)) << when;
            EXPECT_EQ(form->Charts().Chart1->Title(), QString::fromUtf8(step.titles.chart[doping])) << when;
            EXPECT_EQ(form->Charts().Series1->Style(), step.electronsShown ? PenStyle::Solid : PenStyle::Clear) << when;
            EXPECT_EQ(form->Charts().Series4->Style(), step.holesShown ? PenStyle::Solid : PenStyle::Clear) << when;
        }
    };

    EXPECT_EQ(form->Charts().Chart1->Title(), QStringLiteral("半導体の温度依存性"));
    EXPECT_EQ(form->Charts().Chart1->AxisTitle(ChartAxis::Left), QStringLiteral("n(T) & p(T) (cm^-3)"));
    // Before any run both densities count as 0: intrinsic.
    clickThrough(I, "before any run");

    const struct {
        RunTexts texts;
        Doping doping;
    } runs[] = {{nType, N}, {pType, P}, {intrinsic, I}, {RunTexts{.Nd = "1E16", .Na = "1E16"}, I}};
    for (const auto& run : runs) {
        // Halfway through, the toggles use the doping of the run in progress.
        // The run ends with the title naming both densities whatever the
        // toggles show; the axis title stays as they left it.
        const QMetaObject::Connection halfway =
            QObject::connect(form->RunController(), &RunControl::pointPublished, [&](int ordinal) {
                if (ordinal != 50)
                    return;
                clickThrough(run.doping, "during a run");
                QTest::mouseClick(form->CheckBox4, Qt::LeftButton);
            });
        Run(run.texts);
        QObject::disconnect(halfway);
        EXPECT_EQ(form->Charts().Chart1->Title(), QString::fromUtf8(steps[3].titles.chart[run.doping]));
        EXPECT_EQ(form->Charts().Chart1->AxisTitle(ChartAxis::Left), QStringLiteral("n(T) (cm^-3)"));
        EXPECT_EQ(form->Charts().Series4->Style(), PenStyle::Clear);
        QTest::mouseClick(form->CheckBox4, Qt::LeftButton);
        clickThrough(run.doping, "after a run");
    }
}

TEST_F(Charts, EverySeriesHoldsEachValueOfTheRunInAscendingX)
{
    for (const RunTexts& texts : {nType, galliumArsenide}) {
        Run(texts);
        Run(texts);  // the second run starts its curves afresh
        const std::vector<SweepPoint> points = SweepOf(texts);
        const struct {
            TChartSeries* series;
            double SweepPoint::*y;
        } curves[] = {{form->Charts().Series1, &SweepPoint::n},
                      {form->Charts().Series4, &SweepPoint::p},
                      {form->Charts().Series2, &SweepPoint::EF},
                      {form->Charts().Series3, &SweepPoint::Eg}};
        for (const auto& curve : curves) {
            ASSERT_EQ(curve.series->Count(), 100);
            for (int i = 0; i < 100; ++i) {
                const SweepPoint& point = points[99 - i];  // ascending x: 1000 K first
                EXPECT_EQ(curve.series->XValue(i), 1000 / point.T);
                EXPECT_PRED2(Same, curve.series->YValue(i), point.*curve.y) << "point " << i;
            }
        }
    }
    // Gallium arsenide at 10 K has no free carrier: a density of 0 is kept.
    EXPECT_EQ(form->Charts().Series1->YValue(99), 0);
}

TEST_F(Charts, AxesFitTheRunAndLabelEveryDecade)
{
    Run(nType);
    const std::vector<SweepPoint> points = SweepOf(nType);
    double maxEF = 0, minEg = 1e300, maxEg = 0;
    for (const SweepPoint& point : points) {
        maxEF = std::max(maxEF, point.EF);
        minEg = std::min(minEg, point.Eg);
        maxEg = std::max(maxEg, point.Eg);
    }

    const struct {
        TChart* chart;
        ChartAxis axis;
        AxisRange range;
    } ranges[] = {
        {form->Charts().Chart1, ChartAxis::Bottom, {1, 100}},
        {form->Charts().Chart1, ChartAxis::Left, {1, 1e18}},  // n reaches 1.5E17 at 1000 K
        {form->Charts().Chart2, ChartAxis::Bottom, {1, 100}},
        {form->Charts().Chart2, ChartAxis::Left, {0, maxEF}},
        {form->Charts().Chart3, ChartAxis::Left, {minEg, maxEg}},
    };
    for (const auto& expected : ranges) {
        const AxisRange range = expected.chart->Range(expected.axis);
        EXPECT_DOUBLE_EQ(range.lower, expected.range.lower) << expected.chart->Title().toStdString();
        EXPECT_DOUBLE_EQ(range.upper, expected.range.upper) << expected.chart->Title().toStdString();
    }

    QStringList decades;
    for (int exponent = 0; exponent <= 18; ++exponent)
        decades << QStringLiteral("1e+%1").arg(exponent);
    EXPECT_EQ(form->Charts().Chart1->Labels(ChartAxis::Left), decades);
    EXPECT_EQ(form->Charts().Chart2->Labels(ChartAxis::Left),
              QStringList({"0.0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1.0", "1.1"}));
    EXPECT_EQ(form->Charts().Chart3->Labels(ChartAxis::Left), QStringList({"0.9", "1.0", "1.1"}));
}

TEST_F(Charts, BothCurvesShowThoughADensityIs0AndAHiddenOneKeepsReceivingPoints)
{
    // The holes of the n-type sample are 0 at 10 K, then far below 1 cm^-3.
    RunUntilDrawn(nType, *form->Charts().Chart1);
    ASSERT_EQ(form->Charts().Series4->YValue(99), 0);
    EXPECT_GT(PixelsOf(*form->Charts().Chart1, red), 50);
    EXPECT_GT(PixelsOf(*form->Charts().Chart1, green), 50);

    QTest::mouseClick(form->CheckBox3, Qt::LeftButton);
    RunUntilDrawn(nType, *form->Charts().Chart1);
    EXPECT_EQ(form->Charts().Series1->Count(), 100);
    EXPECT_EQ(form->Charts().Series1->Style(), PenStyle::Clear);
    EXPECT_EQ(PixelsOf(*form->Charts().Chart1, red), 0);
    EXPECT_GT(PixelsOf(*form->Charts().Chart1, green), 50);

    PaintedAfter(*form->Charts().Chart1, [&] { QTest::mouseClick(form->CheckBox3, Qt::LeftButton); });
    EXPECT_GT(PixelsOf(*form->Charts().Chart1, red), 50);

    // A chart on a page not shown during the run is drawn when it appears.
    PaintedAfter(*form->Charts().Chart2, [&] { form->PageControl1->setCurrentWidget(form->TabSheet2); });
    EXPECT_GT(PixelsOf(*form->Charts().Chart2, red), 50);
}

TEST_F(Charts, ExtremeParametersEndPromptlyWithFiniteLabels)
{
    const RunTexts cases[] = {{.Eg0 = "1E10"}, {.Eg0 = "1E300"}, {.Eg0 = "1E4"}, {.alpha = "1E7"}, {.beta = "-10.0000001"}};
    for (const RunTexts& texts : cases) {
        Start(texts);
        ASSERT_TRUE(WaitForRunEnd(*form, 20000)) << texts.Eg0 << " " << texts.alpha << " " << texts.beta;
        // The carrier chart's page is shown: it comes up last.
        const std::pair<QWidget*, TChart*> pages[] = {
            {form->TabSheet2, form->Charts().Chart2}, {form->TabSheet3, form->Charts().Chart3}, {form->TabSheet1, form->Charts().Chart1}};
        for (const auto& [page, chart] : pages) {
            // Drawn at once, as the page comes up.
            PaintedAfter(*chart, [&] { form->PageControl1->setCurrentWidget(page); });
            for (ChartAxis axis : {ChartAxis::Bottom, ChartAxis::Left}) {
                const AxisRange range = chart->Range(axis);
                EXPECT_TRUE(std::isfinite(range.lower) && std::isfinite(range.upper) && range.lower < range.upper);
                const QStringList labels = chart->Labels(axis);
                EXPECT_LE(labels.size(), 40);
                for (const QString& label : labels)
                    EXPECT_FALSE(label.contains(QLatin1String("NAN")) || label.contains(QLatin1String("INF")))
                        << label.toStdString();
            }
        }
        EXPECT_EQ(form->Charts().Series2->Count(), 100);
    }
}

TEST_F(Charts, APausedRunShowsAtMostOneMorePoint)
{
    // The pause is pressed between two publications, as a user would.
    int shownAtPause = 0;
    const QMetaObject::Connection atTen = QObject::connect(form->RunController(), &RunControl::pointPublished, [&](int ordinal) {
        if (ordinal != 10)
            return;
        QTimer::singleShot(0, [&] {
            shownAtPause = form->Charts().Series1->Count();
            QTest::mouseClick(form->Button3, Qt::LeftButton);
        });
    });
    PublishedPoints published(*form);
    Start(nType);
    ASSERT_TRUE(WaitForRunState(*form, RunState::Paused));
    QObject::disconnect(atTen);
    ASSERT_GE(shownAtPause, 10);
    // Whatever the worker was computing when the pause came shows; nothing
    // after it, however long the pause.
    while (published.WaitForNext(20)) {
    }
    EXPECT_LE(form->Charts().Series1->Count(), shownAtPause + 1);

    QTest::mouseClick(form->Button5, Qt::LeftButton);
    ASSERT_TRUE(WaitForRunEnd(*form));
    for (TChartSeries* series : {form->Charts().Series1, form->Charts().Series2, form->Charts().Series3, form->Charts().Series4}) {
        ASSERT_EQ(series->Count(), 100);
        for (int i = 0; i < 100; ++i)
            EXPECT_DOUBLE_EQ(series->XValue(i), 1000.0 / (1000 - 10 * i));
    }
}

TEST_F(Charts, ASecondRunIsFittedToItsOwnValuesAlone)
{
    const auto ranges = [&] {
        std::vector<AxisRange> shown;
        for (const TChart* chart : {form->Charts().Chart1, form->Charts().Chart2, form->Charts().Chart3})
            for (const ChartAxis axis : {ChartAxis::Bottom, ChartAxis::Left})
                shown.push_back(chart->Range(axis));
        return shown;
    };
    // After a run of larger values, the charts show the next as a fresh
    // window does.
    const RunTexts small{.Nd = "1e12"};
    Run({.Nd = "1e19", .Eg0 = "5", .beta = "2000"});
    Run(small);
    const std::vector<AxisRange> afterLarger = ranges();
    form = std::make_unique<TForm1>(Unpaced);
    form->show();
    Run(small);
    EXPECT_EQ(afterLarger, ranges());
}

TEST_F(Charts, DraggingZoomsScrollsWithinTheValuesAndGoesBackToTheFullView)
{
    Run(nType);
    TChart& chart = *form->Charts().Chart1;
    const AxisRange fullX = chart.Range(ChartAxis::Bottom);
    const AxisRange fullY = chart.Range(ChartAxis::Left);

    // Right and down: the rectangle becomes the view, gliding into place.
    QSignalSpy settled(&chart, &TChart::ViewSettled);
    Drag(chart, Qt::LeftButton, {150, 100}, {300, 250});
    EXPECT_TRUE(settled.isEmpty());
    ASSERT_TRUE(settled.wait(5000));
    const AxisRange zoomedX = chart.Range(ChartAxis::Bottom);
    const AxisRange zoomedY = chart.Range(ChartAxis::Left);
    EXPECT_TRUE(chart.Zoomed());
    EXPECT_GT(zoomedX.lower, fullX.lower);
    EXPECT_LT(zoomedX.upper, fullX.upper);
    EXPECT_GT(zoomedY.lower, fullY.lower);
    EXPECT_LT(zoomedY.upper, fullY.upper);
    EXPECT_FALSE(chart.Labels(ChartAxis::Left).isEmpty());

    // The right button scrolls: dragging to the right shows smaller x.
    DragToRest(chart, Qt::RightButton, {200, 200}, {250, 200});
    EXPECT_LT(chart.Range(ChartAxis::Bottom).lower, zoomedX.lower);
    EXPECT_DOUBLE_EQ(chart.Range(ChartAxis::Left).lower, zoomedY.lower);
    // However far, no further than a tenth of the full view beyond it, and
    // never to a negative 1000/T.
    for (int drag = 0; drag < 3; ++drag)
        DragToRest(chart, Qt::RightButton, {20, 20}, {380, 380});
    EXPECT_EQ(chart.Range(ChartAxis::Bottom).lower, 0);
    EXPECT_DOUBLE_EQ(chart.Range(ChartAxis::Left).upper, fullY.upper * std::pow(fullY.upper / fullY.lower, 0.1));

    // Left or up: back to the full view.
    DragToRest(chart, Qt::LeftButton, {300, 250}, {150, 100});
    EXPECT_FALSE(chart.Zoomed());
    EXPECT_EQ(chart.Range(ChartAxis::Bottom), fullX);
    EXPECT_EQ(chart.Range(ChartAxis::Left), fullY);

    // A view zoomed during a run stays while the run adds points; the next
    // run starts at the full view on every chart.
    const QMetaObject::Connection atThirty = QObject::connect(form->RunController(), &RunControl::pointPublished, [&](int ordinal) {
        if (ordinal == 30)
            QTimer::singleShot(0, [&] { QTest::mouseClick(form->Button3, Qt::LeftButton); });
    });
    Start(nType);
    ASSERT_TRUE(WaitForRunState(*form, RunState::Paused));
    QObject::disconnect(atThirty);
    DragToRest(chart, Qt::LeftButton, {150, 100}, {300, 250});
    const AxisRange zoomedInRun = chart.Range(ChartAxis::Bottom);
    form->PageControl1->setCurrentWidget(form->TabSheet3);
    DragToRest(*form->Charts().Chart3, Qt::LeftButton, {150, 100}, {300, 250});
    QTest::mouseClick(form->Button5, Qt::LeftButton);
    ASSERT_TRUE(WaitForRunEnd(*form));
    EXPECT_EQ(chart.Range(ChartAxis::Bottom), zoomedInRun);
    ASSERT_TRUE(chart.Zoomed() && form->Charts().Chart3->Zoomed());
    Run(nType);
    for (TChart* zoomed : {form->Charts().Chart1, form->Charts().Chart3})
        EXPECT_FALSE(zoomed->Zoomed());
    EXPECT_EQ(chart.Range(ChartAxis::Bottom), fullX);

    // A view only scrolled during a run stays too while the run adds points.
    ASSERT_TRUE(StartAndPauseAt(*form, 40));
    DragToRest(chart, Qt::RightButton, {200, 200}, {250, 230});
    const AxisRange scrolledX = chart.Range(ChartAxis::Bottom);
    const AxisRange scrolledY = chart.Range(ChartAxis::Left);
    QTest::mouseClick(form->Button5, Qt::LeftButton);
    ASSERT_TRUE(WaitForRunEnd(*form));
    EXPECT_EQ(chart.Range(ChartAxis::Bottom), scrolledX);
    EXPECT_EQ(chart.Range(ChartAxis::Left), scrolledY);
    Run(nType);

    // A click changes nothing.
    QSignalSpy clicked(form->Charts().Chart3, &TChart::ViewSettled);
    Drag(*form->Charts().Chart3, Qt::LeftButton, {150, 100}, {151, 101});
    EXPECT_TRUE(clicked.isEmpty());
}

}  // namespace
