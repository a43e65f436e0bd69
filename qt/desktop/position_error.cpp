// How far Qt's idea of where a top-level window lies is from where the X server has it.
#include "qt/desktop/position_error.hpp"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

namespace ui {

namespace {

// The reply to a translation, or null after a second without one: the toolkit's own thread reads the connection,
// and where the connection breaks while the reply is awaited (memory runs out) a blocking wait would never end.
xcb_translate_coordinates_reply_t* translationReply(xcb_connection_t* connection,
                                                    xcb_translate_coordinates_cookie_t cookie) {
    xcb_flush(connection);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    for (;;) {
        void* reply = nullptr;
        xcb_generic_error_t* error = nullptr;
        if (xcb_poll_for_reply(connection, cookie.sequence, &reply, &error) != 0) {
            std::free(error);
            return static_cast<xcb_translate_coordinates_reply_t*>(reply);
        }
        if (xcb_connection_has_error(connection) != 0 || std::chrono::steady_clock::now() > deadline) return nullptr;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

}  // namespace

QPoint positionError(const QWidget& window) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    const QWindow* handle = window.windowHandle();
    if (x11 == nullptr || x11->connection() == nullptr || handle == nullptr || window.internalWinId() == 0) return {};
    xcb_connection_t* connection = x11->connection();
    const xcb_window_t client = static_cast<xcb_window_t>(window.internalWinId());
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    // The root of the window's own screen; a display with one screen, as every current one is, has it first.
    xcb_translate_coordinates_reply_t* reply =
        translationReply(connection, xcb_translate_coordinates(connection, client, screen->root, 0, 0));
    if (reply == nullptr) return {};
    const qreal ratio = handle->devicePixelRatio();
    const QPoint actual(int(std::lround(reply->dst_x / ratio)), int(std::lround(reply->dst_y / ratio)));
    std::free(reply);
    return actual - window.mapToGlobal(QPoint(0, 0));
}

}  // namespace ui
