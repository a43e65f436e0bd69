// The window's texts as the calculator gets them: code page 936, "?" for each character it cannot hold.
#include "qt/gbk.hpp"
#include "window/text_rules.hpp"

#include <QByteArray>
#include <QString>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace {

struct Case {
    const char* what;
    std::u16string_view text;
    std::string_view gbk;
};

QString qString(std::u16string_view text) { return QString::fromUtf16(text.data(), qsizetype(text.size())); }

// The GBK bytes are those of the code page's published table.
constexpr Case cases[] = {
    {"ASCII unchanged", u"0123456789 +-.eEdD X?~", "0123456789 +-.eEdD X?~"},
    {"full-width digits", u"１０", "\xA3\xB1\xA3\xB0"},
    {"a CJK ideograph", u"倍", "\xB1\xB6"},
    {"full-width sign and point", u"－．", "\xA3\xAD\xA3\xAE"},
    {"the euro sign, code page 936's one single byte above ASCII", u"4€5", "4\x80" "5"},
    {"a Latin letter outside GBK", u"4\u01005", "4?5"},
    {"an emoji: one character, two UTF-16 units", u"4\U0001F6005", "4?5"},
    {"two characters outside GBK", u"\U0001F600\u0100", "??"},
    {"a lone surrogate", u"4\xD800" "5", "4?5"},
    {"a lone low surrogate", u"4\xDC00" "5", "4?5"},
    {"a high surrogate at the end", u"45\xD800", "45?"},
    {"a pair in the wrong order is two lone surrogates", u"4\xDC00\xD800" "5", "4??5"},
    {"the empty text", u"", ""},
    {"a no-break space before 40 is a space", u"\u00A040", " 40"},
    {"the en quad to the hair space are spaces", u"\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007\u2008\u2009\u200A4",
     "           4"},
    {"a narrow no-break space between digits is a space", u"4\u202F0", "4 0"},
    {"a medium mathematical space is a space", u"\u205F4", " 4"},
    {"a zero-width space is left out", u"4\u200B0", "40"},
    {"zero-width non-joiner, joiner and word joiner are left out", u"4\u200C\u200D\u20600", "40"},
    {"a byte-order mark before 40 is left out", u"\uFEFF40", "40"},
    {"the directional marks are left out", u"\u200E4\u200F\u061C0", "40"},
    {"embeddings, overrides and isolates are left out", u"\u202A\u202B\u202C\u202D\u202E\u2066\u2067\u2068\u206940",
     "40"},
    {"a soft hyphen, drawn as nothing, is left out", u"4\u00AD0", "40"},
    {"NUL, a tab and the other controls are left out", std::u16string_view(u"\u00004\t\u007F\u00850", 6), "40"},
    {"a combining grapheme joiner and a variation selector are left out", u"4\u034F\uFE0F0", "40"},
    {"the Hangul fillers are left out", u"\u3164\uFFA04\u115F0", "40"},
    {"a language tag outside the BMP is left out", u"4\U000E00010", "40"},
    {"the braille blank is a space", u"\u280040", " 40"},
    {"a combining accent is drawn, and stops the number as a question mark", u"4\u03010", "4?0"},
    {"the character after the hair space is no stand-in", u"4\u20100", "4\xA9\x5C" "0"},
    {"a line separator, drawn as a blank, is a space", u"4\u2028", "4 "},
    {"the object replacement character, drawn as a blank, is a space", u"\uFFFC4", " 4"},
    {"the ideographic space, drawn as a blank, is a space", u"\u30004", " 4"},
};


TEST(Gbk, EachCharacterBecomesItsGbkFormOrAQuestionMark) {
    for (const Case& c : cases) {
        EXPECT_EQ(ui::toGbk(qString(c.text)), c.gbk) << c.what;
    }
}

// The way back, for the texts the event rules write: GBK bytes read as the text whose GBK form they are; a byte
// that begins no GBK character, alone or as the last byte, becomes U+FFFD.
TEST(Gbk, GbkBytesReadBackAsTheTextTheyEncode) {
    const Case back[] = {
        {"ASCII unchanged", u"0123456789 +-.eEdD X?~", "0123456789 +-.eEdD X?~"},
        {"the message box's caption", u"信息：", "\xD0\xC5\xCF\xA2\xA3\xBA"},
        {"full-width digits and the euro sign", u"１０€", "\xA3\xB1\xA3\xB0\x80"},
        {"a byte that begins nothing", u"4\uFFFD" "5", "4\xFF" "5"},
        {"a lead byte at the end", u"4\uFFFD", "4\xB1"},
    };
    for (const Case& c : back) EXPECT_EQ(ui::fromGbk(c.gbk), qString(c.text)) << c.what;
}

// Far longer than any typed text: the output buffer and the restarts after unconvertible characters hold up.
TEST(Gbk, ConvertsAMegabyteOfMixedText) {
    QString text;
    std::string expected;
    while (expected.size() < (1u << 20)) {
        for (const Case& c : cases) {
            text += qString(c.text);
            expected += c.gbk;
        }
    }
    EXPECT_EQ(ui::toGbk(text), expected);
}

// Qt's own GBK encoder, where this Qt has one, is a second table: every character of the Basic Multilingual Plane
// that the text rules keep converts alike (those that it cannot encode as "?"), but for the private-use area, whose
// user-defined GBK rows only Qt's table fills and whose characters end a number either way; the others are the
// rules' space or nothing.
TEST(Gbk, AgreesWithQtsEncoderOnEveryCharacterOutsideThePrivateUseArea) {
    if (!QStringEncoder("GBK").isValid()) GTEST_SKIP() << "this Qt has no GBK encoder";
    int mismatches = 0;
    for (char32_t c = 1; c <= 0xFFFF; ++c) {
        if ((c >= 0xD800 && c <= 0xDFFF) || (c >= 0xE000 && c <= 0xF8FF)) continue;
        const QString text = QString::fromUcs4(&c, 1);
        QStringEncoder encoder("GBK");
        const QByteArray encoded = encoder.encode(text);
        const window::TextRule rule = window::textRule(c);
        const std::string expected = rule == window::TextRule::Space     ? std::string(" ")
                                     : rule == window::TextRule::Dropped ? std::string()
                                     : !encoder.hasError()               ? encoded.toStdString()
                                                                         : std::string("?");
        if (ui::toGbk(text) != expected && ++mismatches <= 10) {
            ADD_FAILURE() << "U+" << std::hex << std::uint32_t(c);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
