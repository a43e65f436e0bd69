// The layout table's facts and the rules derived from it: background text, focus order, placement, line breaking.
#include "calc/calibration.hpp"
#include "qt/label_lines.hpp"
#include "qt/picture_box.hpp"
#include "window/layout.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using ui::ControlKind;
using ui::ControlLayout;

// Cuts the text at each CR LF and returns views into it, so the text must outlive the result.
// After the last break end is npos, and substr clamps the huge length to what remains. A text that
// ends in a break therefore yields a last empty line, and an empty text yields one empty line.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t at = 0;;) {
        const std::size_t end = text.find("\r\n", at);
        lines.push_back(text.substr(at, end - at));
        if (end == std::string_view::npos) return lines;
        at = end + 2;
    }
}

TEST(BackgroundText, IsTwentyDoublePhrasesWithTheListedLinesEndingInASpace) {
    const std::string_view text = ui::backgroundText;
    // The phrase has 44 characters, so a double one with its space has 89. Twelve lines of 90,
    // eight of 89 and 19 breaks of two characters make 1080 + 712 + 38 = 1830.
    EXPECT_EQ(text.size(), 1830u);
    // The lower bound shuts out NUL and, where char is signed, bytes above ASCII, which are
    // negative there; the upper bound shuts them out where it is unsigned.
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return c > 0 && c < 0x7F; }));
    // With a break at the end, splitLines would return a twenty-first, empty line.
    EXPECT_NE(text.substr(text.size() - 2), "\r\n");
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);

    const std::string phrase = "win 98 /win XP win 2000/win 7 win 8 / win 10";
    const std::set<std::size_t> withoutTrailingSpace{2, 4, 7, 9, 12, 14, 17, 19};
    const std::vector<std::string_view> lines = splitLines(text);
    ASSERT_EQ(lines.size(), 20u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The set above counts lines from 1, the loop from 0.
        const std::size_t number = i + 1;
        const std::string want = phrase + " " + phrase + (withoutTrailingSpace.contains(number) ? "" : " ");
        EXPECT_EQ(lines[i], want) << "line " << number;
    }
}

TEST(ControlLayouts, HoldTheTwentyOneControlsOfTheWindow) {
    const auto& controls = ui::controlLayouts;
    ASSERT_EQ(controls.size(), 21u);
    std::set<std::string_view> names;
    std::set<std::string_view> tabStops;
    int right = 0;
    int bottom = 0;
    for (const ControlLayout& control : controls) {
        // The insertion reports false for a name already present, so a duplicate fails here under
        // its own name.
        EXPECT_TRUE(names.insert(control.name).second) << control.name;
        EXPECT_TRUE(control.visible && control.enabled) << control.name;
        // With equal tab orders throughout, the focus order of the window rests on the position in
        // the table alone.
        EXPECT_EQ(control.tabOrder, 0) << control.name;
        if (control.tabStop) tabStops.insert(control.name);
        EXPECT_GE(control.left, 0) << control.name;
        EXPECT_GE(control.top, 0) << control.name;
        right = std::max(right, control.left + control.width);
        bottom = std::max(bottom, control.top + control.height);
    }
    EXPECT_EQ(tabStops, (std::set<std::string_view>{"编辑框1", "编辑框2", "编辑框3", "编辑框4", "编辑框5", "组合框1",
                                                     "按钮1"}));
    // The right and bottom edges of 标签11 are the extent of all controls, and the client area holds them.
    EXPECT_EQ(right, 322);
    EXPECT_EQ(bottom, 257);
    EXPECT_GE(ui::windowLayout.clientWidth, right);
    EXPECT_GE(ui::windowLayout.clientHeight, bottom);
    EXPECT_EQ(controls.front().name, "按钮1");
    EXPECT_EQ(controls.back().name, "标签11");
}

TEST(ControlLayouts, ComboItemsAreTheResolutionPresetsInOrder) {
    const ControlLayout& combo = ui::resolutionBox.layout();
    ASSERT_EQ(combo.items.size(), calc::resolutionPresets.size());
    for (const calc::ResolutionPreset& preset : calc::resolutionPresets) {
        // Looked up by the preset's own index rather than by loop position, because that index is
        // what ties a chosen list item to its preset. The size check before it keeps a shorter
        // list from being read past its end.
        EXPECT_EQ(combo.items[static_cast<std::size_t>(preset.index)], preset.itemText);
    }
    EXPECT_EQ(combo.initialSelection, -1);
    EXPECT_EQ(combo.text, "");
}

std::vector<std::string_view> namesInFocusOrder(std::span<const ControlLayout> controls) {
    std::vector<std::string_view> names;
    // focusOrder gives positions in the span it was passed, so they must be looked up in that same
    // span.
    for (std::size_t index : ui::focusOrder(controls)) names.push_back(controls[index].name);
    return names;
}

TEST(FocusOrder, OfTheWindowRunsFromTheLastCreatedTabStop) {
    EXPECT_EQ(namesInFocusOrder(ui::controlLayouts), (std::vector<std::string_view>{
                                                         "组合框1", "编辑框1", "编辑框2", "编辑框3", "编辑框4",
                                                         "编辑框5", "按钮1"}));
}

