// What the build prepared of the window's pictures: the runtime pipeline's own pixels, and the box decoding its picture
// only where no prepared drawing fits.
#include "qt/desktop/palette.hpp"
#include "qt/main_window.hpp"
#include "qt/start_levers/prepared_pictures.hpp"

#include <QApplication>
#include <QImage>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// The label for failure messages. The background is printed in hex with its alpha in front, so
// opaque grey 239 reads ffefefef.
std::string describe(QSize size, QRgb background) {
    return std::to_string(size.width()) + " x " + std::to_string(size.height()) + " over " +
           QString::number(background, 16).toStdString();
}

bool sameRgb32(const QImage& a, const QImage& b) {
    // A null image has no RGB32 format, so a drawing that was not found counts as different, even
    // against another null image.
    if (a.size() != b.size() || a.format() != QImage::Format_RGB32 || b.format() != QImage::Format_RGB32) return false;
    for (int y = 0; y < a.height(); ++y) {
        // Compares row by row and only width * 4 bytes, so padding at the end of a scan line
        // cannot matter.
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), std::size_t(a.width()) * 4) != 0) return false;
    }
    return true;
}

// The control is looked up by name at compile time; the same constant gives the index into the
// layouts and the key for the window's widget.
constexpr auto qrBox = ui::controlId<"图片框1">();

// The box's size in the layout, in device-independent pixels.
QSize qrBoxSize() {
    const ui::ControlLayout& box = ui::controlLayouts[qrBox.index];
    return {box.width, box.height};
}

ui::RgbaImage decodedQr() {
    ui::RgbaImage qr;
    std::string error;
    // A failed load is recorded but does not stop the calling test, which goes on with whatever qr
    // then holds.
    EXPECT_TRUE(ui::loadQrPicture(qr, error)) << error;
    return qr;
}

TEST(PreparedPictures, EachDrawingIsWhatTheBoxWouldDrawAtItsSizeAndFace) {
    const ui::RgbaImage qr = decodedQr();
    for (const ui::PreparedDrawing& drawing : ui::preparedQrDrawings()) {
        const QSize size(drawing.width, drawing.height);
        // Fetches each drawing by its own size and face instead of reading its pixels directly, so
        // the lookup is tested along with them.
        const QImage prepared = ui::preparedDrawing(ui::preparedQrDrawings(), size, QColor::fromRgb(drawing.background));
        EXPECT_TRUE(sameRgb32(prepared, ui::pictureForBox(qr, QColor::fromRgb(drawing.background), size)))
            << describe(size, drawing.background);
    }
}

TEST(PreparedPictures, CoverTheBoxAtScaleOneAndTwoOverFusionsAndTheOwnLightFace) {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_NE(fusion, nullptr);
    const QSize box = qrBoxSize();
    for (const QColor face : {fusion->standardPalette().color(QPalette::Window), ui::lightPalette().color(QPalette::Window)}) {
        for (const int scale : {1, 2}) {
            EXPECT_FALSE(ui::preparedDrawing(ui::preparedQrDrawings(), box * scale, face).isNull())
                << describe(box * scale, face.rgba());
        }
        // A size that was not prepared has to give a null image, not the nearest drawing; null is
        // what tells the box to decode.
        EXPECT_TRUE(ui::preparedDrawing(ui::preparedQrDrawings(), box * 1.25, face).isNull()) << "scale 1.25";
    }
    EXPECT_TRUE(ui::preparedDrawing(ui::preparedQrDrawings(), box, QColor(53, 53, 53)).isNull()) << "a dark face";
}

TEST(PreparedPictures, IconImagesAreTheDecodedOnes) {
    // Equal counts make the index i valid for both lists.
    ASSERT_EQ(ui::preparedIcons().size(), ui::iconSizes.size());
    for (std::size_t i = 0; i < ui::iconSizes.size(); ++i) {
        ui::RgbaImage decoded;
        std::string error;
        ASSERT_TRUE(ui::loadIconImage(ui::iconSizes[i], decoded, error)) << error;
        const ui::PreparedImage& prepared = ui::preparedIcons()[i];
        ASSERT_EQ(prepared.width, decoded.width) << ui::iconSizes[i];
        ASSERT_EQ(prepared.height, decoded.height) << ui::iconSizes[i];
        // The sizes are asserted before this because memcmp reads as many bytes from the prepared
        // pointer as the decoded picture has.
        EXPECT_EQ(std::memcmp(prepared.rgba, decoded.rgba.data(), decoded.rgba.size()), 0) << ui::iconSizes[i];
    }
}

TEST(PreparedPictures, TheBoxDecodesItsPictureOnlyWhereNoDrawingFits) {
    int decodes = 0;
    // Wraps the real loader to count its calls. It holds decodes by reference, which therefore has
    // to outlive both windows; being declared first, it does.
    const auto countingLoader = [&decodes](ui::RgbaImage& out, std::string& error) {
        ++decodes;
        return ui::loadQrPicture(out, error);
    };
    std::string error;
    const std::unique_ptr<ui::MainWindow> window = ui::buildMainWindow(
        error, ui::windowLayout, ui::controlLayouts,
        ui::StartPictures{countingLoader, ui::preparedQrDrawings(), ui::preparedIcons()});
    ASSERT_NE(window, nullptr) << error;
    ui::PictureBox& box = window->widget(qrBox);
    // grab makes the box paint itself, and that is the moment it needs its picture. The pixels are
    // kept for the comparison at the end.
    const QImage prepared = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(decodes, 0) << "drawn at scale 1 over " << QString::number(box.palette().color(QPalette::Window).rgba(), 16).toStdString();

    QPalette other = box.palette();
    // A face that no prepared drawing has, so the next paint has to fall back to decoding and
    // blending at run time.
    other.setColor(QPalette::Window, QColor(200, 210, 220));
    box.setPalette(other);
    const QImage drawn = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(decodes, 1);
    // decodedQr calls the real loader directly, so the count stays at 1.
    EXPECT_TRUE(sameRgb32(drawn, ui::pictureForBox(decodedQr(), QColor(200, 210, 220), qrBoxSize())));
    // Paints again with the same face: the box has to reuse the picture it decoded.
    box.grab();
    EXPECT_EQ(decodes, 1) << "decoded once";

    // Without prepared drawings the builder decodes the picture itself, and the box draws the same pixels.
    decodes = 0;
    const std::unique_ptr<ui::MainWindow> decoded =
        ui::buildMainWindow(error, ui::windowLayout, ui::controlLayouts, ui::StartPictures{countingLoader});
    ASSERT_NE(decoded, nullptr) << error;
    // Counted before anything is painted, so the one decode happened while the window was being
    // built.
    EXPECT_EQ(decodes, 1);
    EXPECT_TRUE(sameRgb32(decoded->widget(qrBox).grab().toImage().convertToFormat(QImage::Format_RGB32), prepared));
}

}  // namespace
