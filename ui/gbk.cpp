// Unicode to code page 936 through glibc's iconv, character by character outside ASCII; stand-ins for the
// characters without a GBK form that draw as a space or not at all.
#include "ui/gbk.hpp"

#include <iconv.h>

namespace ui {

namespace {

// What a character without a GBK form becomes: text that the box draws as a space counts as one, and text that it
// does not draw at all counts as nothing, so the number read is the one the box shows.
enum class Stand { Space, Nothing };

struct StandIn {
    char16_t first;
    char16_t last;
    Stand stand;
};

constexpr StandIn standIns[] = {
    {u'\u00A0', u'\u00A0', Stand::Space},    // no-break space
    {u'\u061C', u'\u061C', Stand::Nothing},  // Arabic letter mark
    {u'\u2000', u'\u200A', Stand::Space},    // en quad to hair space
    {u'\u200B', u'\u200D', Stand::Nothing},  // zero-width space, non-joiner, joiner
    {u'\u200E', u'\u200F', Stand::Nothing},  // left-to-right and right-to-left marks
    {u'\u202A', u'\u202E', Stand::Nothing},  // bidirectional embeddings and overrides
    {u'\u202F', u'\u202F', Stand::Space},    // narrow no-break space
    {u'\u205F', u'\u205F', Stand::Space},    // medium mathematical space
    {u'\u2060', u'\u2060', Stand::Nothing},  // word joiner
    {u'\u2066', u'\u2069', Stand::Nothing},  // bidirectional isolates
    {u'\uFEFF', u'\uFEFF', Stand::Nothing},  // zero-width no-break space, the byte-order mark
};

// Appends the stand-in of a character that has no GBK form: a space, nothing, or "?".
void appendStandIn(std::string& gbk, char16_t unit) {
    for (const StandIn& standIn : standIns) {
        if (unit < standIn.first || unit > standIn.last) continue;
        if (standIn.stand == Stand::Space) gbk += ' ';
        return;
    }
    gbk += '?';
}

// Narrows count ASCII units; the buffers do not overlap, which lets the compiler copy many units at a time.
void copyAscii(const char16_t* __restrict from, qsizetype count, char* __restrict to) {
    for (qsizetype k = 0; k < count; ++k) to[k] = static_cast<char>(from[k]);
}

class Converter {
public:
    Converter() : handle_(iconv_open("CP936", "UTF-8")) {}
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
    static const Converter converter;
    std::string gbk;
    gbk.reserve(static_cast<std::size_t>(text.size()));
    // ASCII is GBK as it stands; every other character goes through iconv on its own, so that one without a GBK
    // form costs one failed call instead of a restart of a long conversion.
    const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = units[i];
        if (unit < 0x80) {
            // A run of ASCII is copied in one go: a pasted megabyte of digits is one run.
            qsizetype end = i + 1;
            while (end < text.size() && units[end] < 0x80) ++end;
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
        } else if (length == 1) {
            appendStandIn(gbk, unit);
        } else {
            gbk += '?';
        }
    }
    return gbk;
}

}  // namespace ui
