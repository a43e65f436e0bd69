// The window frame drawn by the program itself where a Wayland compositor leaves the frame to the client: the
// icon, the title, the minimise and close buttons that the window's hints ask for, and no maximise button or
// resizing edges, as the program's windows are of one fixed size (Qt's own decoration draws a maximise button
// whatever the window's hints and size limits).
#include <QtWaylandClient/private/qwaylandabstractdecoration_p.h>
#include <QtWaylandClient/private/qwaylanddecorationplugin_p.h>
#include <QtWaylandClient/private/qwaylandwindow_p.h>

#include <QtGui/QCursor>
#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtGui/QPalette>
#include <QtGui/QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>

QT_BEGIN_NAMESPACE

namespace orvanta {

using QtWaylandClient::QWaylandAbstractDecoration;
using QtWaylandClient::QWaylandInputDevice;

// The frame's measures in surface pixels: a 30-pixel title bar and 3-pixel borders, as Qt's own decoration has,
// so that the client area lies where it would under that one.
constexpr int titleBarHeight = 30;
constexpr int border = 3;
constexpr int buttonSize = 24;
constexpr int buttonGap = 4;
constexpr int iconSize = 22;
constexpr int titlePixelSize = 14;

enum class Button { None, Minimise, Close };

class FixedFrameDecoration : public QWaylandAbstractDecoration {
public:
    QMargins margins(MarginsType type) const override {
        return type == ShadowsOnly ? QMargins() : QMargins(border, titleBarHeight, border, border);
    }

    bool handleMouse(QWaylandInputDevice* input, const QPointF& local, const QPointF&, Qt::MouseButtons buttons,
                     Qt::KeyboardModifiers) override {
        const bool inFrame = inDecoration(local);
        if (inFrame) {
#if QT_CONFIG(cursor)
            waylandWindow()->setMouseCursor(input, QCursor(Qt::ArrowCursor));
#endif
            if (local.y() < titleBarHeight) pointerInTitleBar(input, local, buttons);
        } else {
#if QT_CONFIG(cursor)
            waylandWindow()->restoreMouseCursor(input);
#endif
            pressed_ = Button::None;
        }
        setMouseButtons(buttons);
        return inFrame;
    }

    bool handleTouch(QWaylandInputDevice* input, const QPointF& local, const QPointF&, QEventPoint::State state,
                     Qt::KeyboardModifiers) override {
        if (state != QEventPoint::Pressed || !inDecoration(local)) return false;
        if (local.y() < titleBarHeight) {
            const Button button = buttonAt(local);
            if (button != Button::None)
                press(button);
            else
                startMove(input, Qt::LeftButton);
        }
        return true;
    }

protected:
    void paint(QPaintDevice* device) override {
        const QRect surface(QPoint(), waylandWindow()->surfaceSize());
        const QPalette palette;
        const QColor ink = palette.color(waylandWindow()->isActive() ? QPalette::Active : QPalette::Disabled,
                                         QPalette::WindowText);
        QPainter p(device);
        // Step 1: the frame, around the client area, which the window paints itself.
        const QRect client = surface.marginsRemoved(margins(Full));
        const QRegion frame = QRegion(surface).subtracted(client);
        for (const QRect& part : frame) p.fillRect(part, palette.color(QPalette::Active, QPalette::Window));

        // Step 2: the icon at the left of the title bar.
        int titleLeft = border + buttonGap;
        const QIcon icon = waylandWindow()->windowIcon();
        if (!icon.isNull()) {
            icon.paint(&p, QRect(titleLeft, (titleBarHeight - iconSize) / 2, iconSize, iconSize));
            titleLeft += iconSize + buttonGap;
        }

        // Step 3: the title, centred on the title bar and clipped before the buttons.
        const QRect titleBar(surface.left(), surface.top(), surface.width(), titleBarHeight);
        int titleRight = surface.width() - border;
        for (const Button button : {Button::Minimise, Button::Close})
            if (offers(button)) titleRight = std::min(titleRight, buttonRect(button).left() - buttonGap);
        const QRect titleRoom(titleLeft, 0, titleRight - titleLeft, titleBarHeight);
        QFont font = p.font();
        font.setPixelSize(titlePixelSize);
        p.setFont(font);
        p.setPen(ink);
        p.save();
        p.setClipRect(titleRoom);
        p.drawText(titleBar, Qt::AlignCenter | Qt::TextSingleLine, waylandWindow()->windowTitle());
        p.restore();

        // Step 4: the buttons' marks, a bar for minimise and a cross for close.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ink, 2));
        if (offers(Button::Minimise)) {
            const QRectF minimise = QRectF(buttonRect(Button::Minimise)).adjusted(7, 7, -7, -7);
            p.drawLine(minimise.bottomLeft(), minimise.bottomRight());
        }
        if (offers(Button::Close)) {
            const QRectF close = QRectF(buttonRect(Button::Close)).adjusted(7, 7, -7, -7);
            p.drawLine(close.topLeft(), close.bottomRight());
            p.drawLine(close.bottomLeft(), close.topRight());
        }
    }

private:
    bool inDecoration(const QPointF& local) const {
        const QRect surface(QPoint(), waylandWindow()->surfaceSize());
        return !surface.marginsRemoved(margins(Full)).contains(local.toPoint());
    }

