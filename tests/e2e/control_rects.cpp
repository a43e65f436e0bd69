// Prints each control of the layout table as "name left top width height", in client-area pixels, so that the
// end-to-end scripts point where the program puts its controls.
#include "ui/layout.hpp"

#include <cstdio>

int main() {
    for (const ui::ControlLayout& control : ui::controlLayouts) {
        std::printf("%.*s %d %d %d %d\n", static_cast<int>(control.name.size()), control.name.data(), control.left,
                    control.top, control.width, control.height);
    }
    return 0;
}
