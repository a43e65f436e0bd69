// The stand-ins for the characters without a GBK form that draw as a space or not at all.
#include "window/text_rules.hpp"

namespace window {

namespace {

struct Range {
    char32_t first;
    char32_t last;
    TextRule rule;
};

constexpr Range ranges[] = {
    {U'\u00A0', U'\u00A0', TextRule::Space},    // no-break space
    {U'\u061C', U'\u061C', TextRule::Dropped},  // Arabic letter mark
    {U'\u2000', U'\u200A', TextRule::Space},    // en quad to hair space
    {U'\u200B', U'\u200D', TextRule::Dropped},  // zero-width space, non-joiner, joiner
    {U'\u200E', U'\u200F', TextRule::Dropped},  // left-to-right and right-to-left marks
    {U'\u202A', U'\u202E', TextRule::Dropped},  // bidirectional embeddings and overrides
    {U'\u202F', U'\u202F', TextRule::Space},    // narrow no-break space
    {U'\u205F', U'\u205F', TextRule::Space},    // medium mathematical space
    {U'\u2060', U'\u2060', TextRule::Dropped},  // word joiner
    {U'\u2066', U'\u2069', TextRule::Dropped},  // bidirectional isolates
    {U'\uFEFF', U'\uFEFF', TextRule::Dropped},  // zero-width no-break space, the byte-order mark
};

}  // namespace

TextRule textRule(char32_t codePoint) {
    for (const Range& range : ranges) {
        if (codePoint >= range.first && codePoint <= range.last) return range.rule;
    }
    return TextRule::Kept;
}

}  // namespace window
