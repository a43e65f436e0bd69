// How the program fits the desktop it starts on: the platform it asks Qt for, the face it picks.
#include "qt/desktop/font_choice.hpp"
#include "qt/desktop/platform_choice.hpp"
#include "window/layout.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The session text only labels a failure. An empty platform is the expected answer when the choice
// is left to Qt.
struct PlatformRow {
    std::string_view session;
    ui::PlatformSituation situation;
    std::string_view platform;
};

// The three flags are set by position: the user named a platform, Wayland is there, X11 is there.
// Swapping two still compiles but tests another session.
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
    // The third row shows that the option must match whole, not by its first letters:
    // "-platformtheme" begins with "-platform" yet names no platform.
    constexpr std::array rows{
        Row{{"orvanta", "-platform", "wayland"}, true},
        Row{{"orvanta", "--platform", "wayland"}, true},
        Row{{"orvanta", "-platformtheme", "gtk3"}, false},
        Row{{"orvanta", "wayland", "-platform"}, false},  // no name follows
    };
    for (const Row& row : rows) {
        // The 3 is the length of argv, which has no closing null here, so the count is the only
        // bound on the reading.
        EXPECT_EQ(ui::argumentsNamePlatform(3, row.argv.data()), row.named)
            << row.argv[1] << " " << row.argv[2];
    }
}

TEST(FaceChoice, PrefersTheCommonFacesInTheirOrderThenTakesFontconfigsFirst) {
    struct Row {
        std::vector<std::string> covering;
        std::string face;
    };
    // Read together, the first five rows fix the order WenQuanYi Micro Hei, Noto Sans CJK SC,
    // Source Han Sans SC, Droid Sans Fallback. In the first row Micro Hei is listed last and still
    // wins, so the order of covering doesn't matter among preferred faces. It decides only when
    // none is preferred, as with UMing before UKai. No covering face at all gives an empty name.
    const std::vector<Row> rows{
        {{"AR PL UMing CN", "Noto Sans CJK SC", "WenQuanYi Micro Hei"}, "WenQuanYi Micro Hei"},
        {{"AR PL UMing CN", "Source Han Sans SC", "Noto Sans CJK SC"}, "Noto Sans CJK SC"},
        {{"Droid Sans Fallback", "WenQuanYi Micro Hei"}, "WenQuanYi Micro Hei"},
        {{"Droid Sans Fallback", "Source Han Sans SC"}, "Source Han Sans SC"},
        {{"AR PL UMing CN", "Droid Sans Fallback"}, "Droid Sans Fallback"},
        {{"AR PL UMing CN", "AR PL UKai CN"}, "AR PL UMing CN"},
        {{"Noto Sans CJK JP"}, "Noto Sans CJK JP"},
        {{}, ""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ui::pickFace(row.covering, ui::preferredCjkFaces), row.face) << testing::PrintToString(row.covering);
    }
}

TEST(FaceChoice, TheWindowsCharactersAreEachOnceWithoutLineBreaks) {
    const std::u32string characters = ui::windowCharacters(ui::windowLayout, ui::controlLayouts);
    EXPECT_EQ(characters.find(U'\r'), std::u32string::npos);
    EXPECT_EQ(characters.find(U'\n'), std::u32string::npos);
    // A count of exactly 1 proves both that the character was collected and that repeats were
    // dropped. The cast prints a failing character as its hex code point.
    for (const char32_t c : {U'版', U'确', U'码', U'吋', U'\uFF1A', U'X', U'9'}) {
        EXPECT_EQ(std::count(characters.begin(), characters.end(), c), 1) << std::hex << std::uint32_t(c);
    }
    // Sorted order alone would let equal neighbours pass, which is why the counts above are
    // checked too.
    EXPECT_TRUE(std::is_sorted(characters.begin(), characters.end()));
}

}  // namespace
