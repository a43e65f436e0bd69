// Which stretch of a long one-line text an edit field measures and draws: at most stretchUnits units around the
// caret, so that a keystroke costs the same with 10 MiB of text as with a few words.
#pragma once

#include <cstddef>
#include <string_view>

namespace window {

struct EditStretch {
    std::size_t start = 0;  // the first unit measured
    std::size_t end = 0;    // one past the last
    bool operator==(const EditStretch&) const = default;
};

inline constexpr std::size_t stretchUnits = 1024;

// The whole text where it has at most stretchUnits units; else the previous stretch while the caret stays an
// eighth of it away from both its edges (or from the edge that is the text's own), otherwise stretchUnits units
// centred on the caret. No stretch starts or ends between the two units of a surrogate pair.
EditStretch nextStretch(EditStretch previous, std::u16string_view text, std::size_t caret);

}  // namespace window
