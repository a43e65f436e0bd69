// The QR picture decoded by libpng's sequential reader (its simplified interface would link the PNG writer and
// zlib's compressor into the program too).
#include "win32/picture.hpp"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace win32 {

namespace {

struct Input {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t offset;
};

void readInput(png_structp png, png_bytep target, png_size_t length) {
    auto* input = static_cast<Input*>(png_get_io_ptr(png));
    if (length > input->size - input->offset) png_error(png, "truncated");
    std::memcpy(target, input->data + input->offset, length);
    input->offset += length;
}

[[noreturn]] void onError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void onWarning(png_structp, png_const_charp) {}

// Fills image from png, transformed to RGBA8; false after a libpng error. Holds nothing with a destructor, so the
// longjmp back into it skips none: the caller sizes the pixels before any row is read.
bool readInto(png_structp png, png_infop info, std::uint8_t* (*allocate)(void*, png_uint_32, png_uint_32),
              void* context) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (std::uint64_t{width} * height > std::uint64_t{1} << 24) png_error(png, "too large");
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t{width} * 4) png_error(png, "not RGBA8");
    std::uint8_t* pixels = allocate(context, width, height);
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, pixels + std::size_t{y} * width * 4, nullptr);
    }
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

RgbaImage decodePng(std::span<const std::uint8_t> png) {
    if (png.size() < 8 || png_sig_cmp(png.data(), 0, 8) != 0) return {};
    Input input{png.data(), png.size(), 0};
    png_structp reader = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    png_infop info = reader ? png_create_info_struct(reader) : nullptr;
    RgbaImage image;
    bool read = false;
    if (info != nullptr) {
        png_set_read_fn(reader, &input, readInput);
        read = readInto(
            reader, info,
            [](void* context, png_uint_32 width, png_uint_32 height) {
                auto* target = static_cast<RgbaImage*>(context);
                target->width = static_cast<int>(width);
                target->height = static_cast<int>(height);
                target->pixels.assign(std::size_t{width} * height * 4, 0);
                return target->pixels.data();
            },
            &image);
    }
    png_destroy_read_struct(&reader, &info, nullptr);
    return read ? image : RgbaImage{};
}

}  // namespace win32
