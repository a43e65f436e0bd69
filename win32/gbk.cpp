// Code page 936 by WideCharToMultiByte, character by character outside ASCII, with the stand-ins for the characters
// without a GBK form that draw as a space or not at all.
#include "win32/gbk.hpp"

#include <windows.h>

namespace win32 {

namespace {

enum class Stand { Space, Nothing };

struct StandIn {
    wchar_t first;
    wchar_t last;
    Stand stand;
};

constexpr StandIn standIns[] = {
    {L'\u00A0', L'\u00A0', Stand::Space},    // no-break space
    {L'\u061C', L'\u061C', Stand::Nothing},  // Arabic letter mark
    {L'\u2000', L'\u200A', Stand::Space},    // en quad to hair space
    {L'\u200B', L'\u200D', Stand::Nothing},  // zero-width space, non-joiner, joiner
    {L'\u200E', L'\u200F', Stand::Nothing},  // left-to-right and right-to-left marks
    {L'\u202A', L'\u202E', Stand::Nothing},  // bidirectional embeddings and overrides
    {L'\u202F', L'\u202F', Stand::Space},    // narrow no-break space
    {L'\u205F', L'\u205F', Stand::Space},    // medium mathematical space
    {L'\u2060', L'\u2060', Stand::Nothing},  // word joiner
    {L'\u2066', L'\u2069', Stand::Nothing},  // bidirectional isolates
    {L'\uFEFF', L'\uFEFF', Stand::Nothing},  // zero-width no-break space, the byte-order mark
};

constexpr unsigned gbkCodePage = 936;

void appendStandIn(std::string& gbk, wchar_t unit) {
    for (const StandIn& standIn : standIns) {
        if (unit < standIn.first || unit > standIn.last) continue;
        if (standIn.stand == Stand::Space) gbk += ' ';
        return;
    }
    gbk += '?';
}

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
            gbk += static_cast<char>(unit);
            continue;
        }
        const bool pair = unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                          text[i + 1] < 0xE000;
        if (!appendGbk(gbk, &text[i], pair ? 2 : 1)) appendStandIn(gbk, unit);
        if (pair) ++i;
    }
    return gbk;
}

std::wstring fromGbk(std::string_view gbk) {
    if (gbk.empty()) return {};
    const int size = MultiByteToWideChar(gbkCodePage, 0, gbk.data(), static_cast<int>(gbk.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(gbkCodePage, 0, gbk.data(), static_cast<int>(gbk.size()), text.data(), size);
    return text;
}

std::wstring fromUtf8(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), size);
    return text;
}

}  // namespace win32
