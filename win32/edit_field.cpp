// The program's own edit field: the line's model from window/edit_line.hpp, a stretch of at most 1024 units around
// the caret measured with GDI and drawn by the window's text rules, the system caret, the clipboard, the mouse and
// the notifications the parent (the window, or the combo box) listens to.
#include "win32/edit_field.hpp"

#include "window/edit_line.hpp"
#include "window/edit_stretch.hpp"
#include "window/text_rules.hpp"
#include "window/utf16.hpp"

#include <commctrl.h>
#include <imm.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace win32 {

namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "the Windows API's text is UTF-16");

constexpr UINT_PTR fieldSubclass = 0x4F46;  // the field's id among the window's subclasses
constexpr wchar_t fieldProperty[] = L"OrvantaEditField";  // the field of a window, for fieldText

std::u16string_view asLine(const wchar_t* text, std::size_t length) {
    return {reinterpret_cast<const char16_t*>(text), length};
}

using window::isHighSurrogate;
using window::isLowSurrogate;

struct EditField {
    HWND window = nullptr;
    window::HorizontalAlignment alignment = window::HorizontalAlignment::Left;
    bool inComboBox = false;
    bool centred = false;
    window::EditLine line;
    HFONT font = nullptr;
    int lineHeight = 0;
    int leftMargin = 0;
    int rightMargin = 0;
    bool focused = false;
    bool selecting = false;      // a drag of the mouse with the button held
    char16_t pendingHigh = 0;    // the first half of a pair typed as two characters
    // The measured stretch: the units drawn (dropped ones left out, blanks as spaces) and the x of each position
    // of the stretch from its start, xs[i] for position stretch.start + i.
    window::EditStretch stretch;
    bool measured = false;
    std::wstring shown;
    std::vector<int> xs;
    int scroll = 0;  // how far the stretch's start lies left of the text area's left edge
    bool placeAnew = true;

    HWND parent() const { return GetParent(window); }
    bool readOnly() const { return (GetWindowLongPtrW(window, GWL_STYLE) & ES_READONLY) != 0; }

    RECT textArea() const {
        RECT client{};
        GetClientRect(window, &client);
        // A sunken field keeps a column inside its edge on each side, as the system's control does.
        const int edge = (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0 ? 1 : 0;
        client.left += leftMargin + edge;
        client.right = std::max(client.left + 1, client.right - rightMargin - edge);
        return client;
    }
    int textTop() const {
        RECT client{};
        GetClientRect(window, &client);
        return centred ? std::max(0, static_cast<int>(client.bottom - lineHeight) / 2) : 0;
    }

    void notify(WORD code) {
        SendMessageW(parent(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), code), reinterpret_cast<LPARAM>(window));
    }

    // margins: what the system's control gives the font, kept so that the text lies where it always did.
    void adoptFont(HFONT chosen, LRESULT margins) {
        font = chosen;
        HDC dc = GetDC(window);
        const HGDIOBJ old = SelectObject(dc, font != nullptr ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, old);
        ReleaseDC(window, dc);
        lineHeight = static_cast<int>(metrics.tmHeight);
        leftMargin = LOWORD(margins);
        rightMargin = HIWORD(margins);
        measured = false;
        placeAnew = true;
    }

