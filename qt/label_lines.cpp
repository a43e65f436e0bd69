// How a label breaks its text into lines and how far apart it draws them.
#include "qt/label_lines.hpp"

#include "window/label_lines.hpp"

#include <algorithm>
#include <string>
#include <string_view>

namespace ui {

QStringList labelLines(const QString& text, bool wordWrap, int width, const std::function<int(const QString&)>& widthOf) {
    // The shared rule works on UTF-32 and knows no fonts, so each candidate line is converted back
    // before widthOf measures it.
    const auto measured = [&](std::u32string_view line) {
        return widthOf(QString::fromUcs4(line.data(), qsizetype(line.size())));
    };
    QStringList lines;
    for (const std::u32string& line : window::labelLines(text.toStdU32String(), wordWrap, width, measured)) {
        lines.append(QString::fromStdU32String(line));
    }
    return lines;
}

int wrappedLineStep(const QFont& font) {
    // QFont::pixelSize() is -1 for a font sized in points; the metrics' height then serves as the
    // step.
    return font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).height();
}

int wrappedBaseline(const QFontMetrics& metrics, const QFont& font) {
    // At 12 pixels, an ascent of 14 gives min(14, 12) = 12, and an ascent of 11 stays 11.
    return std::min(metrics.ascent(), wrappedLineStep(font));
}

}  // namespace ui
