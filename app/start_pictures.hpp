// The one seam of the prepared pictures: the pictures the program's window is built with.
#pragma once

#include "qt/start_levers/start_pictures.hpp"

namespace app {

// The embedded pictures with what the build prepared of them (app/start_pictures.cpp); the end-to-end tests' program
// links a QR picture that fails to decode instead, with nothing prepared (tests/e2e/failing_picture.cpp).
ui::StartPictures startPictures();

}  // namespace app
