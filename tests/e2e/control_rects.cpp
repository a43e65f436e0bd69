// Prints each control of the layout table as "name left top width height kind colour": its rectangle in client-area
// pixels, its kind, and its text colour as "red,green,blue" or "face", so that the end-to-end scripts point and
// look where the program puts its controls.
#include "window/layout.hpp"

#include <cstdio>

namespace {
const char* kindName(window::ControlKind kind) {
    switch (kind) {
    case window::ControlKind::Label: return "label";
    case window::ControlKind::Button: return "button";
    case window::ControlKind::EditBox: return "editbox";
    case window::ControlKind::ComboBox: return "combobox";
    case window::ControlKind::PictureBox: return "picturebox";
    case window::ControlKind::GroupBox: return "groupbox";
    }
    return "?";
}
}  // namespace

int main() {
    for (const window::ControlLayout& control : window::controlLayouts) {
        std::printf("%.*s %d %d %d %d %s ", static_cast<int>(control.name.size()), control.name.data(), control.left,
                    control.top, control.width, control.height, kindName(control.kind));
        if (control.textColour.isFace) {
            std::printf("face\n");
        } else {
            std::printf("%d,%d,%d\n", control.textColour.rgb.red, control.textColour.rgb.green,
                        control.textColour.rgb.blue);
        }
    }
    return 0;
}
