// The window built from the layout table with the system's own controls: labels as STATIC that draw their own lines,
// edit boxes as EDIT run by the program's own field (edit_field.hpp), the drop-down as COMBOBOX, the button and group
// frames as BUTTON, the picture as a small class of its own.
#include "win32/main_window.hpp"

#include "win32/edit_field.hpp"
#include "win32/gbk.hpp"
#include "win32/picture.hpp"
#include "win32/resources.h"
#include "window/picture_scale.hpp"

#include "window/label_lines.hpp"
#include "window/placement.hpp"
#include "window/scaling.hpp"

#include <commctrl.h>

#include <algorithm>
#include <cassert>
#include <map>

namespace win32 {

namespace {

constexpr wchar_t windowClass[] = L"OrvantaMainWindow";
constexpr wchar_t pictureClass[] = L"OrvantaPicture";
constexpr int firstControlId = 100;
constexpr UINT listItemChosenMessage = WM_APP + 1;  // the list choice, posted: handled after the drop-down's own work
constexpr DWORD windowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD windowExStyle = 0;
// Messages of Windows 8.1 and 10 that MinGW's headers may lack.
constexpr UINT dpiChangedMessage = 0x02E0;         // WM_DPICHANGED: wParam the new dpi, lParam the suggested RECT
constexpr UINT dpiScaledSizeMessage = 0x02E4;      // WM_GETDPISCALEDSIZE: wParam the new dpi, lParam the SIZE

const window::ControlLayout& layoutOf(std::size_t index) { return window::controlLayouts[index]; }

COLORREF colourOf(window::Colour colour) {
    return colour.isFace ? GetSysColor(COLOR_BTNFACE) : RGB(colour.rgb.red, colour.rgb.green, colour.rgb.blue);
}

// A solid brush per colour, kept for the program's life; the face colour is the system's own brush.
HBRUSH brushOf(window::Colour colour) {
    static std::vector<std::pair<COLORREF, HBRUSH>> brushes;
    if (colour.isFace) return GetSysColorBrush(COLOR_BTNFACE);
    const COLORREF value = colourOf(colour);
    for (auto& [made, brush] : brushes) {
        if (made == value) return brush;
    }
    brushes.emplace_back(value, CreateSolidBrush(value));
    return brushes.back().second;
}

// Functions newer than Windows 7, found at run time; where missing, the older call serves.
template <typename Function>
Function systemFunction(const wchar_t* module, const char* name) {
    HMODULE handle = GetModuleHandleW(module);
    return handle ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(handle, name))) : nullptr;
}

// The resolution of the window's monitor: its own where Windows 10 says it, else the system's, which Windows 7 and
// 8 give a window in any case.
UINT dpiOf(HWND window) {
    using GetDpiForWindow = UINT(WINAPI*)(HWND);
    if (auto getDpi = systemFunction<GetDpiForWindow>(L"user32.dll", "GetDpiForWindow")) {
        if (const UINT dpi = getDpi(window); dpi > 0) return dpi;
    }
    HDC dc = GetDC(nullptr);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
    ReleaseDC(nullptr, dc);
    return dpi > 0 ? static_cast<UINT>(dpi) : window::layoutDpi;
}

// The outer size whose client area is the layout's at dpi, with the frame Windows draws at that dpi.
SIZE outerSizeAt(UINT dpi) {
    const auto edge = [dpi](std::int32_t pixels) { return window::scaledEdge(pixels, static_cast<std::int32_t>(dpi)); };
    RECT rect{0, 0, edge(window::windowLayout.clientWidth), edge(window::windowLayout.clientHeight)};
    using AdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    if (auto adjust = systemFunction<AdjustForDpi>(L"user32.dll", "AdjustWindowRectExForDpi")) {
        adjust(&rect, windowStyle, FALSE, windowExStyle, dpi);
    } else {
        AdjustWindowRectEx(&rect, windowStyle, FALSE, windowExStyle);
    }
    return {rect.right - rect.left, rect.bottom - rect.top};
}

// The window's texts, whose characters the chosen faces must draw.
std::wstring allTexts() {
    std::wstring texts = fromUtf8(window::windowLayout.title);
    for (const window::ControlLayout& control : window::controlLayouts) texts += fromUtf8(control.text);
    return texts;
}

