// The program's own window frame (qt/desktop/fixed_frame.hpp) as a decoration of Qt's Wayland client, where a
// compositor leaves the frame to the client (Qt's own decoration draws a maximise button whatever the window's
// hints and size limits).
#include "qt/desktop/fixed_frame.hpp"

#include <QtWaylandClient/private/qwaylandabstractdecoration_p.h>
#include <QtWaylandClient/private/qwaylanddecorationplugin_p.h>
#include <QtWaylandClient/private/qwaylandwindow_p.h>

#include <QtGui/QCursor>
#include <QtGui/QPainter>
#include <QtGui/QWindow>
#include <qpa/qwindowsysteminterface.h>

QT_BEGIN_NAMESPACE

namespace orvanta {

using QtWaylandClient::QWaylandAbstractDecoration;
using QtWaylandClient::QWaylandInputDevice;

using ui::FixedFrame;
using ui::FrameButton;

class FixedFrameDecoration : public QWaylandAbstractDecoration {
public:
    QMargins margins(MarginsType type) const override {
        return type == ShadowsOnly ? QMargins() : FixedFrame::margins;
    }

    bool handleMouse(QWaylandInputDevice* input, const QPointF& local, const QPointF&, Qt::MouseButtons buttons,
                     Qt::KeyboardModifiers) override {
        const bool inFrame = inDecoration(local);
        if (inFrame) {
#if QT_CONFIG(cursor)
            waylandWindow()->setMouseCursor(input, QCursor(Qt::ArrowCursor));
#endif
            if (frame().inTitleBar(local.toPoint())) pointerInTitleBar(input, local, buttons);
        } else {
#if QT_CONFIG(cursor)
            waylandWindow()->restoreMouseCursor(input);
#endif
            pressed_ = FrameButton::None;
        }
        setMouseButtons(buttons);
        return inFrame;
    }

    bool handleTouch(QWaylandInputDevice* input, const QPointF& local, const QPointF&, QEventPoint::State state,
                     Qt::KeyboardModifiers) override {
        if (state != QEventPoint::Pressed || !inDecoration(local)) return false;
        if (frame().inTitleBar(local.toPoint())) {
            const FrameButton button = frame().buttonAt(local.toPoint());
            if (button != FrameButton::None)
                press(button);
            else
                startMove(input, Qt::LeftButton);
        }
        return true;
    }

protected:
    void paint(QPaintDevice* device) override {
        QPainter p(device);
        frame().paint(p, waylandWindow()->windowIcon(), waylandWindow()->windowTitle(), waylandWindow()->isActive());
    }

private:
    FixedFrame frame() const { return {waylandWindow()->surfaceSize(), window()->flags()}; }

    bool inDecoration(const QPointF& local) const {
        const QRect surface(QPoint(), waylandWindow()->surfaceSize());
        return !surface.marginsRemoved(FixedFrame::margins).contains(local.toPoint());
    }

    void press(FrameButton button) {
        // The close event is queued: the window, and this decoration with it, may be gone once it is handled.
        if (button == FrameButton::Close)
            QWindowSystemInterface::handleCloseEvent(window());
        else
            window()->setWindowState(Qt::WindowMinimized);
    }

    // A button acts when the left button is pressed and released on it; elsewhere the bar moves the window and a
    // right click opens the compositor's window menu.
    void pointerInTitleBar(QWaylandInputDevice* input, const QPointF& local, Qt::MouseButtons buttons) {
        const FrameButton button = frame().buttonAt(local.toPoint());
        if (isLeftClicked(buttons)) {
            pressed_ = button;
            if (button == FrameButton::None) startMove(input, buttons);
        } else if (isLeftReleased(buttons)) {
            const FrameButton was = pressed_;
            pressed_ = FrameButton::None;
            if (was != FrameButton::None && was == button) press(button);
        } else if (isRightClicked(buttons)) {
            showWindowMenu(input);
        }
    }

    FrameButton pressed_ = FrameButton::None;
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