ControlLayout control(std::string_view name, ControlKind kind, std::int32_t tabOrder) {
    // Every kind gets a tab stop, labels and pictures too, so that when focusOrder leaves those
    // out it is for their kind and not for a missing flag.
    ControlLayout layout = ui::plainControl(name, kind, 0, 0, 10, 10).withTabStop();
    layout.tabOrder = tabOrder;
    return layout;
}

TEST(FocusOrder, SortsByTabOrderAndSkipsWhatCannotTakeTheFocus) {
    ControlLayout hidden = control("hidden", ControlKind::EditBox, 0);
    hidden.visible = false;
    ControlLayout disabled = control("disabled", ControlKind::Button, 0);
    disabled.enabled = false;
    ControlLayout noTabStop = control("noTabStop", ControlKind::ComboBox, 0);
    noTabStop.tabStop = false;
    // Tab order sorts first, negative values included. At equal order the later entry leads: e1
    // stands before c1 here but is expected after it. The last three entries each have a single
    // flag turned off, and each must be enough to leave the control out.
    const std::vector<ControlLayout> controls{
        control("b2", ControlKind::Button, 2),     control("e1", ControlKind::EditBox, 1),
        control("label", ControlKind::Label, 0),   control("c1", ControlKind::ComboBox, 1),
        control("picture", ControlKind::PictureBox, 0), control("group", ControlKind::GroupBox, 0),
        hidden, disabled, noTabStop,              control("e-5", ControlKind::EditBox, -5),
    };
    EXPECT_EQ(namesInFocusOrder(controls), (std::vector<std::string_view>{"e-5", "c1", "e1", "b2"}));
}

struct PlacementCase {
    std::int32_t screenX, screenY, screenWidth, screenHeight;
    ui::Point want;
};

TEST(Placement, CentresTheOuterSizeTruncatingTowardZero) {
    // The wanted points fit an outer size of 329 by 286: on 1024 by 768 the margins are 695 / 2 =
    // 347 and 482 / 2 = 241. On the 300 wide screen -29 / 2 truncates to -14, so the window
    // overhangs on both sides. The last row has its screen start at x 1920, which is added after
    // halving: (1280 - 329) / 2 = 475.
    constexpr PlacementCase cases[] = {
        {0, 0, 1024, 768, {347, 241}},
        {0, 0, 800, 600, {235, 157}},
        {0, 0, 1023, 767, {347, 240}},
        {0, 0, 300, 200, {-14, -43}},  // floor division would give (-15, -43)
        {1920, 0, 1280, 1024, {1920 + 475, 369}},
    };
    for (const PlacementCase& c : cases) {
        const ui::Point got = ui::centredTopLeft({c.screenX, c.screenY}, c.screenWidth, c.screenHeight,
                                                 ui::windowLayout.outerWidth, ui::windowLayout.outerHeight);
        EXPECT_EQ(got, c.want) << c.screenWidth << " x " << c.screenHeight;
    }
}

struct WrapCase {
    const char* what;
    const char* text;
    // When false, labelLines returns the text as one line, with its CR LF still inside and the
    // width ignored.
    bool wordWrap;
    // In the units of the measuring function passed to labelLines, here characters. A line exactly
    // this wide still fits.
    int width;
    std::vector<const char*> lines;
};

// Each character one unit wide.
int countCharacters(const QString& line) { return static_cast<int>(line.size()); }

TEST(LabelLines, BreakAtLineBreaksAndAtSpacesOnly) {
    // The two trailing-space rows differ by one character: "aaa " measures 4 against a width of 3,
    // so it breaks at the space, which goes without leaving an empty line behind; "aa " measures
    // 3, fits and keeps its space.
    const WrapCase cases[] = {
        {"line breaks", "ab\r\ncd", true, 10, {"ab", "cd"}},
        {"empty lines stay", "a\r\n\r\nb", true, 10, {"a", "", "b"}},
        {"a line that fits stays whole", "aa bb", true, 5, {"aa bb"}},
        {"a wider line breaks at spaces", "aa bb cc", true, 5, {"aa bb", "cc"}},
        {"never between CJK characters", "显示器两个点是", true, 3, {"显示器两个点是"}},
        {"CJK words break at their space", "60倍目镜 22吋显示器", true, 6, {"60倍目镜", "22吋显示器"}},
        {"a wider word stays whole", "abcdef gh", true, 3, {"abcdef", "gh"}},
        {"the spaces at a break go", "aa   bb", true, 3, {"aa", "bb"}},
        {"a trailing space at a break goes", "aaa ", true, 3, {"aaa"}},
        {"a trailing space that fits stays", "aa ", true, 3, {"aa "}},
        {"without wrap one line", "aa bb\r\ncc", false, 2, {"aa bb\r\ncc"}},
    };
    for (const WrapCase& c : cases) {
        QStringList want;
        for (const char* line : c.lines) want.append(QString::fromUtf8(line));
        EXPECT_EQ(ui::labelLines(QString::fromUtf8(c.text), c.wordWrap, c.width, countCharacters), want) << c.what;
    }
}

}  // namespace
