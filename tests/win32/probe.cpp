// Reads the running program's window through the Win32 API from beside it, in the same Wine prefix, so that the
// product needs no test hook. Prints UTF-8 lines; `layout` checks the window against the layout table itself at
// the window's resolution (the screen's unless given); `dpi` sends the program what Windows sends on a move to a
// monitor of DPI, the suggested rectangle at X Y; `looks` prints what fonts decide (heights of the edit boxes'
// text rows and of the list's items); `errorbox` reads the box of a window that could not be built; `caption`
// says whether the title bar's font draws every character of the title; `labels` gives each label's rectangle on the screen,
// the number of lines its text breaks into at its line breaks and its font's pixel height at the screen's resolution;
// `sel NAME` the text and selection of an edit box or of the drop-down's field (the caret where it is empty),
// `at NAME I` where character I of it lies on the screen, `edit NAME` its text's length, first and last characters,
// selection and text rectangle on the screen (for texts too long to print), `clipboard` the clipboard's text,
// `clipboard KIB` puts KIB KiB of the digits 1 to 9 on it, `menu` says whether a popup menu is open.
//   probe layout [DPI [moved]] | texts | message | dpi DPI X Y | outer | looks | list | errorbox | caption | labels |
//         sel NAME | at NAME I | edit NAME | clipboard [KIB] | menu
#include "window/layout.hpp"
#include "window/placement.hpp"
#include "window/scaling.hpp"
#include "tests/support/digits_clipboard.hpp"

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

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

std::wstring wide(std::string_view utf8) {
    std::wstring text(utf8.size(), L'\0');
    text.resize(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                                             text.data(), static_cast<int>(text.size()))));
    return text;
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

int screenDpi() {
    HDC dc = GetDC(nullptr);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
    ReleaseDC(nullptr, dc);
    return dpi;
}

std::string rectText(const RECT& rect) {
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + " " + std::to_string(rect.right - rect.left) +
           "x" + std::to_string(rect.bottom - rect.top);
}

// Physical pixels, whatever the program's awareness: the probe reads the window as it is on the screen.
void seeDevicePixels() {
    using SetContext = BOOL(WINAPI*)(HANDLE);
    HMODULE user = GetModuleHandleW(L"user32.dll");
    if (auto set = reinterpret_cast<SetContext>(reinterpret_cast<void*>(GetProcAddress(user, "SetProcessDpiAwarenessContext")))) {
        set(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4)));
    }
}

int failures = 0;
void expect(bool holds, const std::string& what) {
    if (holds) return;
    ++failures;
    print("FAIL " + what);
}

int checkLayout(HWND main, int dpi, bool centred) {
    const auto scaled = [&](int pixels) { return window::scaledEdge(pixels, dpi); };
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
    const window::Point wanted = window::centredTopLeft({0, 0}, GetSystemMetrics(SM_CXSCREEN),
                                                         GetSystemMetrics(SM_CYSCREEN), outer.right - outer.left,
                                                         outer.bottom - outer.top);
    expect(!centred || (wanted.x == outer.left && wanted.y == outer.top),
           "centred on the screen: at " + std::to_string(outer.left) + "," + std::to_string(outer.top) + ", wanted " +
               std::to_string(wanted.x) + "," + std::to_string(wanted.y));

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
        const window::ScaledRect want = window::scaledRect(layout.left, layout.top, layout.width, layout.height, dpi);
        expect(rect.left == want.left && rect.top == want.top && rect.right - rect.left == want.width &&
                   rect.bottom - rect.top == want.height,
               name + " at " + rectText(rect) + ", wanted " + std::to_string(want.left) + "," +
                   std::to_string(want.top) + " " + std::to_string(want.width) + "x" + std::to_string(want.height));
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

// Whether a dialog shows an icon: a visible STATIC child of the icon type holding one (Windows gives it id 20,
// Wine another).
bool showsIcon(HWND box) {
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (classOf(child) == L"Static" && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
            IsWindowVisible(child) && SendMessageW(child, STM_GETICON, 0, 0) != 0) {
            return true;
        }
    }
    return false;
}

// The first visible top-level window of a class that belongs to the main window's process.
struct TopLevelFound {
    DWORD process = 0;
    const wchar_t* className = nullptr;
    HWND window = nullptr;
};

BOOL CALLBACK findTopLevel(HWND window, LPARAM data) {
    auto* found = reinterpret_cast<TopLevelFound*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == found->process && classOf(window) == found->className && IsWindowVisible(window)) {
        found->window = window;
        return FALSE;
    }
    return TRUE;
}

