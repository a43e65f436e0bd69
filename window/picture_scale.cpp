// Area averaging in integers: coordinates are counted in units small enough that every cell edge is a whole number.
#include "window/picture_scale.hpp"

#include <algorithm>
#include <cassert>
#include <cstddef>

namespace window {

namespace {

// The source cells under each target cell along one axis, with their overlaps. In units of 1 / target of a source
// pixel, source cell s spans [s * target, (s + 1) * target) and target cell t spans [t * source, (t + 1) * source),
// so each overlap is a whole number and a target cell's overlaps add up to source.
struct AxisShare {
    std::vector<int> first;             // the first source cell under target cell t
    std::vector<int> count;             // how many source cells lie under it
    std::vector<std::uint32_t> weight;  // their overlaps, target cell after target cell
    std::vector<std::size_t> offset;    // where target cell t's overlaps start in weight
};

AxisShare axisShare(int source, int target) {
    AxisShare share;
    for (int t = 0; t < target; ++t) {
        const std::int64_t from = std::int64_t{t} * source;
        const std::int64_t to = from + source;
        const int first = static_cast<int>(from / target);
        const int last = static_cast<int>((to - 1) / target);  // the cell holding the last unit of the span
        share.first.push_back(first);
        share.count.push_back(last - first + 1);
        share.offset.push_back(share.weight.size());
        for (int s = first; s <= last; ++s) {
            const std::int64_t cellFrom = std::int64_t{s} * target;
            const std::int64_t overlap = std::min(to, cellFrom + target) - std::max(from, cellFrom);
            share.weight.push_back(static_cast<std::uint32_t>(overlap));
        }
    }
    return share;
}

}  // namespace

std::vector<std::uint32_t> scalePictureOver(std::span<const std::uint8_t> rgba, int sourceWidth, int sourceHeight,
                                            std::uint32_t backgroundRgb, int width, int height) {
    assert(sourceWidth > 0 && sourceHeight > 0 && width > 0 && height > 0);
    assert(sourceWidth <= 1 << 14 && sourceHeight <= 1 << 14 && width <= 1 << 14 && height <= 1 << 14);
    const auto sw = static_cast<std::size_t>(sourceWidth);
    const auto sh = static_cast<std::size_t>(sourceHeight);
    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    assert(rgba.size() == 4 * sw * sh);

    // Step 1: each source pixel over the background, times 255 so that it stays whole: a * c + (255 - a) * b.
    const std::uint32_t background[3] = {backgroundRgb >> 16 & 0xFFu, backgroundRgb >> 8 & 0xFFu,
                                         backgroundRgb & 0xFFu};
    std::vector<std::uint32_t> blended(3 * sw * sh);
    for (std::size_t i = 0; i < sw * sh; ++i) {
        const std::uint32_t alpha = rgba[4 * i + 3];
        for (std::size_t c = 0; c < 3; ++c) {
            blended[3 * i + c] = alpha * rgba[4 * i + c] + (255u - alpha) * background[c];
        }
    }

    // Step 2: along each source row, the overlap-weighted sums under each target column.
    const AxisShare across = axisShare(sourceWidth, width);
    std::vector<std::uint64_t> rows(3 * w * sh);
    for (std::size_t sy = 0; sy < sh; ++sy) {
        for (std::size_t x = 0; x < w; ++x) {
            std::uint64_t sum[3] = {0, 0, 0};
            const std::size_t first = static_cast<std::size_t>(across.first[x]);
            for (int k = 0; k < across.count[x]; ++k) {
                const std::uint64_t overlap = across.weight[across.offset[x] + static_cast<std::size_t>(k)];
                const std::uint32_t* pixel = &blended[3 * (sy * sw + first + static_cast<std::size_t>(k))];
                for (std::size_t c = 0; c < 3; ++c) sum[c] += overlap * pixel[c];
            }
            for (std::size_t c = 0; c < 3; ++c) rows[3 * (sy * w + x) + c] = sum[c];
        }
    }

    // Step 3: down each target column, the same over the source rows; then the one rounding, to nearest, halves
    // up, of sum / (255 * sourceWidth * sourceHeight), the target cell's area in these units times 255.
    const AxisShare down = axisShare(sourceHeight, height);
    const std::uint64_t area = 255u * std::uint64_t{sw} * sh;
    std::vector<std::uint32_t> out(w * h);
    for (std::size_t y = 0; y < h; ++y) {
        const std::size_t first = static_cast<std::size_t>(down.first[y]);
        for (std::size_t x = 0; x < w; ++x) {
            std::uint32_t pixel = 0xFFu;
            for (std::size_t c = 0; c < 3; ++c) {
                std::uint64_t sum = 0;
                for (int k = 0; k < down.count[y]; ++k) {
                    const std::uint64_t overlap = down.weight[down.offset[y] + static_cast<std::size_t>(k)];
                    sum += overlap * rows[3 * ((first + static_cast<std::size_t>(k)) * w + x) + c];
                }
                pixel = pixel << 8 | static_cast<std::uint32_t>((2 * sum + area) / (2 * area));
            }
            out[y * w + x] = pixel;
        }
    }
    return out;
}

}  // namespace window
