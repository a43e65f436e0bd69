// How a label breaks its text into lines, whatever draws them.
#include "window/label_lines.hpp"

#include <utility>

namespace window {

namespace {

// The parts are views into text, so they last only as long as its buffer. There is always at least
// one part, and neighbouring separators give empty ones: "a  b" split at a space gives "a", "",
// "b". The separator must not be empty, or the loop would never advance.
std::vector<std::u32string_view> split(std::u32string_view text, std::u32string_view separator) {
    std::vector<std::u32string_view> parts;
    for (std::size_t at = 0;;) {
        const std::size_t found = text.find(separator, at);
        parts.push_back(text.substr(at, found == std::u32string_view::npos ? std::u32string_view::npos : found - at));
        if (found == std::u32string_view::npos) return parts;
        at = found + separator.size();
    }
}

}  // namespace

std::vector<std::u32string> labelLines(std::u32string_view text, bool wordWrap, int width,
                                       const std::function<int(std::u32string_view)>& widthOf) {
    if (!wordWrap) return {std::u32string(text)};
    std::vector<std::u32string> lines;
    for (std::u32string_view paragraph : split(text, U"\r\n")) {
        if (widthOf(paragraph) <= width) {
            lines.emplace_back(paragraph);
            continue;
        }
        const std::vector<std::u32string_view> words = split(paragraph, U" ");
        std::u32string line(words.front());
        // Tells spaces that open the paragraph, which are kept, from those that follow a break.
        bool afterBreak = false;
        for (std::size_t i = 1; i < words.size(); ++i) {
            const std::u32string_view word = words[i];
            // After a break the spaces that ran on into the next line are dropped with it.
            if (afterBreak && line.empty()) {
                line = word;
                continue;
            }
            // An empty word adds just its space, so runs of spaces inside a line survive.
            std::u32string longer = line + U' ' + std::u32string(word);
            if (widthOf(longer) <= width) {
                line = std::move(longer);
            } else {
                // "ab  cd" at four characters has grown to "ab " when "cd" overflows, and is
                // stored as "ab".
                std::size_t end = line.size();
                while (end > 0 && line[end - 1] == U' ') --end;
                lines.push_back(line.substr(0, end));
                line = word;
                afterBreak = true;
            }
        }
        // "abcd " at four characters leaves an empty rest after its break, which would otherwise
        // add a blank line.
        if (!(afterBreak && line.empty())) lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace window
