// The layout's texts and colours as the toolkit's values.
#pragma once

#include "window/layout.hpp"

#include <QColor>
#include <QPalette>
#include <QString>

#include <string_view>

namespace ui {

// The window as data is the toolkit-free library's; the Qt front end names it as its own.
using namespace ::window;

QString toQString(std::string_view utf8);

// The colour itself, or the palette's face colour.
QColor resolveColour(Colour colour, const QPalette& palette);

}  // namespace ui
