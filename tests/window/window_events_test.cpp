// The rules of the window's events over a front end without a toolkit: what each event reads, converts, calls and
// writes, and in what order; the Qt window's own tests prove that its front end keeps these rules.
#include "calc/calibration.hpp"
#include "tests/support/front_end_double.hpp"
#include "window/layout.hpp"
#include "window/window_events.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// "信息：" in GBK, as iconv's CP936 writes it.
constexpr std::string_view captionGbk = "\xD0\xC5\xCF\xA2\xA3\xBA";

// Comparing bits rather than floats tells 0.0 from -0.0 and lets a NaN equal itself, so an
// unchanged state compares equal whatever it holds.
std::uint32_t bits(float value) { return std::bit_cast<std::uint32_t>(value); }

// Each field's bit pattern, so that a state compares exactly and prints what differs.
std::vector<std::uint32_t> fields(const calc::CalibrationState& state) {
    // The objective keeps its bits in the cast, so -4 becomes 0xFFFFFFFC and stays distinct from
    // 4. A field added to the state must be added here too, or the tests that expect no change
    // will not notice it.
    return {bits(state.dotPitchMm), static_cast<std::uint32_t>(state.objective), bits(state.unitResult),
            bits(state.calibrationResult), bits(state.cameraPixelMm)};
}

class WindowEventsTest : public testing::Test {
protected:
    // Joins the two both ways: events_ calls the front end, and a box write there raises the
    // change back in events_ before the write returns.
    WindowEventsTest() { frontEnd_.raiseEventsIn(events_); }

    // The created window with an empty log.
    void create() {
        events_.created();
        frontEnd_.log.clear();
    }

    // Must stay declared before events_, which is constructed from it and has to be destroyed
    // first.
    support::FrontEndDouble frontEnd_;
    window::WindowEvents events_{frontEnd_};
};

TEST_F(WindowEventsTest, CreationWritesTheThreeBoxesEachChangeNestedInItsWriteThenSeedsFromTheObjectiveBox) {
    events_.created();
    // The first read of 编辑框3 lies between its write and written entries, so it belongs to the
    // change event; the last one is the seeding. The other two boxes cause no read, and the result
    // boxes get no write.
    EXPECT_EQ(frontEnd_.log, (Log{"write 编辑框5 1", "written 编辑框5", "write 编辑框4 60", "written 编辑框4",
                                  "write 编辑框3 4", "read 编辑框3", "written 编辑框3", "read 编辑框3"}));
    EXPECT_EQ(frontEnd_.texts[window::zoomBox.index], "1");
    EXPECT_EQ(frontEnd_.texts[window::eyepieceBox.index], "60");
    EXPECT_EQ(frontEnd_.texts[window::objectiveBox.index], "4");
    EXPECT_EQ(frontEnd_.texts[window::unitBox.index], "00.000");
    EXPECT_EQ(frontEnd_.texts[window::calibrationBox.index], "00.000");
    EXPECT_EQ(bits(events_.state().dotPitchMm), 0x3F800000u);  // 1.0
    EXPECT_EQ(events_.state().objective, 4);
    EXPECT_EQ(bits(events_.state().cameraPixelMm), 0u);
}

TEST_F(WindowEventsTest, AChangeOfTheObjectiveBoxSetsTheObjectiveFromTheTextItHoldsAsGbk) {
    create();
    struct Case {
        const char* what;
        const char* gbk;
        std::int32_t objective;
    };
    // An empty text and a 0 both give 1, so the objective is not 0 in either case. 4294967300 is
    // 2^32 + 4, of which the low 32 bits are 4.
    const Case cases[] = {
        {"40", "40", 40},
        {"empty: counts as 1", "", 1},
        {"0: counts as 1", "0", 1},
        {"-4", "-4", -4},
        {"4倍 in GBK: the character ends the number", "4\xB1\xB6", 4},
        {"full-width １０ in GBK", "\xA3\xB1\xA3\xB0", 10},
        {"4294967300: the low 32 bits of the integer", "4294967300", 4},
    };
    for (const Case& c : cases) {
        // Set directly rather than through writeBoxText, so that the call below is the only event
        // and the log holds a single read.
        frontEnd_.texts[window::objectiveBox.index] = c.gbk;
        frontEnd_.log.clear();
        events_.boxTextChanged(window::objectiveBox.index);
        EXPECT_EQ(events_.state().objective, c.objective) << c.what;
        EXPECT_EQ(frontEnd_.log, Log{"read 编辑框3"}) << c.what;
    }
}

