// The window under the desktop's palette: a dark one gives way to a light palette of the window's own, so every
// caption stays readable, while the controls keep the theme's style.
#include "qt/desktop/palette.hpp"
#include "qt/main_window.hpp"
#include "qt/start_sequence.hpp"
#include "window/layout.hpp"

#include "reference/contrast.hpp"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

namespace {

double contrast(QRgb a, QRgb b) {
    return reference::contrastRatio({qRed(a), qGreen(a), qBlue(a)}, {qRed(b), qGreen(b), qBlue(b)});
}

QPalette darkFusionPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(35, 35, 35));
    dark.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(53, 53, 53));
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    return dark;
}

// The drawn window under the application palette `desktop` and the Fusion style.
class ThemeTest : public testing::Test {
protected:
    void build(const QPalette& desktop) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(desktop);
        std::string error;
        window_ = ui::startWindow(error).window;
        ASSERT_NE(window_, nullptr) << error;
        picture_ = window_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    void TearDown() override {
        window_.reset();
        QApplication::setPalette(QPalette());
    }

    std::unique_ptr<ui::MainWindow> window_;
    QImage picture_;
};

TEST_F(ThemeTest, UnderADarkPaletteEveryCaptionKeepsThreeToOneAgainstWhatIsDrawnBehindIt) {
    build(darkFusionPalette());
    for (const ui::ControlLayout& control : ui::controlLayouts) {
        if (!ui::isCaption(control)) continue;
        // The part of the label that no control above it hides: the label's background is its most common
        // colour, the caption its colour farthest from that.
        std::map<QRgb, int> counts;
        for (int y = control.top; y < control.top + control.height; ++y)
            for (int x = control.left; x < control.left + control.width; ++x)
                if (window_->childAt(x, y) == window_->control(control.name)) ++counts[picture_.pixel(x, y)];
        ASSERT_FALSE(counts.empty()) << control.name;
        const QRgb background =
            std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
        QRgb text = background;
        for (const auto& [pixel, count] : counts)
            if (contrast(pixel, background) > contrast(text, background)) text = pixel;
        EXPECT_GE(contrast(text, background), 3.0)
            << control.name << ": caption " << std::hex << (text & 0xffffff) << " on " << (background & 0xffffff);
    }
}

TEST_F(ThemeTest, UnderADarkPaletteTheFaceTurnsLightAndTheControlsKeepTheThemesStyle) {
    build(darkFusionPalette());
    EXPECT_GE(window_->palette().color(QPalette::Window).lightness(), 224);
    EXPECT_EQ(window_->control("按钮1")->style()->name(), QStringLiteral("fusion"));
    EXPECT_EQ(window_->control("组合框1")->style()->name(), QStringLiteral("fusion"));
    // The button and the drop-down are drawn light too, dark text on a light face.
    const QRgb buttonFace = picture_.pixel(141 + 6, 224 + 12);
    EXPECT_GE(qGray(buttonFace), 200) << std::hex << buttonFace;
}

TEST_F(ThemeTest, UnderALightPaletteTheThemesFaceColourIsKept) {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette light = fusion->standardPalette();
    light.setColor(QPalette::Window, QColor(232, 226, 218));
    build(light);
    EXPECT_EQ(window_->palette().color(QPalette::Window), QColor(232, 226, 218));
    EXPECT_EQ(picture_.pixel(2, 2), QColor(232, 226, 218).rgb());
}

TEST(CaptionContrast, IsTheWcagRatio) {
    EXPECT_NEAR(ui::contrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(ui::contrastRatio(QColor(119, 119, 119), Qt::white), 4.48, 0.01);
    EXPECT_NEAR(ui::contrastRatio(Qt::white, Qt::white), 1.0, 1e-9);
}

}  // namespace
