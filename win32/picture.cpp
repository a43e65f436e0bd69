// The QR picture decoded by libpng's simplified reading interface.
#include "win32/picture.hpp"

#include <png.h>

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

}  // namespace win32
