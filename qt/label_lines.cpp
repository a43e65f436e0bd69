// How a label breaks its text into lines and how far apart it draws them.
#include "qt/label_lines.hpp"

#include <algorithm>
#include <utility>

namespace ui {

QStringList labelLines(const QString& text, bool wordWrap, int width, const std::function<int(const QString&)>& widthOf) {
    if (!wordWrap) return {text};
    QStringList lines;
    for (const QString& paragraph : text.split(QStringLiteral("\r\n"))) {
        if (widthOf(paragraph) <= width) {
            lines.append(paragraph);
            continue;
        }
        const QStringList words = paragraph.split(QLatin1Char(' '));
        QString line = words.front();
        bool afterBreak = false;
        for (qsizetype i = 1; i < words.size(); ++i) {
            const QString& word = words[i];
            if (afterBreak && line.isEmpty()) {
                line = word;
                continue;
            }
            QString longer = line + QLatin1Char(' ') + word;
            if (widthOf(longer) <= width) {
                line = std::move(longer);
            } else {
                qsizetype end = line.size();
                while (end > 0 && line[end - 1] == QLatin1Char(' ')) --end;
                lines.append(line.first(end));
                line = word;
                afterBreak = true;
            }
        }
        if (!(afterBreak && line.isEmpty())) lines.append(line);
    }
    return lines;
}

int wrappedLineStep(const QFont& font) {
    return font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).height();
}

int wrappedBaseline(const QFontMetrics& metrics, const QFont& font) {
    return std::min(metrics.ascent(), wrappedLineStep(font));
}

}  // namespace ui
