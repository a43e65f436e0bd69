// The picture box's one drawing rule, the same pixels for every front end: an RGBA picture over an opaque
// background, stretched to the box by area averaging in exact integer arithmetic.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace window {

// The picture of sourceWidth x sourceHeight pixels (4 bytes a pixel, R G B A, rows top down, alpha not
// premultiplied) blended over backgroundRgb (0xRRGGBB) and stretched to width x height. Returns width * height
// words 0xFFRRGGBB, rows top down. Requires sizes above 0 and rgba of 4 * sourceWidth * sourceHeight bytes.
//
// Each target pixel is the exact mean, over the rectangle of the source it covers, of the blended source
// (a/255 * channel + (1 - a/255) * background per channel), rounded to the nearest byte, halves up; nothing is
// rounded before that. Target column t covers source columns [t * sourceWidth / width, (t + 1) * sourceWidth /
// width), rows likewise. A uniform picture stays uniform: 300 x 300 of (12, 200, 77, 255) over any background gives
// 0xFF0CC84D everywhere, of alpha 0 the background; (0, 0, 0, 128) over 0xEFEFEF gives 0xFF777777 (119.03).
std::vector<std::uint32_t> scalePictureOver(std::span<const std::uint8_t> rgba, int sourceWidth, int sourceHeight,
                                            std::uint32_t backgroundRgb, int width, int height);

}  // namespace window
