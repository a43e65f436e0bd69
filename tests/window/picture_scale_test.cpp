// The picture box's drawing against exact rational arithmetic over real coordinates, every pixel, at the box's sizes.
#include "window/picture_scale.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

// A fraction in lowest terms, the oracle's only number type; at these sizes its terms stay below 2^55.
struct Fraction {
    std::int64_t num = 0;
    std::int64_t den = 1;
};

std::int64_t gcdOf(std::int64_t a, std::int64_t b) {
    if (a < 0) a = -a;
    while (b != 0) {
        const std::int64_t r = a % b;
        a = b;
        b = r;
    }
    return a;
}

Fraction reduced(std::int64_t num, std::int64_t den) {
    const std::int64_t g = gcdOf(num, den);
    return g == 0 ? Fraction{0, 1} : Fraction{num / g, den / g};
}
Fraction operator+(Fraction a, Fraction b) { return reduced(a.num * b.den + b.num * a.den, a.den * b.den); }
Fraction operator-(Fraction a, Fraction b) { return reduced(a.num * b.den - b.num * a.den, a.den * b.den); }
Fraction operator*(Fraction a, Fraction b) { return reduced(a.num * b.num, a.den * b.den); }
Fraction operator/(Fraction a, Fraction b) { return reduced(a.num * b.den, a.den * b.num); }
bool operator<(Fraction a, Fraction b) { return a.num * b.den < b.num * a.den; }
Fraction whole(std::int64_t n) { return {n, 1}; }
Fraction minOf(Fraction a, Fraction b) { return a < b ? a : b; }
Fraction maxOf(Fraction a, Fraction b) { return a < b ? b : a; }

// floor(v + 1/2) for v >= 0: the nearest integer, halves up.
std::uint32_t nearestHalvesUp(Fraction v) {
    const Fraction shifted = v + Fraction{1, 2};
    return static_cast<std::uint32_t>(shifted.num / shifted.den);
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Target pixel (x, y): the mean of the blended source over the real rectangle [x * sw / w, (x + 1) * sw / w) x
// [...], with each source pixel's share its overlap in source pixels and alpha a fraction of 255.
std::uint32_t oraclePixel(const Picture& p, std::uint32_t background, int w, int h, int x, int y) {
    const Fraction x0 = Fraction{x, 1} * Fraction{p.width, w};
    const Fraction x1 = Fraction{x + 1, 1} * Fraction{p.width, w};
    const Fraction y0 = Fraction{y, 1} * Fraction{p.height, h};
    const Fraction y1 = Fraction{y + 1, 1} * Fraction{p.height, h};
    Fraction sum[3];
    for (int sy = static_cast<int>(y0.num / y0.den); whole(sy) < y1; ++sy) {
        const Fraction oy = minOf(whole(sy + 1), y1) - maxOf(whole(sy), y0);
        for (int sx = static_cast<int>(x0.num / x0.den); whole(sx) < x1; ++sx) {
            const Fraction share = oy * (minOf(whole(sx + 1), x1) - maxOf(whole(sx), x0));
            const std::uint8_t* s = &p.rgba[4 * (static_cast<std::size_t>(sy) * p.width + sx)];
            const Fraction alpha{s[3], 255};
            for (int c = 0; c < 3; ++c) {
                const auto back = static_cast<std::int64_t>(background >> (16 - 8 * c) & 0xFF);
                sum[c] = sum[c] + share * (alpha * whole(s[c]) + (whole(1) - alpha) * whole(back));
            }
        }
    }
    const Fraction area = (x1 - x0) * (y1 - y0);
    std::uint32_t pixel = 0xFF;
    for (const Fraction& channel : sum) pixel = pixel << 8 | nearestHalvesUp(channel / area);
    return pixel;
}

// 300 x 300 like the QR picture: opaque black and white modules, a clear margin whose colour bytes must not show,
// and a band of random colours and alphas.
Picture testPicture() {
    Picture p{300, 300, std::vector<std::uint8_t>(300 * 300 * 4)};
    std::mt19937 random(20);
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 300; ++x) {
            std::uint8_t* s = &p.rgba[4 * (static_cast<std::size_t>(y) * 300 + x)];
            const bool margin = x < 17 || y < 17 || x >= 283 || y >= 283;
            if (y >= 200 && !margin) {
                for (int c = 0; c < 4; ++c) s[c] = static_cast<std::uint8_t>(random());
            } else if (margin) {
                s[0] = 255, s[1] = 0, s[2] = 128, s[3] = 0;  // colour that a clear pixel must not lend
            } else {
                const std::uint8_t v = ((x / 7 + y / 7) % 3 == 0) ? 0 : 255;
                s[0] = s[1] = s[2] = v, s[3] = 255;
            }
        }
    }
    return p;
}

