// The window's texts as the calculator gets them: code page 936, "?" for each character it cannot hold.
#include "ui/gbk.hpp"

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
    const char16_t* text;
    std::string_view gbk;
};

// The GBK bytes are those of the code page's published table.
constexpr Case cases[] = {
    {"ASCII unchanged", u"0123456789 +-.eEdD X?~", "0123456789 +-.eEdD X?~"},
    {"full-width digits", u"１０", "\xA3\xB1\xA3\xB0"},
    {"a CJK ideograph", u"倍", "\xB1\xB6"},
    {"the ideographic space", u"\u3000", "\xA1\xA1"},
    {"full-width sign and point", u"－．", "\xA3\xAD\xA3\xAE"},
    {"the euro sign, code page 936's one single byte above ASCII", u"4€5", "4\x80" "5"},
    {"a Latin letter outside GBK", u"4\u01005", "4?5"},
    {"an emoji: one character, two UTF-16 units", u"4\U0001F6005", "4?5"},
    {"two characters outside GBK", u"\U0001F600\u0100", "??"},
    {"a lone surrogate", u"4\xD800" "5", "4?5"},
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
    {"a soft hyphen, drawn at a line end only, stays a question mark", u"4\u00AD0", "4?0"},
    {"the character after the hair space is no stand-in", u"4\u20100", "4\xA9\x5C" "0"},
    {"a line separator, no stand-in, stays a question mark", u"4\u2028", "4?"},
    {"the ideographic space keeps its GBK form", u"\u30004", "\xA1\xA1" "4"},
};

// The characters without a GBK form that stand for a space or for nothing; every other such character is "?".
bool standsForSpace(char32_t c) { return c == 0xA0 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F; }
bool standsForNothing(char32_t c) {
    return (c >= 0x200B && c <= 0x200F) || c == 0x061C || (c >= 0x202A && c <= 0x202E) || c == 0x2060 ||
           (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

TEST(Gbk, EachCharacterBecomesItsGbkFormOrAQuestionMark) {
    for (const Case& c : cases) {
        EXPECT_EQ(ui::toGbk(QString::fromUtf16(c.text)), c.gbk) << c.what;
    }
}

// The way back, for the texts the event rules write: GBK bytes read as the text whose GBK form they are; a byte
// that begins no GBK character, alone or as the last byte, becomes U+FFFD.
TEST(Gbk, GbkBytesReadBackAsTheTextTheyEncode) {
    const Case back[] = {
        {"ASCII unchanged", u"0123456789 +-.eEdD X?~", "0123456789 +-.eEdD X?~"},
        {"the message box's caption", u"信息：", "\xD0\xC5\xCF\xA2\xA3\xBA"},
        {"full-width digits", u"１０", "\xA3\xB1\xA3\xB0"},
        {"the ideographic space", u"\u3000", "\xA1\xA1"},
        {"the euro sign", u"4€5", "4\x80" "5"},
        {"the empty text", u"", ""},
        {"a byte that begins nothing", u"4\uFFFD" "5", "4\xFF" "5"},
        {"a lead byte at the end", u"4\uFFFD", "4\xB1"},
    };
    for (const Case& c : back) EXPECT_EQ(ui::fromGbk(c.gbk), QString::fromUtf16(c.text)) << c.what;
}

// Far longer than any typed text: the output buffer and the restarts after unconvertible characters hold up.
TEST(Gbk, ConvertsAMegabyteOfMixedText) {
    QString text;
    std::string expected;
    while (expected.size() < (1u << 20)) {
        for (const Case& c : cases) {
            text += QString::fromUtf16(c.text);
            expected += c.gbk;
        }
    }
    EXPECT_EQ(ui::toGbk(text), expected);
}

// Qt's own GBK encoder, where this Qt has one, is a second table: every character of the Basic Multilingual Plane
// converts alike (those that it cannot encode as "?" or their stand-ins), but for the private-use area, whose user-defined GBK rows only Qt's table fills and whose
// characters end a number either way.
TEST(Gbk, AgreesWithQtsEncoderOnEveryCharacterOutsideThePrivateUseArea) {
    if (!QStringEncoder("GBK").isValid()) GTEST_SKIP() << "this Qt has no GBK encoder";
    int mismatches = 0;
    for (char32_t c = 1; c <= 0xFFFF; ++c) {
        if ((c >= 0xD800 && c <= 0xDFFF) || (c >= 0xE000 && c <= 0xF8FF)) continue;
        const QString text = QString::fromUcs4(&c, 1);
        QStringEncoder encoder("GBK");
        const QByteArray encoded = encoder.encode(text);
        const std::string expected = !encoder.hasError() ? encoded.toStdString()
                                     : standsForSpace(c)  ? std::string(" ")
                                     : standsForNothing(c) ? std::string()
                                                           : std::string("?");
        if (ui::toGbk(text) != expected && ++mismatches <= 10) {
            ADD_FAILURE() << "U+" << std::hex << std::uint32_t(c);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
