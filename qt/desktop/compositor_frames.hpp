// Whether a Wayland compositor draws the frames of its clients' windows.
#pragma once

namespace ui {

// True where the compositor that WAYLAND_DISPLAY names offers xdg-decoration (zxdg_decoration_manager_v1), through
// which Qt asks it for the frame, or where it cannot be asked; false where it leaves the frame to the client.
// Asks on a short connection of its own (Qt 6.4 does not expose its display).
bool compositorDrawsFrames();

}  // namespace ui
