// The full-width folding written the plain way, for the independent readings of texts.
#pragma once

#include <string>
#include <string_view>

namespace reference {

// Step 1 on the whole text: table rows become their ASCII byte, other pairs stay, a lone last lead byte goes.
// "\xA3\xB4\xA3\xAE\xA3\xB5" ("４．５") -> "4.5", "\xA1\xA1" (ideographic space) -> " ", "4\xA3" -> "4".
std::string foldFullWidth(std::string_view text);

}  // namespace reference
