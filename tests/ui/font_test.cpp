// The interface face under the installed fonts (run by one_face.sh with one family, or with the system's): the
// face chosen, every character of the window drawn with it, and the note on stderr when no face covers them.
#include "qt/desktop/font_choice.hpp"
#include "qt/fonts.hpp"
#include "qt/main_window.hpp"
#include "qt/start_sequence.hpp"
#include "window/layout.hpp"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The family one_face.sh installed alone, where it did; "DejaVu Sans" stands for a face without CJK.
std::string testFace() {
    const char* face = std::getenv("ORVANTA_TEST_FACE");
    return face != nullptr ? face : "";
}
bool testFaceIsLatin() { return testFace() == "DejaVu Sans"; }

bool isCjk(char32_t c) { return c >= 0x2E80; }

QImage drawn(const QFont& font, char32_t c) {
    QImage image(2 * font.pixelSize(), 2 * font.pixelSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(2, font.pixelSize() + 2), QString::fromUcs4(&c, 1));
    return image;
}
int inkOf(const QImage& image) {
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ink += image.pixel(x, y) != qRgb(255, 255, 255);
    return ink;
}

class FontTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window_ = ui::startWindow(error).window;
        ASSERT_NE(window_, nullptr) << error;
    }
    std::unique_ptr<ui::MainWindow> window_;
};

TEST_F(FontTest, TheInterfaceFaceIsTheInstalledCjkFace) {
    if (testFace().empty()) GTEST_SKIP() << "run by one_face.sh";
    EXPECT_EQ(ui::interfaceFace().toStdString(), testFaceIsLatin() ? "" : testFace());
    std::fprintf(stderr, "interface face: %s\n", ui::interfaceFace().toUtf8().constData());
}

// Each CJK character of the window, in the font of each control that shows it, leaves ink and differs from what
// the font draws for a character it lacks: no empty box.
TEST_F(FontTest, EveryCjkCharacterIsDrawnWithTheFaceOfItsControl) {
    if (testFaceIsLatin()) GTEST_SKIP() << "no face here covers the CJK characters";
    constexpr char32_t lacking = 0x10FFFD;
    for (const ui::ControlLayout& layout : ui::controlLayouts) {
        const QFont font = window_->control(layout.name)->font();
        SCOPED_TRACE(std::string(layout.name) + " in " + QFontInfo(font).family().toStdString());
        EXPECT_EQ(QFontInfo(font).family(), ui::interfaceFace());
        const QImage missing = drawn(font, lacking);
        for (const char32_t c : ui::windowCharacters({}, std::span(&layout, 1))) {
            if (!isCjk(c)) continue;
            const QImage image = drawn(font, c);
            EXPECT_GT(inkOf(image), 0) << "U+" << std::hex << std::uint32_t(c);
            EXPECT_NE(image, missing) << "U+" << std::hex << std::uint32_t(c);
        }
    }
}

TEST_F(FontTest, TheNamedFaceThatIsNotInstalledGetsTheInterfaceFace) {
    if (testFaceIsLatin()) GTEST_SKIP() << "no face here covers the CJK characters";
    const ui::ControlLayout& title = ui::controlLayouts[ui::indexOfControl(ui::controlLayouts, "标签1")];
    ASSERT_EQ(title.font.face, "微软雅黑");
    EXPECT_EQ(QFontInfo(window_->control("标签1")->font()).family(), ui::interfaceFace());
}

TEST_F(FontTest, WithoutACjkFaceTheUncoveredCharactersAreNamed) {
    if (!testFaceIsLatin()) GTEST_SKIP() << "a face here covers the window";
    const std::u32string characters = ui::windowCharacters(ui::windowLayout, ui::controlLayouts);
    std::u32string cjk;
    for (const char32_t c : characters)
        if (isCjk(c)) cjk.push_back(c);
    const ui::FaceChoice choice = ui::chooseInterfaceFace(ui::windowLayout, ui::controlLayouts);
    EXPECT_EQ(choice.face, "");
    EXPECT_EQ(choice.uncovered, cjk);
    EXPECT_TRUE(window_->isWindow());
}

}  // namespace
