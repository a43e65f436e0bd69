// The program's own window decoration on Wayland compositors that leave the frame to the client.
#pragma once

namespace ui {

// Where the decoration plugin was built beside the program and lies where the program looks for it, names it in
// QT_WAYLAND_DECORATION for this process (a decoration that the user names wins) and returns true. Call before
// the QApplication is made; the platform reads the name when the first window gets its frame.
bool chooseOwnDecoration();

// Adds the folder of the program's plugins to the application's library paths, where Qt's Wayland client finds
// the decoration. Call after the QApplication is made and before the first window is shown.
void addOwnPluginPath();

}  // namespace ui
