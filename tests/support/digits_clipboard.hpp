// The clipboard filled with a huge text for the Windows probes: count digits 1 to 9 over and over.
#pragma once

#include <windows.h>

#include <cstddef>

namespace support {

inline bool putDigitsOnClipboard(std::size_t count) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (count + 1) * sizeof(wchar_t));
    if (memory == nullptr) return false;
    auto* text = static_cast<wchar_t*>(GlobalLock(memory));
    for (std::size_t i = 0; i < count; ++i) text[i] = static_cast<wchar_t>(L'1' + i % 9);
    text[count] = L'\0';
    GlobalUnlock(memory);
    if (!OpenClipboard(nullptr)) {
        GlobalFree(memory);
        return false;
    }
    EmptyClipboard();
    const bool set = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;  // the clipboard owns it from here
    CloseClipboard();
    if (!set) GlobalFree(memory);
    return set;
}

}  // namespace support