    // The buttons that the window's hints ask for (all, where it customises none); never a maximise button.
    bool offers(Button button) const {
        const Qt::WindowFlags flags = window()->flags();
        if (!(flags & Qt::CustomizeWindowHint)) return true;
        return flags.testFlag(button == Button::Close ? Qt::WindowCloseButtonHint : Qt::WindowMinimizeButtonHint);
    }

    // Close at the right end of the title bar, minimise beside it.
    QRect buttonRect(Button button) const {
        const int right = waylandWindow()->surfaceSize().width() - border - buttonGap;
        const int top = (titleBarHeight - buttonSize) / 2;
        const int fromRight = button == Button::Minimise && offers(Button::Close) ? 2 : 1;
        return {right - fromRight * buttonSize - (fromRight - 1) * buttonGap, top, buttonSize, buttonSize};
    }

    Button buttonAt(const QPointF& local) const {
        for (const Button button : {Button::Minimise, Button::Close}) {
            if (offers(button) && buttonRect(button).contains(local.toPoint())) return button;
        }
        return Button::None;
    }

    void press(Button button) {
        // The close event is queued: the window, and this decoration with it, may be gone once it is handled.
        if (button == Button::Close)
            QWindowSystemInterface::handleCloseEvent(window());
        else
            window()->setWindowState(Qt::WindowMinimized);
    }

    // A button acts when the left button is pressed and released on it; elsewhere the bar moves the window and a
    // right click opens the compositor's window menu.
    void pointerInTitleBar(QWaylandInputDevice* input, const QPointF& local, Qt::MouseButtons buttons) {
        const Button button = buttonAt(local);
        if (isLeftClicked(buttons)) {
            pressed_ = button;
            if (button == Button::None) startMove(input, buttons);
        } else if (isLeftReleased(buttons)) {
            const Button was = pressed_;
            pressed_ = Button::None;
            if (was != Button::None && was == button) press(button);
        } else if (isRightClicked(buttons)) {
            showWindowMenu(input);
        }
    }

    Button pressed_ = Button::None;
};

class FixedFrameDecorationPlugin : public QtWaylandClient::QWaylandDecorationPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QWaylandDecorationFactoryInterface_iid FILE "fixed_frame_decoration.json")
public:
    QWaylandAbstractDecoration* create(const QString&, const QStringList&) override {
        return new FixedFrameDecoration;
    }
};

}  // namespace orvanta

QT_END_NAMESPACE

#include "fixed_frame_decoration.moc"
