// Where the window goes where it does not fit the screen: inside the available area, its title bar reachable.
#include "window/layout.hpp"
#include "window/placement.hpp"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Checks the window's top left corner in two steps: it is centred by the size of the full screen,
// then handed to reachableTopLeft, which moves it where it would leave the available area. Only
// the final corner is compared, so a failing case may come from either step.
struct Case {
    const char* what;
    window::Area screen;     // the full screen, whose size centres the window
    window::Area available;  // less the panels
    window::Point want;
};

TEST(ReachablePlacement, AWindowThatFitsStaysCentredOneThatDoesNotStartsInTheAvailableArea) {
    // The outer size is 329 x 286, as the last row has it. On 1024 x 768 the left is (1024 - 329)
    // / 2 = 347.5, cut to 347. On 400 x 300 under a 24-pixel panel the centred top would be 7,
    // behind the panel, so 24 is wanted.
    const Case cases[] = {
        {"1024 x 768: centred", {0, 0, 1024, 768}, {0, 0, 1024, 768}, {347, 241}},
        {"800 x 600 under a top panel: centred as before", {0, 0, 800, 600}, {0, 30, 800, 570}, {235, 157}},
        {"640 x 480 at scale 2, 320 x 240: at the area's corner", {0, 0, 320, 240}, {0, 0, 320, 240}, {0, 0}},
        {"too low only: the left stays centred", {0, 0, 400, 240}, {0, 0, 400, 240}, {35, 0}},
        {"too narrow only: the top stays centred", {0, 0, 320, 400}, {0, 0, 320, 400}, {0, 57}},
        {"too low with a top panel: under the panel", {0, 0, 400, 300}, {0, 24, 400, 276}, {35, 24}},
        {"a second screen to the right, too small", {1920, 0, 320, 240}, {1920, 0, 320, 240}, {1920, 0}},
        {"exactly the outer size: centred at the corner", {0, 0, 329, 286}, {0, 0, 329, 286}, {0, 0}},
    };
    const std::int32_t width = window::windowLayout.outerWidth;
    const std::int32_t height = window::windowLayout.outerHeight;
    for (const Case& c : cases) {
        const window::Point centred = window::centredTopLeft({c.screen.x, c.screen.y}, c.screen.width, c.screen.height,
                                                     width, height);
        const window::Point got = window::reachableTopLeft(centred, c.available, width, height);
        EXPECT_EQ(got.x, c.want.x) << c.what;
        EXPECT_EQ(got.y, c.want.y) << c.what;
    }
}

}  // namespace
