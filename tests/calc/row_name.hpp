// Test names for the rows of a table, made from the row's own text so that a failure names the fact.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace testenv {

// The row's index and its text as a GoogleTest name: letters and digits as they are, signs and points as words,
// bytes beyond ASCII in hex, anything else as "_". (7, "-4.9") -> "r07_minus4point9".
inline std::string rowName(std::size_t index, std::string_view text) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "r%02zu_", index);
    std::string name = prefix;
    for (const char c : text.substr(0, 40)) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= '0' && b <= '9') || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z')) {
            name += c;
        } else if (c == '-') {
            name += "minus";
        } else if (c == '+') {
            name += "plus";
        } else if (c == '.') {
            name += "point";
        } else if (b >= 0x80) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "x%02X", b);
            name += hex;
        } else {
            name += '_';
        }
    }
    return name;
}

}  // namespace testenv
