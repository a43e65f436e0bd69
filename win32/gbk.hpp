// The boundary between the window's UTF-16 texts and the calculator's GBK bytes, through code page 936.
#pragma once

#include <string>
#include <string_view>

namespace win32 {

// The text in code page 936. A character that code page cannot hold becomes an ASCII space where it is drawn as a
// space, is left out where it is not drawn at all, and becomes "?" otherwise, as the Linux build does.
std::string toGbk(std::wstring_view text);

// GBK bytes as UTF-16, for the controls.
std::wstring fromGbk(std::string_view gbk);

// The layout's UTF-8 texts as UTF-16.
std::wstring fromUtf8(std::string_view utf8);

}  // namespace win32
