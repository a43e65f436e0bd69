// The label that the project draws itself.
#include "qt/painted_label.hpp"

#include "qt/device_text.hpp"
#include "qt/label_lines.hpp"

#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace ui {

PaintedLabel::PaintedLabel(const ControlLayout& layout, QWidget* parent)
    : QWidget(parent),
      text_(toQString(layout.text)),
      textColour_(layout.textColour),
      background_(layout.background),
      horizontalAlignment_(layout.horizontalAlignment),
      verticalAlignment_(layout.verticalAlignment),
      wordWrap_(layout.wordWrap) {
    // Qt does not clear a widget with this attribute before painting, so paintEvent has to cover
    // the whole rectangle itself; its first fillRect does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaintedLabel::setText(const QString& text) {
    // lines_ still holds the old layout here. The next paint finds that its text differs and lays
    // the lines out again.
    text_ = text;
    update();
}

// Keeps one layout and returns it while text, width and font are unchanged. Alignment and word
// wrap are not compared because they are set in the constructor alone. The reference is to lines_,
// so a later call may change what it shows.
const PaintedLabel::Lines& PaintedLabel::linesFor(const QFontMetrics& metrics) {
    if (lines_.text == text_ && lines_.width == width() && lines_.font == font()) return lines_;
    // Wrapping measures every longer candidate of a line, and the background text repeats its lines: each distinct
    // text is shaped once.
    QHash<QString, int> measured;
    const auto widthOf = [&](const QString& line) {
        const auto found = measured.constFind(line);
        return found != measured.cend() ? *found : *measured.insert(line, metrics.horizontalAdvance(line));
    };
    // lefts and fits start empty and get one entry for each line below, so one index serves all
    // three lists. The left must be pushed before fitOf reads it back.
    lines_ = Lines{text_, width(), font(), labelLines(text_, wordWrap_, width(), widthOf), {}, {}};
    lines_.lefts.reserve(std::size_t(lines_.lines.size()));
    lines_.fits.reserve(std::size_t(lines_.lines.size()));
    for (const QString& line : lines_.lines) {
        switch (horizontalAlignment_) {
        case HorizontalAlignment::Left: lines_.lefts.push_back(0); break;
        // In a label 100 wide, a line of 61 starts at 19 when centred and at 39 when
        // right-aligned. A line of 120 starts at -10 or -20 and is cut by the label's edges.
        case HorizontalAlignment::Centre: lines_.lefts.push_back((width() - widthOf(line)) / 2); break;
        case HorizontalAlignment::Right: lines_.lefts.push_back(width() - widthOf(line)); break;
        }
        lines_.fits.push_back(fitOf(line, lines_.lefts.back(), metrics));
    }
    return lines_;
}

LineFit PaintedLabel::fitOf(const QString& line, int left, const QFontMetrics& metrics) const {
    const LineFit asPlaced{double(left), 1, false};
    if (line.isEmpty()) return asPlaced;
    // The glyph boxes are a close guess at the ink; only a line that they bring near an edge is drawn to measure.
    const InkRoom room = inkRoom(horizontalAlignment_, width());
    const QRect boxes = metrics.boundingRect(line);
    constexpr int nearEdge = 2;
    // QRect::right() is the last column inside, not one past it. With room from 0 to 99, boxes
    // from 2 to 97 are accepted here, while a box touching 1 or 98 leads to the drawing below.
    if (left + boxes.left() >= room.first + nearEdge && left + boxes.right() <= room.last - nearEdge) return asPlaced;
    // The spare room catches ink outside the glyph boxes. A height of 16 gives 32 columns on each
    // side and 16 rows above and below.
    const int margin = 2 * metrics.height();
    QImage image(boxes.width() + 2 * margin, metrics.height() + margin, QImage::Format_Alpha8);
    // A new QImage holds undefined bytes; after this, a byte other than 0 means ink.
    image.fill(0);
    QPainter painter(&image);
    painter.setFont(font());
    painter.setPen(Qt::black);
    painter.drawText(QPoint(margin - boxes.left(), metrics.ascent() + margin / 2), line);
    painter.end();
    // Both start beyond the opposite end, so the first inked pixel sets both. If last stays -1 the
    // line has no ink, as with spaces alone, and there is nothing to fit.
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            if (row[x] == 0) continue;
            first = std::min(first, x);
            last = std::max(last, x);
        }
    }
    if (last < 0) return asPlaced;
    // Turns image columns into offsets from the text's origin. With margin 32 and boxes.left() -1
    // the origin is column 33, so ink starting in column 31 begins at -2.
    const int origin = margin - boxes.left();
    return fitLine(horizontalAlignment_, width(), left, first - origin, last - origin);
}

void PaintedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), resolveColour(background_, palette()));
    painter.setPen(resolveColour(textColour_, palette()));
    painter.setFont(font());
    const QFontMetrics metrics(font());
    const int lineHeight = metrics.height();
    const Lines& lines = linesFor(metrics);
    const int lineStep = wrappedLineStep(font());

    int top = 0;
    int baseline = wrappedBaseline(metrics, font());
    if (!wordWrap_) {
        baseline = metrics.ascent();
        switch (verticalAlignment_) {
        case VerticalAlignment::Top: top = 0; break;
        // A label 40 high with a line of 16 gives 12. A line taller than the label gets a negative
        // top and loses some of both ends.
        case VerticalAlignment::Centre: top = (height() - lineHeight) / 2; break;
        case VerticalAlignment::Bottom: top = height() - lineHeight; break;
        }
    }
    // A synthesised bold keeps its weight on a scaled screen only where its glyphs are made at the device's size.
    const qreal ratio = devicePixelRatioF();
    const bool atDeviceSize = (ratio < 1 || ratio > 1) && boldIsSynthesised(font());
    // Stops at the first line that would start at or below the bottom edge; a line that is partly
    // visible is still drawn.
    for (qsizetype i = 0; i < lines.lines.size() && top < height(); ++i) {
        const LineFit fit = lines.fits[std::size_t(i)];
        if (!fit.moved && !atDeviceSize) {
            painter.drawText(QPoint(lines.lefts[std::size_t(i)], top + baseline), lines.lines[i]);
        } else {
            painter.save();
            // The origin moves to the line's start before the horizontal scaling, so the start
            // stays put and the text is drawn at x 0. With left 3 and scale 0.9, a point 50 into
            // the line lands at 48. Saving and restoring keeps one line's transform from reaching
            // the next.
            painter.translate(fit.left, 0);
            painter.scale(fit.scale, 1);
            if (atDeviceSize) {
                drawTextAtDeviceSize(painter, QPointF(0, top + baseline), lines.lines[i], font(), ratio);
            } else {
                painter.drawText(QPoint(0, top + baseline), lines.lines[i]);
            }
            painter.restore();
        }
        top += lineStep;
    }
}

}  // namespace ui
