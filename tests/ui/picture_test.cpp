// The picture pipeline: the exact blend, PNG decoding of every colour type and of broken data, the picture box's
// image and the embedded assets.
#include "qt/picture.hpp"

#include <QByteArray>
#include <QFile>
#include <QPixmap>

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads a whole embedded file into bytes. A file that does not open is recorded as a failure, but
// the helper still returns, with an empty vector, so a caller that indexes into the result has to
// check its size first.
Bytes resource(const char* name) {
    QFile file(QString::fromUtf8(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    const QByteArray data = file.readAll();
    return Bytes(data.begin(), data.end());
}

// ---- The blend ----------------------------------------------------------------------------------------------------

TEST(BlendChannel, WorkedValues) {
    struct Case {
        std::uint8_t channel, background, alpha, expected;
        const char* fact;
    };
    // The last rows tell cutting from rounding to the nearest: channel 0 over 239 at alpha 239
    // gives 16 * 239 = 3824, and 3824 / 255 = 14.996, which has to come out as 14 where rounding
    // would give 15.
    constexpr Case cases[] = {
        {255, 0, 0, 0, "alpha 0 shows the background"},
        {0, 239, 0, 239, "alpha 0 over the face grey"},
        {0, 255, 255, 0, "alpha 255 leaves the channel"},
        {137, 240, 255, 137, "alpha 255 leaves any channel"},
        {255, 0, 1, 1, "alpha 1 of white over black is exactly 1"},
        {0, 255, 1, 254, "alpha 1 of black over white is exactly 254"},
        {255, 0, 128, 128, "alpha 128 of white over black is exactly 128"},
        {0, 255, 128, 127, "alpha 128 of black over white is exactly 127"},
        {255, 0, 254, 254, "alpha 254 of white over black is exactly 254"},
        {0, 255, 254, 1, "alpha 254 of black over white is exactly 1"},
        {200, 200, 77, 200, "a channel over itself stays, whatever the alpha"},
        {0, 239, 239, 14, "14.996 rounds down to 14"},
        {255, 239, 239, 253, "253.996 rounds down to 253"},
        {255, 240, 16, 240, "240.94 rounds down to 240"},
        {0, 240, 16, 224, "224.94 rounds down to 224"},
        {255, 240, 128, 247, "247.53 rounds down to 247"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::blendChannel(c.channel, c.background, c.alpha), c.expected) << c.fact;
    }
}

// The integer part r of the exact value n/255, n = a c + (255 - a) b, is the one r with 255 r <= n < 255 (r + 1).
TEST(BlendChannel, IsTheIntegerPartOfTheExactValueForEveryInput) {
    // The loops cover 256 * 256 * 256 = 16,777,216 inputs, so the misses are counted and only the
    // first is described; one expectation per input would bury the cause under repeated messages.
    long failures = 0;
    std::string first;
    for (int a = 0; a < 256; ++a) {
        for (int c = 0; c < 256; ++c) {
            for (int b = 0; b < 256; ++b) {
                const int r = ui::blendChannel(std::uint8_t(c), std::uint8_t(b), std::uint8_t(a));
                const int n = a * c + (255 - a) * b;
                // Checks r without dividing, so the test does not lean on the arithmetic it
                // verifies. For alpha 239, channel 0, background 239: n = 3824 and r = 14, and
                // 3570 <= 3824 < 3825 holds by one. n is at most 255 * 255 = 65025, well inside
                // int.
                if (!(255 * r <= n && n < 255 * (r + 1))) {
                    if (failures++ == 0) {
                        first = "channel " + std::to_string(c) + ", background " + std::to_string(b) + ", alpha " +
                                std::to_string(a) + " gives " + std::to_string(r);
                    }
                }
            }
        }
    }
    EXPECT_EQ(failures, 0) << "first: " << first;
}

// ---- Decoding every kind of PNG -----------------------------------------------------------------------------------

// A picture as the samples a PNG stores: one value per sample, rows top-down, channels as the colour type has them.
struct SampleImage {
    int width = 7;  // odd sizes leave partial bytes at low depths and partial Adam7 passes
    int height = 5;
    int colourType = PNG_COLOR_TYPE_GRAY;
    int bitDepth = 8;
    bool interlaced = false;
    // Asks for a tRNS chunk: one alpha per entry for a palette picture, a single fully transparent
    // colour for grey and RGB.
    bool transparency = false;
    // Held as 16 bits whatever the depth, unscaled; the length is width * height * channels, and a
    // palette picture stores indices here.
    std::vector<std::uint16_t> samples;
    std::vector<png_color> palette;
    // May be shorter than the palette; the entries past its end are opaque.
    std::vector<png_byte> paletteAlpha;
    png_color_16 transparentColour{};
};

// Grey and palette share the default: a palette pixel is a single index, however many channels its
// colour has.
int channelsOf(int colourType) {
    switch (colourType) {
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    default: return 1;
    }
}

// Varied samples; with transparency, pixel 0 is the transparent colour and pixel 1 misses it by its lowest bit.
SampleImage makeSamples(int colourType, int bitDepth, bool interlaced, bool transparency) {
    SampleImage image;
    image.colourType = colourType;
    image.bitDepth = bitDepth;
    image.interlaced = interlaced;
    image.transparency = transparency;
    const int channels = channelsOf(colourType);
    // The largest sample of the depth: 1 for 1 bit, 15 for 4 bits, 65535 for 16 bits.
    const std::uint32_t mask = (1u << bitDepth) - 1;
    std::uint32_t state = 12345;
    for (int i = 0; i < image.width * image.height * channels; ++i) {
        // A linear congruential generator with a fixed start, so each run tests the same pictures.
        // The unsigned product wraps by design. The low bits of such a generator repeat quickly,
        // the lowest simply alternating, so the sample is taken from bit 8 upwards; otherwise a
        // 1-bit picture would be plain stripes.
        state = state * 1103515245u + 12345u;
        image.samples.push_back(std::uint16_t((state >> 8) & mask));
    }
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        // One entry for each possible index, so no sample can point outside the palette. The casts
        // wrap at 256: entry 5 is (265, 512, 250) and becomes (9, 0, 250). Blue differs in every
        // entry, so a wrong index always shows as a wrong colour.
        for (std::uint32_t i = 0; i <= mask; ++i) {
            image.palette.push_back({png_byte(i * 53), png_byte(i * 101 + 7), png_byte(255 - i)});
        }
        if (transparency) {
            // One clear and two partly transparent entries; with a larger palette the rest get no
            // alpha, which tests that the decoder fills in 255 for them.
            image.paletteAlpha = {0, 77, 200};
            // There may be no more alphas than palette entries: a 1-bit palette has two and would
            // keep 0 and 77.
            image.paletteAlpha.resize(std::min<std::size_t>(image.paletteAlpha.size(), image.palette.size()));
            // Forces the clear and the partly transparent entry into the picture, whatever the
            // generator produced.
            image.samples[0] = 0;
            image.samples[1] = 1;
        }
    } else if (transparency) {
        // Copies pixel 0 over pixel 1, so that the two differ only by the bit flipped next.
        for (int c = 0; c < channels; ++c) {
            image.samples[std::size_t(channels + c)] = image.samples[std::size_t(c)];
        }
        // Index 2 * channels - 1 is the last channel of pixel 1: sample 1 for grey, sample 5 for
        // RGB. At 16 bits both pixels then share their high bytes, so a decoder that compared
        // after cutting to 8 bits would wrongly clear pixel 1 too.
        image.samples[std::size_t(2 * channels - 1)] ^= 1;
        image.transparentColour.gray = image.samples[0];
        image.transparentColour.red = image.samples[0];
        // The index is capped at the last channel, so grey repeats its one sample in all fields,
        // while RGB takes samples 0, 1 and 2.
        image.transparentColour.green = image.samples[std::min(1, channels - 1)];
        image.transparentColour.blue = image.samples[std::min(2, channels - 1)];
    }
    return image;
}

// The write callback for libpng, which hands over the file piece by piece; the io pointer is the
// vector that encode registered, so the pieces are appended in order.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// libpng's writer without an error handler of ours: a fault here aborts the test, which is what a fault should do.
Bytes encode(const SampleImage& image) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, appendBytes, nullptr);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), image.bitDepth, image.colourType,
                 image.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Palette and transparency have to be set before png_write_info, which writes the chunks that
    // stand ahead of the pixel data.
    if (!image.palette.empty()) {
        png_set_PLTE(png, info, image.palette.data(), int(image.palette.size()));
    }
    if (image.transparency) {
        // Both forms are passed at once and the colour type decides which goes into the chunk: the
        // alphas for a palette, the single colour for grey and RGB, where the alpha list is empty.
        png_set_tRNS(png, info, image.paletteAlpha.data(), int(image.paletteAlpha.size()), &image.transparentColour);
    }
    png_write_info(png, info);
    if (image.bitDepth < 8) {
        png_set_packing(png);  // one sample a byte in, packed bits out
    }
    const int channels = channelsOf(image.colourType);
    const std::size_t rowSamples = std::size_t(image.width * channels);
    const std::size_t sampleBytes = image.bitDepth == 16 ? 2 : 1;
    Bytes pixels;
    // PNG stores 16-bit samples with the high byte first, so 0x1234 goes in as 0x12, 0x34 on any
    // machine. Lower depths take one whole byte per sample here.
    for (const std::uint16_t sample : image.samples) {
        if (sampleBytes == 2) {
            pixels.push_back(std::uint8_t(sample >> 8));
        }
        pixels.push_back(std::uint8_t(sample));
    }
    // The row pointers point into pixels, so they are taken only once it is complete; a later
    // push_back could move the buffer and leave them dangling. An RGB row at 16 bits is 7 * 3 * 2
    // = 42 bytes long.
    std::vector<png_bytep> rows;
    for (int y = 0; y < image.height; ++y) {
        rows.push_back(pixels.data() + std::size_t(y) * rowSamples * sampleBytes);
    }
    // libpng picks the pixels of each Adam7 pass out of the full rows itself, so the same row list
    // serves both kinds.
    if (image.interlaced) {
        png_set_interlace_handling(png);
    }
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// The RGBA8 bytes the decoder must give, from the PNG rules: low depths scaled to 0..255, 16-bit samples cut to the
// high byte, tRNS compared at the file's own depth.
Bytes expectedRgba(const SampleImage& image) {
    // Dividing by the depth's largest sample maps it to 255: at 4 bits, 9 becomes 9 * 255 / 15 =
    // 153. The division leaves no remainder, as 1, 3, 15 and 255 all divide 255. At 16 bits the
    // low byte is dropped, not rounded: 0x12ff gives 0x12.
    const auto to8 = [&](std::uint16_t s) {
        return std::uint8_t(image.bitDepth == 16 ? s >> 8 : s * 255 / ((1 << image.bitDepth) - 1));
    };
    const int channels = channelsOf(image.colourType);
    Bytes rgba;
    for (std::size_t i = 0; i < image.samples.size(); i += std::size_t(channels)) {
        const std::uint16_t* s = &image.samples[i];
        switch (image.colourType) {
        case PNG_COLOR_TYPE_PALETTE: {
            const png_color colour = image.palette[s[0]];
            // The bound check is what makes indices past the alpha list opaque instead of reading
            // outside it.
            const std::uint8_t alpha = s[0] < image.paletteAlpha.size() ? image.paletteAlpha[s[0]] : 255;
            rgba.insert(rgba.end(), {colour.red, colour.green, colour.blue, alpha});
            break;
        }
        case PNG_COLOR_TYPE_GRAY: {
            // Compares the raw samples, before to8: 0x1234 and 0x1235 both become 0x12, but only
            // the one equal to the transparent colour may be cleared. The cleared pixel keeps its
            // colour bytes.
            const bool clear = image.transparency && s[0] == image.transparentColour.gray;
            rgba.insert(rgba.end(), {to8(s[0]), to8(s[0]), to8(s[0]), std::uint8_t(clear ? 0 : 255)});
            break;
        }
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            rgba.insert(rgba.end(), {to8(s[0]), to8(s[0]), to8(s[0]), to8(s[1])});
            break;
        case PNG_COLOR_TYPE_RGB: {
            const png_color_16& t = image.transparentColour;
            // All three channels have to match; a pixel that agrees in red and green alone stays
            // opaque.
            const bool clear = image.transparency && s[0] == t.red && s[1] == t.green && s[2] == t.blue;
            rgba.insert(rgba.end(), {to8(s[0]), to8(s[1]), to8(s[2]), std::uint8_t(clear ? 0 : 255)});
            break;
        }
        default:
            rgba.insert(rgba.end(), {to8(s[0]), to8(s[1]), to8(s[2]), to8(s[3])});
        }
    }
    return rgba;
}

