// The view of an edit box: the laid-out stretch, its place in the box, its drawing.
#include "qt/edit_view.hpp"

#include "qt/edit_model.hpp"
#include "window/text_rules.hpp"

#include <QFontMetrics>
#include <QTextCharFormat>
#include <QTextOption>

#include <algorithm>
#include <climits>
#include <cmath>

namespace ui {

namespace {

// The toolkit's own margins of the text line inside the contents rectangle.
constexpr int horizontalMargin = 2;
constexpr int verticalMargin = 1;

// The text as the box draws it, one unit for each unit of the text, by the text rules the conversion follows: a
// character they drop is drawn as a zero-width space, which the font draws as nothing and the bidirectional
// algorithm moves nothing by; one they count as a space is drawn as a space.
QString displayed(QStringView text) {
    constexpr QChar nothing(0x200B);
    QString shown = text.toString();
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const char16_t unit = shown[i].unicode();
        // Printable ASCII stays as it is without a rule lookup; control characters, 0x7F and
        // everything above it go through textRule.
        if (unit >= 0x20 && unit < 0x7F) continue;
        const bool pair = QChar::isHighSurrogate(unit) && i + 1 < shown.size() && shown[i + 1].isLowSurrogate();
        const char32_t codePoint = pair ? QChar::surrogateToUcs4(unit, shown[i + 1].unicode()) : unit;
        switch (window::textRule(codePoint)) {
        case window::TextRule::Dropped:
            shown[i] = nothing;
            if (pair) shown[i + 1] = nothing;
            break;
        case window::TextRule::Space:
            shown[i] = QLatin1Char(' ');
            // The low half becomes a zero-width space of its own, so a pair still takes two units
            // and positions in the text and in the drawn string stay equal.
            if (pair) shown[i + 1] = nothing;
            break;
        case window::TextRule::Kept: break;
        }
        if (pair) ++i;
    }
    return shown;
}

}  // namespace

void EditView::setPreedit(const QString& preedit, qsizetype cursor) {
    preedit_ = preedit;
    preeditCursor_ = cursor;
    // The preedit is part of the laid-out string, so changing it calls for a new layout.
    layoutValid_ = false;
}

// Positions outside the stretch land on its nearer edge. With the stretch starting at 100, the
// caret at 110 and a preedit of 3 units whose own caret is at 2, position 109 gives 9, 110 gives
// 12 and 111 gives 14.
qsizetype EditView::toLayout(qsizetype position, qsizetype cursor) const {
    qsizetype at = std::clamp(position, windowStart_, windowEnd_) - windowStart_;
    if (position > cursor) at += preedit_.size();
    if (position == cursor) at += preeditCursor_;
    return at;
}

