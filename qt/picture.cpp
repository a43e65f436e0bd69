// Decodes the embedded PNGs with libpng from memory and prepares them for the picture box and the title bar.
#include "qt/picture.hpp"

#include "window/picture_scale.hpp"

#include <QFile>
#include <QPixmap>
#include <QRgb>
#include <QString>

#include <png.h>

#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <utility>

namespace ui {
namespace {

// A hostile header must not make us allocate more than this many pixels (64 MiB of RGBA).
constexpr std::uint64_t maxPixels = std::uint64_t{1} << 24;

// What libpng's callbacks see: the input and the first error message. Plain data only, because libpng leaves the
// callbacks by longjmp.
struct PngInput {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t offset;
    char message[200];
};

void readInput(png_structp png, png_bytep target, png_size_t length) {
    auto* input = static_cast<PngInput*>(png_get_io_ptr(png));
    // offset grows only after this check, so it stays within size and the subtraction cannot wrap.
    // With size 100 and offset 96, a request for 8 bytes fails because 4 are left. png_error does
    // not return, so the copy is not reached then.
    if (length > input->size - input->offset) {
        png_error(png, "the data ends before the image does");
    }
    std::memcpy(target, input->data + input->offset, length);
    input->offset += length;
}

// The message is copied before the jump, since libpng may have built it in a stack frame that the
// jump discards. A text over 199 characters is cut, and the terminator is kept.
[[noreturn]] void onError(png_structp png, png_const_charp message) {
    auto* input = static_cast<PngInput*>(png_get_error_ptr(png));
    std::snprintf(input->message, sizeof input->message, "%s", message);
    png_longjmp(png, 1);
}

// Without a handler of its own, libpng would print warnings to stderr.
void onWarning(png_structp, png_const_charp) {}

// The functions that call setjmp hold no object with a destructor, so a longjmp into them skips none.
// Reads the header and sets the transforms to RGBA8; returns false after a libpng error.
bool readHeader(png_structp png, png_infop info, png_uint_32& width, png_uint_32& height) {
    // setjmp gives 0 when called directly and 1 when onError jumps back. readPixels needs its own
    // call, because a jump into a function that has already returned is undefined.
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_read_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    // Widened before multiplying: 65536 x 65536 would wrap to 0 in 32 bits. 4096 x 4096 is exactly
    // the limit and passes. The test stands here so that decodePng allocates nothing for a larger
    // image.
    if (std::uint64_t{width} * height > maxPixels) {
        png_error(png, "the image has more than 16 Mi pixels");
    }
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    // Has to come before png_read_update_info, like the other transforms; png_read_image then
    // combines the passes of an interlaced file into whole rows.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // decodePng gives each row exactly width * 4 bytes, and libpng writes as many as
    // png_get_rowbytes says. Any other layout would make readPixels write past a row.
    if (png_get_bit_depth(png, info) != 8 || png_get_channels(png, info) != 4 ||
        png_get_rowbytes(png, info) != std::size_t{width} * 4) {
        png_error(png, "the image does not convert to RGBA8");
    }
    return true;
}

// Reads the pixels into `rows` and everything after them up to IEND, so a broken end is caught too.
bool readPixels(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

// Owns libpng's two structures for one decoding. Errors jump into readHeader or readPixels, which
// return normally, so the destructor still runs in decodePng. The PngInput must outlive this
// object, because libpng keeps its address for both reading and errors.
class ReadStruct {
public:
    // A damaged chunk of any kind, and any fault that libpng counts as benign, is an error here.
    explicit ReadStruct(PngInput& input)
        : png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, &input, onError, onWarning)),
          info_(png_ != nullptr ? png_create_info_struct(png_) : nullptr) {
        // A null info_ stands for either failed allocation, since it is also null when png_ is;
        // decodePng therefore tests info() alone.
        if (info_ != nullptr) {
            png_set_read_fn(png_, &input, readInput);
            png_set_crc_action(png_, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
            png_set_benign_errors(png_, 0);
        }
    }
    ReadStruct(const ReadStruct&) = delete;
    ReadStruct& operator=(const ReadStruct&) = delete;
    ~ReadStruct() { png_destroy_read_struct(&png_, &info_, nullptr); }

    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    // Must be declared before info_: members are initialised in this order, and info_ is created
    // from png_.
    png_structp png_;
    png_infop info_;
};

bool fail(RgbaImage& out, std::string& error, std::string reason) {
    out = RgbaImage{};
    error = std::move(reason);
    return false;
}

// The result has its own copy of the pixels, so the RgbaImage may be destroyed afterwards, as
// happens on each turn of the loop in loadApplicationIcon.
QImage toQImage(const RgbaImage& image) {
    QImage result(image.width, image.height, QImage::Format_RGBA8888);
    const std::size_t rowBytes = std::size_t(image.width) * 4;
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(result.scanLine(y), image.rgba.data() + std::size_t(y) * rowBytes, rowBytes);
    }
    return result;
}

bool readResource(const QString& name, QByteArray& bytes, std::string& error) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        error = name.toStdString() + ": " + file.errorString().toStdString();
        return false;
    }
    bytes = file.readAll();
    return true;
}

