// How far Qt's idea of where a top-level window lies is from where the X server has it.
#include "qt/desktop/position_error.hpp"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cmath>
#include <cstdlib>

namespace ui {

QPoint positionError(const QWidget& window) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    const QWindow* handle = window.windowHandle();
    if (x11 == nullptr || x11->connection() == nullptr || handle == nullptr || window.internalWinId() == 0) return {};
    xcb_connection_t* connection = x11->connection();
    const xcb_window_t client = static_cast<xcb_window_t>(window.internalWinId());
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    // The root of the window's own screen; a display with one screen, as every current one is, has it first.
    xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, client, screen->root, 0, 0), nullptr);
    if (reply == nullptr) return {};
    const qreal ratio = handle->devicePixelRatio();
    const QPoint actual(int(std::lround(reply->dst_x / ratio)), int(std::lround(reply->dst_y / ratio)));
    std::free(reply);
    return actual - window.mapToGlobal(QPoint(0, 0));
}

}  // namespace ui
