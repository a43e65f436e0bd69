// The program's own frame drawn by a window itself (native Wayland without the decoration plugin), offscreen:
// where its client area lies, which buttons it has, what a press on it does, and that it paints its part alone.
#include "qt/desktop/drawn_frame.hpp"
#include "qt/desktop/fixed_frame.hpp"
#include "qt/main_window.hpp"
#include "window/layout.hpp"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using ui::FixedFrame;
using ui::FrameButton;

constexpr QPoint clientOffset(FixedFrame::border, FixedFrame::titleBarHeight);

std::unique_ptr<ui::MainWindow> framedWindow() {
    std::string error;
    std::unique_ptr<ui::MainWindow> window = ui::buildMainWindow(error);
    EXPECT_TRUE(window) << error;
    if (window) ui::drawOwnFrame(*window);
    return window;
}

ui::DrawnFrame* frameOf(QWidget& window) { return window.findChild<ui::DrawnFrame*>(QString(), Qt::FindDirectChildrenOnly); }

TEST(DrawnFrame, TheClientAreaKeepsTheLayoutAtTheFramesOffsetAndTheWindowIsFramelessToTheToolkit) {
    const std::unique_ptr<ui::MainWindow> window = framedWindow();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "the window keeps one fixed size";
    EXPECT_EQ(window->size(), QSize(ui::windowLayout.clientWidth + 6, ui::windowLayout.clientHeight + 33));
    for (std::size_t row = 0; row < ui::controlLayouts.size(); ++row) {
        const ui::ControlLayout& layout = ui::controlLayouts[row];
        EXPECT_EQ(window->control(row).geometry(),
                  QRect(QPoint(layout.left, layout.top) + clientOffset, QSize(layout.width, layout.height)))
            << layout.name;
    }
    // a press in the client area reaches the control there, not the frame
    const ui::ControlLayout& button = ui::controlLayouts[ui::controlIndex<"按钮1">()];
    EXPECT_EQ(window->childAt(QPoint(button.left + 5, button.top + 5) + clientOffset),
              &window->control(ui::controlIndex<"按钮1">()));
    EXPECT_EQ(window->childAt(QPoint(40, 10)), frameOf(*window));
}

// The buttons that each window's hints ask for, at the right end of the title bar; none where Qt's frame has
// its maximise button, whatever the hints.
TEST(DrawnFrame, TheMainWindowHasMinimiseAndCloseTheMessageBoxCloseAloneAndNeitherMaximise) {
    const Qt::WindowFlags mainWindow = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                       Qt::WindowCloseButtonHint;
    const Qt::WindowFlags box = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    const struct {
        const char* what;
        Qt::WindowFlags flags;
        bool minimise;
    } rows[] = {{"main window", mainWindow, true},
                {"message box", box, false},
                {"maximise asked for too", mainWindow | Qt::WindowMaximizeButtonHint, true},
                {"no hints customised", Qt::Window, true}};
    for (const auto& row : rows) {
        const FixedFrame frame{{329, 293}, row.flags};
        EXPECT_TRUE(frame.offers(FrameButton::Close)) << row.what;
        EXPECT_EQ(frame.offers(FrameButton::Minimise), row.minimise) << row.what;
        const QRect close = frame.buttonRect(FrameButton::Close);
        EXPECT_EQ(close.right(), 329 - 3 - 4 - 1) << row.what << ": close at the bar's right end";
        EXPECT_EQ(frame.buttonAt(close.center()), FrameButton::Close) << row.what;
        const QRect minimise = frame.buttonRect(FrameButton::Minimise);
        if (row.minimise) {
            EXPECT_EQ(frame.buttonAt(minimise.center()), FrameButton::Minimise) << row.what;
            EXPECT_LT(minimise.right(), close.left()) << row.what;
        }
        // beside the last button to the left, and between the two: where a maximise button would be
        const QRect last = row.minimise ? minimise : close;
        EXPECT_EQ(frame.buttonAt(last.center() - QPoint(last.width() + 4, 0)), FrameButton::None) << row.what;
        EXPECT_EQ(frame.buttonAt({(last.right() + close.left()) / 2, close.center().y()}),
                  row.minimise ? FrameButton::None : FrameButton::Close)
            << row.what;
    }
}

TEST(DrawnFrame, PaintsTheFrameAloneAndLeavesTheClientAreaToTheWindow) {
    const QSize size(329, 293);
    QImage image(size, QImage::Format_RGB32);
    const QRgb untouched = qRgb(1, 2, 3);
    image.fill(untouched);
    {
        QPainter p(&image);
        FixedFrame{size, Qt::Window}.paint(p, QIcon(), QStringLiteral("OrvantaV1.23版 by Pelmar"), true);
    }
    const QRect client = QRect(QPoint(), size).marginsRemoved(FixedFrame::margins);
    EXPECT_EQ(client, QRect(3, 30, 323, 260));
    int clientTouched = 0, frameUntouched = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            (client.contains(x, y) ? clientTouched : frameUntouched) += (image.pixel(x, y) == untouched) != client.contains(x, y);
    EXPECT_EQ(clientTouched, 0);
    EXPECT_EQ(frameUntouched, 0);
}

// A click on minimise minimises the window, one on close closes it; a click or a double click elsewhere on the bar
// leaves it as it is (a press there starts the compositor's move, which offscreen has none of).
TEST(DrawnFrame, TheButtonsMinimiseAndCloseAndTheRestOfTheBarChangesNothing) {
    const std::unique_ptr<ui::MainWindow> window = framedWindow();
    ASSERT_TRUE(window);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ui::DrawnFrame* frame = frameOf(*window);
    ASSERT_NE(frame, nullptr);
    const FixedFrame look{window->size(), window->windowFlags() | Qt::CustomizeWindowHint |
                                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint};
    const QRect minimise = look.buttonRect(FrameButton::Minimise);
    const QRect close = look.buttonRect(FrameButton::Close);

    QTest::mouseClick(frame, Qt::LeftButton, {}, minimise.center() - QPoint(minimise.width() + 4, 0));
    QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint((minimise.right() + close.left()) / 2, close.center().y()));
    QTest::mouseDClick(frame, Qt::LeftButton, {}, QPoint(window->width() / 2, 15));
    EXPECT_EQ(window->windowState(), Qt::WindowNoState);
    EXPECT_TRUE(window->isVisible());
    // pressed on one button, released on the other: neither acts
    QTest::mousePress(frame, Qt::LeftButton, {}, minimise.center());
    QTest::mouseRelease(frame, Qt::LeftButton, {}, close.center());
    EXPECT_EQ(window->windowState(), Qt::WindowNoState);
    EXPECT_TRUE(window->isVisible());

    QTest::mouseClick(frame, Qt::LeftButton, {}, minimise.center());
    EXPECT_TRUE(window->windowState().testFlag(Qt::WindowMinimized));
    window->showNormal();
    QTest::mouseClick(frame, Qt::LeftButton, {}, close.center());
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
