// The QR picture, decoded with libpng from the PNG in the program's resources; window::scalePictureOver draws it.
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

}  // namespace win32