std::u32string toUtf32(std::wstring_view text) {
    std::u32string characters;
    characters.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = text[i];
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            characters.push_back(0x10000 + ((unit - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else {
            characters.push_back(unit);
        }
    }
    return characters;
}

std::wstring toUtf16(std::u32string_view text) {
    std::wstring units;
    units.reserve(text.size());
    for (const char32_t c : text) {
        if (c >= 0x10000) {
            units.push_back(static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10)));
            units.push_back(static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<wchar_t>(c));
        }
    }
    return units;
}

// A label draws its lines itself, as the Linux window does: STATIC steps its lines by the font's full line height
// (a CJK face's ascent and descent, taller than its characters), the layout's rectangles by the characters' height.
struct PaintedLabel {
    bool wordWrap;
    window::HorizontalAlignment horizontalAlignment;
    window::VerticalAlignment verticalAlignment;
    std::int32_t layoutPixelHeight;  // a described font's, in the layout's pixels; 0 for the interface font
    const UINT* dpi;                 // the window's current resolution
    // The lines of the last text, width and font, and where each starts: the background text is long.
    std::wstring text;
    int width = -1;
    HFONT font = nullptr;
    std::vector<std::wstring> lines;
    std::vector<int> lefts;
};

void layOutLines(HWND label, HDC dc, HFONT font, int width, PaintedLabel& painted) {
    const int length = GetWindowTextLengthW(label);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(label, text.data(), length + 1)));
    if (text == painted.text && width == painted.width && font == painted.font && !painted.lines.empty()) return;
    std::map<std::u32string, int, std::less<>> measured;  // wrapping measures every longer candidate of a line
    const auto widthOf = [&](std::u32string_view line) {
        if (const auto found = measured.find(line); found != measured.end()) return found->second;
        const std::wstring units = toUtf16(line);
        SIZE size{};
        GetTextExtentPoint32W(dc, units.c_str(), static_cast<int>(units.size()), &size);
        return measured.emplace(line, static_cast<int>(size.cx)).first->second;
    };
    painted.text = text;
    painted.width = width;
    painted.font = font;
    painted.lines.clear();
    painted.lefts.clear();
    for (const std::u32string& line : window::labelLines(toUtf32(text), painted.wordWrap, width, widthOf)) {
        const int lineWidth = widthOf(line);
        painted.lefts.push_back(painted.horizontalAlignment == window::HorizontalAlignment::Centre  ? (width - lineWidth) / 2
                                : painted.horizontalAlignment == window::HorizontalAlignment::Right ? width - lineWidth
                                                                                                    : 0);
        painted.lines.push_back(toUtf16(line));
    }
}

