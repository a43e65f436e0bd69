// The program's own fontconfig configuration.
#include "qt/start_levers/start_up_fonts.hpp"

#include <cstdlib>

namespace ui {

namespace {
bool namesACacheDirectory(FcConfig* config) {
    FcStrList* directories = FcConfigGetCacheDirs(config);
    if (directories == nullptr) return false;
    const bool named = FcStrListNext(directories) != nullptr;
    FcStrListDone(directories);
    return named;
}
}  // namespace

FcConfig* loadFontConfiguration() {
    const char* debug = std::getenv("FC_DEBUG");
    if (debug != nullptr && debug[0] != '\0') return nullptr;
    FcConfig* config = FcConfigCreate();
    if (config == nullptr) return nullptr;
    // A null name is fontconfig's own default file, FONTCONFIG_FILE and FONTCONFIG_PATH included. Quietly: where it
    // does not load, fontconfig's own start loads it again and reports the fault, once.
    if (FcConfigParseAndLoad(config, nullptr, FcFalse) != FcTrue || !namesACacheDirectory(config) ||
        FcConfigBuildFonts(config) != FcTrue) {
        FcConfigDestroy(config);
        return nullptr;
    }
    return config;
}

bool installFontConfiguration() {
    FcConfig* config = loadFontConfiguration();
    if (config == nullptr) return false;
    const bool installed = FcConfigSetCurrent(config) == FcTrue;
    FcConfigDestroy(config);  // the current configuration holds its own reference
    return installed;
}

}  // namespace ui
