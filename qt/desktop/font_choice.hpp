// The interface face, chosen from the installed fonts: a CJK face that covers every character of the window.
#pragma once

#include "window/layout.hpp"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// The window as data is the toolkit-free library's; the Qt front end names it as its own.
using namespace ::window;

// The common CJK faces of Linux desktops, best first; any other face that covers the window comes after them.
// WenQuanYi Micro Hei leads because the layout's rectangles are drawn for its metrics: Noto Sans CJK (and Source
// Han Sans, the same design) ink 14 rows at 12 pixels, so wrapped lines share two rows and the drop-down's field
// holds its line with no row to spare.
inline constexpr std::array<std::string_view, 4> preferredCjkFaces{
    "WenQuanYi Micro Hei", "Noto Sans CJK SC", "Source Han Sans SC", "Droid Sans Fallback"};

// The language the window's texts are written in, as fontconfig names it.
inline constexpr std::string_view windowLanguage = "zh-cn";

// Every distinct character of the window's texts (title, captions, items), line breaks left out, in code-point
// order.
std::u32string windowCharacters(const WindowLayout& window, std::span<const ControlLayout> controls);

// The first of preferred that is among covering, else the first of covering, else "".
std::string pickFace(std::span<const std::string> covering, std::span<const std::string_view> preferred);

// Every name of the installed families (fontconfig's order, each once) whose fonts cover every character of
// characters; with language, only those whose fonts also support that language.
std::vector<std::string> familiesCovering(const std::u32string& characters, std::string_view language);

// The characters of characters that no installed font covers.
std::u32string uncoveredCharacters(const std::u32string& characters);

struct FaceChoice {
    std::string face;          // "" where no installed face covers the window beyond ASCII: the platform's then
    std::u32string uncovered;  // the window's characters that no installed font covers
};

// The face for the window's texts: a face that covers all their characters beyond ASCII (the Latin ones fall back
// to any face) and supports the window's language, preferring preferredCjkFaces; failing that, one that covers
// them without claiming the language. uncovered lists the characters, ASCII ones too, that no font covers.
FaceChoice chooseInterfaceFace(const WindowLayout& window, std::span<const ControlLayout> controls);

}  // namespace ui