HWND topLevelOf(HWND main, const wchar_t* className) {
    TopLevelFound found{0, className, nullptr};
    GetWindowThreadProcessId(main, &found.process);
    EnumWindows(findTopLevel, reinterpret_cast<LPARAM>(&found));
    return found.window;
}

int printMessage(HWND main) {
    HWND box = topLevelOf(main, L"#32770");
    if (box == nullptr) {
        print("message=none");
        return 0;
    }
    print("caption=" + utf8(textOf(box)));
    print("text=" + utf8(textOf(GetDlgItem(box, 0xFFFF))));
    print(std::string("owner=") + (GetWindow(box, GW_OWNER) == nullptr ? "none" : "some"));
    print(std::string("icon=") + (showsIcon(box) ? "shown" : "none"));
    int buttons = 0;
    std::string labels;
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (classOf(child) == L"Button" && IsWindowVisible(child)) {
            ++buttons;
            labels += (labels.empty() ? "" : ",") + std::to_string(GetDlgCtrlID(child));
        }
    }
    print("buttons=" + std::to_string(buttons) + " ids=" + labels);
    print(std::string("mainEnabled=") + (IsWindowEnabled(main) ? "1" : "0"));
    return 0;
}

// The edit field a user types into under the name NAME: the edit box itself, or the drop-down's own field.
HWND editFieldOf(HWND main, std::string_view name) {
    for (std::size_t index = 0; index < window::controlLayouts.size(); ++index) {
        const window::ControlLayout& layout = window::controlLayouts[index];
        if (layout.name != name) continue;
        HWND control = GetDlgItem(main, firstControlId + static_cast<int>(index));
        if (layout.kind == window::ControlKind::ComboBox) return FindWindowExW(control, nullptr, L"Edit", nullptr);
        return layout.kind == window::ControlKind::EditBox ? control : nullptr;
    }
    return nullptr;
}

// The field's text and EM_GETSEL's two positions, the start and the end of the selection (equal where only the caret
// is).
int printSelection(HWND main, std::string_view name) {
    HWND field = editFieldOf(main, name);
    if (field == nullptr) {
        print("sel=none");
        return 2;
    }
    const auto both = static_cast<DWORD>(SendMessageW(field, EM_GETSEL, 0, 0));
    print("text=" + utf8(textOf(field)));
    print("sel=" + std::to_string(LOWORD(both)) + " " + std::to_string(HIWORD(both)));
    return 0;
}

// Where a click lands on character index of the field: the screen's x of its left edge and of the next character's,
// and the y of the middle of the field's text row.
int printCharacterAt(HWND main, std::string_view name, int index) {
    HWND field = editFieldOf(main, name);
    if (field == nullptr) {
        print("at=none");
        return 2;
    }
    const auto xOf = [&](int at) {
        const auto position = static_cast<DWORD>(SendMessageW(field, EM_POSFROMCHAR, static_cast<WPARAM>(at), 0));
        POINT point{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
        ClientToScreen(field, &point);
        return point.x;
    };
    RECT client{};
    GetClientRect(field, &client);
    POINT middle{0, (client.top + client.bottom) / 2};
    ClientToScreen(field, &middle);
    print("at=" + std::to_string(xOf(index)) + " " + std::to_string(xOf(index + 1)) + " " + std::to_string(middle.y));
    return 0;
}

// A control's name from the command line as typed: the narrow argv holds it in the ANSI code page, which lacks it.
std::string wideArgument(int index) {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::string argument = arguments != nullptr && index < count ? utf8(arguments[index]) : std::string();
    LocalFree(arguments);
    return argument;
}

int printClipboard() {
    std::string text;
    if (OpenClipboard(nullptr)) {
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
                text = utf8(chars);
                GlobalUnlock(data);
            }
        }
        CloseClipboard();
    }
    print("clipboard=" + text);
    return 0;
}

}  // namespace

// A message whose lParam points at a RECT or SIZE, sent to another process: the structure lives in that process's
// memory, where its window procedure reads and writes it.
template <typename Data>
bool sendWithData(HWND window, UINT message, WPARAM wParam, Data& data) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    HANDLE handle = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, process);
    if (handle == nullptr) return false;
    void* remote = VirtualAllocEx(handle, nullptr, sizeof data, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    bool done = remote != nullptr && WriteProcessMemory(handle, remote, &data, sizeof data, nullptr);
    if (done) {
        SendMessageW(window, message, wParam, reinterpret_cast<LPARAM>(remote));
        done = ReadProcessMemory(handle, remote, &data, sizeof data, nullptr);
    }
    if (remote != nullptr) VirtualFreeEx(handle, remote, 0, MEM_RELEASE);
    CloseHandle(handle);
    return done;
}

