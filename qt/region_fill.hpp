// The flood fill that clears the panel inside a drawn frame.
#pragma once

#include <QImage>
#include <QPoint>

namespace ui {

// Makes transparent the 4-connected region of pixels equal to the one at start, where that pixel is not already
// transparent: the panel inside a drawn frame. Requires Format_ARGB32_Premultiplied.
void clearRegionAt(QImage& image, QPoint start);

}  // namespace ui
