// How the program fits the desktop it starts on: the platform it asks Qt for.
#include "ui/platform_choice.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

namespace {

struct PlatformRow {
    std::string_view session;
    ui::PlatformSituation situation;
    std::string_view platform;
};

constexpr std::array platformRows{
    PlatformRow{"Wayland with XWayland goes through X11, Wayland if that fails", {false, true, true}, "xcb;wayland"},
    PlatformRow{"Wayland alone runs natively", {false, true, false}, "wayland"},
    PlatformRow{"X11 alone is left to Qt", {false, false, true}, ""},
    PlatformRow{"no display is left to Qt, which reports it", {false, false, false}, ""},
    PlatformRow{"a platform the user names wins under Wayland with XWayland", {true, true, true}, ""},
    PlatformRow{"a platform the user names wins under Wayland alone", {true, true, false}, ""},
};

TEST(PlatformChoice, FollowsTheSessionAndYieldsToTheUser) {
    for (const PlatformRow& row : platformRows) {
        EXPECT_EQ(ui::preferredPlatform(row.situation), row.platform) << row.session;
    }
}

TEST(PlatformChoice, ReadsThePlatformArgumentsQtReads) {
    struct Row {
        std::array<const char*, 3> argv;
        bool named;
    };
    constexpr std::array rows{
        Row{{"orvanta", "-platform", "wayland"}, true},
        Row{{"orvanta", "--platform", "wayland"}, true},
        Row{{"orvanta", "-platformtheme", "gtk3"}, false},
        Row{{"orvanta", "wayland", "-platform"}, false},  // no name follows
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ui::argumentsNamePlatform(3, row.argv.data()), row.named)
            << row.argv[1] << " " << row.argv[2];
    }
}

}  // namespace