// What Windows does when the window reaches a monitor of dpi: asks for the size there (WM_GETDPISCALEDSIZE), then
// sends WM_DPICHANGED with a rectangle of that size at x, y.
int changeDpi(HWND main, int dpi, int x, int y) {
    SIZE size{0, 0};
    if (!sendWithData(main, 0x02E4, static_cast<WPARAM>(dpi), size)) {
        print("dpi: cannot reach the program");
        return 1;
    }
    RECT suggested{x, y, x + size.cx, y + size.cy};
    sendWithData(main, 0x02E0, MAKEWPARAM(dpi, dpi), suggested);
    print("suggested=" + rectText(suggested));
    return 0;
}

// The outer rectangle and the client area's origin, in screen pixels.
int printOuter(HWND main) {
    RECT outer{};
    GetWindowRect(main, &outer);
    POINT client{0, 0};
    ClientToScreen(main, &client);
    print("outer=" + rectText(outer));
    print("client=" + std::to_string(client.x) + " " + std::to_string(client.y));
    return 0;
}

// What the fonts of the window decide and the rectangles do not show: the text row of each edit box (its client
// area, centred in the box by the font's height) and the heights of the drop-down's field and list items.
int printLooks(HWND main) {
    for (std::size_t index = 0; index < window::controlLayouts.size(); ++index) {
        const window::ControlLayout& layout = window::controlLayouts[index];
        HWND control = GetDlgItem(main, firstControlId + static_cast<int>(index));
        if (layout.kind == window::ControlKind::EditBox) {
            RECT client{};
            GetClientRect(control, &client);
            MapWindowPoints(control, main, reinterpret_cast<POINT*>(&client), 2);
            print(std::string(layout.name) + " row=" + rectText(client));
        } else if (layout.kind == window::ControlKind::ComboBox) {
            print(std::string(layout.name) + " field=" +
                  std::to_string(SendMessageW(control, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0)) +
                  " item=" + std::to_string(SendMessageW(control, CB_GETITEMHEIGHT, 0, 0)));
        }
    }
    return 0;
}

// The drop-down and the button in screen pixels, and the opened list: where a click on item i lands.
int printList(HWND main) {
    HWND combo = GetDlgItem(main, firstControlId + static_cast<int>(window::resolutionBox.index));
    RECT box{};
    GetWindowRect(combo, &box);
    print("box=" + rectText(box));
    RECT button{};
    GetWindowRect(GetDlgItem(main, firstControlId + static_cast<int>(window::computeButton.index)), &button);
    print("button=" + rectText(button));
    HWND list = topLevelOf(main, L"ComboLBox");
    if (list == nullptr) {
        print("list=none");
        return 0;
    }
    RECT client{};
    GetClientRect(list, &client);
    MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&client), 2);
    print("list=" + rectText(client));
    print("itemHeight=" + std::to_string(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0)));
    print("top=" + std::to_string(SendMessageW(list, LB_GETTOPINDEX, 0, 0)));
    return 0;
}

// The pixel height of a label's font at dpi: a described font's scaled, the interface font's the system's message
// font's there.
int pixelHeightAt(const window::FontSpec& font, int dpi) {
    if (!font.isInterfaceFont) return MulDiv(font.pixelHeight, dpi, window::layoutDpi);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    using ForDpi = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
    HMODULE user = GetModuleHandleW(L"user32.dll");
    if (auto forDpi = reinterpret_cast<ForDpi>(reinterpret_cast<void*>(GetProcAddress(user, "SystemParametersInfoForDpi")));
        forDpi && forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, static_cast<UINT>(dpi))) {
        return std::abs(static_cast<int>(metrics.lfMessageFont.lfHeight));
    }
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return std::abs(MulDiv(metrics.lfMessageFont.lfHeight, dpi, screenDpi()));
}

int printLabels(HWND main) {
    for (std::size_t index = 0; index < window::controlLayouts.size(); ++index) {
        const window::ControlLayout& layout = window::controlLayouts[index];
        if (layout.kind != window::ControlKind::Label) continue;
        HWND label = GetDlgItem(main, firstControlId + static_cast<int>(index));
        RECT client{};
        GetClientRect(label, &client);
        MapWindowPoints(label, nullptr, reinterpret_cast<POINT*>(&client), 2);
        std::size_t lines = 1;
        for (std::size_t at = layout.text.find("\r\n"); at != std::string_view::npos; at = layout.text.find("\r\n", at + 2)) {
            ++lines;
        }
        print(std::string(layout.name) + "=" + rectText(client) + " lines=" + std::to_string(lines) +
              " pixelHeight=" + std::to_string(pixelHeightAt(layout.font, screenDpi())));
    }
    return 0;
}

