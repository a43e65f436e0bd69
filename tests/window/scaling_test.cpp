// The layout's rectangles at 125, 150 and 200 %: each edge rounded on its own, as the Linux window covers device
// pixels at those factors.
#include "window/layout.hpp"
#include "window/scaling.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

// Checks the scaling of layout pixels by dpi / 96, first for single edges, then for rectangles
// built from them, and last for the whole control table against a floating-point calculation. A
// rectangle's size is never scaled by itself: it is the distance between two rounded edges.
struct EdgeCase {
    const char* what;
    std::int32_t pixels;
    std::int32_t dpi;
    std::int32_t want;
};

TEST(ScaledEdge, RoundsHalvesUpAtEachFactor) {
    // The last row is about range: 2^29 times 192 does not fit in 32 bits, although the result,
    // 2^30, does.
    const EdgeCase cases[] = {
        {"100 %: unchanged", 207, 96, 207},
        {"125 %: 11 is 13.75", 11, 120, 14},
        {"125 %: 2 is 2.5, up", 2, 120, 3},
        {"150 %: 207 is 310.5, up", 207, 144, 311},
        {"150 %: 1 is 1.5, up", 1, 144, 2},
        {"175 %: 3 is 5.25, down", 3, 168, 5},
        {"200 %: 323 doubles", 323, 192, 646},
        {"150 %: -3 is -4.5, up toward zero", -3, 144, -4},
        {"150 %: -1 is -1.5, up toward zero", -1, 144, -1},
        {"0 stays 0", 0, 144, 0},
        {"the widest 32-bit layout at 200 %", 1 << 29, 192, 1 << 30},
    };
    for (const EdgeCase& c : cases) EXPECT_EQ(window::scaledEdge(c.pixels, c.dpi), c.want) << c.what;
}

struct RectCase {
    const char* what;
    std::int32_t left, top, width, height, dpi;
    window::ScaledRect want;
};

TEST(ScaledRect, SizeIsWhatLiesBetweenTheScaledEdges) {
    // The two single pixels share the edge at 2, which scales to 3. The first runs from 1.5,
    // rounded to 2, up to 3 and is 1 wide; the second runs from 3 to 4.5, rounded to 5, and is 2
    // wide. Scaling the widths alone would give 2 for both and make them overlap.
    const RectCase cases[] = {
        {"标签8 at 125 %, as the Linux window fills it", 11, 32, 196, 24, 120, {14, 40, 245, 30}},
        {"标签8 at 150 %", 11, 32, 196, 24, 144, {17, 48, 294, 36}},
        {"a pixel at 150 % stays a pixel wide where its edges say so", 1, 1, 1, 1, 144, {2, 2, 1, 1}},
        {"the pixel beside it takes the other two", 2, 1, 1, 1, 144, {3, 2, 2, 1}},
        {"the client area at 200 %", 0, 0, 323, 260, 192, {0, 0, 646, 520}},
    };
    for (const RectCase& c : cases) EXPECT_EQ(window::scaledRect(c.left, c.top, c.width, c.height, c.dpi), c.want) << c.what;
}

// Against another method: the edges of every control of the table in floating point, at the factors Windows offers.
TEST(ScaledRect, EveryControlAtEveryTestedFactorMatchesFloatingPointEdges) {
    for (const std::int32_t dpi : {96, 120, 144, 168, 192, 240}) {
        // These factors are all multiples of a quarter, which a double holds exactly, so a half
        // such as 310.5 is met exactly.
        const double factor = dpi / 96.0;
        // Adding 0.5 and taking the floor sends -4.5 to -4, the rule of the edge cases above;
        // std::round would give -5.
        const auto edge = [&](std::int32_t v) { return static_cast<std::int32_t>(std::floor(v * factor + 0.5)); };
        for (const window::ControlLayout& c : window::controlLayouts) {
            const window::ScaledRect got = window::scaledRect(c.left, c.top, c.width, c.height, dpi);
            EXPECT_EQ(got.left, edge(c.left)) << c.name << " at " << dpi;
            EXPECT_EQ(got.top, edge(c.top)) << c.name << " at " << dpi;
            EXPECT_EQ(got.left + got.width, edge(c.left + c.width)) << c.name << " at " << dpi;
            EXPECT_EQ(got.top + got.height, edge(c.top + c.height)) << c.name << " at " << dpi;
        }
    }
}

}  // namespace
