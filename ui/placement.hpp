// Where the window goes on a screen that it does not fit.
#pragma once

#include "ui/layout.hpp"

#include <cstdint>

namespace ui {

struct Area {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The top-left corner of an outer size placed at wanted, brought inside the available area where the size does
// not fit it, so the title bar and its buttons can be reached; where it fits, wanted itself. Each coordinate is at
// least the area's own: on a 320 x 240 area from (0, 0), 329 x 286 wanted at (-4, -23) -> (0, 0).
constexpr Point reachableTopLeft(Point wanted, Area available, std::int32_t outerWidth, std::int32_t outerHeight) {
    if (outerWidth <= available.width && outerHeight <= available.height) return wanted;
    return {wanted.x < available.x ? available.x : wanted.x, wanted.y < available.y ? available.y : wanted.y};
}

}  // namespace ui
