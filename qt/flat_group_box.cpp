// The group box whose interior is one flat colour.
#include "qt/flat_group_box.hpp"

#include "qt/region_fill.hpp"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace ui {

// With this attribute Qt does not erase the background first, so paintEvent must cover the whole
// rectangle itself.
FlatGroupBox::FlatGroupBox(QWidget* parent) : QGroupBox(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void FlatGroupBox::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatio();
    // The frame is drawn again only on a new size, pixel ratio or palette. The logical size is
    // compared too, as different ratios can give the same number of pixels.
    if (outline_.size() != size() * ratio || outline_.deviceIndependentSize().toSize() != size() ||
        outlinePalette_ != palette()) {
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        outline_ = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        outline_.setDevicePixelRatio(ratio);
        outline_.fill(Qt::transparent);
        QPainter framePainter(&outline_);
        style()->drawComplexControl(QStyle::CC_GroupBox, &option, &framePainter, this);
        framePainter.end();
        const QRect contents = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, this);
        // The image is addressed in device pixels: a centre of (40, 30) at ratio 1.5 becomes (60,
        // 45).
        clearRegionAt(outline_, (contents.center() * ratio));
        outlinePalette_ = palette();
    }
    QPainter painter(this);
    // The fill comes first and shows through wherever the outline image is transparent.
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.drawImage(QPoint(0, 0), outline_);
}

}  // namespace ui
