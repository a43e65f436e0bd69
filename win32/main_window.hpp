// The main window as native Win32 controls built from the layout table, and the six events on them.
#pragma once

#include "window/front_end.hpp"
#include "window/layout.hpp"
#include "window/scaling.hpp"
#include "window/window_events.hpp"
#include "win32/fonts.hpp"
#include "win32/picture.hpp"

#include <windows.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace win32 {

class MainWindow final : public window::FrontEnd {
public:
    // Builds the window and its controls hidden; valid() is false where that failed.
    explicit MainWindow(HINSTANCE instance);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    bool valid() const { return window_ != nullptr; }
    HWND handle() const { return window_; }

    // The creation event while the window is still hidden, then the window shown centred with the first focus.
    void created();
    void show();

    // The window's own keys (Tab, Shift+Tab, Esc, Enter, F1), taken before the controls see them; true where the
    // message is handled.
    bool handleKey(const MSG& message);

    // What the event rules read and write.
    std::string boxText(window::ControlIndex box) override;
    void writeBoxText(window::ControlIndex box, std::string_view gbk) override;
    int chosenIndex() override;
    void showMessage(std::string_view gbkCaption, std::string_view gbkText) override;

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    bool buildControls();
    HWND buildControl(std::size_t index);
    void command(WORD code, std::size_t index);
    window::ScaledRect scaledRect(std::size_t index) const;
    void fitComboField(HWND control, std::size_t index);
    void preparePicture(HWND box, std::size_t index);
    void changeDpi(UINT dpi);
    std::size_t indexOf(HWND control) const;
    void moveFocus(bool forward);
    void closeList(bool choose);

    HINSTANCE instance_;
    HWND window_ = nullptr;
    UINT dpi_ = window::layoutDpi;
    RgbaImage qrSource_;  // the 300 x 300 picture, stretched anew at each resolution
    bool eventsOn_ = false;  // nothing that building raises reaches a handler
    std::array<HWND, window::controlLayouts.size()> controls_{};
    std::vector<std::size_t> focusOrder_;
    std::unique_ptr<Fonts> fonts_;
    HWND lastFocus_ = nullptr;
    bool closingList_ = false;  // the list closed by the window's own keys, which decide on the choice
    window::WindowEvents events_{*this};
};

}  // namespace win32
