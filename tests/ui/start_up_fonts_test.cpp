// The program's own fontconfig configuration gives the results of fontconfig's default one for the window's fonts:
// the same best match and the same sorted fallbacks, the same fonts that cover the window's characters, and the
// user's own configuration in both.
#include "qt/desktop/font_choice.hpp"
#include "qt/fonts.hpp"
#include "qt/start_levers/start_up_fonts.hpp"
#include "window/layout.hpp"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <unistd.h>

namespace {

// The interface face is chosen under fontconfig's current configuration, which holds its caches until FcFini.
class FontconfigEnvironment : public testing::Environment {
public:
    // The test framework calls this after the last test, when the Config, Pattern and FontSet
    // objects local to the tests are already destroyed, so nothing made from the library outlives
    // it.
    void TearDown() override { FcFini(); }
};
// The variable exists for its initialiser, which registers the environment during static
// initialisation, before any test runs. The framework takes ownership and deletes the object, so
// it must not be deleted here.
[[maybe_unused]] testing::Environment* const fontconfigEnvironment =
    testing::AddGlobalTestEnvironment(new FontconfigEnvironment);

// unique_ptr skips its deleter for a null pointer, so a configuration that did not load can be
// held and tested like any other.
struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using Config = std::unique_ptr<FcConfig, ConfigDeleter>;
struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;
// Destroying a set destroys the patterns in it as well, so whatever is wanted from its fonts must
// be copied out first, as fileOf does.
struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
using FontSet = std::unique_ptr<FcFontSet, FontSetDeleter>;

// A font the window asks for, as the toolkit puts it to fontconfig.
struct Request {
    std::string family;
    int pixelSize;
    int weight;
    // Gives std::set its order. Two requests count as one only when family, size and weight all
    // agree, so the same face at 12 and at 14 pixels stays two requests.
    friend bool operator<(const Request& a, const Request& b) {
        return std::tie(a.family, a.pixelSize, a.weight) < std::tie(b.family, b.pixelSize, b.weight);
    }
};

std::string nameOf(const Request& request) {
    return request.family + " " + std::to_string(request.pixelSize) + "px w" + std::to_string(request.weight);
}

// Every font of the window, with the faces the layout names as they are written and as the interface face, and the
// faces the interface face is chosen from.
std::vector<Request> windowRequests() {
    // A set, because several controls may share a font and the interface face may also be one of
    // the preferred faces; each distinct request is then compared once.
    std::set<Request> requests;
    const std::string interface = ui::interfaceFace().toStdString();
    requests.insert({interface, ui::interfacePixelSize, ui::normalWeight});
    for (std::string_view face : ui::preferredCjkFaces) {
        requests.insert({std::string(face), ui::interfacePixelSize, ui::normalWeight});
    }
    for (const ui::ControlLayout& control : ui::controlLayouts) {
        if (control.font.isInterfaceFont) continue;
        const ui::FontSpec& font = control.font;
        // A control with a font of its own gives up to two requests of the same size and weight:
        // one in the interface face, one in the face it names. With no face named, only the first
        // is made.
        requests.insert({interface, font.pixelHeight, font.weight});
        if (!font.face.empty()) requests.insert({std::string(font.face), font.pixelHeight, font.weight});
    }
    return {requests.begin(), requests.end()};
}

// The order of the two substitutions matters: the configuration's rules edit the pattern first,
// then the defaults fill in what is still unset. The weight goes in on the OpenType scale and is
// converted to fontconfig's own, so 400 becomes 80 and 700 becomes 200.
Pattern patternFor(FcConfig* config, const Request& request) {
    Pattern pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(request.family.c_str()));
    FcPatternAddDouble(pattern.get(), FC_PIXEL_SIZE, request.pixelSize);
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(request.weight));
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    return pattern;
}

// The file name belongs to the pattern, so it is copied into the result. The index tells apart the
// faces of one collection file: face 2 of a.ttc reads "a.ttc#2". It stays 0 where the pattern has
// none.
std::string fileOf(const FcPattern* font) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return "(no file)";
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    return reinterpret_cast<const char*>(file) + std::string("#") + std::to_string(index);
}

std::string bestMatch(FcConfig* config, const Request& request) {
    const Pattern pattern = patternFor(config, request);
    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(config, pattern.get(), &result));
    return match ? fileOf(match.get()) : "(none)";
}

// With trim, fontconfig leaves out fonts that add no characters to those before them; without it
// the whole order is seen. The list keeps the sorted order, so a comparison also fails when the
// same fonts come in another order. No set gives an empty list.
std::vector<std::string> sortedFallbacks(FcConfig* config, const Request& request, bool trim) {
    const Pattern pattern = patternFor(config, request);
    FcResult result = FcResultNoMatch;
    const FontSet sorted(FcFontSort(config, pattern.get(), trim ? FcTrue : FcFalse, nullptr, &result));
    std::vector<std::string> files;
    for (int i = 0; sorted && i < sorted->nfont; ++i) files.push_back(fileOf(sorted->fonts[i]));
    return files;
}

