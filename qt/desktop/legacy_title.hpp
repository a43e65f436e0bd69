// The X11 WM_NAME property of a top-level window, written as UTF8_STRING in every locale.
#pragma once

#include <QWidget>

namespace ui {

// From now on, whenever window is shown or retitled on X11, writes its title into WM_NAME as UTF8_STRING. Xlib
// writes that property in the locale's encoding, and in the C locale it stores the title's UTF-8 bytes as Latin-1
// STRING text, which tools then read as other characters. Does nothing on other platforms.
void keepLegacyTitleEncoded(QWidget& window);

}  // namespace ui