    // The stretch around the caret measured anew where the text, the font or the stretch changed.
    void measure() {
        const std::u16string& text = line.text();
        const window::EditStretch next = window::nextStretch(stretch, text, line.caret());
        if (measured && next == stretch) return;
        // A position in both stretches keeps its place on the screen as the stretch moves.
        const std::size_t kept = std::max(next.start, stretch.start);
        const bool overlap = !xs.empty() && kept <= std::min(next.end, stretch.end);
        const int keptX = overlap ? xs[kept - stretch.start] - scroll : 0;
        stretch = next;
        const std::size_t count = stretch.end - stretch.start;
        shown.clear();
        shown.reserve(count);
        std::vector<int> shownBefore(count + 1, 0);  // units of `shown` before each position
        for (std::size_t i = 0; i < count; ++i) {
            const char16_t unit = text[stretch.start + i];
            shownBefore[i] = static_cast<int>(shown.size());
            if (unit >= 0x20 && unit < 0x7F) {
                shown.push_back(static_cast<wchar_t>(unit));
                continue;
            }
            const bool pair = isHighSurrogate(unit) && i + 1 < count && isLowSurrogate(text[stretch.start + i + 1]);
            const char32_t codePoint =
                pair ? 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[stretch.start + i + 1]) - 0xDC00)
                     : char32_t(unit);
            switch (window::textRule(codePoint)) {
            case window::TextRule::Dropped: break;
            case window::TextRule::Space: shown.push_back(L' '); break;
            case window::TextRule::Kept:
                shown.push_back(static_cast<wchar_t>(unit));
                if (pair) shown.push_back(static_cast<wchar_t>(text[stretch.start + i + 1]));
                break;
            }
            if (pair) {
                ++i;
                shownBefore[i] = shownBefore[i - 1];  // inside the pair: where the pair starts
            }
        }
        shownBefore[count] = static_cast<int>(shown.size());
        std::vector<int> ends(shown.size() + 1, 0);
        if (!shown.empty()) {
            HDC dc = GetDC(window);
            const HGDIOBJ old = SelectObject(dc, font != nullptr ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
            SIZE size{};
            GetTextExtentExPointW(dc, shown.c_str(), static_cast<int>(shown.size()), 0, nullptr, ends.data() + 1, &size);
            SelectObject(dc, old);
            ReleaseDC(window, dc);
        }
        xs.resize(count + 1);
        for (std::size_t i = 0; i <= count; ++i) xs[i] = ends[static_cast<std::size_t>(shownBefore[i])];
        measured = true;
        if (overlap) {
            scroll = xs[kept - stretch.start] - keptX;
        } else {
            placeAnew = true;
        }
    }

    int xOf(std::size_t position) const {
        return xs[std::clamp(position, stretch.start, stretch.end) - stretch.start];
    }

    // The scroll that keeps the caret in the text area: the whole line aligned where it fits, else the Linux box's
    // rule, moving only as far as the caret left the area.
    void placeLine() {
        measure();
        const RECT area = textArea();
        const int width = static_cast<int>(area.right - area.left);
        const int lineWidth = xs.back();
        const bool whole = stretch.start == 0 && stretch.end == line.text().size();
        const int caretX = xOf(line.caret());
        if (whole && lineWidth + 1 <= width) {
            scroll = alignment == window::HorizontalAlignment::Centre  ? -(width - lineWidth) / 2
                     : alignment == window::HorizontalAlignment::Right ? -(width - lineWidth - 1)
                                                                       : 0;
        } else {
            if (placeAnew) scroll = caretX - width / 2;
            if (caretX - scroll >= width) {
                scroll = caretX - width + 1;
            } else if (caretX - scroll < 0) {
                scroll = caretX;
            } else if (stretch.end == line.text().size() && lineWidth - scroll < width - 1) {  // no blank after the end
                scroll = lineWidth - width + 1;
            }
            scroll = std::max(0, scroll);
        }
        placeAnew = false;
    }

    int screenX(std::size_t position) const { return static_cast<int>(textArea().left) + xOf(position) - scroll; }

    // The text position nearest x (client coordinates) within the stretch, never inside a pair.
    std::size_t positionAt(int x) {
        placeLine();
        const RECT area = textArea();
        const int at = x - static_cast<int>(area.left) + scroll;
        const auto after = std::lower_bound(xs.begin(), xs.end(), at);
        std::size_t index = static_cast<std::size_t>(after - xs.begin());
        if (index == xs.size()) {
            index = xs.size() - 1;
        } else if (index > 0 && at - xs[index - 1] <= xs[index] - at) {
            index = static_cast<std::size_t>(std::lower_bound(xs.begin(), xs.end(), xs[index - 1]) - xs.begin());
        }
        std::size_t position = stretch.start + index;
        const std::u16string& text = line.text();
        if (window::splitsPair(text, position)) --position;
        return position;
    }

    void showCaret() {
        if (!focused) return;
        placeLine();
        SetCaretPos(screenX(line.caret()), textTop());
    }

    // After any change of the text, the caret or the selection: redrawn, the caret placed.
    void changed(bool textChanged) {
        if (textChanged) measured = false;
        placeLine();
        InvalidateRect(window, nullptr, FALSE);
        showCaret();
    }

    void edited(window::EditLine::Outcome outcome) {
        if (outcome.limited) notify(EN_MAXTEXT);
        if (!outcome.changed) return;
        changed(true);
        notify(EN_UPDATE);
        notify(EN_CHANGE);
    }

    void copy() {
        const std::u16string_view selected = line.selectedText();
        if (selected.empty() || !OpenClipboard(window)) return;
        EmptyClipboard();
        if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (selected.size() + 1) * sizeof(wchar_t))) {
            auto* units = static_cast<wchar_t*>(GlobalLock(memory));
            std::memcpy(units, selected.data(), selected.size() * sizeof(wchar_t));
            units[selected.size()] = L'\0';
            GlobalUnlock(memory);
            if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
        }
        CloseClipboard();
    }

    void paste() {
        if (readOnly() || !OpenClipboard(window)) return;
        std::u16string text;
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            if (const auto* units = static_cast<const wchar_t*>(GlobalLock(data))) {
                // A one-line field takes the clipboard's first line.
                const std::size_t most = GlobalSize(data) / sizeof(wchar_t);
                std::size_t length = 0;
                while (length < most && units[length] != L'\0' && units[length] != L'\r' && units[length] != L'\n') {
                    ++length;
                }
                text.assign(asLine(units, length));
                GlobalUnlock(data);
            }
        }
        CloseClipboard();
        if (!text.empty()) edited(line.replaceSelection(text));
    }

    void clear() {
        if (!readOnly() && line.hasSelection()) edited(line.replaceSelection({}));
    }

    void type(wchar_t character) {
        const auto unit = static_cast<char16_t>(character);
        if (isHighSurrogate(unit)) {
            pendingHigh = unit;
            return;
        }
        const char16_t high = pendingHigh;
        pendingHigh = 0;
        if (high != 0 && isLowSurrogate(unit)) {
            const char16_t pair[] = {high, unit};
            return edited(line.replaceSelection(std::u16string_view(pair, 2)));
        }
        if (high != 0) edited(line.replaceSelection(std::u16string_view(&high, 1)));
        edited(line.replaceSelection(std::u16string_view(&unit, 1)));
    }

    void character(wchar_t key) {
        switch (key) {
        case 1: line.setSelection(0, -1); return changed(false);  // Ctrl+A
        case 3: return copy();                                      // Ctrl+C
        case 22: return paste();                                    // Ctrl+V
        case 24: copy(); return clear();                            // Ctrl+X
        case 26: if (!readOnly()) edited(line.undo()); return;     // Ctrl+Z
        case L'\b': if (!readOnly()) edited(line.deleteBackward()); return;
        default:
            if (key >= 0x20 && key != 0x7F && !readOnly()) type(key);
        }
    }

    void toggleList() {
        const HWND box = parent();
        SendMessageW(box, CB_SHOWDROPDOWN, SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0) == 0, 0);
    }

    void key(WPARAM key, LPARAM flags) {
        const bool shift = GetKeyState(VK_SHIFT) < 0;
        const bool control = GetKeyState(VK_CONTROL) < 0;
        using Move = window::EditLine::Move;
        switch (key) {
        case VK_UP:
        case VK_DOWN:
            if (inComboBox) {  // to the box's list, which moves its highlight and the field's text, as it does for
                               // the system's field (the box itself would hand them back to the field)
                COMBOBOXINFO box{};
                box.cbSize = sizeof box;
                if (GetComboBoxInfo(parent(), &box) && box.hwndList != nullptr) SendMessageW(box.hwndList, WM_KEYDOWN, key, flags);
                return;
            }
            line.move(key == VK_UP ? Move::PreviousCharacter : Move::NextCharacter, shift);
            return changed(false);
        case VK_LEFT: line.move(control ? Move::PreviousWord : Move::PreviousCharacter, shift); return changed(false);
        case VK_RIGHT: line.move(control ? Move::NextWord : Move::NextCharacter, shift); return changed(false);
        case VK_HOME: line.move(Move::Start, shift); return changed(false);
        case VK_END: line.move(Move::End, shift); return changed(false);
        case VK_DELETE:
            if (shift) {
                copy();
                return clear();
            }
            if (!readOnly()) edited(line.deleteForward());
            return;
        case VK_INSERT:
            if (shift) return paste();
            if (control) return copy();
            return;
        case VK_F4:
            if (inComboBox) toggleList();
            return;
        default: return;
        }
    }

    // Beyond an edge while dragging, the selection goes on a character at a time past it.
    std::size_t dragPosition(int x) {
        const RECT area = textArea();
        std::size_t position = positionAt(x);
        const std::u16string& text = line.text();
        if (x < area.left) position = window::characterStep(text, position, -1);
        if (x >= area.right) position = window::characterStep(text, position, +1);
        return position;
    }

    HBRUSH colours(HDC dc) {
        // Read-only and disabled fields take the static colours, as the system's control asks for them.
        const UINT message = readOnly() || !IsWindowEnabled(window) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
        auto brush = reinterpret_cast<HBRUSH>(
            SendMessageW(parent(), message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(window)));
        return brush != nullptr ? brush : GetSysColorBrush(message == WM_CTLCOLOREDIT ? COLOR_WINDOW : COLOR_BTNFACE);
    }

    void paint(HDC dc) {
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        const HBRUSH background = colours(dc);
        RECT client{};
        GetClientRect(window, &client);
        FillRect(dc, &client, background);
        if (!IsWindowEnabled(window)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        placeLine();
        const HGDIOBJ old = SelectObject(dc, font != nullptr ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
        RECT area = textArea();
        const int left = static_cast<int>(area.left) - scroll;
        const int top = textTop();
        area.top = top;
        area.bottom = top + lineHeight;
        SetBkMode(dc, TRANSPARENT);
        SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
        ExtTextOutW(dc, left, top, ETO_CLIPPED, &area, shown.c_str(), static_cast<UINT>(shown.size()), nullptr);
        if (focused && line.hasSelection()) {  // the selection only while focused, as the system's control shows it
            RECT selected = area;
            selected.left = std::max(area.left, static_cast<LONG>(left + xOf(line.selectionStart())));
            selected.right = std::min(area.right, static_cast<LONG>(left + xOf(line.selectionEnd())));
            if (selected.right > selected.left) {
                FillRect(dc, &selected, GetSysColorBrush(COLOR_HIGHLIGHT));
                SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
                ExtTextOutW(dc, left, top, ETO_CLIPPED, &selected, shown.c_str(), static_cast<UINT>(shown.size()), nullptr);
            }
        }
        SelectObject(dc, old);
    }

    void placeComposition() {
        if (HIMC context = ImmGetContext(window)) {
            COMPOSITIONFORM form{};
            form.dwStyle = CFS_POINT;
            form.ptCurrentPos = {screenX(line.caret()), textTop()};
            ImmSetCompositionWindow(context, &form);
            ImmReleaseContext(window, context);
        }
    }

    // The system's own edit menu where it is there to load (Wine names it, Windows numbers it), its labels in the
    // system's language; only the commands the field has are kept, each enabled where it would do something.
    void contextMenu(LPARAM at) {
        HMODULE user = GetModuleHandleW(L"user32.dll");
        HMENU menu = user != nullptr ? LoadMenuW(user, L"EDITMENU") : nullptr;
        if (menu == nullptr && user != nullptr) menu = LoadMenuW(user, MAKEINTRESOURCEW(1));
        HMENU popup = menu != nullptr ? GetSubMenu(menu, 0) : nullptr;
        if (popup == nullptr) {
            if (menu != nullptr) DestroyMenu(menu);
            return;
        }
        const bool editable = !readOnly();
        const bool selected = line.hasSelection();
        const auto enabled = [&](UINT command) {
            switch (command) {
            case WM_UNDO:
            case EM_UNDO: return editable && line.canUndo();
            case WM_CUT:
            case WM_CLEAR: return editable && selected;
            case WM_COPY: return selected;
            case WM_PASTE: return editable && IsClipboardFormatAvailable(CF_UNICODETEXT) != 0;
            case EM_SETSEL: return line.selectionEnd() - line.selectionStart() < line.text().size();
            default: return false;
            }
        };
        const auto known = [](UINT command) {
            return command == WM_UNDO || command == EM_UNDO || command == WM_CUT || command == WM_COPY ||
                   command == WM_PASTE || command == WM_CLEAR || command == EM_SETSEL;
        };
        for (int i = GetMenuItemCount(popup) - 1; i >= 0; --i) {
            const UINT command = GetMenuItemID(popup, i);
            const bool separator = (GetMenuState(popup, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) != 0;
            if (separator) {  // none first, last or twice in a row
                const bool edge = i == 0 || i == GetMenuItemCount(popup) - 1 ||
                                  (GetMenuState(popup, static_cast<UINT>(i) + 1, MF_BYPOSITION) & MF_SEPARATOR) != 0;
                if (edge) DeleteMenu(popup, static_cast<UINT>(i), MF_BYPOSITION);
            } else if (!known(command)) {
                DeleteMenu(popup, static_cast<UINT>(i), MF_BYPOSITION);
            } else {
                EnableMenuItem(popup, static_cast<UINT>(i), MF_BYPOSITION | (enabled(command) ? MF_ENABLED : MF_GRAYED));
            }
        }
        POINT point{static_cast<SHORT>(LOWORD(at)), static_cast<SHORT>(HIWORD(at))};
        if (at == -1) {  // from the keyboard: at the caret
            point = {screenX(line.caret()), textTop() + lineHeight};
            ClientToScreen(window, &point);
        }
        if (GetFocus() != window) SetFocus(window);
        const UINT chosen = static_cast<UINT>(
            TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, point.x, point.y, 0, window, nullptr));
        DestroyMenu(menu);
        switch (chosen) {
        case WM_UNDO:
        case EM_UNDO: edited(line.undo()); break;
        case WM_CUT: copy(); clear(); break;
        case WM_COPY: copy(); break;
        case WM_PASTE: paste(); break;
        case WM_CLEAR: clear(); break;
        case EM_SETSEL: line.setSelection(0, -1); changed(false); break;
        default: break;
        }
    }

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
};

LRESULT EditField::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETTEXT: {
        const auto* text = reinterpret_cast<const wchar_t*>(lParam);
        line.setText(text != nullptr ? std::u16string(asLine(text, std::wcslen(text))) : std::u16string());
        placeAnew = true;
        changed(true);
        // Sent at once, for an unchanged text too: the window's events rely on it.
        notify(EN_UPDATE);
        notify(EN_CHANGE);
        return TRUE;
    }
    case WM_GETTEXT: {
        if (wParam == 0 || lParam == 0) return 0;
        const std::size_t count = std::min<std::size_t>(line.text().size(), wParam - 1);
        auto* buffer = reinterpret_cast<wchar_t*>(lParam);
        std::memcpy(buffer, line.text().data(), count * sizeof(wchar_t));
        buffer[count] = L'\0';
        return static_cast<LRESULT>(count);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(line.text().size());
    case WM_SETFONT:
        DefSubclassProc(window, message, wParam, 0);  // the system control's margins for the font, nothing drawn
        adoptFont(reinterpret_cast<HFONT>(wParam), DefSubclassProc(window, EM_GETMARGINS, 0, 0));
        changed(false);
        if (focused) {
            DestroyCaret();
            CreateCaret(window, nullptr, 1, lineHeight);
            showCaret();
            ShowCaret(window);
        }
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font);
    case WM_CHAR: character(static_cast<wchar_t>(wParam)); return 0;
    case WM_KEYDOWN: key(wParam, lParam); return 0;
    case WM_SYSKEYDOWN:
        if (inComboBox && (wParam == VK_UP || wParam == VK_DOWN)) {
            toggleList();
            return 0;
        }
        break;
    case WM_CUT: copy(); clear(); return 0;
    case WM_COPY: copy(); return 0;
    case WM_PASTE: paste(); return 0;
    case WM_CLEAR: clear(); return 0;
    case WM_UNDO:
    case EM_UNDO: {
        const bool could = line.canUndo();
        edited(line.undo());
        return could;
    }
    case EM_CANUNDO: return line.canUndo();
    case EM_EMPTYUNDOBUFFER: line.emptyUndo(); return 0;
    case EM_GETSEL: {
        const std::size_t start = line.selectionStart();
        const std::size_t end = line.selectionEnd();
        if (wParam != 0) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
        if (lParam != 0) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
        return start > 0xFFFF || end > 0xFFFF ? -1 : static_cast<LRESULT>(MAKELONG(start, end));
    }
    case EM_SETSEL:
        line.setSelection(static_cast<int>(wParam), static_cast<int>(lParam));
        changed(false);
        return 0;
    case EM_REPLACESEL: {
        const auto* text = reinterpret_cast<const wchar_t*>(lParam);
        edited(line.replaceSelection(text != nullptr ? asLine(text, std::wcslen(text)) : std::u16string_view(), true,
                                     wParam != 0));
        return 0;
    }
    case EM_LIMITTEXT:  // EM_SETLIMITTEXT is the same message
        line.setLimit(static_cast<std::size_t>(wParam));
        return 0;
    case EM_GETLIMITTEXT: return static_cast<LRESULT>(line.limit());
    case EM_GETMODIFY: return line.modified();
    case EM_SETMODIFY: line.setModified(wParam != 0); return 0;
    case EM_SETREADONLY: {
        const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
        SetWindowLongPtrW(window, GWL_STYLE, wParam != 0 ? style | ES_READONLY : style & ~static_cast<LONG_PTR>(ES_READONLY));
        InvalidateRect(window, nullptr, FALSE);
        return TRUE;
    }
    case EM_SCROLLCARET: changed(false); return TRUE;
    case EM_POSFROMCHAR: {
        if (wParam > line.text().size()) return -1;
        placeLine();
        return MAKELONG(static_cast<SHORT>(screenX(wParam)), static_cast<SHORT>(textTop()));
    }
    case EM_CHARFROMPOS: {
        const std::size_t position = positionAt(static_cast<SHORT>(LOWORD(lParam)));
        return MAKELONG(std::min<std::size_t>(position, 0xFFFF), 0);
    }
    case EM_GETMARGINS: return MAKELONG(leftMargin, rightMargin);
    case EM_SETMARGINS:
        if ((wParam & EC_LEFTMARGIN) != 0 && LOWORD(lParam) != EC_USEFONTINFO) leftMargin = LOWORD(lParam);
        if ((wParam & EC_RIGHTMARGIN) != 0 && HIWORD(lParam) != EC_USEFONTINFO) rightMargin = HIWORD(lParam);
        placeAnew = true;
        changed(false);
        return 0;
    case EM_GETRECT:
        if (lParam != 0) {
            RECT& rect = *reinterpret_cast<RECT*>(lParam);
            rect = textArea();
            rect.top = textTop();
            rect.bottom = rect.top + lineHeight;
        }
        return 0;
    case EM_GETLINECOUNT: return 1;
    case EM_LINEINDEX: return wParam == static_cast<WPARAM>(-1) || wParam == 0 ? 0 : -1;
    case EM_LINELENGTH: return static_cast<LRESULT>(line.text().size());
    case EM_LINEFROMCHAR: return 0;
    case EM_GETFIRSTVISIBLELINE: return static_cast<LRESULT>(positionAt(static_cast<int>(textArea().left)));
    case WM_SETFOCUS:
        focused = true;
        CreateCaret(window, nullptr, 1, lineHeight);
        showCaret();
        ShowCaret(window);
        InvalidateRect(window, nullptr, FALSE);
        notify(EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        focused = false;
        pendingHigh = 0;
        if (selecting && GetCapture() == window) ReleaseCapture();
        DestroyCaret();
        InvalidateRect(window, nullptr, FALSE);
        notify(EN_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN: {
        if (GetFocus() != window) SetFocus(window);
        line.placeCaret(positionAt(static_cast<SHORT>(LOWORD(lParam))), (wParam & MK_SHIFT) != 0);
        selecting = true;
        SetCapture(window);
        changed(false);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (selecting && GetCapture() == window) {
            line.placeCaret(dragPosition(static_cast<SHORT>(LOWORD(lParam))), true);
            changed(false);
        }
        return 0;
    case WM_LBUTTONUP:
        if (selecting && GetCapture() == window) ReleaseCapture();
        selecting = false;
        return 0;
    case WM_CAPTURECHANGED: selecting = false; return 0;
    case WM_LBUTTONDBLCLK:
        line.selectWordAt(positionAt(static_cast<SHORT>(LOWORD(lParam))));
        changed(false);
        return 0;
    case WM_ENABLE:
    case WM_SIZE:
        placeAnew = true;
        changed(false);
        return 0;
    case WM_ERASEBKGND: return 1;  // the whole field is painted at once
    case WM_PAINT: {
        PAINTSTRUCT painting;
        HDC dc = BeginPaint(window, &painting);
        paint(dc);
        EndPaint(window, &painting);
        return 0;
    }
    case WM_PRINTCLIENT: paint(reinterpret_cast<HDC>(wParam)); return 0;
    case WM_IME_STARTCOMPOSITION: placeComposition(); break;
    case WM_CONTEXTMENU: contextMenu(lParam); return 0;
    // The frame is the system control's: its border, themed or classic, drawn without the text.
    case WM_NCPAINT:
    case WM_NCCALCSIZE:
    case WM_NCHITTEST:
    case WM_THEMECHANGED:
        return DefSubclassProc(window, message, wParam, lParam);
    default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK fieldProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto* field = reinterpret_cast<EditField*>(data);
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, fieldProcedure, fieldSubclass);
        RemovePropW(window, fieldProperty);
        delete field;
        return DefSubclassProc(window, message, wParam, lParam);
    }
    return field->handle(message, wParam, lParam);
}

}  // namespace

