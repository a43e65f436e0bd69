// The program's own window frame drawn by a window itself.
#include "qt/desktop/drawn_frame.hpp"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QWindow>

namespace ui {

namespace {
bool drawnByWindows = false;
}  // namespace

void setFramesDrawnByWindows(bool drawn) { drawnByWindows = drawn; }
bool framesDrawnByWindows() { return drawnByWindows; }

void drawOwnFrame(QWidget& window) {
    // Qt takes a title or button hint to want the platform's frame: the buttons are the drawn frame's now.
    const Qt::WindowFlags wanted = window.windowFlags();
    window.setWindowFlags((wanted & (Qt::WindowType_Mask | Qt::WindowStaysOnTopHint)) | Qt::FramelessWindowHint);
    const QMargins margins = FixedFrame::margins;
    if (window.layout() != nullptr) {
        window.setContentsMargins(window.contentsMargins() + margins);
    } else {
        for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!child->isWindow()) child->move(child->pos() + QPoint(margins.left(), margins.top()));
    }
    const QSize grow(margins.left() + margins.right(), margins.top() + margins.bottom());
    if (window.minimumSize() == window.maximumSize())
        window.setFixedSize(window.minimumSize() + grow);
    else
        window.resize(window.size() + grow);
    new DrawnFrame(window, wanted);
}

DrawnFrame::DrawnFrame(QWidget& window, Qt::WindowFlags hints) : QWidget(&window), hints_(hints) {
    setObjectName(QStringLiteral("drawnFrame"));
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::NoFocus);
    window.installEventFilter(this);
    fitWindow();
}

bool DrawnFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent()) {
        switch (event->type()) {
        case QEvent::Resize: fitWindow(); break;
        case QEvent::WindowTitleChange:
        case QEvent::WindowIconChange:
        case QEvent::ActivationChange: update(); break;
        // The children made after the frame stack above it; it stays on top, where only its part is.
        case QEvent::ChildAdded: raise(); break;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DrawnFrame::fitWindow() {
    const QSize whole = parentWidget()->size();
    setGeometry(QRect(QPoint(), whole));
    setMask(QRegion(rect()).subtracted(rect().marginsRemoved(FixedFrame::margins)));
    raise();
}

void DrawnFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    frame().paint(p, window()->windowIcon(), window()->windowTitle(), window()->isActiveWindow());
}

// A button acts when the left button is pressed and released on it; elsewhere on the bar a press moves the window.
void DrawnFrame::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton || !frame().inTitleBar(event->position().toPoint())) return;
    pressed_ = frame().buttonAt(event->position().toPoint());
    if (pressed_ == FrameButton::None) {
        if (QWindow* handle = window()->windowHandle()) handle->startSystemMove();
    }
}

void DrawnFrame::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    const FrameButton was = pressed_;
    pressed_ = FrameButton::None;
    if (was == FrameButton::None || was != frame().buttonAt(event->position().toPoint())) return;
    if (was == FrameButton::Close)
        window()->close();
    else
        window()->showMinimized();
}

// A fixed-size window has no other state to take.
void DrawnFrame::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

}  // namespace ui
