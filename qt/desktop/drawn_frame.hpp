// The program's own window frame drawn by a window itself, where a Wayland compositor leaves the frame to the
// client and the decoration plugin that would draw it (qt/wayland_decoration/) could not be built: Qt's own
// decoration would offer a maximise button, whose click makes Weston end the connection of a fixed-size window.
#pragma once

#include "qt/desktop/fixed_frame.hpp"

#include <QWidget>

namespace ui {

// Whether the program's windows draw their frames themselves; false unless set.
void setFramesDrawnByWindows(bool drawn);
bool framesDrawnByWindows();

// Makes window frameless and draws the program's frame around its client area: the client area grows by the
// frame's margins, its content keeps its place within it (a layout gets the margins, children without one move).
// A press on the title bar moves the window, the buttons minimise and close it; a double click does nothing, and
// no edge resizes it. Call before the window is made.
void drawOwnFrame(QWidget& window);

// The frame of a window, over it, masked to the frame's part: the client area stays the window's.
class DrawnFrame : public QWidget {
    Q_OBJECT

public:
    // The buttons are those that hints, the window's flags as it would have them framed, ask for.
    DrawnFrame(QWidget& window, Qt::WindowFlags hints);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    FixedFrame frame() const { return {size(), hints_}; }
    void fitWindow();

    Qt::WindowFlags hints_;
    FrameButton pressed_ = FrameButton::None;
};

}  // namespace ui
