// The picture box's image and the application icon: PNG decoding from memory, the alpha blend and the scaling.
#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QSize>

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace ui {

// A decoded picture: rows top-down, 4 bytes a pixel in the order R, G, B, A, alpha not premultiplied.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Decodes one complete PNG held in memory to RGBA8: palette and tRNS expanded, grey made RGB, 16-bit samples cut to
// their high byte, alpha 255 added where the file has none. Returns true and sets `out`; otherwise returns false,
// empties `out` and gives a one-line reason in `error` (bad signature, truncated data, CRC error, bytes after IEND,
// more than 16 Mi pixels, any libpng error).
bool decodePng(std::span<const std::uint8_t> png, RgbaImage& out, std::string& error);

// One channel of a pixel over the background: the integer part of (a/255) * channel + (1 - a/255) * background.
// Alpha 255 gives `channel`, alpha 0 gives `background`. (0, 239, alpha 239) -> 14, where the exact value is 14.996.
std::uint8_t blendChannel(std::uint8_t channel, std::uint8_t background, std::uint8_t alpha);

// Every pixel blended over `background`; an opaque picture of the same size (QImage::Format_RGB32).
QImage blendOver(const RgbaImage& image, QColor background);

// The picture as the picture box draws it, as every front end does (window::scalePictureOver): blended over
// `background` and area-averaged to `size`; a null image for an empty picture or size.
QImage pictureForBox(const RgbaImage& image, QColor background, QSize size);

// Gives a decoded picture, or false and a one-line reason.
using PictureLoader = std::function<bool(RgbaImage& out, std::string& error)>;

// The embedded QR code picture (":/qr.png"), decoded by decodePng; false and a one-line reason if it fails.
bool loadQrPicture(RgbaImage& out, std::string& error);

// A drawing of a picture made when the program was built: rows top-down, one 0xffRRGGBB word a pixel
// (QImage::Format_RGB32), as pictureForBox drew it over background at that size.
struct PreparedDrawing {
    int width = 0;
    int height = 0;
    QRgb background = 0;
    const std::uint32_t* pixels = nullptr;
};

// An image decoded when the program was built, held as RgbaImage holds it.
struct PreparedImage {
    int width = 0;
    int height = 0;
    const std::uint8_t* rgba = nullptr;
};

// The drawing of drawings made at that size over that (opaque) background, its pixels used in place; null if none.
QImage preparedDrawing(std::span<const PreparedDrawing> drawings, QSize size, QColor background);

// 16 to 48 for title bars and task bars at 96 dpi; 64 and 128 for them on high-DPI screens.
inline constexpr std::array<int, 5> iconSizes = {16, 32, 48, 64, 128};

// The image of the application icon of that size, ":/icon-SIZE.png", decoded by decodePng and checked for its
// size; false and a one-line reason if it fails.
bool loadIconImage(int size, RgbaImage& out, std::string& error);

// The application icon of the images of iconSizes: taken from prepared where it holds one of each size in that
// order, else each decoded by loadIconImage; needs a QGuiApplication. False and a one-line reason if one fails.
bool loadApplicationIcon(QIcon& out, std::string& error, std::span<const PreparedImage> prepared = {});

}  // namespace ui
