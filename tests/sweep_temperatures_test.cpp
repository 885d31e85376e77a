#include <gtest/gtest.h>

#include <vector>

#include "core/sweep_temperatures.h"

namespace {

std::vector<double> Swept(SweepTemperatures temperatures)
{
    std::vector<double> swept;
    for (; !temperatures.Done(); temperatures.Advance())
        swept.push_back(temperatures.Current());
    return swept;
}

// The loop the worker and the page have always run.
std::vector<double> AccumulatedLoop(double step)
{
    std::vector<double> swept;
    for (double T = 10; T <= 1000; T = T + step)
        swept.push_back(T);
    return swept;
}

TEST(SweepTemperatures, TheRunsHundredFrom10To1000K)
{
    const std::vector<double> swept = Swept(SweepTemperatures());
    ASSERT_EQ(swept.size(), 100u);
    for (std::size_t i = 0; i < swept.size(); ++i)
        EXPECT_EQ(swept[i], 10.0 * double(i + 1));
}

TEST(SweepTemperatures, EveryStepGivesTheAccumulatedLoopsDoublesBitForBit)
{
    // The benchmarks' steps for 1000 and 10,000 temperatures, and steps
    // whose sums round.
    // (Doubles compare equal here only when their bits are.)
    for (double step : {10.0, 990.0 / 999.5, 990.0 / 9999.5, 0.1, 3.3})
        EXPECT_EQ(Swept(SweepTemperatures(step)), AccumulatedLoop(step)) << step;
}

}  // namespace
