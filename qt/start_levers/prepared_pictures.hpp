// What the build prepared of the window's pictures, so that the program need not decode and draw them as it starts.
#pragma once

#include "qt/picture.hpp"
#include "qt/start_levers/start_pictures.hpp"

#include <span>

namespace ui {

// The QR picture drawn by pictureForBox into the picture box at scale 1 and 2, over the face colour of Fusion's
// palette and over that of lightPalette().
std::span<const PreparedDrawing> preparedQrDrawings();

// The images of the application icon, one of each of iconSizes in that order.
std::span<const PreparedImage> preparedIcons();

// The window's pictures with all that the build prepared of them.
inline StartPictures preparedStartPictures() { return {loadQrPicture, preparedQrDrawings(), preparedIcons()}; }

}  // namespace ui
