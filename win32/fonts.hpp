// The window's fonts as GDI fonts, at the resolution of the window's monitor.
#pragma once

#include "window/layout.hpp"

#include <windows.h>

#include <map>
#include <string>
#include <utility>

namespace win32 {

class Fonts {
public:
    // dpi: the window's resolution, 96 for the layout's own pixels; coverage: the window's texts, which the faces
    // must be able to draw.
    Fonts(unsigned dpi, std::wstring coverage);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // The font of a control, made on first use.
    HFONT font(const window::FontSpec& described);

private:
    unsigned dpi_;
    std::wstring coverage_;
    LOGFONTW interfaceFont_{};
    std::wstring fallbackFace_;  // a CJK face that draws all the texts, chosen once, where needed
    std::map<std::pair<std::wstring, std::pair<int, int>>, HFONT> made_;
    bool fallbackChosen_ = false;

    const std::wstring& fallbackFace();
    bool covers(const std::wstring& face);
};

}  // namespace win32
