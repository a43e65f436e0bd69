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
};

TEST(Gbk, EachCharacterBecomesItsGbkFormOrAQuestionMark) {
    for (const Case& c : cases) {
        EXPECT_EQ(ui::toGbk(QString::fromUtf16(c.text)), c.gbk) << c.what;
    }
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
// converts alike, but for the private-use area, whose user-defined GBK rows only Qt's table fills and whose
// characters end a number either way.
TEST(Gbk, AgreesWithQtsEncoderOnEveryCharacterOutsideThePrivateUseArea) {
    if (!QStringEncoder("GBK").isValid()) GTEST_SKIP() << "this Qt has no GBK encoder";
    int mismatches = 0;
    for (char32_t c = 1; c <= 0xFFFF; ++c) {
        if ((c >= 0xD800 && c <= 0xDFFF) || (c >= 0xE000 && c <= 0xF8FF)) continue;
        const QString text = QString::fromUcs4(&c, 1);
        QStringEncoder encoder("GBK");
        const QByteArray encoded = encoder.encode(text);
        const std::string expected = encoder.hasError() ? std::string("?") : encoded.toStdString();
        if (ui::toGbk(text) != expected && ++mismatches <= 10) {
            ADD_FAILURE() << "U+" << std::hex << std::uint32_t(c);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
