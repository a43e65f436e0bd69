// Where a label draws a line whose ink would not keep inside the label: narrowed and placed so that it does.
#pragma once

#include "window/layout.hpp"

#include <algorithm>
#include <cstdint>

namespace window {

// A line's pen origin (from the label's left edge) and horizontal scale; moved says whether either differs from
// where the alignment alone put it.
struct LineFit {
    double left = 0;
    double scale = 1;
    bool moved = false;
};

// The columns a line may ink in a label width pixels wide: all of them, less the edge column on each side that
// the alignment keeps the text away from (both for centred text), so that an edge column shows the background.
struct InkRoom {
    std::int32_t first = 0;
    std::int32_t last = 0;
};
constexpr InkRoom inkRoom(HorizontalAlignment alignment, std::int32_t width) {
    return {alignment == HorizontalAlignment::Left ? 0 : 1, alignment == HorizontalAlignment::Right ? width - 1 : width - 2};
}

// How a line drawn from pen origin placedLeft, whose ink covers columns inkFirst to inkLast relative to that
// origin (inclusive), is drawn in a label width pixels wide: unchanged where its ink lies in the room that
// inkRoom gives; otherwise narrowed by the least factor that lets its ink fit there (none where it fits as it is)
// and placed in the room by the alignment. A 196-pixel centred label with ink 0-198 from origin 0 -> scale
// 194 / 199, ink from column 1.
constexpr LineFit fitLine(HorizontalAlignment alignment, std::int32_t width, std::int32_t placedLeft,
                          std::int32_t inkFirst, std::int32_t inkLast) {
    const InkRoom room = inkRoom(alignment, width);
    if (placedLeft + inkFirst >= room.first && placedLeft + inkLast <= room.last) return {double(placedLeft), 1, false};
    const double ink = double(inkLast - inkFirst + 1);
    const double space = double(room.last - room.first + 1);
    const double scale = std::min(1.0, space / ink);
    const double from = alignment == HorizontalAlignment::Left    ? room.first
                        : alignment == HorizontalAlignment::Right ? room.last + 1 - scale * ink
                                                                  : room.first + (space - scale * ink) / 2;
    return {from - scale * inkFirst, scale, true};
}

}  // namespace window
