// The picture box, drawn at the resolution of the device it is shown on.
#include "qt/picture_box.hpp"

#include <QPainter>

#include <utility>

namespace ui {

PictureBox::PictureBox(BoxPicture picture, Colour background, QWidget* parent)
    : QWidget(parent), picture_(std::move(picture)), background_(background) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::paintEvent(QPaintEvent*) {
    const QColor background = resolveColour(background_, palette());
    // Scaled from the source straight to the device pixels the box covers: an enlargement of the picture made at
    // the box's logical size would blur the module edges on a high-DPI screen.
    const qreal ratio = devicePixelRatioF();
    const QSize device = (QSizeF(size()) * ratio).toSize();
    if (drawn_.isNull() || drawn_.size() != device || drawnBackground_ != background) {
        drawn_ = boxDrawing(picture_, device, background);
        drawn_.setDevicePixelRatio(ratio);
        drawnBackground_ = background;
    }
    QPainter painter(this);
    painter.fillRect(rect(), background);
    painter.drawImage(QPoint(0, 0), drawn_);
}

}  // namespace ui
