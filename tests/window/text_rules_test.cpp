// What becomes of a character before the GBK encoder, and how the box draws it: the ones drawn as a blank count as
// a space, the default-ignorable ones and the controls, drawn as nothing, as nothing, every other is the encoder's.
#include "window/text_rules.hpp"

#include <gtest/gtest.h>

namespace {

using window::TextRule;

// Runs one table of code points through textRule and compares the rule chosen for each. The rule
// depends on how a character is drawn, not on its Unicode category or on whether GBK has it: the
// Ogham mark is a Unicode space but visible, so it is kept, while the ideographic space becomes a
// plain space although GBK could encode it. Kept is no promise of a GBK form either, as the emoji
// row shows: GBK has no characters outside the BMP.
TEST(TextRules, SpaceLikeCharactersBecomeSpacesInvisibleOnesAreDroppedTheRestKept) {
    struct Case {
        const char* what;
        char32_t codePoint;
        // ASCII space is expected as Kept rather than Space; both lead to the same byte, because
        // ASCII passes into GBK unchanged.
        TextRule rule;
    };
    // Many rows sit at the end of a range or just past it, where an off-by-one would show. U+009F
    // is dropped and U+00A0, next to it, is a space; U+200A is a space and U+200B is dropped;
    // U+2800 is a space and U+2801 is kept; U+E0FFF is dropped and U+E1000 is kept. When a range
    // in textRule changes, move or add the rows on both sides of its new end.
    const Case cases[] = {
        {"digit 4", U'4', TextRule::Kept},
        {"ASCII space", U' ', TextRule::Kept},
        {"tilde, the last printable ASCII", U'~', TextRule::Kept},
        {"NUL", U'\u0000', TextRule::Dropped},
        {"tab", U'\t', TextRule::Dropped},
        {"unit separator, the last C0 control", U'\u001F', TextRule::Dropped},
        {"delete", U'\u007F', TextRule::Dropped},
        {"next line, a C1 control", U'\u0085', TextRule::Dropped},
        {"application program command, the last C1 control", U'\u009F', TextRule::Dropped},
        {"combining acute accent: a visible mark", U'\u0301', TextRule::Kept},
        {"combining grapheme joiner", U'\u034F', TextRule::Dropped},
        {"Hangul choseong filler", U'\u115F', TextRule::Dropped},
        {"Hangul jungseong filler", U'\u1160', TextRule::Dropped},
        {"Hangul filler", U'\u3164', TextRule::Dropped},
        {"halfwidth Hangul filler", U'\uFFA0', TextRule::Dropped},
        {"Khmer inherent vowel aq", U'\u17B4', TextRule::Dropped},
        {"Mongolian vowel separator", U'\u180E', TextRule::Dropped},
        {"Mongolian free variation selector four", U'\u180F', TextRule::Dropped},
        {"Ogham space mark: drawn as a dash", U'\u1680', TextRule::Kept},
        {"function application", U'\u2061', TextRule::Dropped},
        {"invisible plus", U'\u2064', TextRule::Dropped},
        {"nominal digit shapes", U'\u206F', TextRule::Dropped},
        {"variation selector 16", U'\uFE0F', TextRule::Dropped},
        {"variation selector 1", U'\uFE00', TextRule::Dropped},
        {"interlinear annotation anchor: not default-ignorable", U'\uFFF9', TextRule::Kept},
        {"line separator", U'\u2028', TextRule::Space},
        {"paragraph separator", U'\u2029', TextRule::Space},
        {"object replacement character", U'\uFFFC', TextRule::Space},
        {"replacement character: visible", U'\uFFFD', TextRule::Kept},
        {"braille pattern blank", U'\u2800', TextRule::Space},
        {"braille pattern dots-1: visible", U'\u2801', TextRule::Kept},
        {"shorthand format letter overlap", U'\U0001BCA0', TextRule::Dropped},
        {"musical symbol begin beam", U'\U0001D173', TextRule::Dropped},
        {"language tag", U'\U000E0001', TextRule::Dropped},
        {"variation selector 17", U'\U000E0100', TextRule::Dropped},
        {"the last default-ignorable code point", U'\U000E0FFF', TextRule::Dropped},
        {"the first plane-14 code point after them", U'\U000E1000', TextRule::Kept},
        {"the last code point", U'\U0010FFFF', TextRule::Kept},
        {"full-width digit", U'\uFF14', TextRule::Kept},
        {"CJK ideograph", U'\u500D', TextRule::Kept},
        {"soft hyphen: drawn as nothing", U'\u00AD', TextRule::Dropped},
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
        {"invisible times, beside the word joiner", U'\u2062', TextRule::Dropped},
        {"left-to-right isolate", U'\u2066', TextRule::Dropped},
        {"pop directional isolate", U'\u2069', TextRule::Dropped},
        {"byte-order mark", U'\uFEFF', TextRule::Dropped},
        {"ideographic space: drawn as a blank, though it has a GBK form", U'\u3000', TextRule::Space},
    };
    // The message is the row's description, since a failed comparison alone would not tell which
    // character it was about. A mismatch does not stop the loop, so one run reports every wrong
    // row.
    for (const Case& c : cases) EXPECT_EQ(window::textRule(c.codePoint), c.rule) << c.what;
}

}  // namespace
