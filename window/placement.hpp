// Where the window goes on a screen: centred, and brought back inside an available area that it does not fit.
#pragma once

#include <cstdint>

namespace window {

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend constexpr bool operator==(Point, Point) = default;
};

// The top-left corner that centres an outer size on a screen: screen origin plus (screen size - outer size) / 2,
// each division truncating toward zero. 1024 x 768 with 329 x 286 -> (347, 241).
constexpr Point centredTopLeft(Point screenOrigin, std::int32_t screenWidth, std::int32_t screenHeight,
                               std::int32_t outerWidth, std::int32_t outerHeight) {
    return {screenOrigin.x + (screenWidth - outerWidth) / 2, screenOrigin.y + (screenHeight - outerHeight) / 2};
}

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

}  // namespace window
