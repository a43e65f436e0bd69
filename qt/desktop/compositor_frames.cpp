// Whether a Wayland compositor draws the frames of its clients' windows, from the globals of its registry.
#include "qt/desktop/compositor_frames.hpp"

#include <wayland-client.h>

#include <cstdint>
#include <cstring>

namespace ui {

namespace {
void global(void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
    if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0) *static_cast<bool*>(data) = true;
}
void globalRemove(void*, wl_registry*, std::uint32_t) {}
constexpr wl_registry_listener registryListener{global, globalRemove};
}  // namespace

bool compositorDrawsFrames() {
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) return true;
    bool offered = false;
    wl_registry* registry = wl_display_get_registry(display);
    const bool answered = registry != nullptr && wl_registry_add_listener(registry, &registryListener, &offered) == 0 &&
                          wl_display_roundtrip(display) >= 0;
    if (registry != nullptr) wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return offered || !answered;
}

}  // namespace ui
