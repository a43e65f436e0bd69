// Unicode to code page 936 and back through glibc's iconv, character by character outside ASCII.
#include "qt/gbk.hpp"

#include "window/text_rules.hpp"

#include <iconv.h>

namespace ui {

namespace {

// Narrows count ASCII units; the buffers do not overlap, which lets the compiler copy many units at a time.
void copyAscii(const char16_t* __restrict from, qsizetype count, char* __restrict to) {
    for (qsizetype k = 0; k < count; ++k) to[k] = static_cast<char>(from[k]);
}

class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~Converter() {
        if (valid()) {
            iconv_close(handle_);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t handle() const { return handle_; }

private:
    iconv_t handle_;
};

}  // namespace

std::string toGbk(const QString& text) {
    static const Converter converter("CP936", "UTF-8");
    std::string gbk;
    gbk.reserve(static_cast<std::size_t>(text.size()));
    // ASCII is GBK as it stands; every other character goes through iconv on its own, so that one without a GBK
    // form costs one failed call instead of a restart of a long conversion.
    const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = units[i];
        if (unit >= 0x20 && unit < 0x7F) {
            // A run of printable ASCII is copied in one go: a pasted megabyte of digits is one run.
            qsizetype end = i + 1;
            while (end < text.size() && units[end] >= 0x20 && units[end] < 0x7F) ++end;
            const std::size_t at = gbk.size();
            gbk.resize(at + std::size_t(end - i));
            copyAscii(units + i, end - i, gbk.data() + at);
            i = end - 1;
            continue;
        }
        const qsizetype length = QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
                                         QChar::isLowSurrogate(text[i + 1].unicode())
                                     ? 2
                                     : 1;
        const char32_t codePoint = length == 2 ? QChar::surrogateToUcs4(unit, text[i + 1].unicode()) : unit;
        const window::TextRule rule = window::textRule(codePoint);
        if (rule != window::TextRule::Kept) {
            if (rule == window::TextRule::Space) gbk += ' ';
            i += length - 1;
            continue;
        }
        // A lone surrogate is no character: "?", whatever a Qt version's UTF-8 makes of it (Qt 6.11: nothing).
        if (length == 1 && QChar::isSurrogate(unit)) {
            gbk += '?';
            continue;
        }
        QByteArray utf8 = QStringView(text).sliced(i, length).toUtf8();
        i += length - 1;
        char encoded[8];
        char* in = utf8.data();
        std::size_t inLeft = static_cast<std::size_t>(utf8.size());
        char* out = encoded;
        std::size_t outLeft = sizeof encoded;
        if (converter.valid() &&
            iconv(converter.handle(), &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1)) {
            gbk.append(encoded, static_cast<std::size_t>(out - encoded));
        } else {
            gbk += '?';
        }
    }
    return gbk;
}

QString fromGbk(std::string_view gbk) {
    static const Converter converter("UTF-8", "CP936");
    QString text;
    text.reserve(static_cast<qsizetype>(gbk.size()));
    std::size_t at = 0;
    while (at < gbk.size()) {
        const auto byte = static_cast<unsigned char>(gbk[at]);
        if (byte < 0x80) {
            text += QChar(byte);
            ++at;
            continue;
        }
        // One character of one or two bytes at a time, so that a bad byte costs only itself.
        bool decoded = false;
        for (std::size_t length = 1; length <= 2 && at + length <= gbk.size() && !decoded; ++length) {
            char* in = const_cast<char*>(gbk.data() + at);
            std::size_t inLeft = length;
            char utf8[8];
            char* out = utf8;
            std::size_t outLeft = sizeof utf8;
            if (converter.valid() &&
                iconv(converter.handle(), &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1) &&
                inLeft == 0) {
                text += QString::fromUtf8(utf8, out - utf8);
                at += length;
                decoded = true;
            }
            if (converter.valid()) iconv(converter.handle(), nullptr, nullptr, nullptr, nullptr);
        }
        if (!decoded) {
            text += QChar(QChar::ReplacementCharacter);
            ++at;
        }
    }
    return text;
}

}  // namespace ui
