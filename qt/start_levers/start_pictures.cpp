// The pictures a window starts with: the one place where what the build prepared of them takes the place of
// decoding and drawing them.
#include "qt/start_levers/start_pictures.hpp"

#include <cstdio>
#include <utility>

namespace ui {

bool startQrPicture(const StartPictures& pictures, BoxPicture& out, std::string& error) {
    out = BoxPicture{{}, nullptr, pictures.qrDrawings};
    if (!pictures.qrDrawings.empty()) {
        out.loadSource = pictures.loadQr;
        return true;
    }
    return pictures.loadQr(out.source, error);
}

QImage boxDrawing(BoxPicture& picture, QSize device, QColor background) {
    QImage drawn = preparedDrawing(picture.prepared, device, background);
    if (!drawn.isNull()) return drawn;
    if (picture.loadSource) {
        const PictureLoader load = std::exchange(picture.loadSource, nullptr);
        std::string error;
        // The program's own picture was drawn when the program was built, so for it this happens only at a size or
        // face colour that none was made for.
        if (!load(picture.source, error)) {
            std::fprintf(stderr, "orvanta: the picture box stays empty: %s\n", error.c_str());
            picture.source = RgbaImage{};
        }
    }
    return pictureForBox(picture.source, background, device);
}

}  // namespace ui
