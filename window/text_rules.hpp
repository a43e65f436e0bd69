// What becomes of a character of a box's text on its way to the calculator's GBK bytes, before any front end's
// GBK encoder sees it; shared by every front end, so that each reads the number the box shows.
#pragma once

namespace window {

// Kept: the encoder's, which writes its GBK form or "?" where it has none. Space: an ASCII space, for the
// characters drawn as a space. Dropped: nothing, for the characters not drawn at all.
enum class TextRule { Kept, Space, Dropped };

// The rule for one code point. Space: U+00A0, U+2000 to U+200A, U+202F, U+205F. Dropped: U+061C, U+200B to
// U+200F, U+202A to U+202E, U+2060, U+2066 to U+2069, U+FEFF. Kept: every other, among them all of ASCII; none of
// the characters of the other two rules has a GBK form.
TextRule textRule(char32_t codePoint);

}  // namespace window
