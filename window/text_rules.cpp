// The one rule for every code point: the characters drawn as nothing, the ones drawn as a blank, the rest.
#include "window/text_rules.hpp"

#include <algorithm>
#include <iterator>

namespace window {

namespace {

struct Range {
    char32_t first;
    char32_t last;
    TextRule rule;
};

// In code-point order, without overlaps. The default-ignorable code points are the Default_Ignorable_Code_Point
// property of Unicode 15.0's DerivedCoreProperties.txt, its ranges joined where they touch.
constexpr Range ranges[] = {
    {U'\u0000', U'\u001F', TextRule::Dropped},          // C0 controls, NUL and tab among them
    {U'\u007F', U'\u009F', TextRule::Dropped},          // delete and the C1 controls
    {U'\u00A0', U'\u00A0', TextRule::Space},            // no-break space
    {U'\u00AD', U'\u00AD', TextRule::Dropped},          // soft hyphen (default-ignorable)
    {U'\u034F', U'\u034F', TextRule::Dropped},          // combining grapheme joiner (default-ignorable)
    {U'\u061C', U'\u061C', TextRule::Dropped},          // Arabic letter mark (default-ignorable)
    {U'\u115F', U'\u1160', TextRule::Dropped},          // Hangul choseong and jungseong fillers (default-ignorable)
    {U'\u17B4', U'\u17B5', TextRule::Dropped},          // Khmer inherent vowels (default-ignorable)
    {U'\u180B', U'\u180F', TextRule::Dropped},          // Mongolian variation selectors, vowel separator (default-ignorable)
    {U'\u2000', U'\u200A', TextRule::Space},            // en quad to hair space
    {U'\u200B', U'\u200F', TextRule::Dropped},          // zero-width space, joiners, marks (default-ignorable)
    {U'\u2028', U'\u2029', TextRule::Space},            // line and paragraph separators
    {U'\u202A', U'\u202E', TextRule::Dropped},          // embeddings and overrides (default-ignorable)
    {U'\u202F', U'\u202F', TextRule::Space},            // narrow no-break space
    {U'\u205F', U'\u205F', TextRule::Space},            // medium mathematical space
    {U'\u2060', U'\u206F', TextRule::Dropped},          // word joiner to nominal digit shapes, isolates (default-ignorable)
    {U'\u2800', U'\u2800', TextRule::Space},            // braille pattern blank
    {U'\u3000', U'\u3000', TextRule::Space},            // ideographic space
    {U'\u3164', U'\u3164', TextRule::Dropped},          // Hangul filler (default-ignorable)
    {U'\uFE00', U'\uFE0F', TextRule::Dropped},          // variation selectors 1 to 16 (default-ignorable)
    {U'\uFEFF', U'\uFEFF', TextRule::Dropped},          // zero-width no-break space, byte-order mark (default-ignorable)
    {U'\uFFA0', U'\uFFA0', TextRule::Dropped},          // halfwidth Hangul filler (default-ignorable)
    {U'\uFFF0', U'\uFFF8', TextRule::Dropped},          // unassigned, reserved as default-ignorable
    {U'\uFFFC', U'\uFFFC', TextRule::Space},            // object replacement character
    {U'\U0001BCA0', U'\U0001BCA3', TextRule::Dropped},  // shorthand format controls (default-ignorable)
    {U'\U0001D173', U'\U0001D17A', TextRule::Dropped},  // musical beam and phrase controls (default-ignorable)
    {U'\U000E0000', U'\U000E0FFF', TextRule::Dropped},  // tags and variation selectors 17 to 256 (default-ignorable)
};

constexpr bool ordered() {
    for (std::size_t i = 0; i < std::size(ranges); ++i) {
        if (ranges[i].first > ranges[i].last) return false;
        if (i > 0 && ranges[i - 1].last >= ranges[i].first) return false;
    }
    return true;
}
static_assert(ordered(), "the ranges are in code-point order without overlaps");

}  // namespace

TextRule textRule(char32_t codePoint) {
    // The first range that ends at or after the code point, where one holds it.
    const Range* range = std::lower_bound(std::begin(ranges), std::end(ranges), codePoint,
                                          [](const Range& r, char32_t c) { return r.last < c; });
    return range != std::end(ranges) && codePoint >= range->first ? range->rule : TextRule::Kept;
}

}  // namespace window
