// Facts read from a screenshot for the end-to-end tests: where a solid colour lies, where a light window's outer
// edge is, whether a picture's module edges are sharp, and a caption's contrast against its background.
//   screen_facts rect IMAGE RRGGBB                  -> "x y w h" of the colour's solid runs (16 pixels or more)
//   screen_facts outer IMAGE X Y                    -> "left top" of the light frame that holds (X, Y)
//   screen_facts qr-edges IMAGE X Y W H SOURCE.png  -> module edge counts of the crop against the source; fails
//                                                      when an edge is soft or the counts differ
//   screen_facts contrast IMAGE X Y W H             -> "background text ratio" of the rectangle
//   screen_facts changed BEFORE AFTER X Y W H       -> "x y w h" of the pixels that differ between two pictures
//                                                      outside the rectangle (a window that appeared elsewhere)
//   screen_facts ink IMAGE X Y W H RRGGBB           -> the text colour's ink per pixel of the rectangle: each
//                                                      pixel's way from the background (the commonest colour)
//                                                      to the text colour, summed and divided by the pixels
//   screen_facts buttons IMAGE X Y                  -> "count centre..." of the buttons right of the title in
//                                                      the light title bar above the client area at (X, Y): the
//                                                      ink's column runs, parted by 8 or more blank columns,
//                                                      right of the widest run (the title)
#include "reference/contrast.hpp"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

[[noreturn]] void die(const std::string& message) {
    std::fprintf(stderr, "screen_facts: %s\n", message.c_str());
    std::exit(2);
}

QImage load(const char* path) {
    QImage image(QString::fromLocal8Bit(path));
    if (image.isNull()) die(std::string("cannot read ") + path);
    return image.convertToFormat(QImage::Format_RGB32);
}

int number(const char* text) { return std::atoi(text); }

int luma(QRgb pixel) { return (299 * qRed(pixel) + 587 * qGreen(pixel) + 114 * qBlue(pixel)) / 1000; }

double contrast(QRgb a, QRgb b) {
    return reference::contrastRatio({qRed(a), qGreen(a), qBlue(a)}, {qRed(b), qGreen(b), qBlue(b)});
}

int rect(const QImage& image, const char* hex) {
    const QRgb want = QColor(QString("#") + hex).rgb();
    constexpr int minimumRun = 16;
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width();) {
            int end = x;
            while (end < image.width() && image.pixel(end, y) == want) ++end;
            if (end - x >= minimumRun) {
                left = std::min(left, x), right = std::max(right, end - 1);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
            x = std::max(end, x + 1);
        }
    }
    if (right < 0) die(std::string("no solid run of #") + hex);
    std::printf("%d %d %d %d\n", left, top, right - left + 1, bottom - top + 1);
    return 0;
}

int outer(const QImage& image, int x, int y) {
    constexpr int light = 100;
    int left = x, top = y;
    while (left > 0 && luma(image.pixel(left - 1, y)) > light) --left;
    // Up along the frame's left border, which holds no title-bar text or button.
    const int column = std::min(left + 1, x);
    while (top > 0 && luma(image.pixel(column, top - 1)) > light) --top;
    std::printf("%d %d\n", left, top);
    return 0;
}

// Dark modules against light ones; a pixel in between is soft.
enum class Tone { Dark, Soft, Light };
Tone toneOf(int value) { return value < 48 ? Tone::Dark : value > 208 ? Tone::Light : Tone::Soft; }

// Dark/light changes along a row of tones, soft pixels skipped.
int edgesOf(const std::vector<Tone>& row) {
    int edges = 0;
    Tone last = Tone::Soft;
    for (const Tone tone : row) {
        if (tone == Tone::Soft) continue;
        if (last != Tone::Soft && tone != last) ++edges;
        last = tone;
    }
    return edges;
}

int qrEdges(const QImage& image, int x0, int y0, int width, int height, const char* sourcePath) {
    // The source as it looks over white: dark modules stay dark, the card and the margin light.
    QImage source(QString::fromLocal8Bit(sourcePath));
    if (source.isNull()) die(std::string("cannot read ") + sourcePath);
    source = source.convertToFormat(QImage::Format_ARGB32);
    const auto sourceTone = [&](int x, int y) {
        const QRgb p = source.pixel(x, y);
        const int a = qAlpha(p);
        return toneOf((luma(p) * a + 255 * (255 - a)) / 255);
    };
    const auto sourceRow = [&](int y) {
        std::vector<Tone> row;
        for (int x = 0; x < source.width(); ++x) row.push_back(sourceTone(x, y));
        return row;
    };
    int softRuns = 0, comparedRows = 0, differingRows = 0, cropEdges = 0, sourceEdges = 0;
    for (int y = 0; y < height; ++y) {
        std::vector<Tone> row;
        for (int x = 0; x < width; ++x) row.push_back(toneOf(luma(image.pixel(x0 + x, y0 + y))));
        // Rows whose source neighbourhood is one and the same module row have a count to compare; the others
        // cross a module's top or bottom edge and are soft along it.
        const int sy = int((y + 0.5) * source.height() / height);
        const int lo = std::max(0, sy - 3), hi = std::min(source.height() - 1, sy + 3);
        const std::vector<Tone> middle = sourceRow(sy);
        if (sourceRow(lo) != middle || sourceRow(hi) != middle) continue;
        ++comparedRows;
        // A sharp edge has at most one pixel between a dark and a light one.
        for (int x = 0; x + 1 < width; ++x) {
            if (row[x] == Tone::Soft && row[x + 1] == Tone::Soft) {
                ++softRuns;
                break;
            }
        }
        cropEdges += edgesOf(row);
        sourceEdges += edgesOf(middle);
        if (edgesOf(row) != edgesOf(middle)) ++differingRows;
    }
    std::printf("rows %d compared %d: edges %d (source %d), rows with other counts %d, rows with soft edges %d\n",
                height, comparedRows, cropEdges, sourceEdges, differingRows, softRuns);
    return softRuns == 0 && differingRows == 0 && comparedRows > 0 && sourceEdges > 0 ? 0 : 1;
}

