// The look of the program's own window frame where a Wayland compositor leaves the frame to the client: the icon,
// the title, the minimise and close buttons that the window's hints ask for, never a maximise button or resizing
// edges, as the program's windows are of one fixed size. Drawn by the decoration plugin and, where that could not
// be built, by the window itself; public QtGui only, so that both can use it.
#pragma once

#include <QIcon>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <Qt>

class QPainter;

namespace ui {

enum class FrameButton { None, Minimise, Close };

struct FixedFrame {
    // A 30-pixel title bar and 3-pixel borders, as Qt's own decoration has, so that the client area lies where it
    // would under that one.
    static constexpr int titleBarHeight = 30;
    static constexpr int border = 3;
    static constexpr QMargins margins{border, titleBarHeight, border, border};

    QSize surface;  // the whole window, frame and client area
    Qt::WindowFlags flags;

    // The buttons that the window's hints ask for (all, where it customises none); never a maximise button.
    bool offers(FrameButton button) const;
    // Close at the right end of the title bar, minimise beside it.
    QRect buttonRect(FrameButton button) const;
    FrameButton buttonAt(QPoint point) const;
    bool inTitleBar(QPoint point) const { return point.y() >= 0 && point.y() < titleBarHeight; }

    // Paints the frame around the client area, which the window paints itself.
    void paint(QPainter& p, const QIcon& icon, const QString& title, bool active) const;
};

}  // namespace ui
