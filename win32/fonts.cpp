// Faces by name where installed; where a face is missing or cannot draw the window's characters, one CJK face that
// can, chosen once.
#include "win32/fonts.hpp"

#include "win32/gbk.hpp"

#include <algorithm>
#include <vector>

namespace win32 {

namespace {

// Faces that cover the window's simplified Chinese, in the order they are tried: those of Windows first, then the
// free ones that Wine finds through fontconfig.
constexpr const wchar_t* cjkFaces[] = {L"Microsoft YaHei", L"Microsoft YaHei UI", L"SimSun", L"NSimSun",
                                       L"WenQuanYi Micro Hei", L"Noto Sans CJK SC", L"Droid Sans Fallback"};

int CALLBACK noteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool installed(HDC dc, const std::wstring& face) {
    LOGFONTW query{};
    query.lfCharSet = DEFAULT_CHARSET;
    face.copy(query.lfFaceName, LF_FACESIZE - 1);
    bool found = false;
    EnumFontFamiliesExW(dc, &query, noteFound, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

}  // namespace

Fonts::Fonts(unsigned dpi, std::wstring coverage) : dpi_(dpi), coverage_(std::move(coverage)) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    // The interface font at the window's resolution: Windows 10 gives it for any dpi, older ones at the system's.
    using ForDpi = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
    HMODULE user = GetModuleHandleW(L"user32.dll");
    auto forDpi = user ? reinterpret_cast<ForDpi>(reinterpret_cast<void*>(GetProcAddress(user, "SystemParametersInfoForDpi")))
                       : nullptr;
    if (forDpi && forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi)) {
        interfaceFont_ = metrics.lfMessageFont;
        return;
    }
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        interfaceFont_ = metrics.lfMessageFont;
    } else {
        GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof interfaceFont_, &interfaceFont_);
    }
    HDC dc = GetDC(nullptr);
    const int systemDpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    if (systemDpi > 0) interfaceFont_.lfHeight = MulDiv(interfaceFont_.lfHeight, static_cast<int>(dpi), systemDpi);
}

Fonts::~Fonts() {
    for (auto& [key, font] : made_) DeleteObject(font);
}

bool Fonts::covers(const std::wstring& face) {
    HDC dc = GetDC(nullptr);
    bool all = installed(dc, face);
    if (all) {
        LOGFONTW description{};
        description.lfHeight = -12;
        description.lfCharSet = DEFAULT_CHARSET;
        face.copy(description.lfFaceName, LF_FACESIZE - 1);
        HFONT font = CreateFontIndirectW(&description);
        HGDIOBJ old = SelectObject(dc, font);
        std::vector<WORD> glyphs(coverage_.size());
        all = GetGlyphIndicesW(dc, coverage_.c_str(), static_cast<int>(coverage_.size()), glyphs.data(),
                               GGI_MARK_NONEXISTING_GLYPHS) != GDI_ERROR;
        for (std::size_t i = 0; all && i < coverage_.size(); ++i) {
            if (coverage_[i] >= 0x80 && glyphs[i] == 0xFFFF) all = false;
        }
        SelectObject(dc, old);
        DeleteObject(font);
    }
    ReleaseDC(nullptr, dc);
    return all;
}

const std::wstring& Fonts::fallbackFace() {
    if (!fallbackChosen_) {
        fallbackChosen_ = true;
        for (const wchar_t* face : cjkFaces) {
            if (covers(face)) {
                fallbackFace_ = face;
                break;
            }
        }
    }
    return fallbackFace_;
}

HFONT Fonts::font(const window::FontSpec& described) {
    std::wstring face = described.isInterfaceFont || described.face.empty() ? interfaceFont_.lfFaceName
                                                                            : fromUtf8(described.face);
    const int height = described.isInterfaceFont ? static_cast<int>(interfaceFont_.lfHeight)  // already at the dpi
                                                 : -MulDiv(described.pixelHeight, static_cast<int>(dpi_), 96);
    const int weight = described.isInterfaceFont ? static_cast<int>(interfaceFont_.lfWeight) : described.weight;
    const auto key = std::make_pair(face, std::make_pair(height, weight));
    if (auto found = made_.find(key); found != made_.end()) return found->second;

    LOGFONTW description = interfaceFont_;
    description.lfHeight = height;  // negative: the characters' own height, not the line's
    description.lfWidth = 0;
    description.lfWeight = weight;
    description.lfItalic = FALSE;
    description.lfUnderline = FALSE;
    description.lfStrikeOut = FALSE;
    description.lfCharSet = DEFAULT_CHARSET;
    description.lfQuality = CLEARTYPE_QUALITY;
    const std::wstring& chosen = covers(face) ? face : fallbackFace();
    std::fill(std::begin(description.lfFaceName), std::end(description.lfFaceName), L'\0');
    (chosen.empty() ? face : chosen).copy(description.lfFaceName, LF_FACESIZE - 1);
    HFONT font = CreateFontIndirectW(&description);
    made_.emplace(key, font);
    return font;
}

}  // namespace win32