void makeEditField(HWND edit, window::HorizontalAlignment alignment, bool inComboBox, bool centred) {
    auto* field = new EditField{};
    field->window = edit;
    field->alignment = alignment;
    field->inComboBox = inComboBox;
    field->centred = centred;
    // What the system control holds so far is taken over; its own copy is emptied, never to be drawn.
    const int length = static_cast<int>(SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(SendMessageW(edit, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    const auto limit = static_cast<std::size_t>(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0));
    const auto font = reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0));
    const LRESULT margins = SendMessageW(edit, EM_GETMARGINS, 0, 0);
    if (length > 0) SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    if (!SetWindowSubclass(edit, fieldProcedure, fieldSubclass, reinterpret_cast<DWORD_PTR>(field))) {
        delete field;
        return;
    }
    SetPropW(edit, fieldProperty, field);
    field->line.setText(std::u16string(asLine(text.data(), text.size())));
    field->line.setLimit(limit);
    field->adoptFont(font, margins);
    field->focused = GetFocus() == edit;
    InvalidateRect(edit, nullptr, TRUE);
}

}  // namespace win32

namespace win32 {

bool fieldText(HWND edit, std::wstring_view& text) {
    const auto* field = static_cast<const EditField*>(GetPropW(edit, fieldProperty));
    if (field == nullptr) return false;
    const std::u16string& line = field->line.text();
    text = std::wstring_view(reinterpret_cast<const wchar_t*>(line.data()), line.size());
    return true;
}

}  // namespace win32