// A round trip: made-up samples are encoded with libpng's writer, decoded by the code under test
// and compared with expectedRgba, which works from the samples and never sees the file.
TEST(DecodePng, GivesRgba8ForEveryColourTypeAndDepth) {
    struct Case {
        const char* name;
        int colourType;
        int bitDepth;
        bool interlaced;
        bool transparency;
    };
    constexpr Case cases[] = {
        {"grey 1-bit", PNG_COLOR_TYPE_GRAY, 1, false, false},
        {"grey 2-bit", PNG_COLOR_TYPE_GRAY, 2, false, false},
        {"grey 4-bit with tRNS", PNG_COLOR_TYPE_GRAY, 4, false, true},
        {"grey 8-bit with tRNS", PNG_COLOR_TYPE_GRAY, 8, false, true},
        {"grey 16-bit with tRNS, matched on all 16 bits", PNG_COLOR_TYPE_GRAY, 16, false, true},
        {"grey and alpha 8-bit", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false},
        {"grey and alpha 16-bit", PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, false},
        {"RGB 8-bit with tRNS", PNG_COLOR_TYPE_RGB, 8, false, true},
        {"RGB 16-bit with tRNS, matched on all 16 bits", PNG_COLOR_TYPE_RGB, 16, false, true},
        {"palette 1-bit", PNG_COLOR_TYPE_PALETTE, 1, false, false},
        {"palette 4-bit with tRNS", PNG_COLOR_TYPE_PALETTE, 4, false, true},
        {"palette 8-bit with tRNS", PNG_COLOR_TYPE_PALETTE, 8, false, true},
        {"RGBA 8-bit", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false},
        {"RGBA 16-bit", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false},
        {"RGBA 8-bit, Adam7", PNG_COLOR_TYPE_RGB_ALPHA, 8, true, false},
        {"palette 2-bit with tRNS, Adam7", PNG_COLOR_TYPE_PALETTE, 2, true, true},
        {"grey 16-bit with tRNS, Adam7", PNG_COLOR_TYPE_GRAY, 16, true, true},
    };
    for (const Case& c : cases) {
        const SampleImage samples = makeSamples(c.colourType, c.bitDepth, c.interlaced, c.transparency);
        ui::RgbaImage image;
        std::string error;
        ASSERT_TRUE(ui::decodePng(encode(samples), image, error)) << c.name << ": " << error;
        EXPECT_EQ(image.width, samples.width) << c.name;
        EXPECT_EQ(image.height, samples.height) << c.name;
        // Compares all 7 * 5 * 4 = 140 bytes, so row order, channel order and alpha are checked
        // together.
        EXPECT_EQ(image.rgba, expectedRgba(samples)) << c.name;
    }
}

