// The window's pixels at a monitor's resolution: every edge of a rectangle scaled and rounded on its own, halves
// upward, as a toolkit that paints at a device pixel ratio covers them, so that neighbouring rectangles stay
// neighbours and both front ends agree pixel for pixel.
#pragma once

#include <cstdint>

namespace window {

// The resolution at which the layout's pixels are device pixels.
inline constexpr std::int32_t layoutDpi = 96;

// A coordinate of the layout at dpi: floor(pixels * dpi / 96 + 1/2), exactly, for either sign.
// Requires dpi > 0. 11 at 120 -> 14 (13.75); 207 at 144 -> 311 (310.5); -3 at 144 -> -4 (-4.5).
constexpr std::int32_t scaledEdge(std::int32_t pixels, std::int32_t dpi) {
    const std::int64_t twice = std::int64_t{pixels} * dpi * 2 + layoutDpi;  // 2 * (pixels * dpi / 96 + 1/2) * 96
    const std::int64_t whole = 2 * layoutDpi;
    return static_cast<std::int32_t>(twice >= 0 ? twice / whole : -((-twice + whole - 1) / whole));
}

struct ScaledRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend constexpr bool operator==(ScaledRect, ScaledRect) = default;
};

// A layout rectangle at dpi: its four edges scaled, its size what lies between them. At 144 dpi the rectangle
// 1, 1, 1 x 1 -> 2, 2, 1 x 1 (edges 1.5 -> 2 and 3), where a scaled size alone would give 2 x 2.
constexpr ScaledRect scaledRect(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                                std::int32_t dpi) {
    const std::int32_t x = scaledEdge(left, dpi);
    const std::int32_t y = scaledEdge(top, dpi);
    return {x, y, scaledEdge(left + width, dpi) - x, scaledEdge(top + height, dpi) - y};
}

}  // namespace window
