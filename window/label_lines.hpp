// How a label breaks its text into lines, whatever draws them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace window {

// The lines a label draws. Without word wrap the whole text is one line. With word wrap the text breaks at every
// "\r\n", and a line wider than width (as widthOf measures it) breaks at its spaces only, each line taking as many
// words as fit; the spaces at a break are dropped and a word wider than width stays whole.
// Example: "ab cd ef" at a width of four characters wraps to "ab", "cd", "ef"; "ab cd" at five stays one line.
std::vector<std::u32string> labelLines(std::u32string_view text, bool wordWrap, int width,
                                       const std::function<int(std::u32string_view)>& widthOf);

}  // namespace window
