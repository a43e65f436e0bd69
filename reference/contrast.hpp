// The contrast ratio of two sRGB colours as the web accessibility guidelines define it, for tests that judge
// whether captions stay readable; header only and standard library only.
#pragma once

#include <algorithm>
#include <cmath>

namespace reference {

struct Srgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// Returns the relative luminance of an sRGB colour, 0 (black) to 1 (white); requires channels in 0 ... 255.
inline double relativeLuminance(Srgb colour) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) + 0.0722 * linear(colour.blue);
}

// Returns (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
inline double contrastRatio(Srgb a, Srgb b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace reference