// ---- Broken data --------------------------------------------------------------------------------------------------

std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (const std::uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            // 0 - 1 wraps to all ones and 0 - 0 stays 0, so the polynomial is mixed in exactly
            // when the bit shifted out was 1.
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// Overwrites four bytes in place, the most significant first, as PNG stores its numbers: 4097 is
// written as 00 00 10 01. All four positions must already exist.
void putBigEndian(Bytes& png, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        png[at + std::size_t(i)] = std::uint8_t(value >> (24 - 8 * i));
    }
}

// Offsets in a PNG from our encoder: signature 8 bytes, IHDR chunk (length, type, 13 bytes, CRC), then the rest.
constexpr std::size_t ihdrData = 16;
// 16 + 13 = 29, the offset of the first CRC byte.
constexpr std::size_t ihdrCrc = ihdrData + 13;

// Rewrites IHDR's width and height and its CRC, so only the sizes are wrong.
Bytes withHeaderSize(Bytes png, std::uint32_t width, std::uint32_t height) {
    // The parameter is a copy, so the caller's picture stays intact. Width and height are the
    // first two numbers of the IHDR data.
    putBigEndian(png, ihdrData, width);
    putBigEndian(png, ihdrData + 4, height);
    // A chunk's CRC covers its type and data but not its length: 4 + 13 = 17 bytes from offset 12.
    // With a stale CRC the decoder could refuse the picture for the checksum, and the size check
    // would go untested.
    putBigEndian(png, ihdrCrc, crc32(std::span(png).subspan(ihdrData - 4, 17)));
    return png;
}

