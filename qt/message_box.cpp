// The program's message box.
#include "qt/message_box.hpp"

#include "qt/desktop/drawn_frame.hpp"
#include "qt/desktop/legacy_title.hpp"
#include "qt/desktop/position_error.hpp"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QShowEvent>
#include <QSpacerItem>
#include <QWidget>
#include <QWindow>
#include <private/qguiapplication_p.h>
#include <qpa/qwindowsysteminterface_p.h>

#include <xcb/xcb.h>

#include <algorithm>

namespace ui {

namespace {

// Brings box back whenever the user turns to another window of the program while box is shown: a click or a key
// into a window that box blocks, or that window's activation. Qt drops the input of blocked windows before any
// widget sees it, so on X11 it is seen as it arrives from the X server.
class ModalBoxKeeper : public QObject, public QAbstractNativeEventFilter {
public:
    explicit ModalBoxKeeper(QMessageBox& box) : QObject(&box), box_(box) {
        qApp->installEventFilter(this);
        qApp->installNativeEventFilter(this);
    }
    ~ModalBoxKeeper() override { qApp->removeNativeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate && watched != &box_) {
            if (auto* widget = qobject_cast<QWidget*>(watched); widget != nullptr && widget->isWindow()) bringBack();
        }
        return false;
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        xcb_window_t window = XCB_WINDOW_NONE;
        switch (event->response_type & 0x7F) {
        case XCB_BUTTON_PRESS: window = static_cast<const xcb_button_press_event_t*>(message)->event; break;
        case XCB_KEY_PRESS: window = static_cast<const xcb_key_press_event_t*>(message)->event; break;
        case XCB_FOCUS_IN: window = static_cast<const xcb_focus_in_event_t*>(message)->event; break;
        default: return false;
        }
        const QWidget* target = QWidget::find(window);
        if (target != nullptr && target->window() != &box_) bringBack();
        return false;
    }

private:
    void bringBack() {
        if (!box_.isVisible()) return;
        // Later, so that the event that brought us here is handled before the box takes the focus back.
        QMetaObject::invokeMethod(
            &box_,
            [box = QPointer<QMessageBox>(&box_)] {
                if (!box || !box->isVisible()) return;
                box->setWindowState(box->windowState() & ~Qt::WindowMinimized);
                box->raise();
                box->activateWindow();
            },
            Qt::QueuedConnection);
    }

    QMessageBox& box_;
};

// While the box is open, a key that the platform addressed to a window the box blocks goes to the box: typed while
// the program was busy, before the box existed, it is handled only now, when the focus is in the box. Qt itself
// drops such keys as it delivers them, before any event filter sees them, so the redirection is made on the way,
// in the window-system events.
class BlockedKeysToTheBox : public QWindowSystemEventHandler {
public:
    explicit BlockedKeysToTheBox(QWindow& box) : box_(box) {
        QWindowSystemInterfacePrivate::installWindowSystemEventHandler(this);
    }
    BlockedKeysToTheBox(const BlockedKeysToTheBox&) = delete;
    BlockedKeysToTheBox& operator=(const BlockedKeysToTheBox&) = delete;
    ~BlockedKeysToTheBox() override { QWindowSystemInterfacePrivate::removeWindowSystemEventhandler(this); }

    bool sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent* event) override {
        if (event->type == QWindowSystemInterfacePrivate::Key && box_.isVisible()) {
            auto* key = static_cast<QWindowSystemInterfacePrivate::KeyEvent*>(event);
            QWindow* target = key->nullWindow() ? QGuiApplication::focusWindow() : key->window.data();
            QWindow* blocking = nullptr;
            if (target != nullptr && QGuiApplicationPrivate::instance()->isWindowBlocked(target, &blocking) &&
                blocking == &box_) {
                key->window = &box_;
                key->flags &= ~QWindowSystemInterfacePrivate::WindowSystemEvent::NullWindow;
            }
        }
        return QWindowSystemEventHandler::sendEvent(event);
    }

private:
    QWindow& box_;
};

// Makes the box's layout at least width pixels wide, outer margins included.
void widenTo(QMessageBox& box, int width) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) return;
    const QMargins margins = grid->contentsMargins();
    grid->addItem(new QSpacerItem(std::max(0, width - margins.left() - margins.right()), 0, QSizePolicy::Minimum,
                                  QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

// The program's window that the box is shown over: the active one, else the first one shown; null where none is.
QWidget* windowShownOver() {
    if (QWidget* active = QApplication::activeWindow()) return active;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && !window->isMinimized() && window->windowType() != Qt::Popup) return window;
    }
    return nullptr;
}

// The box's frame position that centres a box of size over window where the X server has that window: Qt would
// centre a box without parent on the screen, and a window manager that places a window by its transient-for hint
// (Weston's, for XWayland) puts it by the program's group leader, in the screen's corner. The box's frame is taken to
// be as the window's.
QPoint centredOver(const QWidget& window, QSize size) {
    const QPoint centre = window.mapToGlobal(window.rect().center()) + positionError(window);
    const QPoint frameOffset = window.geometry().topLeft() - window.pos();
    return centre - QPoint((size.width() - 1) / 2, (size.height() - 1) / 2) - frameOffset;
}

// A message box over the window it is shown for. On Wayland it is that window's transient child: only the
// compositor can keep it in front there, and it does so for a child; the compositor places it, too.
class OwnedMessageBox : public QMessageBox {
public:
    OwnedMessageBox(const QString& caption, const QString& text, QWidget* over)
        : QMessageBox(QMessageBox::NoIcon, caption, text, QMessageBox::Ok), over_(over) {}

    // Sizes and places the box as laid out, before it is made: Weston's window manager answers any change of a
    // window's size before it is mapped by moving it to the corner.
    void placeOverWindow() {
        if (!over_ || onWayland()) return;
        ensurePolished();
        if (layout() != nullptr) layout()->activate();
        const QSize laidOut = sizeHint();
        resize(laidOut);
        move(centredOver(*over_, laidOut));
    }

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);  // gives the box its final size, as a rule the one it was placed at
        if (!over_ || event->spontaneous()) return;
        if (onWayland()) {
            if (QWindow* handle = windowHandle()) handle->setTransientParent(over_->windowHandle());
        } else {
            move(centredOver(*over_, size()));
        }
    }

private:
    static bool onWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

    QPointer<QWidget> over_;
};

}  // namespace

void showMessage(const QString& caption, const QString& text) {
    OwnedMessageBox box(caption, text, windowShownOver());
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowCloseButtonHint);
    if (framesDrawnByWindows()) drawOwnFrame(box);
    keepLegacyTitleEncoded(box);
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    widenTo(box, QFontMetrics(titleFont).horizontalAdvance(caption) + titleBarReserve);
    // One button in a wider box: in its middle, where such a box has it.
    if (auto* buttons = box.findChild<QDialogButtonBox*>()) buttons->setCenterButtons(true);
    new ModalBoxKeeper(box);
    box.placeOverWindow();
    box.winId();  // its window exists, to take the keys that arrive for the windows it blocks
    const BlockedKeysToTheBox redirect(*box.windowHandle());
    box.exec();
}

}  // namespace ui
