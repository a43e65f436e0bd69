// The measured stretch of a long edit line, moved only when the caret nears one of its edges.
#include "window/edit_stretch.hpp"

#include "window/utf16.hpp"

#include <algorithm>

namespace window {

EditStretch nextStretch(EditStretch previous, std::u16string_view text, std::size_t caret) {
    const std::size_t size = text.size();
    if (size <= stretchUnits) return {0, size};
    caret = std::min(caret, size);
    constexpr std::size_t margin = stretchUnits / 8;
    const std::size_t length = previous.end - previous.start;
    // A stretch of the full length (give or take a unit kept off a pair) that fits the text as it is now.
    const bool fits = previous.start <= previous.end && previous.end <= size && length + 1 >= stretchUnits &&
                      length <= stretchUnits + 1 && !splitsPair(text, previous.start) && !splitsPair(text, previous.end);
    if (fits) {
        const bool clearOfStart = previous.start == 0 || caret >= previous.start + margin;
        const bool clearOfEnd = previous.end == size || caret + margin <= previous.end;
        if (caret >= previous.start && caret <= previous.end && clearOfStart && clearOfEnd) return previous;
    }
    EditStretch stretch;
    stretch.start = std::min(caret > stretchUnits / 2 ? caret - stretchUnits / 2 : 0, size - stretchUnits);
    if (splitsPair(text, stretch.start)) ++stretch.start;
    stretch.end = std::min(size, stretch.start + stretchUnits);
    if (splitsPair(text, stretch.end)) ++stretch.end;
    return stretch;
}

}  // namespace window
