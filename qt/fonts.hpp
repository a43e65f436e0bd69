// The window's fonts: the default interface font and the fonts that the layout describes.
#pragma once

#include "window/layout.hpp"

#include <QFont>
#include <QString>

namespace ui {

// The window as data is the toolkit-free library's; the Qt front end names it as its own.
using namespace ::window;

// The layout's rectangles are made for a 12-pixel interface font: its widest captions fill their labels, and
// wrapped labels step their lines by 12 pixels, whatever the face's own line height.
inline constexpr int interfacePixelSize = 12;

// The installed face that covers every character of the window (chooseInterfaceFace), chosen once per process;
// "" where none does, which leaves the face to the platform. The first call says on stderr which characters no
// installed font covers, if any.
QString interfaceFace();

QFont interfaceFont();

// The interface font for FontSpec::defaultInterface(), else the described face (the interface face where empty),
// pixel height and weight.
QFont fontFor(const FontSpec& font);

// Maps the faces the layout names but the platform lacks to the interface face, and makes the interface font the
// application's default. Idempotent.
void installInterfaceFonts();

}  // namespace ui
