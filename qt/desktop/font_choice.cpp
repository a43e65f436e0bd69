// The interface face through fontconfig, which is also what Qt draws with on Linux.
#include "qt/desktop/font_choice.hpp"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>
#include <set>

namespace ui {

namespace {
// Decodes UTF-8 that the layout holds; the layout's texts are valid UTF-8.
void appendCodePoints(std::string_view utf8, std::set<char32_t>& out) {
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0xFF >> (length + 1));
        for (int k = 1; k < length && i + k < utf8.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        if (c != U'\r' && c != U'\n') out.insert(c);
        i += length;
    }
}

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct CharSetDeleter {
    void operator()(FcCharSet* c) const { FcCharSetDestroy(c); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet* o) const { FcObjectSetDestroy(o); }
};

// The families of the installed fonts whose charset holds every character and, where language is not empty,
// whose language set holds language.
std::vector<std::string> listFamilies(const std::u32string& characters, std::string_view language) {
    std::vector<std::string> families;
    if (!FcInit()) return families;
    const std::unique_ptr<FcCharSet, CharSetDeleter> charset(FcCharSetCreate());
    for (const char32_t c : characters) FcCharSetAddChar(charset.get(), c);
    const std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
    FcPatternAddCharSet(pattern.get(), FC_CHARSET, charset.get());
    if (!language.empty()) {
        const std::string lang(language);
        FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>(lang.c_str()));
    }
    const std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(FcObjectSetBuild(FC_FAMILY, nullptr));
    const std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontList(nullptr, pattern.get(), objects.get()));
    if (!fonts) return families;
    // A face has a name in each language it names itself in, and fontconfig puts the locale's own first: every
    // name counts, so "WenQuanYi Micro Hei" is found under zh_CN as under C.
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* family = nullptr;
        for (int k = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, k, &family) == FcResultMatch; ++k) {
            const std::string name(reinterpret_cast<const char*>(family));
            if (std::find(families.begin(), families.end(), name) == families.end()) families.push_back(name);
        }
    }
    return families;
}
}  // namespace

std::u32string windowCharacters(const WindowLayout& window, std::span<const ControlLayout> controls) {
    std::set<char32_t> characters;
    appendCodePoints(window.title, characters);
    for (const ControlLayout& control : controls) {
        appendCodePoints(control.text, characters);
        for (const std::string_view item : control.items) appendCodePoints(item, characters);
    }
    return {characters.begin(), characters.end()};
}

std::string pickFace(std::span<const std::string> covering, std::span<const std::string_view> preferred) {
    for (const std::string_view face : preferred) {
        if (std::find(covering.begin(), covering.end(), face) != covering.end()) return std::string(face);
    }
    return covering.empty() ? std::string() : covering.front();
}

std::vector<std::string> familiesCovering(const std::u32string& characters, std::string_view language) {
    return listFamilies(characters, language);
}

std::u32string uncoveredCharacters(const std::u32string& characters) {
    // A font that covers them all covers each: one query where an installed face covers the window, as is usual.
    if (!listFamilies(characters, {}).empty()) return {};
    std::u32string uncovered;
    for (const char32_t c : characters) {
        if (listFamilies(std::u32string(1, c), {}).empty()) uncovered.push_back(c);
    }
    return uncovered;
}

FaceChoice chooseInterfaceFace(const WindowLayout& window, std::span<const ControlLayout> controls) {
    const std::u32string characters = windowCharacters(window, controls);
    // Every desktop has a Latin face to fall back on; the CJK face must have the rest.
    std::u32string beyondAscii;
    for (const char32_t c : characters) {
        if (c > 0x7F) beyondAscii.push_back(c);
    }
    std::vector<std::string> covering = familiesCovering(beyondAscii, windowLanguage);
    if (covering.empty()) covering = familiesCovering(beyondAscii, {});
    return {pickFace(covering, preferredCjkFaces), uncoveredCharacters(characters)};
}

}  // namespace ui
