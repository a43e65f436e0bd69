// The window's palette: the desktop's where the captions stay readable on it, else a light one of its own.
#include "qt/desktop/palette.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace ui {

namespace {
// One palette entry as plain data, so that the tables below can be constexpr; qColor() makes the
// QColor when a palette is built.
struct RoleColour {
    QPalette::ColorRole role;
    Rgb rgb;
};

// Colours of a classic light desktop; disabled text is grey.
constexpr std::array lightColours{
    RoleColour{QPalette::Window, {240, 240, 240}},       RoleColour{QPalette::WindowText, {0, 0, 0}},
    RoleColour{QPalette::Base, {255, 255, 255}},         RoleColour{QPalette::AlternateBase, {245, 245, 245}},
    RoleColour{QPalette::Text, {0, 0, 0}},               RoleColour{QPalette::Button, {240, 240, 240}},
    RoleColour{QPalette::ButtonText, {0, 0, 0}},         RoleColour{QPalette::BrightText, {255, 255, 255}},
    RoleColour{QPalette::Light, {255, 255, 255}},        RoleColour{QPalette::Midlight, {227, 227, 227}},
    RoleColour{QPalette::Mid, {160, 160, 160}},          RoleColour{QPalette::Dark, {160, 160, 160}},
    RoleColour{QPalette::Shadow, {105, 105, 105}},       RoleColour{QPalette::Highlight, {0, 120, 215}},
    RoleColour{QPalette::HighlightedText, {255, 255, 255}}, RoleColour{QPalette::ToolTipBase, {255, 255, 225}},
    RoleColour{QPalette::ToolTipText, {0, 0, 0}},        RoleColour{QPalette::PlaceholderText, {109, 109, 109}},
    RoleColour{QPalette::Link, {0, 0, 255}},             RoleColour{QPalette::LinkVisited, {128, 0, 128}},
};
// Written over lightColours for the Disabled group alone; roles not named here look the same
// enabled and disabled.
constexpr std::array disabledColours{
    RoleColour{QPalette::WindowText, {120, 120, 120}},
    RoleColour{QPalette::Text, {120, 120, 120}},
    RoleColour{QPalette::ButtonText, {120, 120, 120}},
};

QColor qColor(Rgb rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

// Undoes the sRGB gamma of each channel, then weights the three by the eye's sensitivity. The
// weights add up to 1, so a grey has the luminance of its one channel: 240 gives about 0.871.
// Alpha is ignored.
double relativeLuminance(QColor colour) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) + 0.0722 * linear(colour.blue());
}
}  // namespace

// The order of the arguments does not matter, as the lighter colour goes on top. The 0.05 keeps
// the divisor above zero for black: black on grey 240 gives 0.921 / 0.05, about 18.4.
double contrastRatio(QColor a, QColor b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The background label is told by its text, so another label with exactly that text is left out
// too.
bool isCaption(const ControlLayout& control) {
    return control.kind == ControlKind::Label && control.text != backgroundText;
}

double lowestCaptionContrast(std::span<const ControlLayout> controls, QColor face) {
    // No pair of colours exceeds 21, so the first caption can lower it. With no caption at all 21
    // is returned, and readablePalette() keeps the desktop's palette.
    double lowest = 21.0;
    for (const ControlLayout& control : controls) {
        if (!isCaption(control)) continue;
        // A colour marked isFace follows the palette under test; the others are fixed. Fixed black
        // text on a dark face of (45, 45, 45) gives about 1.5, which is below 3 and brings in the
        // light palette.
        const QColor text = control.textColour.isFace ? face : qColor(control.textColour.rgb);
        const QColor background = control.background.isFace ? face : qColor(control.background.rgb);
        lowest = std::min(lowest, contrastRatio(text, background));
    }
    return lowest;
}

QPalette lightPalette() {
    QPalette palette;
    // setColor() without a group sets the role in all groups, Disabled included, so the grey of
    // the next loop has to come after this one.
    for (const RoleColour& entry : lightColours) palette.setColor(entry.role, qColor(entry.rgb));
    for (const RoleColour& entry : disabledColours) palette.setColor(QPalette::Disabled, entry.role, qColor(entry.rgb));
    return palette;
}

QPalette readablePalette(const QPalette& desktop, std::span<const ControlLayout> controls) {
    return lowestCaptionContrast(controls, desktop.color(QPalette::Window)) >= minimumCaptionContrast ? desktop
                                                                                                     : lightPalette();
}

}  // namespace ui