bool decodeResource(const QString& name, RgbaImage& out, std::string& error) {
    QByteArray bytes;
    if (!readResource(name, bytes, error)) {
        out = RgbaImage{};
        return false;
    }
    // A view into bytes, which has to live until decodePng returns. The decoded pixels are
    // separate memory.
    const std::span png(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
    if (!decodePng(png, out, error)) {
        error = name.toStdString() + ": " + error;
        return false;
    }
    return true;
}

}  // namespace

bool decodePng(std::span<const std::uint8_t> png, RgbaImage& out, std::string& error) {
    constexpr std::size_t signatureSize = 8;
    // The length is tested first because png_sig_cmp reads eight bytes. It takes nothing from the
    // input, so offset starts at 0 and libpng reads the signature again.
    if (png.size() < signatureSize || png_sig_cmp(png.data(), 0, signatureSize) != 0) {
        return fail(out, error, "not a PNG file: bad signature");
    }
    PngInput input{png.data(), png.size(), 0, {}};
    ReadStruct reader(input);
    if (reader.info() == nullptr) {
        return fail(out, error, "PNG: out of memory");
    }
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    if (!readHeader(reader.png(), reader.info(), width, height)) {
        return fail(out, error, std::string("PNG: ") + input.message);
    }
    // readHeader has bounded this to 64 MiB. The row pointers refer into this vector, so it must
    // not be resized until readPixels is done.
    std::vector<std::uint8_t> pixels(std::size_t{width} * height * 4);
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y) {
        rows[y] = pixels.data() + std::size_t{y} * width * 4;
    }
    if (!readPixels(reader.png(), rows.data())) {
        return fail(out, error, std::string("PNG: ") + input.message);
    }
    // readPixels has read through IEND, so anything between offset and size comes after the image.
    if (input.offset != input.size) {
        return fail(out, error, "PNG: data after the IEND chunk");
    }
    // Neither cast overflows: libpng rejects a zero width or height, and the product is at most
    // 2^24, so each side is too.
    out = RgbaImage{int(width), int(height), std::move(pixels)};
    return true;
}

// For example, channel 200 over background 100 at alpha 128 gives 25600 + 12700 = 38300, and 38300
// / 255 is cut to 150.
std::uint8_t blendChannel(std::uint8_t channel, std::uint8_t background, std::uint8_t alpha) {
    // A convex combination of two bytes, so the quotient never exceeds 255; integer division is the floor.
    const unsigned weighted = unsigned{alpha} * channel + (255u - alpha) * background;
    return std::uint8_t(weighted / 255u);
}

