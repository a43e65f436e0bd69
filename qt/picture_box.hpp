// The picture box, drawn at the resolution of the device it is shown on.
#pragma once

#include "qt/layout_values.hpp"
#include "qt/picture.hpp"
#include "qt/start_levers/start_pictures.hpp"
#include "window/layout.hpp"

#include <QColor>
#include <QImage>
#include <QWidget>

namespace ui {

// A picture box: fills its rectangle with its background, then draws the picture blended over that colour and
// stretched to the whole box, at the resolution of the device it is drawn on.
class PictureBox : public QWidget {
    Q_OBJECT

public:
    PictureBox(BoxPicture picture, Colour background, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BoxPicture picture_;
    Colour background_;
    QImage drawn_;
    QColor drawnBackground_;
};

}  // namespace ui
