// How far Qt's idea of where a top-level window lies is from where the X server has it.
#pragma once

#include <QPoint>
#include <QWidget>

namespace ui {

// The X server's position of window's client area less the one Qt holds, in Qt's (device-independent) pixels;
// (0, 0) on other platforms and for a window not yet made. Qt learns where a reparenting window manager put the
// frame only from _NET_FRAME_EXTENTS or a synthetic ConfigureNotify; a manager that sends neither (Weston's, for
// XWayland) leaves Qt with the position it asked for, off by the frame. Requires window->isWindow().
QPoint positionError(const QWidget& window);

}  // namespace ui