void paintLabel(HWND label, HDC dc, PaintedLabel& painted) {
    RECT client{};
    GetClientRect(label, &client);
    // The colours the window gives every STATIC, as before.
    auto brush = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(label), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                                       reinterpret_cast<LPARAM>(label)));
    FillRect(dc, &client, brush != nullptr ? brush : GetSysColorBrush(COLOR_BTNFACE));
    if (!IsWindowEnabled(label)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    auto font = reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0));
    const HGDIOBJ old = SelectObject(dc, font != nullptr ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    LOGFONTW described{};
    GetObjectW(font, sizeof described, &described);
    // The step is the characters' pixel height; a font described by its cell height steps by that.
    const int lineStep = described.lfHeight < 0 ? static_cast<int>(-described.lfHeight) : static_cast<int>(metrics.tmHeight);
    const int width = static_cast<int>(client.right);
    const int height = static_cast<int>(client.bottom);
    layOutLines(label, dc, font, width, painted);

    int top = 0;
    // A face with a tall ascent (the CJK faces) draws its characters inside the step as others do.
    int baseline = std::min(static_cast<int>(metrics.tmAscent), lineStep);
    if (!painted.wordWrap) {
        baseline = static_cast<int>(metrics.tmAscent);
        const int lineHeight = static_cast<int>(metrics.tmHeight);
        top = painted.verticalAlignment == window::VerticalAlignment::Centre   ? (height - lineHeight) / 2
              : painted.verticalAlignment == window::VerticalAlignment::Bottom ? height - lineHeight
                                                                              : 0;
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
    for (std::size_t i = 0; i < painted.lines.size() && top < height; ++i) {
        const std::wstring& line = painted.lines[i];
        ExtTextOutW(dc, painted.lefts[i], top + baseline, ETO_CLIPPED, &client, line.c_str(),
                    static_cast<UINT>(line.size()), nullptr);
        // A described font's lines lie where the layout's step puts them, scaled: at 150 % a 9-pixel step is 13.5
        // device pixels, as on Linux, not a rounded 14 that drifts by a pixel every other line.
        const int next = static_cast<int>(i) + 1;
        top = painted.wordWrap && painted.layoutPixelHeight > 0
                  ? MulDiv(next * painted.layoutPixelHeight, static_cast<int>(*painted.dpi), window::layoutDpi)
                  : top + lineStep;
    }
    SelectObject(dc, old);
}

LRESULT CALLBACK paintedLabelProcedure(HWND label, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                       DWORD_PTR data) {
    auto* painted = reinterpret_cast<PaintedLabel*>(data);
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(label, &paint);
        paintLabel(label, dc, *painted);
        EndPaint(label, &paint);
        return 0;
    }
    case WM_PRINTCLIENT:
        paintLabel(label, reinterpret_cast<HDC>(wParam), *painted);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_SETFONT:  // a font made anew may reuse a deleted one's handle
        painted->lines.clear();
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(label, paintedLabelProcedure, 0);
        delete painted;
        break;
    }
    return DefSubclassProc(label, message, wParam, lParam);
}

// A group frame paints its interior in the face colour, so that nothing lower shows through it.
LRESULT CALLBACK filledGroupProcedure(HWND group, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(group, &paint);
        RECT client{};
        GetClientRect(group, &client);
        FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
        DefSubclassProc(group, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
        EndPaint(group, &paint);
        return 0;
    }
    if (message == WM_ERASEBKGND) return 1;
    if (message == WM_NCDESTROY) RemoveWindowSubclass(group, filledGroupProcedure, 0);
    return DefSubclassProc(group, message, wParam, lParam);
}

// The wheel over the closed drop-down, which the system's combo box takes as the arrow keys, is no choice: it goes
// nowhere, neither from the field nor from the box. Over the opened list it scrolls the list as usual.
LRESULT CALLBACK closedWheelProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                      DWORD_PTR combo) {
    if (message == WM_MOUSEWHEEL && SendMessageW(reinterpret_cast<HWND>(combo), CB_GETDROPPEDSTATE, 0, 0) == 0) return 0;
    if (message == WM_NCDESTROY) RemoveWindowSubclass(window, closedWheelProcedure, 0);
    return DefSubclassProc(window, message, wParam, lParam);
}

// The picture box: the QR picture stretched to the box with smoothing over its background, made once.
struct PreparedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

LRESULT CALLBACK pictureProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* picture = reinterpret_cast<PreparedPicture*>(GetWindowLongPtrW(box, GWLP_USERDATA));
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(box, &paint);
        if (picture && !picture->pixels.empty()) {
            BITMAPINFO info{};
            info.bmiHeader.biSize = sizeof info.bmiHeader;
            info.bmiHeader.biWidth = picture->width;
            info.bmiHeader.biHeight = -picture->height;  // rows top down
            info.bmiHeader.biPlanes = 1;
            info.bmiHeader.biBitCount = 32;
            info.bmiHeader.biCompression = BI_RGB;
            SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(picture->width), static_cast<DWORD>(picture->height), 0, 0,
                              0, static_cast<UINT>(picture->height), picture->pixels.data(), &info, DIB_RGB_COLORS);
        }
        EndPaint(box, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_NCDESTROY:
        delete picture;
        SetWindowLongPtrW(box, GWLP_USERDATA, 0);
        break;
    }
    return DefWindowProcW(box, message, wParam, lParam);
}