QImage blendOver(const RgbaImage& image, QColor background) {
    const auto red = std::uint8_t(background.red());
    const auto green = std::uint8_t(background.green());
    const auto blue = std::uint8_t(background.blue());
    QImage result(image.width, image.height, QImage::Format_RGB32);
    // The source rows follow each other without padding, so one pointer runs through the whole
    // picture, four bytes a step. The background's own alpha is not used.
    const std::uint8_t* pixel = image.rgba.data();
    for (int y = 0; y < image.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < image.width; ++x, pixel += 4) {
            // Most pixels are opaque or fully transparent, where the blend gives the pixel or the background.
            if (pixel[3] == 255) {
                line[x] = qRgb(pixel[0], pixel[1], pixel[2]);
            } else if (pixel[3] == 0) {
                line[x] = qRgb(red, green, blue);
            } else {
                line[x] = qRgb(blendChannel(pixel[0], red, pixel[3]), blendChannel(pixel[1], green, pixel[3]),
                               blendChannel(pixel[2], blue, pixel[3]));
            }
        }
    }
    return result;
}

QImage pictureForBox(const RgbaImage& image, QColor background, QSize size) {
    if (image.width <= 0 || image.height <= 0 || size.isEmpty()) return {};  // an empty box shows its background
    // The mask drops the alpha byte, leaving 0xRRGGBB. The result is read below as one 32-bit word
    // a pixel, row after row without gaps.
    const std::vector<std::uint32_t> drawn = window::scalePictureOver(
        image.rgba, image.width, image.height, background.rgb() & 0xFFFFFFu, size.width(), size.height());
    QImage result(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        std::memcpy(result.scanLine(y), drawn.data() + std::size_t(y) * std::size_t(size.width()),
                    std::size_t(size.width()) * 4);
    }
    return result;
}

bool loadQrPicture(RgbaImage& out, std::string& error) {
    return decodeResource(QStringLiteral(":/qr.png"), out, error);
}

QImage preparedDrawing(std::span<const PreparedDrawing> drawings, QSize size, QColor background) {
    for (const PreparedDrawing& drawing : drawings) {
        // The colour is compared with its alpha and must match exactly, as must the size; a shade
        // that differs by one is not found. The first match is taken.
        if (drawing.width != size.width() || drawing.height != size.height() || drawing.background != background.rgba()) {
            continue;
        }
        // QImage does not copy a buffer passed this way, so the pixels must outlive the image and
        // its copies that share them.
        return QImage(reinterpret_cast<const uchar*>(drawing.pixels), drawing.width, drawing.height,
                      qsizetype(drawing.width) * 4, QImage::Format_RGB32);
    }
    return {};
}

bool loadIconImage(int size, RgbaImage& out, std::string& error) {
    const QString name = QStringLiteral(":/icon-%1.png").arg(size);
    if (!decodeResource(name, out, error)) return false;
    // A picture of the wrong size stays in out although the result is false; a failed decoding
    // leaves out empty.
    if (out.width != size || out.height != size) {
        error = name.toStdString() + ": " + std::to_string(out.width) + " x " + std::to_string(out.height) +
                " pixels, not " + std::to_string(size) + " x " + std::to_string(size);
        return false;
    }
    return true;
}

bool loadApplicationIcon(QIcon& out, std::string& error, std::span<const PreparedImage> prepared) {
    // All or nothing: one missing, misplaced or wrongly sized entry sends every size to the
    // decoder. The default empty span has 0 entries against 5 and so does the same.
    bool usePrepared = prepared.size() == iconSizes.size();
    for (std::size_t i = 0; usePrepared && i < iconSizes.size(); ++i) {
        usePrepared = prepared[i].width == iconSizes[i] && prepared[i].height == iconSizes[i];
    }
    QIcon icon;
    for (std::size_t i = 0; i < iconSizes.size(); ++i) {
        const int size = iconSizes[i];
        if (usePrepared) {
            icon.addPixmap(QPixmap::fromImage(QImage(prepared[i].rgba, size, size, qsizetype(size) * 4,
                                                     QImage::Format_RGBA8888)));
            continue;
        }
        RgbaImage image;
        if (!loadIconImage(size, image, error)) return false;
        icon.addPixmap(QPixmap::fromImage(toQImage(image)));
    }
    // Assigned after the last size has succeeded, so a failure leaves the caller's icon as it was.
    out = icon;
    return true;
}

}  // namespace ui
