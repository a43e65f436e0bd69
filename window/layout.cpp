// The rules that the window derives from its layout table.
#include "window/layout.hpp"

#include <algorithm>

namespace window {

std::vector<std::size_t> focusOrder(std::span<const ControlLayout> controls) {
    std::vector<std::size_t> order;
    for (std::size_t i = controls.size(); i-- > 0;) {
        const ControlLayout& control = controls[i];
        if (control.visible && control.enabled && control.tabStop && takesFocus(control.kind)) order.push_back(i);
    }
    // Collected from the end of the table, so a stable sort keeps the later control first among equals.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return controls[a].tabOrder < controls[b].tabOrder; });
    return order;
}

}  // namespace window