std::span<const std::uint8_t> resourceBytes(HINSTANCE instance, int id) {
    HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10));  // RT_RCDATA
    if (!found) return {};
    HGLOBAL loaded = LoadResource(instance, found);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) return {};
    return {static_cast<const std::uint8_t*>(bytes), SizeofResource(instance, found)};
}

bool registerClasses(HINSTANCE instance, WNDPROC mainProcedure) {
    WNDCLASSEXW main{};
    main.cbSize = sizeof main;
    main.lpfnWndProc = mainProcedure;
    main.hInstance = instance;
    main.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    main.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    main.lpszClassName = windowClass;
    main.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(applicationIcon), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
    main.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(applicationIcon), IMAGE_ICON,
                                                 GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    WNDCLASSEXW picture{};
    picture.cbSize = sizeof picture;
    picture.lpfnWndProc = pictureProcedure;
    picture.hInstance = instance;
    picture.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    picture.lpszClassName = pictureClass;
    return RegisterClassExW(&main) != 0 && RegisterClassExW(&picture) != 0;
}

}  // namespace

MainWindow::MainWindow(HINSTANCE instance) : instance_(instance), focusOrder_(window::focusOrder(window::controlLayouts)) {
    if (!registerClasses(instance, windowProcedure)) return;
    const std::wstring title = fromUtf8(window::windowLayout.title);
    window_ = CreateWindowExW(windowExStyle, windowClass, title.c_str(), windowStyle, 0, 0, 0, 0, nullptr, nullptr,
                              instance, this);
    if (window_ == nullptr) return;
    // Sized for the resolution of the monitor it was made on, and centred by the full size of the primary screen,
    // not its work area.
    dpi_ = dpiOf(window_);
    const SIZE outer = outerSizeAt(dpi_);
    const window::Point topLeft = window::centredTopLeft({0, 0}, GetSystemMetrics(SM_CXSCREEN),
                                                         GetSystemMetrics(SM_CYSCREEN), outer.cx, outer.cy);
    SetWindowPos(window_, nullptr, topLeft.x, topLeft.y, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    // The class's icons on the window too, where the task bar and the window menu look first.
    const auto classIcon = [&](int which) { return static_cast<LPARAM>(GetClassLongPtrW(window_, which)); };
    SendMessageW(window_, WM_SETICON, ICON_BIG, classIcon(GCLP_HICON));
    SendMessageW(window_, WM_SETICON, ICON_SMALL, classIcon(GCLP_HICONSM));
    fonts_ = std::make_unique<Fonts>(dpi_, allTexts());
    qrSource_ = decodePng(resourceBytes(instance_, qrPicture));
    if (qrSource_.width <= 0 || !buildControls()) {
        DestroyWindow(window_);
        window_ = nullptr;
        return;
    }
    eventsOn_ = true;
}

MainWindow::~MainWindow() {
    if (window_ != nullptr && IsWindow(window_)) DestroyWindow(window_);
}

window::ScaledRect MainWindow::scaledRect(std::size_t index) const {
    const window::ControlLayout& layout = layoutOf(index);
    // A combo box's height includes its opened list.
    const std::int32_t height = layout.kind == window::ControlKind::ComboBox ? layout.dropDownHeight : layout.height;
    return window::scaledRect(layout.left, layout.top, layout.width, height, static_cast<std::int32_t>(dpi_));
}

bool MainWindow::buildControls() {
    for (std::size_t index = 0; index < controls_.size(); ++index) {
        controls_[index] = buildControl(index);
        if (controls_[index] == nullptr) return false;
        // The first created lies on top: each later one goes below all before it.
        SetWindowPos(controls_[index], HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    return true;
}

void MainWindow::fitComboField(HWND control, std::size_t index) {
    // The closed box as tall as the layout says: its selection field takes what the frame leaves.
    // Measured after each setting, since Wine reads back the field's height 2 pixels more than it was set.
    const window::ControlLayout& layout = layoutOf(index);
    const std::int32_t wanted = window::scaledRect(layout.left, layout.top, layout.width, layout.height,
                                                   static_cast<std::int32_t>(dpi_)).height;
    LRESULT field = SendMessageW(control, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
    for (int attempt = 0; attempt < 3 && field > 0; ++attempt) {
        RECT closed{};
        GetWindowRect(control, &closed);
        const LONG off = wanted - (closed.bottom - closed.top);
        if (off == 0 || field + off <= 0) break;
        field += off;
        SendMessageW(control, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
    }
}

void MainWindow::preparePicture(HWND box, std::size_t index) {
    // Stretched from the 300 x 300 source at each resolution, never from an earlier stretch.
    const window::ControlLayout& layout = layoutOf(index);
    const window::ScaledRect rect = scaledRect(index);
    auto* picture = reinterpret_cast<PreparedPicture*>(GetWindowLongPtrW(box, GWLP_USERDATA));
    if (picture == nullptr) {
        picture = new PreparedPicture{};
        SetWindowLongPtrW(box, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(picture));
    }
    const COLORREF background = colourOf(layout.background);
    picture->width = rect.width;
    picture->height = rect.height;
    picture->pixels.clear();
    if (qrSource_.width > 0) {
        picture->pixels = window::scalePictureOver(qrSource_.pixels, qrSource_.width, qrSource_.height,
                                                   static_cast<std::uint32_t>(GetRValue(background)) << 16 |
                                                       static_cast<std::uint32_t>(GetGValue(background)) << 8 |
                                                       GetBValue(background),
                                                   rect.width, rect.height);
    }
}

void MainWindow::changeDpi(UINT dpi) {
    // The whole window at once: fonts, rectangles, the picture, the fields' and the list's heights.
    dpi_ = dpi;
    auto fonts = std::make_unique<Fonts>(dpi_, allTexts());
    SendMessageW(window_, WM_SETREDRAW, FALSE, 0);
    for (std::size_t index = 0; index < controls_.size(); ++index) {
        HWND control = controls_[index];
        const window::ControlLayout& layout = layoutOf(index);
        const window::ScaledRect rect = scaledRect(index);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(fonts->font(layout.font)), FALSE);
        SetWindowPos(control, nullptr, rect.left, rect.top, rect.width, rect.height,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        if (layout.kind == window::ControlKind::ComboBox) fitComboField(control, index);
        if (layout.kind == window::ControlKind::PictureBox) preparePicture(control, index);
    }
    fonts_ = std::move(fonts);  // the old fonts outlive their last use by the controls
    SendMessageW(window_, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(window_, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

HWND MainWindow::buildControl(std::size_t index) {
    const window::ControlLayout& layout = layoutOf(index);
    const std::wstring text = fromUtf8(layout.text);
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (layout.visible ? WS_VISIBLE : 0) | (layout.enabled ? 0 : WS_DISABLED) |
                  (layout.tabStop ? WS_TABSTOP : 0);
    DWORD exStyle = 0;
    const wchar_t* className = L"STATIC";
    switch (layout.kind) {
    case window::ControlKind::Label:
        style |= SS_NOPREFIX;  // drawn by paintedLabelProcedure, which breaks and aligns the lines
        break;
    case window::ControlKind::EditBox:
        className = L"EDIT";
        style |= ES_AUTOHSCROLL | (layout.horizontalAlignment == window::HorizontalAlignment::Centre  ? ES_CENTER
                                   : layout.horizontalAlignment == window::HorizontalAlignment::Right ? ES_RIGHT
                                                                                                   : ES_LEFT);
        if (layout.frame == window::EditFrame::Sunken) exStyle |= WS_EX_CLIENTEDGE;
        break;
    case window::ControlKind::ComboBox:
        className = L"COMBOBOX";
        style |= CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL;
        break;
    case window::ControlKind::Button:
        className = L"BUTTON";
        style |= BS_PUSHBUTTON | BS_CENTER | BS_VCENTER;
        break;
    case window::ControlKind::GroupBox:
        className = L"BUTTON";
        style |= BS_GROUPBOX;
        break;
    case window::ControlKind::PictureBox:
        className = pictureClass;
        break;
    }
    const window::ScaledRect rect = scaledRect(index);
    HWND control = CreateWindowExW(exStyle, className, text.c_str(), style, rect.left, rect.top, rect.width, rect.height,
                                   window_,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(firstControlId + index)), instance_,
                                   nullptr);
    if (control == nullptr) return nullptr;
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_->font(layout.font)), FALSE);

    switch (layout.kind) {
    case window::ControlKind::EditBox:
        SendMessageW(control, EM_SETLIMITTEXT, 0x7FFFFFFE, 0);  // the default stops at 32,767 characters
        makeEditField(control, layout.horizontalAlignment, false, true);
        break;
    case window::ControlKind::ComboBox: {
        SendMessageW(control, CB_LIMITTEXT, 0, 0);
        for (std::string_view item : layout.items) {
            const std::wstring itemText = fromUtf8(item);
            SendMessageW(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(itemText.c_str()));
        }
        SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(layout.initialSelection), 0);
        fitComboField(control, index);
        SetWindowSubclass(control, closedWheelProcedure, 0, reinterpret_cast<DWORD_PTR>(control));
        if (HWND field = FindWindowExW(control, nullptr, L"Edit", nullptr)) {
            makeEditField(field, window::HorizontalAlignment::Left, true, false);
            SetWindowSubclass(field, closedWheelProcedure, 0, reinterpret_cast<DWORD_PTR>(control));
        }
        break;
    }
    case window::ControlKind::GroupBox:
        SetWindowSubclass(control, filledGroupProcedure, 0, 0);
        break;
    case window::ControlKind::PictureBox:
        preparePicture(control, index);
        break;
    case window::ControlKind::Label:
        SetWindowSubclass(control, paintedLabelProcedure, 0,
                          reinterpret_cast<DWORD_PTR>(new PaintedLabel{layout.wordWrap, layout.horizontalAlignment, layout.verticalAlignment,
                                                                       layout.font.isInterfaceFont ? 0 : layout.font.pixelHeight,
                                                                       &dpi_, {}, -1, nullptr, {}, {}}));
        break;
    case window::ControlKind::Button:
        break;
    }
    return control;
}

std::size_t MainWindow::indexOf(HWND control) const {
    for (HWND at = control; at != nullptr && at != window_; at = GetParent(at)) {
        for (std::size_t index = 0; index < controls_.size(); ++index) {
            if (controls_[index] == at) return index;
        }
    }
    return controls_.size();
}

LRESULT CALLBACK MainWindow::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self ? self->handle(message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: {
        const std::size_t index = indexOf(reinterpret_cast<HWND>(lParam));
        if (index == controls_.size()) break;
        const window::ControlLayout& layout = layoutOf(index);
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, colourOf(layout.textColour));
        SetBkColor(dc, colourOf(layout.background));
        return reinterpret_cast<LRESULT>(brushOf(layout.background));
    }
    case WM_COMMAND:
        if (lParam != 0 && eventsOn_) {
            const int id = LOWORD(wParam) - firstControlId;
            if (id >= 0 && static_cast<std::size_t>(id) < controls_.size()) command(HIWORD(wParam), static_cast<std::size_t>(id));
        }
        return 0;
    case listItemChosenMessage:
        events_.listItemChosen();
        return 0;
    case dpiScaledSizeMessage:  // the size Windows suggests at a new dpi is the one the layout needs there
        *reinterpret_cast<SIZE*>(lParam) = outerSizeAt(LOWORD(wParam));
        return TRUE;
    case dpiChangedMessage: {  // moved to a monitor of another resolution: the window scales as one
        changeDpi(LOWORD(wParam));
        const RECT suggested = *reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                     suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            if (indexOf(GetFocus()) < controls_.size()) lastFocus_ = GetFocus();
        } else if (indexOf(GetFocus()) == controls_.size()) {
            // Back to the control that had the focus last; at the first activation, the first of the focus order.
            SetFocus(lastFocus_ != nullptr ? lastFocus_ : controls_[focusOrder_.front()]);
        }
        return 0;
    case WM_CLOSE:
        DestroyWindow(window_);
        return 0;
    case WM_DESTROY:
        // Only a built window ends the loop: one destroyed half built would end the error box shown instead.
        if (eventsOn_) PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void MainWindow::command(WORD code, std::size_t index) {
    switch (layoutOf(index).kind) {
    case window::ControlKind::EditBox:
        if (code == EN_CHANGE) events_.boxTextChanged(index);
        break;
    case window::ControlKind::ComboBox:
        // A choice from the list: the list closed on an item by the mouse or the keys. Typing, the wheel and a
        // list closed without a choice send no CBN_SELENDOK with an item.
        if (code == CBN_SELENDOK && !closingList_ && SendMessageW(controls_[index], CB_GETCURSEL, 0, 0) >= 0) {
            PostMessageW(window_, listItemChosenMessage, 0, 0);
        }
        break;
    case window::ControlKind::Button:
        if (code == BN_CLICKED) events_.buttonClicked();
        break;
    default:
        break;
    }
}

bool MainWindow::handleKey(const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_CHAR) return false;
    if (message.hwnd != window_ && !IsChild(window_, message.hwnd)) return false;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool alt = GetKeyState(VK_MENU) < 0;
    const bool listOpen = SendMessageW(controls_[window::resolutionBox.index], CB_GETDROPPEDSTATE, 0, 0) != 0;
    if (message.message == WM_CHAR) return message.wParam == L'\t' || message.wParam == L'\r' || message.wParam == 0x1B;
    switch (message.wParam) {
    case VK_TAB:
        if (control || alt) return false;
        moveFocus(!shift);
        return true;
    case VK_ESCAPE:
        if (control || shift || alt) return false;
        if (listOpen) {  // with the list open, Esc closes only the list, without a choice
            closeList(false);
        } else {
            PostMessageW(window_, WM_CLOSE, 0, 0);
        }
        return true;
    case VK_RETURN:  // in the opened list Enter chooses the item; elsewhere it does nothing
        if (listOpen) closeList(true);
        return true;
    case VK_F1:
        return true;
    default:
        return false;
    }
}

void MainWindow::closeList(bool choose) {
    // The list's own keys, handled here alike on Windows and Wine, whose edit field does not pass Enter on.
    HWND box = controls_[window::resolutionBox.index];
    closingList_ = true;
    SendMessageW(box, CB_SHOWDROPDOWN, FALSE, 0);
    closingList_ = false;
    if (choose && SendMessageW(box, CB_GETCURSEL, 0, 0) >= 0) PostMessageW(window_, listItemChosenMessage, 0, 0);
}

void MainWindow::moveFocus(bool forward) {
    const std::size_t current = indexOf(GetFocus());
    std::size_t position = 0;
    while (position < focusOrder_.size() && focusOrder_[position] != current) ++position;
    const std::size_t count = focusOrder_.size();
    const std::size_t next = position == count ? 0 : forward ? (position + 1) % count : (position + count - 1) % count;
    HWND target = controls_[focusOrder_[next]];
    SetFocus(target);
    // As a dialog does: the box's whole text selected on arriving by the keyboard.
    if (layoutOf(focusOrder_[next]).kind == window::ControlKind::EditBox) SendMessageW(target, EM_SETSEL, 0, -1);
    if (layoutOf(focusOrder_[next]).kind == window::ControlKind::ComboBox) SendMessageW(target, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
}

std::string MainWindow::boxText(window::ControlIndex index) {
    std::wstring_view text;
    [[maybe_unused]] const bool isField = fieldText(controls_[index], text);
    assert(isField);  // every edit box is run by the program's own field
    return toGbk(text);
}

void MainWindow::writeBoxText(window::ControlIndex index, std::string_view gbk) {
    // EDIT sends EN_CHANGE from WM_SETTEXT at once, also for an unchanged text.
    SetWindowTextW(controls_[index], fromGbk(gbk).c_str());
}

int MainWindow::chosenIndex() {
    return static_cast<int>(SendMessageW(controls_[window::resolutionBox.index], CB_GETCURSEL, 0, 0));
}

void MainWindow::showMessage(std::string_view gbkCaption, std::string_view gbkText) {
    // No parent and task-modal: every window of the program is disabled while the box is open.
    MessageBoxW(nullptr, fromGbk(gbkText).c_str(), fromGbk(gbkCaption).c_str(), MB_OK | MB_TASKMODAL);
}

void MainWindow::created() { events_.created(); }

void MainWindow::show() {
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
}

}  // namespace win32