struct Chunk {
    std::size_t data;  // offset of its data
    std::size_t size;  // of its data; the CRC follows
};

// Finds the chunk by its type letters and reads its length from the four bytes before them.
// Without a match the data offset lands past the end of the file, which the caller's bound check
// catches. The input must not be empty, as the length is read backwards from the match.
Chunk firstIdat(const Bytes& png) {
    const std::array<std::uint8_t, 4> tag = {'I', 'D', 'A', 'T'};
    const auto at = std::size_t(std::search(png.begin(), png.end(), tag.begin(), tag.end()) - png.begin());
    return {at + 4, std::size_t(png[at - 4]) << 24 | std::size_t(png[at - 3]) << 16 | std::size_t(png[at - 2]) << 8 |
                        png[at - 1]};
}

TEST(DecodePng, RefusesBrokenDataWithAReason) {
    const Bytes qr = resource(":/qr.png");
    ASSERT_GT(qr.size(), 100u);
    const Chunk idat = firstIdat(qr);
    // The chunk and its four CRC bytes must end before the file does; this keeps the offsets
    // flipped below inside the data.
    ASSERT_LT(idat.data + idat.size + 4, qr.size());
    const auto cut = [&](std::size_t size) { return Bytes(qr.begin(), qr.begin() + std::ptrdiff_t(size)); };
    // Changes the lowest bit of one byte in a fresh copy, so each case has exactly one fault and
    // qr stays whole for the next.
    const auto flip = [&](std::size_t at) {
        Bytes png = qr;
        png[at] ^= 0x01;
        return png;
    };
    Bytes trailing = qr;
    trailing.push_back(0);
    Bytes badDepth = qr;
    // Byte 8 of the IHDR data is the bit depth, and PNG allows 1, 2, 4, 8 and 16. The CRC is then
    // recomputed so that the depth itself is the fault.
    badDepth[ihdrData + 8] = 3;
    putBigEndian(badDepth, ihdrCrc, crc32(std::span(badDepth).subspan(ihdrData - 4, 17)));

    struct Case {
        const char* name;
        Bytes png;
        const char* reason;  // a part of the message
    };
    // Offset 20 lies four bytes into the IHDR data. IEND has no data, so the whole chunk is 4 + 4
    // + 4 = 12 bytes. 4097 x 4096 is one column over the limit of 16,777,216 pixels, and 65536 x
    // 65536 is 2^32, which a 32-bit product would wrap to 0 and let through.
    const Case cases[] = {
        {"empty", {}, "signature"},
        {"first signature byte changed", flip(0), "signature"},
        {"signature only", cut(8), "ends"},
        {"cut inside IHDR", cut(20), "ends"},
        {"cut in half", cut(qr.size() / 2), "ends"},
        {"IEND chunk missing", cut(qr.size() - 12), "ends"},
        {"IEND CRC cut short", cut(qr.size() - 1), "ends"},
        {"IHDR CRC changed", flip(ihdrCrc), "CRC"},
        {"a byte of IDAT data changed", flip(idat.data + idat.size / 2), ""},
        {"IDAT CRC changed", flip(idat.data + idat.size), "IDAT: CRC"},
        {"IEND CRC changed", flip(qr.size() - 1), "CRC"},
        {"a byte after IEND", trailing, "after"},
        {"bit depth 3 in IHDR", badDepth, "IHDR"},
        {"header of 4097 x 4096 pixels", withHeaderSize(qr, 4097, 4096), "16 Mi"},
        {"header of 65536 x 65536 pixels", withHeaderSize(qr, 65536, 65536), "16 Mi"},
    };
    for (const Case& c : cases) {
        // Starts as a valid 1 x 1 picture, so the last check proves that a failed decode empties
        // the output rather than just leaving it alone.
        ui::RgbaImage image{1, 1, {1, 2, 3, 4}};
        std::string error;
        EXPECT_FALSE(ui::decodePng(c.png, image, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        // The message has to stay on a single line.
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.name << ": " << error;
        EXPECT_TRUE(image.width == 0 && image.height == 0 && image.rgba.empty()) << c.name << ": no partial image";
    }
}

// 4096 x 4096 is exactly the limit: that header passes the size check and fails later, on the too short data.
TEST(DecodePng, SixteenMiPixelsAreWithinTheLimit) {
    ui::RgbaImage image;
    std::string error;
    EXPECT_FALSE(ui::decodePng(withHeaderSize(resource(":/qr.png"), 4096, 4096), image, error));
    EXPECT_FALSE(error.empty());
    // The decode must fail for another reason than the size: 4096 * 4096 = 16,777,216 is allowed,
    // and only a larger product is refused.
    EXPECT_EQ(error.find("16 Mi"), std::string::npos) << error;
}

// ---- The embedded assets ------------------------------------------------------------------------------------------

TEST(Assets, AreStoredAsTheirPngKindAndDecodeLikeQtsOwnReader) {
    struct Case {
        const char* name;
        int size;
        int colourType;
        int bitDepth;
    };
    constexpr Case cases[] = {
        {":/qr.png", 300, PNG_COLOR_TYPE_RGB_ALPHA, 8},
        {":/icon-16.png", 16, PNG_COLOR_TYPE_PALETTE, 4},
        {":/icon-32.png", 32, PNG_COLOR_TYPE_PALETTE, 4},
        {":/icon-48.png", 48, PNG_COLOR_TYPE_PALETTE, 4},
    };
    for (const Case& c : cases) {
        const Bytes png = resource(c.name);
        // The file has to reach past the IHDR data before its bytes are indexed below.
        ASSERT_GT(png.size(), ihdrData + 13) << c.name;
        // Depth and colour type are read from the raw header, bytes 24 and 25 of the file; the
        // decoder returns RGBA8 for every kind, so its output could not show how the asset is
        // stored.
        EXPECT_EQ(png[ihdrData + 8], c.bitDepth) << c.name;
        EXPECT_EQ(png[ihdrData + 9], c.colourType) << c.name;
        ui::RgbaImage image;
        std::string error;
        ASSERT_TRUE(ui::decodePng(png, image, error)) << c.name << ": " << error;
        EXPECT_EQ(image.width, c.size) << c.name;
        EXPECT_EQ(image.height, c.size) << c.name;
        // Qt's own reader serves as the second opinion. Format_RGBA8888 keeps the bytes in R, G,
        // B, A order on every machine and does not premultiply, which matches the layout of rgba.
        const QImage qt = QImage::fromData(png.data(), int(png.size()), "PNG").convertToFormat(QImage::Format_RGBA8888);
        ASSERT_EQ(qt.size(), QSize(c.size, c.size)) << c.name;
        Bytes qtBytes;
        for (int y = 0; y < qt.height(); ++y) {
            // Copies width * 4 bytes of each scan line, so the result is packed without gaps like
            // the decoder's.
            qtBytes.insert(qtBytes.end(), qt.constScanLine(y), qt.constScanLine(y) + qt.width() * 4);
        }
        EXPECT_EQ(image.rgba, qtBytes) << c.name;
    }
}

TEST(Assets, IconsHaveAtMostSixteenColours) {
    for (const char* name : {":/icon-16.png", ":/icon-32.png", ":/icon-48.png"}) {
        ui::RgbaImage image;
        std::string error;
        ASSERT_TRUE(ui::decodePng(resource(name), image, error)) << name << ": " << error;
        std::set<std::uint32_t> colours;
        for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
            // Packs a pixel into one number so that the set counts distinct values. Alpha is part
            // of it: the same colour at two alphas counts twice, just as it would take two palette
            // entries.
            colours.insert(std::uint32_t(image.rgba[i]) << 24 | std::uint32_t(image.rgba[i + 1]) << 16 |
                           std::uint32_t(image.rgba[i + 2]) << 8 | image.rgba[i + 3]);
        }
        EXPECT_LE(colours.size(), 16u) << name;
        EXPECT_GE(colours.size(), 3u) << name << ": a picture, not a blank";
    }
}

TEST(Assets, QrPictureHasTransparentSoftAndOpaquePixels) {
    ui::RgbaImage qr;
    std::string error;
    ASSERT_TRUE(ui::loadQrPicture(qr, error)) << error;
    ASSERT_EQ(qr.width, 300);
    ASSERT_EQ(qr.height, 300);
    int clear = 0;
    int soft = 0;
    int opaque = 0;
    // Starts at byte 3 and steps by 4, so it visits only the alphas. Soft means 1 to 254, the
    // pixels for which the blend really mixes picture and background.
    for (std::size_t i = 3; i < qr.rgba.size(); i += 4) {
        (qr.rgba[i] == 0 ? clear : qr.rgba[i] == 255 ? opaque : soft) += 1;
    }
    EXPECT_GT(clear, 0);
    EXPECT_GT(soft, 0);
    EXPECT_GT(opaque, 0);
}

TEST(Assets, ApplicationIconHoldsTheDecodedImagesOfEachSize) {
    QIcon icon;
    std::string error;
    ASSERT_TRUE(ui::loadApplicationIcon(icon, error)) << error;
    // Compares the whole list, so a missing size, an extra one or another order fails.
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}}));
    for (const int size : {16, 32, 48, 64, 128}) {
        const std::string name = ":/icon-" + std::to_string(size) + ".png";
        ui::RgbaImage decoded;
        ASSERT_TRUE(ui::decodePng(resource(name.c_str()), decoded, error)) << error;
        const QImage shown = icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_RGBA8888);
        ASSERT_EQ(shown.size(), QSize(size, size)) << name;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const std::uint8_t* want = &decoded.rgba[std::size_t(y * size + x) * 4];
                const std::uint8_t* got = shown.constScanLine(y) + x * 4;
                // A transparent pixel has no colour once premultiplied; every other one keeps all four bytes.
                const int compared = want[3] == 0 ? 1 : 4;
                // A transparent pixel starts at k = 3 and compares its alpha alone; the others
                // start at 0.
                for (int k = 4 - compared; k < 4; ++k) {
                    ASSERT_EQ(got[k], want[k]) << name << " at " << x << "," << y << " byte " << k;
                }
            }
        }
    }
}

