// Reads the running program's window through the Win32 API from beside it, in the same Wine prefix, so that the
// product needs no test hook. Prints UTF-8 lines; `layout` checks the window against the layout table itself.
//   probe layout | texts | message
#include "window/layout.hpp"
#include "window/placement.hpp"

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

constexpr int firstControlId = 100;

std::string utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                         nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
    return bytes;
}

std::wstring textOf(HWND window) {
    const int length = static_cast<int>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(SendMessageW(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

std::wstring classOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

void print(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

HWND mainWindow() { return FindWindowW(L"OrvantaMainWindow", nullptr); }

double scaleOf() {
    HDC dc = GetDC(nullptr);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
    ReleaseDC(nullptr, dc);
    return dpi / 96.0;
}

int failures = 0;
void expect(bool holds, const std::string& what) {
    if (holds) return;
    ++failures;
    print("FAIL " + what);
}

int checkLayout(HWND main) {
    const double scale = scaleOf();
    const auto scaled = [&](int pixels) { return static_cast<int>(std::lround(pixels * scale)); };
    expect(utf8(textOf(main)) == window::windowLayout.title, "title is " + utf8(textOf(main)));
    const LONG style = GetWindowLongW(main, GWL_STYLE);
    expect((style & WS_THICKFRAME) == 0, "the frame is fixed");
    expect((style & WS_MAXIMIZEBOX) == 0, "no maximise button");
    expect((style & WS_MINIMIZEBOX) != 0, "a minimise button");
    expect((style & WS_SYSMENU) != 0, "a window menu with the close button");
    RECT client{}, outer{};
    GetClientRect(main, &client);
    GetWindowRect(main, &outer);
    expect(client.right >= scaled(322) && client.bottom >= scaled(257),
           "client area holds the controls: " + std::to_string(client.right) + "x" + std::to_string(client.bottom));
    const window::Point centred = window::centredTopLeft({0, 0}, GetSystemMetrics(SM_CXSCREEN),
                                                         GetSystemMetrics(SM_CYSCREEN), outer.right - outer.left,
                                                         outer.bottom - outer.top);
    expect(centred.x == outer.left && centred.y == outer.top,
           "centred on the screen: at " + std::to_string(outer.left) + "," + std::to_string(outer.top) + ", wanted " +
               std::to_string(centred.x) + "," + std::to_string(centred.y));

    HWND previous = nullptr;
    for (std::size_t index = 0; index < window::controlLayouts.size(); ++index) {
        const window::ControlLayout& layout = window::controlLayouts[index];
        const std::string name(layout.name);
        HWND control = GetDlgItem(main, firstControlId + static_cast<int>(index));
        expect(control != nullptr, name + " exists");
        if (control == nullptr) continue;
        RECT rect{};
        GetWindowRect(control, &rect);  // a closed combo box's rectangle is the closed box
        MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&rect), 2);
        const std::string got = std::to_string(rect.left) + "," + std::to_string(rect.top) + " " +
                                std::to_string(rect.right - rect.left) + "x" + std::to_string(rect.bottom - rect.top);
        expect(rect.left == scaled(layout.left) && rect.top == scaled(layout.top) &&
                   rect.right - rect.left == scaled(layout.width) && rect.bottom - rect.top == scaled(layout.height),
               name + " at " + got);
        if (layout.kind == window::ControlKind::Label || layout.kind == window::ControlKind::Button ||
            layout.kind == window::ControlKind::GroupBox) {
            expect(utf8(textOf(control)) == layout.text, name + " reads " + utf8(textOf(control)));
        }
        expect(IsWindowVisible(control) == layout.visible && IsWindowEnabled(control) == layout.enabled,
               name + " visible and enabled");
        // Stacking: each control lies directly below the one created before it.
        if (previous != nullptr) expect(GetWindow(previous, GW_HWNDNEXT) == control, name + " lies below the one before");
        previous = control;
    }
    HWND combo = GetDlgItem(main, firstControlId + static_cast<int>(window::resolutionBox.index));
    const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    expect(count == static_cast<LRESULT>(window::resolutionItemTexts.size()), "four list items");
    for (LRESULT i = 0; i < count; ++i) {
        wchar_t item[64] = {};
        SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item));
        expect(utf8(item) == window::resolutionItemTexts[static_cast<std::size_t>(i)], "list item " + utf8(item));
    }
    print(failures == 0 ? "layout ok" : "layout: " + std::to_string(failures) + " failures");
    return failures == 0 ? 0 : 1;
}

