// Keeps a fixed-frame window out of the maximised and full-screen states that others may set on it.
#pragma once

#include <QWidget>

namespace ui {

// Undoes, once the change has been handled, every maximised or full-screen state that window enters: a window
// manager, a task bar or a tool such as wmctrl can set them on any window, and the window manager then takes the
// frame away or stretches the window beyond its fixed size. Lives as long as window.
void keepNormalState(QWidget& window);

}  // namespace ui