// ---- The picture box ----------------------------------------------------------------------------------------------

ui::RgbaImage uniform(int width, int height, std::array<std::uint8_t, 4> pixel) {
    ui::RgbaImage image{width, height, {}};
    for (int i = 0; i < width * height; ++i) {
        image.rgba.insert(image.rgba.end(), pixel.begin(), pixel.end());
    }
    return image;
}

// Compares all four parts of QRgb, so the alpha has to match as well; qRgb and QColor::rgb give
// 255 there. An image without pixels passes, which is why the tests also check the size.
bool everyPixelIs(const QImage& image, QRgb colour) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != colour) {
                return false;
            }
        }
    }
    return true;
}

TEST(PictureForBox, TransparentPictureShowsOnlyTheBackground) {
    for (const QColor face : {QColor(239, 239, 239), QColor(240, 240, 240), QColor(12, 200, 77)}) {
        // The picture has a strong colour under alpha 0, so any leak of it, for instance from
        // scaling before blending, would tint the result.
        const QImage box = ui::pictureForBox(uniform(300, 300, {255, 0, 128, 0}), face, QSize(96, 88));
        EXPECT_EQ(box.size(), QSize(96, 88));
        EXPECT_TRUE(everyPixelIs(box, face.rgb())) << face.name().toStdString();
    }
}

