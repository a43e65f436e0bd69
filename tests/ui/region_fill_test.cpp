// The group frame's panel removal: the region cleared span by span against a plain pixel-by-pixel flood fill.
#include "qt/region_fill.hpp"

#include <QImage>
#include <QPoint>

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

// The oracle: a breadth-first fill that looks at each of a pixel's four neighbours through QImage's own accessors.
void plainFill(QImage& image, QPoint start) {
    if (!image.rect().contains(start)) return;
    const QRgb panel = image.pixel(start);
    if (qAlpha(panel) == 0) return;
    std::vector<QPoint> todo{start};
    while (!todo.empty()) {
        const QPoint at = todo.back();
        todo.pop_back();
        if (!image.rect().contains(at) || image.pixel(at) != panel) continue;
        image.setPixel(at, 0);
        todo.insert(todo.end(), {at + QPoint(1, 0), at - QPoint(1, 0), at + QPoint(0, 1), at - QPoint(0, 1)});
    }
}

bool samePixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return false;
    for (int y = 0; y < a.height(); ++y) {
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), std::size_t(a.width()) * 4) != 0) return false;
    }
    return true;
}

QImage blankImage(int width, int height, QRgb colour) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

TEST(RegionFill, ClearsWhatAPlainFloodFillClears) {
    // Few colours give regions with holes, bays, one-pixel necks and pixels that touch only diagonally.
    const QRgb colours[] = {0xFFEFEFEF, 0xFF808080, 0x80404040, 0x00000000};
    std::mt19937 random(20261231);
    for (int round = 0; round < 400; ++round) {
        const int width = 1 + int(random() % 40);
        const int height = 1 + int(random() % 30);
        const unsigned palette = 2 + random() % 3;
        QImage image = blankImage(width, height, 0);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) image.setPixel(x, y, colours[random() % palette]);
        }
        const QPoint start(int(random() % unsigned(width + 2)) - 1, int(random() % unsigned(height + 2)) - 1);
        QImage want = image.copy();
        plainFill(want, start);
        ui::clearRegionAt(image, start);
        ASSERT_TRUE(samePixels(image, want)) << "round " << round << ": " << width << " x " << height << " from ("
                                             << start.x() << ", " << start.y() << ")";
    }
}

TEST(RegionFill, ClearsThePanelInsideAFrameAndNothingOutside) {
    QImage frame = blankImage(30, 20, 0xFF202020);  // outside the frame: the same grey as its panel
    for (int y = 2; y < 18; ++y) {
        for (int x = 2; x < 28; ++x) frame.setPixel(x, y, (x == 2 || x == 27 || y == 2 || y == 17) ? 0xFF909090 : 0xFF202020);
    }
    QImage cleared = frame.copy();
    ui::clearRegionAt(cleared, QPoint(15, 10));
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 30; ++x) {
            const bool inside = x > 2 && x < 27 && y > 2 && y < 17;
            ASSERT_EQ(cleared.pixel(x, y), inside ? 0u : frame.pixel(x, y)) << "(" << x << ", " << y << ")";
        }
    }
}

}  // namespace