TEST_F(WindowEventsTest, AChangeOfAnyOtherBoxReadsNothingAndChangesNothing) {
    create();
    // An item is chosen first so that the state differs from the freshly seeded one; a handler
    // that seeded it again would then be noticed.
    frontEnd_.chosen = 0;
    events_.listItemChosen();
    const std::vector<std::uint32_t> before = fields(events_.state());
    frontEnd_.log.clear();
    for (const auto box : {window::zoomBox, window::eyepieceBox, window::unitBox, window::calibrationBox}) {
        frontEnd_.texts[box.index] = "0";
        events_.boxTextChanged(box.index);
        EXPECT_EQ(fields(events_.state()), before) << box.name();
    }
    EXPECT_EQ(frontEnd_.log, Log{});
}

TEST_F(WindowEventsTest, EachPressShowsTheCalibrationResultThenWritesTheUnitBoxThenTheCalibrationBox) {
    create();
    struct Step {
        const char* change;
        int item;                   // chosen before the press, or -1
        const char* objective;      // written into 编辑框3 before the press, or null
        const char* shown;          // in the message box and then in 编辑框2
        const char* unit;           // in 编辑框1
    };
    // The steps build on each other: what one sets stays for the next. 640X480 gives 2.5 times the
    // result of 1600X1200, as 1600 / 640 does, and objective 40 gives a tenth of the result at 4.
    // The last step still has 1600X1200 chosen, so only the sign differs from the second.
    const Step steps[] = {
        {"nothing chosen yet: dot pitch 1, no camera pixel", -1, nullptr, "0", "1"},
        {"1600X1200 chosen", 0, nullptr, "35.1777", "4.06091"},
        {"640X480 chosen", 3, nullptr, "87.9442", "4.06091"},
        {"objective 40, 1600X1200", 0, "40", "3.51777", "4.06091"},
        {"objective -4: a negative result", -1, "-4", "-35.1777", "4.06091"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        if (step.item >= 0) {
            frontEnd_.chosen = step.item;
            frontEnd_.log.clear();
            events_.listItemChosen();
            // Choosing an item reads the index and writes no box; the results wait for the press.
            EXPECT_EQ(frontEnd_.log, Log{"chosen index"});
        }
        if (step.objective != nullptr) frontEnd_.writeBoxText(window::objectiveBox.index, step.objective);
        frontEnd_.log.clear();
        events_.buttonClicked();
        // The message comes before either box is written. Nothing stands between a write and its
        // written entry, so the changes of the result boxes read nothing.
        EXPECT_EQ(frontEnd_.log, (Log{"message " + std::string(captionGbk) + " " + step.shown,
                                      "write 编辑框1 " + std::string(step.unit), "written 编辑框1",
                                      "write 编辑框2 " + std::string(step.shown), "written 编辑框2"}));
        EXPECT_EQ(frontEnd_.texts[window::unitBox.index], step.unit);
        EXPECT_EQ(frontEnd_.texts[window::calibrationBox.index], step.shown);
    }
}

TEST_F(WindowEventsTest, TheMagnificationBoxesEnterNoResult) {
    create();
    frontEnd_.chosen = 1;
    events_.listItemChosen();
    events_.buttonClicked();
    const std::vector<std::uint32_t> pressed = fields(events_.state());
    // Texts that would change or spoil a result if they were used as a factor or divisor.
    for (const char* text : {"0", "", "1e30", "-7"}) {
        frontEnd_.writeBoxText(window::zoomBox.index, text);
        frontEnd_.writeBoxText(window::eyepieceBox.index, text);
        events_.buttonClicked();
        EXPECT_EQ(fields(events_.state()), pressed) << '"' << text << '"';
    }
}

}  // namespace
