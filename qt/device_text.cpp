// Text drawn with its font made at the device's pixel size, for the bold that FreeType synthesises.
#include "qt/device_text.hpp"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

namespace ui {

bool boldIsSynthesised(const QFont& font) {
    if (font.weight() < QFont::DemiBold) return false;
    // The family actually found, which may differ from the one asked for; its styles are what
    // decides.
    const QString family = QFontInfo(font).family();
    for (const QString& style : QFontDatabase::styles(family)) {
        if (QFontDatabase::weight(family, style) >= QFont::DemiBold) return false;
    }
    return true;
}

void drawTextAtDeviceSize(QPainter& painter, QPointF baseline, const QString& text, const QFont& font, qreal ratio) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    // The layout measures from the top of the line, the caller from the baseline, so the ascent is
    // taken off.
    const QPointF origin = baseline - QPointF(0, line.ascent());
    painter.save();
    // Cancels the device's scaling, so positions and sizes below are multiplied by ratio. At ratio
    // 2 a glyph at x = 10 is drawn at 20 in halved units and lands at 10 again.
    painter.scale(1 / ratio, 1 / ratio);
    for (QGlyphRun run : layout.glyphRuns()) {
        QRawFont raw = run.rawFont();
        raw.setPixelSize(raw.pixelSize() * ratio);
        run.setRawFont(raw);
        QList<QPointF> positions = run.positions();
        for (QPointF& position : positions) position *= ratio;
        run.setPositions(positions);
        painter.drawGlyphRun(origin * ratio, run);
    }
    painter.restore();
}

}  // namespace ui