std::string nameOf(HWND main, HWND control) {
    for (HWND at = control; at != nullptr && at != main; at = GetParent(at)) {
        const int id = GetDlgCtrlID(at) - firstControlId;
        if (GetParent(at) == main && id >= 0 && id < static_cast<int>(window::controlLayouts.size())) {
            return std::string(window::controlLayouts[static_cast<std::size_t>(id)].name);
        }
    }
    return "none";
}

int printTexts(HWND main) {
    for (std::size_t index = 0; index < window::controlLayouts.size(); ++index) {
        const window::ControlLayout& layout = window::controlLayouts[index];
        if (layout.kind != window::ControlKind::EditBox && layout.kind != window::ControlKind::ComboBox) continue;
        print(std::string(layout.name) + "=" + utf8(textOf(GetDlgItem(main, firstControlId + static_cast<int>(index)))));
    }
    HWND combo = GetDlgItem(main, firstControlId + static_cast<int>(window::resolutionBox.index));
    print("chosen=" + std::to_string(SendMessageW(combo, CB_GETCURSEL, 0, 0)));
    print("listOpen=" + std::to_string(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0)));
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &thread);
    print("focus=" + nameOf(main, thread.hwndFocus));
    print(std::string("enabled=") + (IsWindowEnabled(main) ? "1" : "0"));
    return 0;
}

struct MessageBoxFound {
    DWORD process = 0;
    HWND box = nullptr;
};

BOOL CALLBACK findBox(HWND window, LPARAM data) {
    auto* found = reinterpret_cast<MessageBoxFound*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == found->process && classOf(window) == L"#32770" && IsWindowVisible(window)) {
        found->box = window;
        return FALSE;
    }
    return TRUE;
}

int printMessage(HWND main) {
    MessageBoxFound found;
    GetWindowThreadProcessId(main, &found.process);
    EnumWindows(findBox, reinterpret_cast<LPARAM>(&found));
    if (found.box == nullptr) {
        print("message=none");
        return 0;
    }
    print("caption=" + utf8(textOf(found.box)));
    print("text=" + utf8(textOf(GetDlgItem(found.box, 0xFFFF))));
    print(std::string("owner=") + (GetWindow(found.box, GW_OWNER) == nullptr ? "none" : "some"));
    HWND icon = GetDlgItem(found.box, 0x0014);
    print(std::string("icon=") + (icon != nullptr && IsWindowVisible(icon) ? "shown" : "none"));
    int buttons = 0;
    std::string labels;
    for (HWND child = GetWindow(found.box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (classOf(child) == L"Button" && IsWindowVisible(child)) {
            ++buttons;
            labels += (labels.empty() ? "" : ",") + std::to_string(GetDlgCtrlID(child));
        }
    }
    print("buttons=" + std::to_string(buttons) + " ids=" + labels);
    print(std::string("mainEnabled=") + (IsWindowEnabled(main) ? "1" : "0"));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view command = argc > 1 ? argv[1] : "";
    HWND main = mainWindow();
    if (main == nullptr) {
        print("window=none");
        return 2;
    }
    if (command == "layout") return checkLayout(main);
    if (command == "texts") return printTexts(main);
    if (command == "message") return printMessage(main);
    std::fprintf(stderr, "usage: probe layout | texts | message\n");
    return 2;
}
