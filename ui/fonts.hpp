// The window's fonts: the default interface font and the fonts that the layout describes.
#pragma once

#include "ui/layout.hpp"

#include <QFont>

namespace ui {

// WenQuanYi Micro Hei draws every CJK character of the window. The layout's rectangles are made for a 12-pixel
// interface font: its widest captions fill their labels, and wrapped labels step their lines by 12 pixels.
inline constexpr std::string_view interfaceFace = "WenQuanYi Micro Hei";
inline constexpr int interfacePixelSize = 12;

QFont interfaceFont();

// The interface font for FontSpec::defaultInterface(), else the described face (the interface face where empty),
// pixel height and weight.
QFont fontFor(const FontSpec& font);

// Maps the faces the layout names but the platform lacks to installed ones, and makes the interface font the
// application's default. Idempotent.
void installInterfaceFonts();

}  // namespace ui
