#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <memory>

#include "app/main_form.h"
#include "gui_helpers.h"
#include "core/carrier_model.h"
#include "results/charts.h"

namespace {

class Charts : public testing::Test {
protected:
    void SetUp() override { form->show(); }

    // A run with the given dopant texts, to its end.
    void RunWith(const char* Nd, const char* Na)
    {
        form->Edit2->setText(QString::fromUtf8(Nd));
        form->Edit4->setText(QString::fromUtf8(Na));
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        ASSERT_TRUE(WaitUntil([&] { return form->StatusText() == QStringLiteral("終了しました"); }));
    }

    QString Title() const { return RunCharts::Title(form->Chart1); }
    QString AxisTitle() const { return RunCharts::LeftAxisTitle(form->Chart1); }
    static bool LineShown(const QLineSeries* series) { return series->pen().style() != Qt::NoPen; }

    std::unique_ptr<TForm1> form = std::make_unique<TForm1>();
};

TEST_F(Charts, EachRunDrawsAHundredPointsPerSeriesFromRightToLeft)
{
    EXPECT_EQ(Title(), QStringLiteral("半導体の温度依存性"));
    RunWith("1E16", "1E10");
    RunWith("1E16", "1E10");  // the second run starts its curves afresh

    const ModelParameters silicon{.dEd = 0, .Nd = 1e16, .dEa = 0, .Na = 1e10, .me = 0.33, .mh = 0.55, .Mc = 6,
                                  .Eg0 = 1.17, .alpha = 4.73 * 0.0001, .beta = 636};
    CarrierState state{};
    std::vector<SweepPoint> points;
    for (double T = 10; T <= 1000; T = T + 10)
        points.push_back(FermiSearch(silicon, T, state));

    for (const QLineSeries* series : {form->Series1, form->Series2, form->Series3, form->Series4})
        ASSERT_EQ(series->count(), 100);
    for (int i = 0; i < 100; ++i) {
        const SweepPoint& point = points[99 - i];  // ascending x: 1000 K first
        const double x = 1000 / point.T;
        EXPECT_EQ(form->Series2->at(i), QPointF(x, point.EF));
        EXPECT_EQ(form->Series3->at(i), QPointF(x, point.Eg));
        EXPECT_EQ(form->Series1->at(i).x(), x);
        if (point.n > 0) {
            EXPECT_EQ(form->Series1->at(i).y(), point.n);
        }
    }
    EXPECT_EQ(Title(), QStringLiteral("n形半導体における電子濃度と正孔濃度の温度依存性"));
    EXPECT_EQ(qobject_cast<QValueAxis*>(form->Chart2->chart()->axes(Qt::Vertical).front())->min(), 0);
}

TEST_F(Charts, TheTogglesHideACurveAndRetitleByWhatIsShownAndTheDoping)
{
    // Before any run both densities count as 0: intrinsic.
    QTest::mouseClick(form->CheckBox4, Qt::LeftButton);
    EXPECT_FALSE(LineShown(form->Series4));
    EXPECT_EQ(AxisTitle(), QStringLiteral("n(T) (cm^-3)"));
    EXPECT_EQ(Title(), QStringLiteral("真性半導体における電子濃度の温度依存性"));

    // A run ends with the full title whatever the toggles show.
    RunWith("1E16", "10000000000");
    EXPECT_EQ(Title(), QStringLiteral("n形半導体における電子濃度と正孔濃度の温度依存性"));
    EXPECT_EQ(AxisTitle(), QStringLiteral("n(T) (cm^-3)"));
    EXPECT_FALSE(LineShown(form->Series4));

    const struct {
        QCheckBox* toggle;
        const char* axis;
        const char* title;
    } clicks[] = {
        {form->CheckBox4, "n(T) & p(T) (cm^-3)", "n形半導体における電子濃度と正孔濃度の温度依存性"},
        {form->CheckBox3, "p(T) (cm^-3)", "n形半導体における正孔濃度の温度依存性"},
        {form->CheckBox4, "NoData", "n形半導体の温度依存性"},
        {form->CheckBox3, "n(T) (cm^-3)", "n形半導体における電子濃度の温度依存性"},
        {form->CheckBox4, "n(T) & p(T) (cm^-3)", "n形半導体における電子濃度と正孔濃度の温度依存性"},
    };
    for (const auto& click : clicks) {
        QTest::mouseClick(click.toggle, Qt::LeftButton);
        EXPECT_EQ(AxisTitle(), QString::fromUtf8(click.axis));
        EXPECT_EQ(Title(), QString::fromUtf8(click.title));
        EXPECT_EQ(LineShown(form->Series1), form->CheckBox3->isChecked());
        EXPECT_EQ(LineShown(form->Series4), form->CheckBox4->isChecked());
        EXPECT_EQ(form->Series1->count(), 100);
        EXPECT_EQ(form->Series4->count(), 100);
    }
}

TEST_F(Charts, TheTitleNamesTheDopingOfTheLastRun)
{
    const struct {
        const char* Nd;
        const char* Na;
        const char* title;  // both curves cleared
    } runs[] = {
        {"0", "1E16", "p形半導体の温度依存性"},
        {"1E16", "1E16", "真性半導体の温度依存性"},  // compensated
        {"1E16", "0", "n形半導体の温度依存性"},
    };
    QTest::mouseClick(form->CheckBox3, Qt::LeftButton);
    QTest::mouseClick(form->CheckBox4, Qt::LeftButton);
    for (const auto& run : runs) {
        RunWith(run.Nd, run.Na);
        QTest::mouseClick(form->CheckBox3, Qt::LeftButton);
        QTest::mouseClick(form->CheckBox3, Qt::LeftButton);
        EXPECT_EQ(AxisTitle(), QStringLiteral("NoData"));
        EXPECT_EQ(Title(), QString::fromUtf8(run.title)) << run.Nd << " " << run.Na;
    }
}

}  // namespace