struct Size {
    int width, height;
};
// The box at 96 dpi and at 200, 125 and 150 %.
constexpr Size boxSizes[] = {{96, 88}, {192, 176}, {120, 110}, {144, 132}};

TEST(PictureScale, EveryPixelIsTheExactAreaMeanOfTheBlendedSourceRoundedHalvesUp) {
    const Picture picture = testPicture();
    for (const std::uint32_t background : {0xEFEFEFu, 0xF0F0F0u, 0x0CC84Du}) {
        for (const Size size : boxSizes) {
            const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height) + " over " +
                                     std::to_string(background);
            const std::vector<std::uint32_t> got = window::scalePictureOver(
                picture.rgba, picture.width, picture.height, background, size.width, size.height);
            ASSERT_EQ(got.size(), static_cast<std::size_t>(size.width * size.height)) << name;
            for (int y = 0; y < size.height; ++y) {
                for (int x = 0; x < size.width; ++x) {
                    ASSERT_EQ(got[static_cast<std::size_t>(y * size.width + x)],
                              oraclePixel(picture, background, size.width, size.height, x, y))
                        << name << " at " << x << "," << y;
                }
            }
        }
    }
}

struct UniformRow {
    const char* fact;
    std::uint8_t r, g, b, a;
    std::uint32_t background;
    std::uint32_t every;
};
constexpr UniformRow uniformRows[] = {
    {"an opaque picture keeps its colour over any background", 12, 200, 77, 255, 0xEFEFEF, 0xFF0CC84D},
    {"a clear picture shows only the background, whatever its colour bytes", 255, 0, 128, 0, 0xF0F0F0, 0xFFF0F0F0},
    {"half-clear black over the face rounds 119.03 down", 0, 0, 0, 128, 0xEFEFEF, 0xFF777777},
    {"grey 127 at alpha 1 over black is 127/255, rounded down to 0", 127, 127, 127, 1, 0x000000, 0xFF000000},
    {"grey 128 at alpha 1 over black is 128/255, rounded up to 1", 128, 128, 128, 1, 0x000000, 0xFF010101},
    {"white at alpha 128 over black is 128, exactly", 255, 255, 255, 128, 0x000000, 0xFF808080},
};

TEST(PictureScale, UniformPicturesStayUniformAtEverySize) {
    for (const UniformRow& row : uniformRows) {
        std::vector<std::uint8_t> rgba;
        for (int i = 0; i < 300 * 300; ++i) rgba.insert(rgba.end(), {row.r, row.g, row.b, row.a});
        for (const Size size : {boxSizes[0], boxSizes[1], boxSizes[2], boxSizes[3], Size{300, 300}, Size{301, 1}}) {
            const std::vector<std::uint32_t> got =
                window::scalePictureOver(rgba, 300, 300, row.background, size.width, size.height);
            for (const std::uint32_t pixel : got) ASSERT_EQ(pixel, row.every) << row.fact << " at " << size.width;
        }
    }
}

TEST(PictureScale, AnExactHalfRoundsUp) {
    // Two source columns, black and white, into one target pixel: the mean is exactly 127.5.
    const std::vector<std::uint8_t> rgba = {0, 0, 0, 255, 255, 255, 255, 255};
    EXPECT_EQ(window::scalePictureOver(rgba, 2, 1, 0x000000, 1, 1), std::vector<std::uint32_t>{0xFF808080u});
}

}  // namespace
