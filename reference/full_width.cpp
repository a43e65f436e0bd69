// The full-width folding by the rows of its table, one pair at a time.
#include "reference/full_width.hpp"

namespace reference {

// Walks the text once, taking a byte below 0x80 alone and any other byte together with its
// successor, so a trail byte below 0x80 is not mistaken for an ASCII character.
std::string foldFullWidth(std::string_view text) {
    std::string folded;
    folded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            folded += static_cast<char>(lead);
            continue;
        }
        if (i + 1 == text.size()) {
            break;
        }
        const auto trail = static_cast<unsigned char>(text[++i]);
        if (lead == 0xA1 && trail == 0xA1) {
            folded += ' ';
        } else if (lead == 0xA1 && trail == 0xAB) {
            folded += '~';
        } else if (lead == 0xA1 && (trail == 0xEE || trail == 0xEF)) {
            folded += '*';
        } else if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE) {
            // In this row the trail is the ASCII code plus 0x80: 0xB4 gives 0x34, '4', and 0xFE
            // gives 0x7E, '~'.
            folded += static_cast<char>(trail - 0x80);
        } else {
            folded += static_cast<char>(lead);
            folded += static_cast<char>(trail);
        }
    }
    return folded;
}

}  // namespace reference
