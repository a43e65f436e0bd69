// The boundary between the window's Unicode texts and the calculator's GBK bytes.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace ui {

// The text in code page 936, after the character rules of window/text_rules.hpp: a character drawn as a space
// becomes an ASCII space, one not drawn at all is left out, and one that code page cannot hold otherwise becomes
// "?", as a GBK program sees it.
std::string toGbk(const QString& text);

// GBK bytes as text; a byte that begins no GBK character becomes U+FFFD.
QString fromGbk(std::string_view gbk);

}  // namespace ui
