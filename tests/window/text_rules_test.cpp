// What becomes of a character before the GBK encoder: the ones drawn as a space count as one, the ones not drawn
// at all as nothing, every other is the encoder's.
#include "window/text_rules.hpp"

#include <gtest/gtest.h>

namespace {

using window::TextRule;

TEST(TextRules, SpaceLikeCharactersBecomeSpacesInvisibleOnesAreDroppedTheRestKept) {
    struct Case {
        const char* what;
        char32_t codePoint;
        TextRule rule;
    };
    const Case cases[] = {
        {"digit 4", U'4', TextRule::Kept},
        {"ASCII space", U' ', TextRule::Kept},
        {"full-width digit", U'\uFF14', TextRule::Kept},
        {"CJK ideograph", U'\u500D', TextRule::Kept},
        {"soft hyphen: drawn at a line end only", U'\u00AD', TextRule::Kept},
        {"Latin capital A with macron", U'\u0100', TextRule::Kept},
        {"emoji outside the BMP", U'\U0001F600', TextRule::Kept},
        {"no-break space", U'\u00A0', TextRule::Space},
        {"en quad, first of the typographic spaces", U'\u2000', TextRule::Space},
        {"hair space, last of them", U'\u200A', TextRule::Space},
        {"narrow no-break space", U'\u202F', TextRule::Space},
        {"medium mathematical space", U'\u205F', TextRule::Space},
        {"Arabic letter mark", U'\u061C', TextRule::Dropped},
        {"zero-width space", U'\u200B', TextRule::Dropped},
        {"zero-width joiner", U'\u200D', TextRule::Dropped},
        {"right-to-left mark", U'\u200F', TextRule::Dropped},
        {"left-to-right embedding", U'\u202A', TextRule::Dropped},
        {"right-to-left override", U'\u202E', TextRule::Dropped},
        {"word joiner", U'\u2060', TextRule::Dropped},
        {"invisible times, beside the word joiner", U'\u2062', TextRule::Kept},
        {"left-to-right isolate", U'\u2066', TextRule::Dropped},
        {"pop directional isolate", U'\u2069', TextRule::Dropped},
        {"byte-order mark", U'\uFEFF', TextRule::Dropped},
        {"ideographic space: has a GBK form", U'\u3000', TextRule::Kept},
    };
    for (const Case& c : cases) EXPECT_EQ(window::textRule(c.codePoint), c.rule) << c.what;
}

}  // namespace