TEST(PictureForBox, OpaquePictureKeepsItsColours) {
    const QImage box = ui::pictureForBox(uniform(300, 300, {12, 200, 77, 255}), QColor(239, 239, 239), QSize(96, 88));
    EXPECT_EQ(box.size(), QSize(96, 88));
    // No pixel may show the face, so the square 300 x 300 picture has to fill the whole 96 x 88
    // box, without a border and without keeping its proportions.
    EXPECT_TRUE(everyPixelIs(box, qRgb(12, 200, 77)));
}

TEST(PictureForBox, QrPictureIsBlendedPixelByPixelAndFitsTheBox) {
    ui::RgbaImage qr;
    std::string error;
    ASSERT_TRUE(ui::loadQrPicture(qr, error)) << error;
    const QColor face(239, 239, 239);
    // The full-size blend is checked first, where each pixel has one exact answer; the scaled box
    // is then checked only by its size, corners and pure colours.
    const QImage blended = ui::blendOver(qr, face);
    ASSERT_EQ(blended.size(), QSize(300, 300));
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 300; ++x) {
            const std::uint8_t* p = &qr.rgba[std::size_t(y * 300 + x) * 4];
            // Each channel is weighed with the pixel's own alpha. Black at alpha 128 over 239
            // gives 127 * 239 / 255 = 119.03, so 119.
            const QRgb want = qRgb(ui::blendChannel(p[0], 239, p[3]), ui::blendChannel(p[1], 239, p[3]),
                                   ui::blendChannel(p[2], 239, p[3]));
            ASSERT_EQ(blended.pixel(x, y), want) << x << "," << y;
        }
    }
    const QImage box = ui::pictureForBox(qr, face, QSize(96, 88));
    ASSERT_EQ(box.size(), QSize(96, 88));
    // The transparent margin shows the face at the corners; the code itself is there in black and white.
    for (const QPoint corner : {QPoint(0, 0), QPoint(95, 0), QPoint(0, 87), QPoint(95, 87)}) {
        EXPECT_EQ(box.pixel(corner), face.rgb()) << corner.x() << "," << corner.y();
    }
    // One exact black and one exact white pixel are enough; scaling may leave greys along the
    // edges, but a blank or washed-out picture has neither.
    bool black = false;
    bool white = false;
    for (int y = 0; y < 88; ++y) {
        for (int x = 0; x < 96; ++x) {
            black = black || box.pixel(x, y) == qRgb(0, 0, 0);
            white = white || box.pixel(x, y) == qRgb(255, 255, 255);
        }
    }
    EXPECT_TRUE(black && white);
}

}  // namespace
