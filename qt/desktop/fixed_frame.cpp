// The program's own window frame: its measures, buttons and drawing.
#include "qt/desktop/fixed_frame.hpp"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QRegion>

#include <algorithm>

namespace ui {

namespace {
// Lays out and paints a window frame from just the surface size and the window flags. The flags
// decide which buttons exist, and one rectangle function places them for both hit testing and
// painting, so a click lands where the mark is drawn. Coordinates start at the surface's top left
// corner, and nothing is kept between calls.
constexpr int buttonSize = 24;
constexpr int buttonGap = 4;
constexpr int iconSize = 22;
constexpr int titlePixelSize = 14;
}  // namespace

bool FixedFrame::offers(FrameButton button) const {
    if (button == FrameButton::None) return false;
    if (!(flags & Qt::CustomizeWindowHint)) return true;
    // Once the customise hint is set, each button needs its own hint.
    return flags.testFlag(button == FrameButton::Close ? Qt::WindowCloseButtonHint : Qt::WindowMinimizeButtonHint);
}

QRect FixedFrame::buttonRect(FrameButton button) const {
    const int right = surface.width() - border - buttonGap;
    const int top = (titleBarHeight - buttonSize) / 2;
    // Minimise moves to the second place only if Close takes the first. At width 400, Close starts
    // at 369 and Minimise at 341; without Close, Minimise starts at 369. Both can thus share a
    // rectangle, so callers ask offers first.
    const int fromRight = button == FrameButton::Minimise && offers(FrameButton::Close) ? 2 : 1;
    return {right - fromRight * buttonSize - (fromRight - 1) * buttonGap, top, buttonSize, buttonSize};
}

FrameButton FixedFrame::buttonAt(QPoint point) const {
    for (const FrameButton button : {FrameButton::Minimise, FrameButton::Close}) {
        if (offers(button) && buttonRect(button).contains(point)) return button;
    }
    return FrameButton::None;
}

void FixedFrame::paint(QPainter& p, const QIcon& icon, const QString& title, bool active) const {
    const QRect whole(QPoint(), surface);
    const QPalette palette = QGuiApplication::palette();
    const QColor ink = palette.color(active ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
    // Step 1: the frame, around the client area.
    const QRegion frame = QRegion(whole).subtracted(whole.marginsRemoved(margins));
    // The background keeps its active colour; only the ink follows the window's state.
    for (const QRect& part : frame) p.fillRect(part, palette.color(QPalette::Active, QPalette::Window));

    // Step 2: the icon at the left of the title bar.
    int titleLeft = border + buttonGap;
    if (!icon.isNull()) {
        icon.paint(&p, QRect(titleLeft, (titleBarHeight - iconSize) / 2, iconSize, iconSize));
        titleLeft += iconSize + buttonGap;
    }

    // Step 3: the title, centred on the title bar and clipped before the buttons.
    const QRect titleBar(0, 0, surface.width(), titleBarHeight);
    int titleRight = surface.width() - border;
    // With both buttons at width 400, the title's room ends at 341 − 4 = 337.
    for (const FrameButton button : {FrameButton::Minimise, FrameButton::Close})
        if (offers(button)) titleRight = std::min(titleRight, buttonRect(button).left() - buttonGap);
    const QRect titleRoom(titleLeft, 0, titleRight - titleLeft, titleBarHeight);
    QFont font = QGuiApplication::font();
    font.setPixelSize(titlePixelSize);
    p.save();
    p.setFont(font);
    p.setPen(ink);
    p.setClipRect(titleRoom);
    // Centred on the whole bar rather than the room left over, so icon and buttons do not shift
    // it; the clip cuts what would run into them.
    p.drawText(titleBar, Qt::AlignCenter | Qt::TextSingleLine, title);
    // Drops the clip, which would otherwise hide the button marks.
    p.restore();

    // Step 4: the buttons' marks, a bar for minimise and a cross for close.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink, 2));
    if (offers(FrameButton::Minimise)) {
        // Seven pixels off each side of 24 leave a 10-pixel mark.
        const QRectF minimise = QRectF(buttonRect(FrameButton::Minimise)).adjusted(7, 7, -7, -7);
        p.drawLine(minimise.bottomLeft(), minimise.bottomRight());
    }
    if (offers(FrameButton::Close)) {
        const QRectF close = QRectF(buttonRect(FrameButton::Close)).adjusted(7, 7, -7, -7);
        p.drawLine(close.topLeft(), close.bottomRight());
        p.drawLine(close.bottomLeft(), close.topRight());
    }
    p.restore();
}

}  // namespace ui
