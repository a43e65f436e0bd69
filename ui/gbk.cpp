// Unicode to code page 936 through glibc's iconv, character by character where a character has no GBK form.
#include "ui/gbk.hpp"

#include <algorithm>
#include <cerrno>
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

// The length of the UTF-8 sequence that starts with this byte; QString::toUtf8 writes only whole sequences.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return 4;
}

}  // namespace

std::string toGbk(const QString& text) {
    QByteArray utf8 = text.toUtf8();
    std::string gbk;
    static const Converter converter;
    if (!converter.valid()) {  // no converter at all: keep ASCII, mark the rest unreadable
        for (const QChar c : text) {
            gbk += c.unicode() < 0x80 ? static_cast<char>(c.unicode()) : '?';
        }
        return gbk;
    }
    gbk.resize(static_cast<std::size_t>(utf8.size()) * 2 + 4);  // GBK never needs more than two bytes a character
    char* in = utf8.data();
    std::size_t inLeft = static_cast<std::size_t>(utf8.size());
    char* out = gbk.data();
    std::size_t outLeft = gbk.size();
    iconv(converter.handle(), nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0) {
        if (iconv(converter.handle(), &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1)) {
            break;
        }
        if (errno != EILSEQ && errno != EINVAL) {
            break;
        }
        const std::size_t skip = std::min(sequenceLength(static_cast<unsigned char>(*in)), inLeft);
        in += skip;
        inLeft -= skip;
        *out++ = '?';
        --outLeft;
    }
    gbk.resize(gbk.size() - outLeft);
    return gbk;
}

}  // namespace ui
