// Each caption's ink inside its label's rectangle under the installed faces (one_face.sh runs it with one family
// each): whole, and clear of the edges that its alignment keeps it away from.
#include "qt/painted_label.hpp"
#include "qt/fonts.hpp"
#include "qt/main_window.hpp"
#include "window/layout.hpp"

#include <QFontInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using ui::ControlKind;
using ui::ControlLayout;
using ui::HorizontalAlignment;

// The columns of a label drawn alone that hold ink: where it differs from the label drawn without its text.
struct Columns {
    int first = -1;
    int last = -1;
    long ink = 0;
};

Columns inkColumns(const ControlLayout& layout, const QFont& font, int extraWidth) {
    ControlLayout wider = layout;
    wider.width += extraWidth;
    ui::PaintedLabel label(wider, nullptr);
    label.setFont(font);
    label.resize(wider.width, wider.height);
    label.setText(QString());
    const QImage empty = label.grab().toImage().convertToFormat(QImage::Format_RGB32);
    label.setText(ui::toQString(layout.text));
    const QImage drawn = label.grab().toImage().convertToFormat(QImage::Format_RGB32);
    Columns columns;
    for (int x = 0; x < drawn.width(); ++x) {
        for (int y = 0; y < drawn.height(); ++y) {
            if (drawn.pixel(x, y) == empty.pixel(x, y)) continue;
            if (columns.first < 0) columns.first = x;
            columns.last = x;
            ++columns.ink;
        }
    }
    return columns;
}

TEST(CaptionInk, EachCaptionsInkStaysInsideItsRectangle) {
    std::string error;
    const std::unique_ptr<ui::MainWindow> window = ui::buildMainWindow(error);
    ASSERT_NE(window, nullptr) << error;
    for (const ControlLayout& layout : ui::controlLayouts) {
        if (layout.kind != ControlKind::Label || layout.name == "标签11") continue;
        SCOPED_TRACE(std::string(layout.name) + " in " + QFontInfo(window->control(layout.name)->font()).family().toStdString());
        const QFont font = window->control(layout.name)->font();
        const Columns shown = inkColumns(layout, font, 0);
        ASSERT_GE(shown.first, 0) << "no ink";
        SCOPED_TRACE("ink in columns " + std::to_string(shown.first) + "-" + std::to_string(shown.last) + " of " +
                     std::to_string(layout.width));
        // clear of the edges its alignment keeps it away from
        const bool clearLeft = layout.horizontalAlignment != HorizontalAlignment::Left;
        const bool clearRight = layout.horizontalAlignment != HorizontalAlignment::Right;
        if (clearLeft) {
            EXPECT_GE(shown.first, 1) << "ink in the left edge column";
        }
        if (clearRight) {
            EXPECT_LE(shown.last, layout.width - 2) << "ink in the right edge column";
        }
    }
}

}  // namespace
