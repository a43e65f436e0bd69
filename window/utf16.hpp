// Surrogate pairs in UTF-16 text: where an edit line may put its caret, start an edit or a stretch.
#pragma once

#include <cstddef>
#include <string_view>

namespace window {

constexpr bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
constexpr bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

// Whether at falls between the two units of a surrogate pair.
constexpr bool splitsPair(std::u16string_view text, std::size_t at) {
    return at > 0 && at < text.size() && isLowSurrogate(text[at]) && isHighSurrogate(text[at - 1]);
}

// The position one character on from `from` in direction (+1 or -1), a pair counting as one; held at the ends.
constexpr std::size_t characterStep(std::u16string_view text, std::size_t from, int direction) {
    if (direction > 0) {
        if (from >= text.size()) return text.size();
        return from + (from + 1 < text.size() && isHighSurrogate(text[from]) && isLowSurrogate(text[from + 1]) ? 2 : 1);
    }
    if (from == 0) return 0;
    return from - (from >= 2 && isLowSurrogate(text[from - 1]) && isHighSurrogate(text[from - 2]) ? 2 : 1);
}

}  // namespace window
