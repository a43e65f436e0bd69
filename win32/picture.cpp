// libpng's simplified reading interface, and a box filter that keeps every source pixel's share exact.
#include "win32/picture.hpp"

#include <png.h>

#include <algorithm>
#include <cmath>

namespace win32 {

RgbaImage decodePng(std::span<const std::uint8_t> png) {
    png_image reader{};
    reader.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&reader, png.data(), png.size())) return {};
    reader.format = PNG_FORMAT_RGBA;
    RgbaImage image;
    image.width = static_cast<int>(reader.width);
    image.height = static_cast<int>(reader.height);
    image.pixels.resize(PNG_IMAGE_SIZE(reader));
    if (!png_image_finish_read(&reader, nullptr, image.pixels.data(), 0, nullptr)) {
        png_image_free(&reader);
        return {};
    }
    return image;
}

namespace {

// How much of source cell s (of count) lies under target cell t (of size): the overlap of [s, s + 1) with
// [t * count / size, (t + 1) * count / size), in source units.
double overlap(int s, int t, int count, int size) {
    const double from = static_cast<double>(t) * count / size;
    const double to = static_cast<double>(t + 1) * count / size;
    return std::max(0.0, std::min<double>(s + 1, to) - std::max<double>(s, from));
}

}  // namespace

std::vector<std::uint32_t> stretchOver(const RgbaImage& image, int width, int height, std::uint32_t backgroundRgb) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const double background[3] = {static_cast<double>(backgroundRgb >> 16 & 0xFF),
                                  static_cast<double>(backgroundRgb >> 8 & 0xFF),
                                  static_cast<double>(backgroundRgb & 0xFF)};
    for (int y = 0; y < height; ++y) {
        const int sy0 = y * image.height / height;
        const int sy1 = std::min(image.height, ((y + 1) * image.height + height - 1) / height);
        for (int x = 0; x < width; ++x) {
            const int sx0 = x * image.width / width;
            const int sx1 = std::min(image.width, ((x + 1) * image.width + width - 1) / width);
            double sum[4] = {0, 0, 0, 0};
            double area = 0;
            for (int sy = sy0; sy < sy1; ++sy) {
                const double wy = overlap(sy, y, image.height, height);
                for (int sx = sx0; sx < sx1; ++sx) {
                    const double w = wy * overlap(sx, x, image.width, width);
                    const std::uint8_t* p =
                        &image.pixels[(static_cast<std::size_t>(sy) * static_cast<std::size_t>(image.width) +
                                       static_cast<std::size_t>(sx)) * 4];
                    const double alpha = w * p[3] / 255.0;  // premultiplied, so clear pixels lend no colour
                    for (int c = 0; c < 3; ++c) sum[c] += alpha * p[c];
                    sum[3] += alpha;
                    area += w;
                }
            }
            std::uint32_t pixel = 0;
            for (int c = 0; c < 3; ++c) {
                const double value = area > 0 ? (sum[c] + (area - sum[3]) * background[c]) / area : background[c];
                pixel = pixel << 8 | static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0, 255.0)));
            }
            out[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = pixel;
        }
    }
    return out;
}

}  // namespace win32