// The fonts that cover every character the window shows, with or without the window's language, as the interface
// face is chosen.
std::vector<std::string> coveringFonts(FcConfig* config, bool withLanguage) {
    // The pattern keeps its own reference to the character set, so this one can be dropped as soon
    // as the set has been added.
    FcCharSet* characters = FcCharSetCreate();
    for (const char32_t c : ui::windowCharacters(ui::windowLayout, ui::controlLayouts)) FcCharSetAddChar(characters, c);
    Pattern pattern(FcPatternCreate());
    FcPatternAddCharSet(pattern.get(), FC_CHARSET, characters);
    FcCharSetDestroy(characters);
    if (withLanguage) {
        const std::string language(ui::windowLanguage);
        FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>(language.c_str()));
    }
    // Names the properties that the listed fonts carry, ended by a null. fileOf reads the file and
    // the index, so both must stay in the list.
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_INDEX, nullptr);
    const FontSet fonts(FcFontList(config, pattern.get(), objects));
    FcObjectSetDestroy(objects);
    std::vector<std::string> found;
    for (int i = 0; fonts && i < fonts->nfont; ++i) found.push_back(fileOf(fonts->fonts[i]));
    // fontconfig promises no order for a listing, so both sides are sorted before they are
    // compared.
    std::sort(found.begin(), found.end());
    return found;
}

void expectSameResults(FcConfig* own, FcConfig* fontconfigs) {
    for (const Request& request : windowRequests()) {
        SCOPED_TRACE(nameOf(request));
        EXPECT_EQ(bestMatch(own, request), bestMatch(fontconfigs, request));
        EXPECT_EQ(sortedFallbacks(own, request, true), sortedFallbacks(fontconfigs, request, true));
        EXPECT_EQ(sortedFallbacks(own, request, false), sortedFallbacks(fontconfigs, request, false));
    }
    for (const bool withLanguage : {false, true}) {
        EXPECT_EQ(coveringFonts(own, withLanguage), coveringFonts(fontconfigs, withLanguage))
            << (withLanguage ? "with the window's language" : "any language");
    }
}

TEST(StartUpFonts, TheWindowsFontsMatchAsUnderFontconfigsDefaultConfiguration) {
    const Config own(ui::loadFontConfiguration());
    ASSERT_NE(own, nullptr);
    // Loads a separate configuration with its fonts and does not make it the current one, so the
    // two are held side by side and each is destroyed by its owner.
    const Config fontconfigs(FcInitLoadConfigAndFonts());
    ASSERT_NE(fontconfigs, nullptr);
    ASSERT_GE(windowRequests().size(), 2u);
    // If no font covered the characters, both listings could be empty and compare equal without
    // showing anything.
    EXPECT_FALSE(coveringFonts(own.get(), true).empty()) << "no installed font covers the window";
    expectSameResults(own.get(), fontconfigs.get());
}

// A user's fonts.conf that sends the window's faces elsewhere is read by both, and wins in both.
TEST(StartUpFonts, TheUsersOwnConfigurationIsHonoured) {
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("orvanta-fc-user-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home / "fontconfig");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before either configuration is loaded.
    std::ofstream(home / "fontconfig" / "fonts.conf") << R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <match target="pattern">
    <edit name="family" mode="prepend" binding="strong"><string>DejaVu Sans Mono</string></edit>
  </match>
</fontconfig>
)";
    // The value is copied because setenv may invalidate the pointer from getenv; afterwards the
    // pointer only tells whether the variable was set. Variable and folder are put back before the
    // assertions, which leave the test at once on failure.
    const char* previous = std::getenv("XDG_CONFIG_HOME");
    const std::string kept = previous ? previous : "";
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    const Config own(ui::loadFontConfiguration());
    const Config fontconfigs(FcInitLoadConfigAndFonts());
    if (previous) setenv("XDG_CONFIG_HOME", kept.c_str(), 1); else unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(home);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(fontconfigs, nullptr);

    const Request interface{ui::interfaceFace().toStdString(), ui::interfacePixelSize, ui::normalWeight};
    // Comparing the two configurations alone would also pass if both ignored the user's file. This
    // shows that the prepended family really won; it needs DejaVu Sans Mono to be installed.
    EXPECT_NE(bestMatch(own.get(), interface).find("DejaVuSansMono"), std::string::npos)
        << bestMatch(own.get(), interface);
    expectSameResults(own.get(), fontconfigs.get());
}

// FC_DEBUG asks fontconfig to trace its own start, so that start runs.
TEST(StartUpFonts, FontconfigStartsItselfWhenAskedToTraceIt) {
    setenv("FC_DEBUG", "1024", 1);
    const Config own(ui::loadFontConfiguration());
    // Unset before the check, so the variable does not reach later tests in this process.
    unsetenv("FC_DEBUG");
    EXPECT_EQ(own, nullptr);
}

}  // namespace
