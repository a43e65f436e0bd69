// Where a label's text breaks into lines.
#include "window/label_lines.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// One call of labelLines and the lines wanted of it; width is in whatever unit the measuring
// function returns, here characters.
struct Row {
    std::string_view fact;
    std::u32string_view text;
    bool wordWrap;
    int width;
    std::vector<std::u32string> lines;
};

// Each character one unit wide.
int countCharacters(std::u32string_view line) { return static_cast<int>(line.size()); }

// Width is weighed against the whole candidate line, spaces included: "ab cd" measures 5 and stays
// whole at 5, but at 4 "ab cd ef" puts each word on its own line. Spaces go only where a line is
// broken, so "aa " at 3 keeps its space and "aaa " loses it. A piece without spaces is never
// split, even when wider than the label, and without wrap neither the width nor "\r\n" breaks
// anything.
TEST(LabelLines, BreakAtLineBreaksAndAtSpacesOnly) {
    const Row rows[] = {
        {"every line break breaks", U"ab\r\ncd", true, 10, {U"ab", U"cd"}},
        {"a lone line feed is no break", U"ab\ncd", true, 10, {U"ab\ncd"}},
        {"empty lines stay", U"a\r\n\r\nb", true, 10, {U"a", U"", U"b"}},
        {"a break at the end leaves an empty last line", U"a\r\n", true, 10, {U"a", U""}},
        {"the vertical label keeps its seven characters on seven lines", U"软\r\n件\r\n网\r\n址\r\n二\r\n维\r\n码", true,
         1, {U"软", U"件", U"网", U"址", U"二", U"维", U"码"}},
        {"a line that fits stays whole", U"ab cd", true, 5, {U"ab cd"}},
        {"a wider line breaks at spaces, as many words on each as fit", U"ab cd ef", true, 4, {U"ab", U"cd", U"ef"}},
        {"never between CJK characters", U"显示器两个点是", true, 3, {U"显示器两个点是"}},
        {"CJK words break at their space", U"60倍目镜 22吋显示器", true, 6, {U"60倍目镜", U"22吋显示器"}},
        {"a wider word stays whole", U"abcdef gh", true, 3, {U"abcdef", U"gh"}},
        {"the spaces at a break go", U"aa   bb", true, 3, {U"aa", U"bb"}},
        {"a trailing space at a break goes", U"aaa ", true, 3, {U"aaa"}},
        {"a trailing space that fits stays", U"aa ", true, 3, {U"aa "}},
        {"without wrap the whole text is one line", U"aa bb\r\ncc", false, 2, {U"aa bb\r\ncc"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.fact));
        // The vector comparison covers the number of lines as well as their text, so a missing
        // empty line fails too.
        EXPECT_EQ(window::labelLines(row.text, row.wordWrap, row.width, countCharacters), row.lines);
    }
}

// Guards against a width taken from the string's length, which the rows above could not tell from
// a measured one.
TEST(LabelLines, WidthsAreMeasuredByTheCallerNotByCharacterCount) {
    // Wide characters count twice: "ab 中" is four characters but five units, too wide for four.
    const auto widthOf = [](std::u32string_view line) {
        int units = 0;
        for (char32_t c : line) units += c < 0x80 ? 1 : 2;
        return units;
    };
    // The space is the one place to break, leaving "ab" at 2 units and the wide character at 2,
    // both within 4.
    EXPECT_EQ(window::labelLines(U"ab 中", true, 4, widthOf), (std::vector<std::u32string>{U"ab", U"中"}));
    // 2 + 1 + 2 units is exactly 5, and a line as wide as the label still fits.
    EXPECT_EQ(window::labelLines(U"ab 中", true, 5, widthOf), (std::vector<std::u32string>{U"ab 中"}));
}

}  // namespace
