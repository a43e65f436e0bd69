// The QR picture: decoded with libpng from the PNG in the program's resources, and drawn stretched with smoothing
// over the box's background.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace win32 {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // 4 bytes a pixel, R G B A, rows top down, straight alpha
};

// The PNG's pixels, or an empty image where it does not decode.
RgbaImage decodePng(std::span<const std::uint8_t> png);

// The image stretched to width x height by area averaging (weighted by alpha) and blended over the background,
// as 32-bit BGRX rows top down, ready for a top-down DIB.
std::vector<std::uint32_t> stretchOver(const RgbaImage& image, int width, int height, std::uint32_t backgroundRgb);

}  // namespace win32
