// The stretch of a long line that the edit field measures and draws: all of a short line, at most stretchUnits
// units around the caret of a long one, moved only when the caret nears an edge of it, never splitting a pair.
#include "window/edit_stretch.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using window::EditStretch;
using window::nextStretch;
using window::stretchUnits;

// 3,145,728 units with no pair among them, so the stretches wanted of it follow from the lengths
// alone. Shared by both tests and never changed.
const std::u16string long3MiB(3u << 20, u'7');

TEST(EditStretch, AShortLineWholeALongOneAStretchAroundTheCaret) {
    // After the "a" each pair starts at an odd index, so an even index above 0 lies inside one. An
    // end at 1024 therefore moves on to 1025, and a start at 2002 - 512 = 1490 to 1491.
    const std::u16string pairs = u"a" + [] {
        std::u16string text;
        for (int i = 0; i < 2000; ++i) text += u"\U0001F600";
        return text;
    }();
    // The text is held by reference to spare a copy of the long line in each row; pairs and
    // long3MiB both outlive the table.
    struct Case {
        const char* what;
        const std::u16string& text;
        std::size_t textSize;  // where the row uses a prefix of text
        EditStretch previous;
        std::size_t caret;
        EditStretch wanted;
    };
    const std::size_t size = long3MiB.size();
    // An eighth of the stretch is 128 units. In {999488, 1000512} a caret at 999616 is just 128
    // from the start and the stretch is kept; at 999615 it is 127 away, and the new start is
    // 999615 - 512 = 999103. An edge that is also an end of the text does not count, as nothing
    // lies beyond it to show.
    const Case cases[] = {
        {"a line of 1024 units whole", long3MiB, 1024, {0, 0}, 1000, {0, 1024}},
        {"a long line from its start", long3MiB, size, {0, 0}, 0, {0, 1024}},
        {"a long line centred on the caret", long3MiB, size, {0, 0}, 1000000, {999488, 1000512}},
        {"at its end", long3MiB, size, {0, 0}, size, {size - 1024, size}},
        {"kept: the caret an eighth away from the start", long3MiB, size, {999488, 1000512}, 999616,
         {999488, 1000512}},
        {"moved: the caret nearer the start", long3MiB, size, {999488, 1000512}, 999615, {999103, 1000127}},
        {"kept: the caret an eighth away from the end", long3MiB, size, {999488, 1000512}, 1000384,
         {999488, 1000512}},
        {"moved: the caret nearer the end", long3MiB, size, {999488, 1000512}, 1000385, {999873, 1000897}},
        {"kept: at the text's own start", long3MiB, size, {0, 1024}, 0, {0, 1024}},
        {"kept: at the text's own end", long3MiB, size, {size - 1024, size}, size, {size - 1024, size}},
        {"moved: the caret left the stretch", long3MiB, size, {0, 1024}, 5000, {4488, 5512}},
        {"moved: the text shrank under the stretch", long3MiB, 2000, {1500, 2524}, 1900, {976, 2000}},
        {"moved: the line grew past the stretch's length", long3MiB, 1100, {0, 1000}, 50, {0, 1024}},
        {"an end kept off the inside of a pair", pairs, pairs.size(), {0, 0}, 0, {0, 1025}},
        {"that stretch is kept", pairs, pairs.size(), {0, 1025}, 1, {0, 1025}},
        {"a start kept off the inside of a pair", pairs, pairs.size(), {0, 0}, 2002, {1491, 2515}},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(nextStretch(row.previous, std::u16string_view(row.text).substr(0, row.textSize), row.caret), row.wanted)
            << row.what;
    }
}

// Each stretch is fed back as the previous one, as for a caret held down on an arrow key. Going
// right, the first move comes at caret 897, to {385, 1409}, and the next 385 steps later at 1282.
TEST(EditStretch, TheCaretWalkingThroughALongLineMovesTheStretchOnlyNearItsEdges) {
    for (const int direction : {+1, -1}) {
        EditStretch stretch{};
        std::size_t caret = direction > 0 ? 0 : long3MiB.size();
        int moves = 0;
        // Adding -1 to the unsigned caret wraps round to one less; 20000 steps from the end of the
        // text never reach 0.
        for (int step = 0; step < 20000; ++step, caret += direction) {
            const EditStretch next = nextStretch(stretch, long3MiB, caret);
            ASSERT_LE(next.end - next.start, stretchUnits);
            ASSERT_TRUE(next.start <= caret && caret <= next.end) << "caret " << caret;
            // The first step replaces the empty stretch the walk starts with, which is no move
            // near an edge.
            if (next != stretch && step > 0) {
                ++moves;
                // Measured in the old stretch, to the edge the caret is walking towards: 127 units
                // is the first distance below an eighth.
                const std::size_t toEdge = direction > 0 ? stretch.end - caret : caret - stretch.start;
                EXPECT_EQ(toEdge, stretchUnits / 8 - 1) << "moved at caret " << caret << ", not at the edge";
            }
            stretch = next;
        }
        // Recentred, the caret has half the stretch less an eighth to go before the next move.
        EXPECT_LE(moves, 20000 / static_cast<int>(stretchUnits / 2 - stretchUnits / 8) + 1) << "direction " << direction;
        // Without a single move the distance check above would never have run.
        EXPECT_GT(moves, 0) << "direction " << direction;
    }
}

}  // namespace
