// The pictures a window starts with: the one place where what the build prepared of them takes the place of
// decoding and drawing them.
#pragma once

#include "qt/picture.hpp"

#include <QColor>
#include <QImage>
#include <QSize>

#include <span>
#include <string>

namespace ui {

// The pictures the window starts with: the QR picture's loader, and what the build prepared of them (none: every
// picture decoded as the window is built).
struct StartPictures {
    PictureLoader loadQr = loadQrPicture;
    std::span<const PreparedDrawing> qrDrawings = {};
    std::span<const PreparedImage> icons = {};
};

// What a picture box shows: its source picture, decoded already or decoded by loadSource when the box first needs a
// drawing that prepared does not hold.
struct BoxPicture {
    RgbaImage source;
    PictureLoader loadSource;
    std::span<const PreparedDrawing> prepared;
};

// The QR picture of pictures: decoded here where no drawing of it is prepared, else left to boxDrawing to decode.
// False and a one-line reason in error where it is decoded here and fails.
bool startQrPicture(const StartPictures& pictures, BoxPicture& out, std::string& error);

// The picture as its box draws it over background at device size: the prepared drawing where the build made one,
// else pictureForBox of the source, which is decoded first where it was left for later; where that fails the source
// stays empty and stderr has one line saying why.
QImage boxDrawing(BoxPicture& picture, QSize device, QColor background);

}  // namespace ui
