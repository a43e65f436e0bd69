// Unicode to code page 936 through glibc's iconv, character by character where a character has no GBK form.
#include "ui/gbk.hpp"

#include <iconv.h>

namespace ui {

namespace {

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
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (unit < 0x80) {
            gbk += static_cast<char>(unit);
            continue;
        }
        const qsizetype length = QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
                                         QChar::isLowSurrogate(text[i + 1].unicode())
                                     ? 2
                                     : 1;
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

}  // namespace ui
