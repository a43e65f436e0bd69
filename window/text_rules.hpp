// What becomes of a character of a box's text on its way to the calculator's GBK bytes, before any front end's
// GBK encoder sees it, and how the box draws it: one rule for every code point, shared by every front end, so that
// the number read is the one the box shows.
#pragma once

namespace window {

// Kept: the encoder's, which writes its GBK form or "?" where it has none, and drawn as the font draws it (a
// visible character without a GBK form stops a number as "?" does). Space: drawn as a blank, counted as an ASCII
// space. Dropped: drawn as nothing, and reordering nothing, counted as nothing.
enum class TextRule { Kept, Space, Dropped };

// The rule for one code point.
// Dropped: Unicode's default-ignorable code points (soft hyphen, joiners, bidirectional marks, embeddings,
// overrides and isolates, variation selectors, the Hangul fillers, tags, ...) and the controls U+0000 to U+001F
// and U+007F to U+009F. Space: the space separators but U+0020 (ASCII, kept) and U+1680 (drawn as a dash), the
// line and paragraph separators, U+FFFC and the braille blank U+2800. Kept: every other, among them all of ASCII
// from U+0020 to U+007E.
//   U'\u00AD' -> Dropped   U'\u0000' -> Dropped   U'\u3000' -> Space   U'\u2028' -> Space   U'\u0301' -> Kept
TextRule textRule(char32_t codePoint);

}  // namespace window