// The box a start shows where the main window could not be built: the program's title, a text and an icon.
int printErrorBox() {
    const std::wstring title = wide(window::windowLayout.title);
    HWND box = FindWindowW(L"#32770", title.c_str());
    if (box == nullptr || !IsWindowVisible(box)) {
        print("errorbox=none");
        return 0;
    }
    print("errorbox=" + utf8(textOf(box)));
    print("text=" + utf8(textOf(GetDlgItem(box, 0xFFFF))));
    print(std::string("icon=") + (showsIcon(box) ? "shown" : "none"));
    return 0;
}

// One character drawn in a font, as pixels.
std::vector<std::uint32_t> drawn(HFONT font, const wchar_t* text) {
    constexpr int side = 64;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = side;
    info.bmiHeader.biHeight = -side;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HGDIOBJ oldFont = SelectObject(dc, font);
    RECT all{0, 0, side, side};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    TextOutW(dc, 4, 4, text, 1);
    GdiFlush();
    const auto* first = static_cast<const std::uint32_t*>(bits);
    std::vector<std::uint32_t> pixels(first, first + side * side);
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
}

// Each character of the title beyond ASCII in the caption font, against a code point that no font has: where the
// two draw alike, the title bar shows a box for the character.
int printCaption() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HFONT font = CreateFontIndirectW(&metrics.lfCaptionFont);
    const std::vector<std::uint32_t> missing = drawn(font, L"\x0378");
    std::string boxes;
    for (wchar_t c : wide(window::windowLayout.title)) {
        const wchar_t one[] = {c, L'\0'};
        if (c >= 0x80 && drawn(font, one) == missing) boxes += utf8(std::wstring(1, c));
    }
    DeleteObject(font);
    print("captionFont=" + utf8(metrics.lfCaptionFont.lfFaceName));
    print("boxes=" + (boxes.empty() ? std::string("none") : boxes));
    return 0;
}

int printEdit(HWND main, std::string_view name) {
    HWND edit = editFieldOf(main, name);
    if (edit == nullptr) return 2;
    const std::wstring text = textOf(edit);
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    RECT client{};
    GetClientRect(edit, &client);
    MapWindowPoints(edit, nullptr, reinterpret_cast<POINT*>(&client), 2);
    print("length=" + std::to_string(text.size()));
    print("selection=" + std::to_string(start) + "," + std::to_string(end));
    print("head=" + utf8(text.substr(0, 8)));
    print("tail=" + utf8(text.size() > 8 ? text.substr(text.size() - 8) : text));
    print("box=" + rectText(client));
    return 0;
}

int fillClipboard(long kib) { return support::putDigitsOnClipboard(static_cast<std::size_t>(kib) << 10) ? 0 : 1; }

int main(int argc, char** argv) {
    seeDevicePixels();
    const std::string_view command = argc > 1 ? argv[1] : "";
    if (command == "errorbox") return printErrorBox();
    if (command == "caption") return printCaption();
    if (command == "clipboard") return argc > 2 ? fillClipboard(std::atol(argv[2])) : printClipboard();
    HWND main = mainWindow();
    if (main == nullptr) {
        print("window=none");
        return 2;
    }
    if (command == "layout") {
        return checkLayout(main, argc > 2 ? std::atoi(argv[2]) : screenDpi(), argc < 4 || std::string_view(argv[3]) != "moved");
    }
    if (command == "texts") return printTexts(main);
    if (command == "message") return printMessage(main);
    if (command == "dpi" && argc > 4) return changeDpi(main, std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    if (command == "outer") return printOuter(main);
    if (command == "looks") return printLooks(main);
    if (command == "list") return printList(main);
    if (command == "labels") return printLabels(main);
    if (command == "sel" && argc > 2) return printSelection(main, wideArgument(2));
    if (command == "at" && argc > 3) return printCharacterAt(main, wideArgument(2), std::atoi(argv[3]));
    if (command == "edit" && argc > 2) return printEdit(main, wideArgument(2));
    if (command == "menu") {  // an open popup menu, of the system's menu class
        HWND menu = FindWindowW(L"#32768", nullptr);
        print(std::string("menu=") + (menu != nullptr && IsWindowVisible(menu) ? "shown" : "none"));
        return 0;
    }
    std::fprintf(stderr, "usage: probe layout [DPI [moved]] | texts | message | dpi DPI X Y | outer | looks | list | "
                         "errorbox | caption | labels | sel NAME | at NAME I | edit NAME | clipboard [KIB] | menu\n");
    return 2;
}
