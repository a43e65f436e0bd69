// The layout's texts and colours as the toolkit's values.
#include "qt/layout_values.hpp"

namespace ui {

QString toQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QColor resolveColour(Colour colour, const QPalette& palette) {
    if (colour.isFace) return palette.color(QPalette::Window);
    return QColor(colour.rgb.red, colour.rgb.green, colour.rgb.blue);
}

}  // namespace ui