const QTextLayout& EditView::layoutStretch(const EditViewInput& input) {
    if (layoutValid_) return layout_;
    const QString& all = input.text;
    const qsizetype cursor = input.cursor;
    qsizetype shift = 0;  // how far the stretch moved left, where the new layout tells the distance
    if (all.size() <= windowChars) {
        windowStart_ = 0;
        windowEnd_ = all.size();
    } else {
        // 128 units. With 5000 units of text and the caret at 3000 the stretch is 2488 to 3512,
        // and it stays there while the caret is between 2616 and 3384.
        const qsizetype margin = windowChars / 8;
        const bool caretInside = cursor >= windowStart_ + margin && cursor <= windowEnd_ - margin;
        // Where the stretch touches an end of the text there is nothing more to lay out on that
        // side, so the caret may go right up to that end.
        const bool atEdge = (windowStart_ == 0 && cursor <= windowEnd_ - margin) ||
                            (windowEnd_ == all.size() && cursor >= windowStart_ + margin);
        const qsizetype oldStart = windowStart_;
        // The stretch is also chosen anew when the text has shrunk below its end, or when it is
        // not of full size, as on the first layout or after a short text has grown.
        if (!(caretInside || atEdge) || windowEnd_ > all.size() || windowEnd_ - windowStart_ != windowChars) {
            windowStart_ = std::clamp<qsizetype>(cursor - windowChars / 2, 0, all.size() - windowChars);
            if (isLowSurrogateAt(all, windowStart_)) ++windowStart_;
            windowEnd_ = std::min(all.size(), windowStart_ + windowChars);
            if (isLowSurrogateAt(all, windowEnd_)) ++windowEnd_;
        }
        // The text moved under the box: keep the caret where it was drawn.
        shift = windowStart_ - oldStart;
        if (shift != 0 && layout_.lineCount() > 0) {
            const QTextLine old = layout_.lineAt(0);
            // The old layout still contains the new start, so the distance is read from it before
            // clearLayout() discards it: a new start at x 300 turns a scroll of 350 into 50.
            // Zeroing shift marks the move as settled.
            if (shift > 0 && shift < layout_.text().size()) {
                scroll_ -= int(std::lround(old.cursorToX(int(shift))));
                shift = 0;
            } else if (shift > 0 || -shift >= windowEnd_ - windowStart_) {
                shift = 0;
                scroll_ = INT_MIN;  // too far to keep anything in place: placed anew
            }
        } else {
            shift = 0;
        }
    }
    QString shown = displayed(QStringView(all).sliced(windowStart_, windowEnd_ - windowStart_));
    // Inserted after displayed() has run, so the text rules do not touch the preedit.
    shown.insert(cursor - windowStart_, preedit_);
    layout_.clearLayout();
    layout_.setText(shown);
    layout_.setFont(input.font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(input.direction);
    // Makes naturalTextWidth() count trailing spaces; geometry() decides by that width whether the
    // text fits.
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout_.setTextOption(option);
    QList<QTextLayout::FormatRange> formats;
    if (!preedit_.isEmpty()) {
        QTextCharFormat underlined;
        underlined.setFontUnderline(true);
        formats.append({int(cursor - windowStart_), int(preedit_.size()), underlined});
    }
    layout_.setFormats(formats);
    layout_.beginLayout();
    QTextLine line = layout_.createLine();
    // Wide enough to hold the stretch on a single line; the other methods read lineAt(0) alone.
    line.setLineWidth(INT_MAX / 256);
    layout_.endLayout();
    // After a move to the left the old start lies inside the new layout, so its distance can be
    // measured only now; adding it keeps the same text at the same pixel.
    if (shift < 0) scroll_ += int(std::lround(line.cursorToX(int(-shift))));
    layoutValid_ = true;
    return layout_;
}

// Brings the layout up to date and settles scroll_ as well as returning the places, so the methods
// below call it before they read layout_ or the bounds of the stretch.
EditView::Geometry EditView::geometry(const EditViewInput& input) {
    Geometry g;
    g.contents = input.contents;
    const QTextLayout& layout = layoutStretch(input);
    const QTextLine line = layout.lineAt(0);
    const QFontMetrics metrics(input.font);
    // Characters from a substitute font can make the line taller than the box's own font.
    g.lineHeight = std::max(metrics.height(), int(std::ceil(line.ascent() + line.descent())));
    const Qt::Alignment alignment = input.alignment;
    switch (alignment & Qt::AlignVertical_Mask) {
    case Qt::AlignTop: g.lineTop = g.contents.y() + verticalMargin; break;
    case Qt::AlignBottom: g.lineTop = g.contents.bottom() + 1 - g.lineHeight - verticalMargin; break;
    default: g.lineTop = g.contents.y() + (g.contents.height() - g.lineHeight + 1) / 2; break;
    }
    const int lineLeft = g.contents.x() + horizontalMargin;
    const int lineWidth = g.contents.width() - 2 * horizontalMargin;
    const int cursorWidth = input.cursorWidth;
    const int caretX = int(std::lround(line.cursorToX(int(toLayout(input.cursor, input.cursor)))));
    const bool whole = windowStart_ == 0 && windowEnd_ == input.text.size();
    // Leaves room for the caret after the last character. A partial stretch counts as too wide for
    // any box, so it is scrolled and never aligned.
    const int used = whole ? int(std::lround(line.naturalTextWidth())) + 1 + cursorWidth : INT_MAX / 2;
    if (used <= lineWidth) {
        switch (alignment & Qt::AlignHorizontal_Mask) {
        // A negative scroll moves the text right: 50 used of 100 pixels gives -49 here and -25
        // when centred.
        case Qt::AlignRight: scroll_ = used - lineWidth + 1; break;
        case Qt::AlignHCenter: scroll_ = (used - lineWidth) / 2; break;
        default: scroll_ = 0; break;
        }
    } else if (scroll_ == INT_MIN || caretX - scroll_ >= lineWidth) {
        scroll_ = scroll_ == INT_MIN ? caretX - lineWidth / 2 : caretX - lineWidth + 1;
    } else if (caretX - scroll_ < 0) {
        scroll_ = caretX;
    } else if (whole && used - scroll_ < lineWidth) {
        scroll_ = used - lineWidth + 1;
    } else {
        scroll_ = std::max(0, scroll_);
    }
    // Puts the baseline at the font's own ascent below lineTop, even where a substitute font gives
    // the line a larger ascent.
    g.origin = QPoint(lineLeft - scroll_, g.lineTop + metrics.ascent() - int(std::lround(line.ascent())));
    return g;
}

QRect EditView::characterRect(const EditViewInput& input, qsizetype position) {
    const Geometry g = geometry(input);
    const QTextLine line = layout_.lineAt(0);
    if (position < windowStart_ || position >= windowEnd_) return {};
    const qsizetype at = toLayout(position, input.cursor);
    const int left = int(std::lround(line.cursorToX(int(at))));
    const int right = int(std::lround(line.cursorToX(int(at + 1))));
    // In right-to-left text the following position lies to the left, hence the minimum and the
    // absolute width.
    return QRect(g.origin.x() + std::min(left, right), g.lineTop, std::abs(right - left), g.lineHeight);
}

QRect EditView::caretRect(const EditViewInput& input, int caretWidth) {
    const Geometry g = geometry(input);
    const QTextLine line = layout_.lineAt(0);
    const int x = g.origin.x() + int(std::lround(line.cursorToX(int(toLayout(input.cursor, input.cursor)))));
    // One pixel wider than the caret on either side.
    return QRect(x - 1, g.lineTop, caretWidth + 2, g.lineHeight);
}

qsizetype EditView::positionAt(const EditViewInput& input, int x) {
    const Geometry g = geometry(input);
    const QTextLine line = layout_.lineAt(0);
    qsizetype at = line.xToCursor(x - g.origin.x());
    const qsizetype cursor = input.cursor - windowStart_;
    // Takes the preedit out again. With the caret at 10 and a preedit of 3, a hit at 12 is inside
    // the composition and gives 10, while a hit at 15 gives 12.
    if (at > cursor) at = std::max(cursor, at - qsizetype(preedit_.size()));
    return std::clamp<qsizetype>(windowStart_ + at, 0, input.text.size());
}

void EditView::draw(QPainter& painter, const EditViewInput& input, const QPalette& colours, qsizetype selectionFrom,
                    qsizetype selectionTo, bool caretShown) {
    const Geometry g = geometry(input);
    // The clip and the pen stay set on the painter after the return.
    painter.setClipRect(g.contents);
    painter.setPen(colours.color(QPalette::Text));
    QList<QTextLayout::FormatRange> selections;
    if (selectionTo > selectionFrom) {
        const qsizetype from = toLayout(selectionFrom, input.cursor);
        const qsizetype to = toLayout(selectionTo, input.cursor);
        // A selection wholly outside the stretch has both ends clamped to the same edge and adds
        // no highlight.
        if (to > from) {
            QTextCharFormat selected;
            selected.setBackground(colours.brush(QPalette::Highlight));
            selected.setForeground(colours.brush(QPalette::HighlightedText));
            selections.append({int(from), int(to - from), selected});
        }
    }
    layout_.draw(&painter, g.origin, selections, g.contents);
    if (caretShown) layout_.drawCursor(&painter, g.origin, int(toLayout(input.cursor, input.cursor)), input.cursorWidth);
}

}  // namespace ui