int contrastOf(const QImage& image, int x0, int y0, int width, int height) {
    std::map<QRgb, int> counts;
    for (int y = y0; y < y0 + height; ++y)
        for (int x = x0; x < x0 + width; ++x) ++counts[image.pixel(x, y)];
    const QRgb background =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    QRgb text = background;
    for (const auto& [pixel, count] : counts)
        if (contrast(pixel, background) > contrast(text, background)) text = pixel;
    std::printf("%06x %06x %.2f\n", background & 0xffffffu, text & 0xffffffu, contrast(text, background));
    return 0;
}

// A pixel's share of the way from the background to the text colour, by the channel that differs most.
double coverage(QRgb pixel, QRgb background, QRgb text) {
    const int channels[3][3] = {{qRed(pixel), qRed(background), qRed(text)},
                                {qGreen(pixel), qGreen(background), qGreen(text)},
                                {qBlue(pixel), qBlue(background), qBlue(text)}};
    int widest = 0;
    for (int c = 1; c < 3; ++c)
        if (std::abs(channels[c][2] - channels[c][1]) > std::abs(channels[widest][2] - channels[widest][1])) widest = c;
    const int* channel = channels[widest];
    if (channel[2] == channel[1]) return 0;
    return std::clamp(double(channel[0] - channel[1]) / double(channel[2] - channel[1]), 0.0, 1.0);
}

int inkOf(const QImage& image, int x0, int y0, int width, int height, const char* hex) {
    const QRgb text = QColor(QString("#") + hex).rgb();
    std::map<QRgb, int> counts;
    for (int y = y0; y < y0 + height; ++y)
        for (int x = x0; x < x0 + width; ++x) ++counts[image.pixel(x, y)];
    const QRgb background =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    double ink = 0;
    for (int y = y0; y < y0 + height; ++y)
        for (int x = x0; x < x0 + width; ++x) ink += coverage(image.pixel(x, y), background, text);
    std::printf("%.5f\n", ink / (double(width) * height));
    return 0;
}

int titleButtons(const QImage& image, int x, int y) {
    constexpr int light = 100, inkStep = 60, parting = 8;
    // The bar: up the frame's left border from the client's corner, right along the frame's top border.
    int top = y - 1;
    while (top > 0 && luma(image.pixel(x - 1, top - 1)) > light) --top;
    int right = x;
    while (right + 1 < image.width() && luma(image.pixel(right + 1, top + 1)) > light) ++right;
    if (y - top < 12 || right - x < 100) die("no light title bar above the client area");
    const int background = luma(image.pixel(x, top + 1));
    std::vector<std::pair<int, int>> runs;  // first and last column of each run of ink
    for (int column = x; column < right; ++column) {
        bool ink = false;
        for (int row = top + 2; row < y - 1 && !ink; ++row)
            ink = std::abs(luma(image.pixel(column, row)) - background) > inkStep;
        if (!ink) continue;
        if (!runs.empty() && column - runs.back().second <= parting)
            runs.back().second = column;
        else
            runs.push_back({column, column});
    }
    const auto widest = std::max_element(runs.begin(), runs.end(), [](auto& a, auto& b) {
        return a.second - a.first < b.second - b.first;
    });
    if (widest == runs.end()) die("no ink in the title bar");
    std::printf("%d", int(runs.end() - widest - 1));
    for (auto run = widest + 1; run != runs.end(); ++run) std::printf(" %d", (run->first + run->second) / 2);
    std::printf("\n");
    return 0;
}

int changedOutside(const QImage& before, const QImage& after, int x0, int y0, int width, int height) {
    if (before.size() != after.size()) die("the pictures differ in size");
    const QRect excluded(x0, y0, width, height);
    QRect changed;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (!excluded.contains(x, y) && before.pixel(x, y) != after.pixel(x, y)) changed |= QRect(x, y, 1, 1);
    if (changed.isEmpty()) die("no pixel changed outside the rectangle");
    std::printf("%d %d %d %d\n", changed.x(), changed.y(), changed.width(), changed.height());
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "rect" && argc == 4) return rect(load(argv[2]), argv[3]);
    if (command == "outer" && argc == 5) return outer(load(argv[2]), number(argv[3]), number(argv[4]));
    if (command == "qr-edges" && argc == 8)
        return qrEdges(load(argv[2]), number(argv[3]), number(argv[4]), number(argv[5]), number(argv[6]), argv[7]);
    if (command == "contrast" && argc == 7)
        return contrastOf(load(argv[2]), number(argv[3]), number(argv[4]), number(argv[5]), number(argv[6]));
    if (command == "changed" && argc == 8)
        return changedOutside(load(argv[2]), load(argv[3]), number(argv[4]), number(argv[5]), number(argv[6]),
                              number(argv[7]));
    if (command == "ink" && argc == 8)
        return inkOf(load(argv[2]), number(argv[3]), number(argv[4]), number(argv[5]), number(argv[6]), argv[7]);
    if (command == "buttons" && argc == 5) return titleButtons(load(argv[2]), number(argv[3]), number(argv[4]));
    die("usage: buttons IMAGE X Y | rect IMAGE RRGGBB | outer IMAGE X Y | qr-edges IMAGE X Y W H SOURCE | contrast IMAGE X Y W H | "
        "changed BEFORE AFTER X Y W H | ink IMAGE X Y W H RRGGBB");
}
