// The X11 WM_NAME property of a top-level window.
#include "qt/desktop/legacy_title.hpp"

#include <QByteArray>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace ui {

namespace {

xcb_atom_t internedAtom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (reply == nullptr) return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

void writeLegacyTitle(const QWidget& window) {
    // Other platforms may offer the interface without a connection (offscreen does).
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr || window.internalWinId() == 0) return;
    xcb_connection_t* connection = x11->connection();
    const xcb_atom_t utf8String = internedAtom(connection, "UTF8_STRING");
    if (utf8String == XCB_ATOM_NONE) return;
    const QByteArray title = window.windowTitle().toUtf8();
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.internalWinId()),
                        XCB_ATOM_WM_NAME, utf8String, 8, static_cast<std::uint32_t>(title.size()), title.constData());
    xcb_flush(connection);
}

// Qt writes WM_NAME as the window is created (before it is shown) and when its title changes (before the change
// event): writing it again at those events has the last word.
class LegacyTitleKeeper : public QObject {
public:
    explicit LegacyTitleKeeper(QWidget& window) : QObject(&window), window_(window) { window.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && (event->type() == QEvent::Show || event->type() == QEvent::WindowTitleChange)) {
            writeLegacyTitle(window_);
        }
        return false;
    }

private:
    QWidget& window_;
};

}  // namespace

void keepLegacyTitleEncoded(QWidget& window) { new LegacyTitleKeeper(window); }

}  // namespace ui
