#include <gtest/gtest.h>

#include "core/window_place.h"

namespace {

TEST(WindowPlace, AWindowOpensAtItsDesignPositionWhereItFitsElseMovedOntoTheScreen)
{
    // The main window's design: 195, 118 with its frame about 777 × 505.
    const WindowPosition design{195, 118};
    const struct {
        ScreenArea screen;
        WindowPosition opens;
    } cases[] = {
        {{0, 0, 1280, 1024}, {195, 118}},    // fits where designed
        {{0, 0, 1280 / 2, 1024 / 2}, {0, 7}},  // scale factor 2: wider than the screen, moved up
        {{0, 0, 900, 600}, {123, 95}},       // moved left and up just enough
        {{100, 30, 1180, 994}, {195, 118}},  // a panel on the left and on top
        {{1280, 0, 1920, 1080}, {1280, 118}},  // a second screen to the right
        {{0, 0, 700, 400}, {0, 0}},          // larger both ways: top left on the screen
        {{-1920, 0, 1920, 1080}, {-777, 118}},  // a screen left of the main one: at its right edge
        {{0, -1080, 1920, 1080}, {195, -505}},  // a screen above: at its bottom edge
        {{-1280, -1024, 700, 400}, {-1280, -1024}},  // left of and above, larger both ways
    };
    for (const auto& c : cases)
        EXPECT_EQ(PositionOnScreen(design, 777, 505, c.screen), c.opens)
            << c.screen.left << "," << c.screen.top << " " << c.screen.width << "x" << c.screen.height;
}

TEST(ProjectorScale, AViewGrowsAsFarAsItFitsBothWays)
{
    EXPECT_EQ(ProjectorScale(1920, 1080, 473, 345), 1080.0 / 345);  // a wide screen: by the height
    EXPECT_EQ(ProjectorScale(946, 1000, 473, 345), 2.0);            // a tall window: by the width
    EXPECT_EQ(ProjectorScale(473, 345, 473, 345), 1.0);
    EXPECT_EQ(ProjectorScale(300, 345, 473, 345), 300.0 / 473);     // smaller than designed
}

}  // namespace
