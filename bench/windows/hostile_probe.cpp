// Drives the running program from beside it, in the same Wine prefix, for the bench of a huge pasted text:
//   hostile_probe fill objective|dropdown KIB   selects the box's text and pastes KIB KiB of digits over it through
//                                               the clipboard (WM_PASTE); prints "fill_ms=... length=..."
//   hostile_probe keys objective|dropdown N     N keystrokes at the end of that text, "5" and Backspace in turn,
//                                               each a posted WM_CHAR timed until the box's length has changed, so
//                                               the program's own handling of the change is inside; prints
//                                               "key_ms=t1,t2,..."
#include "window/layout.hpp"
#include "tests/support/digits_clipboard.hpp"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int firstControlId = 100;

double nowMs() {
    static const double perMs = [] {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        return static_cast<double>(frequency.QuadPart) / 1000.0;
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) / perMs;
}

// The EDIT that takes the keys: 编辑框3 itself, or the field inside 组合框1.
HWND targetEdit(const char* name) {
    HWND main = FindWindowW(L"OrvantaMainWindow", nullptr);
    if (main == nullptr) return nullptr;
    if (std::strcmp(name, "objective") == 0) {
        return GetDlgItem(main, firstControlId + static_cast<int>(window::objectiveBox.index));
    }
    if (std::strcmp(name, "dropdown") == 0) {
        HWND combo = GetDlgItem(main, firstControlId + static_cast<int>(window::resolutionBox.index));
        return combo ? FindWindowExW(combo, nullptr, L"Edit", nullptr) : nullptr;
    }
    return nullptr;
}

LRESULT lengthOf(HWND edit) { return SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0); }

int fill(HWND edit, long kib) {
    const std::size_t count = static_cast<std::size_t>(kib) << 10;
    if (!support::putDigitsOnClipboard(count)) return 1;
    const double start = nowMs();
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SendMessageW(edit, WM_PASTE, 0, 0);
    const double took = nowMs() - start;
    const LRESULT length = lengthOf(edit);
    std::printf("fill_ms=%.1f length=%ld\n", took, static_cast<long>(length));
    return static_cast<std::size_t>(length) == count ? 0 : 1;
}

int keys(HWND edit, int count) {
    std::string out = "key_ms=";
    SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(-1), -1);  // the caret to the end
    for (int i = 0; i < count; ++i) {
        const LRESULT before = lengthOf(edit);
        const WPARAM key = i % 2 == 0 ? L'5' : L'\b';
        const double start = nowMs();
        PostMessageW(edit, WM_CHAR, key, 1);
        while (lengthOf(edit) == before) {
            if (nowMs() - start > 10000) return 1;
        }
        char took[32];
        std::snprintf(took, sizeof took, "%s%.2f", i == 0 ? "" : ",", nowMs() - start);
        out += took;
    }
    std::printf("%s\n", out.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: hostile_probe fill|keys objective|dropdown KIB|N\n");
        return 2;
    }
    HWND edit = targetEdit(argv[2]);
    if (edit == nullptr) {
        std::fprintf(stderr, "hostile_probe: no %s box\n", argv[2]);
        return 1;
    }
    if (std::strcmp(argv[1], "fill") == 0) return fill(edit, std::atol(argv[3]));
    if (std::strcmp(argv[1], "keys") == 0) return keys(edit, std::atoi(argv[3]));
    return 2;
}
