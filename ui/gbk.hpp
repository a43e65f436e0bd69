// The boundary between the window's Unicode texts and the calculator's GBK bytes.
#pragma once

#include <QString>

#include <string>

namespace ui {

// The text in code page 936. A character that code page cannot hold becomes an ASCII space where it is drawn as a
// space (U+00A0, U+2000 to U+200A, U+202F, U+205F), is left out where it is not drawn at all (zero-width spaces and
// joiners, U+FEFF, the bidirectional controls), and becomes "?" otherwise, as a GBK program sees it.
std::string toGbk(const QString& text);

}  // namespace ui
