// The boundary between the window's UTF-16 texts and the calculator's GBK bytes, through code page 936.
#pragma once

#include <string>
#include <string_view>

namespace win32 {

// The text in code page 936, after the window's text rules (window/text_rules.hpp); a kept character that the
// code page cannot hold becomes "?".
std::string toGbk(std::wstring_view text);

// GBK bytes as UTF-16, for the controls.
std::wstring fromGbk(std::string_view gbk);

// The layout's UTF-8 texts as UTF-16.
std::wstring fromUtf8(std::string_view utf8);

}  // namespace win32
