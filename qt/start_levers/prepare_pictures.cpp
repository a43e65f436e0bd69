// Writes the source file of qt/start_levers/prepared_pictures.hpp: prepare_pictures OUT.cpp. The drawings come from
// the program's own pipeline (decodePng, pictureForBox) on the embedded pictures, for the picture box of the layout.
#include "qt/desktop/palette.hpp"
#include "qt/picture.hpp"
#include "window/layout.hpp"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Pads to eight digits: 0xffefefef becomes the text 0xffefefefu. That is 11 characters and a
// terminator, within the 16.
std::string hexWord(std::uint32_t word) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08xu", static_cast<unsigned>(word));
    return text;
}

// One array definition, sixteen values a line.
template <typename Value>
void writeArray(std::ostream& out, const char* type, const std::string& name, const std::vector<Value>& values,
                std::string (*format)(Value)) {
    // The alignment matters for the byte arrays: loadApplicationIcon wraps them in a QImage, which
    // requires 32-bit aligned data.
    out << "alignas(4) constexpr " << type << ' ' << name << "[] = {";
    // A new line starts before values 0, 16, 32 and so on. The comma after the last value is valid
    // in an initialiser.
    for (std::size_t i = 0; i < values.size(); ++i) out << (i % 16 == 0 ? "\n    " : " ") << format(values[i]) << ',';
    out << "\n};\n";
}

// Gives writeArray a function of the exact type it takes, and writes the byte as a number: 65
// becomes 65, not the letter A.
std::string decimalByte(std::uint8_t byte) { return std::to_string(byte); }

int fail(const std::string& message) {
    std::fprintf(stderr, "prepare_pictures: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) return fail("usage: prepare_pictures OUT.cpp");
    // The palettes are the styles' own, whatever the machine that builds has set.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // These variables have to be settled before the QApplication is made, which reads them as it
    // starts. The offscreen platform set above also lets the tool run without a display.
    qunsetenv("QT_QPA_PLATFORMTHEME");
    qunsetenv("QT_STYLE_OVERRIDE");
    // Qt sees the program name alone, not the output path. QApplication keeps a reference to this
    // variable, so it must outlive the application.
    int applicationArgc = 1;
    QApplication application(applicationArgc, argv);

    std::string error;
    ui::RgbaImage qr;
    if (!ui::loadQrPicture(qr, error)) return fail(error);
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    if (!fusion) return fail("Qt has no Fusion style");
    // The two window colours the drawings are made over. preparedDrawing finds a drawing by its
    // exact colour, so these must equal the background in use when the program runs.
    const QColor faces[] = {fusion->standardPalette().color(QPalette::Window),
                            ui::lightPalette().color(QPalette::Window)};

    const ui::ControlLayout* box = nullptr;
    for (const ui::ControlLayout& control : ui::controlLayouts) {
        // If several controls show the QR picture, the last one gives the size.
        if (control.picture == ui::Picture::QrCode) box = &control;
    }
    if (box == nullptr) return fail("the layout has no QR picture box");

    std::ostringstream out;
    out << "// Made by prepare_pictures when the program was built, from the embedded pictures.\n"
           "#include \"qt/start_levers/prepared_pictures.hpp\"\n\n#include <array>\n#include <cstdint>\n\n"
           "namespace ui {\nnamespace {\n\n";
    std::vector<std::string> drawings;
    // Scales 1 and 2 match the device sizes that PictureBox computes at those pixel ratios. With
    // two faces each this makes drawing0 to drawing3, both faces at scale 1 first.
    for (const int scale : {1, 2}) {
        const QSize size(box->width * scale, box->height * scale);
        for (const QColor& face : faces) {
            if (!face.isValid() || face.alpha() != 255) return fail("a face colour is not opaque");
            const QImage drawing = ui::pictureForBox(qr, face, size);
            // This also catches the null image that pictureForBox returns for an empty size.
            if (drawing.format() != QImage::Format_RGB32 || drawing.size() != size) {
                return fail("the picture box's drawing is not RGB32 at its size");
            }
            std::vector<std::uint32_t> pixels;
            // Copied row by row so that the array has no padding between rows; preparedDrawing
            // reads it with a stride of width * 4 bytes.
            for (int y = 0; y < size.height(); ++y) {
                const auto* row = reinterpret_cast<const QRgb*>(drawing.constScanLine(y));
                pixels.insert(pixels.end(), row, row + size.width());
            }
            const std::string name = "drawing" + std::to_string(drawings.size());
            writeArray<std::uint32_t>(out, "std::uint32_t", name, pixels, hexWord);
            // The generated initialiser is positional, so its values must keep the order of
            // PreparedDrawing's members. The number in name is taken before this push, so it
            // equals the entry's index.
            drawings.push_back("PreparedDrawing{" + std::to_string(size.width()) + ", " +
                               std::to_string(size.height()) + ", " + hexWord(face.rgba()) + ", " + name + "}");
        }
    }
    std::vector<std::string> icons;
    // The entries must stay in the order of iconSizes, because loadApplicationIcon compares them
    // with it position by position.
    for (const int size : ui::iconSizes) {
        ui::RgbaImage image;
        if (!ui::loadIconImage(size, image, error)) return fail(error);
        const std::string name = "icon" + std::to_string(size);
        writeArray<std::uint8_t>(out, "std::uint8_t", name, image.rgba, decimalByte);
        icons.push_back("PreparedImage{" + std::to_string(size) + ", " + std::to_string(size) + ", " + name + "}");
    }
    // The generated std::array deduces its element type and length from its entries, so the list
    // must not be empty.
    out << "\nconstexpr std::array drawings{\n";
    for (const std::string& drawing : drawings) out << "    " << drawing << ",\n";
    out << "};\nconstexpr std::array icons{\n";
    for (const std::string& icon : icons) out << "    " << icon << ",\n";
    out << "};\n\n}  // namespace\n\n"
           "std::span<const PreparedDrawing> preparedQrDrawings() { return drawings; }\n"
           "std::span<const PreparedImage> preparedIcons() { return icons; }\n\n}  // namespace ui\n";

    // Opened once everything has been made, so an earlier failure leaves an existing file
    // untouched. Binary mode keeps the line ends the same on every platform.
    std::ofstream file(argv[1], std::ios::binary);
    file << out.str();
    file.close();
    // Tested after close, which flushes: a failed open, write or flush each leaves the stream in
    // error and gives exit code 1.
    return file ? 0 : fail(std::string("cannot write ") + argv[1]);
}
