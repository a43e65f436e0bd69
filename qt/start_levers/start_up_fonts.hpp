// The program's own fontconfig configuration, built once before the toolkit asks fontconfig anything.
#pragma once

#include <fontconfig/fontconfig.h>

namespace ui {

// Returns the configuration, with its fonts, that fontconfig's own start would load: the same fonts.conf (or the one
// FONTCONFIG_FILE and FONTCONFIG_PATH name), the user's files it includes, the same directories and caches; only the
// rule descriptions of the template directory, which fontconfig parses at start and never applies, are left out.
// Returns null where fontconfig's own start must run instead: the configuration does not load, names no cache
// directory (fontconfig then warns and adds its defaults), or FC_DEBUG asks fontconfig to trace its start.
// The caller owns the result (FcConfigDestroy).
FcConfig* loadFontConfiguration();

// Makes loadFontConfiguration()'s result fontconfig's current configuration, so that the toolkit and every query of
// the program use it. Returns false, changing nothing, where it is null; fontconfig then starts on its own at the
// first query. Must run before anything asks fontconfig.
bool installFontConfiguration();

}  // namespace ui
