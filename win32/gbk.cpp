// Code page 936 by WideCharToMultiByte, character by character outside ASCII, after the window's shared rules for
// the characters drawn as a space or not at all.
#include "win32/gbk.hpp"

#include "window/text_rules.hpp"

#include <windows.h>

namespace win32 {

namespace {

constexpr unsigned gbkCodePage = 936;

// One character (one or two UTF-16 units) in code page 936, or false where the code page has no form for it.
bool appendGbk(std::string& gbk, const wchar_t* units, int count) {
    char bytes[8];
    BOOL defaulted = FALSE;
    const int written =
        WideCharToMultiByte(gbkCodePage, WC_NO_BEST_FIT_CHARS, units, count, bytes, sizeof bytes, nullptr, &defaulted);
    if (written <= 0 || defaulted) return false;
    gbk.append(bytes, static_cast<std::size_t>(written));
    return true;
}

}  // namespace

std::string toGbk(std::wstring_view text) {
    std::string gbk;
    gbk.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t unit = text[i];
        if (unit < 0x80) {
            // A run of ASCII at once: a box may hold megabytes of digits, read again on every keystroke.
            std::size_t end = i + 1;
            while (end < text.size() && text[end] < 0x80) ++end;
            const std::size_t at = gbk.size();
            gbk.resize(at + (end - i));
            for (std::size_t k = i; k < end; ++k) gbk[at + (k - i)] = static_cast<char>(text[k]);
            i = end - 1;
            continue;
        }
        const bool pair = unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                          text[i + 1] < 0xE000;
        const char32_t codePoint =
            pair ? 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (static_cast<char32_t>(text[i + 1]) - 0xDC00)
                 : static_cast<char32_t>(unit);
        switch (window::textRule(codePoint)) {
        case window::TextRule::Space:
            gbk += ' ';
            break;
        case window::TextRule::Dropped:
            break;
        case window::TextRule::Kept:
            if (!appendGbk(gbk, &text[i], pair ? 2 : 1)) gbk += '?';
            break;
        }
        if (pair) ++i;
    }
    return gbk;
}

namespace {
std::wstring fromCodePage(UINT codePage, std::string_view bytes) {
    if (bytes.empty()) return {};
    const int size = MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), size);
    return text;
}
}  // namespace

std::wstring fromGbk(std::string_view gbk) { return fromCodePage(gbkCodePage, gbk); }

std::wstring fromUtf8(std::string_view utf8) { return fromCodePage(CP_UTF8, utf8); }

}  // namespace win32
