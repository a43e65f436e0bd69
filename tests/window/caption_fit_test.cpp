// Where a label draws a line whose ink would reach an edge it must keep from, or pass one.
#include "window/caption_fit.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using window::HorizontalAlignment;

// One call of fitLine with the result wanted of it. Ink columns are inclusive and counted from the
// line's own left, so the ink is drawn from left + scale * inkFirst to left + scale * (inkLast +
// 1).
struct Row {
    std::string_view fact;
    HorizontalAlignment alignment;
    int width, placedLeft, inkFirst, inkLast;
    double left, scale;
    bool moved;
};

// By these rows a centred label keeps both edge columns clear, a left- or right-aligned one only
// the far edge column. Centred in width 100, ink may use columns 1 to 98: ink of 90 columns has 8
// to spare, so it starts at 5, and as it begins at column 1 of its line, left is 4.
constexpr Row rows[] = {
    {"centred ink clear of both edges stays where the alignment put it", HorizontalAlignment::Centre, 196, 3, 0, 187,
     3, 1, false},
    {"centred ink one column from each edge stays", HorizontalAlignment::Centre, 153, 0, 1, 151, 0, 1, false},
    {"centred ink too wide for its label is narrowed into the columns within the edges",
     HorizontalAlignment::Centre, 196, 0, 0, 198, 1, 194.0 / 199, true},
    {"centred ink in the right edge column is narrowed by one column", HorizontalAlignment::Centre, 196, 0, 1, 195,
     1 - 194.0 / 195, 194.0 / 195, true},
    {"centred ink narrow enough but past the left edge is moved to the middle, not narrowed",
     HorizontalAlignment::Centre, 100, -2, 1, 90, 4, 1, true},
    {"left-aligned ink may start in the left edge column", HorizontalAlignment::Left, 158, 0, 0, 156, 0, 1, false},
    {"left-aligned ink past the right edge is narrowed from the left edge to the column before the right one",
     HorizontalAlignment::Left, 50, 0, 0, 59, 0, 49.0 / 60, true},
    {"right-aligned ink past the left edge is narrowed to end at the right edge", HorizontalAlignment::Right, 40, -10,
     0, 49, 1, 39.0 / 50, true},
};

TEST(CaptionFit, LinesWhoseInkWouldReachAGuardedEdgeAreNarrowedOrMovedInside) {
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.fact));
        const window::LineFit fit = window::fitLine(row.alignment, row.width, row.placedLeft, row.inkFirst, row.inkLast);
        EXPECT_DOUBLE_EQ(fit.left, row.left);
        EXPECT_DOUBLE_EQ(fit.scale, row.scale);
        EXPECT_EQ(fit.moved, row.moved);
        // the ink drawn lies in the room, wherever it was
        const window::InkRoom room = window::inkRoom(row.alignment, row.width);
        // The slack takes up floating-point rounding, as in 1 - 194.0 / 195 + 194.0 / 195.
        EXPECT_GE(fit.left + fit.scale * row.inkFirst, room.first - 1e-9);
        // An inclusive column ends one past its number: 1 + 194.0 / 199 * 199 is 195, which is
        // room.last 194 plus 1.
        EXPECT_LE(fit.left + fit.scale * (row.inkLast + 1), room.last + 1 + 1e-9);
    }
}

}  // namespace
