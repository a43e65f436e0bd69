// Prints each control of the layout table as "name left top width height kind colour": its rectangle in client-area
// pixels, its kind, and its text colour as "red,green,blue" or "face", so that the end-to-end scripts point and
// look where the program puts its controls.
#include "ui/layout.hpp"

#include <cstdio>

namespace {
const char* kindName(ui::ControlKind kind) {
    switch (kind) {
    case ui::ControlKind::Label: return "label";
    case ui::ControlKind::Button: return "button";
    case ui::ControlKind::EditBox: return "editbox";
    case ui::ControlKind::ComboBox: return "combobox";
    case ui::ControlKind::PictureBox: return "picturebox";
    case ui::ControlKind::GroupBox: return "groupbox";
    }
    return "?";
}
}  // namespace

int main() {
    for (const ui::ControlLayout& control : ui::controlLayouts) {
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
