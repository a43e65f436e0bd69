// Text drawn with its font made at the device's pixel size, for the bold that FreeType synthesises.
#pragma once

#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QString>

namespace ui {

// True where font asks for bold and its family has no bold face of its own, so that the bold is synthesised.
bool boldIsSynthesised(const QFont& font);

// Draws text as painter.drawText(baseline, text) would, each glyph where the font's layout puts it, but with the
// glyphs made at ratio times the font's pixel size and drawn at the device's resolution. FreeType emboldens a
// synthesised bold by a share of the size it renders at: a font scaled from its logical size keeps the strokes of
// that size, half as bold per device pixel at ratio 2. Requires painter's device to have that pixel ratio.
void drawTextAtDeviceSize(QPainter& painter, QPointF baseline, const QString& text, const QFont& font, qreal ratio);

}  // namespace ui
