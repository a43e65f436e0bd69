// The program built with a QR picture that does not decode, for the test of the builder's error path.
#include "app/start_pictures.hpp"

#include <string>

namespace app {

ui::StartPictures startPictures() {
    return {[](ui::RgbaImage&, std::string& error) {
        error = "not a PNG";
        return false;
    }};
}

}  // namespace app
