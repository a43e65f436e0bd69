// The boundary between the window's Unicode texts and the calculator's GBK bytes.
#pragma once

#include <QString>

#include <string>

namespace ui {

// The text in code page 936; each character that code page cannot hold becomes "?", as a GBK program sees it.
std::string toGbk(const QString& text);

}  // namespace ui
