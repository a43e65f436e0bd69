// The program's QR picture: the one embedded with it.
#include "app/startup.hpp"

namespace app {

ui::PictureLoader startupPicture() { return ui::loadQrPicture; }

}  // namespace app
