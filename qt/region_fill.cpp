// The flood fill that clears the panel inside a drawn frame.
#include "qt/region_fill.hpp"

#include <QRgb>

#include <algorithm>
#include <cassert>
#include <vector>

namespace ui {

void clearRegionAt(QImage& image, QPoint start) {
    assert(image.format() == QImage::Format_ARGB32_Premultiplied);
    if (!image.rect().contains(start)) return;
    const auto row = [&image](int y) { return reinterpret_cast<QRgb*>(image.scanLine(y)); };
    const QRgb panel = row(start.y())[start.x()];
    if (qAlpha(panel) == 0) return;
    const int width = image.width();
    const int height = image.height();
    // Span by span: the region grows along each row, and a row above or below is seeded once per run of panel
    // pixels it touches, so each pixel is read a few times instead of once per neighbour through QImage::pixel.
    std::vector<QPoint> seeds{start};
    while (!seeds.empty()) {
        const QPoint seed = seeds.back();
        seeds.pop_back();
        QRgb* line = row(seed.y());
        if (line[seed.x()] != panel) continue;
        int left = seed.x();
        while (left > 0 && line[left - 1] == panel) --left;
        int right = seed.x();
        while (right + 1 < width && line[right + 1] == panel) ++right;
        std::fill(line + left, line + right + 1, QRgb(0));
        for (const int y : {seed.y() - 1, seed.y() + 1}) {
            if (y < 0 || y >= height) continue;
            const QRgb* next = row(y);
            for (int x = left; x <= right; ++x) {
                if (next[x] == panel && (x == left || next[x - 1] != panel)) seeds.emplace_back(x, y);
            }
        }
    }
}

}  // namespace ui
