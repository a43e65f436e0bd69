// The program's message box: a text, a caption and one OK button, without icon or parent, modal for the whole
// program, that cannot be lost.
#pragma once

#include <QString>

namespace ui {

// The least outer width of the message box beyond its caption's width: room for the window manager's icon and
// title-bar buttons, up to 24 pixels each for an icon and three buttons with their spacing in common themes.
inline constexpr int titleBarReserve = 144;

// Shows text in the message box titled caption and returns when the user has dismissed it, by whatever means. The
// box is wide enough for the title bar to show its caption, offers no minimising or maximising, and comes back
// (restored, raised and focused) whenever another window of the program is activated while it is open, as a
// click or a key into the blocked main window does.
void showMessage(const QString& caption, const QString& text);

}  // namespace ui
